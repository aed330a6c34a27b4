// The windowed container with its grid layout, the fixed data list and the two centred-row
// layouts.
#include "ui_kit/views/art_container_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "testing/log_capture.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/views/art_container_grid_layout.h"
#include "ui_kit/views/art_data_list_view.h"
#include "ui_kit/views/art_grid_layout.h"
#include "ui_kit/views/art_list_binding.h"
#include "ui_kit/views/art_list_components.h"
#include "ui_kit/views/art_view_extend.h"
#include "ui_kit/views/tests/art_list_fixture.h"

namespace ArtCore::testing {
namespace {

// One row of the GridSizes table: the column and item counts fed to the layout, and the whole
// content size it must return. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits and underscores.
struct GridCase {
    const char* name;
    int colCount;
    int items;
    Vector2 size;
};

class GridSizes : public ArtListTest, public ::testing::WithParamInterface<GridCase> {};

// Items 2 x 1 with spacing (0.5, 0.25) and padding (1, 2, 3, 4).
TEST_P(GridSizes, ContentSizeFollowsRowsAndColumns) {
    // The 10 x 10 rectangle does not limit the result: content of 11 x 8.25 is returned uncut. The
    // rectangle fixes the corner from which the frames are counted.
    auto* grid = Rect("grid", nullptr, {10, 10})->GetGameObject()->AddComponent<ArtContainerGridLayout>();
    grid->colCount = GetParam().colCount;
    grid->itemSize = {2, 1};
    grid->spacing = {0.5f, 0.25f};
    // The first and third numbers count along x, the second and fourth along y: the width gains 1
    // + 3, the height 2 + 4, and the first frame starts 1 and 2 in from the corner.
    grid->padding = {1, 2, 3, 4};
    std::vector<ArtContainerView::DataItem> items;
    for (int i = 0; i < GetParam().items; ++i)
        items.emplace_back(std::to_string(i), "", Object(i), i, Logic::Data::KeyPath{},
                           Logic::Data::KeyPath{});
    std::vector<IArtContainerLayoutItem*> layoutItems;
    // The pointers are taken in a second loop, once the vector has stopped growing: emplace_back
    // may move the items to new storage and leave earlier pointers dangling.
    for (auto& item : items) layoutItems.push_back(&item);
    // One call does both jobs: it writes the frames into the items through these pointers and
    // returns the content size, padding included.
    const Vector2 size = grid->OnLayout(layoutItems);
    EXPECT_FLOAT_EQ(size.x, GetParam().size.x);
    EXPECT_FLOAT_EQ(size.y, GetParam().size.y);
    if (!items.empty()) {
        // From the rectangle's minimum corner (-5, -5) plus the lead padding.
        EXPECT_FLOAT_EQ(items[0].Frame().x, -4);
        EXPECT_FLOAT_EQ(items[0].Frame().y, -3);
    }
    // A column step is 2 + 0.5 = 2.5 and a row step 1 + 0.25 = 1.25. Item 2 starts at x = -4 + 5 =
    // 1, and item 3 wraps to the first column one row on, at y = -3 + 1.25 = -1.75.
    if (GetParam().colCount == 3 && items.size() == 4) {
        EXPECT_FLOAT_EQ(items[2].Frame().x, -4 + 2 * 2.5f);
        EXPECT_FLOAT_EQ(items[3].Frame().x, -4);
        EXPECT_FLOAT_EQ(items[3].Frame().y, -3 + 1.25f);
    }
}

// A run of n cells takes n * size + (n - 1) * spacing. Three in a row give 4 + 6 + 1 = 11 wide;
// two items under three columns give 4 + 4 + 0.5 = 8.5, so the width follows the columns in use,
// not colCount. With n = 0 one spacing comes off the padding: 4 - 0.5 = 3.5 wide and 6 - 0.25 =
// 5.75 high.
const GridCase kGridCases[] = {
    {"ThreeItemsOneRow", 3, 3, {1 + 3 + 3 * 2 + 2 * 0.5f, 2 + 4 + 1}},
    {"FourItemsTwoRows", 3, 4, {1 + 3 + 3 * 2 + 2 * 0.5f, 2 + 4 + 2 + 0.25f}},
    {"TwoItemsTwoColumns", 3, 2, {1 + 3 + 2 * 2 + 0.5f, 2 + 4 + 1}},
    {"NoItems", 3, 0, {1 + 3 - 0.5f, 2 + 4 - 0.25f}},
    // No columns at all would divide by zero: one item per row.
    {"ZeroColumnsIsOnePerRow", 0, 2, {1 + 3 + 2, 2 + 4 + 2 + 0.25f}},
};

INSTANTIATE_TEST_SUITE_P(Grid, GridSizes, ::testing::ValuesIn(kGridCases),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; });

// A 10 x 10 window over a column of 10 x 4 items: frames start at y = -5, -1, 3, 7, ...; at
// offset 0 the items 1 to 3 overlap the window [0, 10].
class ContainerTest : public ArtListTest {
public:
    ContainerTest() {
        auto* rect = Rect("container", nullptr, {10, 10});
        object = rect->GetGameObject();
        // The object stays inactive while the grid, the keys and the templates are set, so that
        // activation meets a fully configured container.
        object->SetActive(false);
        auto* grid = object->AddComponent<ArtContainerGridLayout>();
        grid->colCount = 1;
        grid->itemSize = {10, 4};
        container = object->AddComponent<ArtContainerView>();
        container->itemUniqueKey = "id";
        container->itemTypeKey = "kind";
        // Counting inside the factory tells a view that was built from one that was recycled. The
        // lambda captures this, so the container must not ask for views once the fixture is gone.
        container->itemViews = {{"row", [this](engine::GameObject* parent) {
                                     ++made;
                                     return ItemView(parent, {10, 4}, "row");
                                 }}};
        object->SetActive(true);
    }

