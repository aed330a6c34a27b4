// The two treasure events from the home screen on the packaged tables, views and track rows, the
// clock fixed: the icons on the entrance, a won level's tiles flying in and running the bar
// through every task it completed, the track popup from a tap, and the reward popup of the home
// flow paying every waiting reward once.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "activities/contests/contest_activities.h"
#include "activities/contests/home_collect/home_collect_plugin.h"
#include "activities/contests/treasure/screens/treasure_icon_view.h"
#include "activities/contests/treasure/screens/treasure_popups.h"
#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "engine/game_object.h"
#include "engine/platform/connectivity.h"
#include "engine/ui/text.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/scene/tests/home_scene_support.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "state/rules/request.h"
#include "state/store/user_asset.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/scroll/ui_scroll_view.h"

namespace {

using Corvane::ServerData::Requests::Request;
using Corvane::ServerData::Requests::ActivityRelated::ActivityType;
using Corvane::ServerData::Requests::ActivityRelated::LevelPassUpdateModel;
using Corvane::ServerData::Requests::ActivityRelated::Enums::ActivityState;
using Corvane::ServerData::Requests::ActivityRelated::Enums::TaskRewardState;
using Corvane::ServerData::Requests::ActivityRelated::System::Interface::IInfo;
using Corvane::ServerData::Requests::ActivityRelated::Systems::PVE::IPveSystem;
using QxFramework::DateTime;
namespace T = Corvane::Activity::Systems::Treasure;
namespace Actions = Corvane::ServerData::Actions;

// The reward popups as the flow hands them over; a tap is the claim, then the popup's end.
class PrizeServices final : public Corvane::Home::IHomeServices {
public:
    void GotoNextLevel() override {}
    // The callbacks here and in the next popup calls are answered at once, so a flow waiting for
    // one of them goes on without any frames being run.
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override {
        if (finishCb) finishCb();
    }
    void ShowTips(const std::string& text, float) override { tips.push_back(text); }
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t,
                              std::function<void()> cb) override {
        if (cb) cb();
    }
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)> onClose) override {
        // Reports the popup as closed with false, without any purchase being made.
        if (onClose) onClose(false);
    }
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()> onClose) override {
        if (onClose) onClose();
    }
    // Loading is reported at once, but the finish callback is only stored. The test therefore
    // decides when the popup ends, and can click, check the payment and click again before calling
    // finishes.back().
    void PushAssetsPopup(const Corvane::Home::AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()> loadFinished) override {
        popups.push_back(data);
        finishes.push_back(std::move(finishCb));
        if (loadFinished) loadFinished();
    }
    // Parallel to finishes: the same index in both belongs to the same popup, so they are filled
    // and cleared together.
    std::vector<Corvane::Home::AssetPopupData> popups;
    std::vector<std::function<void()>> finishes;
    std::vector<std::string> tips;
};

