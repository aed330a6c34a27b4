/*
 * Turns the enabled canvases into one flat, back-to-front draw list. ForceUpdateCanvases drives
 * it: listeners run, dirty layouts are rebuilt, then BuildDrawList walks the sorting groups in
 * drawing order. The walk has two forms that have to be changed together: Collect reads the live
 * hierarchy, while Remember stores its structure once and Replay reads current values through it.
 * An entry's index in the list is also its graphic's depth_, so code that drops entries renumbers
 * the rest. The state is one static Registry shared by the canvases.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cstdint>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/hierarchy_version.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_list_walk.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/screen.h"
#include "engine/ui/sorting_layers.h"

namespace engine::ui {

namespace {

// What a walk of one sorting group finds, kept while the hierarchy stands still: the objects
// that change or draw something, in walk order, each with its canvas groups and masks (in
// component order) and its graphics. The values they carry (alpha, clip rectangles) are read
// afresh at every update.
enum class ModifierKind : std::uint8_t { Group, Mask, RectMask };

// `kind` records which dynamic_cast succeeded in Remember, and Replay relies on it for an
// unchecked static_cast. A kind paired with another type would make that cast invalid.
struct Modifier {
    ModifierKind kind;
    Behaviour* behaviour;
};

// Nodes lie in preorder, so a subtree is one contiguous run. A root with children A and B, where A
// has a child C, is stored as root, A, C, B with ends 4, 3, 3, 4. The other fields are half-open
// index ranges into the vectors of the same CachedGroup; unlike pointers, indices stay good while
// those vectors grow.
struct WalkNode {
    std::uint32_t end;  // one past the last node below this one
    std::uint32_t modifiers, modifiersEnd;
    std::uint32_t graphics, graphicsEnd;
};

// The pointers here own nothing, so a kept group is replayed only after KeptWalkHolds has accepted
// it.
struct CachedGroup {
    Canvas* canvas = nullptr;
    std::vector<int> path;  // hierarchy order of the group's canvas
    // The enabled canvas groups of each ancestor that has any, nearest first.
    std::vector<std::vector<CanvasGroup*>> above;
    std::vector<WalkNode> nodes;
    std::vector<Modifier> modifiers;
    std::vector<Graphic*> graphics;
};

struct Registry {
    std::vector<Canvas*> canvases;
    // Entry i belongs to the graphic whose depth_ is i.
    std::vector<DrawItem> drawList;
    // Has to contain "Default", which SortingLayerValue falls back on.
    std::vector<std::string> layers{"Default"};
    Signal<> willRender;
    bool cacheOn = true;
    bool cacheValid = false;
    // Means something only while cacheValid is true.
    std::uint64_t cacheVersion = 0;
    std::vector<CachedGroup> groups;  // in the order the canvases were enabled
    // Override sorting of every enabled canvas when the walk was kept: where the walks end.
    std::vector<bool> overrides;
    // Holds indices into `groups`, so sorting moves small numbers and leaves the kept walks in
    // place.
    std::vector<std::size_t> order;  // the groups in drawing order, this update
    std::vector<int> layerOf;        // each group's sorting layer, this update
};

// The registry is built on the first call, so it is ready whatever the order of static
// initialization.
Registry& R() {
    static Registry r;
    return r;
}

// Scene order, then root order, then sibling order down the tree: the hierarchy order.
std::vector<int> HierarchyPath(const GameObject* go) {
    std::vector<int> path;
    for (const GameObject* p = go; p; p = p->Parent()) path.push_back(p->SiblingIndex());
    int sceneIndex = 0;
    if (auto* engine = Engine::Current()) {
        auto& scenes = engine->Scenes();
        Scene* scene = go->GetScene();
        sceneIndex = static_cast<int>(scenes.SceneCount());  // the persistent scene goes last
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
            if (scenes.GetSceneAt(i) == scene) sceneIndex = static_cast<int>(i);
    }
    path.push_back(sceneIndex);
    // Collected from the object upwards, so it is turned round: sibling 2 under root 1 in scene 0
    // is gathered as {2, 1, 0} and becomes {0, 1, 2}. Vectors compare element by element and a
    // prefix sorts first, which places a canvas before the canvases nested in it.
    std::reverse(path.begin(), path.end());
    return path;
}

// Handed down by value, so what an object changes reaches its own subtree and not its siblings.
// The defaults describe an object with no groups or masks above it.
struct WalkState {
    bool clipped = false;
    Rect clip{};
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Appends an object's own graphics before those of its children, which puts parents behind.
// `scratch` is shared by the whole recursion and overwritten in every visited object, so it must
// not be read once the first child has been visited.
void Collect(GameObject* go, Canvas* group, WalkState s, std::vector<DrawItem>& out,
             std::vector<Component*>& scratch) {
    if (!go->ActiveInHierarchy() || go->DestroyPending()) return;
    // One look at the components per object, sorted by kind below.
    scratch = go->GetComponents<Component>();
    bool hideOwn = false;
    // The object's own masks gather here and move into `s` only after its graphics are pushed: a
    // mask clips what is below it, not the graphic beside it.
    Rect childClip = s.clip;
    bool childClipped = s.clipped;
    for (auto* c : scratch) {
        if (!c->TakesPartInUiDrawing()) continue;
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b || !b->IsActiveAndEnabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(b)) {
            // Nothing of this object has been pushed yet, so returning leaves the whole subtree to
            // the other group's walk. The comparison with `group` keeps a canvas from ending its
            // own walk at its first object.
            if (canvas != group && canvas->OverrideSorting()) return;  // a sorting group of its own
        } else if (auto* g = dynamic_cast<CanvasGroup*>(b)) {
            // A group that ignores its parents starts afresh.
            if (g->IgnoreParentGroups()) s = {s.clipped, s.clip, 1, true, true};
            // The reset above keeps the clip, as ignoring parent groups does not lift a mask. With
            // 0.5 handed down and a group alpha of 0.8 the result is 0.4, or 0.8 if the group
            // ignores its parents.
            s.alpha *= g->Alpha();
            s.interactable = s.interactable && g->Interactable();
            s.blocksRaycasts = s.blocksRaycasts && g->BlocksRaycasts();
        } else if (auto* m = dynamic_cast<Mask*>(b)) {
            // One mask that hides its graphic is enough to hide every graphic on the object.
            hideOwn = hideOwn || !m->ShowMaskGraphic();
            // The first mask's rectangle is taken as it is: without a clip above, `childClip`
            // holds no meaningful rectangle to intersect with.
            childClip = childClipped ? childClip.Intersect(m->ClipRect()) : m->ClipRect();
            childClipped = true;
        } else if (auto* r = dynamic_cast<RectMask2D*>(b)) {
            childClip = childClipped ? childClip.Intersect(r->ClipRect()) : r->ClipRect();
            childClipped = true;
        }
    }
    // Groups anywhere on the object apply to all its graphics, whatever the component order.
    for (auto* c : scratch)
        if (auto* g = c->TakesPartInUiDrawing() ? dynamic_cast<Graphic*>(c) : nullptr;
            g && g->IsActiveAndEnabled())
            out.push_back({g, group, s.clipped, s.clip, s.alpha, !hideOwn, s.blocksRaycasts, s.interactable});
    s.clip = childClip;
    s.clipped = childClipped;
    for (std::size_t i = 0; i < go->ChildCount(); ++i) Collect(go->Child(i), group, s, out, scratch);
}

// The canvas-group state the ancestors of a sorting group's canvas hand down to it.
WalkState InheritedState(const GameObject* go) {
    // Starts at the parent because the walk applies the groups on the canvas's own object;
    // starting there would count them twice. The clip stays off, so a sorting group starts
    // unclipped.
    WalkState s;
    s.alpha = go->Parent() ? CanvasGroup::GroupAlpha(go->Parent()) : 1;
    s.interactable = go->Parent() ? CanvasGroup::GroupsAllowInteraction(go->Parent()) : true;
    s.blocksRaycasts = go->Parent() ? CanvasGroup::GroupsBlockRaycasts(go->Parent()) : true;
    return s;
}

// Layer and path are worked out once per canvas, not again at each comparison of the sort.
struct Group {
    Canvas* canvas;
    int layer;
    std::vector<int> path;
};

// Root canvases, then nested ones with override sorting, by sorting layer, order and hierarchy.
void SortGroups(std::vector<Group>& groups) {
    // Layer decides before order: layer 0 with order 5 draws before layer 1 with order 0. The path
    // is compared only when both are equal.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.canvas->SortingOrder() != b.canvas->SortingOrder())
            return a.canvas->SortingOrder() < b.canvas->SortingOrder();
        return a.path < b.path;
    });
}

// The same walk as Collect, keeping what it finds instead of the values.
void Remember(GameObject* go, CachedGroup& out, std::vector<Component*>& scratch) {
    if (!go->ActiveInHierarchy() || go->DestroyPending()) return;
    scratch = go->GetComponents<Component>();
    // Marks the start of this object's range, and the point to cut back to if it turns out to head
    // another group.
    const auto modifiersAt = static_cast<std::uint32_t>(out.modifiers.size());
    for (auto* c : scratch) {
        if (!c->TakesPartInUiDrawing()) continue;
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b || !b->IsActiveAndEnabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(b)) {
            if (canvas != out.canvas && canvas->OverrideSorting()) {
                // Modifiers that stand before the canvas in component order are already in the
                // list. They belong to the other group's walk, and no node refers to them yet, so
                // cutting the list back removes every trace of this object.
                out.modifiers.resize(modifiersAt);
                return;
            }
        } else if (dynamic_cast<CanvasGroup*>(b)) {
            out.modifiers.push_back({ModifierKind::Group, b});
        } else if (dynamic_cast<Mask*>(b)) {
            out.modifiers.push_back({ModifierKind::Mask, b});
        } else if (dynamic_cast<RectMask2D*>(b)) {
            out.modifiers.push_back({ModifierKind::RectMask, b});
        }
    }
    const auto graphicsAt = static_cast<std::uint32_t>(out.graphics.size());
    for (auto* c : scratch)
        if (auto* g = c->TakesPartInUiDrawing() ? dynamic_cast<Graphic*>(c) : nullptr;
            g && g->IsActiveAndEnabled())
            out.graphics.push_back(g);
    const auto modifiersEnd = static_cast<std::uint32_t>(out.modifiers.size());
    const auto graphicsEnd = static_cast<std::uint32_t>(out.graphics.size());
    // An object that neither changes nor draws anything hands its state down as it is: it needs
    // no node of its own.
    const bool own = modifiersEnd > modifiersAt || graphicsEnd > graphicsAt;
    const auto at = static_cast<std::uint32_t>(out.nodes.size());
    // The end is not known until the subtree has been walked, so 0 stands in until the last line
    // fills it. The node is reached again by index because the recursion may reallocate `nodes`.
    if (own) out.nodes.push_back({0, modifiersAt, modifiersEnd, graphicsAt, graphicsEnd});
    for (std::size_t i = 0; i < go->ChildCount(); ++i) Remember(go->Child(i), out, scratch);
    if (own) out.nodes[at].end = static_cast<std::uint32_t>(out.nodes.size());
}

CachedGroup RememberGroup(Canvas* canvas, std::vector<Component*>& scratch) {
    CachedGroup g;
    g.canvas = canvas;
    GameObject* go = canvas->GetGameObject();
    g.path = HierarchyPath(go);
    for (const GameObject* p = go->Parent(); p; p = p->Parent()) {
        std::vector<CanvasGroup*> level;
        for (auto* cg : p->GetComponents<CanvasGroup>())
            if (cg->IsActiveAndEnabled()) level.push_back(cg);
        // Levels without an enabled group change no product and are left out.
        if (!level.empty()) g.above.push_back(std::move(level));
    }
    // Only now are the canvas's own object and its groups visited; the loop above began at the
    // parent.
    Remember(go, g, scratch);
    return g;
}

// InheritedState over the remembered groups above: the same products in the same order.
WalkState InheritedState(const CachedGroup& g) {
    WalkState s;
    for (const auto& level : g.above) {
        bool stop = false;
        for (const auto* cg : level) {
            s.alpha *= cg->Alpha();
            s.interactable = s.interactable && cg->Interactable();
            s.blocksRaycasts = s.blocksRaycasts && cg->BlocksRaycasts();
            stop = stop || cg->IgnoreParentGroups();
        }
        // Tested after the whole level, so groups beside one that ignores its parents still count,
        // as they do in ForEachGroup.
        if (stop) break;
    }
    return s;
}

// Collect over the remembered nodes [i, end).
void Replay(const CachedGroup& g, std::uint32_t i, std::uint32_t end, const WalkState& parent,
            std::vector<DrawItem>& out) {
    // Each pass handles one sibling: it starts from a fresh copy of the parent's state, recurses
    // into the nodes after it up to n.end, then jumps to n.end. With ends 4, 3, 3, 4, the root
    // recurses over [1, 4), which visits node 1, recurses into node 2, then goes on at node 3.
    while (i < end) {
        const WalkNode& n = g.nodes[i];
        WalkState s = parent;
        bool hideOwn = false;
        Rect childClip = s.clip;
        bool childClipped = s.clipped;
        for (auto m = n.modifiers; m < n.modifiersEnd; ++m) {
            const Modifier& mod = g.modifiers[m];
            switch (mod.kind) {
                case ModifierKind::Group: {
                    const auto* cg = static_cast<const CanvasGroup*>(mod.behaviour);
                    if (cg->IgnoreParentGroups()) s = {s.clipped, s.clip, 1, true, true};
                    s.alpha *= cg->Alpha();
                    s.interactable = s.interactable && cg->Interactable();
                    s.blocksRaycasts = s.blocksRaycasts && cg->BlocksRaycasts();
                    break;
                }
                case ModifierKind::Mask: {
                    const auto* mask = static_cast<const Mask*>(mod.behaviour);
                    hideOwn = hideOwn || !mask->ShowMaskGraphic();
                    childClip = childClipped ? childClip.Intersect(mask->ClipRect()) : mask->ClipRect();
                    childClipped = true;
                    break;
                }
                case ModifierKind::RectMask: {
                    const auto* mask = static_cast<const RectMask2D*>(mod.behaviour);
                    childClip = childClipped ? childClip.Intersect(mask->ClipRect()) : mask->ClipRect();
                    childClipped = true;
                    break;
                }
            }
        }
        for (auto k = n.graphics; k < n.graphicsEnd; ++k)
            out.push_back({g.graphics[k], g.canvas, s.clipped, s.clip, s.alpha, !hideOwn, s.blocksRaycasts,
                           s.interactable});
        // Applied after the graphics and before the children, the same order as in Collect.
        s.clip = childClip;
        s.clipped = childClipped;
        Replay(g, i + 1, n.end, s, out);
        i = n.end;
    }
}

}  // namespace

namespace {

// The walk of every sorting group, into `list`.
void Walk(std::vector<DrawItem>& list) {
    std::vector<Group> groups;
    for (auto* c : R().canvases)
        if (c->IsActiveAndEnabled() && c->IsSortingGroup())
            groups.push_back(
                {c, Canvas::SortingLayerValue(c->SortingLayerName()), HierarchyPath(c->GetGameObject())});
    // The groups must be in drawing order before the walks start, as each walk appends to the end
    // of the same list.
    SortGroups(groups);
    std::vector<Component*> scratch;
    for (auto& g : groups)
        Collect(g.canvas->GetGameObject(), g.canvas, InheritedState(g.canvas->GetGameObject()), list,
                scratch);
}

void RememberDrawStructure() {
    auto& r = R();
    r.groups.clear();
    r.overrides.clear();
    std::vector<Component*> scratch;
    for (auto* c : r.canvases) {
        // Recorded for every canvas, including those that head no group, because switching
        // override sorting on turns a nested canvas into a new group. The entries run parallel to
        // `canvases`.
        r.overrides.push_back(c->OverrideSorting());
        if (c->IsActiveAndEnabled() && c->IsSortingGroup()) r.groups.push_back(RememberGroup(c, scratch));
    }
    r.cacheValid = true;
    r.cacheVersion = HierarchyVersion();
}

// SetOverrideSorting only writes a field and leaves the hierarchy version alone, so the flags are
// compared one by one. The size test has to come first, as it keeps the index into `overrides` in
// range.
bool KeptWalkHolds() {
    auto& r = R();
    if (!r.cacheValid || r.cacheVersion != HierarchyVersion() || r.overrides.size() != r.canvases.size())
        return false;
    for (std::size_t i = 0; i < r.canvases.size(); ++i)
        if (r.canvases[i]->OverrideSorting() != r.overrides[i]) return false;
    return true;
}

}  // namespace

void Canvas::BuildDrawList() {
    auto& r = R();
    // Done while the old list still exists, so that a graphic missing from the new list is left
    // with -1 and not a stale index.
    for (auto& item : r.drawList)
        if (item.graphic) item.graphic->depth_ = -1;
    if (!r.cacheOn) {
        r.cacheValid = false;
        r.drawList.clear();
        Walk(r.drawList);
    } else {
        if (!KeptWalkHolds()) RememberDrawStructure();
        r.drawList.clear();
        // Sorting layers and orders may change without the hierarchy: the groups sort afresh,
        // as SortGroups sorts them.
        r.layerOf.resize(r.groups.size());
        r.order.resize(r.groups.size());
        for (std::size_t i = 0; i < r.groups.size(); ++i) {
            r.layerOf[i] = Canvas::SortingLayerValue(r.groups[i].canvas->SortingLayerName());
            r.order[i] = i;
        }
        std::stable_sort(r.order.begin(), r.order.end(), [&r](std::size_t a, std::size_t b) {
            if (r.layerOf[a] != r.layerOf[b]) return r.layerOf[a] < r.layerOf[b];
            const int orderA = r.groups[a].canvas->SortingOrder(),
                      orderB = r.groups[b].canvas->SortingOrder();
            if (orderA != orderB) return orderA < orderB;
            return r.groups[a].path < r.groups[b].path;
        });
        for (std::size_t i : r.order) {
            const CachedGroup& g = r.groups[i];
            Replay(g, 0, static_cast<std::uint32_t>(g.nodes.size()), InheritedState(g), r.drawList);
        }
    }
    // ForgetGraphic finds its entry through this number, so it has to match the position exactly.
    for (std::size_t i = 0; i < r.drawList.size(); ++i) r.drawList[i].graphic->depth_ = static_cast<int>(i);
}

// Walks the live hierarchy whatever the cache setting, and leaves the registry's list and the
// depth_ values alone.
std::vector<DrawItem> WalkDrawList() {
    std::vector<DrawItem> list;
    Walk(list);
    return list;
}

// The kept walk is dropped in either case, so the next cached update records the structure anew.
void SetCachedDrawList(bool on) {
    R().cacheOn = on;
    R().cacheValid = false;
}

// Canvases above are found through the canvas_ pointer that Awake stores on the RectTransform. A
// disabled one does not count, so a nested canvas becomes a root while those above it are off.
bool Canvas::IsRootCanvas() const {
    auto* go = GetGameObject();
    for (auto* p = go ? go->Parent() : nullptr; p; p = p->Parent()) {
        auto* rt = dynamic_cast<RectTransform*>(p->GetTransform());
        if (rt && rt->canvas_ && rt->canvas_->IsActiveAndEnabled()) return false;
    }
    return true;
}

// The climb does not stop at the first hit: each enabled canvas found replaces the last, which
// leaves the topmost one. With none above, the result is this canvas itself.
Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    auto* go = GetGameObject();
    for (auto* p = go ? go->Parent() : nullptr; p; p = p->Parent()) {
        auto* rt = dynamic_cast<RectTransform*>(p->GetTransform());
        if (rt && rt->canvas_ && rt->canvas_->IsActiveAndEnabled()) root = rt->canvas_;
    }
    return const_cast<Canvas*>(root);
}

// A nested canvas keeps its own factor, but it is read only while that canvas is a root.
float Canvas::ScaleFactor() const {
    // A nested canvas draws at its root's scale.
    if (!IsRootCanvas()) return RootCanvas()->scaleFactor_;
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // Zero, negative and NaN values all fail the test and become 1, so a size of screen / factor
    // never divides by zero.
    scaleFactor_ = factor > 0 ? factor : 1;
}

// Null when the object's transform is not a RectTransform; callers here test for that.
RectTransform* Canvas::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

void Canvas::SetSortingLayers(std::vector<std::string> names) {
    // {"Back", "Front"} becomes {"Default", "Back", "Front"} with values 0, 1 and 2. A list that
    // already names "Default" keeps its order, so layers may also sort below it.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    R().layers = std::move(names);
}

const std::vector<std::string>& SortingLayerNames() {
    return R().layers;
}

int Canvas::SortingLayerValue(const std::string& name) {
    auto& layers = R().layers;
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
    return static_cast<int>(it - layers.begin());
}

// This is the live vector: enabling or disabling a canvas changes it, so a loop over it must do
// neither.
const std::vector<Canvas*>& Canvas::AllCanvases() {
    return R().canvases;
}
// The contents change at each canvas update and when a canvas or graphic goes away, so pointers to
// entries must not be kept across those.
const std::vector<DrawItem>& Canvas::DrawList() {
    return R().drawList;
}
Signal<>& Canvas::WillRenderCanvases() {
    return R().willRender;
}

void Canvas::ForceUpdateCanvases() {
    // A failing listener is reported; the frame still gets its layout and draw list.
    try {
        R().willRender();
    } catch (...) {
        Debug::LogException(std::current_exception(), "canvas update");
    }
    // Comes after the listeners, because a scale factor set by a scaler decides the canvas size,
    // and before the draw list, which reads the masks' clip rectangles.
    LayoutRebuilder::RebuildDirty();
    BuildDrawList();
}

void Canvas::ResetForNewEngine() {
    auto& r = R();
    // The list is emptied without following its graphic pointers, so their depth_ values are left
    // as they are.
    r.drawList.clear();
    r.canvases.clear();
    r.layers = {"Default"};
    r.groups.clear();
    r.cacheValid = false;
    r.cacheOn = true;
    Screen::Reset();
}

// depth_ gives the position without a search. It is checked against the list's bounds and the
// entry itself before use, so a graphic that is not listed only gets -1.
void Canvas::ForgetGraphic(Graphic* graphic) {
    auto& list = R().drawList;
    int at = graphic->depth_;
    graphic->depth_ = -1;
    if (at < 0 || at >= static_cast<int>(list.size()) || list[at].graphic != graphic) return;
    list.erase(list.begin() + at);
    // Entries behind the gap moved down by one: after removing entry 2 of 5, the former 3 and 4
    // become 2 and 3.
    for (std::size_t i = at; i < list.size(); ++i) list[i].graphic->depth_ = static_cast<int>(i);
}

void Canvas::Awake() {
    // IsRootCanvas and RootCanvas look for canvases through this pointer; without it, canvases
    // below would take themselves for roots.
    RectTransform::Ensure(GetGameObject())->canvas_ = this;
}

void Canvas::OnEnable() {
    // The position matters: groups equal in layer, order and path keep the order in which their
    // canvases were enabled.
    R().canvases.push_back(this);
    if (auto* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Canvas::OnDisable() {
    auto& r = R();
    std::erase(r.canvases, this);
    // Its graphics may be destroyed with it; none may stay in the list.
    bool dropped = false;
    for (auto& item : r.drawList) {
        // An item carries the canvas that heads its group, so a nested canvas without override
        // sorting matches nothing here.
        if (item.canvas == this) {
            item.graphic->depth_ = -1;
            dropped = true;
        }
    }
    if (dropped) {
        // The loop above has to come first, since after the erase the dropped graphics can no
        // longer be reached to reset depth_.
        std::erase_if(r.drawList, [this](const DrawItem& i) { return i.canvas == this; });
        for (std::size_t i = 0; i < r.drawList.size(); ++i)
            r.drawList[i].graphic->depth_ = static_cast<int>(i);
    }
}

void Canvas::OnDestroy() {
    // Cleared only if it still points here, so a pointer stored by another canvas is left alone.
    if (auto* rt = GetRectTransform(); rt && rt->canvas_ == this) rt->canvas_ = nullptr;
}

Component* Canvas::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<Canvas>();
    copy->SetRenderMode(renderMode_);
    copy->SetSortingOrder(sortingOrder_);
    copy->SetOverrideSorting(overrideSorting_);
    copy->SetSortingLayerName(sortingLayerName_);
    // Copies the field and not ScaleFactor(), which for a nested canvas would give its root's
    // factor.
    copy->scaleFactor_ = scaleFactor_;
    copy->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
    return copy;
}

}  // namespace engine::ui
