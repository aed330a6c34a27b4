/*
 * Checks that rectangles, layout groups, size fitting, canvas scaling and the screen's safe area
 * produce the expected numbers in a running engine. Most tests set the screen size, build a small
 * object tree under a scaled canvas, change properties, advance a frame with engine.Tick and then
 * compare rectangles. Rectangle properties and Size() are in canvas units, while WorldRect() is in
 * screen pixels with y growing upwards, so the two agree only when the scale factor is 1. Layout
 * groups do their work in the tick, whereas a plain rectangle can be read straight after it is
 * changed. The screen is static state shared by the tests, so those that depend on its size set it
 * first.
 */
#include <string>
#include <vector>

#include "engine/tests/test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_grid_group.h"
#include "engine/ui/layout_linear_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace engine::testing {
namespace {

using ui::Rect;
using ui::RectTransform;
using ui::Vector2;

// The EXPECT macros do not stop the test, so one bad rectangle reports all its wrong fields, and
// the label tells which rectangle and case it was.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    constexpr float kTol = 0.01f;
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.width, want.width, kTol) << what;
    EXPECT_NEAR(got.height, want.height, kTol) << what;
}

// Builds the trees the tests share: a canvas, fixed panels under it, and children that carry
// layout sizes.
class UiLayout : public EngineTest {
protected:
    // A root canvas scaled for a 1080 x 1920 portrait design, matching the width.
    RectTransform* MakeCanvas() {
        auto* go = GameObject::Create("Canvas");
        go->AddComponent<ui::Canvas>();
        auto* scaler = go->AddComponent<ui::CanvasScaler>();
        scaler->SetUiScaleMode(ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // Match 0 takes the factor from the width alone, so a 1080 pixel wide screen gives scale 1
        // at any height and expected positions can be written in design units.
        scaler->SetMatchWidthOrHeight(0);
        // The object starts with a plain transform; Ensure hands back the rectangle that stands in
        // its place.
        return RectTransform::Ensure(go);
    }
    // A rectangle pinned to the parent's bottom-left corner with this size.
    RectTransform* MakeFixed(const std::string& name, RectTransform* parent, Vector2 size) {
        auto* rt = RectTransform::Create(name, parent->GetGameObject());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        // With anchors and pivot all at (0, 0) and no anchored position set, the panel's
        // bottom-left corner lies on the parent's, so child positions inside it can be read
        // directly as world coordinates when the scale is 1.
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        return rt;
    }
    // Adds a child for a layout group to size. A size of -1 states no wish: a child without a
    // flexible height takes no share of spare height when force-expand is off.
    RectTransform* Child(RectTransform* parent, const std::string& name, float prefW, float prefH,
                         float flexH = -1) {
        auto* rt = RectTransform::Create(name, parent->GetGameObject());
        auto* le = rt->GetGameObject()->AddComponent<ui::LayoutElement>();
        le->SetPreferredWidth(prefW);
        le->SetPreferredHeight(prefH);
        le->SetFlexibleHeight(flexH);
        return rt;
    }
};

// One screen to try. The expected rectangles are in pixels, so they are the design offsets
// multiplied by the scale.
struct ScreenCase {
    const char* name;
    int width, height;
    Rect safe;
    float scale;     // the canvas scale factor expected
    Rect topBar;     // anchored to the top centre, 50 units down, 200 x 100 units
    Rect stretched;  // stretched with offsets (10, 20) and (-30, -40) units
};

TEST_F(UiLayout, AnchoredStretchedAndSafeAreaRectsFollowTheScreen) {
    // On the 1080 x 2340 screen the scale stays 1 and only the height grows: the bar's bottom is
    // 2340 - 50 - 100 = 2190, and the stretched height is 2340 - 20 - 40 = 2280.
    const ScreenCase cases[] = {
        {"design size", 1080, 1920, {0, 0, 1080, 1920}, 1, {440, 1770, 200, 100}, {10, 20, 1040, 1860}},
        {"half size", 540, 960, {0, 0, 540, 960}, 0.5f, {220, 885, 100, 50}, {5, 10, 520, 930}},
        {"tall phone with notch",
         1080,
         2340,
         {0, 102, 1080, 2106},
         1,
         {440, 2190, 200, 100},
         {10, 20, 1040, 2280}},
        {"wide tablet",
         1536,
         2048,
         {40, 30, 1456, 1978},
         1536 / 1080.0f,
         {768 - 100 * 1536 / 1080.0f, 2048 - 150 * 1536 / 1080.0f, 200 * 1536 / 1080.0f,
          100 * 1536 / 1080.0f},
         {10 * 1536 / 1080.0f, 20 * 1536 / 1080.0f, 1536 - 40 * 1536 / 1080.0f, 2048 - 60 * 1536 / 1080.0f}},
    };
    // The tree is built once and kept for all the cases, so each pass also checks that existing
    // rectangles follow a change of screen.
    auto* canvas = MakeCanvas();
    auto* top = RectTransform::Create("top", canvas->GetGameObject());
    top->SetAnchorMin({0.5f, 1});
    top->SetAnchorMax({0.5f, 1});
    top->SetPivot({0.5f, 1});
    top->SetAnchoredPosition({0, -50});
    top->SetSizeDelta({200, 100});
    auto* stretched = RectTransform::Create("stretched", canvas->GetGameObject());
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    stretched->SetOffsetMin({10, 20});
    stretched->SetOffsetMax({-30, -40});
    auto* safe = RectTransform::Create("safe", canvas->GetGameObject());

    for (const auto& c : cases) {
        // The size must come before the safe area, because SetSize resets the safe area to the
        // whole screen.
        ui::Screen::SetSize(c.width, c.height);
        ui::Screen::SetSafeArea(c.safe);
        // Fitting a panel to the safe area is a matter of anchors in screen proportions.
        Rect s = ui::Screen::SafeArea();
        safe->SetAnchorMin({s.XMin() / c.width, s.YMin() / c.height});
        safe->SetAnchorMax({s.XMax() / c.width, s.YMax() / c.height});
        // With no size delta the rectangle is exactly the area between its anchors. For the
        // notched phone, y runs from 102/2340 to 2208/2340 of the canvas, which gives back 102 to
        // 2208 pixels at whatever scale.
        safe->SetSizeDelta({0, 0});
        engine.Tick(1 / 60.0);
        EXPECT_NEAR(canvas->OwnCanvas()->ScaleFactor(), c.scale, 1e-4) << c.name;
        ExpectRect(canvas->WorldRect(), {0, 0, float(c.width), float(c.height)},
                   std::string(c.name) + " canvas");
        ExpectRect(top->WorldRect(), c.topBar, std::string(c.name) + " top bar");
        ExpectRect(stretched->WorldRect(), c.stretched, std::string(c.name) + " stretched");
        ExpectRect(safe->WorldRect(), c.safe, std::string(c.name) + " safe area");
    }
}

TEST_F(UiLayout, OffsetsEdgesPivotRotationAndScaleAgree) {
    ui::Screen::SetSize(1000, 1000);
    auto* canvas = MakeCanvas();
    // Constant pixel size keeps one unit to one pixel; the width match would have scaled this 1000
    // pixel screen by 1000/1080.
    canvas->GetGameObject()->GetComponent<ui::CanvasScaler>()->SetUiScaleMode(
        ui::CanvasScaler::ScaleMode::ConstantPixelSize);
    auto* rt = RectTransform::Create("panel", canvas->GetGameObject());
    rt->SetAnchorMin({0.25f, 0});
    rt->SetAnchorMax({0.75f, 1});
    rt->SetPivot({0, 1});
    rt->SetOffsetMin({5, 10});
    rt->SetOffsetMax({-5, -10});
    EXPECT_EQ(rt->OffsetMin(), (Vector2{5, 10}));
    EXPECT_EQ(rt->OffsetMax(), (Vector2{-5, -10}));
    // The anchors span x from 250 to 750 and y from 0 to 1000. The offsets move each edge inwards,
    // giving 255 to 745 and 10 to 990.
    ExpectRect(rt->WorldRect(), {255, 10, 490, 980}, "offsets");

    // Resizing keeps the pivot in place. The pivot is on the left edge here, so x stays 255 while
    // the width drops from 490 to 100.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->Size().x, 100, 1e-4);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 200);
    // An inset of 30 puts the top at 970, and a height of 200 puts the bottom at 770. The
    // horizontal placement is untouched.
    ExpectRect(rt->WorldRect(), {255, 770, 100, 200}, "top edge");
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0, 50);
    ExpectRect(rt->WorldRect(), {950, 770, 50, 200}, "right edge");

