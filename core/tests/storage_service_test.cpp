// The "storage://" service end to end: routes, events, restarts through snapshot and journal,
// and what it does with broken or missing files.
#include "core/logic/storage/storage_service.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/log/log_manager.h"
#include "core/logic/aes_string_crypto.h"
#include "core/logic/boot.h"
#include "core/logic/logic_exception.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/storage/storage.h"
#include "core/logic/storage/storage_table.h"
#include "core/logic/value.h"
#include "core/sqlite/database.h"
#include "core/tests/support.h"
#include "engine/engine.h"
#include "engine/thread_pool.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Logic::AesStringCrypto;
using Logic::Dictionary;
using Logic::IStringCrypto;
using Logic::List;
using Logic::Object;
using Logic::Value;
using Logic::Storage::StorageService;

// Shared between Send and its callback, so an answer can arrive after the caller has moved on.
// `calls` lets a test tell one answer from a repeated one.
struct Answer {
    bool done = false;
    int calls = 0;
    Object result;
    std::exception_ptr ex;
};

std::string WhatOf(const std::exception_ptr& ex) {
    return corvane::testing::WhatOf(ex);
}

class StorageServiceTest : public ::testing::Test {
protected:
    // The boot is reset before OnInit so that a test does not start with the routes and listeners
    // of the previous one. The recorder is given a pointer to `logged`, which ties its use to the
    // life of the fixture.
    void SetUp() override {
        base = (dir / "logic-storage").string();
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
    }
    // The order matters. Flush needs both the service and the boot, so it runs first and leaves no
    // queued write behind. The logger is cleared while `logged` still exists, because the recorder
    // writes through a pointer to it.
    void TearDown() override {
        if (service) Flush();
        service.reset();
        Basic::Log::LogManager::Instance().ClearLogger();
        boot.reset();
        Logic::Boot::ResetForTests();
    }

    // Runs frames until `done`, within a generous wall-clock limit.
    bool Until(const std::function<bool()>& done) {
        // The limit is in real time because the awaited work runs partly on pool threads, which
        // the simulated frame time passed to Tick does not drive.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            engine.Tick(1.0 / 60.0);
            std::this_thread::yield();
        }
        return true;
    }

    // Returns without waiting for the load, which the tests of early requests rely on. `rows` is
    // how many journal rows lead to a snapshot: with the default of 20, a test making a handful of
    // sets stays journal-only. A null crypto gives a plain-text store.
    void Open(std::shared_ptr<const IStringCrypto> crypto = AesStringCrypto::Default(),
              std::int64_t rows = 20) {
        service = std::make_shared<StorageService>(base, std::move(crypto));
        service->AutoSaveRowCount() = rows;
    }
    void OpenReady(std::shared_ptr<const IStringCrypto> crypto = AesStringCrypto::Default(),
                   std::int64_t rows = 20) {
        Open(std::move(crypto), rows);
        // A failed ASSERT here leaves only this helper, not the test that called it; the test goes
        // on with a store that is not ready.
        ASSERT_TRUE(Until([&] { return service->IsReady(); }));
    }
    // Until every job queued so far (journal rows, saves) has run.
    void Flush() { Request("/table/exec", Object(Dictionary{{"sql", "SELECT 1"}, {"args", List{}}})); }
    // Flush comes first so that the rows just set are on disk, and the old service is dropped
    // before a new one is opened on the same files. Values read afterwards therefore come from the
    // snapshot and the journal, not from memory.
    void Restart(std::shared_ptr<const IStringCrypto> crypto = AesStringCrypto::Default(),
                 std::int64_t rows = 20) {
        Flush();
        service.reset();
        OpenReady(std::move(crypto), rows);
    }

    // Posts the request and returns at once. Depending on the route, the answer may already be
    // done on return, as for a set, or need further frames, as for a get before the load.
    std::shared_ptr<Answer> Send(const std::string& uri, Object data = nullptr) {
        auto answer = std::make_shared<Answer>();
        // The callback holds its own reference to the answer, so a caller may ignore the returned
        // pointer and the late callback still writes to live memory.
        boot->Post(service->Send(service->NewContext("test"), uri, std::move(data),
                                 [answer](const Object& result, std::exception_ptr ex) {
                                     answer->done = true;
                                     ++answer->calls;
                                     answer->result = result;
                                     answer->ex = ex;
                                 }));
        return answer;
    }
    // On a timeout this records a failure and returns the Answer as it stands, with a null result
    // and no exception. It uses EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    Answer Request(const std::string& uri, Object data = nullptr) {
        auto answer = Send(uri, std::move(data));
        EXPECT_TRUE(Until([&] { return answer->done; })) << uri;
        return *answer;
    }
    // Drops the exception, so a failed read looks the same as a missing key: both are null.
    Object Get(const std::string& path) { return Request("/get/" + path).result; }
    // A successful set answers null with no exception. That says nothing about the disk: the
    // journal row is written later from the queue, so call Flush before looking at the files.
    void Set(const std::string& path, Object value) {
        Answer a = Request("/set/" + path, std::move(value));
        EXPECT_TRUE(a.result.IsNull());
        EXPECT_EQ(a.ex, nullptr);
    }
    std::string Json(const std::string& path) { return Value::ToJson(Get(path)); }

    // Opens a second, read-only connection beside the service's own. It counts only what has been
    // written, so tests let the queue run dry first.
    std::int64_t JournalRows() {
        core::sqlite::Database db(base + ".db", core::sqlite::OpenMode::ReadOnly);
        core::sqlite::Statement count = db.Prepare("SELECT count(*) FROM storage");
        EXPECT_TRUE(count.Step());
        return count.ColumnInt64(0);
    }
    // The snapshot's plain JSON.
    std::string SnapshotText() {
        // Reads with the default crypto only, so it does not suit a store opened with another one.
        // The three bytes cut off below are the byte-order mark, which stands before the encrypted
        // text.
        const std::string bytes = corvane::testing::ReadFile(base + ".json");
        EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
        return AesStringCrypto::Default()->Decrypt(bytes.substr(3));
    }
    bool Logged(const std::string& message) {
        // The whole message and the fatal flag must match; a line logged at a lower level does not
        // count. The list is read without a lock, hence the need for an idle queue.
        for (const auto& line : logged)
            if (line.fatal && line.msg == "Storage - " + message) return true;
        return false;
    }

    // Members are destroyed in reverse order, so the temporary folder outlives the service, the
    // boot and the engine. `dir` is initialised from it and has to stay below it.
    corvane::testing::TempDir temp{"storage-service"};
    const fs::path dir = temp.Path();
    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<Logic::Pb::IBoot> boot;
    std::vector<corvane::testing::LoggedLine> logged;  // read only once the queue is idle
    // Path without an extension. The journal is at `.db`, the snapshot at `.json`, and a snapshot
    // that could not be read is kept at `.json.corrupt`.
    std::string base;
    std::shared_ptr<StorageService> service;
};

