// The boat race from the home screen on the packaged tables and popups, the clock fixed: the home
// flow's join window, Start, won levels, the race window at the end with its prize box, the
// claim and the next race's join window; and a finished race left to the loop's end. The same
// road in the "pool_pursuit" look, on the art views.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "activities/core/pvp_list/pvp_list_cell.h"
#include "activities/core/record_operations.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "activities/races/water_race/art/art_water_race_icon.h"
#include "activities/races/water_race/art/art_water_race_views.h"
#include "activities/races/water_race/water_race_activity.h"
#include "activities/races/water_race/water_race_icon_view.h"
#include "activities/races/water_race/water_race_popup_flow.h"
#include "activities/races/water_race/water_race_popups.h"
#include "activities/races/water_race/water_race_system.h"
#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "core/platform/date_time_utils.h"
#include "engine/game_object.h"
#include "engine/platform/connectivity.h"
#include "engine/ui/text.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/scene/tests/home_scene_support.h"
#include "state/rules/request.h"
#include "state/store/user_asset.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using Corvane::ServerData::Requests::Request;
using Corvane::ServerData::Requests::ActivityRelated::ActivityType;
using Corvane::ServerData::Requests::ActivityRelated::LevelPassUpdateModel;
using Corvane::ServerData::Requests::ActivityRelated::Enums::ActivityState;
using Corvane::ServerData::Requests::ActivityRelated::System::Interface::IInfo;
using QxFramework::DateTime;
namespace WR = Corvane::Activity::Systems::WaterRace;
namespace Rules = Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace;

// The reward popup as the race window hands it over; a tap is its click, then its finish.
class BoxServices final : public Corvane::Home::IHomeServices {
public:
    void GotoNextLevel() override {}
    // This call and the refill, prop and purchase popups run their callbacks at once, so a caller
    // waiting for one goes on in the same turn and no test has to close them.
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override {
        if (finishCb) finishCb();
    }
    void ShowTips(const std::string& text, float) override { tips.push_back(text); }
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t,
                              std::function<void()> cb) override {
        if (cb) cb();
    }
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)> onClose) override {
        if (onClose) onClose(false);
    }
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()> onClose) override {
        if (onClose) onClose();
    }
    // Loading is reported as done at once, but the finish callback is kept back until TapBox. This
    // lets a test look at the box while the race window is still waiting for it.
    void PushAssetsPopup(const Corvane::Home::AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()> loadFinished) override {
        boxes.push_back(data);
        finishes.push_back(std::move(finishCb));
        if (loadFinished) loadFinished();
    }
    void TapBox() {
        ASSERT_FALSE(boxes.empty());
        // The data and the callback are copied out and removed before either runs. A callback may
        // push the next box, which would otherwise move the vectors' storage or be popped in place
        // of this one.
        auto data = boxes.back();
        auto finish = finishes.back();
        boxes.pop_back();
        finishes.pop_back();
        if (data.OnClick) data.OnClick();
        if (finish) finish();
    }
    // boxes and finishes are filled and emptied together, so the same index in both belongs to one
    // popup.
    std::vector<Corvane::Home::AssetPopupData> boxes;
    std::vector<std::function<void()>> finishes;
    std::vector<std::string> tips;
};