// Runs the home scene without a window and observes it from three sides: prizes records what the
// home services were asked for, pageActs the page events, logged the log lines. Bases are built in
// the order listed, so HeadlessScreen is complete when HomeSceneHarness receives ownEngine.
class TreasureSceneTest : public ::testing::Test,
                          protected homescene::HeadlessScreen,
                          public homescene::HomeSceneHarness {
protected:
    // Members with initialisers are ready before this body runs, so prizes, logged and the vectors
    // can be handed out here. Steps that may fail with a fatal assertion wait for Start, since
    // such assertions do not work in a constructor.
    TreasureSceneTest() : HomeSceneHarness(ownEngine) {
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // Tuesday 2026-03-10 12:00: both treasures run their weekly loop.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 3, 10, 12)));
        // Set before the activity systems launch, so they already meet a player at level 30.
        Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(30);
        UseGameActions();
        // The recorder writes through this pointer into the fixture's own vector, which Fatal
        // reads back.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        // The services are replaced before anything is launched, so tips and reward popups of the
        // whole test land in prizes.
        Corvane::Home::IHomeServices::SetInstance(prizes);
        Corvane::Activities::Contests::RegisterContestActivities();
        T::RegisterTreasurePopupFlows();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityManager::Install();
        Request::LaunchActivitySystems(nullptr, {});
        auto* bus = Zur::IZurActService::GetInstance();
        // The handlers capture this, so the returned unsubscribe functions are kept and called in
        // the destructor. Show and close write into the same vector, which lets a test check their
        // order too.
        unsubscribe.push_back(
            bus->On<Zur::ZurActActivityPageShow>(Zur::ActFunction<Zur::ZurActActivityPageShow>(
                [this](std::shared_ptr<Zur::IZurContext>, const std::string&,
                       const Zur::ZurActActivityPageShow& a) {
                    pageActs.push_back("show " + PageAct(a.ActivityId, a.PageType, a.ShowReason, a.LoopId));
                    return Done();
                })));
        unsubscribe.push_back(
            bus->On<Zur::ZurActActivityPageClickClose>(Zur::ActFunction<Zur::ZurActActivityPageClickClose>(
                [this](std::shared_ptr<Zur::IZurContext>, const std::string&,
                       const Zur::ZurActActivityPageClickClose& a) {
                    pageActs.push_back("close " + PageAct(a.ActivityId, a.PageType, a.ShowReason, a.LoopId));
                    return Done();
                })));
    }
    ~TreasureSceneTest() override {
        // Comes first: after this the bus can no longer call handlers that point into the fixture
        // being destroyed.
        for (auto& off : unsubscribe) off();
        Corvane::Activity::ActivityViewFlowHelper::ClearPopupFlowsForTests();
        // The table is reached through static calls, so its rows would stay behind for the next
        // test if they were not taken out here.
        for (int row : {2, 3, 5, 6, 11, 12, 13})
            Corvane::ServerData::Requests::ActivityRelated::Config::ActivityTable::Unregister(row);
        QxFramework::DateTimeUtils::ResetClockForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        Logic::Boot::ResetForTests();
    }
    // Opens the home screen and gives it a second to settle, then forgets the reward popups pushed
    // meanwhile, so a test can count its own from zero. Tips are kept. Wrap the call in
    // ASSERT_NO_FATAL_FAILURE, as its assertion returns only from here.
    void Start() {
        UseCatalog();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(OpenHome());
        RunFor(1);
        prizes->popups.clear();
        prizes->finishes.clear();
    }
    static std::shared_ptr<IPveSystem> Track(ActivityType type) {
        return Request::GetSystem<IPveSystem>(type);
    }
    // An activity without info reads as NotEnable, so a failed launch shows up as a failed
    // comparison instead of a null dereference.
    static ActivityState State(ActivityType type) {
        auto info = Request::GetInfo<IInfo>(type);
        return info ? info->GetState() : ActivityState::NotEnable;
    }
    // Looks the item up by name on each call. The manager owns it, and the tests assert that it
    // exists before the first use.
    static const Corvane::FlowChance::FlowChanceManager::FlowItem* Item(const std::string& name) {
        return Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem(name);
    }
    // A missing object gives null just as a missing component does, so one assertion in the test
    // covers both.
    template <class Icon>
    Icon* IconOf(const char* name) {
        auto* object = Find(name);
        return object ? object->GetComponent<Icon>() : nullptr;
    }
    // Looks only at the topmost popup: null if the stack is empty or if a popup of another type
    // lies on top.
    template <class P>
    static P* Top() {
        const auto stack = Corvane::Home::Popup::PopupManager::Instance().Stack();
        return stack.empty() ? nullptr : dynamic_cast<P*>(stack.back());
    }
    static std::size_t Open() { return Corvane::Home::Popup::PopupManager::Instance().Stack().size(); }
    static std::int64_t Coins() {
        return Corvane::ServerData::UserAsset::GetAssetCount(Actions::AssetEnum::coin);
    }
    // Adds progress through the game's action by name, without a won level. Arguments are the
    // activity type and then the number, both as 32-bit integers.
    static void AddTiles(ActivityType type, int number) {
        ASSERT_TRUE(Actions::ActionCollection::TryDoAction(
            "add_item_number", {Logic::Object(static_cast<std::int32_t>(type)), Logic::Object(number)}));
    }
    // Sends one level result to whichever activities listen. The filled fields decide who gains:
    // LevelTilesInfo moves the bounty bar, the golden counts move the golden one.
    static void Win(const LevelPassUpdateModel& model) {
        ASSERT_TRUE(Actions::ActionCollection::TryDoAction(
            "level_pass_with_coin", {Logic::Object::Make<LevelPassUpdateModel>(model)}));
    }
    static std::string BarText(const T::TreasureIconView* icon) {
        return icon->progressView && icon->progressView->progressText
                   ? icon->progressView->progressText->GetText()
                   : "<none>";
    }
    // Runs the flow item and keeps the frames' bar texts until it ends.
    std::vector<std::string> RunItem(const std::string& name, T::TreasureIconView* icon, bool& done) {
        std::vector<std::string> seen;
        // Cleared before the action starts, because the action may finish inside the call. The
        // lambda holds the caller's variable by reference, so that variable must outlive the flow.
        done = false;
        Item(name)->action([&done] { done = true; });
        // At most 600 frames of 1/60 s, ten seconds of game time. A flow that hangs leaves done
        // false for the caller to assert on, instead of blocking the run.
        for (int frame = 0; frame < 600 && !done; ++frame) {
            RunFor(1.0 / 60);
            const auto text = BarText(icon);
            // Drops only repeats that follow each other: "0/60", "0/60", "5/60" is kept as two
            // entries, in the order shown.
            if (seen.empty() || seen.back() != text) seen.push_back(text);
        }
        return seen;
    }
    // Searches inactive children too and returns the first match, or null.
    static engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // A press at the middle of the named object, through the event system.
    void Tap(engine::GameObject* root, const std::string& name) {
        ASSERT_TRUE(root);
        auto* target = Child(root, name);
        ASSERT_TRUE(target) << name;
        const auto at = ArtCore::WorldSpace::Position(target->GetTransform());
        // Pressed by position and not by calling the handler, so an object lying over the target
        // would take the tap.
        press({at.x, at.y});
        RunFor(0.5);
    }
    // The co_return makes this a coroutine that ends without waiting, which is what a bus handler
    // has to return.
    static engine::Routine Done() { co_return; }
    // Order of the numbers: activity, page type, show reason, loop. Page 1 of activity 70 with
    // reason 0 in loop 4 becomes "70 1 0 4".
    static std::string PageAct(std::int32_t id, std::int32_t page, std::int32_t reason, std::int32_t loop) {
        return std::to_string(id) + " " + std::to_string(page) + " " + std::to_string(reason) + " " +
               std::to_string(loop);
    }
    // Fatal log lines joined with line breaks, empty if there were none. Mostly added to a failing
    // assertion to show what went wrong underneath.
    std::string Fatal() const {
        std::string log;
        for (const auto& line : logged)
            if (line.fatal) log += line.msg + "\n";
        return log;
    }

    std::shared_ptr<PrizeServices> prizes = std::make_shared<PrizeServices>();
    std::vector<corvane::testing::LoggedLine> logged;
    std::vector<Zur::Unsubscribe> unsubscribe;
    std::vector<std::string> pageActs;
};

