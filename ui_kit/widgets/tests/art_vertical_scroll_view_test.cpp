// The vertical stack of mixed cells: heights, positions, in-place updates and scrolling to a cell.
#include "ui_kit/widgets/art_vertical_scroll_view.h"

#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "testing/log_capture.h"
#include "ui_kit/scroll/scroll_components.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/tests/scroll_fixture.h"
#include "ui_kit/views/art_list_binding.h"
#include "ui_kit/views/art_view_extend.h"
#include "ui_kit/widgets/vertical_scroll_components.h"

namespace ArtCore::testing {
namespace {

using Corvane::UI::UiScrollView;
using Corvane::UI::testing::ScrollTest;
using engine::ui::RectTransform;

struct Meta : ArtVerticalScrollCellMeta {
    explicit Meta(int t) : type(t) {}
    int GetCellType() const override { return type; }
    int type;
};

// Counts the calls, so a test can tell a newly made cell from one that was kept and updated.
struct CountingCell : ArtVerticalScrollCellView {
    int inits = 0, updates = 0;
    void InitUi(const std::shared_ptr<ArtVerticalScrollCellMeta>&) override { ++inits; }
    void UpdateUi(const std::shared_ptr<ArtVerticalScrollCellMeta>&) override { ++updates; }
};

// A 4-unit-high vertical scroll view with samples of kinds 0, 1 and 2, 2, 1 and 3 units high.
class VerticalScrollTest : public ScrollTest {
public:
    VerticalScrollTest() {
        auto* viewport = Rect("scroll", nullptr, {11.7f, 4});
        // Kept inactive until the scroll view has its content child and its settings, so that it
        // is not enabled half set up.
        viewport->GetGameObject()->SetActive(false);
        Rect("content", viewport->GetGameObject(), {11.7f, 4});
        scroll = viewport->GetGameObject()->AddComponent<UiScrollView>();
        scroll->horizontal = false;
        scroll->dontAutoLayout = true;
        viewport->GetGameObject()->SetActive(true);
        // The stack sits on an object of its own, outside the viewport, so it outlives the scroll
        // view when a test destroys that.
        view = engine::GameObject::Create("stack")->AddComponent<ArtVerticalScrollView>();
        view->scrollView = scroll;
        view->topBlankHeight = 0.5f;
        view->bottomBlankHeight = 0.5f;
        const float heights[] = {2, 1, 3};
        // Each factory copies its height, since the array is gone when cells are made later. The
        // height goes both to the rectangle and to high.
        for (int type = 0; type < 3; ++type)
            view->sampleCells.push_back(
                {type, [h = heights[type]](engine::GameObject* parent) {
                     auto* cell =
                         Rect("cell", parent, {11.7f, h})->GetGameObject()->AddComponent<CountingCell>();
                     cell->high = h;
                     return cell;
                 }});
    }

    static ArtVerticalScrollView::Metas Metas(std::initializer_list<int> types) {
        ArtVerticalScrollView::Metas metas;
        for (int t : types) metas.push_back(std::make_shared<Meta>(t));
        return metas;
    }
    // The cell must exist: a destroyed or out-of-range index gives null here.
    float Y(int index) const {
        return ArtViewExtend::LocalPosition(view->GetItemCell(index)->GetTransform()).y;
    }
    CountingCell* Cell(int index) const { return dynamic_cast<CountingCell*>(view->GetItemCell(index)); }