// Gives the tests a headless home with the real race system behind it, and helpers to read its
// state, press its buttons and move its clock. HeadlessScreen is listed before the harness because
// it is built first and the harness takes its ownEngine. A test calls Start, joins through the
// flow, wins levels by action and then follows the windows.
class WaterRaceSceneTest : public ::testing::Test,
                           protected homescene::HeadlessScreen,
                           public homescene::HomeSceneHarness {
protected:
    WaterRaceSceneTest() : HomeSceneHarness(ownEngine) {
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // Tuesday 2026-03-10 12:00, in the third weekly loop of the race (to 2026-03-16 00:00).
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
        // The date is set before the activity systems launch, so the race starts in the loop of
        // this day.
        SetNow(DateTime(2026, 3, 10, 12));
        // The level is written straight into the store, ahead of the launch, so the systems find
        // the player already at level 30.
        Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(30);
        UseGameActions();
        // The recorder fills logged through a plain pointer; Fatal reads the lines back for the
        // failure messages.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        // boxes is a member with its own initialiser, so it exists before this body runs. Fixture
        // and service share the object, which lets the tests inspect what was pushed.
        Corvane::Home::IHomeServices::SetInstance(boxes);
        WR::RegisterWaterRaceScreens();
        Rules::RegisterWaterRaceActivity();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityManager::Install();
        // The race and its screens are registered and the manager installed before this launch,
        // which starts the systems that State and Race ask for.
        Request::LaunchActivitySystems(nullptr, {});
    }
    ~WaterRaceSceneTest() override {
        Corvane::Activity::ActivityViewFlowHelper::ClearPopupFlowsForTests();
        // The race's table row is static and would outlive the fixture, so it is removed by its
        // number.
        Corvane::ServerData::Requests::ActivityRelated::Config::ActivityTable::Unregister(10);
        QxFramework::DateTimeUtils::ResetClockForTests();
        Logic::Boot::ResetForTests();
    }
    static void SetNow(const DateTime& time) {
        QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
    }
    static ActivityState State() {
        auto info = Request::GetInfo<IInfo>(ActivityType::WaterRace);
        // A missing info reads as NotEnable, so comparing the state gives a plain failure instead
        // of a null access.
        return info ? info->GetState() : ActivityState::NotEnable;
    }
    static std::shared_ptr<Rules::IWaterRaceSystem> Race() {
        return Request::GetSystem<Rules::IWaterRaceSystem>(ActivityType::WaterRace);
    }
    // Looked up afresh on each call, so no test holds a pointer across changes of the flow list.
    // RunFlow checks it for null before using it.
    static const Corvane::FlowChance::FlowChanceManager::FlowItem* Item() {
        return Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowWaterRacePopup");
    }
    // Null for an empty stack and also for a top popup of another type, which is why the failure
    // messages add Fatal.
    template <class T>
    static T* Top() {
        const auto stack = Corvane::Home::Popup::PopupManager::Instance().Stack();
        return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
    }
    // Counts the classic popups on the stack. The art views are not on it, so the art tests expect
    // 0 here while a view is open.
    static std::size_t Open() { return Corvane::Home::Popup::PopupManager::Instance().Stack().size(); }
    static engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
        // Inactive parts are included, so a hidden child is found too; whether it shows has to be
        // asked separately.
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    static std::string TextOf(engine::Component* popup, const std::string& name) {
        auto* object = Child(popup->GetGameObject(), name);
        auto* text = object ? object->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->GetText() : "<none>";
    }
    void Tap(engine::Component* popup, const std::string& name) {
        ASSERT_TRUE(popup);
        auto* button = Child(popup->GetGameObject(), name);
        ASSERT_TRUE(button) << name;
        // The press goes in at the button's world position, so it takes the input road instead of
        // calling a handler. Afterwards 0.3 s pass for the popup to react.
        const auto at = ArtCore::WorldSpace::Position(button->GetTransform());
        press({at.x, at.y});
        RunFor(0.3);
    }
    void Start() {
        UseCatalog();
        // The catalog and the popup views go in before the home opens, as the popups of the flow
        // are made from them.
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(OpenHome());
    }
    void RunFlow() {
        ASSERT_TRUE(Item());
        // The item must be on offer before it is run. The callback given to its action marks the
        // end of the flow, and completed counts how often that came.
        ASSERT_TRUE(Item()->canShow());
        Item()->action([this] { ++completed; });
        RunFor(0.5);
    }
    static void Win(std::int32_t levelType) {
        LevelPassUpdateModel model;
        model.LevelType = levelType;
        // Passes a level through the same action table the game uses, so points and race state
        // change by the rules and not by the test's hand.
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction(
            "level_pass_with_coin", {Logic::Object::Make<LevelPassUpdateModel>(model)}));
    }
    // Joins the fatal log lines. Printed with a failed check, they tell why a popup is missing.
    std::string Fatal() const {
        std::string log;
        for (const auto& line : logged)
            if (line.fatal) log += line.msg + "\n";
        return log;
    }
    // Joins from the flow's join window and closes the race window that follows.
    void JoinFromTheFlow() {
        ASSERT_NO_FATAL_FAILURE(RunFlow());
        auto* join = Top<WR::WaterRaceJoinPopup>();
        ASSERT_TRUE(join) << Fatal();
        EXPECT_EQ(TextOf(join, "Title"), "Water Race");
        EXPECT_EQ(TextOf(join, "StartButton"), "Start");
        EXPECT_EQ(TextOf(join, "Timer"), "5d 12h") << "the loop's time left, to Monday 00:00";
        EXPECT_EQ(TextOf(join, "Description"),
                  "Water Race has started! Beat 15 levels before others to win amazing rewards!");
        // Opening the window is enough to mark the race as shown; Start has not been pressed yet.
        EXPECT_FALSE(Race()->NeedShowFlow()) << "the window marks the race as shown";
        ASSERT_NO_FATAL_FAILURE(Tap(join, "StartButton"));
        EXPECT_EQ(State(), ActivityState::Active);
        auto* race = Top<WR::WaterRacePopup>();
        ASSERT_TRUE(race) << Fatal();
        EXPECT_EQ(Open(), 1u) << "the join window closed";
        // The flow's callback has passed from the join window to the race window, so it must not
        // have run before that one closes.
        EXPECT_EQ(completed, 0) << "the race window carries the flow on";
        ASSERT_NO_FATAL_FAILURE(Tap(race, "CloseButton"));
        EXPECT_EQ(Open(), 0u);
        EXPECT_EQ(completed, 1);
    }
    // Levels of type 2 (3 points each) until the race ends; the bots move with the clock.
    void WinTheRace() {
        // Five wins of 3 points make the 15 needed, at 12:01 to 12:05. The state is checked before
        // each win, so the loop stops early if the race ends sooner.
        for (int i = 0; i < 5 && State() == ActivityState::Active; ++i) {
            SetNow(DateTime(2026, 3, 10, 12, i + 1));
            ASSERT_NO_FATAL_FAILURE(Win(2));
        }
        // Catches a race that five wins did not finish, so the tests that follow can rely on a
        // completed one.
        ASSERT_EQ(State(), ActivityState::Completed);
    }

    WR::WaterRaceIconView* Icon() {
        auto* object = Find("WaterRaceIcon");
        // Null if the icon is absent or lacks the view, so callers have one thing to check.
        return object ? object->GetComponent<WR::WaterRaceIconView>() : nullptr;
    }
    // The shown copies of a collect template under the icon.
    static std::vector<engine::GameObject*> CollectCopies(WR::WaterRaceIconView* icon,
                                                          const std::string& name) {
        std::vector<engine::GameObject*> copies;
        // The argument false leaves out inactive objects, so the hidden template with the same
        // name is not counted as a copy.
        for (auto* t : icon->GetGameObject()->GetComponentsInChildren<engine::Transform>(false)) {
            auto* object = t->GetGameObject();
            // A copy that has landed may stay in the tree until its destruction is carried out, so
            // those already marked are left out.
            if (object->Name() == name && !object->DestroyPending()) copies.push_back(object);
        }
        return copies;
    }
    void PressAt(engine::GameObject* object) {
        ASSERT_TRUE(object);
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        press({at.x, at.y});
        // Longer than the wait in Tap, since a press on an icon has a whole window to open.
        RunFor(0.5);
    }

    std::shared_ptr<BoxServices> boxes = std::make_shared<BoxServices>();
    std::vector<corvane::testing::LoggedLine> logged;
    // Ends of flows since the fixture was built. It is not reset between flows, so a joining that
    // went through leaves it at 1.
    int completed = 0;
};

