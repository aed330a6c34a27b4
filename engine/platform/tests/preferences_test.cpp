/*
 * Checks a typed key-value store kept in a text file: exact round trips, batched writes away from
 * the main thread, detection of damaged files and survival of a killed writer. Most tests change
 * values through one store, then reset the stores or open a second one on the same path, so that
 * the values compared come from the disk and not from memory. Named stores live under the
 * process-wide data path, so the fixture sets a fresh folder first and drops the stores before and
 * after each test. With a live Engine, changes are held until the frame ends or the app leaves;
 * tests without one use Save, Commit or a reset.
 */
#include "engine/platform/preferences.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "engine/app_paths.h"
#include "engine/lifecycle.h"
#include "engine/tests/test_support.h"
#include "testing/files.h"
#include "testing/power_cut/sync_callers.h"
#include "testing/temp_dir.h"

namespace engine::testing {
namespace {
namespace fs = std::filesystem;

// Compares the bytes because == treats 0.0f and -0.0f as equal and would miss a lost sign.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A fresh data folder per test, and stores loaded anew from it.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppPaths::SetDataPath(dir);
        Preferences::ResetForTests();
    }
    void TearDown() override {
        // The stores are dropped before the path is emptied, the reverse of SetUp, so no store
        // outlives the folder it belongs to.
        Preferences::ResetForTests();
        AppPaths::SetDataPath({});
    }
    // Counts from the start of the test, so a test that expects several errors has to compare with
    // an earlier count.
    std::size_t Errors() const { return log.Count(LogType::Error); }

    corvane::testing::LogCapture log;
    corvane::testing::TempDir temp{"prefs-test"};
    const fs::path dir = temp.Path();
};

using PreferencesStore = PreferencesTest;

