/*
 * Checks that a key is nothing more than a path, built from its parent's path and its own name,
 * and that reads, writes and subscriptions go by that path. The keys hold no values: each call is
 * given a tree, or a getter or setter function, to work on. Trees have two kinds of write, a plain
 * one that stays silent and one led by a context that tells the handlers, and typed keys convert
 * on reading.
 */
#include "ui_binding/views/art_key.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ui_binding/data/data_observer.h"

namespace {

using ArtCore::ArtKey;
using Logic::Dictionary;
using Logic::Object;
using Logic::Data::ContextPtr;
using Logic::Data::DataObserver;
using Logic::Data::IDataObserver;
using Logic::Data::KeyPath;
using Logic::Data::OnDataObserver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gold is 3 and not 1, so a stored 3 reads back as Gold only if the number itself is converted.
enum class Medal : std::int32_t { None = 0, Gold = 3 };

// Counts the changes it hears; its member handler is the same handler however often it is made.
struct Listener {
    void Heard(const ContextPtr&, IDataObserver&, const KeyPath& keys) { paths.push_back(keys); }
    // The handler points at this listener, which must stay in place while a tree may still call
    // it.
    OnDataObserver Handler() { return OnDataObserver(this, &Listener::Heard); }
    std::vector<KeyPath> paths;
};

// One key to build: `name` labels the case in the test output, and `underParent` says whether the
// key hangs below "introData" or stands alone.
struct PathCase {
    const char* name;
    const char* key;
    bool underParent;
    KeyPath keys;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of PathCase; failures
// then show the case's name.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class ArtKeyPathTest : public ::testing::TestWithParam<PathCase> {};

// The nameless root adds nothing, so `record` has the path {"introData"}. "level" below it gives
// {"introData", "level"}, and an empty name repeats the parent's path.
TEST_P(ArtKeyPathTest, IsTheParentsPathFollowedByTheName) {
    ArtKey<> root;
    ArtKey<> record("introData", &root);
    ArtKey<> key(GetParam().key, GetParam().underParent ? &record : nullptr);
    EXPECT_EQ(key.Keys(), GetParam().keys);
    EXPECT_EQ(key.KeyParent(), GetParam().underParent ? &record : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ArtKeyPathTest,
    ::testing::Values(PathCase{"EmptyNameUnderAParent", "", true, {"introData"}},
                      PathCase{"EmptyNameAlone", "", false, {}},
                      PathCase{"NameUnderAParent", "level", true, {"introData", "level"}},
                      PathCase{"NameAlone", "maxLevel", false, {"maxLevel"}},
                      PathCase{"DotsAreNoSeparators", "a.b", true, {"introData", "a.b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty name gives a child with the path of `level` itself, not one with an empty last part.
// The child refers to its parent by address.
TEST(ArtKeyTest, NewMakesAnUntypedChildOrTheSamePath) {
    ArtKey<std::int32_t> level("level", nullptr);
    EXPECT_THAT(level.New("max").Keys(), ElementsAre("level", "max"));
    EXPECT_THAT(level.New("").Keys(), ElementsAre("level"));
    EXPECT_EQ(level.New("max").KeyParent(), &level);
}

TEST(ArtKeyTest, PlainWritesAreSilentAndTellingWritesReachTheHandlers) {
    auto tree = std::make_shared<DataObserver>();
    ArtKey<> scheme;
    ArtKey<> intro("introData", &scheme);
    ArtKey<std::int32_t> level("level", &intro);
    Listener listener;
    level.On(*tree, listener.Handler());

    level.Set(*tree, 4);
    EXPECT_EQ(level.As(*tree), 4);
    EXPECT_THAT(listener.paths, IsEmpty());

    // The leading null is the context. Set returns the key, so writes can be chained, and the two
    // writes are told separately, not merged into one.
    level.Set(nullptr, *tree, 5).Set(nullptr, *tree, 6);
    EXPECT_EQ(level.As(*tree), 6);
    EXPECT_THAT(listener.paths, ElementsAre(KeyPath{"introData", "level"}, KeyPath{"introData", "level"}));
}

// A key made elsewhere with the same path reads, writes and unsubscribes the same entry.
TEST(ArtKeyTest, KeysWithEqualPathsAreInterchangeable) {
    DataObserver tree;
    ArtKey<> intro("introData", nullptr);
    ArtKey<std::int32_t> viaParent("level", &intro);
    // An empty name below `viaParent` gives a different key object with the same path,
    // {"introData", "level"}.
    ArtKey<> flat("", &viaParent);
    Listener listener;
    viaParent.On(tree, listener.Handler());

    flat.Set(nullptr, tree, 8);
    EXPECT_EQ(viaParent.As(tree), 8);
    ASSERT_EQ(listener.paths.size(), 1u);

    flat.Off(tree, listener.Handler());  // a fresh handler of the same target and method
    viaParent.Set(nullptr, tree, 9);
    // Still the one change from the write of 8: the write of 9 found no handler left.
    EXPECT_EQ(listener.paths.size(), 1u);
}

TEST(ArtKeyTest, TypedReadsConvertWhateverIsStored) {
    auto parent = std::make_shared<DataObserver>();
    DataObserver tree;
    tree.Parent(parent);
    ArtKey<bool> on("on", nullptr);
    ArtKey<bool> missing("missing", nullptr);
    ArtKey<float> scale("scale", nullptr);
    ArtKey<Medal> medal("medal", nullptr);
    ArtKey<std::string> name("name", nullptr);
    on.Set(tree, "true");
    scale.Set(tree, "1.5");
    medal.Set(tree, 3);
    name.Set(*parent, "Robin");  // the tree's own parent fallback

    EXPECT_TRUE(on.As(tree));
    // Nothing is stored under this key in the tree or its parent, and the read gives false instead
    // of failing.
    EXPECT_FALSE(missing.As(tree));
    EXPECT_FLOAT_EQ(scale.As(tree), 1.5f);
    EXPECT_EQ(medal.As(tree), Medal::Gold);
    EXPECT_EQ(name.As(tree), "Robin");

    Dictionary raw{{"on", "true"}, {"n", "7"}};
    std::vector<KeyPath> asked;
    // Records each path it is asked for, which shows that a read hands over the whole path and
    // asks once.
    auto getter = [&](const KeyPath& keys) {
        asked.push_back(keys);
        return Logic::Value::Get(Object(raw), keys);
    };
    EXPECT_TRUE(on.As(getter));
    EXPECT_EQ(ArtKey<>("n", nullptr).Get<std::int32_t>(getter), 7);
    EXPECT_THAT(asked, ElementsAre(KeyPath{"on"}, KeyPath{"n"}));

    std::vector<std::string> written;
    name.Set([&](const KeyPath& keys,
                 const Object& value) { written.push_back(keys[0] + "=" + *value.As<std::string>()); },
             "Kim");
    EXPECT_THAT(written, ElementsAre("name=Kim"));
}

}  // namespace
