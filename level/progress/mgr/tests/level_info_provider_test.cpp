// The level info of a level number: its parts from the level list, the coin loop, the play
// counter and the hand-made level of the developer tools.
#include "level/progress/mgr/level_info_provider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/logic/value.h"
#include "core/platform/date_time_utils.h"
#include "level/difficulty/level_select_helper.h"
#include "level/progress/mgr/level_info_utils.h"
#include "level/progress/mgr/level_play_counter.h"
#include "level/progress/mgr/loading_helper.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"

namespace {

using namespace Corvane::Home::Level;
using levelmgrtest::LevelRow;
using levelmgrtest::ListRow;

// Feeds the provider from small tables written by each test. Rows pass through the client config
// first, so the table parsing is exercised as well.
class LevelInfoProviderTest : public levelmgrtest::LevelMgrTest {
protected:
    // A provider over these tables, read as the level manager reads them.
    void Use(const std::string& listRows, const std::string& levelRows) {
        tables->SetTableText("config_level_list", levelmgrtest::kListHead + listRows);
        tables->SetTableText("config_level", levelmgrtest::kLevelHead + levelRows);
        LevelInfoProvider::ListRows list;
        // The list keeps the order of the table, and the provider's index is the position in it,
        // not the number in the row.
        for (const auto& row :
             *Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::ConfigLevelListRawMeta>())
            list.push_back(std::make_shared<ConfigLevelListRow>(*row));
        LevelInfoProvider::LevelRows levels;
        // Level rows are keyed by id, so of two rows with the same id the later one would stay.
        for (const auto& row :
             *Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::ConfigLevelRawMeta>())
            levels[row->LevelId] = std::make_shared<ConfigLevelRow>(*row);
        provider.Init(&valueTests, std::move(list), std::move(levels));
    }
    static std::vector<std::string> PartIds(const LevelInfo& info) {
        std::vector<std::string> ids;
        for (const auto& part : info.PartInfos()) ids.push_back(part.PartRawMeta()->LevelId());
        return ids;
    }
    // Counts fatal lines that contain the text and have exactly this priority, so a message logged
    // at another priority does not count.
    int Logged(const std::string& text, const std::string& priority) const {
        int n = 0;
        for (const auto& line : lines)
            n += line.fatal && line.msg.find(text) != std::string::npos && line.level == priority;
        return n;
    }

    // Declared before the provider, which keeps a plain pointer to it; members are destroyed in
    // reverse order, so the pointer stays valid for the provider's whole life.
    ValueTest::ValueTestManager valueTests;
    LevelInfoProvider provider;
};

// The rows cover the odd id texts: a trailing separator, an empty id in the middle, an unknown id
// and separators only. Empty ids are skipped, and the order of the others is kept even where it
// differs from the level table.
TEST_F(LevelInfoProviderTest, PartsFollowTheListRowsIdsInOrder) {
    Use(ListRow(1, "A|B|") + ListRow(2, "B||A", 2) + ListRow(3, "Missing", 1) + ListRow(4, "A", 7) +
            ListRow(5, "|"),
        LevelRow("A") + LevelRow("B"));

    auto first = provider.GetLevelInfoByIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PartIds(*first), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(PartIds(*provider.GetLevelInfoByIndex(1)), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(provider.GetLevelInfoByIndex(1)->LevelType(), LevelType::SuperHard);

    auto missing = provider.GetLevelInfoByIndex(2);
    ASSERT_NE(missing, nullptr) << "an id that matches no row gives a level without parts";
    // Callers must tell two results apart: an unknown id still gives a level with its type but an
    // empty part list, while a row without ids gives null.
    EXPECT_TRUE(missing->PartInfos().empty());
    EXPECT_EQ(missing->LevelType(), LevelType::Hard);

    EXPECT_EQ(provider.GetLevelTypeByIndex(3), LevelType::Normal) << "type 7 is no level type";
    EXPECT_EQ(provider.GetLevelInfoByIndex(4), nullptr) << "no id at all";

    // Five rows make 5 the first index past the end. The log is counted before the type lookup
    // below, so the single line belongs to this call.
    EXPECT_EQ(provider.GetLevelInfoByIndex(5), nullptr);
    EXPECT_EQ(Logged("Level index exceeds bounds", "P1"), 1);
    EXPECT_EQ(provider.GetLevelTypeByIndex(5), LevelType::Normal);
}

// The expected values come from the same selection helper, so this checks how the provider passes
// its arguments on, not the selection rules themselves.
TEST_F(LevelInfoProviderTest, EachPartTakesTheVariantTheDifficultySelectionChooses) {
    Use(ListRow(1, "A") + ListRow(2, "A|B"), LevelRow("A") + LevelRow("B"));
    // Index 0 has one part and index 1 has two, so the loop covers both kinds of level.
    for (std::int32_t i : {0, 1}) {
        const auto listRow = provider.GetLevelListRawMeta(i);
        // The start index is worked out once from the list row and then handed to the choice for
        // each part.
        const auto [start, status] = ZurLevelDda::LevelSelectHelper::GetK1DupParaIndex(listRow);
        const bool useNew = ZurLevelDda::LevelSelectHelper::ShouldUseNewDDA(listRow);
        const auto info = provider.GetLevelInfoByIndex(i);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->DDALevelStatus(), status);
        EXPECT_EQ(info->DDALevelId(), 0);
        for (const auto& part : info->PartInfos())
            EXPECT_EQ(part.DupIndex(), ZurLevelDda::LevelSelectHelper::GetKnDupParaIndex(part.PartRawMeta(),
                                                                                         useNew, i, start));
    }
}

TEST_F(LevelInfoProviderTest, TheLevelRowOfAListRowIsTheOneNamedByItsWholeIdText) {
    Use(ListRow(1, "A") + ListRow(2, "A|B") + ListRow(3, "Missing"), LevelRow("A") + LevelRow("B"));
    ASSERT_NE(provider.GetLevelRawMeta(0), nullptr);
    EXPECT_EQ(provider.GetLevelRawMeta(0)->TemplateId(), "T_A");
    // "A|B" is looked up as one id and matches no row, although A and B both exist.
    EXPECT_EQ(provider.GetLevelRawMeta(1), nullptr);
    EXPECT_EQ(provider.GetLevelRawMeta(2), nullptr);
    EXPECT_EQ(provider.GetLevelRawMeta(3), nullptr);
    // One line each for the two-part level, the unknown id and the index past the end; the lookups
    // of index 0 add none.
    EXPECT_EQ(Logged("Level not config", "P1"), 3);
}

// One row of the coin table below: the client settings, a level number and the expected pair of
// coins and ad multiple.
struct CoinCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> values;
    std::int32_t level;  // from 1
    std::pair<std::int32_t, std::int32_t> expected;
    // With null the test demands that no P0 line mentions "LevelCoinConfig" at all.
    const char* log;  // a P0 line expected, or null
};

