// The boat race's classic windows and both home icons in a real window under a virtual display,
// on the packaged tables and popups with the clock fixed: the join window from the home flow, the
// race window in the middle of the boats' runs, the finish window of a race run out without a
// reward, and the icon in the classic and the "pool_pursuit" look, probed by colour and text. A
// machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "activities/core/record_operations.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "activities/races/water_race/art/art_water_race_icon.h"
#include "activities/races/water_race/art/art_water_race_views.h"
#include "activities/races/water_race/water_race_activity.h"
#include "activities/races/water_race/water_race_icon_view.h"
#include "activities/races/water_race/water_race_popup_flow.h"
#include "activities/races/water_race/water_race_popups.h"
#include "activities/races/water_race/water_race_system.h"
#include "core/logic/boot.h"
#include "core/platform/date_time_utils.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/text.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/scene/tests/home_scene_support.h"
#include "state/rules/request.h"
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

// Both tests drive one home scene in a real window: SetUp builds the game state, the race and the
// home screen around a fixed clock, the helpers press, wait and read pixels or labels, and
// TearDown undoes it in an order that respects who uses whom.
class WaterRaceWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        // After a skip or a fatal failure nothing below is built and home_ stays null. GoogleTest
        // still calls TearDown, so the cleanup there has to cope with a half-finished setup.
        if (IsSkipped() || HasFatalFailure()) return;
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // The harness works on the fixture's engine, so it can only be made after the base SetUp.
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        // Tuesday 2026-03-10 12:00, in the third weekly loop of the race (to 2026-03-16 00:00).
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
        // With a zero local offset, local time and UTC agree, so the dates in the tests can be
        // compared directly with the loop's end.
        SetNow(DateTime(2026, 3, 10, 12));
        Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(30);
        home_->UseGameActions();
        // The race's screens and rules are registered before the activity manager is installed and
        // the systems are launched; keep new registrations ahead of both.
        WR::RegisterWaterRaceScreens();
        Rules::RegisterWaterRaceActivity();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityManager::Install();
        Request::LaunchActivitySystems(nullptr, {});
        // A fatal assertion inside a helper returns from that helper only. The wrapper makes the
        // caller stop too, which is why helpers that assert are wrapped like this throughout.
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(home_->OpenHome());
    }
    void TearDown() override {
        Corvane::Activity::ActivityViewFlowHelper::ClearPopupFlowsForTests();
        Corvane::ServerData::Requests::ActivityRelated::Config::ActivityTable::Unregister(10);
        // The fixed time is process-wide state, so it is released here to keep it out of later
        // tests.
        QxFramework::DateTimeUtils::ResetClockForTests();
        // The harness refers to the engine, so it goes before the base TearDown; resetting a null
        // pointer after a skipped setup does nothing.
        home_.reset();
        Logic::Boot::ResetForTests();
        WindowFixture::TearDown();
    }
    static void SetNow(const DateTime& time) {
        QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
    }
    // A missing activity reads as NotEnable, so callers can compare states without a null check.
    static ActivityState State() {
        auto info = Request::GetInfo<IInfo>(ActivityType::WaterRace);
        return info ? info->GetState() : ActivityState::NotEnable;
    }
    static std::shared_ptr<Rules::IWaterRaceSystem> Race() {
        return Request::GetSystem<Rules::IWaterRaceSystem>(ActivityType::WaterRace);
    }
    // Gives the topmost popup if it is a T, and null for an empty stack or another type on top. A
    // null result therefore says that T is not on top, not that it has left the stack.
    template <class T>
    static T* Top() {
        const auto stack = Corvane::Home::Popup::PopupManager::Instance().Stack();
        return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
    }
    // The first match in the order of the child list wins, so with repeated names pass a narrower
    // root. A null root gives null, which lets lookups be chained.
    static engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    static std::string TextOf(engine::GameObject* root, const std::string& name) {
        auto* part = Named(root, name);
        auto* text = part ? part->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->GetText() : std::string("<none>");
    }
    // Just inside the part's lower-left corner, clear of its label.
    static std::uint32_t Corner(const Shot& shot, engine::GameObject* part) {
        // A missing part or rect gives 0, which is black. Every colour the tests expect has a
        // channel well beyond the slack from black, so a missing part fails its probe.
        auto* rect = part ? part->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) return 0;
        const auto r = rect->WorldRect();
        return shot.At(static_cast<int>(r.x) + 3, static_cast<int>(r.y) + 3);
    }
    // Samples the centre of the part's rect; a rect at x 100 with width 60 is read at x 130.
    static std::uint32_t Middle(const Shot& shot, engine::GameObject* part) {
        auto* rect = part ? part->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) return 0;
        const auto r = rect->WorldRect();
        return shot.At(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
    }
    // Shifts of 16, 8 and 0 pick red, green and blue. The signed result matters, because Near
    // subtracts two channels and the difference can be negative.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // Each channel must be within the slack on its own, limits included. For 0x338CE6 with the
    // default 40, green is 140, so 100 to 180 passes.
    static bool Near(std::uint32_t rgb, std::uint32_t want, int slack = 40) {
        for (int shift : {16, 8, 0})
            if (std::abs(Channel(rgb, shift) - Channel(want, shift)) > slack) return false;
        return true;
    }
    // Presses at the object's world position, then runs 0.3 seconds so that the window change it
    // causes can happen before the caller looks at the stack.
    void Press(engine::GameObject* object) {
        ASSERT_TRUE(object);
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        home_->press({at.x, at.y});
        home_->RunFor(0.3);
    }
    // Goes through the home flow's own item instead of opening a popup directly, so canShow is
    // tested as well. The same item leads to the join window or the finish window, depending on
    // the state of the race.
    void RunFlow() {
        const auto* item =
            Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowWaterRacePopup");
        ASSERT_TRUE(item && item->canShow());
        item->action(nullptr);
        home_->RunFor(0.5);
    }
    // Passes a level through the game's action route, so the race gets its points from the normal
    // rules. It returns void because ASSERT_TRUE needs that.
    static void Win(std::int32_t levelType) {
        LevelPassUpdateModel model;
        model.LevelType = levelType;
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction(
            "level_pass_with_coin", {Logic::Object::Make<LevelPassUpdateModel>(model)}));
    }
    WR::WaterRaceIconView* Icon() {
        auto* object = home_->Find("WaterRaceIcon");
        return object ? object->GetComponent<WR::WaterRaceIconView>() : nullptr;
    }

    // Null when SetUp stopped early; owned here so that TearDown can choose when it is destroyed.
    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

