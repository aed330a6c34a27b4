// The race statistics module in the whole game, started by the game's own start-up on an empty
// data folder: its packaged asset opens, the race route events reach its records, the records are
// saved in the player's state and the ES common field lists them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activities/activity_es_common_field.h"
#include "activities/i_activity_race_stats_logic_script.h"
#include "activities/race_stats/race_stats_data.pb.h"
#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "launch/game/tests/e2e_road.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/host/tile_service.h"
#include "testing/log/log_recorder.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Activities::IActivityRaceStatsLogicScript;
using e2e::GameRoad;

// Looks the module up again on each call and gives null while its script is not there, so the test
// asserts the result once after the start before it chains calls on it.
Corvane::Activities::IDataQueryService* Stats() {
    auto* script = Zur::ZurHelper::GetZurLogic<IActivityRaceStatsLogicScript>();
    return script ? script->GetStatsService() : nullptr;
}

// The assertion in here ends only this helper, not the test that calls it, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop when there is no boot to emit on.
void EmitRoute(const std::string& name, Logic::Dictionary payload) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    ASSERT_TRUE(boot);
    boot->Emit(boot->NewContext("test", ""), name, Logic::Object(std::move(payload)));
}

// lines_ is declared before engine_ and road_, so it is destroyed after them and lines logged
// while they shut down still have a vector to go to.
class HeadlessRaceStatsRoad : public ::testing::Test {
protected:
    // The recorder joins before the test body starts the game; added later, it would miss a launch
    // failure and the check for one would pass unseen.
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&lines_));
    }
    bool Fatal(const std::string& containing) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const corvane::testing::LoggedLine& line) {
            return line.fatal && line.msg.find(containing) != std::string::npos;
        });
    }

    std::vector<corvane::testing::LoggedLine> lines_;
    engine::Engine engine_;
    GameRoad road_{engine_};
};

TEST_F(HeadlessRaceStatsRoad, TheModuleOpensCountsARaceSavesItAndTheEsFieldListsIt) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "race_stats" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    // The path has to point at the emptied folder before StartToHome, or the start could load
    // records of an earlier run and the counts of one below would not hold.
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    EXPECT_FALSE(Fatal("Launch ZurActivityRaceStats Failed"));
    ASSERT_TRUE(Stats()) << "the module opened from its packaged asset";
    EXPECT_TRUE(Corvane::Activities::ActivityEsCommonField().EsCommonFields().Count() == 0)
        << "no record, no field";

    ASSERT_NO_FATAL_FAILURE(
        EmitRoute("EventActivityRaceStart", Logic::Dictionary{{"activityId", Logic::Object(11)}}));
    ASSERT_NO_FATAL_FAILURE(
        EmitRoute("EventActivityRaceEnd",
                  Logic::Dictionary{{"activityId", Logic::Object(11)}, {"isWin", Logic::Object(true)}}));
    // The records are read two frames after the emits, so the handling need not be finished inside
    // Emit. One start and one won end for activity 11 must give one race and one win.
    road_.RunFrames(2);
    const auto record = Stats()->GetRecord(11);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->LtRaceCount(), 1);
    EXPECT_EQ(record->LtWinCount(), 1);
    EXPECT_EQ(Stats()->GetRecentlyRaceInfo(11), std::make_pair(true, 1));

    // Reads the stored bytes instead of asking the module again: a record that lived only in
    // memory would pass the checks above and fail here.
    const auto bytes =
        ZurTile::TileService::Instance()->DurnelApi().LoadBytes("ZurKey_ActivityRaceStatsData");
    ASSERT_TRUE(bytes) << "saved in the player's state";
    ActivityRaceStats::Pb::UserData saved;
    ASSERT_TRUE(saved.ParseFromString(*bytes));
    // Must stop the test on a wrong size, since the next line indexes element 0.
    ASSERT_EQ(saved.racerecords_size(), 1);
    EXPECT_EQ(saved.racerecords(0).value().ltwincount(), 1);

    const auto fields = Corvane::Activities::ActivityEsCommonField().EsCommonFields();
    const auto* text = fields.Get(Corvane::Activities::ActivityEsCommonField::Key).As<std::string>();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "11_0_0");
    road_.Quit();
}

}  // namespace
