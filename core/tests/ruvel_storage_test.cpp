/*
 * Runs a RuvelStorage store against a database, a snapshot and a backup in a temporary directory,
 * and checks what a later store on the same base loads from them. Most tests change the tree
 * through Data(), close the store and open another, then compare the tree as JSON, the journal's
 * row count and the number of logged exceptions. Loads and saves finish on another thread while
 * the main thread steps their routines through Drive and ticks the engine. The first store must be
 * gone before the next opens, hence the many inner blocks and resets.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "core/logic/aes_string_crypto.h"
#include "core/logic/storage/snapshot_file.h"
#include "core/logic/value.h"
#include "core/platform/file_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/ruvel_storage/snapshot_codec.h"
#include "core/ruvel_storage/storage.h"
#include "core/tests/support.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Logic::Object;
using Logic::Value;
using RuvelStorage::Storage;

class RuvelStorageTest : public ::testing::Test {
protected:
    void SetUp() override { base = (dir / "RuvelStorage").string(); }
    // Runs after each test while the engine and the temporary directory still exist, as members
    // are destroyed only later.
    void TearDown() override { Storage::ResetDefaultForTests(); }

    // Steps a routine of the main thread to its end, ticking frames in between.
    bool Drive(engine::Routine routine) {
        // The limit turns a routine that never ends into a failed expectation instead of a hang.
        // It is checked only between steps, so a step that blocks is not cut short.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (routine.MoveNext()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            e.Tick(1.0 / 60.0);
            std::this_thread::yield();
        }
        return true;
    }
    // A failed wait is only an EXPECT, so the store is returned even then and the test goes on
    // with it.
    std::unique_ptr<Storage> Open(std::shared_ptr<const Logic::IStringCrypto> crypto = nullptr) {
        auto s = std::make_unique<Storage>(base, std::move(crypto));
        EXPECT_TRUE(Drive(s->WaitForReady()));
        return s;
    }
    // The rows of the journal, after every job queued before.
    std::int64_t Rows(Storage& s) {
        // Works as a barrier too: the count job runs behind the journal jobs of earlier Set calls,
        // so those rows are already written when it counts. get() blocks the main thread without
        // ticking, so the job has to run on another one.
        std::promise<std::int64_t> rows;
        s.Run([&rows](core::sqlite::Database& db, const Logic::IStringCrypto*) {
            auto count = db.Prepare("SELECT COUNT(*) FROM storage");
            count.Step();
            rows.set_value(count.ColumnInt64(0));
            return engine::Task::Completed();
        });
        return rows.get_future().get();
    }
    // Decodes with the default crypto, so it fits only stores opened with that one or with none
    // given. A missing file throws, which fails the test, instead of dereferencing an empty
    // result.
    RuvelStorage::Snapshot ReadSnapshot(const fs::path& file) {
        auto text = Logic::Storage::ReadSnapshotFile(file);
        if (!text) throw std::runtime_error("no snapshot " + file.string());
        return RuvelStorage::DecodeSnapshot(*text, Logic::AesStringCrypto::Default().get());
    }
    // The log capture lives as long as the fixture, so the count adds up over all stores a test
    // has opened and does not restart with each.
    std::size_t Handled() {
        std::size_t n = 0;
        for (auto& entry : log.Entries())
            n += entry.type == engine::LogType::Exception &&
                 entry.message.find("Handled?module=RuvelStorage&ex_msg=") != std::string::npos;
        return n;
    }

    // Order matters: dir is initialised from temp, and since members go in reverse, the engine and
    // the log capture are destroyed before the temporary directory.
    corvane::testing::TempDir temp{"ruvel-storage"};
    const fs::path dir = temp.Path();
    corvane::testing::LogCapture log;
    engine::Engine e;
    std::string base;
};

TEST_F(RuvelStorageTest, ChangesAfterReadyAreJournaledAndSurviveARestart) {
    {
        auto s = Open();
        s->Data()->Set(nullptr, {"a", "b"}, Object(1));
        s->Data()->Set(nullptr, {"a", "c"}, Object("x"));
        s->Data()->Set(nullptr, {"n"}, Object(2.5));
        s->Data()->Set(nullptr, {"n", "x"}, Object(true));  // a number on the way becomes a dictionary
        // n and n.x are different paths and keep a row each. Replay has to follow row order: 2.5
        // first, then x over it; the other way round n would end as 2.5.
        EXPECT_EQ(Rows(*s), 4);
        // Four rows are too few to trigger a save, so the reopened store has the journal alone to
        // load from.
        EXPECT_FALSE(fs::exists(base + ".json"));
    }
    // Built by hand, not with Open(), so that the listener is in place before the main thread
    // waits for the load.
    auto s = std::make_unique<Storage>(base);
    int changes = 0;
    s->Data()->On({}, [&changes](const RuvelData::DataContextPtr&, RuvelData::IDataObserver&,
                                 const RuvelData::KeyPath&) { ++changes; });
    ASSERT_TRUE(Drive(s->WaitForReady()));
    EXPECT_EQ(Value::ToJson(s->Data()->Get({})), R"({"a":{"b":1,"c":"x"},"n":{"x":true}})");
    EXPECT_EQ(changes, 0) << "loading reports no change";
    EXPECT_EQ(Handled(), 0u);
}

TEST_F(RuvelStorageTest, ChangesMadeWhileLoadingAreKeptOverTheLoadedTreeAndJournaled) {
    {
        auto s = Open();
        s->Data()->Set(nullptr, {"k"}, Object(Logic::Dictionary{{"old", 1}}));
        s->Data()->Set(nullptr, {"m"}, Object(1));
        ASSERT_TRUE(Drive(s->WaitForSave()));
    }
    // The gate holds the load back until Open(), so both writes below surely fall before the store
    // is ready.
    auto gate = std::make_shared<coretest::GatedCrypto>();
    {
        Storage s(base, gate);
        ASSERT_FALSE(s.IsReady());
        s.Data()->Set(nullptr, {"k", "new"}, Object(2));
        s.Data()->Set(nullptr, {"z"}, Object(3));
        gate->Open();
        ASSERT_TRUE(Drive(s.WaitForReady()));
        // The loaded k replaced the early one, and the early k.new then went over it.
        EXPECT_EQ(Value::ToJson(s.Data()->Get({})), R"({"k":{"old":1,"new":2},"z":3,"m":1})");
        // Only the two early writes, k.new and z, get rows; values that came from the snapshot are
        // not journaled again.
        EXPECT_EQ(Rows(s), 2);
    }
    auto s = Open();
    // Same content, other key order: here the snapshot gives k and m first and the journal adds z,
    // while above z was in the tree before the load brought m.
    EXPECT_EQ(Value::ToJson(s->Data()->Get({})), R"({"k":{"old":1,"new":2},"m":1,"z":3})");
}

TEST_F(RuvelStorageTest, AWriteTheLoadOvertakesBeforeTheStoreHearsOfItIsKept) {
    {
        auto s = Open();
        s->Data()->Set(nullptr, {"k"}, Object(1));
        ASSERT_TRUE(Drive(s->WaitForSave()));
    }
    auto gate = std::make_shared<coretest::GatedCrypto>();
    {
        Storage s(base, gate);
        // A listener of the key itself hears the write before the store does: it lets the load
        // run to its end in between, which then put the snapshot's 1 over the tree's 2.
        bool once = false;
        s.Data()->On({"k"}, [&](const RuvelData::DataContextPtr&, RuvelData::IDataObserver&,
                                const RuvelData::KeyPath&) {
            // Only the first call waits; a later change of k would otherwise enter the wait again.
            if (std::exchange(once, true)) return;
            gate->Open();
            auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // Sleeps inside the Set call without ticking, so the load must be able to finish
            // without the main thread. The limit makes a stuck load fail at the IsReady check
            // below.
            while (!s.IsReady() && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        s.Data()->Set(nullptr, {"k"}, Object(2));
        ASSERT_TRUE(s.IsReady());
        EXPECT_EQ(Value::ToJson(s.Data()->Get({"k"})), "2");
        // Saving and reopening shows that the 2 also reached the disk, not just the tree in
        // memory.
        ASSERT_TRUE(Drive(s.WaitForSave()));
    }
    auto s = Open();
    EXPECT_EQ(Value::ToJson(s->Data()->Get({"k"})), "2");
    EXPECT_EQ(Handled(), 0u);
}

TEST_F(RuvelStorageTest, SavesGoThroughTmpAndKeepThePreviousSnapshotAsBak) {
    const fs::path json = base + ".json", tmp = base + ".json.tmp", bak = base + ".json.bak";
    auto s = Open();
    for (int i = 1; i <= 3; ++i) s->Data()->Set(nullptr, {"v" + std::string(1, char('0' + i))}, Object(i));
    ASSERT_TRUE(Drive(s->WaitForSave()));
    // The first save copies the temporary file, which stays.
    EXPECT_EQ(ReadSnapshot(json).Id, 3);
    EXPECT_EQ(Value::ToJson(ReadSnapshot(json).Root), R"({"v1":1,"v2":2,"v3":3})");
    EXPECT_TRUE(fs::exists(tmp));
    EXPECT_FALSE(fs::exists(bak));
    // The save took all three rows into the snapshot, whose Id 3 is the last row it covers, and
    // emptied the journal.
    EXPECT_EQ(Rows(*s), 0);

    // With nothing new, nothing is written.
    const auto written = fs::last_write_time(json);
    ASSERT_TRUE(Drive(s->WaitForSave()));
    EXPECT_EQ(fs::last_write_time(json), written);

    s->Data()->Set(nullptr, {"v1"}, Object(10));
    ASSERT_TRUE(Drive(s->WaitForSave()));
    // Row ids go on after the journal was emptied: the three first writes were rows 1 to 3, this
    // one is row 4.
    EXPECT_EQ(ReadSnapshot(json).Id, 4);
    EXPECT_EQ(Value::ToJson(ReadSnapshot(bak).Root), R"({"v1":1,"v2":2,"v3":3})");
    // With a snapshot already there, the old one becomes the backup and the temporary file does
    // not stay.
    EXPECT_FALSE(fs::exists(tmp));

    // Needed before the assignment: s = Open() alone would build the new store while the old one
    // still had the same files open.
    s.reset();
    s = Open();
    EXPECT_EQ(Value::IntValue(s->Data()->Get({"v1"})), 10);
    // After the save emptied the journal, new rows still sort after the snapshot.
    s->Data()->Set(nullptr, {"v2"}, Object(20));
    // If ids restarted at 1, this row would sort before the snapshot's Id 4 and the reopened store
    // would keep v2 at 2.
    EXPECT_EQ(Rows(*s), 1);
    s.reset();
    s = Open();
    EXPECT_EQ(Value::IntValue(s->Data()->Get({"v2"})), 20);
}

TEST_F(RuvelStorageTest, TheTwentiethRowSavesAndCompactionKeepsOneRowPerPath) {
    auto s = Open();
    for (int i = 0; i < 50; ++i) s->Data()->Set(nullptr, {"same"}, Object(i));
    // Values 0 to 49 make rows 1 to 50. Saves at rows 20 and 40 empty the journal, and rows 41 to
    // 50 share one path, so only the last, with 49, remains.
    EXPECT_EQ(Rows(*s), 1) << "the 20th and 40th rows saved; one row for the path since";
    EXPECT_EQ(ReadSnapshot(base + ".json").Id, 40);
    // Ten rows since the last save plus these five make 15, short of the next save at 20, so both
    // paths still have their row.
    for (int i = 0; i < 5; ++i) s->Data()->Set(nullptr, {"other"}, Object(i));
    EXPECT_EQ(Rows(*s), 2);
    s.reset();
    s = Open();
    EXPECT_EQ(Value::ToJson(s->Data()->Get({})), R"({"same":49,"other":4})");
}

TEST_F(RuvelStorageTest, ABadRowIsLoggedAndSkippedAndTheRowsAfterItLoad) {
    {
        auto s = Open();
        s->Data()->Set(nullptr, {"a"}, Object(1));
        // Queued between the two Set calls, so the bad row lies between a and b and the load has
        // to get past it to reach b.
        s->Run([](core::sqlite::Database& db, const Logic::IStringCrypto*) {
            db.Prepare("INSERT INTO storage (keyPath, value) VALUES ('bad', 'not base64!')").Execute();
            return engine::Task::Completed();
        });
        s->Data()->Set(nullptr, {"b"}, Object(2));
        EXPECT_EQ(Rows(*s), 3);
    }
    auto s = Open();
    EXPECT_EQ(Value::ToJson(s->Data()->Get({})), R"({"a":1,"b":2})");
    EXPECT_EQ(Handled(), 1u);
}

TEST_F(RuvelStorageTest, ARowThatIsNotJsonIsSkippedAndKeepsTheSnapshotValue) {
    {
        auto s = Open();
        s->Data()->Set(nullptr, {"a"}, Object(1));
        ASSERT_TRUE(Drive(s->WaitForSave()));
        s->Run([](core::sqlite::Database& db, const Logic::IStringCrypto* codec) {
            // Encrypted properly, so that the row passes decryption and fails only when its text
            // is parsed as JSON. It uses the path of the saved value to show that a failed row
            // leaves that value alone.
            auto insert = db.Prepare("INSERT INTO storage (keyPath, value) VALUES ('a', ?)");
            insert.Bind(1, codec->Encrypt("{not json"));
            insert.Execute();
            return engine::Task::Completed();
        });
        EXPECT_EQ(Rows(*s), 1);
    }
    auto s = Open();
    EXPECT_EQ(Value::ToJson(s->Data()->Get({})), R"({"a":1})");
    EXPECT_EQ(Handled(), 1u);
}

TEST_F(RuvelStorageTest, ReadsAndWritesCopySoNoCallerHoldsTheTree) {
    auto s = Open();
    Object mine(Logic::Dictionary{{"v", 1}});
    s->Data()->Set(nullptr, {"k"}, mine);
    // Each change from here on uses its own number, so a wrong result tells which way leaked: 2
    // for Set, 3 for Get of a key, 4 for Get of the root, 5 for RawData.
    mine.As<Logic::Dictionary>()->Set("v", Object(2));
    Object got = s->Data()->Get({"k"});
    got.As<Logic::Dictionary>()->Set("v", Object(3));
    s->Data()->Get({}).As<Logic::Dictionary>()->Set("k", Object(4));
    s->Data()->RawData().GetValue({"k"}).As<Logic::Dictionary>()->Set("v", Object(5));
    EXPECT_EQ(Value::ToJson(s->Data()->Get({})), R"({"k":{"v":1}})");
    ASSERT_TRUE(Drive(s->WaitForSave()));
    EXPECT_EQ(Value::ToJson(ReadSnapshot(base + ".json").Root), R"({"k":{"v":1}})");
}

TEST_F(RuvelStorageTest, TheObserverMayOutliveTheStore) {
    std::shared_ptr<RuvelData::IDataObserver> data;
    {
        auto s = Open();
        data = s->Data();
    }
    // The tree is shared and lives on through data; a change must still work once the store that
    // listened to it is gone.
    data->Set(nullptr, {"late"}, Object(1));
    EXPECT_EQ(Value::IntValue(data->Get({"late"})), 1);
}

TEST_F(RuvelStorageTest, AnUnreadableSnapshotIsSetAsideAndItsBackupLoadedBeforeTheJournal) {
    {
        auto s = Open();
        s->Data()->Set(nullptr, {"a"}, Object(1));
        ASSERT_TRUE(Drive(s->WaitForSave()));
        s->Data()->Set(nullptr, {"a"}, Object(10));
        s->Data()->Set(nullptr, {"b"}, Object(2));
        ASSERT_TRUE(Drive(s->WaitForSave()));  // the first snapshot is now the backup
        s->Data()->Set(nullptr, {"c"}, Object(3));
        // The second save emptied the journal, so c is its only row, and b and a as 10 exist only
        // in the snapshot spoiled next.
        EXPECT_EQ(Rows(*s), 1);
    }
    const std::string backup = *Logic::Storage::ReadSnapshotFile(base + ".json.bak");
    Logic::Storage::WriteSnapshotFile(base + ".json", "garbage");
    {
        auto s = Open();
        // What only the lost snapshot held (b, a as 10) is gone; the backup and the journal are not.
        EXPECT_EQ(Value::ToJson(s->Data()->Get({})), R"({"a":1,"c":3})");
        EXPECT_EQ(Handled(), 1u);
        EXPECT_TRUE(fs::exists(base + ".json.corrupt"));
        // The next save leaves the backup alone.
        s->Data()->Set(nullptr, {"d"}, Object(4));
        ASSERT_TRUE(Drive(s->WaitForSave()));
        // The unreadable file was set aside, so this save has no earlier snapshot to turn into the
        // backup and must not lose the good one.
        EXPECT_EQ(*Logic::Storage::ReadSnapshotFile(base + ".json.bak"), backup);
        EXPECT_EQ(Value::ToJson(ReadSnapshot(base + ".json").Root), R"({"a":1,"c":3,"d":4})");
    }

    // Neither readable: both are set aside and the whole journal replayed.
    fs::remove(base + ".json.corrupt");
    {
        auto s = Open();
        s->Data()->Set(nullptr, {"e"}, Object(5));
        EXPECT_EQ(Rows(*s), 1);
    }
    Logic::Storage::WriteSnapshotFile(base + ".json", "garbage");
    Logic::Storage::WriteSnapshotFile(base + ".json.bak", "garbage");
    auto s = Open();
    // a, c and d were only in the two spoiled files; e is the one change still in the journal.
    EXPECT_EQ(Value::ToJson(s->Data()->Get({})), R"({"e":5})");
    // One from the first bad snapshot and two from this load, one for each spoiled file.
    EXPECT_EQ(Handled(), 3u);
    EXPECT_TRUE(fs::exists(base + ".json.corrupt"));
    EXPECT_TRUE(fs::exists(base + ".json.bak.corrupt"));
}

TEST_F(RuvelStorageTest, WithoutAJournalItIsReadyFromTheSnapshotAndSavesEveryChange) {
    {
        auto s = Open();
        s->Data()->Set(nullptr, {"a"}, Object(1));
        ASSERT_TRUE(Drive(s->WaitForSave()));
    }
    fs::remove(base + ".db");
    fs::create_directory(base + ".db");  // cannot be opened as a database
    {
        auto s = Open();
        ASSERT_TRUE(s->IsReady());
        EXPECT_EQ(Value::IntValue(s->Data()->Get({"a"})), 1);
        // At least one, as how often the failed open is logged is left open.
        EXPECT_GE(Handled(), 1u);
        s->Data()->Set(nullptr, {"b"}, Object(2));
        ASSERT_TRUE(Drive(s->WaitForSave()));
    }
    // The directory still blocks the database, so b can only have come from the snapshot.
    auto s = Open();
    EXPECT_EQ(Value::ToJson(s->Data()->Get({})), R"({"a":1,"b":2})");
}

TEST_F(RuvelStorageTest, DefaultLivesInTheInternalFilesFolder) {
    // Set before Default() is first called, so that the default store puts its files in the
    // temporary directory, as the last two checks confirm.
    engine::AppPaths::SetDataPath(dir);
    QxFramework::FileUtils::ResetForTests();
    Storage& s = Storage::Default();
    EXPECT_EQ(&s, &Storage::Default());
    ASSERT_TRUE(Drive(s.WaitForReady()));
    s.Data()->Set(nullptr, {"x"}, Object(1));
    ASSERT_TRUE(Drive(s.WaitForSave()));
    EXPECT_TRUE(fs::exists(dir / "RuvelStorage.db"));
    EXPECT_TRUE(fs::exists(dir / "RuvelStorage.json"));
}

TEST(RuvelStorageSnapshot, DecodesOnlyAnObjectWithIdAndRoot) {
    // With a null crypto the text is read as plain JSON; the last case passes a crypto and fails
    // at decryption, before any JSON is looked at.
    auto snapshot = RuvelStorage::DecodeSnapshot(R"({"id":42,"root":{"a":{"b":1}}})", nullptr);
    EXPECT_EQ(snapshot.Id, 42);
    EXPECT_EQ(Value::ToJson(snapshot.Root), R"({"a":{"b":1}})");
    EXPECT_THROW(RuvelStorage::DecodeSnapshot(R"({"root":{}})", nullptr), std::runtime_error);
    EXPECT_THROW(RuvelStorage::DecodeSnapshot("[1]", nullptr), std::runtime_error);
    EXPECT_THROW(RuvelStorage::DecodeSnapshot("%%", Logic::AesStringCrypto::Default().get()),
                 Logic::FormatException);
}

}  // namespace

namespace {

TEST_F(RuvelStorageTest, RecordsOfAnEarlierBuildAreReadWithItsKeyThenWrittenAnew) {
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    // Makes the next Default() start afresh with the configuration folder set above instead of
    // reusing one from an earlier test.
    Logic::AesStringCrypto::ResetDefaultForTests();
    // What every earlier build wrote with, as anyone with the program could know it.
    const Logic::AesStringCrypto builtIn("CorvaneLogicStorageKey0123456789", "CorvaneStorageIV");
    {
        auto s = Open(std::make_shared<const Logic::AesStringCrypto>(builtIn));
        for (int i = 0; i < 20; ++i) s->Data()->Set(nullptr, {"n"}, Object(i));  // the twentieth saves
        s->Data()->Set(nullptr, {"secret"}, Object("kept"));                     // a journal row
        // The save at the twentieth row emptied the journal, so both a snapshot and a journal row
        // are left in the earlier key.
        EXPECT_EQ(Rows(*s), 1);
    }
    {
        auto s = Open(Logic::AesStringCrypto::Default());
        EXPECT_EQ(Value::ToJson(s->Data()->Get({})), R"({"n":19,"secret":"kept"})");
        // Loading alone saved the tree anew: the row with secret went into the snapshot although
        // nothing was changed.
        EXPECT_EQ(Rows(*s), 0);
    }
    // Written anew under the install's key: nothing reads with the built-in pair any more.
    const std::string snapshot = Logic::Storage::ReadSnapshotFile(base + ".json").value_or("");
    EXPECT_THROW(builtIn.Decrypt(snapshot), std::exception);
    EXPECT_EQ(Value::ToJson(ReadSnapshot(base + ".json").Root), R"({"n":19,"secret":"kept"})");
    // Keeps later tests in this process from using the crypto made for this test's folder.
    Logic::AesStringCrypto::ResetDefaultForTests();
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
