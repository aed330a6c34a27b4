// The entrance's icon plan and slots, its refreshes, its collect sequence and what it withdraws
// when it goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/event_bus/event_bus.h"
#include "entrance_test_support.h"
#include "launch/framework/assets/download_asset_helper.h"
#include "ui_kit/layout/layout_control.h"

namespace entrancetest {
namespace {

using Corvane::FlowChance::FlowChanceManager;

// Adds to the shared fixture a way to send an activity update, a count of finished collect
// sequences and a search of the captured logs.
class ActivityEntranceViewTest : public EntranceTest {
protected:
    void Notify(ActivityUpdateSource source) {
        activitytest::ActivityManager::Instance().OnSystemUpdated(source);
    }
    int finished = 0;
    int LogsContaining(const std::string& text) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const auto& line) {
            return line.msg.find(text) != std::string::npos;
        }));
    }
};

// Rows read as id, location and priority; the lower priority number comes first, so 302 takes
// right slot 1 before 301. Place gives location and slot, or (0, 0) without a slot.
TEST_F(ActivityEntranceViewTest, IconsTakeTheSlotsOfTheirLocationByPriority) {
    // Left: 200 is off and 206, 207 find no slot; 999's location is none of the three.
    SetEntrance(
        "101,1,1\n201,2,1\n202,2,2\n203,2,3\n204,2,4\n205,2,5\n206,2,6\n207,2,7\n200,2,0\n"
        "301,3,2\n302,3,1\n999,4,1\n");
    SetExpand(false);
    auto* top = AddIcon(101);
    auto* off = AddIcon(200);
    off->enabled = false;
    std::vector<TestIcon*> lefts;
    for (int id = 201; id <= 207; ++id) lefts.push_back(AddIcon(id));
    auto* right2 = AddIcon(301);
    auto* right1 = AddIcon(302);
    Build();

    EXPECT_EQ(Place(top), std::make_pair(1, 1));
    EXPECT_EQ(Place(off), std::make_pair(0, 0));
    // 200 has the lowest number of the left column but is off, so it uses no slot and 201 starts
    // at 1; the collapsed column ends at five.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Place(lefts[k]), std::make_pair(2, k + 1)) << 201 + k;
    EXPECT_EQ(Place(lefts[5]), std::make_pair(0, 0));
    EXPECT_EQ(Place(lefts[6]), std::make_pair(0, 0));
    EXPECT_EQ(Place(right1), std::make_pair(3, 1));
    EXPECT_EQ(Place(right2), std::make_pair(3, 2));
    EXPECT_FALSE(off->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ActivityEntranceView::TopActivityType(), 101);
    EXPECT_FLOAT_EQ(ColumnY(), ActivityEntranceView::OriginPositionY);
    EXPECT_EQ(LogsContaining("has location 4"), 1);
    EXPECT_EQ(top->inits, 1);
}

// Each id is its own priority, so 201 to 206 fill slots 1 to 6 in order and 207 is left over.
TEST_F(ActivityEntranceViewTest, TheExpandedColumnsHoldSixAtAScaleOfPointEightFive) {
    std::string rows;
    for (int id = 201; id <= 207; ++id) rows += std::to_string(id) + ",2," + std::to_string(id) + "\n";
    SetEntrance(rows);
    SetExpand(true);
    std::vector<TestIcon*> lefts;
    for (int id = 201; id <= 207; ++id) lefts.push_back(AddIcon(id));
    Build();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Place(lefts[k]), std::make_pair(2, k + 1));
    EXPECT_EQ(Place(lefts[6]), std::make_pair(0, 0));
    const float scale =
        ActivityEntranceView::SmallScaleSize *
        ActivityColumnView::ScaleFor(Infrastructure::Layout::LayoutControl::GetScreenSize().x,
                                     Infrastructure::Layout::LayoutControl::GetScreenSize().y);
    EXPECT_FLOAT_EQ(view->left->GetTransform()->localScale.x, scale);
}

TEST_F(ActivityEntranceViewTest, AnEmptyTopRowMovesTheColumnsUpAndKeepsTheTopType) {
    // 100 comes first but may never be placed, so it does not name the top row either.
    SetEntrance("100,1,0\n101,1,1\n201,2,1\n");
    auto* hidden = AddIcon(100);
    hidden->ab = false;
    auto* top = AddIcon(101);
    AddIcon(201);
    Build();
    EXPECT_EQ(ActivityEntranceView::TopActivityType(), 101);
    EXPECT_EQ(Place(hidden), std::make_pair(0, 0));
    EXPECT_TRUE(view->top->ActiveSelf());

    // Turning off the row's one placeable icon empties it: the row object is hidden and the
    // columns move up, while the type stays 101 because it does not depend on the icon being
    // shown.
    top->enabled = false;
    BackToHome();
    EXPECT_FALSE(view->top->ActiveSelf());
    EXPECT_FLOAT_EQ(ColumnY(), ActivityEntranceView::MoveUpPositionY);
    EXPECT_EQ(ActivityEntranceView::TopActivityType(), 101);
}