// One continuous run in which each stage needs the one before: joining makes the race, the wins
// move the boats, and the clock then passes the loop's end. The stages can't be reordered.
TEST_F(WaterRaceWindowTest, TheJoinWindowTheRaceMidRunAndTheFinishWindow) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(RunFlow());
    auto* join = Top<WR::WaterRaceJoinPopup>();
    ASSERT_TRUE(join);
    Shot shot = Screenshot("water_race_classic_join.png");
    auto* start = Named(join->GetGameObject(), "StartButton");
    EXPECT_TRUE(Near(Corner(shot, start), 0x338CE6)) << std::hex << Corner(shot, start);
    EXPECT_TRUE(Near(Corner(shot, Named(join->GetGameObject(), "Panel")), 0xD9F2FF))
        << std::hex << Corner(shot, Named(join->GetGameObject(), "Panel"));
    EXPECT_EQ(TextOf(join->GetGameObject(), "StartButton"), "Start");
    // From the 10th at 12:00 to the 16th at 00:00 is 132 hours, which is 5 days and 12 hours.
    EXPECT_EQ(TextOf(join->GetGameObject(), "Timer"), "5d 12h");
    ASSERT_NO_FATAL_FAILURE(Press(start));
    auto* race = Top<WR::WaterRacePopup>();
    ASSERT_TRUE(race);
    // This showing, before any win, is the one the boats later start their run from.
    ASSERT_NO_FATAL_FAILURE(Press(Named(race->GetGameObject(), "CloseButton")));
    ASSERT_FALSE(Top<WR::WaterRacePopup>());

    // Three won levels (9 points): the race window runs every moved boat from its last showing.
    for (int i = 0; i < 3; ++i) {
        // Each win gets its own minute, 12:01, 12:02 and 12:03, so the clock moves forward between
        // them.
        SetNow(DateTime(2026, 3, 10, 12, i + 1));
        ASSERT_NO_FATAL_FAILURE(Win(2));
    }
    ASSERT_EQ(State(), ActivityState::Active);
    WR::WaterRacePopupHelper::OpenRankWindow(true, nullptr);
    // Half a second is meant to land inside the boat's run. If the animation's timing changes,
    // this wait has to change with it, or the strict start and end checks below fail.
    home_->RunFor(0.5);
    race = Top<WR::WaterRacePopup>();
    ASSERT_TRUE(race);
    auto& lane = race->cellViews[0];
    ASSERT_TRUE(lane && lane->moveAni);
    const float x = ArtCore::WorldSpace::LocalPosition(lane->moveAni->GetTransform()).x;
    EXPECT_GT(x, lane->moveAni->startPos.x) << "mid-run";
    EXPECT_LT(x, lane->moveAni->endPos.x);
    shot = Screenshot("water_race_classic_track.png");
    auto* boat = lane->moveAni->GetGameObject();
    // With a slack of 30, every channel must be at least 225 to count as the boat's white.
    EXPECT_TRUE(Near(Middle(shot, boat), 0xFFFFFF, 30)) << std::hex << Middle(shot, boat);
    EXPECT_TRUE(Near(Corner(shot, Named(race->GetGameObject(), "Lane1")), 0x4D99E6))
        << std::hex << Corner(shot, Named(race->GetGameObject(), "Lane1"));
    EXPECT_TRUE(Near(Corner(shot, Named(race->GetGameObject(), "PrizeBox1")), 0xFFCC1A));
    EXPECT_EQ(TextOf(race->GetGameObject(), "Title"), "Water Race");
    EXPECT_EQ(TextOf(lane->GetGameObject(), "Name"), Race()->GetCurrentPlayer()->Name);
    // Two more seconds let the run end, so the count has reached the full 9 points.
    home_->RunFor(2);
    EXPECT_EQ(TextOf(lane->GetGameObject(), "Count"), "9") << "the count follows the boat";
    ASSERT_NO_FATAL_FAILURE(Press(Named(race->GetGameObject(), "CloseButton")));

    // The loop runs out short of the target: the flow's finish window.
    SetNow(DateTime(2026, 3, 16, 0, 0, 5));
    // The clock now stands five seconds past the loop's end; running the scene gives the activity
    // time to notice and turn Expired.
    home_->RunFor(7);
    ASSERT_EQ(State(), ActivityState::Expired);
    // Pins the case under test before the flow runs: the race ended with nothing to hand out.
    ASSERT_TRUE(Race()->GetFinishReward().empty());
    ASSERT_NO_FATAL_FAILURE(RunFlow());
    auto* finish = Top<WR::WaterRaceFinishPopup>();
    ASSERT_TRUE(finish);
    shot = Screenshot("water_race_classic_finish.png");
    auto* next = Named(finish->GetGameObject(), "ContinueButton");
    EXPECT_TRUE(Near(Corner(shot, next), 0x338CE6)) << std::hex << Corner(shot, next);
    EXPECT_EQ(TextOf(finish->GetGameObject(), "ContinueButton"), "Continue");
    EXPECT_NE(TextOf(finish->GetGameObject(), "Title"), "");
}