    // A quarter turn about the pivot (the top-left corner) and double size.
    auto* box = RectTransform::Create("box", canvas->GetGameObject());
    box->SetPivot({0, 1});
    box->SetSizeDelta({100, 50});
    box->localRotation = 90;
    box->localScale = {2, 2, 1};
    // The box hangs from its pivot at the canvas centre, (500, 500). Doubled it reaches 200 right
    // and 100 down; a counter-clockwise quarter turn makes that 100 right and 200 up.
    ExpectRect(box->WorldRect(), {500, 500, 100, 200}, "rotated");
    EXPECT_TRUE(box->ContainsScreenPoint({550, 650}));
    EXPECT_FALSE(box->ContainsScreenPoint({650, 450}));  // inside the unrotated rect only
    Vector2 back = box->InverseTransformPoint(box->TransformPoint({30, -20}));
    EXPECT_NEAR(back.x, 30, 1e-3);
    EXPECT_NEAR(back.y, -20, 1e-3);

    // A zero scale collapses the rect and hits nothing, rather than dividing by zero.
    box->localScale = {0, 0, 1};
    EXPECT_FALSE(box->ContainsScreenPoint({500, 500}));
}

TEST_F(UiLayout, VerticalGroupSharesSpaceByPreferredAndFlexibleSizes) {
    ui::Screen::SetSize(1080, 1920);
    auto* canvas = MakeCanvas();
    auto* panel = MakeFixed("panel", canvas, {400, 1000});
    auto* group = panel->GetGameObject()->AddComponent<ui::VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 20});
    group->SetSpacing(5);
    // Without force-expand, spare height goes only to children that ask for it through a flexible
    // size.
    group->SetChildForceExpandHeight(false);
    auto* a = Child(panel, "a", -1, 100);
    auto* b = Child(panel, "b", -1, 200);
    auto* c = Child(panel, "c", -1, 50, 1);
    engine.Tick(1 / 60.0);
    // The first child starts below the top padding: 1000 - 20 - 100 = 880. The next is one spacing
    // lower, 880 - 5 - 200 = 675. The width is 400 less 10 on each side.
    ExpectRect(a->WorldRect(), {10, 880, 380, 100}, "a");
    ExpectRect(b->WorldRect(), {10, 675, 380, 200}, "b");
    ExpectRect(c->WorldRect(), {10, 20, 380, 650}, "c takes the surplus");
    // Padding 40, two gaps of 5 and children of 100 + 200 + 50 make 400. The panel is 1000 high,
    // so the remaining 600 goes to c on top of its 50.
    EXPECT_NEAR(group->PreferredHeight(), 400, 1e-4);

    // Less room than preferred: sizes fall between minimum and preferred.
    panel->SetSizeDelta({400, 225});
    engine.Tick(1 / 60.0);
    // Padding and gaps take 50 of the 225, leaving 175 for children that want 350. Their minimum
    // is 0, so each gets half of what it prefers.
    EXPECT_NEAR(a->Size().y, 50, 1e-3);
    EXPECT_NEAR(b->Size().y, 100, 1e-3);
    EXPECT_NEAR(c->Size().y, 25, 1e-3);

    // A child switched off leaves the layout; reversed arrangement puts b first.
    a->GetGameObject()->SetActive(false);
    group->SetReverseArrangement(true);
    panel->SetSizeDelta({400, 1000});
    engine.Tick(1 / 60.0);
    // One gap remains, so 1000 - 40 - 5 = 955 is shared: b keeps 200 and c gets 755. The later
    // child c is now at the top, from 980 down to 225.
    ExpectRect(c->WorldRect(), {10, 225, 380, 755}, "c first");
    ExpectRect(b->WorldRect(), {10, 20, 380, 200}, "b last");
}