// Follows one race from joining to the claim. The checks are tied to the animation's timing, so
// the waits between them add up and cannot be changed one by one.
TEST_F(WaterRaceSceneTest, FromTheJoinWindowToThePrizeBoxAndTheNextRace) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(JoinFromTheFlow());
    EXPECT_FALSE(Item()->canShow()) << "a running race is not offered";
    ASSERT_NO_FATAL_FAILURE(WinTheRace());
    EXPECT_EQ(Race()->GetCurrentPlayer()->GetClientNowScore(), 15);
    // Rank and reward are read now because the claim ends the race, while the rank is still needed
    // to tell which box should appear.
    const auto rank = Race()->GetCurrentPlayer()->Rank;
    const auto reward = Race()->GetFinishReward();
    ASSERT_FALSE(reward.empty());

    // The race window of the end: the track, then 0.5 s later the prize box of the rank.
    ASSERT_TRUE(Item()->canShow());
    Item()->action([this] { ++completed; });
    // Short on purpose: the boat's run of 1.5 s has only begun, so the position read below lies
    // near its start.
    RunFor(0.3);
    auto* race = Top<WR::WaterRacePopup>();
    ASSERT_TRUE(race) << Fatal();
    EXPECT_EQ(TextOf(race, "Title"), "Water Race");
    EXPECT_NE(TextOf(race, "Timer"), "") << "the countdown goes on after the race has completed";
    EXPECT_EQ(race->cellViews.size(), 5u);
    ASSERT_TRUE(race->cellViews[0] && race->cellViews[0]->Data());
    // Id 0 is the player, so the lane followed below is the one whose run and celebration are
    // tested.
    EXPECT_EQ(race->cellViews[0]->Data()->Id, 0) << "the player's lane first";
    for (const auto& lane : race->cellViews) {
        ASSERT_TRUE(lane && lane->Data());
        EXPECT_TRUE(lane->GetGameObject()
                        ->GetComponent<Corvane::Activity::Systems::Pvp::PvpListCellShowBubbleViewTeam>())
            << "a tap on a lane shows its racer's team";
        EXPECT_EQ(lane->GetClanId(), lane->Data()->Player()->GetTeamId());
    }
    // The track: the player's boat runs its whole lane (1.5 s), then celebrates at the target.
    auto& lane = race->cellViews[0];
    ASSERT_TRUE(lane->moveAni);
    const float startX = ArtCore::WorldSpace::LocalPosition(lane->moveAni->GetTransform()).x;
    // About 1.0 s of the 1.5 s has now passed, so the boat must have left its start but not
    // reached endPos.
    RunFor(0.7);
    const float midX = ArtCore::WorldSpace::LocalPosition(lane->moveAni->GetTransform()).x;
    EXPECT_GT(midX, startX) << "mid-run";
    EXPECT_LT(midX, lane->moveAni->endPos.x);
    EXPECT_TRUE(boxes->boxes.empty()) << "not before the track";
    ASSERT_TRUE(lane->completeAni);
    bool celebrated = false;
    // The celebration shows for a limited time, so it is looked for in steps of 0.05 s, up to 60
    // of them or 3 s. One long wait could pass over it entirely.
    for (int i = 0; i < 60 && !celebrated; ++i) {
        RunFor(0.05);
        celebrated = lane->completeAni->ActiveSelf();
    }
    EXPECT_TRUE(celebrated) << "the celebration at the target";
    EXPECT_TRUE(boxes->boxes.empty()) << "not before the track";
    RunFor(2.0);
    EXPECT_FALSE(lane->completeAni->ActiveSelf()) << "put away after";
    // The boat does not rest at endPos but at endExPos; half a unit of tolerance covers the last
    // step of the movement.
    EXPECT_NEAR(ArtCore::WorldSpace::LocalPosition(lane->moveAni->GetTransform()).x,
                lane->moveAni->endExPos.x, 0.5)
        << "past the line";
    // Exactly one box: none would mean the track never handed over, and two that the reward was
    // offered twice.
    ASSERT_EQ(boxes->boxes.size(), 1u) << Fatal();
    const auto& box = boxes->boxes.back();
    EXPECT_TRUE(box.IsBox);
    using Corvane::Home::Popup::Assets::BoxFlyType;
    // Ranks 1 and 2 have their own boxes; any other rank with a reward falls to the third.
    EXPECT_EQ(box.FlyType, rank == 1   ? BoxFlyType::WaterRaceBox1
                           : rank == 2 ? BoxFlyType::WaterRaceBox2
                                       : BoxFlyType::WaterRaceBox3);
    EXPECT_EQ(box.ControlPoint.y, rank == 1 ? 15 : 12);
    EXPECT_EQ(Open(), 1u) << "the race window stays under the box";

    // The tap grants the reward and ends the race in one turn; the next race's join window follows.
    const auto coins =
        Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin);
    // Runs the box's click and then its finish callback, the order in which the popup itself would
    // report them.
    ASSERT_NO_FATAL_FAILURE(boxes->TapBox());
    RunFor(0.5);
    // The amount depends on the rank, so the check asks for more coins than before and not for a
    // fixed sum.
    EXPECT_GT(Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin),
              coins);
    EXPECT_EQ(State(), ActivityState::CanJoin);
    EXPECT_TRUE(Top<WR::WaterRaceJoinPopup>()) << Fatal();
    EXPECT_EQ(Open(), 1u) << "the race window closed";
    // The 1 comes from the joining flow. This second flow now hangs on the new join window and
    // ends, as 2, when that is closed.
    EXPECT_EQ(completed, 1) << "the flow waits for the join window";
    ASSERT_NO_FATAL_FAILURE(Tap(Top<WR::WaterRaceJoinPopup>(), "CloseButton"));
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(Open(), 0u);
}

