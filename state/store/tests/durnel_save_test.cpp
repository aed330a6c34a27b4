// The save file: its bytes, the save cadence, failed writes, damaged files and the background save.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "state/store/attr_tree.h"
#include "state/store/tests/store_support.h"
#include "testing/waiting.h"

namespace {

using namespace storetest;
namespace Attr = Infrastructure::Durnel::Attr;
using Infrastructure::Durnel::Durnel;
using Infrastructure::Durnel::DurnelLoopThread;
using Infrastructure::Durnel::DurnelSaveByFrame;

// One field of a protobuf message as the wire holds it.
struct WireField {
    // The key of a field holds the number and the wire type together: number * 8 + wire type.
    int number;
    int wireType;
    std::uint64_t varint;  // wire type 0
    // Also holds the four raw bytes of a field of wire type 5.
    std::string bytes;     // wire type 2
};

// Reads seven bits per byte, lowest group first, and moves `at` past them. The bytes AC 02 give
// 0x2C + (2 << 7) = 44 + 256 = 300. Data that ends before a byte without the top bit throws.
std::uint64_t ReadVarint(const std::string& data, std::size_t& at) {
    std::uint64_t value = 0;
    for (int shift = 0; at < data.size(); shift += 7) {
        const auto byte = static_cast<std::uint8_t>(data[at++]);
        // Widened to 64 bits before the shift, since the tenth byte of a negative number is
        // shifted by 63.
        value |= std::uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return value;
    }
    throw std::runtime_error("truncated varint");
}

// Splits one level of a message and keeps the fields in file order, repeated ones included. A
// nested message stays raw in `bytes` and is opened by calling Fields on it again.
std::vector<WireField> Fields(const std::string& data) {
    std::vector<WireField> fields;
    // The loop has no step of its own: the reads in its body move `at` to the next key.
    for (std::size_t at = 0; at < data.size();) {
        const std::uint64_t key = ReadVarint(data, at);
        // For example the key bytes 82 F1 04 give 2 + 113 * 128 + 4 * 16384 = 80002, which is
        // field 10000 with wire type 2.
        WireField f{static_cast<int>(key >> 3), static_cast<int>(key & 7), 0, {}};
        if (f.wireType == 0) {
            f.varint = ReadVarint(data, at);
        } else if (f.wireType == 2) {
            const std::uint64_t length = ReadVarint(data, at);
            f.bytes = data.substr(at, length);
            at += length;
        } else if (f.wireType == 5) {
            f.bytes = data.substr(at, 4);
            at += 4;
        } else {
            // Wire types other than 0, 2 and 5 stop the test, because their length is not handled
            // here.
            throw std::runtime_error("unexpected wire type");
        }
        fields.push_back(std::move(f));
    }
    return fields;
}

// The numbers in file order, with repeats, so a test can check both the order of fields and the
// number of map entries.
std::vector<int> Numbers(const std::vector<WireField>& fields) {
    std::vector<int> numbers;
    for (const auto& f : fields) numbers.push_back(f.number);
    return numbers;
}

// Returns the first field with this number, as a reference into `fields`. A temporary vector may
// be passed only where the result is used within the same expression.
const WireField& FieldOf(const std::vector<WireField>& fields, int number) {
    for (const auto& f : fields)
        if (f.number == number) return f;
    throw std::runtime_error("no field " + std::to_string(number));
}

// The bytes of a whole tree whose level is `level`.
std::string TreeWithLevel(int level) {
    // A new root already has its default values, so the result is a complete save that differs
    // from a fresh one just in the level.
    auto root = Infrastructure::Durnel::DurnelInner::NewRootAttr(Corvane::ServerData::Durnel::RootAttrType());
    root->MutableExtension(Corvane::ServerData::Attributes::corvane_root_attr)
        ->mutable_level()
        ->set_current_level(level);
    return Attr::SerializeRootAttr(*root);
}

TEST_F(StoreTest, TheFileIsTheFrameworkRootHoldingEveryFieldOfEverySection) {
    Start();
    // A negative value, to check its width on the wire below. It is set directly, since the forced
    // save writes the tree with or without an action.
    Root().mutable_life()->set_current_life(-1);
    Durnel::DoAction("set_level", Logic::List{Logic::Object(300)});
    DurnelLoopThread::Instance().SaveSync("test", true);
    const std::string bytes = ReadFile(path);

    ASSERT_GE(bytes.size(), 4u);
    // The key of field 10000 with wire type 2, which is the extension that holds the game's tree.
    EXPECT_EQ(bytes.substr(0, 3), "\x82\xF1\x04");
    const auto framework = Fields(bytes);
    ASSERT_EQ(Numbers(framework), std::vector<int>{10000});
    EXPECT_EQ(framework[0].wireType, 2);
    const auto game = Fields(framework[0].bytes);
    // Sections without any change are in the file too, in the order of their numbers.
    EXPECT_EQ(Numbers(game), (std::vector<int>{1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13}));
    for (const auto& section : game) EXPECT_EQ(section.wireType, 2) << section.number;

    const auto level = Fields(FieldOf(game, 1).bytes);
    EXPECT_EQ(Numbers(level), (std::vector<int>{1, 2, 5}));  // zeros written, empty maps not
    // A zero is written out, so a reader can tell a stored zero from a missing field, which would
    // take its default.
    EXPECT_EQ(FieldOf(level, 1).varint, 0u);
    EXPECT_EQ(FieldOf(level, 2).varint, 300u);
    const auto life = Fields(FieldOf(game, 2).bytes);
    EXPECT_EQ(Numbers(life), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(FieldOf(life, 2).varint, 0xFFFFFFFFFFFFFFFFull);  // a negative int: ten bytes
    const auto asset = Fields(FieldOf(game, 9).bytes);
    // The empty boosters text, then what the first start's daily reset wrote: four counts and
    // the last-reset date, which is written only once it is set.
    EXPECT_EQ(Numbers(asset), (std::vector<int>{3, 4, 4, 4, 4, 99999}));
    EXPECT_EQ(FieldOf(asset, 3).bytes, "");
    const auto iap = Fields(FieldOf(game, 6).bytes);
    EXPECT_EQ(Numbers(iap), (std::vector<int>{1, 2, 5, 10}));
    // A fixed value of four bytes, not a varint.
    EXPECT_EQ(FieldOf(iap, 2).wireType, 5);

    // The checks above look at the bytes; this one shows that the standard parser gets the same
    // tree back from them.
    Infrastructure::Durnel::Attr::RootAttr reread;
    ASSERT_TRUE(reread.ParseFromString(bytes));
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(reread, *Durnel::RootAttr()));
}

TEST_F(StoreTest, AFieldMissingFromTheFileKeepsItsDefaultAndIsWrittenAgain) {
    auto root = Infrastructure::Durnel::DurnelInner::NewRootAttr(Corvane::ServerData::Durnel::RootAttrType());
    auto& game = *root->MutableExtension(Corvane::ServerData::Attributes::corvane_root_attr);
    // Leaves the level out of the file, so the 1 expected after the load can only be the default.
    game.mutable_level()->clear_current_level();
    // A value that differs from a fresh tree, to prove that the file was really loaded.
    game.mutable_level()->set_continue_win_count(2);
    WriteFile(path, Attr::SerializeRootAttr(*root));
    Start();
    EXPECT_EQ(Root().level().current_level(), 1);
    EXPECT_EQ(Root().level().continue_win_count(), 2);
    DurnelLoopThread::Instance().SaveSync("test", true);
    // Opens the levels one after another: the framework root, the game's tree in its only field,
    // then the level section in field 1.
    const auto level = Fields(FieldOf(Fields(Fields(ReadFile(path))[0].bytes), 1).bytes);
    EXPECT_EQ(FieldOf(level, 2).varint, 1u);
}

TEST_F(StoreTest, EveryStepSavesADirtyTreeAtMostOnce) {
    struct Case {
        int saveType, frameCount, interval;
    };
    // The frame count matters for save type 1 alone and is held between 1 and 100: 0 gives 1, 250
    // gives 100 and 3 stays 3. Types 0 and 2 give an interval of 1 whatever the count.
    for (const Case c : {Case{0, 7, 1}, Case{2, 7, 1}, Case{1, 0, 1}, Case{1, 250, 100}, Case{1, 3, 3}}) {
        SCOPED_TRACE("type " + std::to_string(c.saveType) + " count " + std::to_string(c.frameCount));
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.RunFrames(1);
        AddRecorder();
        auto config = MakeConfig();
        config.SaveType = c.saveType;
        config.SaveFrameCount = c.frameCount;
        Start(config);
        // Whatever type was asked for, the loop ends up saving by frame, which is why the cast
        // below holds.
        EXPECT_EQ(DurnelLoopThread::Instance().Configuration().SaveType, DurnelLoopThread::SaveByFrame);
        EXPECT_EQ(static_cast<DurnelSaveByFrame&>(Saver()).FrameInterval(), c.interval);
    }
    // Three steps apart: ten actions, one write.
    for (int i = 0; i < 10; ++i) Durnel::DoAction("raise_level");
    // The last case is still running here, with its interval of three frames. The first write has
    // to come within 20 frames.
    engine.RunUntil([&] { return Writes() > 0; }, 20);
    // Several more intervals pass without a change, so a second write would mean that a clean tree
    // was saved.
    engine.RunFrames(12);
    EXPECT_EQ(Writes(), 1);
    // The level starts at 1 and ten actions raise it to 11; one write covers them together.
    EXPECT_EQ(Root().level().current_level(), 11);

    // A forced save writes even without a change.
    DurnelLoopThread::Instance().SaveSync("force", true);
    EXPECT_EQ(Writes(), 2);

    // Going to the background writes only a dirty tree.
    engine::Lifecycle::Pause();
    // The forced save left the tree clean, so this pause adds no write.
    engine::Lifecycle::Resume();
    EXPECT_EQ(Writes(), 2);
    Durnel::DoAction("raise_level");
    engine::Lifecycle::Pause();
    EXPECT_EQ(Writes(), 3);
    // The level 12 must come from the file the pause wrote, as no step ran after the last action.
    Restart();
    EXPECT_EQ(Root().level().current_level(), 12);
}

TEST_F(StoreTest, AFailedWriteIsReportedOnceAndRetriedAtTheNextStep) {
    // A plain file stands where the save's folder should be, so no file can be created below it.
    const fs::path blocker = dir / "blocked";
    WriteFile(blocker, "not a folder");
    auto config = MakeConfig();
    config.PersistentFilePath = (blocker / "LinkRootAttr.buf").string();
    int reported = 0;
    Start(config);
    Durnel::SetReportToServerWhenEx([&] { ++reported; });

    Durnel::DoAction("set_level", Logic::List{Logic::Object(8)});
    Step();
    Step();
    // A failed write must leave the tree dirty, or the change would be lost without another
    // attempt.
    EXPECT_TRUE(Saver().IsDirty());
    EXPECT_EQ(Fatal("Durnel Attr持久化失败").size(), 1u);
    EXPECT_EQ(reported, 1);
    // Failed attempts count as writes, so two or more show that the second step tried again
    // although the report came just once.
    EXPECT_GE(Writes(), 2);

    // With the blocking file gone the folder does not exist yet; the save has to create it.
    fs::remove(blocker);
    Step();  // no new change needed
    EXPECT_FALSE(Saver().IsDirty());
    Infrastructure::Durnel::Attr::RootAttr reread;
    ASSERT_TRUE(reread.ParseFromString(ReadFile(config.PersistentFilePath)));
    EXPECT_EQ(reread.GetExtension(Corvane::ServerData::Attributes::corvane_root_attr).level().current_level(),
              8);
}

// Copies are tried in the order save, temporary file, backup, and each holds another level, so the
// loaded level tells which one was used.
TEST_F(StoreTest, ADamagedSaveIsKeptAsideAndTheNewestWholeCopyLoads) {
    const std::string whole = TreeWithLevel(9);
    struct Case {
        const char* name;
        // nullopt means that the file is not there; an empty string is an existing file of no
        // bytes, which counts as damaged.
        std::optional<std::string> save, tmp, bak;
        int level;  // loaded
    };
    const Case cases[] = {
        {"truncated save, whole tmp", whole.substr(0, whole.size() - 5), TreeWithLevel(7), TreeWithLevel(5),
         7},
        {"truncated save, torn tmp, whole backup", whole.substr(0, 10), whole.substr(0, 20), TreeWithLevel(5),
         5},
        {"garbage save, nothing else", std::string("\xff\xff\xff\xff", 4), std::nullopt, std::nullopt, 1},
        {"empty save", std::string(), std::nullopt, TreeWithLevel(4), 4},
        {"no save, whole tmp", std::nullopt, TreeWithLevel(7), std::nullopt, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the store of the previous case, and its writer with it, before the folder is
        // emptied. Otherwise a late write could land among the files of this case.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.RunFrames(1);
        lines.clear();
        AddRecorder();
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        if (c.save) WriteFile(path, *c.save);
        if (c.tmp) WriteFile(path + ".tmp", *c.tmp);
        if (c.bak) WriteFile(path + ".bak", *c.bak);

        Start();
        EXPECT_EQ(Root().level().current_level(), c.level);
        // In these cases any save that exists is a broken one, so its presence alone decides
        // whether a damaged file is expected.
        const bool damaged = c.save.has_value();
        EXPECT_EQ(Fatal("Durnel Attr还原失败").size(), damaged ? 1u : 0u);
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("LinkRootAttr.buf.damaged-"))
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), damaged ? 1u : 0u);
        if (damaged) {
            // The file is set aside with its bytes unchanged, even when it is empty.
            EXPECT_EQ(ReadFile(aside[0]), *c.save);
        }
        // A restored copy becomes the save at the next step.
        Step();
        // Level 1 is the case without a usable copy, where a fresh tree was started and nothing
        // was restored.
        if (c.level != 1) {
            Infrastructure::Durnel::Attr::RootAttr reread;
            ASSERT_TRUE(reread.ParseFromString(ReadFile(path)));
            EXPECT_EQ(reread.GetExtension(Corvane::ServerData::Attributes::corvane_root_attr)
                          .level()
                          .current_level(),
                      c.level);
        }
    }
}

