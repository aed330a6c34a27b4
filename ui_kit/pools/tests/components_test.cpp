// The small view components: grid arithmetic, stacked labels, the down-scaler, the toast, the
// drag blocker and the value fed by several sources.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "testing/log_capture.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/pools/drag_intercepter.h"
#include "ui_kit/pools/list_layout_helper.h"
#include "ui_kit/pools/multiple_sources_mono.h"
#include "ui_kit/pools/overlap_text.h"
#include "ui_kit/pools/sample_auto_size.h"
#include "ui_kit/pools/toast_ui.h"

namespace {

using namespace Infrastructure::Component;
using MultipleSource::ChangeSource;

// One index and count go to both GetItemX and GetItemY, so each case checks a row and a column at
// once.
struct GridCase {
    const char* name;
    HorizontalAlignment h;
    VerticalAlignment v;
    int index, count;  // column and row count of the item's row (or row and count of its column)
    float x, y;
};

class GridTest : public ::testing::TestWithParam<GridCase> {
protected:
    // Three columns of 100 and two rows of 50 make a 300 by 100 area around the origin: column
    // centres lie at -100, 0 and 100, row centres at 25 and -25. The members are built before this
    // body runs, so the engine already exists when the object is created.
    GridTest() {
        grid = engine::GameObject::Create("grid")->AddComponent<ListLayoutHelper>();
        grid->maxColumnNum = 3;
        grid->maxRowsNum = 2;
        grid->columnWidth = 100;
        grid->rowHeight = 50;
    }
    engine::Engine engine;
    ListLayoutHelper* grid;
};

TEST_P(GridTest, ShortRowsAndColumnsMoveByTheAlignment) {
    const GridCase& c = GetParam();
    grid->horizontalAlignment = c.h;
    grid->verticalAlignment = c.v;
    EXPECT_FLOAT_EQ(grid->GetItemX(c.index, c.count), c.x);
    EXPECT_FLOAT_EQ(grid->GetItemY(c.index, c.count), c.y);
}

// The free cells decide the shift. Two items in three columns leave one free, so centring moves
// them by half a column: -100 + 50 = -50. A single item pushed right moves by two columns, -100 +
// 200 = 100, and pushed to the bottom by one row, 25 - 50 = -25. A value outside the enums gives
// the same place as centring does.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridTest,
    ::testing::Values(
        GridCase{"FullRow", HorizontalAlignment::Left, VerticalAlignment::Top, 0, 3, -100, 25},
        GridCase{"CentredPairFirst", HorizontalAlignment::Center, VerticalAlignment::Middle, 0, 2, -50, 25},
        GridCase{"CentredPairSecond", HorizontalAlignment::Center, VerticalAlignment::Middle, 1, 2, 50, -25},
        GridCase{"CentredSingle", HorizontalAlignment::Center, VerticalAlignment::Middle, 0, 1, 0, 0},
        GridCase{"PushedRight", HorizontalAlignment::Right, VerticalAlignment::Bottom, 0, 1, 100, -25},
        GridCase{"UnknownAlignment", static_cast<HorizontalAlignment>(7), static_cast<VerticalAlignment>(7),
                 0, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// TEST_F runs this once without a parameter, so GetParam must not be called here. The width is 10
// + 300 + 30 = 340 and the height 20 + 100 = 120. Positions count from the middle, so the left
// item sits at margin 10 plus half a column 50 minus half the width 170, which is -110, and the
// right one at 90.
TEST_F(GridTest, MarginsWidenTheAreaAndMoveTheEdgeItems) {
    grid->leftMargin = 10;
    grid->rightMargin = 30;
    grid->topMargin = 20;
    EXPECT_FLOAT_EQ(grid->GetWidth(), 340);
    EXPECT_FLOAT_EQ(grid->GetHeight(), 120);
    EXPECT_FLOAT_EQ(grid->GetLeftOneItemX(), 10 + 50 - 170);
    EXPECT_FLOAT_EQ(grid->GetRightOneItemX(), 10 + 250 - 170);
    EXPECT_FLOAT_EQ(grid->GetTopMidY(), 10 + 60);
}

// The screen size, the two overrides and the scale expected from them; an override of -1 leaves
// the standard size in force.
struct ScreenCase {
    const char* name;
    float width, height, autoWidth, autoHeight, scale;
};

class AutoSizeTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    // The screen data is static and would otherwise carry over into the next test.
    ~AutoSizeTest() override { Infrastructure::Layout::LayoutControl::ResetForTests(); }
    engine::Engine engine;
    corvane::testing::LogCapture log;
};

TEST_P(AutoSizeTest, ShrinksEvenlyToTheSmallerFactorAndNeverGrows) {
    const ScreenCase& c = GetParam();
    Infrastructure::Layout::LayoutControl::SetData(1, 1, {c.width, c.height}, c.height, 1);
    auto* object = engine::GameObject::Create("panel");
    // Awake does the scaling, so the component is added while the object is inactive. On an active
    // object it would scale at once, before the two overrides are set.
    object->SetActive(false);
    auto* size = object->AddComponent<SampleAutoSize>();
    size->autoWidth = c.autoWidth;
    size->autoHeight = c.autoHeight;
    object->SetActive(true);  // it scales when it wakes
    EXPECT_EQ(object->GetTransform()->localScale, (engine::Vector3{c.scale, c.scale, c.scale}));
}

// The standard size here is 11.7 by 25.32. A 20 by 40 screen gives two factors above 1, so the
// scale stays 1; 5.85 / 11.7 gives 0.5; and in the last case the width factor is 1 while the own
// height gives 25.32 / 50.64 = 0.5.
INSTANTIATE_TEST_SUITE_P(Screens, AutoSizeTest,
                         ::testing::Values(ScreenCase{"Larger", 20, 40, -1, -1, 1},
                                           ScreenCase{"HalfWidth", 5.85f, 25.32f, -1, -1, 0.5f},
                                           ScreenCase{"OwnHeight", 11.7f, 25.32f, -1, 50.64f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoSizeLog, WritesTheThreeFactorLines) {
    engine::Engine engine;
    corvane::testing::LogCapture log;
    Infrastructure::Layout::LayoutControl::SetData(1, 1, {5.85f, 25.32f}, 25.32f, 1);
    // The object is active and the overrides keep their defaults, so adding the component scales
    // it and writes the log right away.
    engine::GameObject::Create("panel")->AddComponent<SampleAutoSize>();
    std::vector<std::string> written;
    for (const auto& entry : log.Entries()) written.push_back(entry.message);
    // The lines hold width factor, screen width and wanted width, then the same for the height,
    // then both factors and the chosen scale. The match is exact, so a change to the stream's
    // number format in Line breaks it.
    EXPECT_EQ(written,
              (std::vector<std::string>{"AutoSizeScale  0.5 5.85 11.7", "AutoSizeScale  1 25.32 25.32",
                                        "AutoSizeScale  0.5 1 0.5"}));
    // There is no fixture to do this. The check above is an EXPECT, so the reset is reached even
    // when it fails.
    Infrastructure::Layout::LayoutControl::ResetForTests();
}

TEST(OverlapTextTest, EveryLabelShowsTheTextAndAnEmptyListIsFine) {
    engine::Engine engine;
    auto* object = engine::GameObject::Create("title");
    auto* overlap = object->AddComponent<OverlapText>();
    // No label has been added yet; the call just has to get through the empty list.
    overlap->SetText("none");
    for (int i = 0; i < 2; ++i)
        overlap->textMeshPros.emplace_back(
            engine::GameObject::Create("label", object)->AddComponent<engine::ui::Text>());
    overlap->SetText("Level 12");
    for (auto& label : overlap->textMeshPros) EXPECT_EQ(label->GetText(), "Level 12");
}

// Records the acts reported while it is installed.
class Acts final : public ArtCore::IArtActService {
public:
    // The service in place is saved in the initialiser, before the body replaces it; the other way
    // round, old_ would hold this recorder.
    Acts() : old_(Instance()) {
        // The recorder lives on the test's stack, so the shared pointer gets a deleter that does
        // nothing.
        Instance(std::shared_ptr<IArtActService>(this, [](IArtActService*) {}));
    }
    ~Acts() override { Instance(old_); }
    using IArtActService::Act;
    void Act(const ArtCore::ContextPtr&, ArtCore::ActType type, const Logic::Object&,
             const ArtCore::ActSource& source) override {
        // Just the type and the source component are kept, which is what the toast test compares.
        acts.emplace_back(type, source.Component());
    }
    std::shared_ptr<ArtCore::IArtActObserver> On(const std::vector<ArtCore::ActType>&) override {
        return nullptr;
    }
    std::shared_ptr<ArtCore::IArtActObserver> On() override { return nullptr; }
    std::vector<std::pair<ArtCore::ActType, engine::Component*>> acts;

private:
    std::shared_ptr<IArtActService> old_;
};

TEST(ToastUiTest, ShowsTheTextAnnouncesItAndHidesOnlyWhenTold) {
    engine::Engine engine;
    Acts acts;
    auto* root = engine::GameObject::Create("tips");
    auto* toast = root->AddComponent<ToastUi>();
    auto* box = engine::GameObject::Create("toast", root);
    // Hidden first, so that finding it active later proves that ShowToast turned it on.
    box->SetActive(false);
    toast->toast = box;
    toast->contentText = engine::GameObject::Create("text", box)->AddComponent<engine::ui::Text>();
    toast->ShowToast("No more lives");
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_EQ(toast->contentText->GetText(), "No more lives");
    // An ASSERT, because the next two lines index the first entry.
    ASSERT_EQ(acts.acts.size(), 1u);
    EXPECT_EQ(acts.acts[0].first, ArtCore::ActType::CommonToastShow);
    EXPECT_EQ(acts.acts[0].second, toast);
    // The toast has no timer of its own: after 120 frames it is still up, and HideToast is what
    // takes it down.
    engine.RunFrames(120);
    EXPECT_TRUE(box->ActiveSelf());
    toast->HideToast();
    EXPECT_FALSE(box->ActiveSelf());
}

// How far a drag from the middle of a vertical list moves its content, with or without a
// blocker on the dragged item.
float DraggedBy(bool blocked) {
    using namespace engine::ui;
    engine::Engine engine;
    auto* canvas = RectTransform::Create("Canvas");
    canvas->GetGameObject()->AddComponent<Canvas>();
    canvas->GetGameObject()->AddComponent<GraphicRaycaster>();
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* view = RectTransform::Create("scroll", canvas->GetGameObject());
    // Both anchors sit in the canvas corner, so the position below is measured from there and
    // matches the point where the pointer goes down.
    view->SetAnchorMin({0, 0});
    view->SetAnchorMax({0, 0});
    view->SetAnchoredPosition({540, 960});
    view->SetSizeDelta({400, 400});
    view->GetGameObject()->AddComponent<Image>();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    auto* content = RectTransform::Create("content", view->GetGameObject());
    // The content stretches to the width of the view and hangs from its top edge. At 1200 tall in
    // a view of 400 it has 800 to scroll; without that surplus the drag would have nothing to
    // reveal.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    content->GetGameObject()->AddComponent<Image>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    auto* item = RectTransform::Create("item", content->GetGameObject());
    // As large as the content, so the press lands on the item, where the blocker sits, and not on
    // the content behind it.
    item->SetSizeDelta({400, 1200});
    item->GetGameObject()->AddComponent<Image>();
    if (blocked) item->GetGameObject()->AddComponent<DragIntercepter>();
    // One frame passes before the starting position is read, and each pointer event below gets a
    // frame of its own to be handled in.
    engine.Tick(1 / 60.0);
    const float before = content->AnchoredPosition().y;
    events->InjectPointerDown({540, 960});
    engine.Tick(1 / 60.0);
    for (int i = 1; i <= 5; ++i) {
        // Five steps of 20 take the pointer from 960 up to 1060, a drag of 100.
        events->InjectPointerMove({540, 960 + 20.0f * static_cast<float>(i)});
        engine.Tick(1 / 60.0);
    }
    // Read before the pointer is released, so movement after the release does not count.
    const float moved = content->AnchoredPosition().y - before;
    events->InjectPointerUp({540, 1060});
    engine.Tick(1 / 60.0);
    return moved;
}

TEST(DragIntercepterTest, ADragStartingOnItNeverReachesTheScrollViewAboveIt) {
    // The run without the blocker is the control: it shows that this setup does scroll, without
    // which the zero below would prove nothing.
    EXPECT_GT(DraggedBy(false), 0) << "without it the list follows the finger";
    EXPECT_EQ(DraggedBy(true), 0);
}

// Stands in for a real display by recording each value it is told to show, in order.
class Counter : public MultipleSourcesMono<int> {
public:
    std::vector<int> shown;
    void ForceUpdateIgnoreSource(const int& value) override { shown.push_back(value); }
};

TEST(MultipleSourcesMonoTest, AFlyInHoldsTheCounterUntilItLeaves) {
    engine::Engine engine;
    auto* counter = engine::GameObject::Create("coins")->AddComponent<Counter>();
    // The component has not started yet, so the 5 reaches the display but is not stored, and the
    // stored value is still 0 after the first frame.
    counter->UpdateFromSource(5, ChangeSource::Default);  // before start: shown, not kept
    engine.RunFrames(1);
    EXPECT_EQ(counter->GetNowChangeSourceValue(), 0);
    counter->UpdateFromSource(10, ChangeSource::Default);
    // From here the fly-in source decides what is shown. The default source still stores its 30,
    // but the display goes from 10 to 20.
    counter->AddChangeSource(ChangeSource::FlyAnim);
    counter->UpdateFromSource(10, ChangeSource::FlyAnim);
    counter->UpdateFromSource(30, ChangeSource::Default);  // kept, not shown
    counter->UpdateFromSource(20, ChangeSource::FlyAnim);
    EXPECT_EQ(counter->GetNowChangeSourceValue(), 20);
    // Removing the fly-in source brings the default one back and shows its stored 30, which is the
    // last entry of the list below.
    counter->DeleteChangeSource(ChangeSource::FlyAnim);
    EXPECT_EQ(counter->shown, (std::vector<int>{5, 10, 10, 20, 30}));
    EXPECT_EQ(counter->GetNowChangeSourceValue(), 30);
    counter->DeleteChangeSource(ChangeSource::View);  // not shown: nothing
    EXPECT_EQ(counter->shown.size(), 5u);
}

}  // namespace