TEST_F(WaterRaceSceneTest, AFinishedRaceLeftToTheLoopEndIsStillClaimedFromTheFlow) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(JoinFromTheFlow());
    ASSERT_NO_FATAL_FAILURE(WinTheRace());
    // Five seconds past Monday 00:00, so the loop is over while its reward is still unclaimed.
    SetNow(DateTime(2026, 3, 16, 0, 0, 5));
    // Gives the systems time to notice the new date; the state does not have to change at the
    // moment the clock is set.
    RunFor(1.5);
    ASSERT_EQ(State(), ActivityState::Expired);
    ASSERT_FALSE(Race()->GetFinishReward().empty());
    ASSERT_NO_FATAL_FAILURE(RunFlow());
    ASSERT_TRUE(Top<WR::WaterRacePopup>()) << Fatal();
    // Long enough for the run, the celebration and the half second before the box, which TapBox
    // needs to find.
    RunFor(3.5);
    ASSERT_NO_FATAL_FAILURE(boxes->TapBox());
    RunFor(0.5);
    // The next loop is open: its join window carries the flow on.
    EXPECT_EQ(State(), ActivityState::CanJoin);
    // CanJoin alone could still belong to the old loop; the id shows that the next one has taken
    // over.
    EXPECT_EQ(Request::GetInfo<IInfo>(ActivityType::WaterRace)->GetLoopInfo()->Id, 1203);
    EXPECT_TRUE(Top<WR::WaterRaceJoinPopup>());
}