TEST_F(UiLayout, HorizontalGroupAlignsChildrenItDoesNotSize) {
    ui::Screen::SetSize(1080, 1920);
    auto* canvas = MakeCanvas();
    auto* panel = MakeFixed("panel", canvas, {400, 200});
    auto* group = panel->GetGameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    group->SetSpacing(10);
    // With control and force-expand off on both axes the group only positions children, and their
    // own size deltas stand.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(ui::TextAnchor::MiddleCenter);
    auto* a = RectTransform::Create("a", panel->GetGameObject());
    a->SetSizeDelta({100, 50});
    auto* b = RectTransform::Create("b", panel->GetGameObject());
    b->SetSizeDelta({60, 80});
    engine.Tick(1 / 60.0);
    // The row is 100 + 10 + 60 = 170 wide, so it starts at (400 - 170) / 2 = 115. Each child is
    // centred vertically on its own: (200 - 50) / 2 = 75 and (200 - 80) / 2 = 60.
    ExpectRect(a->WorldRect(), {115, 75, 100, 50}, "a");
    ExpectRect(b->WorldRect(), {225, 60, 60, 80}, "b");

    // Resizing a child it does not size still re-aligns the row (the group notices).
    b->SetSizeDelta({160, 80});
    engine.Tick(1 / 60.0);
    // The row is now 270 wide and starts at 65, so a moves although only b changed.
    ExpectRect(a->WorldRect(), {65, 75, 100, 50}, "a after b grew");
    ExpectRect(b->WorldRect(), {175, 60, 160, 80}, "b after it grew");
}

