// The key-path tree, the snapshot file and the save policy, without the service around them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "core/logic/fields.h"
#include "core/logic/storage/key_path.h"
#include "core/logic/storage/key_path_tree.h"
#include "core/logic/storage/save_policy.h"
#include "core/logic/storage/snapshot_file.h"
#include "core/logic/value.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Logic::Dictionary;
using Logic::List;
using Logic::Object;
using Logic::Value;
using Logic::Storage::KeyPathTree;
using Logic::Storage::SplitKeyPath;
using Keys = std::vector<std::string>;

// Serves both as an element inside Prize and as the element of a boxed list, so the copy test can
// reach it by two routes.
struct Badge {
    std::int32_t Level = 0;
};
LOGIC_FIELDS(Badge, {"Level", &Badge::Level});
LOGIC_REGISTER(Badge);

// Holds a plain number, a boxed value and a typed list side by side. A copy that stopped at the
// record itself would still share the dictionary inside Extra with the stored value.
struct Prize {
    std::int32_t Count = 0;
    Object Extra;
    std::vector<Badge> Badges;
};
LOGIC_FIELDS(Prize, {"Count", &Prize::Count}, {"Extra", &Prize::Extra}, {"Badges", &Prize::Badges});
LOGIC_REGISTER(Prize);

TEST(StorageKeyPath, SplitsAtEveryDotAndKeepsEmptyKeys) {
    const std::pair<std::string, Keys> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a.b.c", {"a", "b", "c"}},
        {"a..b", {"a", "", "b"}},
        {".a.", {"", "a", ""}},
        {".", {"", ""}},
    };
    // Each row is checked in both directions, so splitting and joining must undo each other.
    // "a..b" splits into three keys, the middle one empty, and joins back with both dots. The
    // empty path is no keys at all, while "." is two empty ones.
    for (const auto& [path, keys] : cases) {
        EXPECT_EQ(SplitKeyPath(path), keys) << path;
        EXPECT_EQ(Logic::Storage::JoinKeyPath(keys), path);
    }
}

TEST(StorageTree, WritesCreateReplaceAndDescend) {
    KeyPathTree tree;
    // Nothing exists at "a" yet, so the write has to create that dictionary before it can set "b"
    // in it.
    tree.AddValue(Keys{"a", "b"}, Object(1));
    // The number passed in comes out as "id", next to the whole tree under "root".
    EXPECT_EQ(tree.SnapshotJson(42), R"({"id":42,"root":{"a":{"b":1}}})");

    struct Case {
        const char* why;
        Keys keys;
        Object value;
        const char* root;  // the tree's JSON afterwards
    };
    // The rows share one tree and run in order, each expecting what the earlier ones left behind.
    // The row that writes 3 at "a", for example, wipes out the "b" and "c" built before it, so a
    // row can't be moved or dropped alone.
    const Case cases[] = {
        {"a sibling in the same dictionary", {"a", "c"}, Object("x"), R"({"a":{"b":1,"c":"x"}})"},
        {"a number on the way becomes a dictionary",
         {"a", "b", "x"},
         Object(2),
         R"({"a":{"b":{"x":2},"c":"x"}})"},
        {"the last key takes a whole subtree", {"a"}, Object(3), R"({"a":3})"},
        {"null is stored as null", {"n"}, Object(), R"({"a":3,"n":null})"},
        {"a null on the way becomes a dictionary", {"n", "m"}, Object(true), R"({"a":3,"n":{"m":true}})"},
        {"empty keys are keys", {"", ""}, Object(5), R"({"a":3,"n":{"m":true},"":{"":5}})"},
        {"no keys write nothing", {}, Object(9), R"({"a":3,"n":{"m":true},"":{"":5}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        tree.AddValue(c.keys, c.value);
        EXPECT_EQ(Value::ToJson(tree.Get({})), c.root);
    }
    EXPECT_EQ(Value::IntValue(tree.Get(Keys{"", ""})), 5);
    // By now "a" holds the number 3, so this looks for a key below a scalar. The answer is null,
    // not a failure.
    EXPECT_TRUE(tree.Get(Keys{"a", "missing"}).IsNull());
    EXPECT_TRUE(tree.Get(Keys{"zz"}).IsNull());
}

TEST(StorageTree, ReadsAreCopiesTheCallerMayChange) {
    KeyPathTree tree;
    // Nests a dictionary in a list in a dictionary, so a copy that goes down just one or two
    // levels would be caught.
    tree.AddValue(Keys{"a"}, Object(Dictionary{{"list", List{Object(1), Object(Dictionary{{"x", 1}})}}}));
    Object got = tree.Get(Keys{"a"});
    Object root = tree.Get({});
    got.As<Dictionary>()->Set("added", 1);
    got.As<Dictionary>()->Get("list").As<List>()->push_back(Object(2));
    // Value::Get hands out the box held inside "got", not a copy of it, so this write lands in the
    // innermost dictionary of the caller's copy.
    Value::Get(got, {"list", "1"}).As<Dictionary>()->Set("x", 99);
    root.As<Dictionary>()->Set("b", 1);
    EXPECT_EQ(Value::ToJson(tree.Get({})), R"({"a":{"list":[1,{"x":1}]}})");
}

TEST(StorageTree, ReadsCopyRecordsAndTypedListsAllTheWayDown) {
    KeyPathTree tree;
    // The stored values are 5, 1 and 1; the copy is later changed to 9, 2 and 7, so any leak back
    // into the tree shows up as a different number.
    tree.AddValue(Keys{"p"}, Object::Make<Prize>(Prize{5, Object(Dictionary{{"x", 1}}), {Badge{1}}}));
    Logic::TypeOf<std::vector<Badge>>();  // known to the readers, as every list they box
    tree.AddValue(Keys{"badges"}, Object::Make<std::vector<Badge>>(std::vector<Badge>{Badge{2}}));
    Object got = tree.Get(Keys{"p"});
    ASSERT_NE(got.As<Prize>(), nullptr);
    got.As<Prize>()->Count = 9;
    got.As<Prize>()->Extra.As<Dictionary>()->Set("x", 2);
    got.As<Prize>()->Badges.at(0).Level = 7;
    Object list = tree.Get(Keys{"badges"});
    ASSERT_NE(list.As<std::vector<Badge>>(), nullptr);
    list.As<std::vector<Badge>>()->at(0).Level = 8;

    // Read again after the first copy was changed, because only a new read shows what the tree
    // itself still holds.
    const Object again = tree.Get(Keys{"p"});
    const Prize* stored = again.As<Prize>();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Count, 5);
    EXPECT_EQ(Value::ToJson(stored->Extra), R"({"x":1})");
    EXPECT_EQ(stored->Badges.at(0).Level, 1);
    EXPECT_EQ(tree.Get(Keys{"badges"}).As<std::vector<Badge>>()->at(0).Level, 2);
}

