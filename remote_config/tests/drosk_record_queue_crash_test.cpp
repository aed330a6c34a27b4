// A writer of a log-record ring killed at any moment leaves a ring whose header and records
// agree: reopened, it reads back whole records only, in order, the last one finished among them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "remote_config/drosk/file_record_queue.h"
#include "remote_config/tests/record_queue_crash_records.h"
#include "testing/child_process.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

using Infrastructure::Drosk::ArchCode::FileRecordQueue;

class Writer : public corvane::testing::ChildProcess {
public:
    Writer(const std::filesystem::path& file, long first)
        : corvane::testing::ChildProcess(corvane::testing::BesideThisProgram("record_queue_crash_writer"),
                                         {file.string(), std::to_string(first)}) {}
};

// The number of a record as the writer wrote it, or -1 for a text it never wrote.
long NumberOf(const std::string& text) {
    if (!text.starts_with("#")) return -1;
    const auto colon = text.find(':');
    if (colon == std::string::npos) return -1;
    try {
        const long n = std::stol(text.substr(1, colon - 1));
        return record_queue_crash::Record(n) == text ? n : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

TEST(RecordQueueCrash, AKilledWriterLeavesWholeRecordsWithTheLastFinishedOne) {
    constexpr int kRuns = 40;
    corvane::testing::TempDir dir{"record-queue-crash"};
    corvane::testing::LogCapture log;
    const auto file = dir / "PmKit.data";
    std::mt19937 random(20250114);
    long last = 0;  // the newest record read back so far
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        long wrote = last;  // the newest record the writer reported finished
        {
            Writer writer(file, last + 1);
            std::string line;
            ASSERT_TRUE(writer.ReadLine(line));
            ASSERT_EQ(line, "ready");
            // Anywhere in the next records, between or inside them. Not while reading its lines:
            // woken by each one, this process would always kill it right after one.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
            ASSERT_TRUE(writer.Kill()) << "the writer failed by itself";
            while (writer.ReadLine(line))
                if (line.starts_with("wrote ")) wrote = std::stol(line.substr(6));
        }

        FileRecordQueue queue(file, record_queue_crash::kSlotSize, record_queue_crash::kSlots);
        ASSERT_FALSE(std::filesystem::exists(file.string() + ".bad")) << "the ring was found damaged";
        const auto records = queue.FetchRecord(record_queue_crash::kSlots, false);
        if (!records) {
            ASSERT_EQ(wrote, 0) << "the ring lost every record";
            continue;
        }
        long previous = -1;
        for (const std::string& text : *records) {
            const long n = NumberOf(text);
            ASSERT_GE(n, 0) << "a record that was never written: " << text;
            if (previous >= 0) {
                ASSERT_EQ(n, previous + 1) << "records out of order or missing";
            }
            previous = n;
        }
        // The newest record is the last one finished, or the one being written at the kill.
        ASSERT_GE(previous, wrote) << "the newest finished record was lost";
        ASSERT_LE(previous, wrote + 1);
        last = previous;
    }
}

}  // namespace
