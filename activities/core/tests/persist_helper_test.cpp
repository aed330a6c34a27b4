/*
 * Checks how PersistHelper reads, writes, clears and restores activity records in the player
 * state. Most tests create a record, change it through the helper or directly through Stored, and
 * then read the live store back. Missing records must stay missing, a clear must reset just the
 * fields that belong to one loop, and a saved record must come back with equal values after a
 * restart. Expected results are mostly compared field by field, with serialized bytes where even
 * an added empty part would matter.
 */
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <string>

#include "activity_test_support.h"

namespace activitytest {
namespace {

using DefaultKind = Pb::default_activity_record::KindCase;
using Enums::TaskRewardState;
using Enums::TaskState;

class PersistHelperTest : public ActivityTest {
protected:
    // Gives the live record and not a copy, so writes through it change the player state. The key
    // has to exist already, since at doesn't create an entry.
    static Pb::activity_record& Stored(ActivityType type) {
        return storetest::Root().mutable_activity()->mutable_activity_records()->at(
            static_cast<std::int32_t>(type));
    }
};

TEST_F(PersistHelperTest, MissingRecordsAndPartsReadDefaultsAndWriteNothing) {
    // Survey: a record, but no default part.
    PersistHelper::CreateRecordIfNeeded(ActivityType::UserSurvey,
                                        PersistHelper::NewRecord(Pb::activity_record::kUserSurvey));
    // Taken as bytes because an accessor that creates an empty part on the way would leave the
    // values alike but change the serialized form.
    const auto before = storetest::Root().activity().SerializeAsString();
    // The survey has a record without a default part, and the water race has no record at all. The
    // helper has to stop at a different point for each, so both go through the same calls.
    for (ActivityType type : {ActivityType::UserSurvey, ActivityType::WaterRace}) {
        Pb::activity_finished_info info;
        info.set_loopid(3);
        PersistHelper::RecordFinishInfo(type, info);
        PersistHelper::RecordTaskState(type, 1, TaskState::Completed);
        PersistHelper::RecordRewardClaimed(type, 1, 0);
        PersistHelper::RecordRewardState(type, 1, 0, TaskRewardState::Available);
        PersistHelper::RecordActivityLevelInfo(type, 9);
        PersistHelper::RecordBotInfo(type, Pb::ActivityRankingBotInfo());
        PersistHelper::RecordUserInfo(type, Pb::ActivityRankingUserInfo());
        PersistHelper::RecordActivityStateTime(type, Pb::activity_state_time_record());
        EXPECT_TRUE(PersistHelper::LoadFinishedInfos(type).empty());
        // The first value tells whether an entry was found. It is what separates a missing task
        // from a stored one that is not completed.
        EXPECT_EQ(PersistHelper::LoadTaskState(type, 1), std::make_pair(false, TaskState::NotCompleted));
        EXPECT_FALSE(PersistHelper::LoadTaskValue(type, 1).first);
        EXPECT_EQ(PersistHelper::LoadRewardClaimed(type, 1, 0), TaskRewardState::Unavailable);
        EXPECT_EQ(PersistHelper::LoadRewardState(type, 1, 0), TaskRewardState::Unavailable);
        EXPECT_EQ(PersistHelper::LoadActivityLevelInfo(type), 0);
        EXPECT_TRUE(PersistHelper::LoadBotInfos(type).empty());
        EXPECT_FALSE(PersistHelper::LoadUserInfo(type));
        EXPECT_FALSE(PersistHelper::LoadActivityStateTime(type));
        EXPECT_FALSE(PersistHelper::LoadIRecordActivityPvpEventGetter(type));
    }
    // Asked only for the water race, the type without a record.
    EXPECT_FALSE(PersistHelper::LoadLoopRecord(ActivityType::WaterRace));
    // Eight kinds of write and all the reads, for both types, must leave the activity part byte
    // for byte as it was.
    EXPECT_EQ(storetest::Root().activity().SerializeAsString(), before);
}

TEST_F(PersistHelperTest, DefaultRecordKeepsTasksAndClaimsOnce) {
    PersistHelper::CreateRecordIfNeeded(
        ActivityType::GoldenCup,
        PersistHelper::NewRecord(Pb::activity_record::kDefaultActivity, DefaultKind::kGoldenCup));
    PersistHelper::RecordRewardClaimed(ActivityType::GoldenCup, 3, 0);
    // The same task and index again: the list for task 3 must keep one value. Index 1 of that task
    // was never claimed and still reads Unavailable.
    PersistHelper::RecordRewardClaimed(ActivityType::GoldenCup, 3, 0);
    EXPECT_EQ(Stored(ActivityType::GoldenCup).default_activity().rewardclaimed().at(3).values_size(), 1);
    EXPECT_EQ(PersistHelper::LoadRewardClaimed(ActivityType::GoldenCup, 3, 0), TaskRewardState::Claimed);
    EXPECT_EQ(PersistHelper::LoadRewardClaimed(ActivityType::GoldenCup, 3, 1), TaskRewardState::Unavailable);
    (*Stored(ActivityType::GoldenCup).mutable_default_activity()->mutable_taskstates())[5] = 15;
    // Here the entry exists, so the flag is true although the state is the same NotCompleted that
    // a missing record gives.
    EXPECT_EQ(PersistHelper::LoadTaskState(ActivityType::GoldenCup, 5),
              std::make_pair(true, TaskState::NotCompleted));
    // A second creation keeps the stored record.
    PersistHelper::CreateRecordIfNeeded(ActivityType::GoldenCup, Pb::activity_record());
    EXPECT_TRUE(Stored(ActivityType::GoldenCup).default_activity().has_golden_cup());
}

TEST_F(PersistHelperTest, ClearResetsWhatEachRecordTableSays) {
    // Pairs a fill with a check for one record kind. Both work on the default part, while the loop
    // record, task states and finished infos are handled in the shared loop below. A new field in
    // one of these records needs a value in fill and a decision in check: reset or kept.
    struct Case {
        ActivityType type;
        DefaultKind kind;
        std::function<void(Pb::default_activity_record&)> fill;
        std::function<void(const Pb::default_activity_record&)> check;
    };
    const std::vector<Case> cases = {
        {ActivityType::WaterRace, DefaultKind::kWaterRace,
         [](auto& d) {
             // Mixes fields that a clear resets with two it must keep, the UI type and the count
             // of race starts, each with a value that differs from its reset value.
             auto& r = *d.mutable_water_race();
             r.add_lastscores(1.5f);
             r.add_randomindex(2);
             *r.add_finishtimelist() = Helper::ToRecord(DateTime(2026, 1, 1));
             r.set_haveshown(true);
             r.set_uitype("pool_pursuit");
             r.mutable_userinfo()->set_useritem(7);
             r.mutable_pvpactivityrecord()->set__liferacestartcount(4);
             r.mutable_pvpactivityrecord()->set__racingstartlevel(30);
         },
         [](const auto& d) {
             const auto& r = d.water_race();
             // Sizes can't be negative, so a sum of 0 means that all three lists are empty.
             EXPECT_EQ(r.lastscores_size() + r.randomindex_size() + r.finishtimelist_size(), 0);
             EXPECT_FALSE(r.haveshown());
             EXPECT_EQ(r.uitype(), "pool_pursuit");
             EXPECT_EQ(r.userinfo().useritem(), 0);
             // Reset means the record's starting value, which isn't always zero: this cost goes to
             // -1 and the bot model below to the text "0".
             EXPECT_EQ(r.userinfo().usercostbeforesystem(), -1);
             EXPECT_EQ(r.pvpactivityrecord()._liferacestartcount(), 4);
             EXPECT_EQ(r.pvpactivityrecord()._racingstartlevel(), 0);
             EXPECT_EQ(r.pvpactivityrecord()._botmodel(), "0");
         }},
        {ActivityType::GoldenCup, DefaultKind::kGoldenCup,
         [](auto& d) {
             (*d.mutable_golden_cup()->mutable_botinfos())[1].set_botuserid(1);
             d.mutable_golden_cup()->set_levelatendactivity(12);
         },
         [](const auto& d) {
             EXPECT_TRUE(d.golden_cup().botinfos().empty());
             // The level at the end of the activity outlives the clear, while the bots go.
             EXPECT_EQ(d.golden_cup().levelatendactivity(), 12);
         }},
        {ActivityType::DuzeVezu, DefaultKind::kDuzeVezu,
         [](auto& d) {
             d.mutable_duze_vezu()->set_leftkeys(5);
             d.mutable_duze_vezu()->set_duzevezupurchased(true);
             d.mutable_duze_vezu()->add_listpopupshowedrules("r");
         },
         [](const auto& d) {
             // All three values filled above belong to one loop, so nothing of them is kept.
             EXPECT_EQ(d.duze_vezu().leftkeys(), 0);
             EXPECT_FALSE(d.duze_vezu().duzevezupurchased());
             EXPECT_EQ(d.duze_vezu().listpopupshowedrules_size(), 0);
         }},
        {ActivityType::SpaceRace, DefaultKind::kSpaceRace,
         [](auto& d) {
             d.mutable_space_race()->set_winninglevelcount(3);
             d.mutable_space_race()->set_gradenumber(4);
             *d.mutable_space_race()->add_finishtimelist() = Helper::ToRecord(DateTime(2026, 1, 1));
         },
         [](const auto& d) {
             EXPECT_EQ(d.space_race().winninglevelcount(), 0);
             // The grade stays at 4 although the count of winning levels returns to 0.
             EXPECT_EQ(d.space_race().gradenumber(), 4);
             // Unlike in the water race, the finish times are kept here, so the same field name
             // doesn't promise the same treatment across records.
             EXPECT_EQ(d.space_race().finishtimelist_size(), 1);
         }},
    };
    for (const auto& c : cases) {
        PersistHelper::CreateRecordIfNeeded(
            c.type, PersistHelper::NewRecord(Pb::activity_record::kDefaultActivity, c.kind));
        auto& record = Stored(c.type);
        // A loop record, one task state and one finished info are added for each type before its
        // own fields, so the common part of the clear is checked with each kind.
        record.mutable_looprecord()->set_state(20);
        auto& d = *record.mutable_default_activity();
        (*d.mutable_taskstates())[1] = 21;
        d.add_finishedinfos()->set_loopid(2);
        c.fill(d);
        PersistHelper::ClearRecord(c.type);
        // The loop record must be absent, not merely empty.
        EXPECT_FALSE(Stored(c.type).has_looprecord()) << ActivityTypeName(c.type);
        EXPECT_TRUE(Stored(c.type).default_activity().taskstates().empty()) << ActivityTypeName(c.type);
        // Finished infos are the history of earlier loops and have to survive, as they tell which
        // loops were already played.
        EXPECT_EQ(Stored(c.type).default_activity().finishedinfos_size(), 1) << ActivityTypeName(c.type);
        c.check(Stored(c.type).default_activity());
    }
    PersistHelper::CreateRecordIfNeeded(ActivityType::UserSurvey,
                                        PersistHelper::NewRecord(Pb::activity_record::kUserSurvey));
    (*Stored(ActivityType::UserSurvey).mutable_user_survey()->mutable_surveystatusdict())[1] = 2;
    // A survey has no default part; the clear has to empty its own status map instead.
    PersistHelper::ClearRecord(ActivityType::UserSurvey);
    EXPECT_TRUE(Stored(ActivityType::UserSurvey).user_survey().surveystatusdict().empty());
}

TEST_F(PersistHelperTest, RecordsRoundTripByteForByteAndDatesKeepTheirInstant) {
    auto record = PersistHelper::NewRecord(Pb::activity_record::kDefaultActivity, DefaultKind::kSpaceRace);
    auto& race = *record.mutable_default_activity()->mutable_space_race();
    // A single bot keeps the byte comparison stable, since protobuf doesn't promise an order for
    // map entries.
    auto& bot = (*race.mutable_botinfos())[3];
    bot.set_botuserid(3);
    bot.set_name("Rix");
    bot.set_cupnumber(2.5f);
    *bot.mutable_lasttime() = Helper::ToRecord(DateTime(2000, 1, 1));
    *race.add_finishtimelist() = Helper::ToRecord(DateTime(2026, 3, 10, 12, 30, 15, 250));
    record.mutable_looprecord()->set_loopinfo("3|2024/05/27-10-00-00_2024/05/30-10-00-00");
    const std::string bytes = record.SerializeAsString();
    Pb::activity_record read;
    ASSERT_TRUE(read.ParseFromString(bytes));
    EXPECT_EQ(read.SerializeAsString(), bytes);
    // Neither this grade nor the cost of -1 below was set above, so they are starting values of
    // the new record that must survive serialization.
    EXPECT_EQ(read.default_activity().space_race().gradenumber(), 1);
    EXPECT_EQ(read.default_activity().space_race().userinfo().usercostbeforesystem(), -1);
    EXPECT_EQ(Helper::FromRecord(read.default_activity().space_race().finishtimelist(0)),
              DateTime(2026, 3, 10, 12, 30, 15, 250));
    EXPECT_EQ(Helper::FromRecord(read.default_activity().space_race().botinfos().at(3).lasttime()),
              DateTime(2000, 1, 1));

    // In the player state, through a save and a restart.
    (*storetest::Root().mutable_activity()->mutable_activity_records())[11] = read;
    // Saved before the restart, because the restarted state is read from what was saved.
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("test", true);
    Restart();
    // Stops the test here if the record is missing, as the lookup on the next line needs the key.
    ASSERT_TRUE(storetest::Root().activity().activity_records().contains(11));
    const auto& loaded = storetest::Root().activity().activity_records().at(11);
    // The store writes every member, so compare values, then a second round's bytes.
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equivalent(loaded, read));
    // Copied out as text before the second restart, because loaded refers into the player state
    // that the restart replaces. From here on the form must be stable: a second save and restart
    // may not change a byte.
    const std::string saved = loaded.SerializeAsString();
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("test", true);
    Restart();
    EXPECT_EQ(storetest::Root().activity().activity_records().at(11).SerializeAsString(), saved);
}

}  // namespace
}  // namespace activitytest