TEST_F(StorageServiceTest, ValuesSurviveRestartsThroughSnapshotAndJournal) {
    // With a threshold of 3, rows 1 to 3 end up in the snapshot and the next two stay in the
    // journal, so the restart below has to combine both files.
    OpenReady(AesStringCrypto::Default(), 3);
    Set("a.b", Object(1));
    Set("a.c", Object("x"));
    Set("list",
        Object(List{Object(1), Object("two"), Object(Dictionary{{"k", true}})}));  // the 3rd row saves
    // Lets the save finish before more sets are made, so that the snapshot checked below holds
    // exactly the first three.
    Flush();
    Set("n.x", Object(2.5));
    Set("a.b", Object(7));
    Flush();
    // The snapshot's id is that of the last row it covers, here 3. It still has `a.b` as 1, since
    // the 7 came with row 5.
    EXPECT_EQ(SnapshotText(), R"({"id":3,"root":{"a":{"b":1,"c":"x"},"list":[1,"two",{"k":true}]}})");
    EXPECT_EQ(JournalRows(), 2);  // rows 4 and 5, written after the snapshot

    Restart();
    // The snapshot is loaded first and rows 4 and 5 are replayed over it: `n.x` appears and `a.b`
    // goes from 1 to 7.
    EXPECT_EQ(Json(""), R"({"a":{"b":7,"c":"x"},"list":[1,"two",{"k":true}],"n":{"x":2.5}})");
    EXPECT_EQ(Value::IntValue(Get("a.b")), 7);
    // A path that goes on below a plain value reads as null, just like a key that was never set.
    EXPECT_TRUE(Get("a.b.c").IsNull());
    EXPECT_TRUE(Get("missing").IsNull());

    // A plain-text store keeps the same layout without the encryption.
    Flush();
    service.reset();
    fs::remove(base + ".json");
    fs::remove(base + ".db");
    // Both files were removed, so ids start again. With a threshold of 1 the first set is saved
    // straight away, which gives id 1.
    OpenReady(nullptr, 1);
    Set("p", Object(1));
    Flush();
    EXPECT_EQ(corvane::testing::ReadFile(base + ".json"), "\xEF\xBB\xBF{\"id\":1,\"root\":{\"p\":1}}");
    Restart(nullptr);
    EXPECT_EQ(Json("p"), "1");
}

// What every earlier build wrote with, as anyone with the program could know it.
const AesStringCrypto kBuiltInPair("CorvaneLogicStorageKey0123456789", "CorvaneStorageIV");