TEST_F(PreferencesStore, EveryValueSurvivesARestartExactly) {
    // The text mixes real tabs and line breaks with a backslash followed by a plain "t", which
    // unescaping must not turn into a tab. It also holds a NUL byte, so it cannot be built from
    // the literal alone.
    const std::string awkward("tab\tnewline\nreturn\rback\\slash\\t nul\0end \xE4\xB8\xAD", 40);
    // Keys are escaped like values: one holds a tab and a newline, which are the file's own
    // separators, and another is empty.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""}, {"awkward", awkward}, {"key\twith\nbreaks", "v"}, {"", "empty key"}};
    const std::vector<std::int32_t> ints = {0, -1, 7, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    // Values that a short decimal form would damage: a fraction with no exact binary form,
    // negative zero, the smallest subnormal, infinity and numbers near the top of the range.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1e-45f,
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       3.4028e38f,
                                       123456.789f};
    {
        // The scope ends this reference before the reset, after which the store has to be looked
        // up again.
        auto& p = Preferences::Named("qx_default_prefs");
        for (auto& [k, v] : strings) p.SetString(k, v);
        for (std::size_t i = 0; i < ints.size(); ++i) p.SetInt("int" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) p.SetFloat("float" + std::to_string(i), floats[i]);
        // A 64-bit value is kept as its decimal text.
        p.SetString("stamp", std::to_string(std::numeric_limits<std::int64_t>::min()));
    }
    Preferences::ResetForTests();  // as a new process would
    auto& p = Preferences::Named("qx_default_prefs");
    EXPECT_EQ(p.File(), dir / "qx_default_prefs.prefs");
    // The defaults, "default" here and 42 below, occur in none of the lists, so a missing key
    // cannot pass for a stored one.
    for (auto& [k, v] : strings) EXPECT_EQ(p.GetString(k, "default"), v) << k;
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(p.GetInt("int" + std::to_string(i), 42), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_TRUE(SameBits(p.GetFloat("float" + std::to_string(i), 42), floats[i])) << floats[i];
    EXPECT_EQ(p.GetString("stamp"), "-9223372036854775808");
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(PreferencesStore, NamedStoresAndTheEngineStoreAreSeparateFiles) {
    // Both stores use the same key with different values, so shared storage would show up as one
    // value overwriting the other.
    Preferences::EngineStore().SetInt("GrantedState", 1);
    Preferences::Named("qx_default_prefs").SetInt("GrantedState", 2);
    EXPECT_EQ(&Preferences::Named("qx_default_prefs"), &Preferences::Named("qx_default_prefs"));
    Preferences::ResetForTests();
    EXPECT_EQ(Preferences::EngineStore().GetInt("GrantedState"), 1);
    EXPECT_EQ(Preferences::Named("qx_default_prefs").GetInt("GrantedState"), 2);
    EXPECT_TRUE(fs::exists(dir / "engine.prefs"));
    // The name becomes a file name in the data folder, so an empty name, the parent folder and a
    // name with a separator are refused.
    for (std::string bad : {"", "..", "a/b"})
        EXPECT_THROW(Preferences::Named(bad), std::invalid_argument) << bad;
}

// A named store is looked up on every access without making sure of the data folder: its writes
// make the folder, also when it has gone while the game runs.
TEST_F(PreferencesStore, ANamedStoreRemakesTheDataFolderItWritesTo) {
    const fs::path gone = dir / "not-yet";
    AppPaths::SetDataPath(gone);
    Preferences::Named("qx_default_prefs").SetInt("KeyRecordId", 1);
    Preferences::ResetForTests();
    EXPECT_EQ(Preferences::Named("qx_default_prefs").GetInt("KeyRecordId"), 1);
    // The folder vanishes while the store is still loaded, so the next write has to create it
    // again and not rely on an earlier check.
    fs::remove_all(gone);
    Preferences::Named("qx_default_prefs").SetInt("KeyRecordId", 2);
    Preferences::ResetForTests();
    EXPECT_EQ(Preferences::Named("qx_default_prefs").GetInt("KeyRecordId"), 2);
    EXPECT_TRUE(fs::exists(gone / "qx_default_prefs.prefs"));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(PreferencesStore, AbsentKeysGiveTheDefaultAndDeletesPersist) {
    Preferences p(dir / "p.prefs");
    EXPECT_EQ(p.GetInt("missing", 7), 7);
    EXPECT_FALSE(p.HasKey("missing"));
    p.DeleteKey("missing");
    p.DeleteAll();
    EXPECT_FALSE(fs::exists(p.File())) << "nothing changed, so nothing is written";

    p.SetInt("a", 1);
    p.SetString("b", "x");
    p.SetFloat("c", 2.5f);
    EXPECT_TRUE(p.HasKey("a"));
    p.DeleteKey("a");
    ASSERT_TRUE(p.Save());
    // A second store on the same path loads from the disk, so it shows what was saved and not what
    // p holds in memory.
    EXPECT_FALSE(Preferences(p.File()).HasKey("a"));
    EXPECT_TRUE(Preferences(p.File()).HasKey("b"));
    p.DeleteAll();
    ASSERT_TRUE(p.Save());
    EXPECT_TRUE(Preferences(p.File()).Keys().empty());
}

TEST_F(PreferencesStore, ReadingAnotherTypeThrowsInsteadOfConverting) {
    Preferences p(dir / "p.prefs");
    // The text "5" and the float 5 could both be converted without loss, so the exceptions show
    // that the stored type decides, not whether a conversion would work.
    p.SetString("s", "5");
    p.SetInt("i", 5);
    p.SetFloat("f", 5);
    EXPECT_THROW(p.GetInt("s", 0), PreferenceTypeError);
    EXPECT_THROW(p.GetFloat("s", 0), PreferenceTypeError);
    EXPECT_THROW(p.GetString("i", "d"), PreferenceTypeError);
    EXPECT_THROW(p.GetFloat("i", 0), PreferenceTypeError);
    EXPECT_THROW(p.GetString("f", "d"), PreferenceTypeError);
    EXPECT_THROW(p.GetInt("f", 0), PreferenceTypeError);
    // A key changes type when set with another type.
    p.SetString("i", "now text");
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Preferences(p.File()).GetString("i"), "now text");
}

TEST_F(PreferencesStore, AnEditIsOneWriteOrNothing) {
    Preferences p(dir / "p.prefs");
    p.SetInt("old", 1);
    {
        auto dropped = p.Edit();
        // Without Commit the edit is discarded when it goes out of scope, including its Clear.
        dropped.PutInt("never", 1).Clear();
    }
    EXPECT_TRUE(p.HasKey("old"));
    EXPECT_FALSE(p.HasKey("never"));

    // Clear takes away "old", and "a" is put and then removed within the same edit, which leaves
    // "b" and "c".
    EXPECT_TRUE(p.Edit().Clear().PutString("a", "1").PutInt("b", 2).Remove("a").PutFloat("c", 3).Commit());
    ASSERT_TRUE(p.Save());
    Preferences reloaded(p.File());
    EXPECT_EQ(reloaded.Keys(), (std::vector<std::string>{"b", "c"}));
}

TEST_F(PreferencesStore, AFailedWriteKeepsTheValueAndTheOldFileUntilSaveSucceeds) {
    Preferences p(dir / "p.prefs");
    p.SetInt("kept", 1);
    ASSERT_TRUE(p.Save());
    // Kept as bytes so that the check below shows the old file is untouched, not merely still
    // readable.
    const std::string before = corvane::testing::ReadFile(p.File());
    // A folder where the temporary file must go makes every write fail, also for root.
    fs::path temp = p.File();
    temp += ".tmp";
    fs::create_directory(temp);

    p.SetInt("new", 2);
    // The new value is served from memory even though it cannot reach the disk.
    EXPECT_EQ(p.GetInt("new"), 2);
    EXPECT_FALSE(p.Save());
    EXPECT_GE(Errors(), 1u);
    EXPECT_EQ(corvane::testing::ReadFile(p.File()), before);
    EXPECT_FALSE(p.Save()) << "tried again, failing again";
    // The false result reports the failed write, not a lost edit: "newer" stays in memory and
    // reaches the disk with the next Save that succeeds.
    EXPECT_FALSE(p.Edit().PutInt("newer", 3).Commit()) << "the last write failed";

    fs::remove(temp);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(Preferences(p.File()).GetInt("new"), 2);
    EXPECT_EQ(Preferences(p.File()).GetInt("newer"), 3);
}

TEST_F(PreferencesStore, ConcurrentWritersLoseNothing) {
    Preferences p(dir / "p.prefs");
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&p, t] {
            // Each thread writes its own keys, such as "t3.19", so 4 threads with 20 keys each
            // must leave 80. A lost update would lower the count.
            for (int i = 0; i < 20; ++i) p.SetInt("t" + std::to_string(t) + "." + std::to_string(i), i);
        });
    for (auto& w : writers) w.join();
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Preferences(p.File()).Keys().size(), 80u);
}

