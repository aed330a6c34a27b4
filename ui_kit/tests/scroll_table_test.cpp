/*
 * Exercises the table view through a recording data source and delegate, a counting click mask and
 * cell templates that count what they make. A test sets its row data first and then starts the
 * table, because Init reads the counts, heights and types. The same holds for later changes: the
 * count is adjusted before a row is inserted or deleted. Scrolling is mostly done by setting
 * offsets, and frames are run where an animation or a hold has to end.
 */
#include <map>
#include <vector>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/scroll/load_view.h"
#include "ui_kit/scroll/scroll_components.h"
#include "ui_kit/scroll/ui_table_view.h"
#include "ui_kit/tests/scroll_fixture.h"

namespace Corvane::UI::testing {
namespace {

// Plays both roles for the table: it answers questions about the rows and counts the calls that
// come back. Tests change its fields directly between calls.
struct Rows : ITableViewDataSource, ITableViewDelegate {
    int count = 0;
    float height = 1;
    std::map<int, int> types;  // row -> cell type, 0 otherwise
    std::map<int, UITableViewCellFixedType> fixed;
    std::map<int, int> shown, hidden, fixedShown;
    std::vector<int> order;  // +row shown, -row-1 hidden
    int headerRefreshes = 0, footerRefreshes = 0;

    int NumberOfRows() override { return count; }
    // Looks before it reads, because indexing the map would add an entry for each row asked about.
    int CellTypeForRow(int row) override { return types.count(row) ? types[row] : 0; }
    float HeightForRow(int) override { return height; }
    UITableViewCellFixedType FixedTypeForRow(int row) override {
        return fixed.count(row) ? fixed[row] : UITableViewCellFixedType::NoFixed;
    }
    void OnBindCell(int, UiTableViewCell*) override {}
    void OnFixedCellShow(int row, UiTableViewCell*) override { ++fixedShown[row]; }
    void OnCellShow(UiTableViewCell*, int row) override {
        ++shown[row];
        order.push_back(row);
    }
    void OnCellHide(UiTableViewCell*, int row) override {
        ++hidden[row];
        // The extra -1 keeps row 0 distinguishable: shown is 0, hidden is -1. Row 4 gives 4 and
        // -5.
        order.push_back(-row - 1);
    }
    void HeaderWithRefreshing() override { ++headerRefreshes; }
    void FooterWithRefreshing() override { ++footerRefreshes; }
};

// Counts instead of keeping a flag, so that two overlapping holds show as 2 and the end of the
// first leaves 1.
struct CountingMask : ITableClickMask {
    int raised = 0;
    void Show() override { ++raised; }
    void Hide() override {
        if (raised > 0) --raised;
    }
};

// `made` counts the cells this template creates, including the template copy. The pointer is kept
// in the factory, so the counter must live as long as the table makes cells.
UiTableCellTemplate Template(int type, float height, int* made = nullptr) {
    return {type, [height, made](engine::GameObject* parent) {
                auto* r = RectTransform::Create("cell", parent);
                r->SetSizeDelta({11.7f, height});
                auto* cell = r->GetGameObject()->AddComponent<UiTableViewCell>();
                cell->bg = r;
                if (made) ++*made;
                return cell;
            }};
}

// A 4-unit-high table whose rows are 1 unit high.
class Table : public ScrollTest {
protected:
    Table() {
        auto* viewRect = Rect("table", nullptr, {11.7f, 4});
        content = Rect("content", viewRect->GetGameObject(), {11.7f, 4});
        table = viewRect->GetGameObject()->AddComponent<UITableView>();
        SetTableClickMask(&mask);
    }
    // The table click mask is set globally, while the mask is a member of this fixture; clearing
    // it here keeps a dead pointer from staying behind.
    ~Table() override { SetTableClickMask(nullptr); }

    void Start(int count, bool appear = false) {
        rows.count = count;
        table->Init({Template(0, 1, &made)}, &rows, &rows, appear);
    }
    // The content is centred in the view, so the top of the list is at -(height - 4) / 2 and the
    // end at the same value above zero: -8 and 8 for 20 rows.
    float Y() const { return content->LocalPosition().y; }
    void ScrollBy(float units) { table->SetContentOffset({0, Y() + units}, false, 0); }

