/*
 * Turns the display's pixel size into world units and places layout objects from the result.
 * UpdateScreen is the centre: it reads the cached pixel size, sets the camera's size, derives and
 * publishes the metrics and, when asked, walks the scene's roots. The walk goes through
 * OnLayoutGameObject to OnLayout, which asks ValueOf for the coordinate or factor behind a rule.
 * So the pixel size has to be cached before UpdateScreen runs, and the metrics have to be stored
 * before a layout is placed. Screen and safe-area coordinates have their origin at the screen's
 * centre, with y upwards.
 */
#include "ui_kit/views/art_screen.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/screen.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtCore {

namespace {

using engine::ui::Vector2;

enum class Group { Parent, Screen, SafeArea };
// The order follows the numbering of ArtScreenLayoutParamType, because MemberOf casts a remainder
// straight to this enum; reordering one without the other changes what the rules mean.
enum class Member { Left, Right, Top, Bottom, Center, ScaleX, ScaleY };

// Types run from 1 to 21 in three blocks of seven. Type 16, for example, is above 14 and so
// belongs to the safe area.
Group GroupOf(ArtScreenLayoutParamType type) {
    const int n = static_cast<int>(type);
    return n <= 7 ? Group::Parent : n <= 14 ? Group::Screen : Group::SafeArea;
}

// The position inside the block of seven: type 16 gives (16 - 1) % 7 = 1, which is Right. Zero has
// no member, so ValueOf returns for an unset rule before it gets here.
Member MemberOf(ArtScreenLayoutParamType type) {
    return static_cast<Member>((static_cast<int>(type) - 1) % 7);
}

// The parent layout's rectangle in the space `layout` is placed in. A centre is measured in its
// object's parent's space, so the parent's centre is carried down through its own transform and
// those between it and the child; its size is its drawn size, in its own space, so it is carried
// down through those between only (positions and scales; layouts do not rotate). A parent layout
// that is no ancestor, or a zero scale on the way, leaves them as measured.
struct ParentFrame {
    Vector2 center, size;
};

ParentFrame FrameOf(const IArtScreenLayout& layout, const IArtScreenLayout& parent) {
    const ParentFrame measured{parent.GetCenter(), parent.GetSize()};
    auto* own = dynamic_cast<const engine::Component*>(&layout);
    auto* theirs = dynamic_cast<const engine::Component*>(&parent);
    if (!own || !theirs) return measured;
    engine::Transform* top = theirs->GetTransform();
    std::vector<engine::Transform*> chain;  // from the child's parent up to the parent layout's object
    for (auto* t = own->GetTransform()->Parent(); t; t = t->Parent()) {
        chain.push_back(t);
        if (t == top) break;
    }
    // A root object has an empty chain, and back() must not be called on that. A chain that ended
    // without meeting the parent layout means it is no ancestor.
    if (chain.empty() || chain.back() != top) return measured;
    ParentFrame f = measured;
    // Runs from the parent layout's object down to the child's parent. With a centre x of 5 and a
    // width of 4, a parent object at 3 with scale 2 gives (5 - 3) / 2 = 1 and leaves the width; a
    // node below it at 1 with scale 0.5 then gives a centre of 0 and a width of 8.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto at = ArtViewExtend::GetLocalXY(*it);
        const auto scale = (*it)->localScale;
        if (scale.x == 0 || scale.y == 0) return measured;
        f.center = {(f.center.x - at.x) / scale.x, (f.center.y - at.y) / scale.y};
        if (*it != top) f.size = {f.size.x / scale.x, f.size.y / scale.y};
    }
    return f;
}

// Looks at the roots only: a screen on a deeper object is not found. A null scene simply has none.
ArtScreen* ScreenAmongRoots(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (std::size_t i = 0; i < scene->RootCount(); ++i)
        if (auto* screen = scene->Root(i)->GetComponent<ArtScreen>()) return screen;
    return nullptr;
}

}  // namespace

engine::GameObject* ArtScreen::CreateSceneCamera(std::string name) {
    auto* camera = engine::GameObject::Create(std::move(name));
    // Kept inactive until the camera and the design width are assigned, because Awake calls
    // UpdateScreen, which throws without a camera.
    camera->SetActive(false);
    auto* control = camera->AddComponent<Infrastructure::Layout::LayoutControl>();
    auto* screen = camera->AddComponent<ArtScreen>();
    screen->screenCamera = control;
    screen->designWidthSize = Infrastructure::Layout::LayoutControl::StandardWidth;
    camera->SetActive(true);
    return camera;
}