// --- writes off the main thread --------------------------------------------------------------

class PreferencesWriting : public PreferencesTest {
protected:
    void SetUp() override {
        PreferencesTest::SetUp();
        Lifecycle::ResetForTests();
    }
    void TearDown() override {
        // The lifecycle is reset before the stores, the reverse order of SetUp.
        Lifecycle::ResetForTests();
        PreferencesTest::TearDown();
    }
    // The value as the file on the disk holds it, -1 when absent.
    std::int32_t OnDisk(const std::string& key) const {
        // Opens its own store on the file and so bypasses the named store's memory. The tests here
        // only store values of 0 and above, so -1 clearly means absent.
        return Preferences(dir / "qx_default_prefs.prefs").GetInt(key, -1);
    }

    // Taken while the fixture is built, on the thread that runs the test; the sync calls are
    // sorted by it.
    const std::thread::id main = std::this_thread::get_id();
};

TEST_F(PreferencesWriting, AFrameOfChangesIsOneWriteOffTheMainThread) {
    // A live engine is what makes the store hold its changes for the end of the frame.
    Engine engine;
    auto& p = Preferences::Named("qx_default_prefs");
    corvane::testing::SyncCallers syncs;
    for (int i = 0; i < 40; ++i) {
        p.SetInt("level." + std::to_string(i), i);
        EXPECT_EQ(p.GetInt("level." + std::to_string(i), -1), i) << "read back at once";
    }
    // The checks follow without any waiting, so Tick must not return before the other thread has
    // finished the write.
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(syncs.On(main), std::vector<std::string>{});
    // Forty changes cost two syncs. The folder is synced after the file because a rename is only
    // sure to survive a power cut once the folder itself is on the disk.
    EXPECT_EQ(syncs.Elsewhere(main), 2u) << "one write: the file, then its folder";
    for (int i = 0; i < 40; ++i) EXPECT_EQ(OnDisk("level." + std::to_string(i)), i);

    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(syncs.Calls().size(), 2u) << "a frame without changes writes nothing";
}