// The stores' own key for these tests, in a keys folder of their own.
class StorageKeyTest : public StorageServiceTest {
protected:
    void SetUp() override {
        StorageServiceTest::SetUp();
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        // Drops the crypto kept from before the variable was set, so that the next Default() takes
        // its key from the folder under `dir`.
        AesStringCrypto::ResetDefaultForTests();
    }
    void TearDown() override {
        // The base goes first because its Flush may still write through the current crypto. Only
        // then is that crypto dropped, so the key of this test does not carry over to the next
        // one.
        StorageServiceTest::TearDown();
        AesStringCrypto::ResetDefaultForTests();
        ::unsetenv("XDG_CONFIG_HOME");
    }
    // The text with the built-in pair, or empty when it does not read with it.
    static std::string WithBuiltInPair(std::string text) {
        if (text.starts_with("\xEF\xBB\xBF")) text = text.substr(3);
        // Also skips a short prefix that ends in a dot within the first four characters: `ab.XYZ`
        // is tried as `XYZ`. Base64 text has no dot, so this cannot cut into the encrypted part.
        if (auto dot = text.find('.'); dot != std::string::npos && dot < 4) text = text.substr(dot + 1);
        try {
            return kBuiltInPair.Decrypt(text);
        } catch (const std::exception&) {
            return {};
        }
    }
};

