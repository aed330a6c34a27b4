// Space Race in the whole game, from an empty data folder under a fixed clock: the module asset
// opens with the feature modules, the player saved at the race's start level finds it joinable on
// the way home; the home flow's start popup joins (the race statistics count it), won levels bring the cups
// to the grade's requirement and the race ends "Win"; the flow's rank popup pays the rank's coins through
// "gain_assets", raises the grade and offers the next race; a lost level takes the cups; the
// loop's end expires a race. The same rules run in the shopping look.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/i_activity_race_stats_logic_script.h"
#include "activities/races/space_race/space_race_popups.h"
#include "activities/races/space_race/space_race_system.h"
#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "home/flow/flow_chance_manager.h"
#include "home/popup/popup_manager.h"
#include "launch/game/tests/e2e_road.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/host/tile_service.h"
#include "state/rules/game_actions.h"
#include "testing/log/log_recorder.h"

namespace {

namespace fs = std::filesystem;
using ActivitySpaceRace::SpaceRaceSystem;
using Corvane::Activities::ActivityState;
using Corvane::Activities::ActivityZurHelper;
using QxFramework::DateTime;

DateTime Start() {
    return DateTime(2026, 3, 10, 12, 0, 0);
}
void SetNow(const DateTime& time) {
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
}

std::shared_ptr<SpaceRaceSystem> Race() {
    return std::dynamic_pointer_cast<SpaceRaceSystem>(ActivityZurHelper::GetSystemBase(11));
}

Corvane::Activities::IDataQueryService* Stats() {
    auto* script = Zur::ZurHelper::GetZurLogic<Corvane::Activities::IActivityRaceStatsLogicScript>();
    return script ? script->GetStatsService() : nullptr;
}

class HeadlessSpaceRaceRoad : public ::testing::Test {
protected:
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&lines_));
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        SetNow(Start());
    }
    void TearDown() override { QxFramework::DateTimeUtils::ResetClockForTests(); }
    void StartAt(const std::string& folder) {
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / folder / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
        ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
        // The player saved at the race's start level.
        ASSERT_TRUE(
            Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(20)}));
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home"));
        Basic::EventBus::EventBus::Trigger("BackHome");
        road_.RunFrames(2);
    }
    // One level played on the board to its pass popup and home.
    void WinALevel() {
        ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
        ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
        ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
        road_.GoHomeAndWatchTheCoins();
    }
    engine::GameObject* Icon() const {
        auto* home = road_.Home();
        return home ? e2e::FindUnder(home->GetGameObject(), "SpaceRaceIcon") : nullptr;
    }
    // Waits for the popup of type P and presses its button.
    template <class P>
    void PressTheShownPopup() {
        P* popup = nullptr;
        ASSERT_TRUE(road_.RunUntil(
            [&popup] {
                auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
                popup = parent ? parent->GetComponentInChildren<P>(false) : nullptr;
                return popup != nullptr;
            },
            5))
            << "the popup opened";
        road_.RunFor(0.6);
        shown_ = e2e::TextsUnder(popup->GetGameObject());
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(popup->GetGameObject(), "ActionButton")));
    }
    // Runs the flow item, waits for its popup of type P, presses the popup's button and waits for
    // the item to end.
    template <class P>
    void RunTheFlowAndPress() {
        const auto* item =
            Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowSpaceRaceStatusPopup");
        ASSERT_TRUE(item) << "the flow knows the race";
        ASSERT_TRUE(item->canShow());
        auto completed = std::make_shared<int>(0);
        item->action([completed] { ++*completed; });
        P* popup = nullptr;
        ASSERT_TRUE(road_.RunUntil(
            [&popup] {
                auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
                popup = parent ? parent->GetComponentInChildren<P>(false) : nullptr;
                return popup != nullptr;
            },
            5))
            << "the popup opened";
        road_.RunFor(0.6);
        shown_ = e2e::TextsUnder(popup->GetGameObject());
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(popup->GetGameObject(), "ActionButton")));
        ASSERT_TRUE(road_.RunUntil([completed] { return *completed == 1; }, 5)) << "the flow went on";
    }
    int Fatal(const std::string& containing) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) {
            return line.fatal && line.msg.find(containing) != std::string::npos;
        }));
    }

    std::vector<corvane::testing::LoggedLine> lines_;
    // The texts of the popup last pressed, as it showed.
    std::string shown_;
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(HeadlessSpaceRaceRoad, StartWinClaimTheNextGradeALostLevelAndTheLoopsEnd) {
    ASSERT_NO_FATAL_FAILURE(StartAt("space_race"));
    EXPECT_EQ(Fatal("Activity is not Valid"), 0);
    auto race = Race();
    ASSERT_TRUE(race) << "the race opened from its packaged asset";
    ASSERT_EQ(race->GetState(), ActivityState::CanJoin) << "at the start level inside a loop";
    EXPECT_EQ(race->GetUiType(), "space_race");
    EXPECT_EQ(race->GetGrade(), 1);
    EXPECT_EQ(race->GetRequirement(), 3);
    EXPECT_EQ(race->GetAllPlayers().size(), 5u) << "the player and four bots of grade 1";

    // The entrance icon offers the start; its tap opens the start popup, whose button joins.
    ASSERT_TRUE(road_.RunUntil([this] { return e2e::Shows(Icon()); }, 5)) << "the race's entrance icon shows";
    EXPECT_EQ(e2e::TextsUnder(Icon()), "RACE Start");
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(Icon(), "Body")));
    ASSERT_NO_FATAL_FAILURE(PressTheShownPopup<ActivitySpaceRace::SpaceRaceStartPopup>());
    EXPECT_EQ(shown_,
              "Space Race  I Space Race has started! Beat 3 grades before others to win "
              "amazing rewards! Start X");
    road_.RunFrames(2);
    ASSERT_TRUE(Stats());
    const auto stats = Stats()->GetRecord(11);
    ASSERT_TRUE(stats) << "the race statistics heard the start";
    EXPECT_EQ(stats->LtRaceCount(), 1);
    EXPECT_EQ(race->GetState(), ActivityState::Active);
    road_.RunFor(1.1);
    EXPECT_EQ(e2e::TextsUnder(Icon()), "RACE 0/3");

    // The first win on the board; the level bot's finder does not win every later level, so the
    // next two come as the level screen's won-level event.
    ASSERT_NO_FATAL_FAILURE(WinALevel());
    EXPECT_EQ(race->GetSelfCupCount(), 1);
    EXPECT_EQ(ActivityZurHelper::GetSystem(11)->GetSelfCupCount(), 1) << "what the level screens read";
    for (int cups = 2; cups <= 3; ++cups) {
        Basic::EventBus::EventBus::Trigger("LevelFinish");
        EXPECT_EQ(race->GetSelfCupCount(), cups);
    }
    ASSERT_EQ(race->GetState(), ActivityState::Completed);
    EXPECT_EQ(race->GetCurrentPlayer()->GetRank(), 1);
    EXPECT_EQ(race->CurrentRankRewardText(), "100_100");

    // The flow's rank popup: its button pays the rank's coins and offers the next race.
    const auto coins = e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin);
    ASSERT_NO_FATAL_FAILURE(RunTheFlowAndPress<ActivitySpaceRace::SpaceRaceRankPopup>());
    EXPECT_NE(shown_.find("Congratulations! You finished 3 grades and won a reward!"), std::string::npos);
    EXPECT_NE(shown_.find("1. You  3/3"), std::string::npos);
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins + 100);
    // The claimed race is in the player state in the same turn as its coins.
    const auto saved = ZurTile::TileService::Instance()->DurnelApi().LoadBytes("ZurKey_ActivityUserData_11");
    ASSERT_TRUE(saved);
    ActivitySpaceRace::SpaceRaceRecord stored;
    stored.ParseFrom(*saved);
    EXPECT_EQ(stored.GetGrade(), 2);
    EXPECT_EQ(race->GetGrade(), 2);
    EXPECT_EQ(race->GetRequirement(), 4);
    EXPECT_EQ(race->GetState(), ActivityState::CanJoin) << "the next race";
    EXPECT_EQ(race->GetSelfCupCount(), 0);
    EXPECT_FALSE(race->GrantAndClaimRankReward()) << "paid once";
    EXPECT_TRUE(ActivitySpaceRace::SpaceRacePopupFlow::CanShowJoinPopup()) << "the next race's start popup";

    // The next race: a win, then a lost level takes the cups and the icon says so.
    ASSERT_TRUE(race->ClaimJoinReward());
    Basic::EventBus::EventBus::Trigger("LevelFinish");
    EXPECT_EQ(race->GetSelfCupCount(), 1);
    Basic::EventBus::EventBus::Trigger("LevelFail");
    EXPECT_EQ(race->GetSelfCupCount(), 0);
    EXPECT_EQ(race->GetState(), ActivityState::Active);
    road_.RunFor(1.1);
    EXPECT_EQ(e2e::TextsUnder(Icon()), "RACE You lost your progress");

    // The loop's end expires the race with nobody at the requirement: the loop finishes and the
    // next week's loop, current already, is joinable at grade 1.
    const auto end = race->GetInfo().GetLoopInfo()->EndTime;
    SetNow(end.AddSeconds(1));
    road_.RunFor(1.5);
    EXPECT_EQ(race->GetState(), ActivityState::CanJoin) << "the next loop";
    EXPECT_EQ(race->GetInfo().GetLoopInfo()->StartTime, end);
    EXPECT_EQ(race->GetGrade(), 1);
    EXPECT_EQ(race->RaceRecord()->LoadFinishInfo().size(), 1u) << "the week is recorded as finished";
    EXPECT_EQ(race->GetSelfCupCount(), 0);
    road_.Quit();
}

}  // namespace
