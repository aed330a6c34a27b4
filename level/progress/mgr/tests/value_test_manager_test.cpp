// Value tests: which levels are replaced by a candidate, what is avoided, what a restart keeps,
// the won-level history and the level info of a replaced level.
#include "level/progress/mgr/value_test_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/progress/mgr/level_info_provider.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "level/progress/templates/template_files.h"
#include "state/config/client_config.h"

namespace {

using namespace Corvane::Home::Level;
using levelmgrtest::LevelRow;
using levelmgrtest::ListRow;
using ValueTest::ValueTestManager;

constexpr const char* kDecisionKey = ValueTestManager::ValueTestManagerCurrentTestStateKeyV2;
constexpr const char* kHistoryKey = ValueTestManager::ValueTestManagerHistoryLevelListV2;

// 50 levels L1..L50 of type 1 at level 30, and the candidates C1..C3.
class ValueTestTest : public levelmgrtest::LevelMgrTest {
protected:
    ValueTestTest() {
        std::string list, levels;
        for (int n = 1; n <= 50; ++n) {
            list += ListRow(n, "L" + std::to_string(n), n == 30 ? 1 : 0);
            levels += LevelRow("L" + std::to_string(n));
        }
        // The candidates' templates are on the device: a missing one is never drawn.
        for (const char* c : {"C1", "C2", "C3"}) {
            levels += LevelRow(c);
            Templates::TemplateFileManager::Instance().MarkTemplateFileExist(std::string("T_") + c);
        }
        tables->SetTableText("config_level_list", levelmgrtest::kListHead + list);
        tables->SetTableText("config_level", levelmgrtest::kLevelHead + levels);
        SetClientValues({{"level_value_test_switch", "true"}});
    }
    // TestLevelIndex counts levels from 1, but TryGetTestLevelId takes an index from 0, so the row
    // 30,100,C1 is asked for with 29.
    void SetTests(const std::string& rows) {
        tables->SetTableText("config_level_value_test",
                             "TestLevelIndex,TestLevelIndexProb,LevelIdList\nint,int,"
                             "string\n-,-,-\n" +
                                 rows);
    }
    // A manager as the level manager starts it.
    void Start(ValueTestManager& manager) {
        list.clear();
        levels.clear();
        for (const auto& row :
             *Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::ConfigLevelListRawMeta>())
            list.push_back(std::make_shared<ConfigLevelListRow>(*row));
        for (const auto& row :
             *Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::ConfigLevelRawMeta>())
            levels[row->LevelId] = std::make_shared<ConfigLevelRow>(*row);
        manager.Init(list, levels);
    }
    // The next run: the class-wide decisions are gone, the preferences stay.
    static void NewRun() { ValueTestManager::ResetForTests(); }