// Follows a single win from the stored progress to the screen: first the count waits at the icon,
// then the flow item plays it out, and afterwards nothing is left to play.
TEST_F(TreasureSceneTest, AWinCompletingTwoTasksFliesInAndRunsBothBars) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(State(ActivityType::BountyTreasure), ActivityState::Active);
    auto* icon = IconOf<T::TreasureIconView>("BountyTreasureIcon");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->IconEnabled());
    EXPECT_TRUE(icon->GetGameObject()->ActiveInHierarchy()) << "placed on the entrance";
    EXPECT_EQ(icon->activityEntranceLocation, Corvane::Activity::Entrance::Ui::ActivityEntranceLocation::Top);
    EXPECT_EQ(BarText(icon), "0/60");
    ASSERT_TRUE(Item("ShowBountyTreasureCollectAnimation"));
    EXPECT_FALSE(Item("ShowBountyTreasureCollectAnimation")->canShow()) << "nothing new to fly";

    // 220 tiles: 60 and 150 complete the first two tasks, 10 of 300 are left for the third.
    LevelPassUpdateModel model;
    model.LevelTilesInfo = {{1, 120}, {2, 100}};
    ASSERT_NO_FATAL_FAILURE(Win(model));
    // Frames are run on purpose, to show that time alone does not move the bar.
    RunFor(0.2);
    EXPECT_EQ(BarText(icon), "0/60") << "the bar waits for the fly-in";
    ASSERT_TRUE(Item("ShowBountyTreasureCollectAnimation")->canShow());
    EXPECT_EQ(icon->CollectNumber(), 220);
    bool done = false;
    const auto seen = RunItem("ShowBountyTreasureCollectAnimation", icon, done);
    ASSERT_TRUE(done) << Fatal();
    EXPECT_EQ(BarText(icon), "10/300");
    EXPECT_EQ(icon->LastTask()->GetTaskId(), 3);
    // The icon holds the overall count, while the bar shows what remains after the finished tasks:
    // 220 - 60 - 150 = 10.
    EXPECT_EQ(icon->ItemCount(), 220);
    EXPECT_FALSE(icon->CollectCopy()) << "the flying number is gone";
    std::set<std::string> totals;
    // Keeps the part from the slash on, so "10/300" adds "/300". The set then tells which tasks'
    // bars were shown, whatever the numbers before the slash.
    for (const auto& text : seen) totals.insert(text.substr(text.find('/')));
    EXPECT_EQ(totals, (std::set<std::string>{"/60", "/150", "/300"})) << "each task's bar ran";
    // A full bar has to appear on some frame before the next total replaces it. Jumping from a
    // partly filled 60 to the 150 would fail here.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "60/60"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "150/150"), seen.end());
    EXPECT_FALSE(Item("ShowBountyTreasureCollectAnimation")->canShow()) << "shown once";
}