TEST_F(PreferencesWriting, WhatAFrameHasNotHandedOverIsSavedOnEveryWayOut) {
    const std::vector<std::pair<const char*, std::function<void(Engine&)>>> ways = {
        {"to the background", [](Engine&) { Lifecycle::Pause(); }},
        {"the app's quit", [](Engine&) { Lifecycle::Quit(); }},
        {"the engine's quit", [](Engine& engine) { engine.Quit(); }},
    };
    for (std::size_t i = 0; i < ways.size(); ++i) {
        auto& [way, leave] = ways[i];
        SCOPED_TRACE(way);
        // The pass before left the application paused or quitting, and a move that repeats the
        // current state is ignored, so each way out starts from a clean state.
        Lifecycle::ResetForTests();
        Engine engine;
        // Each way has its own key, so a value saved by an earlier pass cannot satisfy the check.
        const std::string key = "left." + std::to_string(i);
        corvane::testing::SyncCallers syncs;
        Preferences::Named("qx_default_prefs").SetInt(key, 7);
        EXPECT_EQ(OnDisk(key), -1) << "held for the end of the frame";
        // The value is read straight after this call, so each way out must finish the write before
        // it returns.
        leave(engine);
        EXPECT_EQ(OnDisk(key), 7);
        EXPECT_EQ(syncs.On(main), std::vector<std::string>{});
    }
    // And a store of its own when it goes.
    {
        Engine engine;
        // Declared after the engine and therefore destroyed before it, so the held change has to
        // be written by the store's own destructor while the engine still exists.
        Preferences own(dir / "own.prefs");
        own.SetString("k", "v");
    }
    EXPECT_EQ(Preferences(dir / "own.prefs").GetString("k"), "v");
}

// --- unreadable files ------------------------------------------------------------------------

using PreferencesBrokenFile = PreferencesTest;