TEST_F(WaterRaceSceneTest, TheHomeIconOpensTheRaceAndWithoutNetworkOnlyTellsSo) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(JoinFromTheFlow());
    // Lets the icon refresh after joining, so that it shows the rank of the running race.
    RunFor(0.5);
    auto* icon = Find("WaterRaceIcon");
    ASSERT_TRUE(icon);
    auto* view = icon->GetComponent<WR::WaterRaceIconView>();
    ASSERT_TRUE(view && view->IconEnabled());
    EXPECT_EQ(view->activityEntranceLocation,
              Corvane::Activity::Entrance::Ui::ActivityEntranceLocation::Right)
        << "placed by the packaged entrance row";
    ASSERT_TRUE(view->rankText);
    EXPECT_EQ(view->rankText->GetText(), std::to_string(Race()->GetCurrentPlayer()->Rank));

    // PressAt runs half a second, so the whole reaction takes place offline. The override is
    // process-wide and is cleared before anything else is pressed.
    engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
    ASSERT_NO_FATAL_FAILURE(PressAt(view->oldIcon.Get()));
    engine::Connectivity::ClearOverride();
    EXPECT_EQ(Open(), 0u) << "no window without a network";
    // Compares the whole list, so a second tip from the same press would fail as well.
    EXPECT_EQ(boxes->tips,
              (std::vector<std::string>{"You need an internet connection to see your progress!"}));

    ASSERT_NO_FATAL_FAILURE(PressAt(view->oldIcon.Get()));
    auto* race = Top<WR::WaterRacePopup>();
    ASSERT_TRUE(race) << Fatal();
    ASSERT_NO_FATAL_FAILURE(Tap(race, "CloseButton"));
    EXPECT_EQ(Open(), 0u);
    EXPECT_EQ(State(), ActivityState::Active) << "closing a running race ends nothing";
}

// Back home after a won level the points fly into the classic icon: a copy of its collect
// template shows "+3"; rank and count stay as they were until it landed, and the copy goes.
TEST_F(WaterRaceSceneTest, WonPointsFlyIntoTheIconBeforeItsRankAndCountChange) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(JoinFromTheFlow());
    RunFor(0.5);
    auto* icon = Icon();
    ASSERT_TRUE(icon && icon->oldIcon && icon->newIcon);
    EXPECT_TRUE(icon->oldIcon->ActiveSelf()) << "the classic look";
    EXPECT_FALSE(icon->newIcon->ActiveSelf());
    EXPECT_EQ(icon->ItemCount(), 0);
    ASSERT_TRUE(icon->rankText);
    // Taken before the win, as text, so the check during the flight compares what the icon showed
    // with what it shows.
    const std::string shownRank = icon->rankText->GetText();

    // The bots move with the clock, so after this minute the true rank may differ from the one on
    // the icon.
    SetNow(DateTime(2026, 3, 10, 12, 1));
    ASSERT_NO_FATAL_FAILURE(Win(2));
    // The points are won but still waiting to fly: the icon holds them here while its ItemCount
    // stays at 0.
    EXPECT_EQ(icon->GetCollectNum(), 3) << "a level of type 2 is worth 3 points";
    // The test never left the home screen, so the return to it is played by hand; this sets the
    // collect flight going.
    view->DoPageShowFlow();
    // Keeps the copy in flight, so that it can be counted and its label read before it lands.
    RunFor(0.2);
    const auto copies = CollectCopies(icon, "WaterRaceCollectView");
    ASSERT_EQ(copies.size(), 1u) << "one copy flies" << Fatal();
    auto* count = Child(copies[0], "Count");
    ASSERT_TRUE(count && count->ActiveInHierarchy());
    EXPECT_EQ(count->GetComponent<engine::ui::Text>()->GetText(), "+3");
    EXPECT_EQ(icon->rankText->GetText(), shownRank) << "not before the points landed";
    EXPECT_EQ(icon->ItemCount(), 0);
    RunFor(1.5);
    EXPECT_EQ(icon->LiveCollectViews(), 0u) << "the copy goes when it landed";
    EXPECT_TRUE(CollectCopies(icon, "WaterRaceCollectView").empty());
    EXPECT_EQ(icon->GetCollectNum(), 0);
    // The 3 points have moved from the waiting number to the shown count, and the rank is brought
    // up to date in the same landing.
    EXPECT_EQ(icon->ItemCount(), 3);
    EXPECT_EQ(icon->rankText->GetText(), std::to_string(Race()->GetCurrentPlayer()->Rank));
}