TEST_F(StoreTest, WithNoWholeCopyTheSaveAndTheBackupAreKeptAsideAndTheLossIsReported) {
    const std::string garbage("\xff\xff\xff\xff", 4);
    struct Case {
        const char* name;
        std::optional<std::string> save, bak;
        // Sorted because a folder is listed in no fixed order; ".bak.damaged-" comes before
        // ".damaged-".
        std::vector<std::string> asidePrefixes;  // of the files kept aside, sorted
        // True where files existed but none could be read. A first launch has no files and so
        // loses nothing.
        bool lost;
    };
    const Case cases[] = {
        {"both damaged",
         garbage,
         std::string("half a tree"),
         {"LinkRootAttr.buf.bak.damaged-", "LinkRootAttr.buf.damaged-"},
         true},
        {"no save, damaged backup", std::nullopt, garbage, {"LinkRootAttr.buf.bak.damaged-"}, true},
        {"damaged save, whole backup", garbage, TreeWithLevel(6), {"LinkRootAttr.buf.damaged-"}, false},
        {"first launch", std::nullopt, std::nullopt, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.RunFrames(1);
        lines.clear();
        AddRecorder();
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        if (c.save) WriteFile(path, *c.save);
        if (c.bak) WriteFile(path + ".bak", *c.bak);

        Start();
        EXPECT_EQ(DurnelLoopThread::Instance().ProgressLost(), c.lost);
        // Level 6 is expected in the single case with a whole backup; a loss and a first launch
        // both start at 1.
        EXPECT_EQ(Root().level().current_level(), c.lost || !c.bak ? 1 : 6);
        // Two saves later, the damaged files are still as they were.
        Durnel::DoAction("raise_level");
        // The first save puts a new file at the save path and the second moves that one to the
        // backup, so both names have been used again by the time the damaged files are compared.
        Step();
        Durnel::DoAction("raise_level");
        Step();
        std::vector<std::string> aside;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".damaged-") == std::string::npos) continue;
            aside.push_back(name);
            // The name tells which original the file came from, and its bytes must be the same as
            // those written at the start of the case.
            EXPECT_EQ(ReadFile(entry.path()), name.starts_with("LinkRootAttr.buf.bak.") ? *c.bak : *c.save);
        }
        std::sort(aside.begin(), aside.end());
        ASSERT_EQ(aside.size(), c.asidePrefixes.size());
        for (std::size_t i = 0; i < aside.size(); ++i)
            EXPECT_TRUE(aside[i].starts_with(c.asidePrefixes[i])) << aside[i];
        // The store's own list agrees with what lies in the folder.
        EXPECT_EQ(DurnelLoopThread::Instance().KeptAside().size(), c.asidePrefixes.size());
        // One error line for each file set aside, none for a first launch.
        EXPECT_EQ(Fatal("Durnel Attr还原失败").size(), c.asidePrefixes.size());
    }
}

