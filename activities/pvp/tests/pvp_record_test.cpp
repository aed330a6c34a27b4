/*
 * Checks the race's saved state and the small classes that work on it, without running a race. A
 * PvpRecord turns dirty when a stored value changes and clean when GetBytes writes it out; the
 * save tests parse those bytes into a second record and look there for the same values. Bot
 * entries, the user's player and the tasks are tied to one record, so several tests change one of
 * them and then read the record.
 */
#include <gtest/gtest.h>

#include "pvp_test_support.h"

namespace pvptest {
namespace {

// Clean after a write: the next change shows in IsDirty.
void Settle(PvpRecord& record) {
    // GetBytes is called for its side effect of clearing the dirty flag; the bytes are not needed
    // here.
    record.GetBytes();
    ASSERT_FALSE(record.IsDirty());
}

// A fresh record takes the cost as it is. After ClearRecord the first cost becomes the start and
// later ones count from it: 120 gives 0, then 125 gives 125 - 120 = 5.
TEST(PvpRecord, StartCostRule) {
    PvpRecord fresh;
    fresh.SetLevelCost(50);
    EXPECT_EQ(fresh.LevelCost(), 50);

    PvpRecord cleared;
    cleared.ClearRecord();
    cleared.SetLevelCost(120);
    EXPECT_EQ(cleared.LevelCost(), 0);
    cleared.SetLevelCost(125);
    EXPECT_EQ(cleared.LevelCost(), 5);
    EXPECT_EQ(cleared.StartLevelCost(), 120);
}

TEST(PvpRecord, UnchangedValuesDoNotMarkTheRecordButTheBotModelAlwaysDoes) {
    PvpRecord record;
    record.SetRank(3);
    Settle(record);
    record.SetRank(3);
    EXPECT_FALSE(record.IsDirty());
    // The cost of a fresh record is already 0, so this write changes nothing.
    record.SetLevelCost(0);
    EXPECT_FALSE(record.IsDirty());
    record.SetBotModel("m");
    Settle(record);
    // The same text again still marks the record: SetBotModel does not compare with the stored
    // value.
    record.SetBotModel("m");
    EXPECT_TRUE(record.IsDirty());
}

TEST(PvpRecord, ClearKeepsTheLifetimeCountsAndSurvivesASaveAndLoad) {
    PvpRecord record;
    for (int i = 0; i < 3; ++i) record.RecordActivityStartCount();
    for (int i = 0; i < 2; ++i) record.RecordLifeRacingStartCount();
    record.RecordLoopRaceStartCount();
    // Gives the clear something to remove; without a bot the empty check below would prove
    // nothing.
    record.RecordBotInfo(std::make_shared<ActivityBotRecord>(7, "Rix", 2));
    record.ClearRecord();

    PvpRecord loaded;
    loaded.ParseFrom(record.GetBytes());
    // The live record and the loaded one must agree, which shows that the cleared values, the
    // start cost of -1 among them, also survive the bytes.
    for (PvpRecord* r : {&record, &loaded}) {
        EXPECT_EQ(r->GetActivityStartCount(), 3);
        EXPECT_EQ(r->GetLifeRacingStartCount(), 2);
        EXPECT_EQ(r->GetLoopRaceStartCount(), 0);
        EXPECT_EQ(r->Rank(), 1);
        EXPECT_EQ(r->StartLevelCost(), -1);
        EXPECT_EQ(r->BotModel(), std::optional<std::string>("0"));
        EXPECT_TRUE(r->LoadBotInfos().empty());
    }
}

TEST(ActivityBotRecord, SmallChangesAreIgnoredAndEveryChangeMarksTheRecord) {
    PvpRecord record;
    auto entry = std::make_shared<ActivityBotRecord>(7, "Rix", 10, StartTime());
    // Sets the last cup number to 10 as well, so that the 10.005 below differs from it by only
    // 0.005.
    entry->UpdateLastCupNumber(10);
    record.RecordBotInfo(entry);
    // The entry is in the record and the record is clean, so a dirty flag from here on can only
    // come from a change to the entry.
    Settle(record);

    entry->UpdateLastCupNumber(10.005f);
    // Same time and 0.005 cups more: too small to store, so the entry stays at 10.
    entry->Update(10.005f, StartTime());
    EXPECT_FALSE(record.IsDirty());
    EXPECT_FLOAT_EQ(entry->CupNumber(), 10);

    // With a new time the same 10.005 is stored, so the cups and the time they belong to stay
    // together.
    entry->Update(10.005f, StartTime().AddSeconds(60));
    EXPECT_TRUE(record.IsDirty());
    EXPECT_FLOAT_EQ(entry->CupNumber(), 10.005f);
    EXPECT_EQ(entry->LastTime(), StartTime().AddSeconds(60));
}

TEST(ActivityBotRecord, CupsTruncateAndTheDisplayNameIsStored) {
    PvpRecord record;
    auto entry = std::make_shared<ActivityBotRecord>(7, "Rix", 7.9f);
    // GetCupNumber cuts 7.9 down to 7 and does not round; CupNumber keeps the fraction, also
    // through a save.
    EXPECT_EQ(entry->GetCupNumber(), 7);
    EXPECT_TRUE(entry->IsDefaultDate());
    entry->SetFakeInfo(User("f1", "Mona"));
    // The display user's name replaces the entry's own name, Rix.
    EXPECT_EQ(entry->Name(), "Mona");
    record.RecordBotInfo(entry);

    PvpRecord loaded;
    loaded.ParseFrom(record.GetBytes());
    const auto& stored = *loaded.LoadBotInfos().at(7);
    EXPECT_EQ(stored.Name(), "Mona");
    EXPECT_EQ(stored.Stored().name(), "Mona");
    EXPECT_EQ(stored.FakeUserId(), "f1");
    EXPECT_TRUE(stored.IsDefaultDate());
    EXPECT_FLOAT_EQ(stored.CupNumber(), 7.9f);
}

TEST(PvpStrategyHelper, OnlyAnActualModelNameOpensTheStrategy) {
    // The text is compared, not its numeric value: "00" opens the strategy although "0" does not.
    const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
        {std::nullopt, false}, {"", false}, {"0", false}, {"00", true}, {"1", true}};
    for (const auto& [text, open] : cases)
        EXPECT_EQ(PvpStrategyHelper::IsNewStrategyOpen(text), open) << (text ? *text : "none");
}

// Whole cups decide: A's 5.5 counts as 5 and ties with the user and C. The tie goes to the user,
// then to A before C as in the list.
TEST(RankPlayers, MoreCupsFirstThenTheUserThenBotsInListOrder) {
    PvpRecord record;
    record.ChangeItemCount(5);
    auto a = std::make_shared<ActivityBotRecord>(1, "A", 5.5f);
    auto b = std::make_shared<ActivityBotRecord>(2, "B", 7);
    auto c = std::make_shared<ActivityBotRecord>(3, "C", 5);
    // With no user info the player is called You. It works on the record, which is how ranking
    // also sets record.Rank() to 2.
    std::vector<std::shared_ptr<IPvpPlayer>> players{
        std::make_shared<PvpPlayerSelf>(nullptr, record), std::make_shared<PvpPlayerBot>(a),
        std::make_shared<PvpPlayerBot>(b), std::make_shared<PvpPlayerBot>(c)};
    const auto ranked = RankPlayers(players);
    std::vector<std::string> names;
    for (const auto& p : ranked) names.push_back(p->GetName() + std::to_string(p->GetRank()));
    EXPECT_EQ(names, (std::vector<std::string>{"B1", "You2", "A3", "C4"}));
    EXPECT_EQ(record.Rank(), 2);
}

TEST(PvpRankTask, PaysTheCurrentRanksRowElseTheNoRewardEntry) {
    PvpRecord record;
    auto reports = std::make_shared<Reports>();
    PvpRankTask task({RewardRow(1, 1, "coin:30"), RewardRow(1, 2, "coin:20"), RewardRow(1, 3, "coin:10")}, 11,
                     reports, record);
    struct Case {
        std::int32_t rank;
        std::optional<std::string> reward;
    };
    // Ranks 4 and -1 have no row. They still return an entry, one without a reward, so a null
    // pointer is left for the task that has no rows.
    for (const Case& c :
         {Case{2, "coin:20"}, Case{1, "coin:30"}, Case{4, std::nullopt}, Case{-1, std::nullopt}}) {
        task.UpdateCurrentRank(c.rank);
        ASSERT_NE(task.GetCurrentRankReward(), nullptr);
        EXPECT_EQ(task.GetCurrentRankReward()->TaskReward(), c.reward) << c.rank;
    }
    PvpRankTask empty;
    EXPECT_EQ(empty.GetCurrentRankReward(), nullptr);
    EXPECT_EQ(empty.GetUnclaimedRewardCount(), 0);
}

TEST(PvpRankTask, HasChangedRankFirst) {
    struct Case {
        std::int32_t last, current;
        bool changed;
    };
    PvpRecord record;
    // True when exactly one of the two ranks is 1, whether first place was gained or lost; 2 to 3
    // does not touch it. The first update sets the rank that the second is compared with.
    for (const Case& c : {Case{-1, 1, true}, Case{1, 1, false}, Case{1, 3, true}, Case{2, 3, false}}) {
        PvpRankTask task({RewardRow(1, 1, "a")}, 11, nullptr, record);
        task.UpdateCurrentRank(c.last);
        task.UpdateCurrentRank(c.current);
        EXPECT_EQ(task.HasChangedRankFirst(), c.changed) << c.last << " then " << c.current;
    }
}

TEST(PvpJoinTask, CompletesAndIsClaimedOnceAndKeepsItsStatesInTheRecord) {
    PvpRecord record;
    auto reports = std::make_shared<Reports>();
    PvpJoinTask task(RewardRow(0, 0, "coin:5"), 11, reports, record);
    EXPECT_EQ(task.GetTaskState(), TaskState::NotCompleted);
    task.SetTaskState(TaskState::Completed);
    // The repeated completion and the repeated claim must do nothing, as the two report lines
    // below show.
    task.SetTaskState(TaskState::Completed);
    EXPECT_EQ(task.GetUnclaimedRewardCount(), 1);
    task.ClaimReward();
    task.ClaimReward();
    EXPECT_EQ(task.GetUnclaimedRewardCount(), 0);
    EXPECT_EQ(reports->lines, (std::vector<std::string>{"complete 0", "reward 0 0"}));

    // A second task on the same record starts with the stored states, as when the race is opened
    // again.
    PvpJoinTask again(RewardRow(0, 0, "coin:5"), 11, reports, record);
    EXPECT_EQ(again.GetTaskState(), TaskState::Completed);
    EXPECT_EQ(again.GetJoinReward().GetTaskRewardState(), TaskRewardState::Claimed);
}

}  // namespace
}  // namespace pvptest
