#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/screen.h"

namespace engine::ui {

namespace {
struct Registry {
    std::vector<Canvas*> canvases;
    std::vector<DrawItem> drawList;
    std::vector<std::string> layers{"Default"};
    Signal<> willRender;
};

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
    std::reverse(path.begin(), path.end());
    return path;
}

struct WalkState {
    bool clipped = false;
    Rect clip{};
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

void Collect(GameObject* go, Canvas* group, WalkState s, std::vector<DrawItem>& out,
             std::vector<Component*>& scratch) {
    if (!go->ActiveInHierarchy() || go->DestroyPending()) return;
    // One look at the components per object, sorted by kind below.
    scratch = go->GetComponents<Component>();
    bool hideOwn = false;
    Rect childClip = s.clip;
    bool childClipped = s.clipped;
    for (auto* c : scratch) {
        if (!c->TakesPartInUiDrawing()) continue;
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b || !b->IsActiveAndEnabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(b)) {
            if (canvas != group && canvas->OverrideSorting()) return;  // a sorting group of its own
        } else if (auto* g = dynamic_cast<CanvasGroup*>(b)) {
            // A group that ignores its parents starts afresh.
            if (g->IgnoreParentGroups()) s = {s.clipped, s.clip, 1, true, true};
            s.alpha *= g->Alpha();
            s.interactable = s.interactable && g->Interactable();
            s.blocksRaycasts = s.blocksRaycasts && g->BlocksRaycasts();
        } else if (auto* m = dynamic_cast<Mask*>(b)) {
            hideOwn = hideOwn || !m->ShowMaskGraphic();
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
    WalkState s;
    s.alpha = go->Parent() ? CanvasGroup::GroupAlpha(go->Parent()) : 1;
    s.interactable = go->Parent() ? CanvasGroup::GroupsAllowInteraction(go->Parent()) : true;
    s.blocksRaycasts = go->Parent() ? CanvasGroup::GroupsBlockRaycasts(go->Parent()) : true;
    return s;
}

}  // namespace

void Canvas::BuildDrawList() {
    auto& r = R();
    for (auto& item : r.drawList)
        if (item.graphic) item.graphic->depth_ = -1;
    r.drawList.clear();

    struct Group {
        Canvas* canvas;
        int layer;
        std::vector<int> path;
    };
    std::vector<Group> groups;
    for (auto* c : r.canvases)
        if (c->IsActiveAndEnabled() && c->IsSortingGroup())
            groups.push_back(
                {c, Canvas::SortingLayerValue(c->SortingLayerName()), HierarchyPath(c->GetGameObject())});
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.canvas->SortingOrder() != b.canvas->SortingOrder())
            return a.canvas->SortingOrder() < b.canvas->SortingOrder();
        return a.path < b.path;
    });
    std::vector<Component*> scratch;
    for (auto& g : groups)
        Collect(g.canvas->GetGameObject(), g.canvas, InheritedState(g.canvas->GetGameObject()), r.drawList,
                scratch);
    for (std::size_t i = 0; i < r.drawList.size(); ++i) r.drawList[i].graphic->depth_ = static_cast<int>(i);
}

bool Canvas::IsRootCanvas() const {
    auto* go = GetGameObject();
    for (auto* p = go ? go->Parent() : nullptr; p; p = p->Parent()) {
        auto* rt = dynamic_cast<RectTransform*>(p->GetTransform());
        if (rt && rt->canvas_ && rt->canvas_->IsActiveAndEnabled()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    auto* go = GetGameObject();
    for (auto* p = go ? go->Parent() : nullptr; p; p = p->Parent()) {
        auto* rt = dynamic_cast<RectTransform*>(p->GetTransform());
        if (rt && rt->canvas_ && rt->canvas_->IsActiveAndEnabled()) root = rt->canvas_;
    }
    return const_cast<Canvas*>(root);
}

float Canvas::ScaleFactor() const {
    // A nested canvas draws at its root's scale.
    if (!IsRootCanvas()) return RootCanvas()->scaleFactor_;
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    scaleFactor_ = factor > 0 ? factor : 1;
}

RectTransform* Canvas::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

void Canvas::SetSortingLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    R().layers = std::move(names);
}

int Canvas::SortingLayerValue(const std::string& name) {
    auto& layers = R().layers;
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
    return static_cast<int>(it - layers.begin());
}

const std::vector<Canvas*>& Canvas::AllCanvases() {
    return R().canvases;
}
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
    LayoutRebuilder::RebuildDirty();
    BuildDrawList();
}

void Canvas::ResetForNewEngine() {
    auto& r = R();
    r.drawList.clear();
    r.canvases.clear();
    r.layers = {"Default"};
    Screen::Reset();
}

void Canvas::ForgetGraphic(Graphic* graphic) {
    auto& list = R().drawList;
    int at = graphic->depth_;
    graphic->depth_ = -1;
    if (at < 0 || at >= static_cast<int>(list.size()) || list[at].graphic != graphic) return;
    list.erase(list.begin() + at);
    for (std::size_t i = at; i < list.size(); ++i) list[i].graphic->depth_ = static_cast<int>(i);
}

void Canvas::Awake() {
    RectTransform::Ensure(GetGameObject())->canvas_ = this;
}

void Canvas::OnEnable() {
    R().canvases.push_back(this);
    if (auto* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Canvas::OnDisable() {
    auto& r = R();
    std::erase(r.canvases, this);
    // Its graphics may be destroyed with it; none may stay in the list.
    bool dropped = false;
    for (auto& item : r.drawList) {
        if (item.canvas == this) {
            item.graphic->depth_ = -1;
            dropped = true;
        }
    }
    if (dropped) {
        std::erase_if(r.drawList, [this](const DrawItem& i) { return i.canvas == this; });
        for (std::size_t i = 0; i < r.drawList.size(); ++i)
            r.drawList[i].graphic->depth_ = static_cast<int>(i);
    }
}

void Canvas::OnDestroy() {
    if (auto* rt = GetRectTransform(); rt && rt->canvas_ == this) rt->canvas_ = nullptr;
}

}  // namespace engine::ui