TEST_F(StorageKeyTest, TheSessionSecretIsKeptUnderAKeyOfThisInstallApartFromTheData) {
    const std::string secret = "issued-session-secret-7f3a";
    // With a threshold of 2 the first secret lands in the snapshot and the second in a journal
    // row, so both kinds of file are examined.
    OpenReady(AesStringCrypto::Default(), 2);
    Set("gs.user", Object(Dictionary{{"session_secret", secret}}));
    Set("gs.count", Object(1));                                      // the second row: saved in the snapshot
    Set("gs.last", Object(Dictionary{{"session_secret", secret}}));  // a journal row
    Flush();
    EXPECT_EQ(Json("gs.user.session_secret"), "\"" + secret + "\"");

    const std::string snapshot = corvane::testing::ReadFile(base + ".json");
    // Searched twice: in the bytes as they lie on disk, and in whatever the built-in pair makes of
    // them.
    EXPECT_EQ(snapshot.find(secret), std::string::npos);
    EXPECT_EQ(WithBuiltInPair(snapshot).find(secret), std::string::npos);
    {
        core::sqlite::Database db(base + ".db", core::sqlite::OpenMode::ReadOnly);
        core::sqlite::Statement rows = db.Prepare("SELECT value FROM storage");
        int count = 0;
        while (rows.Step()) {
            ++count;
            EXPECT_EQ(WithBuiltInPair(rows.ColumnText(0)).find(secret), std::string::npos);
        }
        // Without this, an empty journal would let the loop above pass without having checked a
        // single row.
        EXPECT_GT(count, 0);
    }
    // The key lives outside the data folder, readable by its owner only.
    const fs::path keys = dir / "config" / "corvane" / "keys";
    ASSERT_TRUE(fs::exists(keys / "storage.key"));
    // Compared for equality, so one extra permission bit for the group or others fails the test:
    // the folder must be 0700 and the file 0600.
    EXPECT_EQ(fs::status(keys).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(keys / "storage.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The next start reads it with the same key.
    Restart(AesStringCrypto::Default(), 2);
    // This value was in the journal, not in the first snapshot, so it shows that a row written
    // before the restart can be decrypted after it.
    EXPECT_EQ(Json("gs.last.session_secret"), "\"" + secret + "\"");
}

TEST_F(StorageKeyTest, RecordsOfAnEarlierBuildAreReadOnceWithItsKeyThenWrittenAnew) {
    // As an earlier build left them: a snapshot and a journal row under the built-in pair.
    OpenReady(std::make_shared<const AesStringCrypto>(kBuiltInPair), 2);
    Set("gs.user", Object("old"));
    Set("gs.count", Object(1));        // saved in the snapshot
    Set("gs.secret", Object("kept"));  // a journal row
    Flush();
    service.reset();
    // These are preconditions: unless both files really are in the earlier form, the checks after
    // the reopening would prove nothing.
    ASSERT_NE(WithBuiltInPair(corvane::testing::ReadFile(base + ".json")), "");
    ASSERT_EQ(JournalRows(), 1);

    // The threshold is far above the row count, so a rewritten snapshot can only come from the
    // change of key and not from an ordinary save.
    OpenReady(AesStringCrypto::Default(), 1000);
    Flush();
    EXPECT_EQ(Json("gs"), R"({"user":"old","count":1,"secret":"kept"})");
    // Rewritten under this install's key: nothing reads with the built-in pair any more.
    EXPECT_EQ(WithBuiltInPair(corvane::testing::ReadFile(base + ".json")), "");
    // The old row is now part of the rewritten snapshot. Left in the journal, it would still be
    // under the earlier key.
    EXPECT_EQ(JournalRows(), 0);
    Restart(AesStringCrypto::Default(), 1000);
    EXPECT_EQ(Json("gs"), R"({"user":"old","count":1,"secret":"kept"})");
}

TEST_F(StorageServiceTest, ReplayOrderAndNullAcrossRestarts) {
    OpenReady();
    // The two sets overlap on purpose. Replayed in order they give `a` = 2; in the opposite order
    // `a` would end as {"b":1}.
    Set("a.b", Object(1));
    Set("a", Object(2));
    Set("gone", Object());
    Restart();
    EXPECT_EQ(Json("a"), "2");  // the later, outer row wins
    // Three rows are below the default threshold of 20, and a restart alone does not empty the
    // journal.
    EXPECT_EQ(JournalRows(), 3);
    EXPECT_EQ(Json(""), R"({"a":2,"gone":null})");  // replayed: the key holds null

    // The threshold can be changed on a running service; the next set is then enough to cause a
    // save.
    service->AutoSaveRowCount() = 1;
    Set("b", Object(3));  // saves
    Restart();
    EXPECT_EQ(Json(""), R"({"a":2,"b":3})");  // absorbed by a snapshot: the key is gone
}

TEST_F(StorageServiceTest, SetsRaiseDataChangedAndTheLoadRaisesDataReadyOnce) {
    std::vector<Dictionary> changes;
    std::vector<Object> writtenData;
    int ready = 0;
    Logic::Pb::EventCallback onChanged = [&](const std::shared_ptr<Logic::Pb::IContext>&,
                                             const std::string& name, const Object& data) {
        EXPECT_EQ(name, "storage.dataChanged");
        changes.push_back(*data.As<Dictionary>());
    };
    Logic::Pb::EventCallback onReady = [&](const std::shared_ptr<Logic::Pb::IContext>& ctx,
                                           const std::string&, const Object& data) {
        ++ready;
        EXPECT_EQ(ctx->Name(), "StorageService.OnReady");
        EXPECT_TRUE(data.IsNull());
    };
    // Subscribed before the store is opened, because the ready event is raised by the load and
    // would otherwise be missed.
    boot->On(Logic::Storage::Storage::EventDataChanged, onChanged);
    boot->On(Logic::Storage::Storage::EventDataReady, onReady);
    OpenReady();
    // IsReady can turn true before the event has reached its listeners, so the event is awaited
    // separately.
    ASSERT_TRUE(Until([&] { return ready == 1; }));

    Set("leaf", Object(1));
    Object value(Dictionary{{"v", 1}});
    // `leaf` holds 1 at this point. The set replaces that value with nested dictionaries instead
    // of failing.
    Set("leaf.inner.x", value);  // inside a stored leaf
    // An empty path names no key: the request is answered once, without an error, and changes
    // nothing.
    Answer empty = Request("/set/", Object(5));
    EXPECT_EQ(empty.calls, 1);
    EXPECT_TRUE(empty.result.IsNull());
    EXPECT_EQ(empty.ex, nullptr);

    ASSERT_EQ(changes.size(), 2u);  // the empty path raised nothing
    EXPECT_EQ(Value::ToJson(Object(changes[1])),
              R"({"keyPath":"leaf.inner.x","keys":["leaf","inner","x"],"data":{"v":1}})");
    // Listeners get the writer's own object, unlike the tree, which keeps a separate copy. A
    // listener that modifies it modifies the writer's data.
    EXPECT_TRUE(Object::ReferenceEquals(changes[1].Get("data"), value));  // as the writer passed it
    EXPECT_EQ(Json(""), R"({"leaf":{"inner":{"x":{"v":1}}}})");
    // Gives a second ready event a few frames in which to show up before the count is checked.
    engine.RunFrames(5);
    EXPECT_EQ(ready, 1);
}

TEST_F(StorageServiceTest, WhatCallersHoldIsNeverTheStoredTree) {
    OpenReady();
    Object written(Dictionary{{"list", List{Object(1)}}});
    Set("d", written);
    // Three outside changes are tried: to the object that was passed in, to a nested list from a
    // get, and to the root from a get. A shallow copy would let the second one through.
    written.As<Dictionary>()->Set("late", 1);  // after the set: reaches neither tree nor journal
    Object got = Get("d");
    got.As<Dictionary>()->Get("list").As<List>()->push_back(Object(2));
    Object root = Get("");
    root.As<Dictionary>()->Set("extra", 1);
    EXPECT_EQ(Json(""), R"({"d":{"list":[1]}})");
    Restart();
    // After the restart the value comes from the journal, which shows that the row too was made
    // from the data as it was at the time of the set.
    EXPECT_EQ(Json(""), R"({"d":{"list":[1]}})");
}

// Holds every pool thread, so that the store's queue cannot start its load.
class PoolBlock {
public:
    // Starts one task per pool thread. A waiting task keeps its thread, so no thread can take two
    // of them. The constructor returns only once all are held, which means work queued afterwards
    // cannot start.
    PoolBlock() {
        for (std::size_t i = 0; i < engine::ThreadPool::ThreadCount(); ++i) {
            engine::ThreadPool::Run([this] {
                std::unique_lock lock(mutex_);
                ++held_;
                cv_.notify_all();
                // Waiting gives up the mutex, which lets the other tasks enter and be counted.
                cv_.wait(lock, [&] { return released_; });
                ++left_;
                cv_.notify_all();
            });
        }
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return held_ == engine::ThreadPool::ThreadCount(); });
    }
    // Waits until every held thread is out, so none touches the mutex after it is gone.
    ~PoolBlock() {
        // Releases here as well, so that a test leaving early on a failed ASSERT does not keep the
        // pool blocked. A second release after an explicit one has no effect.
        Release();
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return left_ == held_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    // Tasks that have arrived and tasks that have been let go. Both counts and the flag are
    // touched only under the mutex, except for their initial values.
    std::size_t held_ = 0;
    std::size_t left_ = 0;
    bool released_ = false;
};

TEST_F(StorageServiceTest, RequestsBeforeTheLoadAreServedAfterIt) {
    OpenReady(AesStringCrypto::Default(), 1);
    Set("a", Object(1));
    Set("b", Object(1));
    Flush();
    service.reset();

    // Must exist before Open, or the load could start at once. It is destroyed at the end of the
    // test body, before TearDown, whose Flush needs the pool.
    PoolBlock block;
    Open();
    // A get has to wait for the load, while a set is accepted right away. The get of `b` follows
    // the set of `b`, so it must see 2 and not the 1 on disk.
    auto earlyGet = Send("/get/a");
    auto earlySet = Send("/set/b", Object(2));
    auto laterGet = Send("/get/b");
    EXPECT_TRUE(earlySet->done);  // a set is answered at once
    engine.RunFrames(3);
    EXPECT_FALSE(earlyGet->done);
    EXPECT_FALSE(service->IsReady());
    block.Release();

    ASSERT_TRUE(Until([&] { return earlyGet->done && laterGet->done; }));
    EXPECT_EQ(Value::ToJson(earlyGet->result), "1");  // the loaded value
    EXPECT_EQ(Value::ToJson(laterGet->result), "2");  // the early set lands after the loaded values
    Restart();
    EXPECT_EQ(Json("b"), "2");
}

TEST_F(StorageServiceTest, SetsMadeWhileLoadingAreInTheTreeOnceItIsReady) {
    OpenReady(AesStringCrypto::Default(), 1);
    Set("x", Object("old"));
    Set("y", Object("old"));
    Flush();
    service.reset();

    // The load waits for Decrypt; the journal write of the first early set then holds the queue
    // in Encrypt, so nothing queued after the load can still change the tree.
    auto gate = std::make_shared<coretest::GatedCrypto>(true);
    // With the gate closed the load cannot get past decrypting the snapshot, so both sets below
    // are certain to be made before the store is ready.
    Open(gate);
    Send("/set/x", Object("new"));
    Send("/set/y", Object("new"));
    ASSERT_FALSE(service->IsReady());
    gate->Open();
    ASSERT_TRUE(Until([&] { return service->IsReady(); }));
    // The read is answered while the journal write is still held, so the new values must already
    // have been put over the loaded "old" ones.
    EXPECT_EQ(Json(""), R"({"x":"new","y":"new"})");
    // Has to come before Restart: its Flush waits for the jobs queued ahead of it, and one of them
    // is stuck in Encrypt.
    gate->OpenEncrypt();
    Restart();
    EXPECT_EQ(Json(""), R"({"x":"new","y":"new"})");
}

TEST_F(StorageServiceTest, ABrokenSnapshotFallsBackToTheJournalAndIsKeptAside) {
    const IStringCrypto& codec = *AesStringCrypto::Default();
    struct Case {
        const char* why;
        std::string file;
    };
    // The cases break at different stages: decoding, decrypting, parsing, and the shape of the
    // parsed JSON. The outcome must be the same for each.
    const Case cases[] = {
        {"not Base64", "\xEF\xBB\xBF%%%% not base64"},
        {"another key",
         "\xEF\xBB\xBF" + AesStringCrypto("ffffffffffffffffffffffffffffffff", "ffffffffffffffff")
                              .Encrypt(R"({"id":1,"root":{"a":1}})")},
        {"no id", "\xEF\xBB\xBF" + codec.Encrypt(R"({"root":{"a":1}})")},
        {"not an object", codec.Encrypt(R"([1,2])")},
        {"not JSON", codec.Encrypt("{\"id\":")},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each round starts without files, so neither a kept copy nor a journal from the previous
        // case can make this one pass.
        fs::remove(base + ".json");
        fs::remove(base + ".json.corrupt");
        fs::remove(base + ".db");
        // With a threshold of 2, `a` and `b` are only in the snapshot and `c` only in the journal.
        // Once the snapshot is replaced, `c` is what can be recovered.
        OpenReady(AesStringCrypto::Default(), 2);
        Set("a", Object(1));
        Set("b", Object(2));  // saved
        Set("c", Object(3));  // journal only
        Flush();
        service.reset();
        corvane::testing::WriteFile(base + ".json", c.file);
        logged.clear();
        OpenReady();
        EXPECT_EQ(Json(""), R"({"c":3})");
        Flush();
        EXPECT_TRUE(Logged("Storage.Snapshot.Unreadable"));
        // The unreadable file is kept byte for byte, so its content is not lost when a new
        // snapshot is written.
        EXPECT_EQ(corvane::testing::ReadFile(base + ".json.corrupt"), c.file);
        Flush();
        service.reset();
    }
    // A snapshot without the byte-order mark is read like one with it.
    corvane::testing::WriteFile(base + ".json", codec.Encrypt(R"({"id":0,"root":{"z":1}})"));
    // Only `z` is compared, because the journal of the last case is still in place.
    OpenReady();
    EXPECT_EQ(Value::ToJson(Get("z")), "1");
}

TEST_F(StorageServiceTest, AnUnreadableRowIsSkippedAndTheRestReplayed) {
    OpenReady();
    Set("a", Object(1));
    Set("b", Object(2));
    Set("c", Object("not json but fine"));
    Flush();
    service.reset();
    {
        // The service is closed before its file is edited. Row `b` gets text that cannot be
        // decrypted; row `c` gets text that decrypts well but is not valid JSON. The two are
        // treated differently.
        core::sqlite::Database db(base + ".db");
        db.Prepare("UPDATE storage SET value = ? WHERE key = ?").BindAll("garbage", "b").Execute();
        db.Prepare("UPDATE storage SET value = ? WHERE key = ?")
            .BindAll(AesStringCrypto::Default()->Encrypt("{broken"), "c")
            .Execute();
    }
    OpenReady();
    EXPECT_EQ(Json(""), R"({"a":1,"c":null})");  // b skipped; JSON that does not parse reads as null
    Flush();
    EXPECT_TRUE(Logged("Storage.Journal.RowUnreadable"));
}

TEST_F(StorageServiceTest, CompactionKeepsOneRowPerPathAndIdsNeverGoBack) {
    // The threshold is out of reach, so no row count leads to a snapshot and the drop from 70 rows
    // to 2 comes from compaction alone.
    OpenReady(AesStringCrypto::Default(), 1000000);
    for (int i = 0; i < 60; ++i) Set("x", Object(i));
    for (int i = 0; i < 10; ++i) Set("y.z", Object(i));
    Flush();
    EXPECT_EQ(JournalRows(), 2);
    Restart(AesStringCrypto::Default(), 1);
    EXPECT_EQ(Json(""), R"({"x":59,"y":{"z":9}})");

    Set("x", Object(100));  // saves and empties the journal
    Flush();
    EXPECT_EQ(JournalRows(), 0);
    // The 70 sets before used ids 1 to 70, so this one is 71, although only two rows were left.
    // Ids follow the highest one used, not the number of rows.
    EXPECT_EQ(Value::LongValue(Value::Get(Value::FromJson(SnapshotText()), "id")), 71);
    service->AutoSaveRowCount() = 1000;
    // The journal has just been emptied. Were ids to start again at 1, this row would count as
    // covered by snapshot 71 and be skipped on the restart.
    Set("after", Object(1));
    Restart();
    EXPECT_EQ(Json("after"), "1");

    // A journal lost beside its snapshot: new rows must still count as newer than the snapshot.
    Flush();
    service.reset();
    // A new database has no memory of earlier ids, so numbering must continue from the snapshot's
    // id for `fresh` to be replayed.
    fs::remove(base + ".db");
    OpenReady(AesStringCrypto::Default(), 1000);
    Set("fresh", Object(1));
    Restart();
    EXPECT_EQ(Json("fresh"), "1");
}

TEST_F(StorageServiceTest, AFailedJournalWriteIsLoggedAndCarriedByASnapshot) {
    OpenReady();
    Set("kept", Object(1));
    Answer drop = Request("/table/exec", Object(Dictionary{{"sql", "DROP TABLE storage"}, {"args", List{}}}));
    ASSERT_EQ(drop.ex, nullptr);
    // The set still answers without an error, and the value can be read at once from the tree; the
    // failure shows up only in the log.
    Set("a", Object(2));  // the row cannot be written
    EXPECT_EQ(Json("a"), "2");
    Flush();
    EXPECT_TRUE(Logged("Storage.Journal.WriteFailed"));
    // The id stays 1 because only the row of `kept` was ever written, yet the snapshot holds `a`
    // too. With the threshold at 20, this save was caused by the failed write and not by the
    // count.
    EXPECT_EQ(SnapshotText(), R"({"id":1,"root":{"kept":1,"a":2}})");
    Restart();
    EXPECT_EQ(Json(""), R"({"kept":1,"a":2})");
}

TEST_F(StorageServiceTest, AJournalThatCannotBeOpenedLeavesTheSnapshotAlone) {
    OpenReady(AesStringCrypto::Default(), 1);
    Set("a", Object(1));
    Flush();
    service.reset();
    fs::remove(base + ".db");
    fs::create_directory(base + ".db");  // cannot be opened as a database

    // The store still becomes ready with the values of the snapshot; only what needs the database
    // fails.
    OpenReady();
    EXPECT_EQ(Json("a"), "1");
    Set("b", Object(2));
    Answer create = Request("/table/create",
                            Object::Make<Logic::Storage::TableType>(Logic::Storage::StorageTable::Table()));
    EXPECT_EQ(WhatOf(create.ex), "the storage database is not open");
    // The statement itself cannot succeed without a database, but Flush ignores the answer and
    // needs only that it comes back through the queue.
    Flush();
    EXPECT_TRUE(Logged("Storage.Database.OpenFailed"));
    Restart();
    // The folder still stands in the journal's place, so `b` can only have come back through a
    // snapshot.
    EXPECT_EQ(Json(""), R"({"a":1,"b":2})");
}

// A row type of the table routes.
struct Note {
    // Notes are inserted with 0 here and are read back with ids of at least 1, assigned by the
    // database.
    std::int32_t Id = 0;
    std::string Text;
    static const Logic::Storage::TableType& Table() {
        using Logic::Storage::ColumnMark;
        // Built on the first call and kept, so callers share one description and the returned
        // reference stays valid.
        static const auto type = Logic::Storage::TableType::Of<Note>(
            "note",
            {{"id", &Note::Id, ColumnMark::PrimaryKey | ColumnMark::AutoIncrement}, {"text", &Note::Text}});
        return type;
    }
};
struct Unregistered {
    // Has no table description and is never created through the service, so inserting one must be
    // refused.
    std::int32_t Id = 0;
};

TEST_F(StorageServiceTest, TableRoutesCreateInsertQueryAndFailClearly) {
    OpenReady();
    Object noteType = Object::Make<Logic::Storage::TableType>(Note::Table());
    auto Query = [&](Object table, std::string sql, List args) {
        return Request("/table/query", Object(Dictionary{{"table", table}, {"sql", sql}, {"args", args}}));
    };
    // A table can be named by a string only after it has been created through the service; until
    // then the name is unknown.
    Answer early = Query(Object("note"), "SELECT * FROM note", {});
    EXPECT_EQ(WhatOf(early.ex), "not support table/query data");  // not created through the service yet

    // True means the table was made by this call, false that it was already there.
    EXPECT_EQ(Value::ToJson(Request("/table/create", noteType).result), "true");
    EXPECT_EQ(Value::ToJson(Request("/table/createMore", noteType).result),
              "false");  // a longer URI, same route

    // The quotes and the SQL inside the text must come back unchanged, which holds only if values
    // are bound and not pasted into the statement.
    auto insert = Send("/table/insert", Object::Make<Note>(Note{0, "it's \"quoted\"; DROP TABLE note"}));
    EXPECT_FALSE(insert->done);  // answered from the queue through the boot, in a later frame
    ASSERT_TRUE(Until([&] { return insert->done; }));
    EXPECT_EQ(Value::IntValue(insert->result), 1);
    Request("/table/insert", Object::Make<Note>(Note{0, "second"}));

    Answer rows = Query(noteType, "SELECT * FROM note WHERE id >= ? ORDER BY id", List{Object(1)});
    ASSERT_EQ(rows.ex, nullptr);
    const List* list = rows.result.As<List>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].As<Note>()->Text, "it's \"quoted\"; DROP TABLE note");
    // The copy keeps the Id of the row read, and that is how the update finds its row.
    Note changed = *(*list)[1].As<Note>();
    changed.Text = "changed";
    EXPECT_EQ(Value::IntValue(Request("/table/update", Object::Make<Note>(changed)).result), 1);
    EXPECT_EQ(Value::IntValue(Request("/table/delete", (*list)[0]).result), 1);
    // Selects a single column by table name; the row is still returned as a Note, with Text filled
    // in. The first note has been deleted, so `changed` is the one left.
    Answer byName = Query(Object("note"), "SELECT text FROM note", {});
    ASSERT_NE(byName.result.As<List>(), nullptr);
    EXPECT_EQ(byName.result.As<List>()->at(0).As<Note>()->Text, "changed");
    Answer exec = Request(
        "/table/exec", Object(Dictionary{{"sql", "UPDATE note SET text = ?"}, {"args", List{Object("z")}}}));
    // The type is checked as well as the number: a caller that expects a 32-bit integer would not
    // find it in a wider one.
    EXPECT_EQ(exec.result.Type(), typeid(std::int32_t));
    EXPECT_EQ(Value::IntValue(exec.result), 1);

    // The journal's own table is registered as "storage".
    Set("k", Object(1));
    // No Flush is needed: the query goes through the same queue as the row written just before, so
    // it runs after it.
    Answer journal = Query(Object("storage"), "SELECT * FROM storage", {});
    ASSERT_NE(journal.result.As<List>(), nullptr);
    ASSERT_EQ(journal.result.As<List>()->size(), 1u);
    EXPECT_EQ(journal.result.As<List>()->at(0).As<Logic::Storage::StorageTable>()->KeyPath, "k");

    struct Bad {
        const char* uri;
        Object data;
        const char* message;
    };
    const Bad bad[] = {
        {"/table/create", Object("note"), "not found table Type"},
        {"/table/insert", Object::Make<Unregistered>(), "not found table Type"},
        {"/table/delete", Object(), "not found table Type"},
        {"/table/exec", Object(Dictionary{{"sql", 5}, {"args", List{}}}), "not support table/exec data"},
        {"/table/exec", Object(Dictionary{{"sql", "SELECT 1"}}), "not support table/exec data"},
        {"/table/query", Object(Dictionary{{"table", noteType}, {"sql", "SELECT 1"}, {"args", Object(1)}}),
         "not support table/query data"},
    };
    // Malformed requests get a null result and a bad-request error with a fixed message, so
    // callers can tell them from failures of the database.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.uri);
        Answer a = Request(b.uri, b.data);
        EXPECT_TRUE(a.result.IsNull());
        EXPECT_EQ(WhatOf(a.ex), b.message);
        EXPECT_EQ(Logic::LogicException::GetErrno(a.ex, 0), Logic::LogicException::ErrnoBadRequest);
    }
    // A database failure is answered with the database's own exception.
    Answer broken = Query(noteType, "SELECT * FROM nowhere", {});
    EXPECT_THROW(std::rethrow_exception(broken.ex), core::sqlite::Error);
}