// Looks at the fifth of five cells because its place depends on the constraint, the start corner
// and the fill axis together.
TEST_F(UiLayout, GridFillsCellsFromTheStartCorner) {
    struct GridCase {
        const char* name;
        ui::GridLayoutGroup::Constraint constraint;
        int count;
        ui::GridLayoutGroup::Corner corner;
        ui::GridLayoutGroup::Axis axis;
        Vector2 fifth;  // world position of the fifth cell's bottom-left corner
    };
    using G = ui::GridLayoutGroup;
    // Cells step by 110. In the first case the fifth is in the second row and column: x = 5 + 110,
    // y = 400 - 5 - 100 - 110 = 185. With two columns from the right it opens the third row in the
    // right column, at y 75. Filled downwards in two rows it tops the third column, at x = 5 +
    // 220.
    const GridCase cases[] = {
        {"flexible, three fit across",
         G::Constraint::Flexible,
         0,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         {115, 185}},
        {"two columns from the upper right",
         G::Constraint::FixedColumnCount,
         2,
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         {115, 75}},
        {"two rows, filled down first",
         G::Constraint::FixedRowCount,
         2,
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         {225, 295}},
    };
    ui::Screen::SetSize(1080, 1920);
    auto* canvas = MakeCanvas();
    // A width of 330 less padding leaves 320, exactly three cells of 100 and two gaps of 10.
    auto* panel = MakeFixed("panel", canvas, {330, 400});
    auto* grid = panel->GetGameObject()->AddComponent<G>();
    grid->SetPadding({5, 5, 5, 5});
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(RectTransform::Create("cell" + std::to_string(i), panel->GetGameObject()));
    for (const auto& c : cases) {
        grid->SetConstraint(c.constraint);
        // The flexible case has no count, so the setter is left alone.
        if (c.count) grid->SetConstraintCount(c.count);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        engine.Tick(1 / 60.0);
        ExpectRect(cells[4]->WorldRect(), {c.fifth.x, c.fifth.y, 100, 100}, c.name);
    }
    ExpectRect(cells[0]->WorldRect(), {5, 295, 100, 100}, "first cell of the last case");
}

