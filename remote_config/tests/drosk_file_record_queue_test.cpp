// The ring file of log records: its layout, wrapping, dropping of the oldest records when full,
// and damaged files set aside for a new ring.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "remote_config/drosk/file_record_queue.h"
#include "testing/files.h"
#include "testing/log_capture.h"
#include "testing/power_cut/power_cut.h"
#include "testing/temp_dir.h"

namespace {

using Infrastructure::Drosk::ArchCode::FileRecordQueue;
using Records = std::optional<std::vector<std::string>>;

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

class FileRecordQueueTest : public ::testing::Test {
protected:
    corvane::testing::TempDir dir{"record-queue"};
    std::filesystem::path file = dir / "PmKit.data";

    std::string Raw() const { return corvane::testing::ReadFile(file); }
};

TEST_F(FileRecordQueueTest, NewFileIsTheHeaderAlone) {
    FileRecordQueue queue(file, 1024, 30000);
    // sign 1, slot size 1024, slot count 30000 (0x7530), then zeros.
    EXPECT_EQ(Raw(), Bytes({1, 0, 0x00, 0x04, 0x30, 0x75, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(queue.RecordCount(), 0);
    EXPECT_EQ(queue.Capacity(), 0);
    EXPECT_FALSE(queue.FetchRecord(5, false).has_value());
}

// A new ring is made without a sync of its own: whatever a power cut leaves of it and of its
// first record opens as a ring holding nothing or that whole record, and takes records again.
TEST_F(FileRecordQueueTest, APowerCutAfterANewRingLeavesARingThatOpens) {
    std::vector<corvane::testing::PowerCut::Image> cuts;
    {
        corvane::testing::PowerCut cut(dir.Path());
        {
            FileRecordQueue queue(file, 8, 4);
            queue.WriteRecord("first");
        }
        for (std::size_t n = 0; n <= cut.Syncs(); ++n) cuts.push_back(cut.After(n));
    }
    corvane::testing::LogCapture log;
    for (std::size_t n = 0; n < cuts.size(); ++n) {
        SCOPED_TRACE("cut after sync " + std::to_string(n) + " of " + std::to_string(cuts.size() - 1));
        corvane::testing::PowerCut::Restore(dir.Path(), cuts[n]);
        FileRecordQueue queue(file, 8, 4);
        const Records kept = queue.FetchRecord(4, false);
        EXPECT_TRUE(!kept || kept == Records({"first"})) << kept->size();
        queue.WriteRecord("after");
        const Records now = queue.FetchRecord(4, false);
        ASSERT_TRUE(now.has_value());
        EXPECT_EQ(now->back(), "after");
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

struct SlotCase {
    const char* name;
    std::size_t bytes;
    int slots;
};

void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordSlots : public FileRecordQueueTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(RecordSlots, RecordTakesItsBytesAndAZeroRoundedUpToSlots) {
    FileRecordQueue queue(file, 16, 8);
    const std::string record(GetParam().bytes, 'x');
    queue.WriteRecord(record);
    EXPECT_EQ(queue.Header().recLast, GetParam().slots);
    EXPECT_EQ(queue.Capacity(), GetParam().slots);
    const std::string raw = Raw();
    EXPECT_EQ(raw.back(), '\0');  // the last slot's last byte ends the record
    for (int s = 0; s + 1 < GetParam().slots; ++s) EXPECT_NE(raw[16 + 16 * s + 15], '\0');
    EXPECT_EQ(queue.FetchRecord(1, false), Records({record}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RecordSlots,
                         ::testing::Values(SlotCase{"empty", 0, 1}, SlotCase{"size_less_one", 15, 1},
                                           SlotCase{"size", 16, 2}, SlotCase{"three_slots", 40, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileRecordQueueTest, AFullRingDropsWholeOldestRecords) {
    FileRecordQueue queue(file, 10, 10);
    queue.WriteRecord(std::string(25, 'A'));  // slots 0..2
    queue.WriteRecord(std::string(65, 'B'));  // slots 3..9
    EXPECT_EQ(queue.Header().recFirst, 0);
    EXPECT_EQ(queue.Header().recLast, 0);
    queue.WriteRecord(std::string(35, 'C'));  // four slots from 0: A and B both go
    EXPECT_EQ(queue.RecordCount(), 1);
    EXPECT_EQ(queue.Header().recFirst, 0);
    EXPECT_EQ(queue.Header().recLast, 4);
    EXPECT_EQ(queue.FetchRecord(5, false), Records({std::string(35, 'C')}));
}

TEST_F(FileRecordQueueTest, RecordsWrapRoundTheRingAndComeBackOldestFirst) {
    FileRecordQueue queue(file, 8, 6);
    queue.WriteRecord("one");               // 0
    queue.WriteRecord("two");               // 1
    queue.WriteRecord("three");             // 2
    queue.RemoveRecord(2);                  // first 2
    queue.WriteRecord("wrapping");          // 3..4
    queue.WriteRecord("wraps-to-0-and-1");  // 5, 0, 1 (17 bytes: three slots)
    EXPECT_EQ(queue.Header().recLast, 2);
    EXPECT_EQ(queue.FetchRecord(2, false), Records({"three", "wrapping"}));  // the same twice
    EXPECT_EQ(queue.FetchRecord(5, true), Records({"three", "wrapping", "wraps-to-0-and-1"}));
    EXPECT_EQ(queue.RecordCount(), 0);
    EXPECT_EQ(queue.Header().recFirst, 0);
    EXPECT_EQ(queue.Header().recLast, 0);
    EXPECT_FALSE(queue.FetchRecord(1, true).has_value());
}

TEST_F(FileRecordQueueTest, ReopeningKeepsRecordsUnlessTheShapeChanged) {
    {
        FileRecordQueue queue(file, 32, 4);
        queue.WriteRecord("kept");
        queue.WriteRecord("too");
    }
    {
        FileRecordQueue again(file, 32, 4);
        EXPECT_EQ(again.FetchRecord(9, false), Records({"kept", "too"}));
    }
    FileRecordQueue other(file, 32, 5);
    EXPECT_EQ(other.RecordCount(), 0);
    EXPECT_EQ(std::filesystem::file_size(file), 16u);
}

TEST_F(FileRecordQueueTest, TooLongRecordIsRefusedAndNothingChanges) {
    FileRecordQueue queue(file, 8, 3);
    queue.WriteRecord("small");
    const std::string before = Raw();
    EXPECT_THROW(
        {
            try {
                queue.WriteRecord(std::string(24, 'x'));  // 25 bytes: four slots
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "FileRecordQueue::WriteRecord: record too long");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(Raw(), before);
}

TEST_F(FileRecordQueueTest, ARemovedFileFailsEveryLaterCall) {
    FileRecordQueue queue(file, 8, 3);
    queue.RemoveFile();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_THROW(queue.WriteRecord("x"), std::runtime_error);
    EXPECT_THROW(queue.FetchRecord(1, false), std::runtime_error);
    EXPECT_THROW(queue.RemoveRecord(1), std::runtime_error);
    EXPECT_THROW(queue.ClearAll(), std::runtime_error);
}

// Damaged files: each is moved aside with an error line, found at the open or at the first read,
// and the queue goes on with a new ring, on this start and the next.
struct DamageCase {
    const char* name;
    // Changes the bytes of a file holding "first" (slot 0) and "second" (slot 1) of a 4 x 8 ring.
    void (*damage)(std::string& raw);
    bool foundAtOpen;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedFile : public FileRecordQueueTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    corvane::testing::LogCapture log;
};

TEST_P(DamagedFile, IsSetAsideAndANewRingStarted) {
    {
        FileRecordQueue queue(file, 8, 4);
        queue.WriteRecord("first");
        queue.WriteRecord("second");
    }
    std::string raw = Raw();
    GetParam().damage(raw);
    corvane::testing::WriteFile(file, raw);
    const std::filesystem::path aside = file.string() + ".bad";

    {
        FileRecordQueue queue(file, 8, 4);
        EXPECT_EQ(std::filesystem::exists(aside), GetParam().foundAtOpen);
        if (!GetParam().foundAtOpen) {
            EXPECT_FALSE(queue.FetchRecord(2, true).has_value());
        }
        EXPECT_EQ(queue.RecordCount(), 0);
        EXPECT_EQ(Raw().size(), 16u);
        queue.WriteRecord("after");
        EXPECT_EQ(queue.FetchRecord(2, false), Records({"after"}));
    }
    EXPECT_EQ(corvane::testing::ReadFile(aside), raw);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);

    FileRecordQueue reopened(file, 8, 4);
    EXPECT_EQ(reopened.FetchRecord(2, false), Records({"after"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFile,
    ::testing::Values(
        DamageCase{"count_beyond_the_ring", [](std::string& raw) { raw[6] = 9; }, true},
        DamageCase{"first_beyond_the_ring", [](std::string& raw) { raw[8] = 4; }, true},
        DamageCase{"negative_next_slot", [](std::string& raw) { raw[11] = static_cast<char>(0x80); }, true},
        DamageCase{"truncated_inside_the_records", [](std::string& raw) { raw.resize(16 + 8 + 3); }, true},
        DamageCase{"truncated_inside_a_wrapped_ring",
                   [](std::string& raw) {
                       raw[8] = 1;   // first 1
                       raw[10] = 0;  // next 0: the records wrap round the ring's end
                   },
                   true},
        // Every slot's last byte non-zero: the chain never ends.
        DamageCase{"chain_runs_into_the_next_slot",
                   [](std::string& raw) {
                       raw.resize(16 + 4 * 8, 'z');
                       for (int s = 0; s < 4; ++s) raw[16 + 8 * s + 7] = 'z';
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileRecordQueueTest, AppendingOverARingWithoutRecordEndsStartsANewRing) {
    corvane::testing::LogCapture log;
    {
        FileRecordQueue queue(file, 8, 4);
        for (int i = 0; i < 4; ++i) queue.WriteRecord("r" + std::to_string(i));
    }
    std::string raw = Raw();
    for (int s = 0; s < 4; ++s) raw[16 + 8 * s + 7] = 'z';
    corvane::testing::WriteFile(file, raw);
    FileRecordQueue queue(file, 8, 4);
    // Making room walks a chain that never ends: the ring is set aside rather than looped.
    queue.WriteRecord("new");
    EXPECT_EQ(queue.FetchRecord(4, false), Records({"new"}));
    EXPECT_EQ(corvane::testing::ReadFile(file.string() + ".bad"), raw);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

}  // namespace
