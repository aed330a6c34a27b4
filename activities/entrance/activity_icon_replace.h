#pragma once
// Swaps the golden treasure's icon picture for its currency art when the client game value
// "golden_treasure_icon_type" is 1: the object gets a currency art view (its own, or one added)
// showing currency 400013. Otherwise it leaves the icon alone. Main thread only.
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace ArtCurrency::View {
class ArtCurrencyView;
}

namespace Corvane::Activity::Icons {

class ActivityIconReplace : public engine::Behaviour {
public:
    static constexpr const char* IconTypeKey = "golden_treasure_icon_type";
    static constexpr std::int32_t ReplacedCurrency = 400013;

    engine::Ref<ArtCurrency::View::ArtCurrencyView> artCurrencyView;

    // The step the component runs a frame after it is made; public for tests.
    void Replace();

protected:
    void Awake() override;

private:
    static engine::Routine Run(engine::Ref<ActivityIconReplace> self);
};

}  // namespace Corvane::Activity::Icons