// Joins first so that the icon has a rank to show, then checks the same icon object before and
// after the look is switched.
TEST_F(WaterRaceWindowTest, TheHomeIconInTheClassicAndTheArtLook) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(RunFlow());
    ASSERT_NO_FATAL_FAILURE(Press(Named(Top<WR::WaterRaceJoinPopup>()->GetGameObject(), "StartButton")));
    ASSERT_NO_FATAL_FAILURE(Press(Named(Top<WR::WaterRacePopup>()->GetGameObject(), "CloseButton")));
    home_->RunFor(0.5);
    auto* icon = Icon();
    ASSERT_TRUE(icon && icon->oldIcon && icon->newIcon);
    Shot shot = Screenshot("water_race_icon_classic.png");
    EXPECT_TRUE(icon->oldIcon->ActiveInHierarchy());
    auto* bar = Named(icon->oldIcon.Get(), "FinishBg");
    EXPECT_TRUE(Near(Corner(shot, bar), 0x1A4D99)) << "the countdown's bar " << std::hex << Corner(shot, bar);
    auto* rankBg = Named(icon->oldIcon.Get(), "RankBg");
    ASSERT_TRUE(rankBg && rankBg->ActiveInHierarchy());
    EXPECT_TRUE(Near(Corner(shot, rankBg), 0xF2BF1A)) << std::hex << Corner(shot, rankBg);
    // Read once and used for both looks; no level is won in between, so the same rank is expected
    // on each.
    const std::string rank = std::to_string(Race()->GetCurrentPlayer()->Rank);
    EXPECT_EQ(TextOf(icon->oldIcon.Get(), "Rank"), rank);

    // The race's record takes the art look; the icon follows at its next refresh.
    auto* record = Corvane::ServerData::Requests::ActivityRelated::Helper::PersistHelper::LoadRecord<
        Corvane::ServerData::Requests::ActivityRelated::Attributes::water_race_record>(
        ActivityType::WaterRace);
    ASSERT_TRUE(record);
    // Changes the loaded record in place. Opening and closing the race window afterwards gives the
    // icon its occasion to refresh.
    Corvane::ServerData::Requests::ActivityRelated::Attributes::RecordUiType(*record, "pool_pursuit");
    WR::WaterRacePopupHelper::OpenRankWindow(true, nullptr);
    home_->RunFor(0.5);
    // With the record on the art look, the window is closed through the art view's own call, not
    // the classic CloseButton.
    ArtActivityWaterRace::ArtWaterRaceOpen::CloseRankView();
    home_->RunFor(0.5);
    ASSERT_TRUE(icon->newIconUI);
    // The two looks exclude each other, so the old one must be hidden as well as the new one
    // shown.
    EXPECT_FALSE(icon->oldIcon->ActiveInHierarchy());
    EXPECT_TRUE(icon->newIcon->ActiveInHierarchy());
    shot = Screenshot("water_race_icon_art.png");
    auto* art = icon->newIconUI->ViewObject();
    EXPECT_TRUE(Near(Corner(shot, Named(art, "Pvp")), 0x1A73CC, 50))
        << std::hex << Corner(shot, Named(art, "Pvp"));
    auto* badge = icon->newIconUI->rankNode.Get();
    ASSERT_TRUE(badge && badge->ActiveInHierarchy());
    EXPECT_TRUE(Near(Corner(shot, badge), 0xFF8C26, 50)) << std::hex << Corner(shot, badge);
    EXPECT_EQ(icon->newIconUI->rankText->GetText(), rank);
    EXPECT_NE(TextOf(art, "Timer"), "") << "the loop's countdown";
}

}  // namespace