TEST(StorageTree, MergeSetsTopLevelEntries) {
    KeyPathTree tree;
    tree.AddValue(Keys{"keep"}, Object(1));
    tree.AddValue(Keys{"over", "old"}, Object(1));
    // "over" is replaced whole: its "old" entry is gone instead of being joined with "new".
    // Entries that the merged value doesn't name, such as "keep", stay.
    tree.Merge(Value::FromJson(R"({"over":{"new":2},"more":[1,2]})"));
    EXPECT_EQ(Value::ToJson(tree.Get({})), R"({"keep":1,"over":{"new":2},"more":[1,2]})");
}

TEST(StorageSavePolicy, RowsOrSecondsSinceTheLastSave) {
    using Logic::Storage::SaveState;
    struct Case {
        SaveState state;
        std::int64_t now;
        bool save;
    };
    // The first two numbers of a state are the last saved id and the newest id, and the third is a
    // time in seconds. With 10 saved, id 29 makes 19 new rows and id 30 makes 20.
    const Case cases[] = {
        {{10, 10, 1000}, 5000, false},                                 // nothing new, however long ago
        {{10, 9, 1000}, 5000, false},  {{10, 29, 1000}, 1000, false},  // 19 rows
        {{10, 30, 1000}, 1000, true},                                  // the 20th row
        {{10, 11, 1000}, 1030, false},                                 // 30 seconds are not more than 30
        {{10, 11, 1000}, 1031, true},  {{0, 1, 0}, 1031, true},  // no snapshot yet: the load time counts
    };
    for (const Case& c : cases) {
        // The limits are 20 rows and 30 seconds, and either is enough once there is a new row. The
        // row limit includes its own number, the time limit doesn't.
        EXPECT_EQ(Logic::Storage::IsAutoSave(c.state, c.now, 20, 30), c.save)
            << c.state.saveId << " " << c.state.lastId << " " << c.now;
    }
}

class StorageSnapshotFile : public ::testing::Test {
protected:
    corvane::testing::TempDir temp{"snapshot-test"};
    // Initialised from temp, so it must stay declared after it.
    const fs::path dir = temp.Path();
};

TEST_F(StorageSnapshotFile, WritesBehindAMarkAndReadsWithOrWithout) {
    fs::path file = dir / "s.json";
    // A missing file gives no value, which differs from the empty text that an empty snapshot
    // gives further down.
    EXPECT_EQ(Logic::Storage::ReadSnapshotFile(file), std::nullopt);
    Logic::Storage::WriteSnapshotFile(file, "QUJD");
    // The three bytes in front are the UTF-8 byte order mark. The last escape ends at Q because Q
    // is no hex digit; a text starting with a letter from A to F would be drawn into the escape.
    EXPECT_EQ(corvane::testing::ReadFile(file), "\xEF\xBB\xBFQUJD");
    EXPECT_FALSE(fs::exists(dir / "s.json.tmp"));
    EXPECT_EQ(Logic::Storage::ReadSnapshotFile(file), "QUJD");
    // Written by the plain helper, so this time there is no mark for the reader to skip.
    corvane::testing::WriteFile(file, "QUJD");
    EXPECT_EQ(Logic::Storage::ReadSnapshotFile(file), "QUJD");
    Logic::Storage::WriteSnapshotFile(file, "");
    EXPECT_EQ(Logic::Storage::ReadSnapshotFile(file), "");
}

TEST_F(StorageSnapshotFile, AFailedWriteLeavesTheOldSnapshot) {
    fs::path file = dir / "s.json";
    Logic::Storage::WriteSnapshotFile(file, "old");
    fs::create_directory(dir / "s.json.tmp");  // the temporary file cannot be made
    // A directory already has the temporary file's name, so the write fails before "s.json" is
    // touched and the old text can still be read.
    EXPECT_THROW(Logic::Storage::WriteSnapshotFile(file, "new"), std::system_error);
    EXPECT_EQ(Logic::Storage::ReadSnapshotFile(file), "old");
}

}  // namespace