    Rows rows;
    CountingMask mask;
    int made = 0;
    UITableView* table = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(Table, ScrollingAThousandRowsReusesPooledCells) {
    Start(1000);
    EXPECT_FLOAT_EQ(table->ContentHeight, 1000);
    EXPECT_FLOAT_EQ(Y(), -498);  // the first row at the top
    // Rows 0..4 touch the 4-unit window (the edges count), rows up to 9 touch the 5-unit margin.
    EXPECT_EQ(table->VisibleCellCount(), 10u);
    // Ten cells are bound, but just the five rows touching the window were reported as shown; the
    // margin rows wait.
    EXPECT_EQ(rows.shown.size(), 5u);
    std::size_t afterInit = table->CellsCreated();
    std::size_t most = 0;
    // 2000 steps of 0.5 are 1000 units, more than the 996 there are to scroll, so the whole list
    // passes by and row 500 comes and goes once.
    for (int i = 0; i < 2000; ++i) {
        ScrollBy(0.5f);
        most = std::max(most, table->VisibleCellCount());
    }
    // The window holds at most 4 + 2 x 5 units of rows, plus the partly covered ones.
    EXPECT_LE(most, 16u);
    EXPECT_LE(table->CellsCreated(), most + 3);  // a cell is made only the first time the window grows
    EXPECT_GE(table->CellsCreated(), afterInit);
    EXPECT_EQ(rows.shown[500], 1);
    EXPECT_EQ(rows.hidden[500], 1);
}

TEST_F(Table, ARowJustBelowTheWindowIsBoundButShownOnlyWhenItEnters) {
    Start(20);
    ASSERT_NE(table->GetRowCell(6), nullptr);  // within 5 units below the window
    EXPECT_FALSE(table->GetRowCell(6)->GetVisible());
    // The window ends at 4 and the margin at 9; row 12 starts at 12 and so has no cell yet.
    EXPECT_EQ(table->GetRowCell(12), nullptr);
    ScrollBy(0.5f);  // row 4 (4..5) enters
    EXPECT_EQ(rows.shown[4], 1);
    ScrollBy(0.1f);
    EXPECT_EQ(rows.shown[4], 1);  // once per transition
    ScrollBy(1.0f);               // row 0 (0..1) has left: 1.6 above
    EXPECT_EQ(rows.hidden[0], 1);
}

TEST_F(Table, AnEmptySourceGivesTheBlankHeightsAndNoCells) {
    // The blanks are part of the content height, so they are set before the table is started: 0.5
    // + 0.25 = 0.75.
    table->topBlankHeight = 0.5f;
    table->bottomBlankHeight = 0.25f;
    Start(0);
    EXPECT_FLOAT_EQ(table->ContentHeight, 0.75f);
    EXPECT_EQ(table->VisibleCellCount(), 0u);
    table->ScrollToBottom(false, 0);
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(Table, StartFromBottomCentresTheLastRowAsFarAsTheRangeAllows) {
    table->startFromBottom = true;
    Start(20);
    // Centring row 19, whose middle is at 19.5, would take a scroll of 17.5 units. The range ends
    // at 20 - 4 = 16, so y is -8 + 16 = 8.
    EXPECT_FLOAT_EQ(Y(), 8);  // the end of the list
    table->startFromBottom = true;
    rows.count = 2;
    table->ReloadAllData();
    EXPECT_FLOAT_EQ(Y(), 0);  // shorter than the view: it stays at the start
}

TEST_F(Table, TheLaterTemplateOfATypeWins) {
    rows.count = 3;
    int first = 0, second = 0;
    table->Init({Template(0, 1, &first), Template(0, 1, &second)}, &rows, &rows, false);
    EXPECT_EQ(first, 1);  // only its template copy
    EXPECT_GT(second, 1);
}

TEST_F(Table, InsertingMovesTheContentAtOnceByHalfTheNewRow) {
    Start(20);
    ScrollBy(3);
    float y = Y();
    rows.count = 21;
    rows.height = 2;
    table->InsertRow(5, false);
    // The source now answers 2 for all rows, yet the height grows from 20 to 22 and not to 42: the
    // new row is measured and the others keep their known heights.
    EXPECT_FLOAT_EQ(table->ContentHeight, 22);
    // The content grows by 1 in both directions from its centre. Moving it down by 1 holds its top
    // edge still: y + 10 before, y - 1 + 11 after.
    EXPECT_NEAR(Y(), y - 1 - 0, 1e-4);
}

TEST_F(Table, DeletingHoldsTheCellWithInputBlockedAndTwoDeletesNeverLeaveInputBlocked) {
    Start(20);
    UiTableViewCell* doomed = table->GetRowCell(1);
    UiTableViewCell* next = table->GetRowCell(2);
    bool finished = false;
    rows.count = 19;
    table->DeleteRow(1, true, [&] { finished = true; });
    // The callback has already run when DeleteRow returns, while the hold that blocks input is
    // only beginning.
    EXPECT_TRUE(finished);
    EXPECT_EQ(table->GetRowCell(1), next);  // the later rows' cells move up a row
    EXPECT_FLOAT_EQ(table->ContentHeight, 19);
    EXPECT_EQ(mask.raised, 1);
    EXPECT_FALSE(table->EnableInertia);
    Frames(12);  // 0.2 s: a second delete while the first is held
    rows.count = 18;
    table->DeleteRow(1, true);
    EXPECT_EQ(mask.raised, 2);
    // The first hold is now 32 frames old and over; the second is 20 frames old and still blocks
    // input. After 20 more frames that one has ended too, and inertia comes back.
    Frames(20);  // the first hold ends
    EXPECT_EQ(mask.raised, 1);
    Frames(20);
    EXPECT_EQ(mask.raised, 0);
    EXPECT_TRUE(table->EnableInertia);
    EXPECT_NE(doomed, nullptr);
}

TEST_F(Table, ReleasingDuringAHoldLowersTheMask) {
    Start(20);
    rows.count = 19;
    table->DeleteRow(0, false);
    EXPECT_EQ(mask.raised, 1);
    // Release must lower the mask itself, at once, since input would otherwise stay blocked after
    // the table is gone.
    table->Release();
    EXPECT_EQ(mask.raised, 0);
    Frames(40);
    EXPECT_EQ(mask.raised, 0);
}

TEST_F(Table, APulledHeaderRefreshesAndHidingItRestoresTheHeight) {
    auto* headerRect = Rect("header", content->GetGameObject(), {11.7f, 1.5f});
    table->headerView = headerRect->GetGameObject()->AddComponent<UpdateView>();
    Start(20);
    // The finger moves 666 pixels down, 6.66 units, well beyond the 1.5-unit header.
    Drag(table, {585, 1266}, {{585, 1000}, {585, 600}});  // pulled far down from the top
    EndAt(table, {585, 600}, {585, 1266});
    EXPECT_EQ(rows.headerRefreshes, 1);
    EXPECT_FLOAT_EQ(table->ContentHeight, 21.5f);
    EXPECT_TRUE(table->IsRefreshing());
    bool done = false;
    table->HideHeaderView([&] { done = true; });
    // The header's 1.5 units leave the height immediately, whereas the callback and the end of the
    // refreshing state follow after some frames.
    EXPECT_FLOAT_EQ(table->ContentHeight, 20);
    Frames(40);
    EXPECT_TRUE(done);
    EXPECT_FALSE(table->IsRefreshing());
}

TEST_F(Table, AFixedTopRowIsPinnedOnceScrolledPastTheTop) {
    rows.fixed[2] = UITableViewCellFixedType::FixedTop;
    Start(30);
    const auto& top = table->FixedCells(UITableViewCellFixedType::FixedTop);
    ASSERT_EQ(top.size(), 1u);
    // The pinned cell exists from the start but stays inactive while its row is still in its
    // normal place below the top.
    EXPECT_FALSE(top.begin()->second->GetGameObject()->ActiveSelf());
    ScrollBy(2.5f);  // row 2 starts 0.5 above the view's top
    EXPECT_TRUE(top.begin()->second->GetGameObject()->ActiveSelf());
    EXPECT_GE(rows.fixedShown[2], 1);
}

TEST_F(Table, AppearAnimationStaggersOnlyTheFirstViewHeight) {
    Start(20, true);
    UiTableViewCell* third = table->GetRowCell(2);
    UiTableViewCell* fifth = table->GetRowCell(5);
    // Row 2 lies within the first 4 units and starts one view width to the right, then slides in.
    // Row 5 begins at 5, outside them, and is placed directly.
    EXPECT_FLOAT_EQ(third->GetPosition().x, 11.7f);
    EXPECT_FLOAT_EQ(fifth->GetPosition().x, 0);
    Frames(60);
    EXPECT_NEAR(third->GetPosition().x, 0, 1e-3);
}

TEST_F(ScrollTest, AViewAssetCarriesATableViewWithItsFields) {
    // The asset names its components by type, so the types have to be registered before it is
    // turned into objects.
    RegisterScrollComponents();
    auto asset = engine::view::ViewAsset::Parse(R"({"format": 1, "root": {"name": "List",
        "rect": {"sizeDelta": [11.7, 4]},
        "components": [{"type": "UITableView", "fields": {"contentTransform": {"ref": "content"},
                        "footerView": {"ref": "footer"}, "topBlankHeight": 0.5, "startFromBottom": true}}],
        "children": [{"name": "Content", "rect": {"sizeDelta": [11.7, 4]}, "components": [{"type": "LoadView", "id": "footer"},
                      {"type": "UiScrollMask", "id": "content"}]}]}})",
                                                "list");
    engine::GameObject* go = asset->Instantiate(nullptr);
    auto* table = go->GetComponent<UITableView>();
    ASSERT_NE(table, nullptr);
    // The reference names a component's id on a child that comes later in the asset, and the table
    // ends up with the transform of that child.
    EXPECT_EQ(table->GetContentTransform()->GetGameObject()->Name(), "Content");
    EXPECT_NE(table->footerView, nullptr);
    EXPECT_FLOAT_EQ(table->topBlankHeight, 0.5f);
    EXPECT_TRUE(table->startFromBottom);
    Rows rows;
    rows.count = 10;
    table->Init({Template(0, 1)}, &rows, &rows, false);
    // Ten rows of 1 unit plus the 0.5 blank on top; the footer adds nothing here.
    EXPECT_FLOAT_EQ(table->ContentHeight, 10.5f);
    EXPECT_FLOAT_EQ(table->GetViewSize().y, 4);
    engine::view::ComponentRegistry::ResetForTests();
}

}  // namespace
}  // namespace Corvane::UI::testing