    UiScrollView* scroll = nullptr;
    ArtVerticalScrollView* view = nullptr;
};

TEST_F(VerticalScrollTest, CellsStackFromTheTopBelowTheBlank) {
    EXPECT_FALSE(view->HasInit());
    view->InitView(Metas({0, 1, 2}));
    EXPECT_TRUE(view->HasInit());
    // The blanks and cells add up: 0.5 + 2 + 1 + 3 + 0.5 = 7.
    EXPECT_FLOAT_EQ(view->ContentValue(), 7);
    // Positions are cell centres measured from the middle of the content. Its top is at 3.5, the
    // blank ends at 3, and the 2-unit cell spans 3 to 1, so its centre is 2. The next spans 1 to 0
    // and the last 0 to -3.
    EXPECT_FLOAT_EQ(Y(0), 2.0f);
    EXPECT_FLOAT_EQ(Y(1), 0.5f);
    EXPECT_FLOAT_EQ(Y(2), -1.5f);
    EXPECT_EQ(Cell(1)->inits, 1);
    EXPECT_EQ(view->GetItemCell(0)->GetGameObject()->Parent(),
              scroll->GetContentTransform()->GetGameObject());
    EXPECT_FLOAT_EQ(scroll->GetContentOffset().y, -1.5f);  // at the top: half of 7 less 4

    view->ScrollToIndex(2);
    EXPECT_FLOAT_EQ(scroll->GetContentOffset().y, 1.5f);  // toward 1.5 below, clamped to the range
    const float y = scroll->GetContentOffset().y;
    // There are three cells, so index 3 has none, and scrolling to it must leave the offset alone.
    EXPECT_EQ(view->GetItemCell(3), nullptr);
    view->ScrollToIndex(3);
    EXPECT_FLOAT_EQ(scroll->GetContentOffset().y, y);
}

TEST_F(VerticalScrollTest, AnUpdateReplacesOnlyTheCellWhoseKindChanged) {
    view->InitView(Metas({0, 1, 2}));
    CountingCell* first = Cell(0);
    CountingCell* last = Cell(2);
    // Only the middle kind changes, from the 1-unit cell to the 3-unit one.
    view->UpdateView(Metas({0, 2, 2}));
    engine.RunFrames(1);
    EXPECT_EQ(Cell(0), first);
    EXPECT_EQ(Cell(2), last);
    EXPECT_EQ(Cell(1)->GetCellType(), 2);
    // A replacement gets one InitUi and then one UpdateUi, while the kept cells just get the
    // UpdateUi.
    EXPECT_EQ(Cell(1)->inits, 1);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(Cell(1)->updates, 1);
    // 0.5 + 2 + 3 + 3 + 0.5 = 9, so the top of the content is at 4.5.
    EXPECT_FLOAT_EQ(view->ContentValue(), 9);
    // From the top, less the blank, the first cell and half of the new 3-unit cell: 0.5.
    EXPECT_FLOAT_EQ(Y(1), 4.5f - 0.5f - 2 - 1.5f);

    // Another length keeps the cells and only lays them out again.
    corvane::testing::LogCapture log;
    // One meta for three cells is a mismatch: it logs one error and no cell is updated, so the
    // count stays at 1.
    view->UpdateView(Metas({1}));
    EXPECT_EQ(Cell(0), first);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(VerticalScrollTest, ObjectsDestroyedElsewhereReadAsGoneAndTakeNoRoom) {
    view->InitView(Metas({0, 1, 2}));
    auto* shown = Rect("shown", nullptr, {11.7f, 4});
    // Gives the view a second outside reference, which is destroyed further down together with the
    // scroll view.
    view->showSize = shown;
    engine::Object::Destroy(view->GetItemCell(1)->GetGameObject());
    // Destruction takes effect with the frame, so the cell is looked up after it.
    engine.RunFrames(1);
    EXPECT_EQ(view->GetItemCell(1), nullptr);
    CountingCell* last = Cell(2);
    view->UpdateView(Metas({0, 1, 2}));
    // The gap in the middle must not keep the cells after it from being updated.
    EXPECT_EQ(last->updates, 1);
    // Without the 1-unit cell the sum is 0.5 + 2 + 3 + 0.5 = 6. The top is at 3, so the centres
    // are 3 - 0.5 - 1 = 1.5 and 0.5 - 1.5 = -1.
    EXPECT_FLOAT_EQ(view->ContentValue(), 6);
    EXPECT_FLOAT_EQ(Y(0), 1.5f);
    EXPECT_FLOAT_EQ(Y(2), -1.0f);
    const float offset = scroll->GetContentOffset().y;
    view->ScrollToIndex(1);
    EXPECT_FLOAT_EQ(scroll->GetContentOffset().y, offset);

    // The scroll view goes with its viewport, and the cells under its content with it.
    engine::Object::Destroy(scroll->GetGameObject());
    engine::Object::Destroy(shown->GetGameObject());
    engine.RunFrames(1);
    // Index 1 asks for another kind here, but with the content gone no cell may be made for it.
    // The calls that follow must also get by without the scroll view and showSize.
    view->UpdateView(Metas({0, 2, 2}));
    view->ScrollToIndex(0);
    view->AutoLayoutWithTopAndBottom({0, 2}, {0, -2});
    // Just the two blanks of 0.5 are left.
    EXPECT_FLOAT_EQ(view->ContentValue(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view->GetItemCell(i), nullptr);
}

TEST_F(VerticalScrollTest, AViewAssetCarriesTheViewAndItsSampleCells) {
    // The asset names its components by type, so both sets are registered before it is parsed and
    // instantiated.
    Corvane::UI::RegisterScrollComponents();
    RegisterVerticalScrollComponents();
    auto asset = engine::view::ViewAsset::Parse(R"({"format": 1, "root": {"name": "Stack",
        "rect": {"sizeDelta": [11.7, 4]},
        "components": [{"type": "UiScrollView", "id": "scroll", "fields": {"horizontal": false}},
                       {"type": "ArtVerticalScrollView", "fields": {"scrollView": {"ref": "scroll"},
                        "topBlankHeight": 1, "sampleCells": [{"type": 4, "prefab": {"name": "Tall",
                          "components": [{"type": "ArtVerticalScrollCellView", "fields": {"high": 2.5}}]}}]}}],
        "children": [{"name": "Content", "rect": {"sizeDelta": [11.7, 4]}}]}})",
                                                "stack");
    engine::GameObject* go = asset->Instantiate(nullptr);
    auto* stack = go->GetComponent<ArtVerticalScrollView>();
    ASSERT_NE(stack, nullptr);
    stack->InitView(Metas({4, 4}));
    // The top blank of 1 and two cells of 2.5 make 6; the asset sets no bottom blank, and none is
    // counted.
    EXPECT_FLOAT_EQ(stack->ContentValue(), 6);
    EXPECT_EQ(stack->GetItemCell(1)->GetCellType(), 4);
    // The name comes from the sample's prefab, which shows that the cell was built from the asset.
    EXPECT_EQ(stack->GetItemCell(1)->GetGameObject()->Name(), "Tall");
    // The registry is shared by the whole process, so the types are taken out again for the tests
    // that follow.
    engine::view::ComponentRegistry::ResetForTests();
}

}  // namespace
}  // namespace ArtCore::testing