TEST_F(ActivityEntranceViewTest, AListedSourceRefreshesOnlyItsIconsAndLaysOutOnlyOnAChange) {
    const auto source = ActivityUpdateSource::NoviceIceBreakingStart;
    SetEntrance("201,2,1\n202,2,2\n");
    auto* listed = AddIcon(201);
    listed->sources = {source, source};
    auto* other = AddIcon(202);
    Build();
    ASSERT_EQ(Place(other), std::make_pair(2, 2));

    other->enabled = false;  // seen only by a layout pass
    const int otherUpdates = other->updates;
    Notify(source);
    // The other icon was turned off unseen, so it would lose slot 2 if a layout pass ran; keeping
    // it shows that none did.
    EXPECT_EQ(Place(other), std::make_pair(2, 2)) << "no listed icon changed";
    EXPECT_EQ(other->updates, otherUpdates);

    // Now the listed icon's own state changes, which brings the layout pass that also drops the
    // other one.
    listed->enabled = false;
    Notify(source);
    EXPECT_EQ(Place(other), std::make_pair(0, 0));
    EXPECT_EQ(Place(listed), std::make_pair(0, 0));

    listed->enabled = other->enabled = true;
    other->pending = 4;
    // Neither icon lists this source, yet the refresh reaches the other icon and clears its 4
    // pending items; the slots stay empty because no layout pass follows.
    Notify(ActivityUpdateSource::TryAgain);
    EXPECT_EQ(Place(other), std::make_pair(0, 0)) << "no layout pass";
    EXPECT_EQ(other->pending, 0);
}

TEST_F(ActivityEntranceViewTest, AccountSyncsRefreshEachIconOncePerNotification) {
    const auto source = ActivityUpdateSource::NoviceIceBreakingStart;
    SetEntrance("201,2,1\n");
    auto* icon = AddIcon(201);
    icon->sources = {source};
    Build();
    // Build makes the first Init and each of three syncs one more, 4 in all; the update list and
    // the system's callbacks must still hold one entry each, or one notification could refresh the
    // icon several times.
    for (int i = 0; i < 3; ++i) ::AccSys::AccSys::Instance().SendUiChange();
    EXPECT_EQ(icon->inits, 4);
    EXPECT_EQ(view->UpdateListOf(source).size(), 1u);
    EXPECT_EQ(scripts[201]->system->callbacks.size(), 1u);

    int updates = icon->updates;
    Notify(source);
    EXPECT_EQ(icon->updates, updates + 1);
    updates = icon->updates;
    BackToHome();
    EXPECT_EQ(icon->updates, updates + 1);
}

TEST_F(ActivityEntranceViewTest, TheCollectSequencePlaysTopThenRightThenLeftAndGoesOnOnce) {
    SetEntrance("101,1,1\n301,3,1\n302,3,2\n201,2,1\n");
    auto* top = AddIcon(101);
    auto* right1 = AddIcon(301);
    auto* right2 = AddIcon(302);
    auto* left = AddIcon(201);
    Build();
    const auto* item =
        FlowChanceManager::Instance().FindFlowItem(ActivityEntranceView::ShowActivityCollectAnimation);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->needInteract);
    EXPECT_FALSE(item->canShow()) << "nothing pending";

    top->pending = 3;
    right2->pending = 1;
    left->pending = 2;
    // With nothing pending, right1 makes no group and takes no step in the stagger: top starts at
    // 0, right2 at 0.15 and left at 0.30.
    right1->pending = 0;
    EXPECT_TRUE(item->canShow());
    item->action([this] { ++finished; });
    ASSERT_TRUE(top->group && right2->group && left->group);
    EXPECT_EQ(right1->group, nullptr);
    EXPECT_EQ(top->group->delay, 0.0f);
    EXPECT_FLOAT_EQ(right2->group->delay, 0.15f);
    EXPECT_FLOAT_EQ(left->group->delay, 0.30f);
    engine.RunFrames(60);
    EXPECT_EQ(finished, 1);

    top->pending = right2->pending = left->pending = 0;
    // No frame runs between this call and the check, so the callback must come from within the
    // call itself.
    item->action([this] { ++finished; });
    EXPECT_EQ(finished, 2) << "an empty sequence goes on at once";
}

