/*
 * Plays races into the statistics module through its change observer and checks the records and
 * streaks read back from its stats service, the bytes it saves and the bot tuning that follows
 * from the results. The fixture opens the module by stepping its Open routine by hand and gives it
 * the type of a fake attribute store. That store keeps its bytes and a log of the written keys in
 * function-local statics, so they outlive the module and can be carried over a restart. Saving
 * goes by frames, so a test has to run one before it looks at the log.
 */
#include "activities/race_stats/activity_race_stats.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "activities/activity_pvp_bot_dda.h"
#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "modules/app/launch/zur_component_type.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/host/tile_host_apis.h"
#include "state/config/csv_table_source.h"

namespace {

using ActivityRaceStats::ActivityRaceStatsLogicScript;
using ActivityRaceStats::Const;
using ActivityRaceStats::RaceRecord;

// Static, so the bytes survive when the module and its store component are destroyed. That is what
// makes a restart testable, and also why the fixture has to clear them between tests.
std::map<std::string, std::string>& Stored() {
    static std::map<std::string, std::string> bytes;
    return bytes;
}

// One entry for each save, in order and with duplicates, so comparing the whole list checks the
// number of writes as well as the key.
std::vector<std::string>& Writes() {
    static std::vector<std::string> keys;
    return keys;
}

// The attribute store the module is handed: bytes by key in this process.
class FakeDurnel final : public engine::Behaviour, public ZurTile::ITileDurnel {
public:
    void SaveBytes(const std::string& key, const std::string& bytes) override {
        Stored()[key] = bytes;
        Writes().push_back(key);
    }
    std::optional<std::string> LoadBytes(const std::string& key) override {
        // A key that was not saved answers nullopt, which is distinct from a key saved with empty
        // bytes.
        auto found = Stored().find(key);
        if (found == Stored().end()) return std::nullopt;
        return found->second;
    }
    // From here on the interface is filled with fixed answers and empty bodies; the tests look
    // only at the byte store.
    std::int32_t GetAssetCount(ZurTile::AssetEnum) override { return 0; }
    void ChangeAssetByCount(ZurTile::AssetEnum, std::int32_t, const std::string&) override {}
    void GainRewardAndReport(const std::string&, const std::string&) override {}
    void UseProp(std::int32_t, const std::string&, const std::string&) override {}
    void AddObserver(ZurTile::AssetEnum, ZurTile::AssetObserver) override {}
    void RemoveObserver(ZurTile::AssetEnum, const ZurTile::AssetObserver&) override {}
    std::int32_t GetCurrentLevel() override { return 1; }
    void OnLevelChange(ZurTile::LevelChangeAction, engine::Component*) override {}
    void OffLevelChange(const ZurTile::LevelChangeAction&) override {}
    std::int32_t GetLevelCost() override { return 0; }
    std::map<std::int32_t, std::int32_t> GetLevelCostDict() override { return {}; }
};

// The module receives the store's type and not an instance, so a test holds no pointer to the fake
// and inspects it through Stored() and Writes().
Logic::Object OpenData() {
    return Logic::Object(Logic::Dictionary{
        {Const::StartupParamTileDurnelComponentType,
         Logic::Object::Make<Zur::ZurComponentType>(Zur::ZurComponentType::Of<FakeDurnel>())}});
}

class RaceStatsTest : public ::testing::Test {
protected:
    RaceStatsTest() {
        Stored().clear();
        Writes().clear();
    }

    // A module as the packaged asset builds it, opened to its end.
    ActivityRaceStatsLogicScript* Open(engine::GameObject* parent = nullptr) {
        auto* object = engine::GameObject::Create("ActivityRaceStats", parent);
        auto* script = object->AddComponent<ActivityRaceStatsLogicScript>();
        auto opening = script->Open(nullptr, OpenData());
        // The routine is stepped to its end in place, with no frame between the steps. A later
        // RunFrames(1) is thus the first frame after opening, which the tests that count writes
        // depend on.
        while (opening.MoveNext()) {
        }
        return script;
    }
    // The process ends and a new one opens the module on the same store.
    ActivityRaceStatsLogicScript* Restart(ActivityRaceStatsLogicScript* script) {
        // The script passed in must not be used after this; callers take the returned one. The
        // frame lets the destruction finish before the second module opens, and the static store
        // is deliberately left as it is.
        engine::Object::Destroy(script->GetGameObject());
        engine.RunFrames(1);
        return Open();
    }

