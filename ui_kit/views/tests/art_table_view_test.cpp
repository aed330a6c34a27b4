// The data-bound table: binding of "index" and "item" through reloads, in-place updates and
// scrolling, row lookups, the scroll state with its fall-back, the two-point fit and cell clicks.
#include "ui_kit/views/art_table_view.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/time.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/scroll/scroll_components.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/views/art_layout_table_view.h"
#include "ui_kit/views/art_list_components.h"
#include "ui_kit/views/art_table_view_item_click_trigger.h"
#include "ui_kit/views/tests/art_list_fixture.h"

namespace ArtCore::testing {
namespace {

using Corvane::UI::UITableView;
using Corvane::UI::UITableViewCellFixedType;

// A 4-unit-high table of 1-unit rows whose items are found by "id".
class ArtTableViewTest : public ArtListTest {
public:
    // Builds the table on an inactive object, so that setup and the field values are in place
    // before SetActive(true) brings the components to life. The fixture's pointers are repointed
    // by each call, so a test that calls this twice reaches the first table only through pointers
    // it kept itself. made is not reset in between.
    ArtTableView* MakeTable(const std::function<void(ArtTableView&)>& setup = {}) {
        auto* view = Rect("table", nullptr, {11.7f, 4});
        object = view->GetGameObject();
        object->SetActive(false);
        Rect("content", object, {11.7f, 4});
        uiTable = object->AddComponent<UITableView>();
        object->AddComponent<Logic::Ui::UiLogic>();
        table = object->AddComponent<ArtTableView>();
        // One unit a row makes sizes and row counts the same number: 20 rows are 20 units high and
        // the 4-unit view covers four of them.
        table->itemHeight = 1;
        table->key = "id";
        table->itemViews = {{0, [this](engine::GameObject* parent) {
                                 // The factory counts its calls through this, which lets a test
                                 // tell a reused cell from a newly built one. A setup that
                                 // replaces make loses the count.
                                 ++made;
                                 return ItemView(parent, {11.7f, 1})->AddComponent<ArtTableViewCell>();
                             }}};
        if (setup) setup(*table);
        object->SetActive(true);
        return table;
    }

    // Every row that has a cell shows its own index and item.
    void ExpectRowsBound() const {
        const List& list = *table->DataItems().As<List>();
        int withCells = 0;
        for (int row = 0; row < static_cast<int>(list.size()); ++row) {
            // The table gives cells to a window of rows around the view, so a row without one is
            // skipped and not treated as a failure.
            engine::GameObject* cell = table->GetDataItemCellByIndex(row);
            if (!cell) continue;
            ++withCells;
            EXPECT_EQ(Value::IntValue(Bound(cell, "index")), row);
            // Compares identity, not content: a cell still bound to an equal copy or to the
            // instance held before an update fails here.
            EXPECT_TRUE(Object::ReferenceEquals(Bound(cell, "item"), list[static_cast<std::size_t>(row)]))
                << "row " << row;
        }
        // Without this check a table that made no cells at all would pass, since the loop would
        // have skipped every row.
        EXPECT_GT(withCells, 0);
    }
    // Reads what the table published in the UiLogic data of its own object, the place a bound view
    // would read it. An empty string stands for no state published yet.
    std::string ScrollState() const {
        return Value::StringValue(Logic::Ui::UiLogic::GetData(object)->Get(ArtTableView::KeyScrollState))
            .value_or("");
    }
    // The offset is measured from centred content, so the top lies at minus half the travel: 20
    // rows in a 4-unit view give -(20 - 4) / 2 = -8, and 5 rows give -(5 - 4) / 2 = -0.5.
    float ContentY() const { return uiTable->CurrentRawContentOffset().y; }

