/*
 * Checks the difficulty selection from its inputs to the chosen variant, with a plain config
 * object in place of the game. Each fixture test fills that object, which DDAConfig reads through
 * a source set in SetUp, and then calls the selector, the feature values or LevelSelectHelper. The
 * choice runs in steps: a threshold row turns player values into buckets, a parameter row matching
 * them gives a base from 1 to 10, and the index is one less. Saved choices go through
 * QxPreferences, so SetUp and TearDown reset global state around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/random.h"
#include "level/difficulty/dda_config.h"
#include "level/difficulty/dup_selector_v3.h"
#include "level/difficulty/feature_value_helper.h"
#include "level/difficulty/level_select_helper.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"

namespace dda_selection_test {

using Corvane::Home::Level::ConfigLevelListRow;
using Corvane::Home::Level::ConfigLevelRow;
using Corvane::Home::Level::IConfigLevelListRawMeta;
using Corvane::Home::Level::IConfigLevelRawMeta;
using QxFramework::QxPreferences;
using ZurLevelDda::DDAConfig;
using ZurLevelDda::FeatureValueHelper;
using ZurLevelDda::LevelSelectHelper;
using ZurLevelDda::Selector::V3::DupSelectorV3;
using ZurLevelDdaInterface::LevelDdaParam;
using ZurLevelDdaInterface::LevelDdaThreshold;
using namespace std::chrono_literals;

// The index goes in unchecked, so a test can also ask for level 0, which lies before a threshold
// row starting at 1.
std::shared_ptr<const IConfigLevelListRawMeta> ListRow(std::int32_t levelIndex, std::int32_t type = 0) {
    Corvane::Config::ConfigLevelListRawMeta row;
    row.LevelIndex = levelIndex;
    row.LevelId = "L" + std::to_string(levelIndex);
    row.LevelType = type;
    return std::make_shared<const ConfigLevelListRow>(row);
}

// A randomType of 1 makes the plain selector draw at random; with 0 it goes by the play count.
std::shared_ptr<const IConfigLevelRawMeta> LevelRow(std::int32_t randomType) {
    Corvane::Config::ConfigLevelRawMeta row;
    row.LevelId = "L1";
    row.RandomType = randomType;
    return std::make_shared<const ConfigLevelRow>(row);
}

// A level list of `count` levels.
class Levels : public Corvane::Home::Level::ILevelDataProvider {
public:
    explicit Levels(std::int32_t count) : count_(count) {}
    std::shared_ptr<const IConfigLevelListRawMeta> GetLevelListRawMeta(std::int32_t i) const override {
        // The argument counts from 0 and LevelIndex from 1. Null past either end lets a test run
        // off the list.
        return i >= 0 && i < count_ ? ListRow(i + 1) : nullptr;
    }
    std::shared_ptr<const IConfigLevelRawMeta> GetLevelRawMeta(std::int32_t) const override {
        return nullptr;
    }

private:
    std::int32_t count_;
};

// The bucket fields keep their defaults, which match a player whose buckets are all 0. An iap of 1
// makes the row count only under purchase protection.
LevelDdaParam Param(std::int32_t type, std::int32_t ddaParam, std::int32_t delta = 0, std::int32_t iap = 0) {
    LevelDdaParam row;
    row.ID = "p";
    row.LevelType = type;
    row.IapStatus = iap;
    row.DDAParam = ddaParam;
    row.DdaParamDelta = delta;
    return row;
}

// Only the asset bounds can be set; the other buckets stay 0 in these tests.
LevelDdaThreshold Threshold(std::int32_t startLevel, std::string assetBounds = "") {
    LevelDdaThreshold row;
    row.ID = "t" + std::to_string(startLevel);
    row.StartLevel = startLevel;
    row.CurrentAsset = std::move(assetBounds);
    return row;
}

class DdaSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        // Added after the reset, so that the recorder is not dropped along with the old
        // singletons.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        // Points the data path at this test's own directory before any preference is read or
        // written, so saved choices do not pass from one test to the next.
        engine::AppPaths::SetDataPath(temp.Path());
        QxPreferences::SetPlatformApiForTests(nullptr);
        DDAConfig::ResetForTests();
        config.levelDataProvider = std::make_shared<Levels>(200);
        DDAConfig::SetConfigSource([this] { return &config; });
    }
    void TearDown() override {
        // The config source holds a pointer to this fixture, so it has to go before the fixture
        // does.
        DDAConfig::ResetForTests();
        QxPreferences::SetPlatformApiForTests(nullptr);
        // A test's random source may refer to its local variables, which are gone by now.
        engine::Random::SetSource(nullptr);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    // Keeps the two indexes in step; setting just one would describe a level that cannot occur.
    void AtLevel(std::int32_t level) {
        config.currentLevelIndex = level;
        config.currentLevelIndexFromZero = level - 1;
    }

    std::vector<corvane::testing::LoggedLine> logged;
    corvane::testing::TempDir temp{"dda-selection"};
    ZurLevelDdaInterface::ZurLevelDdaInterfaceConfigValues config;
};

struct BucketCase {
    const char* name;
    const char* bounds;
    float value;
    std::int32_t bucket;
};

std::ostream& operator<<(std::ostream& out, const BucketCase& c) {
    return out << c.name;
}

// GetIndex works from its two arguments alone, so these cases need no config and no fixture of
// their own.
class BucketTest : public ::testing::TestWithParam<BucketCase> {};

TEST_P(BucketTest, FirstBoundNotBelowTheValue) {
    EXPECT_EQ(DupSelectorV3::GetIndex(GetParam().bounds, GetParam().value), GetParam().bucket);
}

// The bucket is the position of the first bound that is at least the value, or the number of
// bounds when all are smaller: 10.5 passes 10 and stops at 20, giving 1, while 31 passes all
// three, giving 3. Entries are parsed as they are reached, so "x" does no harm to 15 but turns 25
// into bucket 0.
INSTANTIATE_TEST_SUITE_P(Bounds, BucketTest,
                         ::testing::Values(BucketCase{"OnFirstBound", "10|20|30", 10, 0},
                                           BucketCase{"JustAboveFirst", "10|20|30", 10.5f, 1},
                                           BucketCase{"OnLastBound", "10|20|30", 30, 2},
                                           BucketCase{"AboveAll", "10|20|30", 31, 3},
                                           BucketCase{"StopsBeforeBadEntry", "10|20|x", 15, 1},
                                           BucketCase{"ReachesBadEntry", "10|20|x", 25, 0},
                                           BucketCase{"EmptyEntriesDropped", "|10||20|", 15, 1},
                                           BucketCase{"NoBounds", "", 5, 0},
                                           BucketCase{"NotAnInteger", "1.5|3", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DdaSelectionTest, ThresholdRowIsTheLastStartedOne) {
    config.allAssetWorth = 5;
    // With a worth of 5, "0" is passed and gives 1, "10" holds it and gives 0, and "1|2|3" is
    // passed whole and gives 3. Each row thus leaves its own mark in the status.
    config.ddaThresholds = {Threshold(1, "0"), Threshold(50, "10"), Threshold(100, "1|2|3")};
    // The status names the asset bucket fourth: the 50 row gives 0, the 1 row 1, the 100 row 3.
    auto bucketAt = [](std::int32_t level) {
        // The status ends in four one-digit buckets with three bars between them, 7 characters in
        // all, so the asset bucket is the first of those.
        std::string status = DupSelectorV3::GetK1ValidDDAParam(ListRow(level), -1).second;
        return status.empty() ? std::string("none") : status.substr(status.size() - 7, 1);
    };
    EXPECT_EQ(bucketAt(75), "0");
    EXPECT_EQ(bucketAt(49), "1");
    EXPECT_EQ(bucketAt(100), "3");
    config.defaultDupPara = 6;
    // Level 0 comes before the first start, so the default is returned as it is, with no status.
    EXPECT_EQ(DupSelectorV3::GetK1ValidDDAParam(ListRow(0), -1), std::make_pair(6, std::string()));
}

struct ParamCase {
    const char* name;
    std::vector<LevelDdaParam> rows;
    std::int32_t levelType;
    std::int32_t strategy;
    std::int32_t previous;
    std::int32_t base;
};

std::ostream& operator<<(std::ostream& out, const ParamCase& c) {
    return out << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ParamTest : public DdaSelectionTest, public ::testing::WithParamInterface<ParamCase> {};

TEST_P(ParamTest, LookupGivesTheBaseVariant) {
    const ParamCase& c = GetParam();
    // One row from level 1 without bounds puts every bucket at 0, leaving the level type as the
    // only part of the status that varies.
    config.ddaThresholds = {Threshold(1)};
    config.ddaParams = c.rows;
    // Both strategies get the same value, so a case need not care which one its level type reads.
    config.ddaStrategyNormal = c.strategy;
    config.ddaStrategyHard = c.strategy;
    config.defaultDupPara = 5;
    config.userGroup = "u1_0";
    auto [base, status] = DupSelectorV3::GetK1ValidDDAParam(ListRow(3, c.levelType), c.previous);
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(status, "u1_0|" + std::to_string(c.levelType) + "|0|0|0|0|0");
}

// Stepping adds the delta to the previous base, 4 - 2 = 2, and falls back to the default 5 when
// the previous is -1. In FirstMatchingRow the 9 is skipped because it asks for IAP status 1, and 3
// wins over 4 by order. Type 3 gets the default even though a row of its type exists.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParamTest,
    ::testing::Values(ParamCase{"ClampedToTen", {Param(0, 14)}, 0, 0, -1, 10},
                      ParamCase{"ClampedToOne", {Param(0, 0)}, 0, 0, -1, 1},
                      ParamCase{
                          "FirstMatchingRow", {Param(1, 9, 0, 1), Param(1, 3), Param(1, 4)}, 1, 0, -1, 3},
                      ParamCase{"SteppingFromPrevious", {Param(2, 8, -2)}, 2, 1, 4, 2},
                      ParamCase{"SteppingWithoutPrevious", {Param(0, 8, -2)}, 0, 1, -1, 5},
                      ParamCase{"NoRow", {Param(1, 8)}, 0, 0, -1, 5},
                      ParamCase{"CoinLevelUsesDefault", {Param(3, 8)}, 3, 0, -1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DdaSelectionTest, EachEntryPlaysOneVariantHarder) {
    DupSelectorV3 selector;
    ZurLevelDda::Selector::DefaultDupSelector plain;
    // The V3 selector adds the play count to the first index 2 and stops at 9: 2 + 5 = 7, but 2 +
    // 8 = 10 becomes 9. The plain one ignores the first index.
    for (auto [count, expected] : std::vector<std::pair<int, int>>{{0, 2}, {1, 3}, {5, 7}, {8, 9}}) {
        config.playCount = count;
        EXPECT_EQ(selector.GetKnDupParaIndex(LevelRow(0), 0, 2), expected) << count;
        EXPECT_EQ(plain.GetKnDupParaIndex(LevelRow(0), 0, 2), std::min(count, 9)) << count;
    }
    config.playCount = 12;
    EXPECT_EQ(plain.GetKnDupParaIndex(LevelRow(0), 0, 0), 9);
    // A row asking for it draws from the engine's random, 0 to 9.
    std::vector<std::pair<int, int>> asked;
    engine::Random::SetSource([&](int lo, int hi) {
        asked.emplace_back(lo, hi);
        return 4;
    });
    EXPECT_EQ(plain.GetKnDupParaIndex(LevelRow(1), 0, 0), 4);
    // The upper bound passed to the source is exclusive, and one call must mean exactly one draw.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 10}}));
}

TEST_F(DdaSelectionTest, LevelKeepsItsChoiceAcrossRestartsUntilAPurchase) {
    config.ddaThresholds = {Threshold(1, "100")};
    // Same level type, different IAP status: base 4 without protection gives index 3, base 8 with
    // it gives index 7.
    config.ddaParams = {Param(0, 4), Param(0, 8, 0, 1)};
    DupSelectorV3 selector;
    EXPECT_EQ(selector.GetK1DupParaIndex(ListRow(7)), std::make_pair(3, std::string("u0_0|0|0|0|0|0|0")));
    EXPECT_EQ(QxPreferences::GetInt(DupSelectorV3::CurrentLevelIndexKey, -1), 7);

    // The situation changes; the same level keeps its choice, also after a restart.
    config.allAssetWorth = 500;
    // Stands in for a restart: the singletons are dropped while the data directory stays, so the
    // choice has to come back from the saved preferences. A new choice would put 500 above the
    // bound 100, in asset bucket 1.
    QxPreferences::SetPlatformApiForTests(nullptr);
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    DupSelectorV3 restarted;
    EXPECT_EQ(restarted.GetK1DupParaIndex(ListRow(7)).first, 3);

    // A purchase drops the choice; the same level is chosen again, now protected.
    AtLevel(7);
    config.latestIapPurchaseTime = std::chrono::system_clock::now() - 1min;
    config.latestIapPurchaseLevel = 7;
    config.allAssetWorth = 0;
    // The level index stays saved and the previous base goes back to -1, so the next call for
    // level 7 has to choose again instead of reusing index 3.
    LevelSelectHelper::OnIapBuySuccess();
    EXPECT_EQ(QxPreferences::GetInt(DupSelectorV3::CurrentLevelIndexKey, -1), 7);
    // The fallback 0 differs from the expected -1, so a missing key would fail here.
    EXPECT_EQ(QxPreferences::GetInt(DupSelectorV3::PreDDAParamKey, 0), -1);
    EXPECT_EQ(restarted.GetK1DupParaIndex(ListRow(7)), std::make_pair(7, std::string("u0_0|0|1|0|0|0|0")));

    // Another level: the saved base becomes the previous one.
    config.latestIapPurchaseLevel = ZurLevelDdaInterface::ZurLevelDdaInterfaceConfigValues::NoPurchaseLevel;
    // Without protection level 8 gets base 4 again, index 3. The 8 chosen for level 7 moves to the
    // previous key as a base, not as the index 7.
    EXPECT_EQ(restarted.GetK1DupParaIndex(ListRow(8)).first, 3);
    EXPECT_EQ(QxPreferences::GetInt(DupSelectorV3::PreDDAParamKey, 0), 8);
    EXPECT_EQ(QxPreferences::GetInt(DupSelectorV3::CurrentDDAParamKey, 0), 4);
}

TEST_F(DdaSelectionTest, NoThresholdAndDefaultZeroStartsAtMinusOne) {
    // The default is not raised to 1 as a row's value would be, so base 0 becomes index -1. The
    // second call gives the same answer for the same level.
    config.defaultDupPara = 0;
    DupSelectorV3 selector;
    EXPECT_EQ(selector.GetK1DupParaIndex(ListRow(3)), std::make_pair(-1, std::string()));
    EXPECT_EQ(selector.GetK1DupParaIndex(ListRow(3)).first, -1);
    EXPECT_EQ(selector.GetKnDupParaIndex(LevelRow(0), 2, -1), -1);
}

TEST_F(DdaSelectionTest, PurchaseProtectsForAWhileAndSomeLevels) {
    // One fixed time is used for the purchase and the check, so the 30-minute edge is exact.
    const auto now = std::chrono::system_clock::now();
    config.latestIapPurchaseLevel = 10;
    struct Case {
        std::chrono::minutes ago;
        std::int32_t level;
        std::int32_t status;
    };
    // Both limits must hold. The time limit includes its last minute, 30 but not 31; the level
    // limit covers ten levels from the purchase at 10, so 19 counts, 20 does not, and neither does
    // 9, which lies before it.
    for (const Case& c : {Case{20min, 10, 1}, Case{20min, 19, 1}, Case{20min, 20, 0}, Case{20min, 9, 0},
                          Case{31min, 12, 0}, Case{30min, 12, 1}}) {
        config.latestIapPurchaseTime = now - c.ago;
        AtLevel(c.level);
        EXPECT_EQ(DupSelectorV3::GetIapStatus(now), c.status) << c.ago.count() << " min, level " << c.level;
    }
    // Never bought.
    config.latestIapPurchaseTime = ZurLevelDdaInterface::DateTime::min();
    config.latestIapPurchaseLevel = ZurLevelDdaInterface::ZurLevelDdaInterfaceConfigValues::NoPurchaseLevel;
    EXPECT_EQ(DupSelectorV3::GetIapStatus(now), 0);
}

TEST_F(DdaSelectionTest, BuffWeightsAddUp) {
    config.viziReruvWeight = "0.5|1|2";
    // Progress is a position from 0, so 1 picks the second weight. Past the end, or at -1 outside
    // a race, the weight is 0.
    for (auto [progress, weight] : std::vector<std::pair<int, float>>{{1, 1}, {2, 2}, {3, 0}, {-1, 0}}) {
        config.viziReruvProgress = progress;
        EXPECT_FLOAT_EQ(DupSelectorV3::GetBufferWeight(0), weight) << progress;
    }
    config.viziReruvWeight = "0.5|bad";
    config.viziReruvProgress = 1;
    // An entry that is not a number adds nothing.
    EXPECT_FLOAT_EQ(DupSelectorV3::GetBufferWeight(0), 0);
    config.viziReruvProgress = -1;
    config.iapProtectWeight = 1;
    config.doubleBuffWeight = 2;
    config.doublePropWeight = 4;
    config.spaceBuffWeight = 8;
    config.lifeBuffWeight = 16;
    config.isDoubleBuffActive = config.isSpaceBuffActive = true;
    // The weights are powers of two, so each sum shows which ones went in: 1 + 2 + 8 = 11 with
    // protection, and 2 + 4 + 8 + 16 = 30 without it.
    EXPECT_FLOAT_EQ(DupSelectorV3::GetBufferWeight(1), 11);
    config.isLifeBuffActive = config.isDoublePropActive = true;
    EXPECT_FLOAT_EQ(DupSelectorV3::GetBufferWeight(0), 30);
}

TEST_F(DdaSelectionTest, RecentCostGoesBackFromTheLevelBefore) {
    config.lastNLevelCost = 3;
    config.levelCostInfo = {{4, 10}, {3, 21}, {1, 100}};
    AtLevel(5);
    auto info = FeatureValueHelper::GetLastNLevelCostInfo();
    // Levels 4, 3 and 2 are examined. Level 2 has no entry and adds 0 but still counts, so the sum
    // is 10 + 21 = 31 and the average 31 / 3, cut to 10.
    EXPECT_EQ(info.GetString(), "nLevel=3,examLevel=3,averageCost=10,sumCost=31");
    AtLevel(2);
    // Only level 1 lies before level 2, so the average is over one level and not over the three
    // asked for.
    EXPECT_EQ(FeatureValueHelper::GetLastNLevelCostInfo().GetString(),
              "nLevel=3,examLevel=1,averageCost=100,sumCost=100");
    AtLevel(1);
    // With no level to look at, the average is 0 and nothing is divided by the count.
    EXPECT_EQ(FeatureValueHelper::GetLastNLevelCostInfo().GetString(),
              "nLevel=3,examLevel=0,averageCost=0,sumCost=0");
    // Past the list's end nothing is examined.
    config.levelDataProvider = std::make_shared<Levels>(2);
    AtLevel(5);
    // Level 2 is in the list and within three levels back, yet it is not examined: the search does
    // not skip over missing levels to reach it.
    EXPECT_EQ(FeatureValueHelper::GetLastNLevelCostInfo().examLevel, 0);
}

TEST_F(DdaSelectionTest, FeatureValuesByName) {
    config.allLevelCost = {250, 25};
    config.playCount = 2;
    config.lastNLevelCost = 1;
    config.levelCostInfo = {{3, 40}};
    AtLevel(4);
    EXPECT_FLOAT_EQ(FeatureValueHelper::GetValue("user_total_cost"), 250);
    EXPECT_FLOAT_EQ(FeatureValueHelper::GetValue("user_total_cost_last_n"), 40);
    // One more than the stored play count, so the 2 set above reads as 3.
    EXPECT_FLOAT_EQ(FeatureValueHelper::GetValue("level_play_count"), 3);
    EXPECT_FLOAT_EQ(FeatureValueHelper::GetValue("nothing"), 0);
    // Exactly one line also shows that the known names log nothing. ASSERT stops the test here, as
    // logged[0] needs an entry.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].msg, "DDA - 未定义的特征:nothing");
    EXPECT_EQ(logged[0].module, "DDA");
    EXPECT_EQ(logged[0].level, "P1");
}

TEST_F(DdaSelectionTest, NewSelectionOnlyWhereSwitchedOn) {
    struct Case {
        bool all, hard, normal;
        std::int32_t type;
        bool used;
    };
    // The main switch is needed in each case that is used. Types 1 and 2 then follow the hard
    // switch and type 0 the normal one; types 3 and 4 stay out even with all three on.
    for (const Case& c : {Case{true, true, false, 1, true}, Case{true, true, false, 2, true},
                          Case{true, true, false, 0, false}, Case{true, false, true, 0, true},
                          Case{true, false, true, 1, false}, Case{false, true, true, 0, false},
                          Case{true, true, true, 3, false}, Case{true, true, true, 4, false}}) {
        config.ddaSwitch = c.all;
        config.ddaSwitchHard = c.hard;
        config.ddaSwitchNormal = c.normal;
        EXPECT_EQ(LevelSelectHelper::ShouldUseNewDDA(ListRow(1, c.type)), c.used)
            << c.all << c.hard << c.normal << " type " << c.type;
    }
    EXPECT_FALSE(LevelSelectHelper::ShouldUseNewDDA(nullptr));
    EXPECT_EQ(LevelSelectHelper::GetLevelIdInfo(ListRow(4)), "L4");
    EXPECT_EQ(LevelSelectHelper::GetLevelIdInfo(nullptr), "");
    // Switched off: the plain selection, whatever the tables say.
    config.ddaSwitch = false;
    config.ddaThresholds = {Threshold(1)};
    config.ddaParams = {Param(0, 9)};
    EXPECT_EQ(LevelSelectHelper::GetK1DupParaIndex(ListRow(1)), std::make_pair(0, std::string()));
}

TEST_F(DdaSelectionTest, WithoutTheModuleConfigAFirstLevelPlayer) {
    // Without a source DDAConfig still answers, with level 1, no plays and an empty level list, so
    // callers need no check of their own.
    DDAConfig::SetConfigSource(nullptr);
    EXPECT_EQ(DDAConfig::GetLevelManager().GetCurrentLevelIndex(), 1);
    EXPECT_EQ(DDAConfig::GetLevelManager().GetPlayCount(), 0);
    EXPECT_EQ(DDAConfig::GetLevelManager().GetLevelListRawMeta(0), nullptr);
    EXPECT_EQ(LevelSelectHelper::GetKnDupParaIndex(LevelRow(0), false, 0, 0), 0);
    EXPECT_EQ(DupSelectorV3::GetIapStatus(std::chrono::system_clock::now()), 0);
    // A source that returns null is a separate case from no source at all; the default 5 still
    // comes back.
    DDAConfig::SetConfigSource([] { return nullptr; });
    EXPECT_EQ(DDAConfig::DefaultDupPara(), 5);
}

}  // namespace dda_selection_test
