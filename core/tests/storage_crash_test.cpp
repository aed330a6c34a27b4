// A writer process killed at any moment, saves included, loses at most the writes that were not
// yet journaled and never the snapshot: the Logic storage service and RuvelStorage, each killed
// by the same runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/logic/aes_string_crypto.h"
#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/logic/storage/snapshot_file.h"
#include "core/logic/storage/storage_service.h"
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
constexpr int kRuns = 30;

using corvane::testing::FileState;
using corvane::testing::StateOf;
using Written = std::pair<std::int64_t, std::int64_t>;  // (generation, round)

// The writer program of these tests, writing into one kind of store.
class Writer : public corvane::testing::ChildProcess {
public:
    Writer(const std::string& store, const std::string& base, int generation)
        : corvane::testing::ChildProcess(corvane::testing::BesideThisProgram("storage_crash_writer"),
                                         {store, base, std::to_string(generation)}) {}
};

// What differs between the two stores' kill runs.
struct KillRuns {
    std::string store;  // the writer's first argument
    std::string base;
    std::uint32_t seed;
    std::function<void(int run)> waitForSave;  // from "ready" until a save is under way
    std::function<void()> afterKill;           // checks of the files the killed writer left
    std::function<std::vector<Written>()> reopen;
};

// Kills kRuns writers: a third somewhere in the start or the load, a third as a save begins and a
// third anywhere in the first rounds. After each, every key holds at least the last journaled
// round of the last writer that journaled one and at most the round after the killed one's.
void KillWriters(const KillRuns& runs) {
    std::mt19937 random(runs.seed);
    Written floor{0, 0};  // every key holds at least this
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::int64_t journaled = 0;
        {
            Writer writer(runs.store, runs.base, run);
            std::string line;
            if (run % 3 == 2) {
                // Somewhere in the start or the load, which may save too.
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
            } else {
                ASSERT_TRUE(writer.ReadLine(line));
                ASSERT_EQ(line, "ready");
                if (run % 3 == 0)
                    runs.waitForSave(run);
                else
                    std::this_thread::sleep_for(std::chrono::microseconds(random() % 400000));
            }
            ASSERT_TRUE(writer.Kill()) << "the writer failed by itself";
            runs.afterKill();
            while (writer.ReadLine(line))
                if (line.starts_with("journaled ")) journaled = std::stoll(line.substr(10));
        }
        if (journaled > 0) floor = {run, journaled};
        auto values = runs.reopen();
        EXPECT_FALSE(fs::exists(runs.base + ".json.corrupt"));
        for (int k = 0; k < kKeys; ++k) {
            SCOPED_TRACE("key " + std::to_string(k));
            EXPECT_GE(values[static_cast<std::size_t>(k)], floor);
            EXPECT_LE(values[static_cast<std::size_t>(k)], std::make_pair(std::int64_t{run}, journaled + 1));
        }
    }
}

// Until the snapshot file changes from what it was, for at most ten seconds; or, with a temporary
// file, until that shows up.
void UntilSaveMoves(const fs::path& snapshot, const fs::path* temporary = nullptr) {
    const FileState before = StateOf(snapshot);
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
        if (temporary ? fs::exists(*temporary) : StateOf(snapshot) != before) break;
    }
}

class StorageCrash : public ::testing::Test {
protected:
    void SetUp() override {
        base = (dir / "logic-storage").string();
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
    }
    void TearDown() override {
        boot.reset();
        Logic::Boot::ResetForTests();
    }

    bool Until(const std::function<bool()>& done) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            engine.Tick(1.0 / 60.0);
            std::this_thread::yield();
        }
        return true;
    }

    // The (generation, round) of each key, read by a store of this process.
    std::vector<Written> Reopen() {
        auto service = std::make_shared<Logic::Storage::StorageService>(base);
        EXPECT_TRUE(Until([&] { return service->IsReady(); }));
        Object keys;
        bool got = false;
        boot->Post(service->Send(service->NewContext("check"), "/get/keys", nullptr,
                                 [&](const Object& r, std::exception_ptr) {
                                     keys = r;
                                     got = true;
                                 }));
        EXPECT_TRUE(got);
        std::vector<Written> values;
        for (int k = 0; k < kKeys; ++k) {
            Object v = Value::Get(keys, "k" + std::to_string(k));
            values.emplace_back(Value::LongValue(Value::Get(v, "gen")),
                                Value::LongValue(Value::Get(v, "round")));
        }
        bool flushed = false;
        boot->Post(service->Send(service->NewContext("check"), "/table/exec",
                                 Object(Logic::Dictionary{{"sql", "SELECT 1"}, {"args", Logic::List{}}}),
                                 [&](const Object&, std::exception_ptr) { flushed = true; }));
        EXPECT_TRUE(Until([&] { return flushed; }));
        return values;
    }

    corvane::testing::TempDir temp{"storage-crash"};
    const fs::path dir = temp.Path();
    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<Logic::Pb::IBoot> boot;
    std::string base;
};

TEST_F(StorageCrash, AKilledWriterLosesOnlyUnjournaledWritesAndNeverTheSnapshot) {
    int midSave = 0;
    const fs::path tmp = base + ".json.tmp";
    const fs::path snapshot = base + ".json";
    KillWriters({"service", base, 20240917,
                 [&](int run) {
                     // As soon as a snapshot is being written: its temporary file shows up, or the
                     // snapshot file itself changes.
                     if (run % 2 == 0)
                         UntilSaveMoves(snapshot, &tmp);
                     else
                         UntilSaveMoves(snapshot);
                 },
                 [&] {
                     midSave += fs::exists(tmp);
                     // The snapshot on disk is always a whole one.
                     if (auto text = Logic::Storage::ReadSnapshotFile(snapshot)) {
                         Object whole;
                         try {
                             whole = Value::FromJson(Logic::AesStringCrypto::Default()->Decrypt(*text));
                         } catch (const std::exception& e) {
                             FAIL() << "the snapshot is torn: " << e.what();
                         }
                         const Logic::Dictionary* d = whole.As<Logic::Dictionary>();
                         ASSERT_NE(d, nullptr) << "the snapshot is torn";
                         EXPECT_TRUE(d->ContainsKey("id"));
                         EXPECT_TRUE(d->ContainsKey("root"));
                     }
                     // Left by this kill; the next save overwrites it anyway.
                     fs::remove(tmp);
                 },
                 [&] { return Reopen(); }});
    std::printf("killed %d writers, %d of them while a snapshot file was being written\n", kRuns, midSave);
    EXPECT_GT(midSave, 0);
}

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
    std::vector<Written> Reopen() {
        RuvelStorage::Storage storage(base);
        engine::Routine ready = storage.WaitForReady();
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ready.MoveNext() && std::chrono::steady_clock::now() < limit) {
            engine.Tick(1.0 / 60.0);
            std::this_thread::yield();
        }
        EXPECT_TRUE(storage.IsReady());
        std::vector<Written> values;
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
    const fs::path snapshot = base + ".json";
    KillWriters({"ruvel", base, 20240918,
                 // As soon as a save has moved the snapshot.
                 [&](int) { UntilSaveMoves(snapshot); },
                 [&] {
                     ExpectWhole(snapshot);
                     ExpectWhole(base + ".json.bak");
                 },
                 [&] { return Reopen(); }});
}

}  // namespace
