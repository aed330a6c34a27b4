/*
 * Checks how typed values travel through PersistHelper and the Attributes functions into the
 * protobuf record of an activity, and back. Most tests first create a record of a given kind, then
 * write, and read either through the typed loaders or straight from the message. The later tests
 * follow ranking bots from the object to the stored record and through the data upgrade that gives
 * them new ids. A recurring rule is that a value the record kind cannot hold is ignored on writing
 * and read as its default.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "activities/core/ranking_bot_info.h"
#include "activities/core/record_operations.h"
#include "activity_test_support.h"
#include "state/store/data_upgrade.h"

namespace activitytest {
namespace {

using DefaultKind = Pb::default_activity_record::KindCase;
using RecordKind = Pb::activity_record::KindCase;
namespace Attr = Corvane::ServerData::Requests::ActivityRelated::Attributes;

// A display user as the team services hand them out.
struct FakeUser {
    // Tests fill this by position, so the order of the members matters: the season flag comes
    // before the clan icon.
    std::string UserID, UserName, ClanID, ClanName;
    bool IsSeasonVip = false;
    std::string ClanIcon;
};

class RecordValuesTest : public ActivityTest {
protected:
    // defaultKind has a meaning only with kDefaultActivity, whose message holds a second choice of
    // kinds; the other calls leave it unset.
    static void Create(ActivityType type, RecordKind kind,
                       DefaultKind defaultKind = DefaultKind::KIND_NOT_SET) {
        PersistHelper::CreateRecordIfNeeded(type, PersistHelper::NewRecord(kind, defaultKind));
    }
    template <class T>
    static T Load(ActivityType type) {
        // Starts from zero or empty, so a result of 0 alone does not tell a stored zero from a
        // miss. The stale check at the end of the first test covers that gap.
        T value{};
        PersistHelper::LoadActivityInfo<T>(type, value);
        return value;
    }
};

TEST_F(RecordValuesTest, SingleValuesReachTheRecordKindThatKeepsThem) {
    Create(ActivityType::NoviceIceBreaking, RecordKind::kNoviceIceBreaking);
    Create(ActivityType::TreasureFever, RecordKind::kTreasureFever);
    Create(ActivityType::WeekendDeal, RecordKind::kWeekendDeal);
    Create(ActivityType::WaterRace, RecordKind::kDefaultActivity, DefaultKind::kWaterRace);
    Create(ActivityType::WeeklyContest, RecordKind::kDefaultActivity, DefaultKind::kWeeklyContest);
    Create(ActivityType::UserSurvey, RecordKind::kUserSurvey);
    // The piggy bank's record belongs to no activity of the table; any key may hold it.
    const auto piggy = static_cast<ActivityType>(60);
    // One record takes both an integer and a state message below, and neither write may disturb
    // the other.
    Create(piggy, RecordKind::kPiggyBank);

    PersistHelper::RecordActivityInfo<std::int32_t>(ActivityType::NoviceIceBreaking, 4);
    PersistHelper::RecordActivityInfo<std::int32_t>(ActivityType::TreasureFever, 2);
    // The value's type selects the field. This bool must leave the integer 2 written just before
    // untouched, and both are read back later.
    PersistHelper::RecordActivityInfo(ActivityType::TreasureFever, true);
    PersistHelper::RecordActivityInfo(ActivityType::WeeklyContest, true);
    Pb::WeekendDealBuyRecord bought;
    bought.set_havebought(true);
    bought.set_showproductid("deal_3");
    PersistHelper::RecordActivityInfo(ActivityType::WeekendDeal, bought);
    // Both numbers are exact in binary, so comparing the vectors with plain equality is sound.
    const std::vector<float> scores = {1.5f, 3};
    // The first time has a part below the second, which must survive storing.
    const std::vector<DateTime> finishes = {DateTime(2026, 3, 10, 12, 0, 1, 5), DateTime(2026, 3, 11)};
    PersistHelper::RecordActivityInfo(ActivityType::WaterRace, scores);
    // The water race keeps three lists apart by element type: floats, integers and times. The
    // trailing 0 is a real entry and must not be lost.
    PersistHelper::RecordActivityInfo(ActivityType::WaterRace, std::vector<std::int32_t>{2, 0});
    PersistHelper::RecordActivityInfo(ActivityType::WaterRace, finishes);
    PersistHelper::RecordActivityInfo<std::int32_t>(piggy, 30);
    Pb::PiggyBankStateRecord state;
    state.set_serverstate(2);
    PersistHelper::RecordActivityInfo(piggy, state);

    EXPECT_EQ(Load<std::int32_t>(ActivityType::NoviceIceBreaking), 4);
    EXPECT_EQ(Load<std::int32_t>(ActivityType::TreasureFever), 2);
    std::int32_t byNumber = 0;
    // This overload takes the activity as a number and fills the caller's variable; it has to find
    // the same record as the enum form.
    PersistHelper::LoadActivityInfo(static_cast<std::int32_t>(ActivityType::TreasureFever), byNumber);
    EXPECT_EQ(byNumber, 2);
    EXPECT_TRUE(Load<bool>(ActivityType::TreasureFever));
    EXPECT_TRUE(Load<bool>(ActivityType::WeeklyContest)) << "the contest's failed mark";
    EXPECT_FALSE(Load<bool>(ActivityType::WaterRace));
    EXPECT_EQ(Load<Pb::WeekendDealBuyRecord>(ActivityType::WeekendDeal).showproductid(), "deal_3");
    EXPECT_EQ(Load<std::vector<float>>(ActivityType::WaterRace), scores);
    EXPECT_EQ(Load<std::vector<std::int32_t>>(ActivityType::WaterRace), (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(Load<std::vector<DateTime>>(ActivityType::WaterRace), finishes);
    EXPECT_EQ(Load<std::int32_t>(piggy), 30);
    EXPECT_EQ(Load<Pb::PiggyBankStateRecord>(piggy).serverstate(), 2);

    // A record without the value kind, and a type without a record: nothing written, defaults read.
    const auto before = storetest::Root().activity().SerializeAsString();
    // The survey has a record that keeps none of these values, and the duel has no record at all.
    // Both must act alike.
    for (ActivityType type : {ActivityType::UserSurvey, ActivityType::BumperDuel}) {
        PersistHelper::RecordActivityInfo<std::int32_t>(type, 9);
        PersistHelper::RecordActivityInfo(type, true);
        PersistHelper::RecordActivityInfo(type, scores);
        EXPECT_EQ(Load<std::int32_t>(type), 0);
        EXPECT_FALSE(Load<bool>(type));
        EXPECT_TRUE(Load<std::vector<DateTime>>(type).empty());
        EXPECT_FALSE(Load<Pb::PiggyBankStateRecord>(type).has_serverstate());
    }
    // This record does hold an integer, but no list of floats, so the write is dropped without
    // touching the integer.
    PersistHelper::RecordActivityInfo(ActivityType::NoviceIceBreaking, scores);
    EXPECT_EQ(storetest::Root().activity().SerializeAsString(), before);
    // Starts from 7 because a variable that was 0 already would hide a loader that leaves its
    // output alone on a miss.
    std::int32_t stale = 7;
    PersistHelper::LoadActivityInfo(static_cast<std::int32_t>(ActivityType::UserSurvey), stale);
    EXPECT_EQ(stale, 0) << "a miss still sets the default";
}

// One activity can be asked for at three depths: the outer record, the default record inside it,
// and the specific message inside that. Any other message type gives null, as does an activity
// without a record.
TEST_F(RecordValuesTest, LoadRecordAnswersTheRecordOfTheAskedKindOnly) {
    Create(ActivityType::GoldenTreasure, RecordKind::kDefaultActivity, DefaultKind::kGoldenTreasure);
    const auto type = static_cast<std::int32_t>(ActivityType::GoldenTreasure);
    EXPECT_TRUE(PersistHelper::LoadRecord<Pb::activity_record>(type));
    EXPECT_TRUE(PersistHelper::LoadRecord<Pb::default_activity_record>(type));
    ASSERT_TRUE(PersistHelper::LoadRecord<Pb::bountry_treasure_record>(type)) << "the golden treasure's kind";
    EXPECT_FALSE(PersistHelper::LoadRecord<Pb::water_race_record>(type));
    EXPECT_FALSE(PersistHelper::LoadRecord<Pb::user_survey_record>(type));
    EXPECT_FALSE(PersistHelper::LoadRecord<Pb::activity_record>(ActivityType::WaterRace));
    // The record itself, not a copy.
    PersistHelper::LoadRecord<Pb::bountry_treasure_record>(type)->set_lefttiles(6);
    // Reads the tiles by the plain path through the outer record, which sees the 6 only if the
    // pointer above led into the store.
    EXPECT_EQ(
        PersistHelper::Find(ActivityType::GoldenTreasure)->default_activity().golden_treasure().lefttiles(),
        6);
}

TEST_F(RecordValuesTest, CollectorsSpendHeldItemsAndOnlyGainsCount) {
    struct Case {
        DefaultKind kind;
        std::vector<std::int32_t> changes;
        std::int32_t left;
        std::int32_t total;
    };
    // The balloon row shows that held items may pass below zero: -1 and then 1 end at 0, where a
    // floor at zero would give 1. The beans go 6, 5, 0, 2, and their total is 6 + 2 = 8. In the
    // treasure row a change of 0 does nothing. The water race collects no items, so its change is
    // ignored.
    const std::vector<Case> cases = {
        {DefaultKind::kDuzeVezu, {5, -2}, 3, 5},
        {DefaultKind::kBountryTreasure, {4, 0, -4}, 0, 4},
        {DefaultKind::kGoldenTreasure, {2, 3}, 5, 5},
        {DefaultKind::kBalloonRise, {-1, 1}, 0, 1},
        // A change of 0 empties the beans.
        {DefaultKind::kMagicBeans, {6, -1, 0, 2}, 2, 8},
        {DefaultKind::kWaterRace, {3}, 0, 0},
    };
    for (const auto& c : cases) {
        auto record = PersistHelper::NewRecord(RecordKind::kDefaultActivity, c.kind);
        auto& d = *record.mutable_default_activity();
        for (std::int32_t change : c.changes) Attr::ChangeItemCount(d, change);
        EXPECT_EQ(Attr::LeftItemCount(d), c.left) << d.kind_case();
        EXPECT_EQ(Attr::CollectedItemCount(d), c.total) << d.kind_case();
        EXPECT_EQ(Attr::IsItemCollector(d), c.kind != DefaultKind::kWaterRace);
    }
    auto record = PersistHelper::NewRecord(RecordKind::kDefaultActivity, DefaultKind::kDuzeVezu);
    Attr::ChangeItemCount(*record.mutable_default_activity(), 2);
    EXPECT_EQ(record.default_activity().duze_vezu().leftkeys(), 2) << "the pass keeps keys";
}

TEST_F(RecordValuesTest, StreaksMarksAndRaceCountersMoveAsTheirRecordsSay) {
    Pb::magic_beans_record beans;
    // The streak runs 2, 3, 0, 1: a change of 0 resets it, while the maximum stays at 3. The shown
    // count is a separate value that moves only when UpdateShowWinningLevelCount copies the
    // streak.
    for (std::int32_t change : {2, 1, 0, 1}) Attr::ChangeWinningLevelCount(beans, change);
    EXPECT_EQ(beans.winninglevelcount(), 1);
    EXPECT_EQ(beans.maxwinninglevelcount(), 3);
    EXPECT_EQ(beans.showwinninglevelcount(), 0);
    Attr::UpdateShowWinningLevelCount(beans);
    EXPECT_EQ(beans.showwinninglevelcount(), 1);
    // Marking the same task twice keeps one entry. With the false mark for task 5 the map holds
    // two, so having an entry is not the same as being completed.
    Attr::SetTaskCompleted(beans, 4);
    Attr::SetTaskCompleted(beans, 4);
    (*beans.mutable_taskcompleteddic())[5] = false;
    EXPECT_TRUE(Attr::HasTaskCompleted(beans, 4));
    EXPECT_FALSE(Attr::HasTaskCompleted(beans, 5)) << "a stored false mark";
    EXPECT_FALSE(Attr::HasTaskCompleted(beans, 6));
    EXPECT_EQ(beans.taskcompleteddic_size(), 2);

    Pb::space_race_record race;
    const std::vector<DateTime> finishes = {DateTime(2026, 3, 10, 9)};
    Attr::RecordActivityInfo(race, finishes);
    // Holds an old entry on purpose: loading must replace the list, not append to it.
    std::vector<DateTime> read = {DateTime(2020, 1, 1)};
    Attr::LoadActivityInfo(race, read);
    EXPECT_EQ(read, finishes);

    Pb::pvp_activity_record pvp;
    // The list needs functions of one signature. The won counter is there twice, so it stands at 2
    // before the reset.
    for (auto* count :
         {&Attr::RecordActivityStartCount, &Attr::RecordLifeRacingStartCount, &Attr::RecordLoopRaceStartCount,
          &Attr::RecordLoopRaceWonCount, &Attr::RecordLoopRaceWonCount})
        count(pvp);
    PersistHelper::ClearPvpRecord(pvp);
    EXPECT_EQ(pvp._lifeactivitystartcount(), 1) << "lifetime counters survive a reset";
    EXPECT_EQ(pvp._liferacestartcount(), 1);
    EXPECT_EQ(pvp._loopracestartcount(), 0);
    EXPECT_EQ(pvp._loopracewoncount(), 0);
    // Counting starts again from 0 after the reset, giving 1 and not 3.
    Attr::RecordLoopRaceWonCount(pvp);
    EXPECT_EQ(pvp._loopracewoncount(), 1);
}

TEST_F(RecordValuesTest, ABotShowsItsFakeUserAndIsStoredUnderThatName) {
    Attr::ActivityRankingBotInfo bot(12, "Rix", 3.75f);
    EXPECT_TRUE(bot.IsDefaultDate());
    // Cups are cut towards zero, so 3.75 gives 3 and -2.5 gives -2. A value too large for the
    // integer stops at its maximum, since converting it directly would be undefined in C++.
    EXPECT_EQ(bot.GetCupNumber(), 3);
    EXPECT_EQ(Attr::ActivityRankingBotInfo(1, "Neg", -2.5f).GetCupNumber(), -2);
    EXPECT_EQ(Attr::ActivityRankingBotInfo(1, "Big", 1e20f).GetCupNumber(), 2147483647);

    FakeUser user{"u7", "Mara", "c1", "Owls", true, "owl.png"};
    bot.SetFakeInfo(user);
    bot.SetName("Rex");
    EXPECT_EQ(bot.Name(), "Mara") << "the fake user's name shows";
    // Sets cups and time together; until then the bot counts as having the default date.
    bot.Update(5.5f, DateTime(2026, 3, 10, 12));
    EXPECT_FALSE(bot.IsDefaultDate());
    // The record takes the shown name, so neither Rix nor Rex is stored, and a bot rebuilt from it
    // is still called Mara.
    const auto stored = bot.Record();
    EXPECT_EQ(stored.name(), "Mara");
    EXPECT_EQ(stored.fakeuserid(), "u7");
    EXPECT_EQ(stored.clanname(), "Owls");
    EXPECT_TRUE(stored.isseasonvip());
    EXPECT_EQ(stored.clanicon(), "owl.png");
    EXPECT_FLOAT_EQ(stored.cupnumber(), 5.5f);
    EXPECT_EQ(Helper::FromRecord(stored.lasttime()), DateTime(2026, 3, 10, 12));
    EXPECT_EQ(Attr::ActivityRankingBotInfo(stored).Name(), "Mara");

    Attr::ActivityRankingBotInfo plain(3, "Kit", 1);
    // Without a fake user the bot's own name is the one shown and stored, so SetName takes effect.
    plain.SetName("Kat");
    EXPECT_EQ(plain.Record().name(), "Kat");
}

TEST_F(RecordValuesTest, TheDataUpgradeRenumbersTheStoredBotsWithoutLosingCups) {
    Create(ActivityType::FlowerFestival, RecordKind::kDefaultActivity, DefaultKind::kFlowerFestival);
    Create(ActivityType::GoldenCup, RecordKind::kDefaultActivity, DefaultKind::kGoldenCup);
    FakeUser user{"u7", "Mara", "c1", "Owls", false, ""};
    // The record of this bot carries a fake user, a fraction of a cup and a time, to show which of
    // them the upgrade keeps.
    Attr::ActivityRankingBotInfo dressed(12, "Rix", 2.5f, DateTime(2026, 3, 9, 8, 30));
    dressed.SetFakeInfo(user);
    PersistHelper::RecordBotInfo(ActivityType::FlowerFestival, dressed.Record());
    PersistHelper::RecordBotInfo(ActivityType::FlowerFestival,
                                 Attr::ActivityRankingBotInfo(3005, "Old", 1).Record());
    PersistHelper::RecordBotInfo(ActivityType::GoldenCup,
                                 Attr::ActivityRankingBotInfo(7, "Ivo", 0.25f).Record());

    Corvane::ServerData::DurnelUpgradeModule upgrade(std::make_shared<Attr::ActivityRankingBots>());
    // Ids move up by an offset per activity: 12 becomes 3012 for the festival and 7 becomes 4007
    // for the cup. Bot 3005 is already above the festival's 3000 and is removed.
    upgrade.UpgradeToVersionX_2();

    const auto festival = PersistHelper::LoadBotInfos(ActivityType::FlowerFestival);
    ASSERT_EQ(festival.size(), 1u) << "ids at or above the offset go";
    const auto& moved = festival.at(3012);
    EXPECT_EQ(moved.botuserid(), 3012);
    // The name survives although the fake user does not, because the old record already held the
    // shown name.
    EXPECT_EQ(moved.name(), "Mara");
    EXPECT_FLOAT_EQ(moved.cupnumber(), 2.5f);
    EXPECT_EQ(Helper::FromRecord(moved.lasttime()), DateTime(2026, 3, 9, 8, 30));
    EXPECT_TRUE(moved.fakeuserid().empty()) << "a new bot from the four values";
    const auto cup = PersistHelper::LoadBotInfos(ActivityType::GoldenCup);
    ASSERT_EQ(cup.size(), 1u);
    // The quarter cup must not pass through the whole-number count, which would make it 0. A bot
    // that never had a time still has none afterwards.
    EXPECT_FLOAT_EQ(cup.at(4007).cupnumber(), 0.25f);
    EXPECT_TRUE(Attr::ActivityRankingBotInfo(cup.at(4007)).IsDefaultDate());
}

}  // namespace
}  // namespace activitytest