// The "pool_pursuit" look: the loop's record carries the art look, so every window opens the art
// views of the shipped catalog.
class WaterRaceArtSceneTest : public WaterRaceSceneTest {
protected:
    // The home opens first, still in the classic look, and the record is changed afterwards.
    // Windows opened from then on follow the record, while the icon keeps its look until it
    // refreshes.
    void StartArt() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        auto* record = Corvane::ServerData::Requests::ActivityRelated::Helper::PersistHelper::LoadRecord<
            Corvane::ServerData::Requests::ActivityRelated::Attributes::water_race_record>(
            ActivityType::WaterRace);
        ASSERT_TRUE(record);
        Corvane::ServerData::Requests::ActivityRelated::Attributes::RecordUiType(*record, "pool_pursuit");
        // Confirms that the helper reads the look from the changed record; without this the tests
        // would quietly run on the classic popups.
        ASSERT_TRUE(WR::WaterRacePopupHelper::IsNewIcon());
    }
    // Searches the bootstrap root and then the boot host, skipping views already destroyed, so
    // null after a tap means the view has closed.
    template <class T>
    static T* Live() {
        auto* root = Corvane::Assets::Bootstrap::RootObject();
        if (root)
            for (auto* view : root->GetComponentsInChildren<T>())
                if (!view->IsDestroyed()) return view;
        auto boot = Logic::Pb::IBoot::GetInstance();
        auto* host = boot ? boot->HostObject() : nullptr;
        if (host)
            for (auto* view : host->GetComponentsInChildren<T>())
                if (!view->IsDestroyed()) return view;
        return nullptr;
    }
    static ArtActivityWaterRace::Art::ArtWaterRaceDetailPrefab* Detail() {
        return Live<ArtActivityWaterRace::Art::ArtWaterRaceDetailPrefab>();
    }
    // The track is asked for through the opener, which keeps the current one, so no search through
    // the tree is needed.
    static ArtActivityWaterRace::Art::ArtWaterRaceRankPrefab* Rank() {
        return ArtActivityWaterRace::ArtWaterRaceOpen::CurrentRankView();
    }
    static std::string Named(engine::Component* view, const std::string& name) {
        auto* object = view ? Child(view->GetGameObject(), name) : nullptr;
        // Reads the text on the named object itself, while TextOf also looks below it. Intro is a
        // label, but PlayButton carries its label on a child.
        auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    void JoinFromTheArtFlow() {
        ASSERT_NO_FATAL_FAILURE(RunFlow());
        auto* join = Detail();
        ASSERT_TRUE(join) << Fatal();
        // The art view lies outside the popup stack, so an empty stack shows that the classic join
        // window did not open beside it.
        EXPECT_EQ(Open(), 0u) << "no classic popup";
        EXPECT_EQ(Named(join, "Intro"), "Join Water Race");
        EXPECT_EQ(TextOf(join, "PlayButton"), "Start");
        EXPECT_FALSE(Race()->NeedShowFlow()) << "the window marks the race as shown";
        ASSERT_NO_FATAL_FAILURE(Tap(join, "PlayButton"));
        EXPECT_EQ(State(), ActivityState::Active);
        RunFor(0.3);
        EXPECT_FALSE(Detail()) << "the join view closed itself";
        auto* race = Rank();
        ASSERT_TRUE(race) << Fatal();
        EXPECT_EQ(Named(race, "Intro"), "Water Race is running");
        EXPECT_EQ(race->rankCellPrefabs.size(), 5u);
        // As on the classic road, the callback is handed on to the race window and runs when that
        // closes.
        EXPECT_EQ(completed, 0) << "the race window carries the flow on";
        ASSERT_NO_FATAL_FAILURE(Tap(race, "CloseButton"));
        EXPECT_FALSE(Rank()) << "a running race's window closes";
        EXPECT_EQ(completed, 1);
    }
};

