#pragma once
// 2D trigger boxes on view objects, without a physics world: each frame a box checks which
// trigger bodies' rectangles overlap its own (in screen space) and tells `onEnter` once per
// entry; a body that leaves and comes back enters again. Inactive boxes and bodies take no part.
//
//   auto* box = catchArea->AddComponent<engine::ui::TriggerBox2D>();
//   box->onEnter = [](engine::GameObject& item) { item.SetActive(false); };
//   item->AddComponent<engine::ui::TriggerBody2D>();
//
// Main thread only.
#include <functional>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class TriggerBody2D final : public Behaviour {
public:
    // The enabled bodies, in the order they were enabled.
    static const std::vector<TriggerBody2D*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class TriggerBox2D final : public Behaviour {
public:
    std::function<void(GameObject& body)> onEnter;

    // Runs the check now (the frame's Update runs it too).
    void Check();
    bool Holds(const TriggerBody2D& body) const;

protected:
    void Update() override { Check(); }
    void OnDisable() override { inside_.clear(); }

private:
    std::vector<const TriggerBody2D*> inside_;
};

}  // namespace engine::ui
