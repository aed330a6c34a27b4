#pragma once
// A trigger area (the object's rectangle) that reacts when another trigger with the same key
// enters it: after `delay` it hides or destroys the entering object, or hands it to the custom
// event. Each live trigger looks for newly overlapping ones once a frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

enum class TriggerEvent { None = 0, Disable = 1, Destroy = 2, Custom = 3 };

class ArtCollider2DTrigger : public ArtView {
public:
    float delay = 0;
    TriggerEvent enterEvent = TriggerEvent::None;
    std::string key;
    std::function<void(engine::GameObject*)> customEnterCustomEvent;
    bool isCustom() const { return enterEvent == TriggerEvent::Custom; }

    // What the trigger does when `other` enters it (the frame check calls it).
    void OnTriggerEnter2D(ArtCollider2DTrigger* other);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static engine::Routine Hit(engine::Ref<ArtCollider2DTrigger> self,
                               engine::Ref<ArtCollider2DTrigger> collider,
                               engine::Ref<engine::GameObject> colGameObject, float delay,
                               std::string selfName);
    static void Report(const std::string& message, const std::string& module);
    bool Overlaps(const ArtCollider2DTrigger& other) const;

    std::vector<engine::Ref<ArtCollider2DTrigger>> inside_;
};

}  // namespace ArtCore