TEST_F(PreferencesBrokenFile, EachKindOfDamageGivesAnEmptyStoreAndALoggedError) {
    // A valid file is this line, then one line per value with type, key and value split by tabs,
    // then "end" with the number of values and a final newline. Each case below breaks one of
    // these rules. In the overflow case, 2147483648 is one more than a 32-bit integer can hold.
    const std::string header = "corvane-preferences 1\n";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "\x01\x02 not a preference file"},
        {"empty", ""},
        {"no end line", header + "i\tk\t1\n"},
        {"wrong count", header + "i\tk\t1\nend\t2\n"},
        {"duplicate key", header + "i\tk\t1\ni\tk\t2\nend\t2\n"},
        {"not an integer", header + "i\tk\t12x\nend\t1\n"},
        {"integer overflow", header + "i\tk\t2147483648\nend\t1\n"},
        {"not a float", header + "f\tk\tabc\nend\t1\n"},
        {"bad escape", header + "s\tk\t\\q\nend\t1\n"},
        {"unknown type", header + "q\tk\t1\nend\t1\n"},
        {"text after the end", header + "end\t0\nmore\n"},
        {"missing newline", header + "end\t0"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto& [name, bytes] = cases[i];
        SCOPED_TRACE(name);
        fs::path file = dir / ("case" + std::to_string(i) + ".prefs");
        corvane::testing::WriteFile(file, bytes);
        // Taken before the load, so that each kind of damage must log exactly one error, neither
        // none nor several.
        std::size_t errorsBefore = Errors();
        Preferences p(file);
        EXPECT_TRUE(p.Keys().empty());
        EXPECT_EQ(Errors(), errorsBefore + 1);
        EXPECT_NE(log.Entries().back().message.find(file.string()), std::string::npos);
    }
}

TEST_F(PreferencesBrokenFile, EveryCutOfAGoodFileIsDetected) {
    fs::path good = dir / "good.prefs";
    {
        // The scope destroys the store before its file is read back as the reference copy.
        Preferences p(good);
        p.Edit().PutString("s", "some text").PutInt("i", 123456).PutFloat("f", 0.25f).Commit();
    }
    const std::string full = corvane::testing::ReadFile(good);
    // Tries every proper prefix: cut 0 is an empty file, and the last one lacks only the final
    // newline. Since even that one must be refused, no partly written file can pass for a complete
    // one.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        fs::path file = dir / "cut.prefs";
        corvane::testing::WriteFile(file, full.substr(0, cut));
        std::size_t errorsBefore = Errors();
        EXPECT_TRUE(Preferences(file).Keys().empty()) << "cut at " << cut;
        EXPECT_EQ(Errors(), errorsBefore + 1) << "cut at " << cut;
    }
    // The control: the uncut file still loads with all three values.
    EXPECT_EQ(Preferences(good).Keys().size(), 3u);
}

TEST_F(PreferencesBrokenFile, TheFileIsKeptUntilAValueIsSetThenMovedAside) {
    fs::path file = dir / "qx_default_prefs.prefs";
    // Stops in the middle of a value line, with neither a newline nor an end line.
    const std::string damaged = "corvane-preferences 1\ni\tSessionKeyColdLaunchCount\t4";
    corvane::testing::WriteFile(file, damaged);
    auto& p = Preferences::Named("qx_default_prefs");
    EXPECT_EQ(p.GetInt("SessionKeyColdLaunchCount", -1), -1);
    // The damaged file was loaded as an empty store, so deleting this key or clearing everything
    // changes nothing and causes no write.
    p.DeleteKey("SessionKeyColdLaunchCount");
    p.DeleteAll();
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(corvane::testing::ReadFile(file), damaged) << "reads and no-op changes leave the file alone";

    // The first real change has to write a new file, so the damaged one is moved to ".bad" first
    // and its bytes stay available.
    p.SetInt("SessionKeyColdLaunchCount", 1);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(corvane::testing::ReadFile(dir / "qx_default_prefs.prefs.bad"), damaged);
    Preferences::ResetForTests();
    EXPECT_EQ(Preferences::Named("qx_default_prefs").GetInt("SessionKeyColdLaunchCount"), 1);
}

// --- kills during writes ---------------------------------------------------------------------

std::string Blob(int generation) {
    // Half a mebibyte makes a write last long enough to be interrupted. Length and letter both
    // follow the generation, so a mix of two neighbours is noticed: generation 27 gives 524289
    // letters "b".
    return std::string(512 * 1024 + generation % 13, static_cast<char>('a' + generation % 26));
}