// The group works out the preferred height from its children and the fitter on the same object
// writes it into the rectangle, so the starting size of 300 x 10 is overwritten on both axes.
TEST_F(UiLayout, FitterFollowsItsGroupAsChildrenComeAndGo) {
    ui::Screen::SetSize(1080, 1920);
    auto* canvas = MakeCanvas();
    auto* list = MakeFixed("list", canvas, {300, 10});
    auto* group = list->GetGameObject()->AddComponent<ui::VerticalLayoutGroup>();
    group->SetPadding({0, 0, 5, 5});
    group->SetSpacing(10);
    group->SetChildForceExpandHeight(false);
    auto* fitter = list->GetGameObject()->AddComponent<ui::ContentSizeFitter>();
    fitter->SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetHorizontalFit(ui::ContentSizeFitter::FitMode::MinSize);
    Child(list, "a", -1, 100);
    auto* b = Child(list, "b", -1, 50);
    engine.Tick(1 / 60.0);
    // Padding 10, children 100 + 50 and one gap of 10 make 170.
    EXPECT_NEAR(list->Size().y, 170, 1e-4);
    EXPECT_NEAR(list->Size().x, 0, 1e-4);  // no child has a minimum width

    auto* c = Child(list, "c", -1, 40);
    engine.Tick(1 / 60.0);
    // A third child adds its 40 and another gap of 10.
    EXPECT_NEAR(list->Size().y, 220, 1e-4);
    // An ignored child drops out together with its gap, though it stays active in the tree.
    c->GetGameObject()->GetComponent<ui::LayoutElement>()->SetIgnoreLayout(true);
    engine.Tick(1 / 60.0);
    EXPECT_NEAR(list->Size().y, 170, 1e-4);
    Object::Destroy(b->GetGameObject());
    engine.Tick(1 / 60.0);
    // Only a still counts: 100 plus the padding of 10, with no gap.
    EXPECT_NEAR(list->Size().y, 110, 1e-4);
}

// An element that counts how often the layout asks it for its sizes.
struct CountingElement : ui::LayoutElement {
    // Must be set before the first layout pass, since the override writes through it unchecked.
    // The counter it points to belongs to the test.
    int* calls = nullptr;
    void CalculateLayoutInputHorizontal() override { ++*calls; }
};

TEST_F(UiLayout, LayoutIsRebuiltOncePerFrameAndOnlyWhenDirty) {
    ui::Screen::SetSize(1080, 1920);
    auto* canvas = MakeCanvas();
    auto* panel = RectTransform::Create("panel", canvas->GetGameObject());
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetSizeDelta({0, 0});
    panel->GetGameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    int calls = 0;
    auto* item = RectTransform::Create("item", panel->GetGameObject());
    auto* element = item->GetGameObject()->AddComponent<CountingElement>();
    // This is early enough because adding the component does not lay out at once; the first pass
    // waits for the tick.
    element->calls = &calls;
    engine.Tick(1 / 60.0);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(item->Size().x, 1080, 1e-3);
    engine.RunFrames(5);
    EXPECT_EQ(calls, 1) << "idle frames rebuild nothing";

    // Several changes in one frame: one rebuild.
    element->SetPreferredWidth(10);
    element->SetPreferredHeight(10);
    element->SetMinWidth(5);
    engine.Tick(1 / 60.0);
    EXPECT_EQ(calls, 2);

    // A taller screen makes the stretched panel taller; its group notices and lays out again.
    ui::Screen::SetSize(1080, 2340);
    engine.Tick(1 / 60.0);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(item->Size().y, 2340, 1e-3);
    // Half the pixels at the same proportions: the canvas keeps its units, nothing to redo.
    ui::Screen::SetSize(540, 1170);
    engine.Tick(1 / 60.0);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(item->WorldRect().width, 540, 1e-3);
}