    // Every item that owns a view shows its own index and item, at its frame's centre.
    void ExpectVisibleBound() const {
        // Needs unique keys: views are looked up by key, so a second item with the same key would
        // find the first one's view and fail on the index.
        for (const auto& item : container->DataItems()) {
            engine::GameObject* view = container->VisibleView(item->Key);
            if (!view) continue;
            EXPECT_TRUE(view->ActiveSelf());
            EXPECT_EQ(Value::IntValue(Bound(view, "index")), item->Index);
            EXPECT_TRUE(Object::ReferenceEquals(Bound(view, "item"), item->Data));
            // Holds at a scrolled offset too: views are placed in content coordinates, so
            // scrolling does not change the position expected here.
            EXPECT_FLOAT_EQ(ArtViewExtend::LocalPosition(view->GetTransform()).y, item->Frame().Center().y);
        }
    }
    // Lists the ids in data order, whatever order the views were made in.
    std::vector<std::string> VisibleIds() const {
        std::vector<std::string> ids;
        for (const auto& item : container->DataItems())
            if (container->VisibleView(item->Key)) ids.push_back(item->Key);
        return ids;
    }
    static Object Row(const std::string& id) { return Item(id, {{"kind", "row"}}); }

    engine::GameObject* object = nullptr;
    ArtContainerView* container = nullptr;
    int made = 0;
};

TEST_F(ContainerTest, OnlyItemsInTheWindowOwnViewsAndViewsAreRecycledByType) {
    // Row "a" ends at -1 and row "e" starts at 11, both outside [0, 10], so three views are made.
    // The content is 6 * 4 = 24 high.
    container->SetDataItems(Object(List{Row("a"), Row("b"), Row("c"), Row("d"), Row("e"), Row("f")}));
    EXPECT_EQ(VisibleIds(), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_FLOAT_EQ(container->ContentSize().y, 24);
    ExpectVisibleBound();
    engine::GameObject* viewOfC = container->VisibleView("c");
    engine::GameObject* viewOfB = container->VisibleView("b");

    // "c" keeps its key: the same view; "b" goes; "d" stays but moves out of the window.
    container->SetDataItems(Object(List{Row("x"), Row("c"), Row("y"), Row("z"), Row("d")}));
    EXPECT_EQ(VisibleIds(), (std::vector<std::string>{"c", "y", "z"}));
    EXPECT_EQ(container->VisibleView("c"), viewOfC);
    // "y" takes the view "b" gave back; "d" gives its view back only after the new items are
    // placed, so "z" needs a new one.
    EXPECT_EQ(container->VisibleView("y"), viewOfB);
    // Three views for the first list and one for "z".
    EXPECT_EQ(made, 4);
    // The pooled view is the one "d" gave back.
    EXPECT_EQ(container->RecycledCount("row"), 1u);
    ExpectVisibleBound();

    // Scrolling down by two items: "c" and "y" go back, "d" comes into view in a recycled view.
    container->ContentOffset({0, 8});
    // The window is now [8, 18]: "z" spans 7 to 11 and "d" 11 to 15, while "y" ends at 7.
    EXPECT_EQ(VisibleIds(), (std::vector<std::string>{"z", "d"}));
    // The pool held one view, gains two and lends one to "d", which leaves two.
    EXPECT_EQ(container->RecycledCount("row"), 2u);
    EXPECT_EQ(made, 4);
    ExpectVisibleBound();

    // An item of a kind without a template gets an empty placeholder named after the kind.
    container->ContentOffset({0, 0});
    // "q" goes second because at offset 0 the first frame, -5 to -1, lies outside the window and
    // would get no view.
    container->SetDataItems(Object(List{Row("p"), Item("q", {{"kind", "banner"}})}));
    engine::GameObject* banner = container->VisibleView("q");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Name(), "banner");
}

TEST_F(ContainerTest, NoListAndRepeatedKeysLeaveNoViewBehind) {
    // A key given twice shows its first item only.
    container->SetDataItems(Object(List{Row("a"), Row("b"), Row("b"), Row("c")}));
    // Frames 1 and 2 both belong to "b" and frame 3 to "c": three frames overlap the window, yet
    // two views are made.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Value::IntValue(Bound(container->VisibleView("b"), "index")), 1);
    // The window [1, 11] still overlaps the same three frames. Going over the repeated key again
    // must neither build a view nor rebind the shared one to index 2.
    container->ContentOffset({0, 1});
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Value::IntValue(Bound(container->VisibleView("b"), "index")), 1);