// The child: rewrites the store with a new generation in a loop, telling the parent after each
// saved write, until it is killed.
[[noreturn]] void WriteGenerations(const fs::path& file, int progressFd) {
    Preferences p(file);
    // Continues from the number on the disk, so generations keep rising from one round to the
    // next, which the parent's bounds depend on.
    int generation = p.GetInt("generation", 0);
    while (true) {
        ++generation;
        // The three values go into one edit because the parent checks that they belong to the same
        // generation.
        p.Edit()
            .PutInt("generation", generation)
            .PutString("blob", Blob(generation))
            .PutString("stamp", std::to_string(generation * 1000000007LL))
            .Commit();
        // _exit skips the exit handlers and stream buffers the child inherited from the test
        // process. The codes 4 and 3 tell a failed save from a failed report in the parent's
        // message.
        if (!p.Save()) ::_exit(4);
        // Sent only after Save has succeeded, so each byte the parent reads stands for one write
        // that must not be lost.
        char done = 'w';
        if (::write(progressFd, &done, 1) != 1) ::_exit(3);
    }
}

TEST_F(PreferencesBrokenFile, AKillDuringAWriteLeavesTheOldOrTheNewFile) {
    const fs::path file = dir / "killed.prefs";
    const fs::path temp = fs::path(file.string() + ".tmp");
    int lastGeneration = 0, killedMidWrite = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int progress[2];
        // Each side closes the end it does not use. The parent has to close its write end, or its
        // last read loop would wait forever instead of seeing the end of the data once the child
        // is dead.
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            // Does not return, so the child cannot run on into the parent's part of the test.
            WriteGenerations(file, progress[1]);
        }
        ::close(progress[1]);
        // Let a varying number of writes complete, then kill at a varying point of the next:
        // mostly while its temporary file is being written or renamed, sometimes anywhere.
        int completed = 0;
        for (int i = 0; i < round % 3; ++i) {
            char c;
            ASSERT_EQ(::read(progress[0], &c, 1), 1);
            ++completed;
        }
        // Three rounds in four wait for the temporary file and then spin for a varying time: round
        // 5 spins 39595 % 20000 = 19595 times. Every fourth round sleeps instead, 2931
        // microseconds in round 3.
        if (round % 4 != 3) {
            auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!fs::exists(temp) && std::chrono::steady_clock::now() < limit) {
            }
            // Atomic so that the compiler does not drop a loop that has no other effect.
            std::atomic<int> spin{0};
            while (spin.fetch_add(1) < (round * 7919) % 20000) {
            }
        } else {
            ::usleep(static_cast<useconds_t>((round * 977) % 4000));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child has been reaped, nothing writes to the file or the pipe any more, so the
        // checks below see a settled state.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;
        char c;
        while (::read(progress[0], &c, 1) == 1) ++completed;
        ::close(progress[0]);
        // Adds 1 when the temporary file is left over, which means that the kill came before it
        // was renamed.
        killedMidWrite += fs::exists(temp);

        std::size_t errorsBefore = Errors();
        Preferences p(file);
        EXPECT_EQ(Errors(), errorsBefore) << "the file must always be readable";
        int generation = p.GetInt("generation", 0);
        // With 10 as the last generation and 3 bytes received, 13 or 14 is allowed. 14 means that
        // the new file was in place but the child died before it could report it.
        EXPECT_GE(generation, lastGeneration + completed) << "a completed write was lost";
        EXPECT_LE(generation, lastGeneration + completed + 1);
        // Generation 0 means that no write has finished yet, so there is no blob or stamp to
        // compare.
        if (generation > 0) {
            EXPECT_EQ(p.GetString("blob"), Blob(generation)) << "a mix of two generations";
            EXPECT_EQ(p.GetString("stamp"), std::to_string(generation * 1000000007LL));
        }
        lastGeneration = generation;
    }
    // Guards against a run that proves nothing, where no write finished or every kill fell between
    // two writes.
    EXPECT_GT(lastGeneration, 0);
    EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a write";
}

}  // namespace
}  // namespace engine::testing
