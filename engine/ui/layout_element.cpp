/*
 * Holds sizes set by hand for one object and works out which sizes the layout sees for a
 * rectangle. Changing a value on an active element, or switching it on or off, marks the object's
 * RectTransform for a rebuild. The LayoutUtility functions keep no state: each call reads the
 * components on the object anew, lets Pick choose by priority and treats a negative size as no
 * answer.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine::ui {

void LayoutElement::SetIgnoreLayout(bool on) {
    if (ignoreLayout_ == on) return;
    ignoreLayout_ = on;
    MarkDirty();
}

void LayoutElement::SetLayoutPriority(int v) {
    if (layoutPriority_ == v) return;
    layoutPriority_ = v;
    MarkDirty();
}

// An unchanged value returns before MarkDirty, so setting the same size again and again asks for
// no rebuild.
void LayoutElement::Set(float& field, float v) {
    if (field == v) return;
    field = v;
    MarkDirty();
}

void LayoutElement::MarkDirty() {
    if (!IsActiveAndEnabled()) return;
    if (auto* rt = dynamic_cast<RectTransform*>(GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutElement::OnEnable() {
    MarkDirty();
}

// Marks the rectangle directly: MarkDirty would drop the request if the element already counts as
// disabled.
void LayoutElement::OnDisable() {
    if (auto* rt = dynamic_cast<RectTransform*>(GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

namespace LayoutUtility {

namespace {
// An element that is not a Behaviour has no enabled state, so it counts as usable.
bool Usable(const ILayoutElement* e) {
    auto* b = dynamic_cast<const Behaviour*>(e);
    return !b || b->IsActiveAndEnabled();
}

// The value of the highest-priority element that has one (>= 0); `fallback` when none does.
template <class Get>
float Pick(const RectTransform& rect, float fallback, Get get) {
    float best = fallback;
    int bestPriority = -1000000;
    auto* go = rect.GetGameObject();
    if (!go) return fallback;
    for (auto* e : go->GetComponents<ILayoutElement>()) {
        if (!Usable(e)) continue;
        float v = get(*e);
        // Skipped before its priority is looked at, so an unset size hides nothing below it. With
        // 25 at priority 1 and 40 at priority 0 the result is 25; with -1 at priority 1 it is 40.
        if (v < 0) continue;
        int p = e->LayoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority && v > best) {
            best = v;  // equal priority: the largest wins
        }
    }
    return best;
}
}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Pick(rect, 0, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Pick(rect, 0, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    float pref = axis == 0 ? Pick(rect, 0, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                           : Pick(rect, 0, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    // Minimum and preferred may come from different components, so they are put in order here:
    // minimum 50 and preferred 30 give 50.
    return std::max(GetMinSize(rect, axis), pref);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Pick(rect, 0, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Pick(rect, 0, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

bool IgnoresLayout(const RectTransform& rect) {
    auto* go = rect.GetGameObject();
    if (!go) return false;
    for (auto* i : go->GetComponents<ILayoutIgnorer>()) {
        auto* b = dynamic_cast<const Behaviour*>(i);
        if ((!b || b->IsActiveAndEnabled()) && i->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace LayoutUtility

Component* LayoutElement::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<LayoutElement>();
    copy->SetIgnoreLayout(ignoreLayout_);
    copy->SetMinWidth(minWidth_);
    copy->SetMinHeight(minHeight_);
    copy->SetPreferredWidth(preferredWidth_);
    copy->SetPreferredHeight(preferredHeight_);
    copy->SetFlexibleWidth(flexibleWidth_);
    copy->SetFlexibleHeight(flexibleHeight_);
    copy->SetLayoutPriority(layoutPriority_);
    return copy;
}

}  // namespace engine::ui