// No action runs here: a fresh tree counts as dirty from the start, so the first step saves it.
TEST_F(StoreTest, AFirstLaunchWritesItsFreshStateAtTheFirstStep) {
    ASSERT_FALSE(fs::exists(path));
    Start();
    Step();
    ASSERT_TRUE(fs::exists(path));
    Infrastructure::Durnel::Attr::RootAttr reread;
    ASSERT_TRUE(reread.ParseFromString(ReadFile(path)));
    EXPECT_EQ(reread.GetExtension(Corvane::ServerData::Attributes::corvane_root_attr).level().current_level(),
              1);
}

TEST_F(StoreTest, ASaveOfAnotherGameIsKeptAsideAndPlayStartsAfresh) {
    Infrastructure::Durnel::Attr::RootAttr other;
    // Stores a small message under another game's tag in place of field 10000. The file parses
    // well, so it is the missing game tree and not damage that the store has to notice.
    other.GetReflection()->MutableUnknownFields(&other)->AddLengthDelimited(Durnel::KReservedTag2,
                                                                            "\x08\x05");
    WriteFile(path, other.SerializeAsString());
    Start();
    EXPECT_EQ(Root().level().current_level(), 1);
    EXPECT_EQ(Fatal("用户重置Durnel数据 realType:Infrastructure.Durnel.Attr.RootAttr#20000").size(), 1u);
    // The foreign file was moved, not copied, and no step has yet written a new save in its place.
    EXPECT_FALSE(fs::exists(path));
    int kept = 0;
    // Such a file gets the prefix "other-", which keeps it apart from the damaged ones.
    for (const auto& entry : fs::directory_iterator(dir))
        kept += entry.path().filename().string().starts_with("LinkRootAttr.buf.other-");
    EXPECT_EQ(kept, 1);
}

