/*
 * Checks how canvases flatten the graphics below them into one draw list: its order by sorting
 * layer, sorting order and hierarchy, and the alpha, flags and clip rect each item takes from
 * groups and masks. The tests build small trees with MakeCanvas and MakeBox, change them, update
 * by ForceUpdateCanvases or an engine tick, then read DrawList directly or through Order and
 * ItemOf. A graphic's Depth is its index in that list, or -1 while it is not drawn, so looking up
 * an item needs an up-to-date list. The longest test compares the kept list with a fresh walk
 * after every change.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/tests/test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_list_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace engine::testing {
namespace {

using ui::Rect;
using ui::RectTransform;
using ui::Vector2;

// The least graphic: a rectangle that draws nothing of its own.
struct Box : ui::Graphic {};

class UiCanvas : public EngineTest {
protected:
    // The base class is constructed first, so its engine exists by now. Creating an engine resets
    // the screen size, so this call has to come after it.
    UiCanvas() { ui::Screen::SetSize(1000, 1000); }

    // Without a parent the canvas sits on a plain object and is a root. With one it gets a
    // RectTransform that fills the parent, so boxes below it can still be placed by screen
    // coordinates.
    ui::Canvas* MakeCanvas(const std::string& name, int order, GameObject* parent = nullptr) {
        auto* go = parent ? RectTransform::Create(name, parent)->GetGameObject() : GameObject::Create(name);
        auto* c = go->AddComponent<ui::Canvas>();
        c->SetSortingOrder(order);
        if (parent) Stretch(RectTransform::Ensure(go));
        return c;
    }
    // Anchors on opposite corners with no extra size make the rect exactly as large as its
    // parent's. The anchored position is not touched, so this relies on it still being zero.
    static void Stretch(RectTransform* rt) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
    }
    // A box at this screen rect (its parent filling the screen or placed likewise).
    Box* MakeBox(const std::string& name, GameObject* parent, Rect at = {0, 0, 1000, 1000}) {
        // Both anchors and the pivot go to the parent's lower-left corner, so the anchored
        // position is a plain offset from that corner and the size delta is the box's real size.
        auto* rt = RectTransform::Create(name, parent);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        // Turns the screen position into one relative to the parent: a box at 300,300 under a
        // parent at 100,100 gets the offset 200,200. The parent must already be in place, since
        // moving it later carries the box along.
        Rect p = rt->ParentRect() ? rt->ParentRect()->WorldRect() : Rect{};
        rt->SetAnchoredPosition({at.x - p.x, at.y - p.y});
        rt->SetSizeDelta({at.width, at.height});
        return rt->GetGameObject()->AddComponent<Box>();
    }
    // Forces an update first, so it cannot show whether a list was already right before the
    // update; tests of that read DrawList themselves.
    static std::vector<std::string> Order() {
        ui::Canvas::ForceUpdateCanvases();
        std::vector<std::string> names;
        for (auto& item : ui::Canvas::DrawList()) names.push_back(item.graphic->Name());
        return names;
    }
    // Runs no update. The result is null for a graphic that is not drawn, and it points into the
    // list itself, so fetch it again after each update instead of keeping it.
    static const ui::DrawItem* ItemOf(const ui::Graphic* g) {
        auto& list = ui::Canvas::DrawList();
        return g->Depth() >= 0 ? &list.at(g->Depth()) : nullptr;
    }
};

TEST_F(UiCanvas, CanvasesDrawBySortingOrderAndNestedOverridesSortOnTheirOwn) {
    auto* back = MakeCanvas("back", 1);
    auto* front = MakeCanvas("front", 5);
    MakeBox("front.a", front->GetGameObject());
    MakeBox("back.a", back->GetGameObject());
    auto* nested = MakeCanvas("nested", 100, back->GetGameObject());  // no override: part of back
    MakeBox("nested.a", nested->GetGameObject());
    auto* popup = MakeCanvas("popup", 10, back->GetGameObject());
    popup->SetOverrideSorting(true);
    auto* popupBox = MakeBox("popup.a", popup->GetGameObject());
    MakeBox("popup.a.child", popupBox->GetGameObject());
    MakeBox("back.b", back->GetGameObject());

    // Back's group has order 1, front 5 and popup 10. The 100 on nested counts for nothing without
    // the override, so nested.a stays between its siblings, while popup leaves back's run
    // altogether and takes its child box along.
    EXPECT_EQ(Order(), (std::vector<std::string>{"back.a", "nested.a", "back.b", "front.a", "popup.a",
                                                 "popup.a.child"}));
    EXPECT_EQ(popupBox->Depth(), 4);
    EXPECT_TRUE(nested->IsSortingGroup() == false && popup->IsSortingGroup());

    // Sorting layers go before orders.
    ui::Canvas::SetSortingLayers({"Default", "Top"});
    // Only back moves to the upper layer. The popup has a layer of its own, still the default one,
    // so front at 7 and popup at 10 now both come before back, although popup is back's child.
    back->SetSortingLayerName("Top");
    front->SetSortingOrder(7);
    EXPECT_EQ(Order(), (std::vector<std::string>{"front.a", "popup.a", "popup.a.child", "back.a", "nested.a",
                                                 "back.b"}));

    // Equal keys keep hierarchy order: back (with its popup) was made first.
    back->SetSortingLayerName("Default");
    // Now front and popup both have order 10 in the same layer, so only the hierarchy is left to
    // decide between them.
    front->SetSortingOrder(10);
    EXPECT_EQ(Order(), (std::vector<std::string>{"back.a", "nested.a", "back.b", "popup.a", "popup.a.child",
                                                 "front.a"}));

    // Sibling order decides inside a group.
    back->SetSortingLayerName("Default");
    front->SetSortingOrder(5);
    // As first child, back.b comes before back.a, which was made earlier: the sibling index
    // counts, not the order of creation.
    back->GetGameObject()->FindChild("back.b")->SetSiblingIndex(0);
    EXPECT_EQ(Order().front(), "back.b");
}

// Four boxes share a canvas and one has none above it. Inactive, disabled and canvasless graphics
// must all be missing from the list, each for its own reason.
TEST_F(UiCanvas, OnlyLiveGraphicsUnderAnEnabledCanvasAreDrawn) {
    auto* root = MakeCanvas("root", 0);
    auto* shown = MakeBox("shown", root->GetGameObject());
    auto* hidden = MakeBox("hidden", root->GetGameObject());
    auto* disabled = MakeBox("disabled", root->GetGameObject());
    auto* doomed = MakeBox("doomed", root->GetGameObject());
    MakeBox("loose", GameObject::Create("no canvas"));
    hidden->GetGameObject()->SetActive(false);
    disabled->SetEnabled(false);
    engine.Tick(1 / 60.0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"shown", "doomed"}));
    EXPECT_EQ(hidden->Depth(), -1);

    // A destroyed graphic leaves the list at once: nothing may reach it before the next update.
    Object::Destroy(doomed->GetGameObject());
    engine.Tick(1 / 60.0);
    // Read straight from DrawList, because Order would force an update and so hide an entry left
    // behind by the destroyed box.
    ASSERT_EQ(ui::Canvas::DrawList().size(), 1u);
    EXPECT_EQ(ui::Canvas::DrawList()[0].graphic, shown);

    // So does everything of a canvas that goes away, even before any update.
    auto* other = MakeCanvas("other", 1);
    MakeBox("other.a", other->GetGameObject());
    ui::Canvas::ForceUpdateCanvases();
    ASSERT_EQ(ui::Canvas::DrawList().size(), 2u);
    Object::Destroy(other->GetGameObject());
    engine.Tick(1 / 60.0);
    ASSERT_EQ(ui::Canvas::DrawList().size(), 1u);
    // Disabling the only canvas left empties the list and resets the depth with no update in
    // between. The Order call at the end shows that an update does not bring the box back.
    root->SetEnabled(false);
    EXPECT_TRUE(ui::Canvas::DrawList().empty());
    EXPECT_EQ(shown->Depth(), -1);
    EXPECT_TRUE(Order().empty());
}

// Two nested groups each switch off a different flag, so a box below both shows that a flag is
// lost as soon as one group on the way up clears it, while the alphas multiply: 0.5 * 0.5 = 0.25.
TEST_F(UiCanvas, CanvasGroupsMultiplyAlphaAndCombineFlags) {
    auto* root = MakeCanvas("root", 0);
    auto* outer = RectTransform::Create("outer", root->GetGameObject())->GetGameObject();
    auto* outerGroup = outer->AddComponent<ui::CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    outerGroup->SetInteractable(false);
    auto* inner = RectTransform::Create("inner", outer)->GetGameObject();
    auto* innerGroup = inner->AddComponent<ui::CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    innerGroup->SetBlocksRaycasts(false);
    auto* deep = MakeBox("deep", inner);
    auto* sub = MakeCanvas("sub", 3, inner);
    // Sorting on its own takes sub out of the root's drawing order but not out of the groups above
    // it, unlike masks, which stop at such a canvas.
    sub->SetOverrideSorting(true);
    auto* inSub = MakeBox("inSub", sub->GetGameObject());
    auto* beside = MakeBox("beside", root->GetGameObject());
    ui::Canvas::ForceUpdateCanvases();

    auto* d = ItemOf(deep);
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->alpha, 0.25f);
    EXPECT_FALSE(d->interactable);
    EXPECT_FALSE(d->blocksRaycasts);
    auto* s = ItemOf(inSub);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->alpha, 0.25f) << "groups reach into nested canvases";
    EXPECT_FALSE(s->interactable);
    EXPECT_FLOAT_EQ(ItemOf(beside)->alpha, 1);
    // The static queries work from the object instead of the draw list, and must give the same
    // answer as the item.
    EXPECT_FLOAT_EQ(ui::CanvasGroup::GroupAlpha(deep->GetGameObject()), 0.25f);
    EXPECT_FALSE(ui::CanvasGroup::GroupsAllowInteraction(deep->GetGameObject()));
    EXPECT_FALSE(deep->Raycast({500, 500})) << "a group that does not block raycasts lets them through";
    EXPECT_TRUE(beside->Raycast({500, 500}));

    // A group that ignores its parents starts afresh; a disabled group counts for nothing.
    innerGroup->SetIgnoreParentGroups(true);
    innerGroup->SetBlocksRaycasts(true);
    ui::Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(ItemOf(deep)->alpha, 0.5f);
    EXPECT_TRUE(ItemOf(deep)->interactable);
    EXPECT_FLOAT_EQ(ItemOf(inSub)->alpha, 0.5f);
    EXPECT_TRUE(ui::CanvasGroup::GroupsAllowInteraction(inSub->GetGameObject()));
    EXPECT_TRUE(deep->Raycast({500, 500}));
    innerGroup->SetEnabled(false);
    ui::Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(ItemOf(deep)->alpha, 0.5f);
    // This flag is what tells the two cases apart. Alpha is 0.5 whether the inner or the outer
    // group alone counts, but only the outer one is not interactable, so the disabled group's wish
    // to ignore its parents is dropped too.
    EXPECT_FALSE(ItemOf(deep)->interactable);
    outerGroup->SetAlpha(7);
    EXPECT_EQ(outerGroup->Alpha(), 1) << "alpha is clamped";
}

// The frame covers 100 to 500 on both axes and the window inside it 300 to 700, so what lies below
// both may show only from 300 to 500. Content, inner and above fill the whole screen, which leaves
// any limit on them to the masks.
TEST_F(UiCanvas, MasksClipTheirChildrenForDrawingAndRaycasts) {
    auto* root = MakeCanvas("root", 0);
    auto* frame = MakeBox("frame", root->GetGameObject(), {100, 100, 400, 400});
    auto* mask = frame->GetGameObject()->AddComponent<ui::Mask>();
    mask->SetShowMaskGraphic(false);
    auto* content = MakeBox("content", frame->GetGameObject(), {0, 0, 1000, 1000});
    auto* window = MakeBox("window", frame->GetGameObject(), {300, 300, 400, 400});
    window->GetGameObject()->AddComponent<ui::RectMask2D>();
    auto* inner = MakeBox("inner", window->GetGameObject(), {0, 0, 1000, 1000});
    auto* overlay = MakeCanvas("overlay", 2, frame->GetGameObject());
    overlay->SetOverrideSorting(true);
    auto* above = MakeBox("above", overlay->GetGameObject(), {0, 0, 1000, 1000});
    ui::Canvas::ForceUpdateCanvases();

    auto* f = ItemOf(frame);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->clipped) << "a mask does not clip its own graphic";
    EXPECT_FALSE(f->visible) << "hidden mask graphic";
    EXPECT_TRUE(ItemOf(content)->visible);
    ASSERT_TRUE(ItemOf(content)->clipped);
    EXPECT_EQ(ItemOf(content)->clipRect, (Rect{100, 100, 400, 400}));
    // The window's own rect mask holds for its children only; the window itself is cut by the
    // frame alone.
    EXPECT_EQ(ItemOf(window)->clipRect, (Rect{100, 100, 400, 400}));
    ASSERT_TRUE(ItemOf(inner)->clipped);
    EXPECT_EQ(ItemOf(inner)->clipRect, (Rect{300, 300, 200, 200})) << "nested masks intersect";
    EXPECT_FALSE(ItemOf(above)->clipped) << "an override-sorting canvas is not clipped from outside";

    EXPECT_TRUE(content->Raycast({150, 150}));
    EXPECT_FALSE(content->Raycast({700, 700})) << "outside the mask";
    EXPECT_TRUE(inner->Raycast({450, 450}));
    EXPECT_FALSE(inner->Raycast({550, 550})) << "inside the window but outside the frame";
    EXPECT_TRUE(above->Raycast({900, 900}));
    Rect clip;
    // Asks for the clip of an object directly, without going through its draw item; both ways have
    // to agree.
    EXPECT_TRUE(ui::ClipRectFor(inner->GetGameObject(), clip));
    EXPECT_EQ(clip, (Rect{300, 300, 200, 200}));

    // Padding shrinks a rect mask; masks that do not overlap leave nothing.
    window->GetGameObject()->GetComponent<ui::RectMask2D>()->SetPadding({10, 20, 30, 40});
    ui::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(ItemOf(inner)->clipRect, (Rect{310, 320, 190, 180}));
    // The offset is relative to the frame, so the window now starts at 700, past the frame's edge
    // at 500. The product below is zero as soon as one side is, so the test does not fix which.
    window->GetRectTransform()->SetAnchoredPosition({600, 600});
    ui::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(ItemOf(inner)->clipRect.width * ItemOf(inner)->clipRect.height, 0);
    // Inner moved along with the window and still covers this point, as does the window, so only
    // the empty intersection can turn the hit away.
    EXPECT_FALSE(inner->Raycast({750, 750}));

    // A disabled mask clips nothing.
    mask->SetEnabled(false);
    ui::Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(ItemOf(content)->clipped);
    // The mask is still set to hide its graphic, but that setting counts only while the mask is
    // enabled.
    EXPECT_TRUE(ItemOf(frame)->visible);
}

// Every field of every item, so a kept walk that misses a change shows which item differs.
std::string Describe(const std::vector<ui::DrawItem>& list) {
    std::string out;
    for (const auto& i : list) {
        // The clip rect is printed only for clipped items, and to_string keeps six decimals, so
        // smaller differences do not show here; the test compares the raw values as well.
        out += i.graphic->Name() + " on " + i.canvas->Name() + (i.clipped ? " clipped " : " ") +
               (i.clipped ? std::to_string(i.clipRect.x) + "," + std::to_string(i.clipRect.y) + "," +
                                std::to_string(i.clipRect.width) + "," + std::to_string(i.clipRect.height)
                          : "") +
               " a" + std::to_string(i.alpha) + (i.visible ? "" : " hidden") +
               (i.blocksRaycasts ? "" : " through") + (i.interactable ? "" : " inert") + "\n";
    }
    return out;
}

// Runs one long chain of changes over a single tree and, after each, compares the list kept by the
// canvases with one walked from scratch. A new way to change the UI belongs in this chain, or a
// missed refresh goes unnoticed.
TEST_F(UiCanvas, TheKeptDrawListEqualsAFullWalkAfterEveryChange) {
    engine.Scenes().Register("Extra", [](Scene&) {});
    auto* back = MakeCanvas("back", 1);
    auto* front = MakeCanvas("front", 5);
    auto* holder = GameObject::Create("holder");  // a plain object above a root canvas
    auto* held = MakeCanvas("held", 3, holder);
    MakeBox("held.a", held->GetGameObject());
    auto* panel = RectTransform::Create("panel", back->GetGameObject())->GetGameObject();
    auto* fade = panel->AddComponent<ui::CanvasGroup>();
    auto* frame = MakeBox("frame", panel, {100, 100, 400, 400});
    auto* mask = frame->GetGameObject()->AddComponent<ui::Mask>();
    auto* a = MakeBox("a", frame->GetGameObject(), {0, 0, 1000, 1000});
    auto* b = MakeBox("b", frame->GetGameObject(), {200, 200, 100, 100});
    auto* c = MakeBox("c", back->GetGameObject());
    auto* nested = MakeCanvas("nested", 9, panel);
    auto* inNested = MakeBox("nested.a", nested->GetGameObject());
    auto* f = MakeBox("f", front->GetGameObject());
    // Filled by the first change that adds a graphic and used again by the reparenting step, so
    // these two must stay in this order.
    Box* made = nullptr;

    // Nothing here runs while the table is built; the loop calls the entries one by one. Each
    // starts from the state the earlier ones left, so moving or removing an entry changes what the
    // later ones test.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"a graphic added", [&] { made = MakeBox("made", c->GetGameObject()); }},
        {"an object deactivated", [&] { frame->GetGameObject()->SetActive(false); }},
        {"and activated", [&] { frame->GetGameObject()->SetActive(true); }},
        {"a graphic disabled", [&] { b->SetEnabled(false); }},
        {"and enabled", [&] { b->SetEnabled(true); }},
        {"a canvas group disabled", [&] { fade->SetEnabled(false); }},
        {"a mask disabled", [&] { mask->SetEnabled(false); }},
        {"both enabled",
         [&] {
             fade->SetEnabled(true);
             mask->SetEnabled(true);
         }},
        {"alpha and flags",
         [&] {
             fade->SetAlpha(0.5f);
             fade->SetInteractable(false);
             fade->SetBlocksRaycasts(false);
         }},
        {"a mask graphic hidden", [&] { mask->SetShowMaskGraphic(false); }},
        {"a mask moved",
         [&] {
             // Only the frame's position changes, yet the clip rects of the graphics below it must
             // follow.
             frame->GetRectTransform()->SetAnchoredPosition({150, 50});
         }},
        {"a group added below",
         [&] {
             auto* g = b->GetGameObject()->AddComponent<ui::CanvasGroup>();
             g->SetAlpha(0.25f);
             g->SetIgnoreParentGroups(true);
         }},
        {"a rect mask added", [&] { b->GetGameObject()->AddComponent<ui::RectMask2D>(); }},
        {"reparented", [&] { made->GetGameObject()->SetParent(b->GetGameObject()); }},
        {"reordered", [&] { b->GetGameObject()->SetSiblingIndex(0); }},
        {"moved to another canvas", [&] { a->GetGameObject()->SetParent(front->GetGameObject()); }},
        {"a nested canvas sorts on its own", [&] { nested->SetOverrideSorting(true); }},
        {"sorting orders swapped",
         [&] {
             // Nested goes from last, with 9, to first, with 0, and so draws before the canvas it
             // lies in; back goes from 1 to 7 and passes held at 3 and front at 5.
             back->SetSortingOrder(7);
             nested->SetSortingOrder(0);
         }},
        {"and layers",
         [&] {
             ui::Canvas::SetSortingLayers({"Default", "Top"});
             back->SetSortingLayerName("Top");
         }},
        {"back into its parent's group", [&] { nested->SetOverrideSorting(false); }},
        {"the parent canvas disabled, so the nested one is a root", [&] { back->SetEnabled(false); }},
        {"and enabled", [&] { back->SetEnabled(true); }},
        {"a group above a root canvas", [&] { holder->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f); }},
        {"its alpha", [&] { holder->GetComponent<ui::CanvasGroup>()->SetAlpha(0.75f); }},
        {"a graphic marked for destruction", [&] { Object::Destroy(f); }},
        {"an object marked for destruction", [&] { Object::Destroy(inNested->GetGameObject()); }},
        {"the frame ends", [&] { engine.Tick(1 / 60.0); }},
        {"a canvas kept across loads", [&] { holder->DontDestroyOnLoad(); }},
        {"a scene loaded beside",
         [&] {
             engine.Scenes().LoadScene("Extra", LoadSceneMode::Additive);
             engine.Tick(1 / 60.0);
             // This canvas holds no graphic, so it must add no item to either list.
             MakeCanvas("extra", 3);
         }},
        {"a canvas destroyed", [&] { Object::Destroy(held->GetGameObject()); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        ui::Canvas::ForceUpdateCanvases();
        const auto walked = ui::WalkDrawList();
        // Compared as text first, so a failure shows the lists in readable form. Equal text also
        // means equal length, which the loop below needs to index the kept list.
        ASSERT_EQ(Describe(ui::Canvas::DrawList()), Describe(walked));
        for (std::size_t i = 0; i < walked.size(); ++i) {
            const auto& kept = ui::Canvas::DrawList()[i];
            // Names and rounded numbers could hide a difference, so the objects, alpha and clip
            // rect are compared exactly.
            ASSERT_TRUE(kept.graphic == walked[i].graphic && kept.canvas == walked[i].canvas &&
                        kept.alpha == walked[i].alpha && kept.clipRect == walked[i].clipRect)
                << "item " << i;
            ASSERT_EQ(walked[i].graphic->Depth(), static_cast<int>(i));
        }
    }
    // Two empty lists would be equal as well; this makes sure there was still something to compare
    // at the end.
    EXPECT_FALSE(ui::Canvas::DrawList().empty());
}

// The box covers 100 to 400 across and 200 to 300 up. Both corners count as hits and 401 is just
// outside. No update runs here, so the hit test must work before any draw list is built.
TEST_F(UiCanvas, RaycastNeedsATargetInsideItsRectOnACanvas) {
    auto* root = MakeCanvas("root", 0);
    auto* box = MakeBox("box", root->GetGameObject(), {100, 200, 300, 100});
    EXPECT_TRUE(box->Raycast({100, 200}));
    EXPECT_TRUE(box->Raycast({400, 300}));
    EXPECT_FALSE(box->Raycast({401, 250}));
    box->SetRaycastTarget(false);
    EXPECT_FALSE(box->Raycast({200, 250}));
    // Switched on again so that the last check can fail to hit only because of the disabled
    // canvas.
    box->SetRaycastTarget(true);
    root->SetEnabled(false);
    EXPECT_FALSE(box->Raycast({200, 250})) << "no canvas, nothing to hit";
}

// The exception must not leave the tick: it is logged once, and the box still gets its place in
// the list.
TEST_F(UiCanvas, AFailingCanvasListenerIsReportedAndTheFrameStillDraws) {
    auto* root = MakeCanvas("root", 0);
    auto* box = MakeBox("box", root->GetGameObject());
    auto token = ui::Canvas::WillRenderCanvases().Add([] { throw std::runtime_error("listener broke"); });
    engine.Tick(1 / 60.0);
    // Taken off before the checks, since each further update would throw again and raise the count
    // of logged exceptions.
    ui::Canvas::WillRenderCanvases().Remove(token);
    EXPECT_EQ(box->Depth(), 0);
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
}

}  // namespace
}  // namespace engine::testing