TEST_F(TreasureSceneTest, TheGoldenFlyInShowsThePluginsCountOnceAndTheBarFollows) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Attached by hand under the bootstrap root, and before the win, because the plug-in takes its
    // count from that win.
    auto* plugin =
        engine::GameObject::Create("ZurActivityGoldenTreasure", Corvane::Assets::Bootstrap::RootObject())
            ->AddComponent<ZurActivityGoldenTreasure::ArtTileHomeActivityCollectPlugin>();
    ASSERT_TRUE(plugin);
    auto* icon = IconOf<T::TreasureIconView>("GoldenTreasureIcon");
    ASSERT_TRUE(icon && icon->IconEnabled());
    // 2 of 4 golden tiles collected: 2 of the first task's 3.
    LevelPassUpdateModel model;
    // Only the collected tiles count towards the task. The total of 4 does not appear in the bar,
    // which ends at 2/3.
    model.TotalGoldenCount = 4;
    model.CollectGoldenCount = 2;
    ASSERT_NO_FATAL_FAILURE(Win(model));
    EXPECT_EQ(plugin->GetBaseCollectNumber(), 2);
    ASSERT_TRUE(Item("ShowGoldenTreasureCollectAnimation")->canShow());
    EXPECT_EQ(icon->CollectNumber(), 2);
    bool done = false;
    RunItem("ShowGoldenTreasureCollectAnimation", icon, done);
    ASSERT_TRUE(done) << Fatal();
    EXPECT_EQ(BarText(icon), "2/3");
    // The plug-in keeps its count until the next level; the next home flow flies nothing again.
    EXPECT_EQ(plugin->GetBaseCollectNumber(), 2);
    EXPECT_FALSE(Item("ShowGoldenTreasureCollectAnimation")->canShow());
}