TEST_F(WaterRaceArtSceneTest, TheSameRoadOnTheArtViewsTheBoxFliesFromTheTrack) {
    ASSERT_NO_FATAL_FAILURE(StartArt());
    ASSERT_NO_FATAL_FAILURE(JoinFromTheArtFlow());
    ASSERT_NO_FATAL_FAILURE(WinTheRace());
    // Kept for the checks on the box, since the claim below ends this race.
    const auto rank = Race()->GetCurrentPlayer()->Rank;
    ASSERT_FALSE(Race()->GetFinishReward().empty());

    ASSERT_TRUE(Item()->canShow());
    Item()->action([this] { ++completed; });
    RunFor(0.3);
    auto* race = Rank();
    ASSERT_TRUE(race) << Fatal();
    EXPECT_EQ(Named(race, "Intro"), "Water Race is finish , have reward");
    auto& lane = race->rankCellPrefabs[0];
    ASSERT_TRUE(lane);
    EXPECT_EQ(lane->Info().CurScore, 15);
    // The lane runs from the score last shown to the present one. The race window was last seen
    // right after joining, so the run goes from 0 to 15.
    EXPECT_EQ(lane->Info().LastScore, 0) << "the player's last showing was at the start";
    EXPECT_TRUE(lane->Moving()) << "the player's boat runs the whole lane";
    EXPECT_FLOAT_EQ(lane->RunDuration(), 1.5f);
    const float startX = ArtCore::WorldSpace::LocalPosition(lane->playerTrans->GetTransform()).x;
    // With the 0.3 s above, about 1.0 s of the 1.5 s run has passed.
    RunFor(0.7);
    const float midX = ArtCore::WorldSpace::LocalPosition(lane->playerTrans->GetTransform()).x;
    EXPECT_GT(midX, startX) << "mid-run";
    EXPECT_TRUE(boxes->boxes.empty()) << "not before the boat arrives";
    // The run, the finish jump with its success burst, then 0.5 s.
    bool burst = false;
    // 36 steps of 0.05 s make 1.8 s, about 2.8 s since the window opened. The loop goes through
    // all of them, as the box has to arrive too and not just the burst.
    for (int i = 0; i < 36; ++i) {
        RunFor(0.05);
        auto* success = Child(lane->playerTrans.Get(), "Success");
        // Latched, because the burst is gone again by the end of the loop.
        burst = burst || (success && success->ActiveInHierarchy());
    }
    EXPECT_TRUE(burst) << "the boat's success burst at the finish";
    EXPECT_FALSE(Child(lane->playerTrans.Get(), "Success")->ActiveSelf()) << "and gone again";
    ASSERT_EQ(boxes->boxes.size(), 1u) << Fatal();
    const auto& box = boxes->boxes.back();
    EXPECT_TRUE(box.IsBox);
    EXPECT_EQ(box.ControlPoint.y, rank == 1 ? 15 : 12);
    // The boxes are numbered from 0, so rank 1 asks for 0, rank 2 for 1 and the rest for 2.
    const auto from = ArtActivityWaterRace::ArtWaterRaceOpen::GetBoxPos(rank == 1 ? 0 : rank == 2 ? 1 : 2);
    EXPECT_EQ(box.StartPoint.x, from.x) << "from the rank's box on the track";
    EXPECT_EQ(box.StartPoint.y, from.y);
    EXPECT_TRUE(Rank()) << "the track stays under the box";

    const auto coins =
        Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin);
    ASSERT_NO_FATAL_FAILURE(boxes->TapBox());
    RunFor(0.5);
    EXPECT_GT(Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin),
              coins);
    // The claim has ended the race within the tap, and the next one can be joined at once.
    EXPECT_EQ(State(), ActivityState::CanJoin);
    EXPECT_FALSE(Rank()) << "the race window closed";
    auto* join = Detail();
    ASSERT_TRUE(join) << Fatal();
    EXPECT_EQ(Named(join, "Intro"), "Join Water Race");
    EXPECT_EQ(completed, 1) << "the flow waits for the join window";
    ASSERT_NO_FATAL_FAILURE(Tap(join, "CloseButton"));
    // Joining gave the first end; closing this window gives the second, so the claim itself must
    // not have counted.
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(Detail());
}