TEST_F(StoreTest, ABackgroundMoveOnAnotherThreadWritesTheMainThreadsSnapshot) {
    Start();
    Durnel::DoAction("set_level", Logic::List{Logic::Object(42)});
    // Set by the reporting thread and read by the main thread, hence atomic.
    std::atomic<bool> returned = false;
    std::thread reporter([&] {
        engine::Lifecycle::Pause();
        returned = true;
    });
    // The main thread serialises at the start of a frame; the reporting thread writes.
    ASSERT_TRUE(engine.RunUntil([&] { return returned.load(); }, 100000, 0));
    reporter.join();
    EXPECT_EQ(Writes(), 1);
    EXPECT_FALSE(Saver().IsDirty());
    Infrastructure::Durnel::Attr::RootAttr reread;
    ASSERT_TRUE(reread.ParseFromString(ReadFile(path)));
    EXPECT_EQ(reread.GetExtension(Corvane::ServerData::Attributes::corvane_root_attr).level().current_level(),
              42);
}

// --- snapshots and the writer ---

using Corvane::ServerData::Attributes::corvane_root_attr;
using Infrastructure::Durnel::DurnelSaveHandler;

// Gives -1 for bytes that do not parse, so a torn file cannot be taken for one of the levels these
// tests set.
std::int32_t LevelIn(const std::string& bytes) {
    Attr::RootAttr reread;
    if (!reread.ParseFromString(bytes)) return -1;
    return reread.GetExtension(corvane_root_attr).level().current_level();
}