    ValueTestManager::ListRows list;
    ValueTestManager::LevelRows levels;
};

// 150 is clamped to 100 and -5 to 0. The draw is a number from 0 to 99 that must be below the
// chance, so level 10 is replaced on each pass and level 11 on none; twenty passes keep a lucky
// draw from hiding an error.
TEST_F(ValueTestTest, TheChanceIsClampedAndADecisionHoldsForTheRun) {
    SetTests("10,150,C1\n11,-5,C1\n12,100,C1||C2\n");
    ValueTestManager manager;
    Start(manager);
    EXPECT_EQ(ValueTestManager::LevelValueTestDatas().at(12).TestLevelIds(),
              (std::vector<std::string>{"C1", "C2"}));
    EXPECT_EQ(ValueTestManager::LevelValueTestDatas().at(10).Random(), 100);
    for (int draw = 0; draw < 20; ++draw) {
        NewRun();
        // The saved decision has to go too, or Start would restore index 10 and the call would
        // answer without drawing.
        prefs->strings.clear();
        Start(manager);
        EXPECT_EQ(manager.TryGetTestLevelId(9), "C1");
        EXPECT_EQ(manager.TryGetTestLevelId(10), ValueTestManager::NoNeedToTest);
        // Index 10 was decided after 9, and the key holds a single decision, so 9:C1 has been
        // overwritten.
        EXPECT_EQ(prefs->strings[kDecisionKey], "10:NoNeedToTest") << "the last decision is saved";
    }
    // Index 12 means level 13, which has no test row; the manager answers before it stores or
    // saves.
    EXPECT_EQ(manager.TryGetTestLevelId(12), ValueTestManager::NotATestLevel);
    EXPECT_EQ(ValueTestManager::CurrentColdStartTestLevelIdList().count(12), 0u) << "not stored";
    EXPECT_EQ(prefs->strings[kDecisionKey], "10:NoNeedToTest");
}

TEST_F(ValueTestTest, CandidatesMetInTheNextLevelsOrWonBeforeAreAvoided) {
    // Level 30's candidates are the ids of levels 31 and 49: both lie in the next 19 levels.
    SetTests("30,100,L31|L49\n40,100,L60|C2\n");
    ValueTestManager manager;
    Start(manager);
    // For index 29 the avoided list positions run from 30 to 48, which are L31 to L49, so both
    // candidates drop out although the chance is 100.
    EXPECT_EQ(manager.TryGetTestLevelId(29), ValueTestManager::NoNeedToTest);
    EXPECT_EQ(manager.TryGetTestLevelId(29), ValueTestManager::NoNeedToTest);
    EXPECT_EQ(manager.TryGetTestLevelId(39), "C2") << "an id without a level row is never drawn";

    // A won id is not drawn again in the run.
    NewRun();
    prefs->strings.clear();
    SetTests("5,100,C1|C2\n");
    Start(manager);
    SetCurrentLevel(3);
    // Level 3 has no decision, so C1 itself is recorded at index 2; the draw for level 5 then has
    // only C2 left.
    manager.AddHistoryLevelId("C1");
    EXPECT_EQ(manager.TryGetTestLevelId(4), "C2");
}

// Each new decision overwrites the saved one, so the restart forgets index 28 and brings back
// 29:C2.
TEST_F(ValueTestTest, ARestartKeepsOnlyTheLastDecision) {
    SetTests("29,100,C1\n30,100,C2\n");
    {
        ValueTestManager manager;
        Start(manager);
        EXPECT_EQ(manager.TryGetTestLevelId(28), "C1");
        EXPECT_EQ(manager.TryGetTestLevelId(29), "C2");
    }
    NewRun();
    ValueTestManager manager;
    Start(manager);
    EXPECT_EQ(ValueTestManager::CurrentColdStartTestLevelIdList(),
              (std::map<std::int32_t, std::string>{{29, "C2"}}));
    SetCurrentLevel(30);
    EXPECT_TRUE(manager.IsTestLevel());
    EXPECT_EQ(manager.GetTestLevelId(), "C2");

    // Damaged saved decisions restore nothing.
    for (const char* damaged : {"x:C1", "29", "29:C1:C2", ":"}) {
        NewRun();
        // In turn: an index that is no number, one piece, three pieces, and no pieces at all since
        // empty ones are dropped.
        prefs->strings[kDecisionKey] = damaged;
        Start(manager);
        EXPECT_TRUE(ValueTestManager::CurrentColdStartTestLevelIdList().empty()) << damaged;
    }
}

TEST_F(ValueTestTest, TheHistoryRecordsTheCandidateAndSavesTheLast21Levels) {
    SetTests("30,100,C1\n");
    ValueTestManager manager;
    Start(manager);
    SetCurrentLevel(1);
    manager.AddHistoryLevelId("L1");
    SetCurrentLevel(30);
    // The decision must exist before the win is recorded, because AddHistoryLevelId looks it up
    // and does not draw one; with it, C1 is saved in place of L30.
    ASSERT_EQ(manager.TryGetTestLevelId(29), "C1");
    manager.AddHistoryLevelId("L30");
    // The window for index 29 starts at 9, so 0:L1 stays in memory only.
    EXPECT_EQ(prefs->strings[kHistoryKey], "29:C1|") << "level 1 is outside the saved window";

    SetCurrentLevel(31);
    manager.AddHistoryLevelId("L31");
    EXPECT_EQ(prefs->strings[kHistoryKey], "29:C1|30:L31|");

    // Read back at the next start, damaged pieces skipped, the first of a repeated index kept.
    NewRun();
    // The piece bad has one part, x is no number and 7:a:b has three parts; 30:L99 loses to the
    // earlier 30:L31.
    prefs->strings[kHistoryKey] = "29:C1|bad|x:L2|30:L31|30:L99|7:a:b|";
    SetTests("32,100,C1|C2|L31\n");
    Start(manager);
    SetCurrentLevel(32);
    // L31 lies behind index 31, so it is the history read back, not the look at later levels, that
    // rules it out; C1 goes the same way.
    EXPECT_EQ(manager.TryGetTestLevelId(31), "C2");
}

TEST_F(ValueTestTest, SwitchedOffNothingIsTestedButWinsAreStillRecorded) {
    SetClientValues({{"level_value_test_switch", "false"}});
    SetTests("5,100,C1\n");
    // Planted to show that Init leaves a saved decision unread while the switch is off;
    // IsTestLevel then says no and L5 is recorded under its own id.
    prefs->strings[kDecisionKey] = "4:C1";
    ValueTestManager manager;
    Start(manager);
    SetCurrentLevel(5);
    EXPECT_FALSE(manager.IsTestLevel());
    EXPECT_TRUE(ValueTestManager::LevelValueTestDatas().empty());
    manager.AddHistoryLevelId("L5");
    EXPECT_EQ(prefs->strings[kHistoryKey], "4:L5|");

    LevelInfoProvider provider;
    provider.Init(&manager, list, levels);
    EXPECT_EQ(provider.GetLevelInfoByIndex(4)->PartInfos()[0].PartRawMeta()->LevelId(), "L5");
}

TEST_F(ValueTestTest, AReplacedLevelIsTheCandidateRowWithTheListRowsTypeAndCoins) {
    SetTests("30,100,C3\n");
    ValueTestManager manager;
    Start(manager);
    LevelInfoProvider provider;
    provider.Init(&manager, list, levels);
    // No decision was drawn beforehand, so this lookup has to bring one about; the chance of 100
    // and a present template make it C3.
    const auto info = provider.GetLevelInfoByIndex(29);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->PartInfos().size(), 1u);
    EXPECT_EQ(info->PartInfos()[0].PartRawMeta()->LevelId(), "C3");
    // The level table has no type column, so Hard can only come from the list row, where level 30
    // has type 1.
    EXPECT_EQ(info->LevelType(), LevelType::Hard);
    EXPECT_EQ(info->DDALevelStatus(), "");
    EXPECT_EQ(info->LevelCoin(), LevelInfoProvider::GetLevelCoinAndRewardMulti(29).first);
}

}  // namespace