    // A fixture member, so the engine exists before the test body creates its first game object
    // and stays until the test is over.
    engine::Engine engine;
};

// One row: the results played on an empty store and the record expected after the last of them. No
// case starts a loop, so wins and fails also serve as the expected loop counts.
struct StreakCase {
    const char* name;
    std::vector<bool> results;  // race results in order, true for a win
    std::int32_t status, streak, wins, fails;
};

TEST_F(RaceStatsTest, RaceResultsCountUpAndTheStreakFollowsTheLastEqualResults) {
    const std::vector<StreakCase> cases{
        {"one win", {true}, RaceRecord::StatusWin, 1, 1, 0},
        {"two wins", {true, true}, RaceRecord::StatusWin, 2, 2, 0},
        {"two wins then a loss", {true, true, false}, RaceRecord::StatusFail, 1, 2, 1},
        {"a first loss on a fresh record", {false}, RaceRecord::StatusFail, 1, 0, 1},
        {"three losses", {false, false, false}, RaceRecord::StatusFail, 3, 0, 3},
        {"a loss then a win", {false, true}, RaceRecord::StatusWin, 1, 1, 1},
    };
    for (const auto& c : cases) {
        // Each case races the same activity id, so the record saved by the case before has to go
        // before the module opens and loads.
        Stored().clear();
        auto* script = Open();
        auto* observer = script->RaceChangeObserver();
        ASSERT_TRUE(observer);
        for (bool win : c.results) {
            observer->OnRaceStart(11);
            observer->OnRaceEnd(11, win);
        }
        const auto record = script->GetStatsService()->GetRecord(11);
        ASSERT_TRUE(record) << c.name;
        EXPECT_EQ(record->LtContinuousStatus(), c.status) << c.name;
        EXPECT_EQ(record->LtContinuousCount(), c.streak) << c.name;
        EXPECT_EQ(record->LtWinCount(), c.wins) << c.name;
        EXPECT_EQ(record->LtFailCount(), c.fails) << c.name;
        EXPECT_EQ(record->LoopWinCount(), c.wins) << c.name;
        EXPECT_EQ(record->LoopFailCount(), c.fails) << c.name;
        EXPECT_EQ(record->LtRaceCount(), static_cast<std::int32_t>(c.results.size())) << c.name;
        EXPECT_FALSE(record->IsInRace()) << c.name;
        // The recent info pairs "the last result was a win" with the length of the run: win, win,
        // loss gives (false, 1), and three losses give (false, 3).
        EXPECT_EQ(script->GetStatsService()->GetRecentlyRaceInfo(11),
                  std::make_pair(c.status == RaceRecord::StatusWin, c.streak))
            << c.name;
        // The frame comes before the next turn clears the store, so whatever this module still
        // writes cannot reach the next case.
        engine::Object::Destroy(script->GetGameObject());
        engine.RunFrames(1);
    }
}

TEST_F(RaceStatsTest, ALoopStartClearsOnlyTheLoopCountsAndARaceStartMarksTheRace) {
    auto* script = Open();
    auto* observer = script->RaceChangeObserver();
    observer->OnRaceStart(12);
    observer->OnRaceEnd(12, true);
    observer->OnRaceStart(12);
    observer->OnRaceEnd(12, false);
    observer->OnRaceStart(12);
    EXPECT_TRUE(script->GetStatsService()->GetRecord(12)->IsInRace());
    observer->OnRaceEnd(12, false);
    // The results so far are win, loss, loss, which gives 3 races, 1 win, 2 fails and a losing run
    // of 2. The loop start must zero the three loop counts and leave those lifetime values and the
    // run alone.
    observer->OnLoopStart(12);
    const auto record = script->GetStatsService()->GetRecord(12);
    EXPECT_EQ(record->LoopRaceCount(), 0);
    EXPECT_EQ(record->LoopWinCount(), 0);
    EXPECT_EQ(record->LoopFailCount(), 0);
    EXPECT_EQ(record->LtRaceCount(), 3);
    EXPECT_EQ(record->LtWinCount(), 1);
    EXPECT_EQ(record->LtFailCount(), 2);
    EXPECT_EQ(record->LtContinuousStatus(), RaceRecord::StatusFail);
    EXPECT_EQ(record->LtContinuousCount(), 2);
    observer->OnRaceStart(12);
    // Read before the race has ended: a race is counted at its start, while wins and fails are
    // counted at its end.
    EXPECT_EQ(script->GetStatsService()->GetRecord(12)->LoopRaceCount(), 1);
}

TEST_F(RaceStatsTest, ActivityIdsOfZeroOrLessChangeNothingAndAnUnracedActivityAnswersNoStreak) {
    auto* script = Open();
    auto* observer = script->RaceChangeObserver();
    for (std::int32_t id : {0, -3}) {
        observer->OnRaceStart(id);
        observer->OnRaceEnd(id, true);
        observer->OnLoopStart(id);
        // For such an id GetRecord answers null instead of making a record, so the list checked
        // below stays empty.
        EXPECT_EQ(script->GetStatsService()->GetRecord(id), nullptr);
        EXPECT_EQ(script->GetStatsService()->GetRecentlyRaceInfo(id), std::make_pair(false, 0));
    }
    EXPECT_TRUE(script->GetStatsService()->GetAllRecords().empty());
    engine.RunFrames(1);
    EXPECT_TRUE(Writes().empty()) << "nothing changed, nothing written";

    // Asking is enough to create the record for a valid id. The new record counts as a change,
    // hence the single write after the next frame.
    EXPECT_EQ(script->GetStatsService()->GetRecentlyRaceInfo(13), std::make_pair(false, 0));
    ASSERT_EQ(script->GetStatsService()->GetAllRecords().size(), 1u) << "the asked-for record is made";
    EXPECT_EQ(script->GetStatsService()->GetAllRecords()[0]->ActivityId(), 13);
    engine.RunFrames(1);
    EXPECT_EQ(Writes(), std::vector<std::string>{Const::SaveKey});
}

TEST_F(RaceStatsTest, TheStatisticsAreWrittenOnceAFrameWithEveryMemberAndKeptAcrossARestart) {
    auto* script = Open();
    // Three changes to two activities fall within one frame and must end in a single write of the
    // whole data.
    script->RaceChangeObserver()->OnRaceStart(101);
    script->RaceChangeObserver()->OnRaceEnd(101, true);
    script->RaceChangeObserver()->OnRaceStart(11);
    engine.RunFrames(1);
    EXPECT_EQ(Writes(), std::vector<std::string>{Const::SaveKey});

    ActivityRaceStats::Pb::UserData saved;
    ASSERT_TRUE(saved.ParseFromString(Stored()[Const::SaveKey]));
    ASSERT_EQ(saved.racerecords_size(), 2);
    // Records are saved in the order of their first use and not by id: 101 raced first and has
    // index 0, so 11 has index 1.
    const auto& racing = saved.racerecords(1);
    EXPECT_EQ(racing.key(), 11);
    EXPECT_TRUE(racing.value().has_ltwincount() && racing.value().has_loopfailcount() &&
                racing.value().has_ltcontinuousstatus() && racing.value().has_ltcontinuouscount())
        << "the zero members are written too";

    script = Restart(script);
    const auto won = script->GetStatsService()->GetRecord(101);
    EXPECT_EQ(won->LtWinCount(), 1);
    EXPECT_EQ(script->GetStatsService()->GetRecentlyRaceInfo(101), std::make_pair(true, 1));
    // Activity 11 was saved between its start and its end, so the mark of a running race has to
    // survive the restart too.
    EXPECT_TRUE(script->GetStatsService()->GetRecord(11)->IsInRace());
    EXPECT_EQ(script->GetStatsService()->GetAllRecords().size(), 2u);
}

TEST_F(RaceStatsTest, UnreadableSavedStatisticsAreKeptAsideAndTheModuleStartsAfresh) {
    const std::string bad("\xff\xff\xff\xff", 4);
    // The bytes must fail to parse as UserData, or the test would not reach the fallback.
    Stored()[Const::SaveKey] = bad;
    auto* script = Open();
    EXPECT_TRUE(script->GetStatsService()->GetAllRecords().empty());
    // The copy under the second key is already there when Open ends, before a frame has run, so
    // the later save to the main key cannot destroy the old bytes.
    EXPECT_EQ(Stored()[std::string(Const::SaveKey) + ".unreadable"], bad);
    script->RaceChangeObserver()->OnRaceStart(11);
    engine.RunFrames(1);
    ActivityRaceStats::Pb::UserData saved;
    ASSERT_TRUE(saved.ParseFromString(Stored()[Const::SaveKey]));
    EXPECT_EQ(saved.racerecords_size(), 1);
}

TEST_F(RaceStatsTest, AnOpenWithoutTheAttributeStoreTypeFailsAndKeepsNoStatistics) {
    auto* script =
        engine::GameObject::Create("ActivityRaceStats")->AddComponent<ActivityRaceStatsLogicScript>();
    // The data lacks the store type. The failure shows at the first step of the routine and not at
    // the call of Open, so the throw is expected from MoveNext.
    auto opening = script->Open(nullptr, Logic::Object(Logic::Dictionary{}));
    EXPECT_THROW(opening.MoveNext(), std::invalid_argument);
    EXPECT_EQ(script->GetStatsService(), nullptr);
    EXPECT_EQ(script->RaceChangeObserver(), nullptr);
}

// One row: the activity's array, the results played and the expected tuple, which starts with the
// length of the current run. The second and third entries apply after wins, the fourth and fifth
// after losses. Entries of 0 and -1 give 1.0 instead, as in the case of three losses. With four
// entries the tuple is (0, 1, 1) even after two wins.
struct TuningCase {
    const char* name;
    const char* regulate;  // the game value, none when empty
    std::vector<bool> results;
    std::tuple<std::int32_t, float, float> param;
};

TEST_F(RaceStatsTest, TheBotTuningFollowsTheRecentRunOfResultsAndTheActivitysArray) {
    const std::vector<TuningCase> cases{
        {"four entries are too few", "9|1.2|0.8|0", {true, true}, {0, 1.0f, 1.0f}},
        {"three losses", "9|1.2|0.8|0|-1", {false, false, false}, {3, 1.0f, 1.0f}},
        {"two wins", "9|1.2|0.8|0|-1", {true, true}, {2, 1.2f, 0.8f}},
        {"a loss after a win", "9|1.2|0.8|0.5|2", {true, false}, {1, 0.5f, 2.0f}},
        {"no array: the default ones", "", {true}, {1, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        Stored().clear();
        auto tables = Corvane::Config::CsvTableSource::Install();
        // The table has a header line and two filler rows before the data. The key is the activity
        // id followed by "_difficulty_regulate", and an empty regulate leaves the row out
        // altogether.
        tables->SetTableText(
            "config_server_game",
            std::string("Key,Value\n-,-\n-,-\n") +
                (*c.regulate ? std::string("11_difficulty_regulate,") + c.regulate + "\n" : std::string()));
        // DynamicParam below is given only an activity id and no script, so the module is opened
        // under the helper's parent here, where the other tests open it without a parent.
        auto* script = Open(Zur::ZurHelper::GetParent());
        for (bool win : c.results) {
            script->RaceChangeObserver()->OnRaceStart(11);
            script->RaceChangeObserver()->OnRaceEnd(11, win);
        }
        EXPECT_EQ(Corvane::Activities::ActivityPvpBotDDA::DynamicParam(11), c.param) << c.name;
        engine::Object::Destroy(script->GetGameObject());
        engine.RunFrames(1);
    }
    // The last module is destroyed and a frame has passed, so the neutral tuple has to come back
    // although results for activity 11 were played.
    EXPECT_EQ(Corvane::Activities::ActivityPvpBotDDA::DynamicParam(11), std::make_tuple(0, 1.0f, 1.0f))
        << "without the module";
}

}  // namespace