    // A null list empties the container, and the views of "b" and "c" go to the pool.
    container->SetDataItems(Object());
    EXPECT_TRUE(container->DataItems().empty());
    EXPECT_EQ(container->RecycledCount("row"), 2u);
    EXPECT_FLOAT_EQ(container->ContentSize().y, 0);
}

TEST_F(ArtListTest, ADataListFillsItsViewsInOrderAndHidesTheRest) {
    auto* list = Rect("list", nullptr, {10, 10})->GetGameObject()->AddComponent<ArtDataListView>();
    std::vector<engine::GameObject*> views;
    for (int i = 0; i < 5; ++i) {
        // The list is handed its five views ready-made, so it can show five items at most.
        views.push_back(ItemView(list->GetGameObject(), {1, 1}));
        list->items.push_back({views.back()});
    }
    auto shown = [&views] {
        int n = 0;
        for (auto* v : views) n += v->ActiveSelf() ? 1 : 0;
        return n;
    };
    list->SetDataItems(Object(Items(3)));
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(BoundId(views[2]), "r2");
    EXPECT_EQ(Value::IntValue(Bound(views[2], "index")), 2);
    // Seven items meet five views: "s5" and "s6" get none, and the last view shows "s4".
    list->SetDataItems(Object(Items(7, "s")));
    EXPECT_EQ(shown(), 5);
    EXPECT_EQ(BoundId(views[4]), "s4");
    list->SetDataItems(Object());
    EXPECT_EQ(shown(), 0);
}