// An icon without a slot waits hidden in the parking: its items cannot fly there, so the sequence
// plays the shown icons' and goes on; the hidden icon's items wait until it shows.
TEST_F(ActivityEntranceViewTest, TheCollectSequenceGoesOnPastAHiddenIconsItems) {
    SetEntrance("201,2,1\n202,2,2\n203,2,3\n204,2,4\n205,2,5\n206,2,6\n");
    SetExpand(false);
    std::vector<TestIcon*> icons;
    for (int id = 201; id <= 206; ++id) icons.push_back(AddIcon(id));
    Build();
    auto* shown = icons[0];
    auto* hidden = icons[5];
    ASSERT_EQ(Place(hidden), std::make_pair(0, 0)) << "five slots for six icons";
    // The icon's own flag is still on and an ancestor hides it, so ActiveSelf alone could not tell
    // that it is not shown.
    ASSERT_TRUE(hidden->GetGameObject()->ActiveSelf() && !hidden->GetGameObject()->ActiveInHierarchy());
    const auto* item =
        FlowChanceManager::Instance().FindFlowItem(ActivityEntranceView::ShowActivityCollectAnimation);
    ASSERT_TRUE(item);
    shown->flySeconds = hidden->flySeconds = 0.2f;
    // Pending items on the hidden icon alone do not make the sequence worth showing; it takes a
    // shown icon with items.
    hidden->pending = 2;
    EXPECT_FALSE(item->canShow()) << "nothing that can fly";
    shown->pending = 1;
    ASSERT_TRUE(item->canShow());
    item->action([this] { ++finished; });
    engine.RunFrames(30);
    EXPECT_EQ(finished, 1) << "the sequence went on";
    EXPECT_EQ(hidden->group, nullptr) << "no items made for the hidden icon";
    EXPECT_EQ(hidden->pending, 2) << "they wait";

    // Once it has a slot its items fly.
    shown->enabled = false;
    // Turning off the first icon frees one of the five slots, and the layout on the way home gives
    // it to the hidden icon.
    BackToHome();
    ASSERT_NE(Place(hidden), std::make_pair(0, 0));
    item->action([this] { ++finished; });
    engine.RunFrames(30);
    EXPECT_NE(hidden->group, nullptr);
    EXPECT_EQ(finished, 2);
}

TEST_F(ActivityEntranceViewTest, ADestroyedEntranceWithdrawsWhatItAddedAndNothingElse) {
    SetEntrance("201,2,1\n");
    AddIcon(201);
    int others = 0;
    // The test's own listener on the entrance's event, to tell removing one callback from clearing
    // the whole event.
    const Basic::EventBus::EventCallback listener([&others](Basic::EventBus::EventParam*) { ++others; });
    Basic::EventBus::EventBus::AddListener(ActivityEntranceView::BackHome, listener);
    Build();
    using Corvane::Assets::DownloadAssetHelper;
    ASSERT_TRUE(DownloadAssetHelper::ActiveChangeHandler);

    engine::Object::Destroy(root);
    root = nullptr;
    engine.RunFrames(1);
    EXPECT_FALSE(DownloadAssetHelper::ActiveChangeHandler);
    EXPECT_TRUE(scripts[201]->system->callbacks.empty());
    // A callback left behind by the destroyed view would run here.
    BackToHome();
    ::AccSys::AccSys::Instance().SendUiChange();
    Basic::EventBus::EventBus::Trigger(ActivityEntranceView::BackHome);
    EXPECT_EQ(others, 1);
    // The listener refers to a local of this test, so it must leave the static bus before the test
    // ends.
    Basic::EventBus::EventBus::RemoveListener(ActivityEntranceView::BackHome, listener);
}

TEST_F(ActivityEntranceViewTest, TheDownloaderKeepsAHandlerThatIsNoLongerTheEntrances) {
    SetEntrance("");
    Build();
    using Corvane::Assets::DownloadAssetHelper;
    int calls = 0;
    // Replaces the handler the entrance set in Build; its destruction may clear the handler only
    // while it is still its own.
    DownloadAssetHelper::ActiveChangeHandler = [&calls] { ++calls; };
    engine::Object::Destroy(root);
    root = nullptr;
    engine.RunFrames(1);
    ASSERT_TRUE(DownloadAssetHelper::ActiveChangeHandler);
    DownloadAssetHelper::ActiveChangeHandler();
    EXPECT_EQ(calls, 1);
    // The static handler refers to the local counter, so it is cleared before that goes out of
    // scope.
    DownloadAssetHelper::ActiveChangeHandler = nullptr;
}

}  // namespace
}  // namespace entrancetest
