// The streak event modules in the whole game, started by the game's own start-up on an empty data
// folder: their module objects stand under the bootstrap root, a level won below the props
// carnival's start level counts nothing, and the first level change at its start level starts
// the run with the packaged target.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "activities/streaks/props_carnival/props_carnival_data.h"
#include "activities/streaks/props_carnival/props_carnival_module.h"
#include "activities/streaks/props_carnival/zodid_azodadev_data_logic.h"
#include "activities/streaks/props_carnival/zodid_azodadev_popups.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_data_logic.h"
#include "activities/streaks/sweet_flight/sweet_flight_module.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "launch/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "modules/act/i_zur_act_service.h"
#include "state/store/corvane_durnel.h"
#include "state/store/user_asset.h"

namespace {

namespace fs = std::filesystem;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using e2e::GameRoad;
using ZurActivityZodidAzodadevInterface::Scheme;

class HeadlessStreaksRoad : public ::testing::Test {
protected:
    engine::Engine engine_;
    GameRoad road_{engine_};
};

TEST_F(HeadlessStreaksRoad, TheCarnivalWaitsForItsStartLevelThenStartsItsRun) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "streaks" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());

    engine::GameObject* root = Corvane::Assets::Bootstrap::RootObject();
    ASSERT_TRUE(root);
    engine::GameObject* carnival = root->FindChild(ZurActivityZodidAzodadev::ModuleObjectName);
    engine::GameObject* flight = root->FindChild(ZurActivityDivozAdudoz::ModuleObjectName);
    ASSERT_TRUE(carnival && flight);
    auto* rule = carnival->GetComponent<ZurActivityZodidAzodadev::ZodidAzodadevActivityDataLogic>();
    ASSERT_TRUE(rule);
    EXPECT_TRUE(
        carnival->GetComponent<ZurActivityZodidAzodadev::ZodidAzodadevShowRewardPopupFlowChancePlugin>());
    EXPECT_TRUE(flight->GetComponent<ZurActivityDivozAdudoz::DivozAdudozDataLogic>());
    EXPECT_TRUE(road_.RunUntil([rule] { return rule->IsDataReady(); }, 5));
    EXPECT_EQ(Scheme().TargetProgress.As(), 0) << "not before level 18";

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    road_.GoHomeAndWatchTheCoins();
    EXPECT_EQ(Scheme().CurProgress.As(), 0) << "a win below the start level counts nothing";

    // The player has reached the start level: the next level change starts the run.
    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(18);
    Zur::IZurActService::GetInstance()->Act(Zur::ZurActTileLevelIndexChange{});
    road_.RunFrames(5);
    EXPECT_EQ(Scheme().TargetProgress.As(), 5);
    EXPECT_EQ(Scheme().LtStartCount.As(), 1);

    // One win short of the target, the next won level activates the event: its item is paid and,
    // back home, the popup flow presents the reward.
    Scheme().CurProgress.Set(nullptr, 4);
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    EXPECT_EQ(Scheme().CurProgress.As(), 5);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::props_carvinal), 1);
    EXPECT_TRUE(Scheme().NeedToShowRewardPopup.As());
    road_.GoHomeAndWatchTheCoins();
    EXPECT_TRUE(road_.RunUntil([] { return !Scheme().NeedToShowRewardPopup.As(); }, 10))
        << "the flow never presented the reward";
    road_.Quit();
}

}  // namespace