TEST_F(ArtListTest, ACentredRowPlacesAsManyLeadingChildrenAsAreActive) {
    auto* row = Rect("row", nullptr, {10, 2});
    row->SetLocalPosition({0, 3});
    auto* layout = row->GetGameObject()->AddComponent<ArtGridLayout>();
    // The x value is the step between neighbours; the 9 must not show up in any y, which comes
    // from the row itself.
    layout->spacing = {2, 9};
    std::vector<RectTransform*> children;
    for (int i = 0; i < 4; ++i) children.push_back(Rect("child", row->GetGameObject(), {1, 1}));
    // With one child off, three are active, so the first three in child order are placed, the
    // inactive one among them: x = (i - 1) * 2 gives -2, 0 and 2.
    children[1]->GetGameObject()->SetActive(false);
    children[3]->SetLocalPosition({7, 7});
    layout->OnLayout();
    EXPECT_FLOAT_EQ(children[0]->LocalPosition().x, -2);
    EXPECT_FLOAT_EQ(children[1]->LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(children[2]->LocalPosition().x, 2);
    EXPECT_FLOAT_EQ(children[2]->LocalPosition().y, 3);  // the layout's own y
    EXPECT_FLOAT_EQ(children[3]->LocalPosition().x, 7);  // beyond the count: untouched
}

TEST_F(ArtListTest, ARowGridCentresEachRowAndStacksRowsDownwards) {
    auto* parent = Rect("parent", nullptr, {10, 10})->GetGameObject();
    auto* grid = engine::GameObject::Create("grid")->AddComponent<ArtGridLayoutView>();
    grid->parentTransform = parent;
    // This is the number of items in one row, so five items split into rows of three and two.
    grid->maxRowCount = 3;
    // The row curve supplies the x step of 2 and the other curve the y step of 3. Each row is
    // centred on its own count, giving -2, 0, 2 and then -1, 1; two rows 3 apart lie at 1.5 and
    // -1.5.
    grid->rowPaddingCurve = engine::anim::AnimationCurve::Constant(0, 10, 2);
    grid->columPaddingCurve = engine::anim::AnimationCurve::Constant(0, 10, 3);
    grid->totalCount = 5;
    grid->layoutPrefab = [](engine::GameObject* p) {
        return RectTransform::Create("cell", p)->GetGameObject();
    };
    grid->Layout();
    ASSERT_EQ(parent->ChildCount(), 5u);
    const std::vector<Vector2> expected{{-2, 1.5f}, {0, 1.5f}, {2, 1.5f}, {-1, -1.5f}, {1, -1.5f}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Vector2 p = dynamic_cast<RectTransform*>(parent->Child(i)->GetTransform())->LocalPosition();
        EXPECT_FLOAT_EQ(p.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(p.y, expected[i].y) << i;
    }

    // Generating again replaces the children at once, even before the frame ends.
    grid->totalCount = 2;
    grid->maxRowCount = 0;  // no items per row would divide by zero: one per row
    grid->Layout();
    engine.RunFrames(1);
    ASSERT_EQ(parent->ChildCount(), 2u);
    EXPECT_FLOAT_EQ(dynamic_cast<RectTransform*>(parent->Child(0)->GetTransform())->LocalPosition().y, 1.5f);
    EXPECT_FLOAT_EQ(dynamic_cast<RectTransform*>(parent->Child(1)->GetTransform())->LocalPosition().y, -1.5f);

    corvane::testing::LogCapture log;
    // A count of 0 is logged and refused before the children are touched, so the two cells of the
    // previous layout remain.
    grid->totalCount = 0;
    grid->Layout();
    engine.RunFrames(1);
    const auto entries = log.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                            [](const engine::LogEntry& e) { return e.message == "总数量不能为0或者负数"; }));
    EXPECT_EQ(parent->ChildCount(), 2u);
}

TEST_F(ArtListTest, AViewAssetCarriesAContainerWithItsGridAndTemplates) {
    // Component types are found by name when the asset is built, so both sets must be registered
    // before that.
    Logic::Ui::RegisterUiLogicComponents();
    RegisterArtListComponents();
    auto asset = engine::view::ViewAsset::Parse(R"({"format": 1, "root": {"name": "Box",
        "rect": {"sizeDelta": [10, 10]},
        "components": [{"type": "ArtContainerGridLayout", "fields": {"colCount": 2, "itemSize": [5, 5]}},
                       {"type": "ArtContainerView", "fields": {"itemUniqueKey": "id",
                        "itemViews": [{"type": "", "prefab": {"name": "Tile", "components": [{"type": "UiLogic"}]}}]}}]}})",
                                                "box");
    engine::GameObject* go = asset->Instantiate(nullptr);
    auto* container = go->GetComponent<ArtContainerView>();
    ASSERT_NE(container, nullptr);
    container->SetDataItems(Object(Items(3)));
    engine::GameObject* tile = container->VisibleView("r1");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Name(), "Tile");
    EXPECT_EQ(BoundId(tile), "r1");
    // Two columns of 5 make 10; the third item wraps and adds no width.
    EXPECT_FLOAT_EQ(container->ContentSize().x, 10);
    // The registry is shared by the whole process, so it is emptied for the tests that follow.
    engine::view::ComponentRegistry::ResetForTests();
}

}  // namespace
}  // namespace ArtCore::testing