// Goes through the icon's tap offline and online, then checks the order, marks and scroll position
// of the track, and last the page events that opening and closing sent.
TEST_F(TreasureSceneTest, TheIconOpensTheTrackWithTheLastTaskOnTopAndWithoutNetworkOnlyTellsSo) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* icon = IconOf<T::TreasureIconView>("GoldenTreasureIcon");
    ASSERT_TRUE(icon);
    ASSERT_NO_FATAL_FAILURE(AddTiles(ActivityType::GoldenTreasure, 11));  // 3 + 6 done, 2 of 10

    engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
    ASSERT_NO_FATAL_FAILURE(Tap(icon->GetGameObject(), "Body"));
    // Lifted before the second tap, which needs the network to open the popup.
    engine::Connectivity::ClearOverride();
    EXPECT_EQ(Open(), 0u) << "no popup without a network";
    ASSERT_FALSE(prizes->tips.empty());
    // Start does not clear the tips, so only the latest one is compared.
    EXPECT_EQ(prizes->tips.back(), "You need an internet connection to see your progress!");

    ASSERT_NO_FATAL_FAILURE(Tap(icon->GetGameObject(), "Body"));
    auto* popup = Top<Corvane::Activity::Systems::GoldenTreasure::GoldenTreasurePopup>();
    ASSERT_TRUE(popup) << Fatal();
    ASSERT_TRUE(popup->titleText && popup->scrollView);
    EXPECT_EQ(popup->titleText->GetText(), "Deduve Dirurezo") << Fatal();
    ASSERT_TRUE(popup->progressView && popup->progressView->progressText);
    // 11 tiles less the 3 and 6 of the finished tasks leave 2 of the third task's 10.
    EXPECT_EQ(popup->progressView->progressText->GetText(), "2/10");
    const auto& cells = popup->scrollView->Cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells.front()->CellMeta()->TaskDate.TaskId, 4) << "the last task on top";
    ASSERT_TRUE(popup->scrollView->CurrentCell());
    EXPECT_EQ(popup->scrollView->CurrentCell()->CellMeta()->TaskDate.TaskId, 3);
    for (const auto& cell : cells) {
        // With 11 tiles tasks 1 and 2 wait for their claim and show neither item nor lock, task 3
        // is current and shows its item without a lock, and task 4 shows both.
        const auto state = cell->CellMeta()->TaskDate.RewardState;
        auto* reward = cell->rewardTaskView.Get();
        ASSERT_TRUE(reward && reward->taskRewardItemView);
        // A waiting reward shows neither its item, nor its lock, nor its claimed mark.
        EXPECT_EQ(reward->taskRewardItemView->GetGameObject()->ActiveSelf(),
                  state == TaskRewardState::Unavailable);
        EXPECT_EQ(reward->taskRewardLockView->ActiveSelf(),
                  state == TaskRewardState::Unavailable && !cell->CellMeta()->IsCurrent);
    }

    // Eight tasks with the fifth current: the eighth on top, the track scrolled to the fifth.
    std::vector<T::TreasureTaskPtr> eight;
    auto track = Track(ActivityType::GoldenTreasure)->GetAllTasks();
    // The packaged track has four tasks, so each is used twice to get a track long enough to
    // scroll.
    for (int i = 0; i < 8; ++i) eight.push_back(track[static_cast<std::size_t>(i % 4)]);
    auto metas = T::BuildCellMetas(eight, nullptr);
    // The metas run from the last task down, so index 3 of 8 has ShowIndex 7 - 3 = 4, the fifth
    // task counted from zero.
    metas[3]->IsCurrent = true;
    popup->scrollView->UpdateData(metas);
    const auto& eightCells = popup->scrollView->Cells();
    ASSERT_EQ(eightCells.size(), 8u);
    EXPECT_EQ(eightCells.front()->CellMeta()->ShowIndex, 7);
    ASSERT_EQ(popup->scrollView->CurrentCell(), eightCells[3].Get());
    EXPECT_EQ(popup->scrollView->CurrentCell()->CellMeta()->ShowIndex, 4);
    const auto at = Corvane::Activity::Entrance::Ui::LocalPositionOf(eightCells[3]->GetGameObject());
    const float h = eightCells[3]->GetSize().y;
    // Positions count from the middle of the content. The centre of the fourth cell lies three and
    // a half cells below the top edge: with cells 100 high and a content of 800 that is 400 - 350
    // = 50.
    EXPECT_FLOAT_EQ(at.y, popup->scrollView->ContentValue() / 2 - 3.5f * h);
    // Shifting the content by the negated position, -50 in that example, brings the current cell
    // to the middle of the view.
    EXPECT_FLOAT_EQ(popup->scrollView->scrollView->GetContentOffset().y, -at.y);

    // A later locked task's reward tips and shakes its lock.
    auto* locked = eightCells[0]->rewardTaskView.Get();
    // Called directly and not tapped, as the top cell may be scrolled out of sight. It repeats the
    // fourth task, which 11 tiles leave locked.
    locked->OnClickTip();
    EXPECT_EQ(locked->LastTip(), T::TreasureTipKind::Text);
    EXPECT_TRUE(locked->Bubble());

    ASSERT_NO_FATAL_FAILURE(Tap(popup->GetGameObject(), "CloseButton"));
    EXPECT_EQ(Open(), 0u);
    // The loop id is read from the running activity instead of being written into the expectation.
    const auto loop =
        std::to_string(Request::GetInfo<IInfo>(ActivityType::GoldenTreasure)->GetLoopInfo()->Id);
    // The whole list is compared, so this also shows that the tap without a network sent no page
    // event.
    EXPECT_EQ(pageActs, (std::vector<std::string>{"show 70 1 0 " + loop, "close 70 1 0 " + loop}));
    // Only fatal lines that mention the treasures fail the test; others are tolerated.
    EXPECT_EQ(Fatal().find("Treasure"), std::string::npos) << Fatal();
}

