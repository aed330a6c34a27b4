// The golden-tile treasure in the whole game on its shipped rows, under a fixed clock: a player
// at level 22 returns home while a loop runs, the treasure joins by itself, the next level
// carries golden tiles and shows their counter, the won level fills the track, and the claim
// of a completed task with its grant pays once; the same win fills the star chests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "activities/activity_zur_helper.h"
#include "activities/contests/star_chest/collect_star_system.h"
#include "activities/contests/treasure/treasure_system.h"
#include "activities/core/persist_helper.h"
#include "board/game/level_statistics.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "launch/game/tests/e2e_road.h"
#include "play/top/core_play_golden_collect.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"

namespace {

namespace fs = std::filesystem;
namespace Activity = Corvane::ServerData::Requests::ActivityRelated;
using Activity::ActivityType;
using Activity::Enums::ActivityState;
using Activity::Enums::TaskRewardState;
using Activity::Systems::Treasure::TreasureSystem;
using Corvane::ServerData::Requests::Request;
using QxFramework::DateTime;

bool DoAction(const std::string& action, const Logic::List& args = {}) {
    return Corvane::ServerData::Actions::ActionCollection::TryDoAction(action, args);
}

ActivityState GoldenState() {
    auto info = Request::GetInfo<Activity::System::Interface::IInfo>(ActivityType::GoldenTreasure);
    return info ? info->GetState() : ActivityState::NotEnable;
}

class TreasureRoad : public ::testing::Test {
protected:
    TreasureRoad() {
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "treasure_road" / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
        // Tuesday of a cycle: the shipped treasure loops cover every day of it.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 2, 24, 10)));
    }
    ~TreasureRoad() override { QxFramework::DateTimeUtils::ResetClockForTests(); }
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(TreasureRoad, APlayerFromLevel22MeetsGoldenTilesAndTheWonLevelFillsTheTrack) {
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    EXPECT_EQ(GoldenState(), ActivityState::NotEnable) << "below the treasure's start level";
    auto* icon = e2e::FindUnder(road_.Home()->GetGameObject(), "GoldenTreasureIcon");
    ASSERT_TRUE(icon) << "the icon is in the home entrance";
    EXPECT_FALSE(icon->ActiveInHierarchy()) << "no icon before the start level";
    ASSERT_TRUE(DoAction("level_jump", {Logic::Object(22)}));
    ASSERT_TRUE(DoAction("back_to_home"));
    ASSERT_EQ(GoldenState(), ActivityState::Active) << "the treasure joins as soon as it opens";
    road_.RunFor(0.5);
    EXPECT_TRUE(icon->ActiveInHierarchy()) << "the icon shows from level 22";
    auto system = Request::GetSystem<TreasureSystem>(ActivityType::GoldenTreasure);
    ASSERT_TRUE(system);
    ASSERT_FALSE(system->GetAllTasks().empty());
    EXPECT_TRUE(system->CanReplaceTiles());

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayAndEnterTheLevel());
    auto* game = e2e::CurrentGame::Find();
    ASSERT_TRUE(game && game->LevelStatistics());
    const std::int32_t placed = game->LevelStatistics()->GoldenTileTotal;
    EXPECT_GT(placed, 0) << "the level carries golden tiles";
    auto* view = road_.PlayView();
    ASSERT_TRUE(view);
    auto* golden =
        view->GetGameObject()
            ->GetComponentInChildren<Corvane::GamePlayer::View::CorePlay::Top::CorePlayGoldenCollect>();
    ASSERT_TRUE(golden);
    EXPECT_TRUE(golden->IsShowing()) << "their counter shows in the top bar";

    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    road_.GoHomeAndWatchTheCoins();
    // Every golden tile collected: the shipped all-collected factor 2 on a level of factor 1 or
    // more, cut to the track.
    EXPECT_GE(system->GetTotalKeysCount(), 2 * placed < 34 ? 2 * placed : 34);
    // The same win fed the star chests with its stars.
    auto chests = std::dynamic_pointer_cast<ActivityCollectStar::ICollectStar>(
        Corvane::Activities::ActivityZurHelper::GetSystemBase(101));
    ASSERT_TRUE(chests) << "the star chests' module opened";
    EXPECT_GT(chests->GetCollectStarNum(), 0);
    EXPECT_EQ(chests->GetCurActivityState(), Corvane::Activities::ActivityState::Active);
    auto first = system->GetAllTasks().front();
    ASSERT_EQ(first->GetFreeReward().GetTaskRewardState(), TaskRewardState::Available);

    const auto coins = [] { return e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin); };
    const std::int32_t before = coins();
    ASSERT_TRUE(
        DoAction("claim_reward", {Logic::Object(70), Logic::Object(first->GetTaskId()), Logic::Object(1)}));
    ASSERT_TRUE(DoAction("gain_assets", {Logic::Object(std::string("100_50")),
                                         Logic::Object(std::string("golden_treasure"))}));
    EXPECT_EQ(first->GetFreeReward().GetTaskRewardState(), TaskRewardState::Claimed);
    EXPECT_EQ(coins() - before, 50);
    // A second claim of the same reward changes nothing.
    const std::int32_t unclaimed = system->GetUnclaimedRewardCount();
    ASSERT_TRUE(
        DoAction("claim_reward", {Logic::Object(70), Logic::Object(first->GetTaskId()), Logic::Object(1)}));
    EXPECT_EQ(system->GetUnclaimedRewardCount(), unclaimed);
    EXPECT_EQ(first->GetFreeReward().GetTaskRewardState(), TaskRewardState::Claimed);
    road_.Quit();
}

}  // namespace
