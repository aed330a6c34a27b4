// A RuvelStorage writer killed at any moment, saves included, loses at most the changes that
// were not yet journaled, and the snapshot and its backup are always whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/logic/aes_string_crypto.h"
#include "core/logic/storage/snapshot_file.h"
#include "core/logic/value.h"
#include "core/ruvel_storage/snapshot_codec.h"
#include "core/ruvel_storage/storage.h"
#include "engine/engine.h"
#include "testing/child_process.h"
#include "testing/files.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Logic::Object;
using Logic::Value;

constexpr int kKeys = 40;  // as the writer writes them

using corvane::testing::FileState;
using corvane::testing::StateOf;

// The writer program of this test.
class Writer : public corvane::testing::ChildProcess {
public:
    Writer(const std::string& base, int generation)
        : corvane::testing::ChildProcess(corvane::testing::BesideThisProgram("ruvel_storage_crash_writer"),
                                         {base, std::to_string(generation)}) {}
};

// Null when the file is missing; a whole snapshot else, or a test failure.
void ExpectWhole(const fs::path& file) {
    auto text = Logic::Storage::ReadSnapshotFile(file);
    if (!text) return;
    EXPECT_NO_THROW(RuvelStorage::DecodeSnapshot(*text, Logic::AesStringCrypto::Default().get()))
        << file << " is torn";
}

class RuvelStorageCrash : public ::testing::Test {
protected:
    void SetUp() override { base = (dir / "RuvelStorage").string(); }

    // The (generation, round) of each key, read by a store of this process.
    std::vector<std::pair<std::int64_t, std::int64_t>> Reopen() {
        RuvelStorage::Storage storage(base);
        engine::Routine ready = storage.WaitForReady();
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ready.MoveNext() && std::chrono::steady_clock::now() < limit) {
            engine.Tick(1.0 / 60.0);
            std::this_thread::yield();
        }
        EXPECT_TRUE(storage.IsReady());
        std::vector<std::pair<std::int64_t, std::int64_t>> values;
        for (int k = 0; k < kKeys; ++k) {
            Object v = storage.Data()->Get({"keys", "k" + std::to_string(k)});
            values.emplace_back(Value::LongValue(Value::Get(v, "gen")),
                                Value::LongValue(Value::Get(v, "round")));
        }
        return values;
    }

    corvane::testing::TempDir temp{"ruvel-crash"};
    const fs::path dir = temp.Path();
    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::string base;
};

TEST_F(RuvelStorageCrash, AKilledWriterLosesOnlyUnjournaledChangesAndNeverTheSnapshot) {
    constexpr int kRuns = 30;
    std::mt19937 random(20240918);
    std::pair<std::int64_t, std::int64_t> floor{0, 0};  // every key holds at least this
    const fs::path snapshot = base + ".json";
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::int64_t journaled = 0;
        {
            Writer writer(base, run);
            std::string line;
            if (run % 3 == 2) {
                // Somewhere in the start or the load, which may save too.
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
            } else {
                ASSERT_TRUE(writer.ReadLine(line));
                ASSERT_EQ(line, "ready");
                if (run % 3 == 0) {
                    // As soon as a save has moved the snapshot.
                    const FileState before = StateOf(snapshot);
                    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                    while (std::chrono::steady_clock::now() < limit && StateOf(snapshot) == before) {
                    }
                } else {
                    std::this_thread::sleep_for(std::chrono::microseconds(random() % 400000));
                }
            }
            ASSERT_TRUE(writer.Kill()) << "the writer failed by itself";
            while (writer.ReadLine(line))
                if (line.starts_with("journaled ")) journaled = std::stoll(line.substr(10));
        }
        ExpectWhole(snapshot);
        ExpectWhole(base + ".json.bak");
        if (journaled > 0) floor = {run, journaled};
        auto values = Reopen();
        EXPECT_FALSE(fs::exists(base + ".json.corrupt"));
        for (int k = 0; k < kKeys; ++k) {
            SCOPED_TRACE("key " + std::to_string(k));
            EXPECT_GE(values[static_cast<std::size_t>(k)], floor);
            EXPECT_LE(values[static_cast<std::size_t>(k)], std::make_pair(std::int64_t{run}, journaled + 1));
        }
    }
}

}  // namespace