// Takes the popup through its life: one flow step gathers the waiting rewards, the click claims
// them, and the finish callback ends the step.
TEST_F(TreasureSceneTest, ThreeWaitingRewardsMakeOnePopupThatPaysEachOnceInTrackOrder) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(AddTiles(ActivityType::GoldenTreasure, 19));  // 3 + 6 + 10
    auto item = Item("ShowGoldenTreasurePrizePopup");
    ASSERT_TRUE(item) << "registered through the entrance's flow factory";
    ASSERT_TRUE(item->canShow());
    EXPECT_EQ(T::TreasureGetRewardPopupHelper::List(T::TreasureScreenTraits::Golden()),
              (std::vector<std::int32_t>{1, 2, 3}));
    // A counter and not a flag, so that a step ending twice would be noticed.
    int ended = 0;
    item->action([&ended] { ++ended; });
    ASSERT_EQ(prizes->popups.size(), 1u);
    // A copy, so the data and its click handler stay valid even if another popup is added to the
    // vector.
    const auto data = prizes->popups.back();
    EXPECT_EQ(data.TitleId, 151204);
    EXPECT_EQ(data.TipId, 104005);
    // The first waiting reward is the popup's main one and the rest follow as extras, so three
    // rewards make two extras.
    EXPECT_EQ(data.ExtraRewards.size(), 2u);
    const auto tasks = Track(ActivityType::GoldenTreasure)->GetAllTasks();
    EXPECT_EQ(data.Reward, tasks[0]->GetFreeReward().GetTaskReward());
    EXPECT_EQ(data.ExtraRewards[0], tasks[1]->GetFreeReward().GetTaskReward());
    EXPECT_EQ(data.ExtraRewards[1], tasks[2]->GetFreeReward().GetTaskReward());

    const auto before = Coins();
    data.OnClick();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tasks[static_cast<std::size_t>(i)]->GetFreeReward().GetTaskRewardState(),
                  TaskRewardState::Claimed)
            << i;
    const auto after = Coins();
    EXPECT_EQ(after - before, 50 + 150) << "the coins of the first and third tasks";
    data.OnClick();
    EXPECT_EQ(Coins(), after) << "a second click pays nothing";
    // Stands for the popup closing. The fake services held this callback back, so paying and
    // ending are checked as separate steps.
    prizes->finishes.back()();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(item->canShow());
}

// Shows that the claim goes by each task's state at the click, not by the list gathered when the
// popup was pushed.
TEST_F(TreasureSceneTest, TheRewardPopupPaysOnlyWhatStillWaitsAtTheClick) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(AddTiles(ActivityType::BountyTreasure, 210));  // 60 + 150
    auto item = Item("ShowBountyTreasurePrizePopup");
    ASSERT_TRUE(item && item->canShow());
    // A null callback is allowed: the popup is pushed all the same.
    item->action(nullptr);
    ASSERT_EQ(prizes->popups.size(), 1u);
    const auto data = prizes->popups.back();
    EXPECT_EQ(data.TitleId, 151120);
    // The first reward is claimed elsewhere before the click.
    ASSERT_TRUE(Actions::ActionCollection::TryDoAction(
        "claim_reward", {Logic::Object(5), Logic::Object(1), Logic::Object(1)}));
    // Measured after the separate claim, so the first task's coins are already in the balance and
    // any further rise would be a double payment.
    const auto before = Coins();
    const auto boosters = Corvane::ServerData::UserAsset::GetAssetCount(static_cast<Actions::AssetEnum>(502));
    data.OnClick();
    EXPECT_EQ(Coins(), before) << "the coins of the first task are not paid twice";
    // The second task's reward was still waiting, so the same click must pay it although the first
    // one had gone.
    EXPECT_EQ(Corvane::ServerData::UserAsset::GetAssetCount(static_cast<Actions::AssetEnum>(502)),
              boosters + 1);
    // An empty list ends the step at once.
    bool ended = false;
    // Both bounty rewards are claimed by now, so the callback runs inside the call and the popup
    // count stays at the one pushed earlier.
    T::TreasureGetRewardPopupHelper::DoShow(T::TreasureScreenTraits::Bounty(), [&ended] { ended = true; });
    EXPECT_TRUE(ended);
    EXPECT_EQ(prizes->popups.size(), 1u);
}

}  // namespace