struct SnapshotCase {
    const char* name;
    // Changes a fresh root into the tree of this case.
    std::function<void(Attr::RootAttr&)> fill;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const SnapshotCase& c, std::ostream* os) {
    *os << c.name;
}

class SnapshotBytesTest : public ::testing::TestWithParam<SnapshotCase> {};

// The writer orders the main thread's plain copy into exactly the bytes of a direct save.
TEST_P(SnapshotBytesTest, TheWritersBytesAreTheDirectSaveOfTheTree) {
    auto root = Infrastructure::Durnel::DurnelInner::NewRootAttr(Corvane::ServerData::Durnel::RootAttrType());
    GetParam().fill(*root);
    // Runs after the case's changes, so the map records it added get their defaults as well.
    Attr::FillDefaults(*root, true);
    const std::string direct = Attr::SerializeRootAttr(*root);
    // Taken from the same tree as the direct bytes, so any difference must come from the ordering
    // done by SaveBytesOfSnapshot.
    const std::string snapshot = Attr::SnapshotRootAttr(*root);
    EXPECT_EQ(Attr::SaveBytesOfSnapshot(snapshot), direct);
    // Half a snapshot must throw; a shortened result could otherwise be written as a save.
    EXPECT_THROW(Attr::SaveBytesOfSnapshot(snapshot.substr(0, snapshot.size() / 2)), Attr::AttrException);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, SnapshotBytesTest,
    ::testing::Values(SnapshotCase{"FreshRoot", [](Attr::RootAttr&) {}},
                      SnapshotCase{
                          "ThousandsOfEntriesInEveryKindOfMap",
                          [](Attr::RootAttr& root) {
                              auto& game = *root.MutableExtension(corvane_root_attr);
                              // Adds 3334 keys from 5000 down to -4999. They go in backwards and
                              // include negatives, and as text they sort differently than as
                              // numbers ("10" before "9"), so insertion order cannot pass for the
                              // right one.
                              for (int k = 5000; k > -5000; k -= 3) {
                                  (*game.mutable_level()->mutable_per_level_cost())[k] = k * 7;
                                  (*game.mutable_asset()->mutable_current_assets())[k] = -k;
                                  (*game.mutable_kvpairs()->mutable_strings())["s" + std::to_string(k)] =
                                      "wert \xc3\xbc";
                                  (*game.mutable_iap()->mutable_products_count())[std::to_string(k)] = k;
                              }
                              // 37 and 301 share no factor, so the 300 keys are distinct but
                              // arrive out of order: 0, 37, 74 and so on.
                              for (int type = 0; type < 300; ++type) {
                                  auto& record =
                                      (*game.mutable_activity()->mutable_activity_records())[type * 37 % 301];
                                  record.mutable_looprecord()->set_state(type);
                                  // Half of the records get a sub-type, so both shapes are
                                  // ordered.
                                  if (type % 2) record.mutable_piggy_bank();
                              }
                              // -0.1 has no exact binary form, so the four bytes must be carried
                              // over as they are.
                              game.mutable_iap()->set_iap_ltv(-0.1f);
                          }},
                      SnapshotCase{"FieldsOfANewerVersion",
                                   [](Attr::RootAttr& root) {
                                       // Unknown fields are placed at three depths: in the game's
                                       // tree, in its level section and in the framework root.
                                       // They must come through unchanged, or an older program
                                       // would delete a newer one's data.
                                       auto& game = *root.MutableExtension(corvane_root_attr);
                                       game.GetReflection()->MutableUnknownFields(&game)->AddVarint(700, 3);
                                       game.mutable_level()
                                           ->GetReflection()
                                           ->MutableUnknownFields(game.mutable_level())
                                           ->AddLengthDelimited(90, "\x08\x01\x08\x02");
                                       root.GetReflection()->MutableUnknownFields(&root)->AddFixed32(20000,
                                                                                                     9);
                                   }}),
    [](const ::testing::TestParamInfo<SnapshotCase>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, NewEntriesAndClearedLeavesAreWrittenWhole) {
    Start();
    // The index operator creates the record after the store has started, so its defaults have to
    // be filled in when it is saved.
    auto& record = (*Root().mutable_activity()->mutable_activity_records())[4];
    record.mutable_looprecord()->set_state(2);
    record.mutable_weekend_deal();
    // Removes the level's value altogether; the save must write the default 1, not leave the field
    // out.
    Root().mutable_level()->clear_current_level();
    DurnelLoopThread::Instance().SaveSync("test", true);

    const auto game = Fields(Fields(ReadFile(path))[0].bytes);
    EXPECT_EQ(FieldOf(Fields(FieldOf(game, 1).bytes), 2).varint, 1u);  // the default again
    // The activity section is field 10, and its field 1 is a map entry with the key in field 1 and
    // the record in field 2.
    const auto entry = Fields(FieldOf(Fields(FieldOf(game, 10).bytes), 1).bytes);
    const auto value = Fields(FieldOf(entry, 2).bytes);
    EXPECT_EQ(Numbers(value), (std::vector<int>{107, 1}));  // the sub-type first
    // Just the state was set, yet the loop record holds its three fields.
    EXPECT_EQ(Numbers(Fields(FieldOf(value, 1).bytes)), (std::vector<int>{1, 2, 3}));
}

TEST_F(StoreTest, ActivityRecordsAreWrittenWithTheirSubTypeFirst) {
    Start();
    // Created in the order 4, 111, 7, so the expected key order 4, 7, 111 cannot come from
    // insertion.
    auto& records = *Root().mutable_activity()->mutable_activity_records();
    records[4].mutable_looprecord()->set_state(2);
    records[4].mutable_weekend_deal();
    records[111].mutable_piggy_bank();
    records[7].mutable_looprecord()->set_loopinfo("x");
    DurnelLoopThread::Instance().SaveSync("test", true);

    // The activity section, byte for byte: entries in key order, each key 1 and record 2; a
    // record holds its sub-type (107: DA 06, 111: FA 06) before its loop record (field 1), and
    // the loop record every one of its fields; a sub-type writes its values too (the weekend
    // deal's HaveShown and the piggy bank's NowCount, field 2), but no absent record.
    const std::string section = FieldOf(Fields(Fields(ReadFile(path))[0].bytes), 10).bytes;
    // The lengths nest. The first entry is 0x11 = 17 bytes: 2 for the key, 2 for the record's
    // header and 0x0D = 13 for the record, made of 5 for the sub-type and 8 for the loop record.
    // The explicit sizes are needed because the literals contain zero bytes.
    const std::string expected =
        std::string("\x0A\x11\x08\x04\x12\x0D", 6) + std::string("\xDA\x06\x02\x10\x00", 5) +
        std::string("\x0A\x06\x08\x00\x12\x00\x18\x02", 8) + std::string("\x0A\x0D\x08\x07\x12\x09", 6) +
        std::string("\x0A\x07\x08\x00\x12\x01x\x18\x00", 9) + std::string("\x0A\x09\x08\x6F\x12\x05", 6) +
        std::string("\xFA\x06\x02\x10\x00", 5);
    EXPECT_EQ(section, expected);
    // A record on its own, as the upload form carries it.
    Corvane::ServerData::Attributes::activity_record record;
    record.mutable_looprecord()->set_state(2);
    record.mutable_piggy_bank();
    // A lone record gets no defaults: the piggy bank is empty (FA 06 00) and the loop record holds
    // just its state (0A 02 18 02). The sub-type still comes first.
    EXPECT_EQ(Attr::SerializeRecord(record), std::string("\xFA\x06\x00\x0A\x02\x18\x02", 7));
}

TEST_F(StoreTest, AFileWithTheBaseOfARecordBeforeItsSubTypeReadsTheSame) {
    // As a plain encoder writes it: fields in number order.
    auto root = Infrastructure::Durnel::DurnelInner::NewRootAttr(Corvane::ServerData::Durnel::RootAttrType());
    auto& game = *root->MutableExtension(Corvane::ServerData::Attributes::corvane_root_attr);
    auto& old = (*game.mutable_activity()->mutable_activity_records())[4];
    old.mutable_looprecord()->set_state(3);
    old.mutable_weekend_deal();
    std::string plain;
    // Uses protobuf's own serializer, which puts field 1, the loop record, before field 107.
    ASSERT_TRUE(root->SerializeToString(&plain));
    // Makes sure the input really has the order this test is about: the loop record with state 3,
    // then the empty weekend deal.
    ASSERT_NE(plain.find(std::string("\x0A\x02\x18\x03\xDA\x06\x00", 7)), std::string::npos);
    WriteFile(path, plain);
    Start();
    ASSERT_TRUE(Root().activity().activity_records().contains(4));
    EXPECT_TRUE(Root().activity().activity_records().at(4).has_weekend_deal());
    EXPECT_EQ(Root().activity().activity_records().at(4).looprecord().state(), 3);
}

// Holding the file lock keeps the writer at its first write while the main thread goes on saving.
TEST_F(StoreTest, SnapshotsTakenWhileTheWriterWritesCoalesceAndTheNewestWins) {
    Start();
    auto& saver = Saver();
    auto& handler = saver.Handler();
    {
        std::lock_guard hold(DurnelSaveHandler::FileLocker());  // the writer stops at its first write
        Durnel::DoAction("set_level", Logic::List{Logic::Object(101)});
        saver.ConditionalSave("step");
        // The writer must have taken 101 before more snapshots arrive; otherwise 104 could replace
        // it while it waits, and there would be one write instead of two.
        ASSERT_TRUE(corvane::testing::Eventually([&] { return handler.WriteUnderWay(); }));
        for (int level : {102, 103, 104}) {
            Durnel::DoAction("set_level", Logic::List{Logic::Object(level)});
            saver.ConditionalSave("step");
        }
        EXPECT_FALSE(fs::exists(path));  // the main thread never waited for the writer
    }
    // The lock is released at the end of the block above; waiting before that would never finish.
    handler.WaitIdle();
    EXPECT_EQ(Writes(), 2);  // 101, then only the newest of those that waited
    EXPECT_EQ(LevelIn(ReadFile(path)), 104);
    // The second write moved the file of the first to the backup, so the skipped levels 102 and
    // 103 appear nowhere.
    EXPECT_EQ(LevelIn(ReadFile(path + ".bak")), 101);

    // A snapshot older than the one on disk is never written over it.
    handler.Submit(Attr::SnapshotRootAttr(*Durnel::RootAttr()), 3);
    handler.WaitIdle();
    EXPECT_EQ(Writes(), 2);
    EXPECT_EQ(LevelIn(ReadFile(path)), 104);
}

struct WaitingSave {
    const char* name;
    // Starts the save under test and must return only when the level last set is on disk.
    std::function<void()> save;
};

void PrintTo(const WaitingSave& c, std::ostream* os) {
    *os << c.name;
}

// StoreTest already derives from the plain test class, so the parameter comes in through the
// interface and not through TestWithParam.
class WaitingSaveTest : public StoreTest, public ::testing::WithParamInterface<WaitingSave> {};

TEST_P(WaitingSaveTest, ReturnsOnlyOnceItsWriteIsOnDisk) {
    Start();
    // A large tree, so that the write takes a while; a step's write is still under way.
    auto& bytes = *Root().mutable_kvpairs()->mutable_bytes();
    // 40 records of 8000 bytes, 320000 bytes together.
    for (int m = 0; m < 40; ++m) bytes["module" + std::to_string(m)] = std::string(8000, 'm');
    Durnel::DoAction("set_level", Logic::List{Logic::Object(7)});
    // Hands over level 7 without waiting. The save under test must therefore finish this write and
    // also the one with level 8; returning after the first would leave 7 in the file.
    Saver().ConditionalSave("step");
    Durnel::DoAction("set_level", Logic::List{Logic::Object(8)});
    GetParam().save();
    EXPECT_EQ(LevelIn(ReadFile(path)), 8);
    if (auto* saver = DurnelLoopThread::Instance().Strategy()) {  // gone after the store's end
        EXPECT_FALSE(saver->IsDirty());
        EXPECT_FALSE(saver->Handler().WriteUnderWay());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, WaitingSaveTest,
    ::testing::Values(WaitingSave{"Forced", [] { DurnelLoopThread::Instance().SaveSync("force", true); }},
                      WaitingSave{"ToTheBackground", [] { engine::Lifecycle::Pause(); }},
                      WaitingSave{"OnQuit",
                                  [] {
                                      // Hands over level 8 without waiting, so that Quit is what
                                      // has to wait for the write.
                                      DurnelLoopThread::Instance().Strategy()->ConditionalSave("step");
                                      engine::Engine::Instance().Quit();
                                  }},
                      WaitingSave{"AtTheStoresEnd",
                                  [] {
                                      // The writer is joined with the last snapshot written.
                                      DurnelLoopThread::Instance().Strategy()->ConditionalSave("step");
                                      // Destroys the store, after which Strategy() gives null and
                                      // the test checks the file alone.
                                      QxLib::Basic::Pattern::ResetAllSingletonsForTests();
                                  }}),
    [](const ::testing::TestParamInfo<WaitingSave>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AFailedForcedSaveIsReportedAndKeepsTheGoodFile) {
    Start();
    int reported = 0;
    Durnel::SetReportToServerWhenEx([&] { ++reported; });
    Durnel::DoAction("set_level", Logic::List{Logic::Object(5)});
    DurnelLoopThread::Instance().SaveSync("force", true);
    // The complete file with level 5, kept to compare after the failed save.
    const std::string good = ReadFile(path);
    fs::create_directory(path + ".tmp");  // the next write cannot open its temporary file

    Durnel::DoAction("set_level", Logic::List{Logic::Object(6)});
    DurnelLoopThread::Instance().SaveSync("force", true);
    EXPECT_EQ(Fatal("Durnel Attr持久化失败").size(), 1u);
    EXPECT_EQ(reported, 1);
    // A forced save that fails leaves the change pending, just as a step does.
    EXPECT_TRUE(Saver().IsDirty());
    // The new bytes go to the temporary name first, so a failure there does not touch the existing
    // save.
    EXPECT_EQ(ReadFile(path), good);

    fs::remove(path + ".tmp");
    // The pending level 6 is written without a further action.
    Step();
    EXPECT_FALSE(Saver().IsDirty());
    EXPECT_EQ(LevelIn(ReadFile(path)), 6);
}

}  // namespace