TEST_F(UiLayout, HandSetSizesWinOverAGroupsOwnByPriority) {
    auto* canvas = MakeCanvas();
    auto* row = RectTransform::Create("row", canvas->GetGameObject());
    row->GetGameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    Child(row, "a", 120, 30);
    Child(row, "b", 80, 50);
    auto* le = row->GetGameObject()->AddComponent<ui::LayoutElement>();
    // No tick runs in this test, so the group's sizes have to be computed by hand before they can
    // be queried.
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // The group adds widths along its axis, 120 + 80 = 200, and takes the larger height across it,
    // 50.
    EXPECT_NEAR(ui::LayoutUtility::GetPreferredWidth(*row), 200, 1e-4) << "no opinion: the group decides";
    EXPECT_NEAR(ui::LayoutUtility::GetPreferredHeight(*row), 50, 1e-4);
    EXPECT_NEAR(ui::LayoutUtility::GetFlexibleWidth(*row), 2, 1e-4) << "two force-expanded children";
    le->SetPreferredWidth(300);
    le->SetMinHeight(70);
    // The queries see the element's new values without another rebuild.
    EXPECT_NEAR(ui::LayoutUtility::GetPreferredWidth(*row), 300, 1e-4);
    EXPECT_NEAR(ui::LayoutUtility::GetPreferredHeight(*row), 70, 1e-4) << "preferred is at least the minimum";
    le->SetEnabled(false);
    // A disabled element no longer counts, so the group's own sum returns.
    EXPECT_NEAR(ui::LayoutUtility::GetPreferredWidth(*row), 200, 1e-4);
}

TEST_F(UiLayout, ScalerFactorsForEachMatchMode) {
    using S = ui::CanvasScaler;
    struct ScaleCase {
        S::ScreenMatchMode mode;
        float match;
        float width, height;
        float factor;
    };
    // The reference is 1080 x 1920. At 540 x 1920 the ratios are 0.5 for width and 1 for height,
    // and a match of 0.5 gives the root of 0.5 * 1. At 2160 x 1920 they are 2 and 1: Expand takes
    // the smaller, Shrink the larger.
    const ScaleCase cases[] = {
        {S::ScreenMatchMode::MatchWidthOrHeight, 0, 540, 1920, 0.5f},
        {S::ScreenMatchMode::MatchWidthOrHeight, 1, 540, 1920, 1},
        {S::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 540, 1920, 0.70710678f},  // geometric mean
        {S::ScreenMatchMode::Expand, 0, 2160, 1920, 1},
        {S::ScreenMatchMode::Shrink, 0, 2160, 1920, 2},
    };
    auto* canvas = MakeCanvas();
    auto* scaler = canvas->GetGameObject()->GetComponent<S>();
    for (const auto& c : cases) {
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.width, c.height), c.factor, 1e-5);
    }
    scaler->SetReferenceResolution({0, 0});
    // A zero reference would mean dividing by zero, so the factor falls back to 1.
    EXPECT_EQ(scaler->ComputeScaleFactor(1080, 1920), 1) << "a degenerate reference scales nothing";
    // A nested canvas draws at its root's factor and a scaler on it does nothing.
    scaler->SetReferenceResolution({540, 960});
    // The loop left the mode at Shrink. Both ratios are now 2, so the match value left over from
    // the loop makes no difference.
    scaler->SetScreenMatchMode(S::ScreenMatchMode::MatchWidthOrHeight);
    ui::Screen::SetSize(1080, 1920);
    auto* nested = RectTransform::Create("nested", canvas->GetGameObject());
    auto* inner = nested->GetGameObject()->AddComponent<ui::Canvas>();
    nested->GetGameObject()->AddComponent<S>()->SetUiScaleMode(S::ScaleMode::ConstantPixelSize);
    EXPECT_FALSE(inner->IsRootCanvas());
    EXPECT_EQ(inner->RootCanvas(), canvas->OwnCanvas());
    // Constant pixel size would give 1 on a root canvas, so a factor of 2 shows that it came from
    // the root.
    EXPECT_NEAR(inner->ScaleFactor(), 2, 1e-5);
}