// Lets the test framework print a case by its name when it fails.
std::ostream& operator<<(std::ostream& os, const CoinCase& c) {
    return os << c.name;
}

class CoinLoop : public LevelInfoProviderTest, public ::testing::WithParamInterface<CoinCase> {};

// Neither list sets a start level, so these cases run with the default, which the expected values
// place at 21.
const std::vector<std::pair<std::string, std::string>> kLoops{{"level_coin_loop_range", "10|20|30"},
                                                              {"level_coin_loop_rv_range", "2|3|4"}};

TEST_P(CoinLoop, GivesTheLoopEntryFromTheStartLevelOnElseThePlainPair) {
    const CoinCase& c = GetParam();
    SetClientValues(c.values);
    // Cases count levels from 1 and the method from 0, hence the subtraction.
    EXPECT_EQ(LevelInfoProvider::GetLevelCoinAndRewardMulti(c.level - 1), c.expected);
    EXPECT_EQ(Logged(c.log ? c.log : "LevelCoinConfig", "P0"), c.log ? 1 : 0);
}

// The entry is (level - start) modulo the loop length. From start 21, level 23 gives 2 and the
// third entry, 30 and 4; level 24 gives 3 % 3 = 0 and wraps to the first. With start 5 and two
// entries, level 6 gives 1, so 50 and 9. A missing list or lists of different lengths give the
// default pair and a log line, even at level 3, below the start, so the lists are checked before
// the level is.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinLoop,
    ::testing::Values(CoinCase{"BelowTheStart", kLoops, 20, {20, 6}, nullptr},
                      CoinCase{"FirstEntryAtTheStart", kLoops, 21, {10, 2}, nullptr},
                      CoinCase{"ThirdEntry", kLoops, 23, {30, 4}, nullptr},
                      CoinCase{"LoopsAround", kLoops, 24, {10, 2}, nullptr},
                      CoinCase{"OwnDefaultsAndStart",
                               {{"level_coin_loop_start_level", "5"},
                                {"level_coin_default", "7"},
                                {"level_coin_rv_default", "3"},
                                {"level_coin_loop_range", "40|50"},
                                {"level_coin_loop_rv_range", "8|9"}},
                               4,
                               {7, 3},
                               nullptr},
                      CoinCase{"OwnStartSecondEntry",
                               {{"level_coin_loop_start_level", "5"},
                                {"level_coin_loop_range", "40|50"},
                                {"level_coin_loop_rv_range", "8|9"}},
                               6,
                               {50, 9},
                               nullptr},
                      CoinCase{"LengthsDifferEvenBelowTheStart",
                               {{"level_coin_loop_range", "10|20|30"}, {"level_coin_loop_rv_range", "2|3"}},
                               3,
                               {20, 6},
                               "LevelCoinConfig error coinLoopRange: 10|20|30 rewardMultipleRange: 2|3"},
                      CoinCase{"NoMultipleLoop",
                               {{"level_coin_loop_range", "10|20|30"}},
                               30,
                               {20, 6},
                               "LevelCoinConfig error coinLoopRange or rewardMultipleRange is null"},
                      CoinCase{"NothingConfigured", {}, 30, {20, 6}, "is null"}),
    [](const auto& info) { return std::string(info.param.name); });