    engine::GameObject* object = nullptr;
    UITableView* uiTable = nullptr;
    ArtTableView* table = nullptr;
    int made = 0;
};

// One change to a filled table. rows is a handle to the same list the table holds, so a case can
// edit the held data through it. The fixture's members are public because these functions live
// outside the class and read made and ContentY().
struct TableCase {
    const char* name;
    // Changes the table that shows rows r0..r19 from the top, then checks what is particular.
    std::function<void(ArtTableView&, Object& rows, ArtTableViewTest& test)> run;
};

class TableChanges : public ArtTableViewTest, public ::testing::WithParamInterface<TableCase> {};

// The row check runs after each case, so a case needs to assert only what is particular to it;
// index and item bindings are covered here.
TEST_P(TableChanges, EveryBoundCellShowsItsRowAndItem) {
    MakeTable();
    Object rows(Items(20));
    table->SetDataItems(rows);
    GetParam().run(*table, rows, *this);
    ExpectRowsBound();
}

// Each case gets a fresh fixture and table, so the order of the entries does not matter. The names
// become part of the test names and must be unique and made of letters, digits or underscores.
const TableCase kTableCases[] = {
    {"ReloadWithMoreRows",
     [](ArtTableView& t, Object&, ArtTableViewTest&) {
         t.SetDataItems(Object(ArtListTest::Items(30, "s")));
         EXPECT_EQ(t.NumberOfRows(), 30);
         EXPECT_EQ(ArtListTest::BoundId(t.GetDataItemCellByIndex(0)), "s0");
     }},
    {"InsertAtTheTopOfTheHeldList",
     [](ArtTableView& t, Object& rows, ArtTableViewTest&) {
         // The list is changed behind the table's back and then handed over as the same object, so
         // SetDataItems must bind again even when the reference it gets is the one it already
         // holds.
         rows.As<List>()->insert(rows.As<List>()->begin(), ArtListTest::Item("new"));
         t.SetDataItems(rows);
         EXPECT_EQ(ArtListTest::BoundId(t.GetDataItemCellByIndex(0)), "new");
         EXPECT_EQ(ArtListTest::BoundId(t.GetDataItemCellByIndex(1)), "r0");
     }},
    {"DeleteARow",
     [](ArtTableView& t, Object& rows, ArtTableViewTest&) {
         rows.As<List>()->erase(rows.As<List>()->begin() + 1);
         t.SetDataItems(rows);
         EXPECT_EQ(t.NumberOfRows(), 19);
         EXPECT_EQ(ArtListTest::BoundId(t.GetDataItemCellByIndex(1)), "r2");
     }},
    {"UpdateOneRowInPlaceByIdentity",
     [](ArtTableView& t, Object&, ArtTableViewTest& test) {
         // Scrolling away from the start first makes an accidental reload visible, because that
         // would move the offset.
         t.ScrollToIndexImmediate(2);
         const float y = test.ContentY();
         const int made = test.made;
         // A new instance with the id of row 2. The table finds the row through key, then the cell
         // must show this very instance, with the offset and the number of built cells unchanged.
         const Object changed = ArtListTest::Item("r2", {{"score", 5}});
         t.SetDataItem(changed);
         EXPECT_TRUE(
             Object::ReferenceEquals(ArtListTest::Bound(t.GetDataItemCellByIndex(2), "item"), changed));
         EXPECT_FLOAT_EQ(test.ContentY(), y);
         EXPECT_EQ(test.made, made);
         t.SetDataItem(ArtListTest::Item("absent"));  // not found: nothing changes
         EXPECT_EQ(t.NumberOfRows(), 20);
     }},
    {"SameCountWithoutReloadKeepsTheScroll",
     [](ArtTableView& t, Object& rows, ArtTableViewTest& test) {
         t.ScrollToIndexImmediate(10);
         const float y = test.ContentY();
         // The count matches the 20 rows held, so the new items are written into the existing
         // list: the offset stays, row 10 shows n10, and DataItems() is still the list the test
         // passed in.
         t.SetDataItemsNoReload(Object(ArtListTest::Items(20, "n")));
         EXPECT_FLOAT_EQ(test.ContentY(), y);
         EXPECT_EQ(ArtListTest::BoundId(t.GetDataItemCellByIndex(10)), "n10");
         EXPECT_TRUE(Object::ReferenceEquals(t.DataItems(), rows));  // replaced in place
     }},
    {"OtherCountReloadsFromTheStart",
     [](ArtTableView& t, Object&, ArtTableViewTest& test) {
         t.ScrollToIndexImmediate(10);
         // Five items against 20 held rows cannot be swapped one for one, and the old offset at
         // row 10 would lie beyond the new content, so the table reloads.
         t.SetDataItemsNoReload(Object(ArtListTest::Items(5, "n")));
         EXPECT_EQ(t.NumberOfRows(), 5);
         EXPECT_FLOAT_EQ(test.ContentY(), -0.5f);  // the top of a 5-unit content in a 4-unit view
     }},
    {"RefreshAllBuildsTheTableAgain",
     [](ArtTableView& t, Object&, ArtTableViewTest& test) {
         t.ScrollToIndexImmediate(10);
         t.RefreshAll();
         EXPECT_EQ(t.NumberOfRows(), 20);
         EXPECT_FLOAT_EQ(test.ContentY(), -8);  // back at the top
         EXPECT_EQ(ArtListTest::BoundId(t.GetDataItemCellByIndex(0)), "r0");
     }},
    {"ScrollingALongListReusesCells",
     [](ArtTableView& t, Object&, ArtTableViewTest& test) {
         t.SetDataItems(Object(ArtListTest::Items(100)));
         // Taken after the reload, so the cells built for the first window are left out of the
         // count below.
         const int made = test.made;
         // Moves one row at a time through the whole list. Without reuse nearly each step would
         // build another cell; with it, row 0 has given up its cell by the end.
         for (int row = 0; row < 100; ++row) t.ScrollToIndexImmediate(row);
         EXPECT_EQ(ArtListTest::BoundId(t.GetDataItemCellByIndex(99)), "r99");
         EXPECT_EQ(t.GetDataItemCellByIndex(0), nullptr);
         EXPECT_LE(test.made - made, 5);  // the window grows from 10 to at most 15 rows with cells
     }},
};

INSTANTIATE_TEST_SUITE_P(Rows, TableChanges, ::testing::ValuesIn(kTableCases),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

TEST_F(ArtTableViewTest, RowsAreFoundAndMeasuredByKeyPaths) {
    MakeTable([](ArtTableView& t) {
        t.key = "info.id";
        t.cellTypeKey = "kind";
        t.heightKey = "info.h";
        t.fixedTypeKey = "pin";
    });
    // Each call returns a new instance, which lets the lookups below separate equal identity from
    // the same object.
    auto row = [](const std::string& id, int kind, double h, const char* pin) {
        return Object(Dictionary{{"info", Dictionary{{"id", id}, {"h", h}}}, {"kind", kind}, {"pin", pin}});
    };
    // The last item is a plain number, so none of the key paths lead anywhere in it. The heights
    // add up to 1.5 + 2 + 1 + 0 = 4.5.
    Object rows(List{row("a", 0, 1.5, "top"), row("b", 0, 2, "bottom"), row("c", 0, 1, "Top"), Object(7)});
    table->SetDataItems(rows);
    // Kind and height differ from the stored row b; the match rests on info.id alone.
    EXPECT_EQ(table->DataItemIndexOf(row("b", 9, 0, "")), 1);  // another instance of the same identity
    EXPECT_EQ(table->DataItemIndexOf(row("zz", 0, 0, "")), -1);
    EXPECT_EQ(table->DataItemIndexOf(Object(Dictionary{})), -1);  // no identity is never found
    EXPECT_EQ(table->FixedTypeForRow(0), UITableViewCellFixedType::FixedTop);
    EXPECT_EQ(table->FixedTypeForRow(1), UITableViewCellFixedType::FixedBottom);
    // The pin value is compared with its case, so "Top" does not pin the row.
    EXPECT_EQ(table->FixedTypeForRow(2), UITableViewCellFixedType::NoFixed);
    EXPECT_FLOAT_EQ(table->HeightForRow(1), 2);
    EXPECT_FLOAT_EQ(uiTable->ContentHeight, 4.5f);  // the fourth row has no height
    // Index 4 is one past the last of four rows and yields a null object instead of failing.
    EXPECT_EQ(table->GetDataItemByIndex(4).IsNull(), true);

    // Without an identity path the same value is looked for.
    auto* plain = MakeTable([](ArtTableView& t) { t.key.clear(); });
    // Kept in a variable because, without a key, numbers and strings match by value but a
    // dictionary matches only as the same instance: record is found at 2, while an equal row built
    // afresh gives -1.
    const Object record = row("a", 0, 1, "");
    plain->SetDataItems(Object(List{Object(3), Object("three"), record}));
    EXPECT_EQ(plain->DataItemIndexOf(Object(3)), 0);
    EXPECT_EQ(plain->DataItemIndexOf(Object("three")), 1);
    EXPECT_EQ(plain->DataItemIndexOf(record), 2);
    EXPECT_EQ(plain->DataItemIndexOf(row("a", 0, 1, "")), -1);
    EXPECT_FLOAT_EQ(plain->HeightForRow(2), 1);  // itemHeight for every row
    EXPECT_EQ(plain->CellTypeForRow(2), 0);
}

TEST_F(ArtTableViewTest, ATableWithoutDataOrWithoutItsTableIgnoresEverything) {
    MakeTable();
    EXPECT_EQ(table->NumberOfRows(), 0);
    EXPECT_EQ(table->DataItemIndexOf(Item("r0")), -1);
    EXPECT_EQ(table->GetDataItemCellByIndex(0), nullptr);
    table->ScrollToIndex(3, true);
    // Data that is not a list counts as no rows.
    table->SetDataItems(Object("not a list"));
    EXPECT_EQ(table->NumberOfRows(), 0);

    // Has neither a UITableView nor a UiLogic beside it. The data is still held and counted, but
    // there are no cells, and the last two calls pass by returning without a crash.
    auto* bare = engine::GameObject::Create("bare")->AddComponent<ArtTableView>();
    bare->SetDataItems(Object(Items(3)));  // kept without a table
    EXPECT_EQ(bare->NumberOfRows(), 3);
    EXPECT_EQ(bare->GetDataItemCellByIndex(0), nullptr);
    bare->RefreshAll();
    bare->OnScrollBottom();
}

TEST_F(ArtTableViewTest, DraggingCyclesTopIdleBottomAndFallsBackToNone) {
    MakeTable();
    table->SetDataItems(Object(Items(20)));  // 16 units of travel
    EXPECT_EQ(ScrollState(), "");

    // Pixels: 100 a unit, upwards scrolls down.
    Drag(uiTable, {585, 1000}, {{585, 1005}});
    EXPECT_EQ(ScrollState(), "top");
    // 300 pixels are 3 units, far enough from both edges to leave the top state.
    Drag(uiTable, {585, 1000}, {{585, 1300}});
    EXPECT_EQ(ScrollState(), "idle");  // this change started the fall-back
    Frames(45);
    // The three drags add up to 5 + 300 + 1295 = 1600 pixels, the full 16 units of travel.
    Drag(uiTable, {585, 1000}, {{585, 1000 + 1595 - 300}});
    EXPECT_EQ(ScrollState(), "bottom");
    // 45 and 44 frames make 89 since the change to idle, just short of the fall-back. The change
    // to bottom in between did not restart the timer, or two more frames would not clear the
    // state.
    Frames(44);
    EXPECT_EQ(ScrollState(), "bottom");
    Frames(2);  // 1.5 s after the timer started, although the finger still moves
    EXPECT_EQ(ScrollState(), "none");
    Drag(uiTable, {585, 1000}, {{585, 900}});
    EXPECT_EQ(ScrollState(), "idle");  // shown again; no timer yet
    // Longer than the 91 frames that cleared the state before, so a first state after none is seen
    // to start no fall-back.
    Frames(120);
    EXPECT_EQ(ScrollState(), "idle");
    EndAt(uiTable, {585, 900}, {585, 1000});
    Frames(120);
    // Remembered instead of compared with a fixed name, because the checks below need only that
    // the state does not change from here.
    const std::string afterRelease = ScrollState();
    EXPECT_NE(afterRelease, "none");  // settling after the drag publishes nothing

    // A programmatic scroll to a row publishes nothing; scrolling to an edge does.
    table->ScrollToIndex(10, false);
    EXPECT_EQ(ScrollState(), afterRelease);
    table->OnScrollTop();
    Frames(30);
    EXPECT_EQ(ScrollState(), "top");
}

TEST_F(ArtTableViewTest, ShortContentIsNoneAndAZeroDelayKeepsTheLastState) {
    // Zero turns the fall-back off; it does not mean an immediate one. The 300 frames below would
    // otherwise end in none.
    MakeTable([](ArtTableView& t) { t.scrollAutoHiddenSeconds = 0; });
    // Two units of rows in a 4-unit view leave nothing to scroll, so the drag itself publishes
    // none, without a timer.
    table->SetDataItems(Object(Items(2)));
    Drag(uiTable, {585, 1000}, {{585, 1100}});
    EXPECT_EQ(ScrollState(), "none");

    table->SetDataItems(Object(Items(20)));
    Drag(uiTable, {585, 1000}, {{585, 1005}, {585, 1300}, {585, 1400}});
    Frames(300);
    EXPECT_EQ(ScrollState(), "idle");
}

TEST_F(ArtTableViewTest, ALayoutTableFitsBetweenItsPointsAndHidesWhenTooShort) {
    auto* parent = Rect("screen", nullptr, {11.7f, 25.32f});
    auto* go = Rect("layoutTable", parent->GetGameObject(), {11.7f, 4})->GetGameObject();
    go->SetActive(false);
    auto* show = Rect("show", parent->GetGameObject(), {10, 4});
    auto* maskRect = Rect("mask", go, {10, 4});
    auto* layout = go->AddComponent<ArtLayoutTableView>();
    layout->showSize = show;
    layout->mask = maskRect->GetGameObject()->AddComponent<Corvane::UI::UiScrollMask>();
    layout->minShowSize = 2;
    go->SetActive(true);

    // The points are the upper and lower ends of the space: the height is 6 - (-2) = 8 and the
    // centre (6 - 2) / 2 = 2. The width stays 10, and the mask takes the same height.
    layout->AutoLayoutWithTopAndBottom({0, 6}, {0, -2});
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FLOAT_EQ(show->LocalPosition().y, 2);
    EXPECT_FLOAT_EQ(show->Size().y, 8);
    EXPECT_FLOAT_EQ(show->Size().x, 10);
    EXPECT_FLOAT_EQ(maskRect->Size().y, 8);

    // Only 1 - (-0.5) = 1.5 units remain, less than minShowSize, so the whole table object is
    // switched off.
    layout->AutoLayoutWithTopAndBottom({0, 1}, {0, -0.5f});
    EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(ArtTableViewTest, CellClicksOutsideTheMaskOrTooSoonAreDropped) {
    MakeTable([](ArtTableView& t) {
        // Replaces the factory before the table is activated, so that each cell carries a button
        // with its own trigger.
        t.itemViews[0].make = [](engine::GameObject* parent) {
            engine::GameObject* view = ItemView(parent, {11.7f, 1});
            RectTransform::Create("button", view)
                ->GetGameObject()
                ->AddComponent<ArtTableViewItemClickTrigger>();
            return view->AddComponent<ArtTableViewCell>();
        };
    });
    uiTable->scrollsMask = object->AddComponent<Corvane::UI::UiScrollMask>();
    table->SetDataItems(Object(Items(5)));
    auto* trigger =
        table->GetDataItemCellByIndex(0)->FindChild("button")->GetComponent<ArtTableViewItemClickTrigger>();
    int clicks = 0;
    trigger->TriggerEvent = [&clicks](engine::ui::PointerEventData&) { ++clicks; };
    // The clicks come at 1, 1, 1.6 and 2.2 seconds. The second falls within the interval. The
    // third is 0.6 after the first, so only the mask can drop it, and the last counts again,
    // giving 2.
    trigger->clickIntervalSecond = 0.5f;

    // The table's rect, the mask's bounds, lies around the origin.
    auto inside = At({0, 0}, {0, 0});
    auto outside = At({0, 100}, {0, 100});
    engine.AdvanceRealtime(1);
    trigger->OnPointerClick(inside);
    trigger->OnPointerClick(inside);  // within the interval
    engine.AdvanceRealtime(0.6);
    trigger->OnPointerClick(outside);  // outside the table's mask
    engine.AdvanceRealtime(0.6);
    trigger->OnPointerClick(inside);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ArtTableViewTest, AViewAssetCarriesATableWithInlineCellTemplates) {
    RegisterArtListComponents();
    Corvane::UI::RegisterScrollComponents();
    // The itemKey "row.item" is a path in the cell's data: the item is bound under row, then item,
    // which is why the check below reads row, item, id. The "ref" of contentTransform points to
    // the component whose id is "content".
    auto asset = engine::view::ViewAsset::Parse(R"({"format": 1, "root": {"name": "List",
        "rect": {"sizeDelta": [11.7, 4]},
        "components": [{"type": "UITableView", "fields": {"contentTransform": {"ref": "content"}}},
                       {"type": "UiLogic"},
                       {"type": "ArtTableView", "fields": {"itemHeight": 1, "itemKey": "row.item",
                        "itemViews": [{"cellType": 0, "prefab": {"name": "Row", "rect": {"sizeDelta": [11.7, 1]},
                                       "components": [{"type": "UiLogic"}, {"type": "ArtTableViewCell"}]}}]}}],
        "children": [{"name": "Content", "rect": {"sizeDelta": [11.7, 4]},
                      "components": [{"type": "UiScrollMask", "id": "content"}]}]}})",
                                                "list");
    // Must come before Instantiate, which needs the component types by name to build the root and
    // the inline row template.
    Logic::Ui::RegisterUiLogicComponents();
    engine::GameObject* go = asset->Instantiate(nullptr);
    auto* view = go->GetComponent<ArtTableView>();
    ASSERT_NE(view, nullptr);
    view->SetDataItems(Object(Items(3)));
    engine::GameObject* cell = view->GetDataItemCellByIndex(2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Value::StringValue(Logic::Ui::UiLogic::GetData(cell)->Get({"row", "item", "id"})), "r2");

    // A number where a list of children belongs makes the inline template malformed. The error may
    // come from Parse or from Instantiate, as the expression spans both.
    EXPECT_THROW(engine::view::ViewAsset::Parse(R"({"format": 1, "root": {"name": "Bad",
        "components": [{"type": "ArtTableView", "fields": {"itemViews": [{"prefab": {"children": 3}}]}}]}})",
                                                "bad")
                     ->Instantiate(nullptr),
                 engine::view::ViewAssetError);
    // The registry is shared by the whole process, so the types registered here are removed before
    // other tests run.
    engine::view::ComponentRegistry::ResetForTests();
}

}  // namespace
}  // namespace ArtCore::testing