// The icon takes the art look at its next refresh: the generic event icon with the race's
// countdown, corner mark and rank badge; won points fly in as the art copy; a tap on it opens the
// art track.
TEST_F(WaterRaceArtSceneTest, TheArtIconShowsTheRaceItsPointsFlyInAndATapOpensTheTrack) {
    ASSERT_NO_FATAL_FAILURE(StartArt());
    auto* icon = Icon();
    ASSERT_TRUE(icon && icon->oldIcon && icon->newIcon);
    // StartArt changed the record after the home had opened, so the icon still wears the classic
    // look here.
    EXPECT_TRUE(icon->oldIcon->ActiveSelf()) << "the look changes at the next refresh";
    ASSERT_NO_FATAL_FAILURE(JoinFromTheArtFlow());
    RunFor(0.5);
    EXPECT_FALSE(icon->oldIcon->ActiveSelf());
    EXPECT_TRUE(icon->newIcon->ActiveSelf());
    ASSERT_TRUE(icon->newIconUI) << Fatal();
    const auto data = icon->newIconUI->GetIconData();
    EXPECT_EQ(data.Id, 6);
    EXPECT_EQ(data.StatusUiType, "Countdown");
    EXPECT_EQ(data.StatusText, "");
    EXPECT_EQ(data.AngleMaskDirection, "Right");
    EXPECT_EQ(data.AngleMaskType, "NoReward");
    EXPECT_TRUE(data.ShowRank);
    EXPECT_EQ(data.ActivityType, "pvp");
    // The icon counts in seconds and the clock in milliseconds, hence the division by 1000.
    EXPECT_EQ(data.CountdownTime, QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 3, 16)) / 1000)
        << "the loop's end";
    const auto rank = Race()->GetCurrentPlayer()->Rank;
    EXPECT_EQ(data.Rank, rank);
    ASSERT_TRUE(icon->newIconUI->rankNode && icon->newIconUI->rankText);
    EXPECT_TRUE(icon->newIconUI->rankNode->ActiveSelf());
    EXPECT_EQ(icon->newIconUI->rankText->GetText(), std::to_string(rank));
    // The idle clip calls its event receiver, which flashes the normal particle once a loop.
    engine::GameObject* particle = nullptr;
    for (auto* t : icon->newIconUI->ViewObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->GetGameObject()->Name() == "NormalParticle") particle = t->GetGameObject();
    ASSERT_TRUE(particle);
    int flashes = 0;
    // Starts from the present state, so a flash already under way is not counted as a new one.
    bool was = particle->ActiveSelf();
    for (int i = 0; i < 60; ++i) {
        RunFor(0.1);
        // Counts changes from off to on, not the steps spent on. 60 steps of 0.1 s make 6 s, which
        // is two loops of 3 s.
        if (particle->ActiveSelf() && !was) ++flashes;
        was = particle->ActiveSelf();
    }
    EXPECT_EQ(flashes, 2) << "one flash in each 3 s loop";

    SetNow(DateTime(2026, 3, 10, 12, 1));
    ASSERT_NO_FATAL_FAILURE(Win(2));
    ASSERT_EQ(icon->GetCollectNum(), 3);
    // Plays the return to the home screen, which lets the waiting points fly.
    view->DoPageShowFlow();
    RunFor(0.2);
    EXPECT_EQ(CollectCopies(icon, "ArtWaterRaceCollectView").size(), 1u) << "the art look's copy";
    // The classic template must stay unused, or the points would fly twice.
    EXPECT_TRUE(CollectCopies(icon, "WaterRaceCollectView").empty());
    RunFor(1.5);
    EXPECT_EQ(icon->LiveCollectViews(), 0u);
    EXPECT_EQ(icon->ItemCount(), 3);
    EXPECT_EQ(icon->newIconUI->rankText->GetText(), std::to_string(Race()->GetCurrentPlayer()->Rank));

    // Presses the art icon's own object, since the classic one is hidden in this look.
    ASSERT_NO_FATAL_FAILURE(PressAt(icon->newIconUI->ViewObject()));
    ASSERT_TRUE(Rank()) << "a tap opens the track" << Fatal();
    EXPECT_EQ(Open(), 0u) << "no classic popup";
}

TEST_F(WaterRaceArtSceneTest, AnExpiredRaceWithoutARewardShowsTheFinishViewWhichEndsTheRace) {
    ASSERT_NO_FATAL_FAILURE(StartArt());
    ASSERT_NO_FATAL_FAILURE(JoinFromTheArtFlow());
    // No level won: the loop runs out with the player last and no reward.
    SetNow(DateTime(2026, 3, 16, 0, 0, 5));
    // Generous, so that the systems see the end of the loop and settle the race before its state
    // is read.
    RunFor(7);
    ASSERT_EQ(State(), ActivityState::Expired) << Fatal();
    // The premise of the test: with a reward left, the flow would open the track and its box
    // instead of the finish view.
    ASSERT_TRUE(Race()->GetFinishReward().empty());
    ASSERT_NO_FATAL_FAILURE(RunFlow());
    auto* finish = Detail();
    ASSERT_TRUE(finish) << Fatal();
    EXPECT_EQ(Named(finish, "Intro"), "Water Race Finish");
    EXPECT_EQ(TextOf(finish, "PlayButton"), "Continue");
    // The race ends on showing the view, before the button is pressed, so a player who leaves here
    // is not shown the same finish again.
    EXPECT_NE(State(), ActivityState::Expired) << "showing it ends the race";
    ASSERT_NO_FATAL_FAILURE(Tap(finish, "PlayButton"));
    // The next loop opens for joining, in the look of its table row (the classic one): its join
    // window carries the flow on.
    EXPECT_EQ(State(), ActivityState::CanJoin);
    EXPECT_FALSE(Detail());
    // The look belongs to the loop's record. The new loop has its own, so the change made in
    // StartArt does not carry over.
    EXPECT_FALSE(WR::WaterRacePopupHelper::IsNewIcon());
    auto* join = Top<WR::WaterRaceJoinPopup>();
    ASSERT_TRUE(join) << Fatal();
    // Still the 1 from joining: Continue does not end the flow but passes it on to the classic
    // join window.
    EXPECT_EQ(completed, 1);
    ASSERT_NO_FATAL_FAILURE(Tap(join, "CloseButton"));
    EXPECT_EQ(completed, 2);
}

}  // namespace