// Index 19 is level 20, just below the loop, and takes the default 20 coins. Index 21 is level 22,
// the second loop entry, which is also 20 coins, so only the multiple 3 shows that the loop was
// used.
TEST_F(LevelInfoProviderTest, ALevelInfoCarriesTheCoinsOfItsLevelNumber) {
    SetClientValues(kLoops);
    std::string list;
    for (int n = 1; n <= 22; ++n) list += ListRow(n, "A");
    Use(list, LevelRow("A"));
    EXPECT_EQ(provider.GetLevelInfoByIndex(19)->LevelCoin(), 20);
    EXPECT_EQ(provider.GetLevelInfoByIndex(21)->LevelCoin(), 20);
    EXPECT_EQ(provider.GetLevelInfoByIndex(21)->LevelMultiple(), 3);
}

TEST_F(LevelInfoProviderTest, ThePlayCountBelongsToTheLevelCountedLast) {
    using Counter = LevelPlayCounter;
    struct Case {
        const char* stored;
        std::int32_t level, count;
    };
    // Levels 1 and 2 guard against matching a part of the stored number 12. The others hold an
    // empty text, a count that is no number, a missing count and a second separator, all of which
    // read as 0.
    const Case cases[] = {
        {"12+++3", 12, 3}, {"12+++3", 1, 0}, {"12+++3", 2, 0},      {"", 12, 0},
        {"12+++x", 12, 0}, {"12+++", 12, 0}, {"12+++3+++4", 12, 0},
    };
    for (const Case& c : cases) {
        prefs->strings[Counter::KeyEnterCount] = c.stored;
        EXPECT_EQ(Counter::GetPlayCount(c.level), c.count) << c.stored << " level " << c.level;
    }
    prefs->strings[Counter::KeyEnterCount] = "12+++3";
    Counter::RecordPlayCount(12);
    EXPECT_EQ(prefs->strings[Counter::KeyEnterCount], "12+++4");
    // Only one level fits in the text, so counting level 1 discards the 4 entries of level 12.
    Counter::RecordPlayCount(1);
    EXPECT_EQ(prefs->strings[Counter::KeyEnterCount], "1+++1") << "another level starts afresh";
    EXPECT_EQ(Counter::GetPlayCount(12), 0);
}

TEST(LevelInfoUtilsTest, AHandMadeLevelIsOneRowNamedAfterItsTemplate) {
    const LevelPartInfo part = LevelInfoUtils::CreateLevelManually("T9", 8, 42, 60, 7);
    ASSERT_NE(part.PartRawMeta(), nullptr);
    EXPECT_EQ(part.PartRawMeta()->LevelId(), "T9");
    EXPECT_EQ(part.PartRawMeta()->TemplateId(), "T9");
    // The numbers appear in the order of the arguments, and variant 0 is the one the part points
    // at.
    EXPECT_EQ(part.PartRawMeta()->GetDupPara(0), "8|42|60|7");
    EXPECT_EQ(part.DupIndex(), 0);
}

}  // namespace

namespace {

// Turns each level click report into one readable text. It writes into a vector it does not own,
// so that vector has to outlive the logger.
class ClickReports final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit ClickReports(std::vector<std::string>* out) : out_(out) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        // Other events sent through the same log are ignored, so they cannot disturb the exact
        // comparison in the test.
        if (eventName != "level_click") return;
        out_->push_back(std::to_string(platform) + " level " +
                        std::to_string(Logic::Value::IntValue(param.Get("level_index"))) + " test " +
                        std::to_string(Logic::Value::IntValue(param.Get("level_value_test"))));
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<std::string>* out_;
};

// Follows one click through both reports and the clock. The clock is moved by hand, so the result
// is exactly 1500 and does not depend on how fast the test runs.
TEST_F(LevelInfoProviderTest, TheLoadingTimeRunsFromTheLevelClickToTheEndOfTheSetUp) {
    std::vector<std::string> reports;
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<ClickReports>(&reports));
    Corvane::Loading::LoadingHelper::OnLevelClick(12, true);
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(1500);
    Corvane::Loading::LoadingHelper::OnLoadingFinish();
    EXPECT_EQ(Corvane::Loading::LoadingHelper::LoadingMilliSeconds(), 1500);
    // The leading 2 is the platform passed to the log, and the flag true arrives as 1.
    EXPECT_EQ(reports, std::vector<std::string>{"2 level 12 test 1"});
    EXPECT_EQ(abLog->calls, std::vector<std::string>{"level_click 1"});
    // The logger still points at the local vector, so the log is reset before that vector goes out
    // of scope.
    Infrastructure::ServerLogs::ServerLog::ResetForTests();
}

}  // namespace
