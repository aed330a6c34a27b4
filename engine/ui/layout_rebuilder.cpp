/*
 * Dirty layouts are collected as roots and rebuilt in passes, with one static state holding the
 * queue and the registered watchers. Marking climbs to the outermost enclosing group and queues it
 * once. Each pass first lets the watchers mark what changed, then takes the whole queue and
 * rebuilds its roots from the outside in. One rebuild measures and places the subtree
 * horizontally, does the same vertically, and then tells the watchers inside it.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
// Dirty roots are held as Refs and checked for null when read, since an object may go away before
// the next pass. Watchers are raw pointers, so each must be unregistered before it is destroyed.
struct State {
    std::vector<Ref<RectTransform>> dirty;
    std::vector<ILayoutWatcher*> watchers;
};

State& S() {
    static State s;
    return s;
}

// Only a Behaviour can be switched off; anything else, including a null from a failed cast, counts
// as live.
bool Live(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->IsActiveAndEnabled();
}

bool HasLayoutGroup(const RectTransform* rt) {
    if (!rt || !rt->GetGameObject()->ActiveInHierarchy()) return false;
    for (auto* g : rt->GetGameObject()->GetComponents<ILayoutGroup>())
        if (Live(dynamic_cast<const Component*>(g))) return true;
    return false;
}

bool HasController(const RectTransform* rt) {
    if (!rt || !rt->GetGameObject()->ActiveInHierarchy()) return false;
    for (auto* c : rt->GetGameObject()->GetComponents<ILayoutController>())
        if (Live(dynamic_cast<const Component*>(c))) return true;
    return false;
}

// Children first.
void CalculateInputs(GameObject* go, int axis) {
    // An inactive object cuts off its whole subtree, here and in the two walks below.
    if (!go->ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < go->ChildCount(); ++i) CalculateInputs(go->Child(i), axis);
    for (auto* e : go->GetComponents<ILayoutElement>()) {
        if (!Live(dynamic_cast<const Component*>(e))) continue;
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// Parents first; on one object self-controllers before groups.
void Control(GameObject* go, int axis) {
    if (!go->ActiveInHierarchy()) return;
    auto controllers = go->GetComponents<ILayoutController>();
    // The partition is stable, so controllers of the same kind keep their component order.
    std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) {
        return dynamic_cast<ILayoutSelfController*>(c) != nullptr;
    });
    for (auto* c : controllers) {
        if (!Live(dynamic_cast<const Component*>(c))) continue;
        if (axis == 0)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    }
    for (std::size_t i = 0; i < go->ChildCount(); ++i) Control(go->Child(i), axis);
}

// Unlike the walks above, this one does not test Live, so a disabled watcher on an active object
// is told as well.
void Settled(GameObject* go) {
    if (!go->ActiveInHierarchy()) return;
    for (auto* w : go->GetComponents<ILayoutWatcher>()) w->LayoutRebuilt();
    for (std::size_t i = 0; i < go->ChildCount(); ++i) Settled(go->Child(i));
}

void Rebuild(RectTransform* root) {
    GameObject* go = root->GetGameObject();
    // Widths are placed before heights are measured, because a height may depend on the final
    // width, as with wrapped text.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(go, axis);
        Control(go, axis);
    }
    Settled(go);
}
}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || rect->DestroyPending()) return;
    // The climb stops at the first parent without a live group. With groups on A and B in A > B >
    // C, marking C queues A; if only A has one, C is not carried past B.
    RectTransform* root = rect;
    while (HasLayoutGroup(root->ParentRect())) root = root->ParentRect();
    // A root reached by climbing has a group by construction; only an unmoved rect needs the test
    // for something to lay out.
    if (root == rect && !HasController(root)) return;
    auto& dirty = S().dirty;
    for (auto& d : dirty)
        if (d.Get() == root) return;
    dirty.emplace_back(root);
}

// This neither climbs to an outer group nor clears a pending mark, so a dirty layout is rebuilt
// again later. Exceptions reach the caller.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect && !rect->DestroyPending()) Rebuild(rect);
}

bool LayoutRebuilder::AnyDirty() {
    return !S().dirty.empty();
}

namespace {
bool RebuildPass() {
    auto& s = S();
    // Callbacks may register or unregister watchers, so the loop runs over a copy and skips
    // entries that have since left the real list.
    auto watchers = s.watchers;
    for (auto* w : watchers)
        if (std::find(s.watchers.begin(), s.watchers.end(), w) != s.watchers.end())
            w->CheckForLayoutChanges();
    if (s.dirty.empty()) return false;
    // Emptying the queue first lets marks made during these rebuilds collect for the next pass.
    auto batch = std::move(s.dirty);
    s.dirty.clear();
    // Outer layouts first, so inner ones see their final rectangles.
    auto depth = [](RectTransform* rt) {
        int d = 0;
        for (auto* p = rt->GetGameObject()->Parent(); p; p = p->Parent()) ++d;
        return d;
    };
    std::vector<RectTransform*> roots;
    for (auto& r : batch)
        if (auto* rt = r.Get(); rt && !rt->DestroyPending() && rt->GetGameObject()->ActiveInHierarchy())
            roots.push_back(rt);
    std::stable_sort(roots.begin(), roots.end(),
                     [&](RectTransform* a, RectTransform* b) { return depth(a) < depth(b); });
    for (auto* rt : roots) {
        // An exception ends this root's rebuild only; the remaining roots still run.
        try {
            Rebuild(rt);
        } catch (...) {
            Debug::LogException(std::current_exception(), "layout of " + rt->Name());
        }
    }
    return true;
}
}  // namespace

void LayoutRebuilder::RebuildDirty() {
    // A rebuild may resize rectangles that other layouts watch (a fitter under a stretched
    // group); a few passes settle any sane layout, and a layout that keeps changing itself
    // waits for the next frame instead of hanging this one.
    constexpr int kPasses = 4;
    // The loop ends early once a pass finds nothing dirty. Marks left after the last pass stay
    // queued.
    for (int i = 0; i < kPasses && RebuildPass(); ++i) {
    }
}

void LayoutRebuilder::Watch(ILayoutWatcher* watcher) {
    auto& w = S().watchers;
    if (std::find(w.begin(), w.end(), watcher) == w.end()) w.push_back(watcher);
}

void LayoutRebuilder::Unwatch(ILayoutWatcher* watcher) {
    std::erase(S().watchers, watcher);
}

}  // namespace engine::ui
