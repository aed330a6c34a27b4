// The boat race from the home screen on the packaged tables and popups, the clock fixed: the home
// flow's join window, Start, won levels, the race window at the end with its prize box, the
// claim and the next race's join window; and a finished race left to the loop's end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "activities/races/water_race/water_race_activity.h"
#include "activities/races/water_race/water_race_icon_view.h"
#include "activities/races/water_race/water_race_popup_flow.h"
#include "activities/races/water_race/water_race_popups.h"
#include "activities/races/water_race/water_race_system.h"
#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "engine/game_object.h"
#include "engine/platform/connectivity.h"
#include "engine/ui/text.h"
#include "home/flow/flow_chance_manager.h"
#include "home/popup/popup_manager.h"
#include "launch/scene/tests/home_scene_support.h"
#include "state/rules/request.h"
#include "state/store/user_asset.h"
#include "testing/log/log_recorder.h"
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
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override {
        if (finishCb) finishCb();
    }
    void ShowTips(const std::string&, float) override {}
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
    void PushAssetsPopup(const Corvane::Home::AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()> loadFinished) override {
        boxes.push_back(data);
        finishes.push_back(std::move(finishCb));
        if (loadFinished) loadFinished();
    }
    void TapBox() {
        ASSERT_FALSE(boxes.empty());
        auto data = boxes.back();
        auto finish = finishes.back();
        boxes.pop_back();
        finishes.pop_back();
        if (data.OnClick) data.OnClick();
        if (finish) finish();
    }
    std::vector<Corvane::Home::AssetPopupData> boxes;
    std::vector<std::function<void()>> finishes;
};

class WaterRaceSceneTest : public ::testing::Test,
                           protected homescene::HeadlessScreen,
                           public homescene::HomeSceneHarness {
protected:
    WaterRaceSceneTest() : HomeSceneHarness(ownEngine) {
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // Tuesday 2026-03-10 12:00, in the third weekly loop of the race (to 2026-03-16 00:00).
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
        SetNow(DateTime(2026, 3, 10, 12));
        Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(30);
        UseGameActions();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        Corvane::Home::IHomeServices::SetInstance(boxes);
        WR::RegisterWaterRaceScreens();
        Rules::RegisterWaterRaceActivity();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityManager::Install();
        Request::LaunchActivitySystems(nullptr, {});
    }
    ~WaterRaceSceneTest() override {
        Corvane::Activity::ActivityViewFlowHelper::ClearPopupFlowsForTests();
        Corvane::ServerData::Requests::ActivityRelated::Config::ActivityTable::Unregister(10);
        QxFramework::DateTimeUtils::ResetClockForTests();
        Logic::Boot::ResetForTests();
    }
    static void SetNow(const DateTime& time) {
        QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
    }
    static ActivityState State() {
        auto info = Request::GetInfo<IInfo>(ActivityType::WaterRace);
        return info ? info->GetState() : ActivityState::NotEnable;
    }
    static std::shared_ptr<Rules::IWaterRaceSystem> Race() {
        return Request::GetSystem<Rules::IWaterRaceSystem>(ActivityType::WaterRace);
    }
    static const Corvane::FlowChance::FlowChanceManager::FlowItem* Item() {
        return Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowWaterRacePopup");
    }
    template <class T>
    static T* Top() {
        const auto stack = Corvane::Home::Popup::PopupManager::Instance().Stack();
        return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
    }
    static std::size_t Open() { return Corvane::Home::Popup::PopupManager::Instance().Stack().size(); }
    static engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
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
        const auto at = ArtCore::WorldSpace::Position(button->GetTransform());
        press({at.x, at.y});
        RunFor(0.3);
    }
    void Start() {
        UseCatalog();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(OpenHome());
    }
    void RunFlow() {
        ASSERT_TRUE(Item());
        ASSERT_TRUE(Item()->canShow());
        Item()->action([this] { ++completed; });
        RunFor(0.5);
    }
    static void Win(std::int32_t levelType) {
        LevelPassUpdateModel model;
        model.LevelType = levelType;
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction(
            "level_pass_with_coin", {Logic::Object::Make<LevelPassUpdateModel>(model)}));
    }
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
        EXPECT_EQ(TextOf(join, "Description"),
                  "Water Race has started! Beat 15 levels before others to win amazing rewards!");
        EXPECT_FALSE(Race()->NeedShowFlow()) << "the window marks the race as shown";
        ASSERT_NO_FATAL_FAILURE(Tap(join, "StartButton"));
        EXPECT_EQ(State(), ActivityState::Active);
        auto* race = Top<WR::WaterRacePopup>();
        ASSERT_TRUE(race) << Fatal();
        EXPECT_EQ(Open(), 1u) << "the join window closed";
        EXPECT_EQ(completed, 0) << "the race window carries the flow on";
        ASSERT_NO_FATAL_FAILURE(Tap(race, "CloseButton"));
        EXPECT_EQ(Open(), 0u);
        EXPECT_EQ(completed, 1);
    }
    // Levels of type 2 (3 points each) until the race ends; the bots move with the clock.
    void WinTheRace() {
        for (int i = 0; i < 5 && State() == ActivityState::Active; ++i) {
            SetNow(DateTime(2026, 3, 10, 12, i + 1));
            ASSERT_NO_FATAL_FAILURE(Win(2));
        }
        ASSERT_EQ(State(), ActivityState::Completed);
    }

    std::shared_ptr<BoxServices> boxes = std::make_shared<BoxServices>();
    std::vector<corvane::testing::LoggedLine> logged;
    int completed = 0;
};