TEST_F(UiLayout, ScreenKeepsItsSafeAreaInsideAndSaysWhenItChanges) {
    int changes = 0;
    auto token = ui::Screen::Changed().Add([&] { ++changes; });
    ui::Screen::SetSize(800, 600);
    ui::Screen::SetSafeArea({-10, 20, 900, 500});
    // The requested area spans x from -10 to 890 and is cut to the screen's 0 to 800; y from 20 to
    // 520 already fits.
    EXPECT_EQ(ui::Screen::SafeArea(), (Rect{0, 20, 800, 500}));
    ui::Screen::SetSafeArea({0, 20, 800, 500});  // unchanged: no news
    // One notice came from the size and one from the first safe area. The second request equals
    // the area already stored after cutting.
    EXPECT_EQ(changes, 2);
    ui::Screen::SetSize(600, 800);
    // A new size discards the old safe area, which would not fit a screen of other proportions.
    EXPECT_EQ(ui::Screen::SafeArea(), (Rect{0, 0, 600, 800}));
    ui::Screen::SetSize(0, -5);
    // Sizes are held to at least one pixel, which keeps divisions by width or height defined.
    EXPECT_EQ(ui::Screen::Width(), 1);
    EXPECT_EQ(ui::Screen::Height(), 1);
    // The callback refers to a local counter and the event outlives this test, so it must be
    // removed before returning.
    ui::Screen::Changed().Remove(token);
}

TEST_F(UiLayout, ARectTransformTakesThePlainTransformsPlace) {
    auto* go = GameObject::Create("node");
    go->GetTransform()->localScale = {2, 3, 1};
    go->GetTransform()->localRotation = 45;
    // The Ref can tell that its object was destroyed; a raw pointer kept across Ensure would
    // dangle.
    Ref<Transform> old = go->GetTransform();
    auto* rt = RectTransform::Ensure(go);
    EXPECT_EQ(go->GetTransform(), rt);
    EXPECT_FALSE(old) << "the plain transform is gone";
    EXPECT_EQ(rt->localScale, (Vector3{2, 3, 1}));
    EXPECT_EQ(rt->localRotation, 45);
    // Calling Ensure again returns the same rectangle, so callers need not check first.
    EXPECT_EQ(RectTransform::Ensure(go), rt);
    EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
}

// Waking walks the object's components, and the fitter replaces one of them during that walk. A
// component further along must still be enabled, and only once.
TEST_F(UiLayout, SwappingTheTransformWhileAnObjectWakesSkipsNoComponent) {
    struct Counter : Behaviour {
        int* enabled = nullptr;
        void OnEnable() override { ++*enabled; }
    };
    int enabled = 0;
    auto* go = GameObject::Create("sleeper");
    go->SetActive(false);
    // The order matters: the fitter comes before the counter, so the swap happens while the
    // counter is still waiting its turn.
    go->AddComponent<ui::ContentSizeFitter>();  // asks for a RectTransform as it wakes
    // The pointer is set while the object is inactive, because OnEnable writes through it as soon
    // as the object wakes.
    go->AddComponent<Counter>()->enabled = &enabled;
    go->SetActive(true);
    EXPECT_NE(dynamic_cast<RectTransform*>(go->GetTransform()), nullptr);
    EXPECT_EQ(enabled, 1);
}

}  // namespace
}  // namespace engine::testing