ArtScreen* ArtScreen::GetScreen(const engine::Scene* scene) {
    if (auto* screen = ScreenAmongRoots(scene)) return screen;
    auto* engine = engine::Engine::Current();
    const engine::Scene* active = engine ? engine->Scenes().ActiveScene() : nullptr;
    // The active scene is searched only if it is not the one already searched above.
    if (active && active != scene) return ScreenAmongRoots(active);
    return nullptr;
}

void ArtScreen::LayoutRuntime(const engine::Scene* scene) {
    LayoutRuntime(GetScreen(scene));
}

void ArtScreen::LayoutRuntime(ArtScreen* screen) {
    if (!screen) return;
    // The size is cached first because UpdateScreen computes from the cached values. It also keeps
    // the next Update from repeating the work for the same size.
    screen->UpdateScreenSizeRuntime();
    screen->UpdateScreen(true);
}

void ArtScreen::RefreshScreenInfo(const engine::Scene* scene) {
    auto* screen = GetScreen(scene);
    if (!screen) return;
    screen->UpdateScreenSizeRuntime();
    screen->UpdateScreen(false);
}

bool ArtScreen::IsPad() const {
    // Uses the camera's unclamped aspect, so minAspect and maxAspect do not affect the choice. The
    // casts keep the pixel division from being an integer one: 1536 x 2048 gives 0.75, a pad, and
    // 1080 x 1920 gives 0.5625, not a pad.
    const float aspect = screenCamera ? screenCamera->Aspect()
                                      : static_cast<float>(engine::ui::Screen::Width()) /
                                            static_cast<float>(engine::ui::Screen::Height());
    return aspect >= PadAspect;
}

void ArtScreen::Awake() {
    if (auto* view = safeView.Get()) view->SetActive(false);
    GetDisplaySize(_iScreenWidth, _iScreenHeight);
    UpdateScreen(true);
}

void ArtScreen::Update() {
    // Compares pixel sizes only. After a change of the safe area, the camera's aspect or the
    // design size alone, LayoutRuntime or RefreshScreenInfo has to be called to bring the metrics
    // up to date.
    if (engine::ui::Screen::Width() == _iScreenWidth && engine::ui::Screen::Height() == _iScreenHeight)
        return;
    UpdateScreenSizeRuntime();
    UpdateScreen(true);
}

void ArtScreen::UpdateScreenSizeRuntime() {
    GetDisplaySize(_iScreenWidth, _iScreenHeight);
}

void ArtScreen::GetDisplaySize(int& width, int& height) {
    width = engine::ui::Screen::Width();
    height = engine::ui::Screen::Height();
}

engine::ui::Rect ArtScreen::GetSafeArea() {
    return engine::ui::Screen::SafeArea();
}

