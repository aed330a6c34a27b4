#pragma once
// A counter label of the lava race's screens: it shows its start number, then counts to its end
// number over its time, as "n" or as "n/max". Play answers the time, so a caller can wait for it.
#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

namespace ArtViziReruv::View {

class NumberChangeAnim final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> numberText;
    std::int32_t startNumber = 0;
    std::int32_t endNumber = 0;
    float animTime = 0.5f;
    std::int32_t MaxNumber = 0;

    // The whole number shown `elapsed` seconds into a count from `from` to `to` over `seconds`.
    static std::int32_t ValueAt(std::int32_t from, std::int32_t to, float elapsed, float seconds);

    void Init();
    float Play();
    float PlayByMaxNumber();
    bool Counting() const { return counting_; }

protected:
    void Update() override;

private:
    float Start(bool withMax);
    void Show(std::int32_t value);

    bool counting_ = false;
    bool withMax_ = false;
    float elapsed_ = 0;
};

}  // namespace ArtViziReruv::View
