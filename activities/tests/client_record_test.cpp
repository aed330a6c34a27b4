/*
 * Checks how client records turn into nested protobuf bytes and back, and how changes mark them.
 * The test records extend Parts from the base outwards, and each entry pairs a type name with the
 * message to write, so the list decides the nesting. GetBytes and ParseFrom work on those same
 * messages. The later tests cover counts, clearing, the shared SubTypes table, which is emptied
 * after each test, and the dirty action of the V2 parts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "activities/client/race_records.h"
#include "activities/client/record.h"
#include "client_test_support.h"

namespace {

using namespace ActivityCore;
using clienttest::Hex;

// A PvP base part and its two event parts, nested as the races nest theirs.
class PvpRecord : public Record {
public:
    // The base's entries must come first, because a later part is written inside the part before
    // it. The entry added here points at this record's own member, so the list must not outlive
    // the record.
    std::vector<Part> Parts() override {
        auto parts = Record::Parts();
        parts.push_back({"PvpRecord", &pvp});
        return parts;
    }
    Pb::SingleLoopRecord pvp;
};

class SpaceRaceRecord final : public PvpRecord {
public:
    static constexpr const char* SubTypeName = "SpaceRaceRecord";
    static constexpr const char* BaseTypeName = "PvpRecord";
    std::vector<Part> Parts() override {
        auto parts = PvpRecord::Parts();
        parts.push_back({SubTypeName, &race});
        return parts;
    }
    Pb::StateRecord race;
};

class BumperDuelRecord final : public PvpRecord {
public:
    std::vector<Part> Parts() override {
        auto parts = PvpRecord::Parts();
        parts.push_back({"BumperDuelRecord", &duel});
        return parts;
    }
    Pb::LifeInfoRecord duel;
};

class ClientRecordTest : public ::testing::Test {
protected:
    void TearDown() override { SubTypes::ResetForTests(); }
};

TEST_F(ClientRecordTest, NestedRecordsWriteEveryMemberUnderTheirTagsAndReadBack) {
    // Record: loop record (1: 0, 2: "", 3: 0), left 0, total 0; then 102: the PvP part (three
    // zeros), then the event part under 101 or 102.
    const std::string base = "12 06 08 00 12 00 18 00 28 00 30 00";
    struct Case {
        const char* name;
        std::unique_ptr<PvpRecord> record;
        std::string bytes;
    };
    std::vector<Case> cases;
    // The 0b after b2 06 is the length 11 of the PvP part: six bytes for its three zeros and five
    // for the event part nested in it, aa 06 02 08 00. In the bumper duel the event part takes
    // seven bytes, so the length is 0d, 13. Zeros are written out too, which shows the layout even
    // in an unset record.
    cases.push_back({"space race", std::make_unique<SpaceRaceRecord>(),
                     base + " b2 06 0b 08 00 10 00 18 00 aa 06 02 08 00"});
    cases.push_back({"bumper duel", std::make_unique<BumperDuelRecord>(),
                     base + " b2 06 0d 08 00 10 00 18 00 b2 06 04 08 00 10 00"});
    for (auto& c : cases) {
        EXPECT_EQ(Hex(c.record->GetBytes()), c.bytes) << c.name;
    }

    SpaceRaceRecord written;
    written.RecordFinishedInfo(54, 7, "2026/03/09-10-00-00");
    written.RecordRewardState(3, 2, 1);
    written.ChangeItemCount(5);
    written.pvp.set__loopracewoncount(4);
    written.race.set__activitystate(20);
    SpaceRaceRecord read;
    read.ParseFrom(written.GetBytes());
    EXPECT_EQ(read.LoadFinishInfo(), written.LoadFinishInfo());
    EXPECT_EQ(read.LoadRewardState(3, 2), 1);
    EXPECT_EQ(read.TotalItemCount(), 5);
    EXPECT_EQ(read.pvp._loopracewoncount(), 4);
    EXPECT_EQ(read.race._activitystate(), 20);
    // Marking it dirty makes GetBytes build from the parsed members. A nested part that was also
    // kept as an unknown field would then appear twice and break the match.
    read.MarkDirty();
    EXPECT_EQ(read.GetBytes(), written.GetBytes()) << "the nested part is read out, not kept twice";
}

TEST_F(ClientRecordTest, BytesAreRebuiltOnlyAfterAChange) {
    Record record;
    const std::string first = record.GetBytes();
    EXPECT_FALSE(record.IsDirty());
    // The left count may go below zero, 0 - 3 = -3, while the total adds gains alone and stays 0.
    // Adding 5 then gives 2 left and 5 in total.
    record.ChangeItemCount(-3);
    EXPECT_TRUE(record.IsDirty());
    EXPECT_NE(record.GetBytes(), first);
    EXPECT_EQ(record.LeftItemCount(), -3);
    EXPECT_EQ(record.TotalItemCount(), 0);
    record.ChangeItemCount(5);
    EXPECT_EQ(record.LeftItemCount(), 2);
    EXPECT_EQ(record.TotalItemCount(), 5);
}

TEST_F(ClientRecordTest, ClearRecordKeepsTheFinishedLoops) {
    Record record;
    record.RecordFinishedInfo(54, 7, "2026/03/09-10-00-00");
    record.RecordTaskState(1, 2);
    record.RecordRewardState(1, 1, 2);
    record.RecordLoopRecord(54, "7|2026/03/09-10-00-00_2026/03/12-10-00-00", 20);
    record.ChangeItemCount(4);
    record.ClearRecord();
    EXPECT_EQ(record.LoadFinishInfo().size(), 1U);
    EXPECT_EQ(record.LoadTaskState(1), 0);
    EXPECT_EQ(record.LoadRewardState(1, 1), 0);
    // A reward that was never recorded reads 0 as well, so a caller cannot tell it from a cleared
    // one.
    EXPECT_EQ(record.LoadRewardState(9, 9), 0);
    EXPECT_EQ(record.LoadLoopRecord(), std::make_tuple(0, std::string(), 0));
    EXPECT_EQ(record.LeftItemCount() + record.TotalItemCount(), 0);
}

TEST_F(ClientRecordTest, BytesThatAreNoRecordAreRefused) {
    Record record;
    EXPECT_THROW(record.ParseFrom(std::string("\xff\xff\xff", 3)), std::runtime_error);
}

TEST_F(ClientRecordTest, SubTypeAttributesAndRegistrationAreChecked) {
    // The catch is written out because the message text is checked too; reaching ADD_FAILURE means
    // nothing was thrown.
    try {
        SubTypeAttribute(0, "X");
        ADD_FAILURE() << "tag 0 accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "tag: Tags must be positive integers");
    }
    try {
        SubTypeAttribute(3, "");
        ADD_FAILURE() << "blank name accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "subTypeName: Known type cannot be blank");
    }

    // The arguments run sub-type then base, but the table lists the base first. Registering the
    // same pair again succeeds and adds no second entry.
    SubTypes::AddSubType("SpaceRaceRecord", "PvpRecord");
    SubTypes::AddSubType("SpaceRaceRecord", "PvpRecord");
    SubTypes::AddSubType("PvpRecord", "Record");    // the bases need none
    SubTypes::AddSubType("CollectStarRecord", "");  // built on ZurSerializable
    EXPECT_EQ(SubTypes::Registered(),
              (std::vector<std::pair<std::string, std::string>>{{"PvpRecord", "SpaceRaceRecord"}}));
    try {
        SubTypes::AddSubType("WaterRecord", "PvpRecord");
        ADD_FAILURE() << "an undeclared sub-type registered";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "PvpRecord must has SubTypeAttribute");
    }
}

TEST_F(ClientRecordTest, RacePartsMarkTheirOwnerDirtyAndCountUp) {
    int marks = 0;
    V2::SingleLoopRecord loop;
    V2::LifeInfoRecord life;
    loop.SetMarkDirtyAction([&] { ++marks; });
    life.SetMarkDirtyAction([&] { ++marks; });
    loop.RecordLoopRaceStartCount();
    loop.RecordLoopRaceStartCount();
    loop.RecordLoopRaceWinCountLimit(3);
    loop.RecordLoopRaceWonCount();
    life.RecordActivityStartCount();
    EXPECT_EQ(loop.GetLoopRaceStartCount(), 2);
    EXPECT_EQ(loop.GetLoopRaceWinCountLimit(), 3);
    EXPECT_EQ(life.GetActivityStartCount(), 1);
    loop.Clear();
    EXPECT_EQ(loop.GetLoopRaceStartCount() + loop.GetLoopRaceWinCountLimit() + loop.GetLoopRaceWonCount(), 0);
    // Two starts, the limit, the win, the activity start and Clear make 2 + 1 + 1 + 1 + 1 = 6
    // marks.
    EXPECT_EQ(marks, 6);
}

}  // namespace