void ArtScreen::UpdateScreen(bool layout) {
    auto* camera = screenCamera.Get();
    if (!camera) throw std::runtime_error("not found Camera");
    const float aspect = camera->Aspect();
    const float clamped = std::max(minAspect, std::min(maxAspect, aspect));
    // A degenerate camera or screen gives no metrics: the last good ones stay.
    if (!(clamped > 0) || _iScreenWidth <= 0 || _iScreenHeight <= 0) return;
    const float wpx = static_cast<float>(_iScreenWidth);
    const float hpx = static_cast<float>(_iScreenHeight);

    float unit = 0;
    // A pad keeps the design height and lets the width follow; other screens keep the design width
    // and let the height follow. With the default sizes, 1536 x 2048 becomes 18.99 x 25.32 units,
    // and 1080 x 2340 becomes 11.75 x about 25.46.
    if (IsPad()) {
        camera->SetOrthographicSize(designHeightSize * 0.5f);
        // The factor aspect / clamped is 1 while the aspect is within its limits. At an aspect of
        // 2.5 against a maximum of 2 it is 1.25, and the height becomes 31.65.
        _screenHeight = designHeightSize * aspect / clamped;
        unit = _screenHeight / hpx;
        _screenWidth = unit * wpx;
    } else {
        camera->SetOrthographicSize(designWidthSize / clamped * 0.5f);
        _screenWidth = designWidthSize * aspect / clamped;
        unit = _screenWidth / wpx;
        _screenHeight = unit * hpx;
    }

    const auto safe = GetSafeArea();
    // The safe rectangle is in pixels from the bottom left, so the top inset is what remains above
    // it. For a height of 2340 with y = 100 and a safe height of 2100, the insets are 140 pixels
    // at the top and 100 at the bottom, each multiplied by unit.
    _safeAreaTop = unit * (hpx - (safe.y + safe.height));
    _safeAreaLeft = unit * safe.x;
    _safeAreaBottom = unit * safe.y;
    _safeAreaRight = unit * (wpx - (safe.x + safe.width));
    // Wider than designed: the safe width is the design width, centred.
    if (_screenWidth > designWidthSize) {
        // Half of the surplus goes to each side: a width of 18.99 without insets gives (18.99 -
        // 11.75) / 2 = 3.62. As both sides grow equally, the horizontal centre computed below is
        // unaffected.
        const float extra = (_screenWidth - designWidthSize - _safeAreaLeft - _safeAreaRight) * 0.5f;
        _safeAreaLeft += extra;
        _safeAreaRight += extra;
    }
    _safeAreaCenterY = (_safeAreaBottom - _safeAreaTop) * 0.5f;
    _safeAreaCenterX = (_safeAreaLeft - _safeAreaRight) * 0.5f;

    // The last argument is the height relative to the design height; it falls back to 1 so that a
    // design height of zero is never a divisor.
    Infrastructure::Layout::LayoutControl::SetData(
        clamped, clamped, {_screenWidth, _screenHeight}, _screenHeight,
        designHeightSize > 0 ? _screenHeight / designHeightSize : 1);

    if (auto* view = safeView.Get()) {
        auto* transform = view->GetTransform();
        ArtViewExtend::SetLocalXY(transform, {_safeAreaCenterX, _safeAreaCenterY});
        // The safe area's size is written as the scale itself, which fits a view that is one unit
        // wide and high.
        transform->localScale = {_screenWidth - _safeAreaLeft - _safeAreaRight,
                                 _screenHeight - _safeAreaTop - _safeAreaBottom, 1};
    }

    if (!layout) return;
    // Roots start without a parent layout, so a parent rule on the topmost layout of a branch
    // measures against the safe area.
    if (auto* scene = GetGameObject()->GetScene())
        for (std::size_t i = 0; i < scene->RootCount(); ++i) OnLayoutGameObject(scene->Root(i), nullptr);
}

void ArtScreen::Layout(engine::GameObject* object) {
    if (!object) return;
    IArtScreenLayout* parent = nullptr;
    for (auto* t = object->GetTransform(); t && !parent; t = t->Parent())
        parent = t->GetGameObject()->GetComponent<IArtScreenLayout>();
    OnLayoutGameObject(object, parent);
}

void ArtScreen::OnLayoutGameObject(engine::GameObject* object, IArtScreenLayout* parentLayout) {
    if (!object) return;
    if (auto* layout = object->GetComponent<IArtScreenLayout>()) {
        // An object is placed before its children, because their parent rules read its new centre
        // and size.
        OnLayout(*layout, parentLayout);
        parentLayout = layout;
    }
    for (std::size_t i = 0; i < object->ChildCount(); ++i) OnLayoutGameObject(object->Child(i), parentLayout);
}

// `vertical` matters only for Center, the one member that serves both axes. The edges and scales
// carry their axis in the rule's type.
std::optional<float> ArtScreen::ValueOf(const ArtScreenLayoutParam& param, const IArtScreenLayout& layout,
                                        const IArtScreenLayout* parent, bool vertical) const {
    if (!param.IsSet()) return 0.0f;
    const float w = _screenWidth, h = _screenHeight;
    const float l = _safeAreaLeft, r = _safeAreaRight, t = _safeAreaTop, b = _safeAreaBottom;
    Group group = GroupOf(param.type);
    // Without a parent layout a parent rule measures against the safe area.
    if (group == Group::Parent && !parent) group = Group::SafeArea;
    const Member member = MemberOf(param.type);

    if (member == Member::ScaleX || member == Member::ScaleY) {
        const bool x = member == Member::ScaleX;
        const float own = x ? layout.GetSize().x : layout.GetSize().y;
        if (own == 0) return std::nullopt;
        float reference = 0;
        switch (group) {
            case Group::Screen:
                reference = x ? w : h;
                break;
            case Group::SafeArea:
                reference = x ? w - l - r : h - t - b;
                break;
            case Group::Parent: {
                const auto size = FrameOf(layout, *parent).size;
                reference = x ? size.x : size.y;
                break;
            }
        }
        // The factor that makes the object as large as its reference: a width of 11.75 on a screen
        // 18.99 wide gives about 1.62.
        return reference / own;
    }

    // The parent is dereferenced only for the Parent group, which the fallback above rules out
    // when there is none.
    const ParentFrame frame = group == Group::Parent ? FrameOf(layout, *parent) : ParentFrame{};
    const Vector2 pc = frame.center, ps = frame.size;
    switch (member) {
        case Member::Left:
            return group == Group::Screen ? -w / 2 : group == Group::SafeArea ? l - w / 2 : pc.x - ps.x / 2;
        case Member::Right:
            return group == Group::Screen ? w / 2 : group == Group::SafeArea ? w / 2 - r : pc.x + ps.x / 2;
        // y grows upwards: a parent's top edge is above its centre.
        case Member::Top:
            return group == Group::Screen ? h / 2 : group == Group::SafeArea ? h / 2 - t : pc.y + ps.y / 2;
        case Member::Bottom:
            return group == Group::Screen ? -h / 2 : group == Group::SafeArea ? b - h / 2 : pc.y - ps.y / 2;
        case Member::Center:
            if (group == Group::SafeArea) return vertical ? _safeAreaCenterY : _safeAreaCenterX;
            if (group == Group::Parent) return vertical ? pc.y : pc.x;
            return 0.0f;
        default:
            return 0.0f;
    }
}

