/*
 * Tells a box which bodies have newly entered its rectangle. Enabled bodies sit in one shared
 * list; Check compares their world rectangles with the box's, remembers those inside and calls
 * onEnter for those that were absent at the previous Check. Leaving is not reported.
 */
#include "engine/ui/trigger_box.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

std::vector<TriggerBody2D*>& Bodies() {
    static std::vector<TriggerBody2D*> bodies;
    return bodies;
}

const RectTransform* RectOf(const Behaviour& b) {
    return dynamic_cast<const RectTransform*>(b.GetGameObject()->GetTransform());
}

}  // namespace

const std::vector<TriggerBody2D*>& TriggerBody2D::All() {
    return Bodies();
}

void TriggerBody2D::OnEnable() {
    auto& bodies = Bodies();
    if (std::find(bodies.begin(), bodies.end(), this) == bodies.end()) bodies.push_back(this);
}

void TriggerBody2D::OnDisable() {
    auto& bodies = Bodies();
    // Erases nothing when the body is already gone, so OnDestroy can follow OnDisable.
    bodies.erase(std::remove(bodies.begin(), bodies.end(), this), bodies.end());
}

void TriggerBody2D::OnDestroy() {
    OnDisable();
}

bool TriggerBox2D::Holds(const TriggerBody2D& body) const {
    return std::find(inside_.begin(), inside_.end(), &body) != inside_.end();
}

void TriggerBox2D::Check() {
    const auto* box = RectOf(*this);
    // Forgetting everyone here means a body still in place counts as entering again once the box
    // is active.
    if (!box || !GetGameObject()->ActiveInHierarchy()) {
        inside_.clear();
        return;
    }
    const Rect area = box->WorldRect();
    std::vector<const TriggerBody2D*> now;
    std::vector<TriggerBody2D*> entered;
    for (auto* body : Bodies()) {
        const auto* rect = RectOf(*body);
        if (!rect || !body->GetGameObject()->ActiveInHierarchy()) continue;
        if (!area.Overlaps(rect->WorldRect()) && !area.Contains(rect->WorldRect().Center())) continue;
        now.push_back(body);
        if (!Holds(*body)) entered.push_back(body);
    }
    // Stored before the handlers run, so a Check called from one does not report the same bodies
    // again.
    inside_ = std::move(now);
    // A handler may disable or destroy bodies; each is told by object, found afresh.
    for (auto* body : entered) {
        const auto& bodies = Bodies();
        if (std::find(bodies.begin(), bodies.end(), body) == bodies.end()) continue;
        if (onEnter) onEnter(*body->GetGameObject());
    }
}

}  // namespace engine::ui