TEST_F(WaterRaceSceneTest, FromTheJoinWindowToThePrizeBoxAndTheNextRace) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(JoinFromTheFlow());
    EXPECT_FALSE(Item()->canShow()) << "a running race is not offered";
    ASSERT_NO_FATAL_FAILURE(WinTheRace());
    EXPECT_EQ(Race()->GetCurrentPlayer()->GetClientNowScore(), 15);
    const auto rank = Race()->GetCurrentPlayer()->Rank;
    const auto reward = Race()->GetFinishReward();
    ASSERT_FALSE(reward.empty());

    // The race window of the end: the track, then 0.5 s later the prize box of the rank.
    ASSERT_TRUE(Item()->canShow());
    Item()->action([this] { ++completed; });
    RunFor(0.3);
    auto* race = Top<WR::WaterRacePopup>();
    ASSERT_TRUE(race) << Fatal();
    EXPECT_EQ(TextOf(race, "Title"), "Water Race");
    EXPECT_EQ(race->cellViews.size(), 5u);
    ASSERT_TRUE(race->cellViews[0] && race->cellViews[0]->Data());
    EXPECT_EQ(race->cellViews[0]->Data()->Id, 0) << "the player's lane first";
    EXPECT_TRUE(boxes->boxes.empty()) << "not before the track";
    RunFor(0.4);
    ASSERT_EQ(boxes->boxes.size(), 1u) << Fatal();
    const auto& box = boxes->boxes.back();
    EXPECT_TRUE(box.IsBox);
    using Corvane::Home::Popup::Assets::BoxFlyType;
    EXPECT_EQ(box.FlyType, rank == 1   ? BoxFlyType::WaterRaceBox1
                           : rank == 2 ? BoxFlyType::WaterRaceBox2
                                       : BoxFlyType::WaterRaceBox3);
    EXPECT_EQ(box.ControlPoint.y, rank == 1 ? 15 : 12);
    EXPECT_EQ(Open(), 1u) << "the race window stays under the box";

    // The tap grants the reward and ends the race in one turn; the next race's join window follows.
    const auto coins =
        Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin);
    ASSERT_NO_FATAL_FAILURE(boxes->TapBox());
    RunFor(0.5);
    EXPECT_GT(Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin),
              coins);
    EXPECT_EQ(State(), ActivityState::CanJoin);
    EXPECT_TRUE(Top<WR::WaterRaceJoinPopup>()) << Fatal();
    EXPECT_EQ(Open(), 1u) << "the race window closed";
    EXPECT_EQ(completed, 1) << "the flow waits for the join window";
    ASSERT_NO_FATAL_FAILURE(Tap(Top<WR::WaterRaceJoinPopup>(), "CloseButton"));
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(Open(), 0u);
}

TEST_F(WaterRaceSceneTest, AFinishedRaceLeftToTheLoopEndIsStillClaimedFromTheFlow) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(JoinFromTheFlow());
    ASSERT_NO_FATAL_FAILURE(WinTheRace());
    SetNow(DateTime(2026, 3, 16, 0, 0, 5));
    RunFor(1.5);
    ASSERT_EQ(State(), ActivityState::Expired);
    ASSERT_FALSE(Race()->GetFinishReward().empty());
    ASSERT_NO_FATAL_FAILURE(RunFlow());
    ASSERT_TRUE(Top<WR::WaterRacePopup>()) << Fatal();
    RunFor(0.6);
    ASSERT_NO_FATAL_FAILURE(boxes->TapBox());
    RunFor(0.5);
    // The next loop is open: its join window carries the flow on.
    EXPECT_EQ(State(), ActivityState::CanJoin);
    EXPECT_EQ(Request::GetInfo<IInfo>(ActivityType::WaterRace)->GetLoopInfo()->Id, 1203);
    EXPECT_TRUE(Top<WR::WaterRaceJoinPopup>());
}

TEST_F(WaterRaceSceneTest, TheHomeIconOpensTheRaceAndWithoutNetworkOnlyTellsSo) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(JoinFromTheFlow());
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

    engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
    view->IconPressed();
    RunFor(0.3);
    engine::Connectivity::ClearOverride();
    EXPECT_EQ(Open(), 0u) << "no window without a network";

    view->IconPressed();
    RunFor(0.3);
    auto* race = Top<WR::WaterRacePopup>();
    ASSERT_TRUE(race) << Fatal();
    ASSERT_NO_FATAL_FAILURE(Tap(race, "CloseButton"));
    EXPECT_EQ(Open(), 0u);
    EXPECT_EQ(State(), ActivityState::Active) << "closing a running race ends nothing";
}

}  // namespace