TEST_F(StorageServiceTest, HelpersGoThroughTheRootRouter) {
    OpenReady();
    // The helpers address the store by URI through the boot, so they reach this service only once
    // it is registered under the pattern.
    boot->Use(Logic::Storage::Storage::Pattern, std::shared_ptr<Logic::Pb::IRouter>(service));
    auto ctx = boot->NewContext("helpers");
    using Logic::Storage::Storage;
    std::optional<std::vector<Note>> notes;
    std::exception_ptr failure;
    Object got;
    bool answered = false;
    engine::Routine steps[] = {
        Storage::CreateTable(ctx, Note::Table()),
        Storage::Set(ctx, "h.v", Object(3)),
        Storage::Insert(ctx, Object::Make<Note>(Note{0, "n"})),
        Storage::Get(ctx, "h", [&](const Object& r, std::exception_ptr) { got = r; }),
        Storage::Query<Note>(ctx, "SELECT * FROM note", {},
                             [&](std::optional<std::vector<Note>> rows, std::exception_ptr ex) {
                                 notes = std::move(rows);
                                 failure = ex;
                                 answered = true;
                             }),
    };
    // Posted in the order of the array. Waiting for the last answer is enough, because the steps
    // before it are served earlier.
    for (auto& step : steps) boot->Post(std::move(step));
    ASSERT_TRUE(Until([&] { return answered; }));
    EXPECT_EQ(Value::ToJson(got), R"({"v":3})");
    ASSERT_TRUE(notes);
    ASSERT_EQ(notes->size(), 1u);
    EXPECT_EQ(notes->at(0).Text, "n");

    // Reset before posting, or the wait below would end at once on the first query's answer.
    answered = false;
    boot->Post(Storage::Query<Note>(ctx, "SELECT * FROM nowhere", {},
                                    [&](std::optional<std::vector<Note>> rows, std::exception_ptr ex) {
                                        notes = std::move(rows);
                                        failure = ex;
                                        answered = true;
                                    }));
    ASSERT_TRUE(Until([&] { return answered; }));
    // `notes` still held one row from the first query. A failure hands over an empty optional,
    // which differs from a query that found no rows.
    EXPECT_FALSE(notes);
    EXPECT_NE(failure, nullptr);
}

}  // namespace