void ArtScreen::OnLayout(IArtScreenLayout& layout, const IArtScreenLayout* parent) const {
    Vector2 size = layout.GetSize();
    Vector2 center = layout.GetCenter();

    // Two edges stretch the object between them and centre it at their midpoint; a rule's own
    // centre offset is already in that midpoint, so none is added.
    const auto left = layout.GetLeftParam(), right = layout.GetRightParam();
    // Positive values move inwards from either edge. On a screen 11.75 wide, a left rule with
    // value 0.5 and an object width of 2 give -5.875 + 1 + 0.5 = -4.375. The results are
    // dereferenced unchecked, so these fields must hold edge or centre types, which always yield a
    // value.
    if (left.IsSet() && !right.IsSet()) {
        center.x = *ValueOf(left, layout, parent, false) + size.x / 2 + left.value;
    } else if (!left.IsSet() && right.IsSet()) {
        center.x = *ValueOf(right, layout, parent, false) - size.x / 2 - right.value;
    } else if (left.IsSet() && right.IsSet()) {
        const float a = *ValueOf(left, layout, parent, false) + left.value;
        const float b = *ValueOf(right, layout, parent, false) - right.value;
        // With 0.5 on both sides of that screen, the edges are -5.375 and 5.375, so the width
        // becomes 10.75 and the centre 0. A centre rule is read only when neither edge is set.
        size.x = b - a;
        center.x = (a + b) / 2;
    } else if (const auto c = layout.GetCenterXParam(); c.IsSet()) {
        center.x = *ValueOf(c, layout, parent, false) + c.value;
    }

    const auto top = layout.GetTopParam(), bottom = layout.GetBottomParam();
    if (top.IsSet() && !bottom.IsSet()) {
        // The signs are opposite to the horizontal ones because y grows upwards: a top value moves
        // the object down and a bottom value moves it up.
        center.y = *ValueOf(top, layout, parent, true) - size.y / 2 - top.value;
    } else if (!top.IsSet() && bottom.IsSet()) {
        center.y = *ValueOf(bottom, layout, parent, true) + size.y / 2 + bottom.value;
    } else if (top.IsSet() && bottom.IsSet()) {
        const float a = *ValueOf(top, layout, parent, true) - top.value;
        const float b = *ValueOf(bottom, layout, parent, true) + bottom.value;
        size.y = a - b;
        center.y = (a + b) / 2;
    } else if (const auto c = layout.GetCenterYParam(); c.IsSet()) {
        center.y = *ValueOf(c, layout, parent, true) + c.value;
    }

    // Stored before the scale rules run, since ValueOf reads the size back from the layout to
    // compute its factor.
    layout.SetSize(size);
    layout.SetCenter(center);
    // Scales are uniform; the vertical rule, when set, has the last word. An object without
    // size along the axis keeps its scale.
    if (const auto p = layout.GetScaleXParam(); p.IsSet())
        if (const auto s = ValueOf(p, layout, parent, false)) layout.SetScale({*s * p.value, *s * p.value});
    if (const auto p = layout.GetScaleYParam(); p.IsSet())
        if (const auto s = ValueOf(p, layout, parent, false)) layout.SetScale({*s * p.value, *s * p.value});
}

}  // namespace ArtCore
