/*
 * Covers typed keys, which name a place in a tree of dictionaries, and the reads and writes made
 * through them. A key derives its path from its name and parent; As fetches the value at that path
 * from an observer or a getter function and converts it to the key's type, while Set stores a
 * value and reports the written path to observers. SetRaw and RawData change the tree without a
 * report. A KeyScheme also carries a provider function that it asks for the observer at every
 * access, so its calls need no data argument.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/data_observer.h"
#include "core/data/key.h"
#include "core/data/key_scheme.h"
#include "core/data/raw_data.h"
#include "core/logic/convert.h"
#include "core/logic/fields.h"
#include "core/logic/object.h"

namespace datakeytest {

enum class Colour { Red = 0, Yellow = 1 };
// Yellow is listed first although Red has the lower value, so that the test of missing values can
// tell table order from value order.
LOGIC_ENUM(Colour, {"Yellow", Colour::Yellow}, {"Red", Colour::Red});
LOGIC_REGISTER(Colour);

struct Player {
    std::int32_t Hp = 0;
    std::string Name;
};
LOGIC_FIELDS(Player, {"Hp", &Player::Hp}, {"Name", &Player::Name});
LOGIC_REGISTER(Player);

class PlayerScheme : public RuvelData::KeyScheme<Player> {
public:
    // The base is initialised before the members, so its path is complete when Hp and Name take
    // this object as their parent. The provider is copied to all three and must not be moved from
    // on the way.
    PlayerScheme(RuvelData::DataProvider data, std::string name, const RuvelData::IKey* parent)
        : KeyScheme(data, std::move(name), parent), Hp(data, "hp", this), Name(data, "name", this) {}
    RuvelData::KeyScheme<std::int32_t> Hp;
    RuvelData::KeyScheme<std::string> Name;
};

}  // namespace datakeytest

namespace {

using datakeytest::Colour;
using datakeytest::Player;
using datakeytest::PlayerScheme;
using Logic::Dictionary;
using Logic::List;
using Logic::Object;
using RuvelConvert::Convert;
using RuvelData::DataObserver;
using RuvelData::Key;
using RuvelData::KeyPath;

// Every change an observer reports at the root, as (context, path).
struct Changes {
    // The empty path subscribes at the root. The callback member is already initialised when this
    // body runs, though it is declared further down.
    explicit Changes(DataObserver& data) { data.On({}, callback); }
    std::vector<std::pair<RuvelData::DataContextPtr, KeyPath>> seen;
    // The lambda holds this, so a Changes object must stay where it was built and be alive while
    // the data is written.
    RuvelData::OnDataObserver callback = [this](const RuvelData::DataContextPtr& ctx,
                                                RuvelData::IDataObserver&,
                                                const KeyPath& keys) { seen.emplace_back(ctx, keys); };
};

TEST(DataKeyPath, IsComputedFromNameAndParent) {
    Key<> player("player");
    Key<> none;
    // An empty name adds no step to the path, so a key with an empty name under player has the
    // path of player itself, and a key without name and parent is the root.
    struct Case {
        const char* what;
        Key<> key;
        KeyPath keys;
    } cases[] = {
        {"name under a parent", Key<>("hp", &player), {"player", "hp"}},
        {"empty name under a parent", Key<>("", &player), {"player"}},
        {"name alone", Key<>("hp"), {"hp"}},
        {"neither: the root", Key<>(), {}},
        {"under the root", Key<>("hp", &none), {"hp"}},
        {"New", player.New("hp").New("max"), {"player", "hp", "max"}},
    };
    // The temporary key between player and max is gone by now, so the path has to be stored in the
    // child and not collected through its parents on demand.
    for (const Case& c : cases) EXPECT_EQ(c.key.Keys(), c.keys) << c.what;

    Key<> child = player.New("hp");
    EXPECT_EQ(child.Parent(), &player);
    EXPECT_EQ(child.Name(), "hp");
    EXPECT_EQ(RuvelData::IKey::Break().Name(), "break");
    EXPECT_EQ(RuvelData::IKey::Break().Keys(), KeyPath{"break"});
    EXPECT_EQ(RuvelData::IKey::Break().Parent(), nullptr);
}

// Paths are compared step by step, and a path comes right after its own prefix: a, then a/b, then
// b. The key's own name alone does not decide, or a/b and b would be equal.
TEST(DataKeyCompare, OrdersByPathOrdinallyWithPrefixesFirst) {
    Key<> a("a"), b("b"), upper("B");
    Key<> ab("b", &a);
    EXPECT_LT(a.CompareTo(&ab), 0);
    EXPECT_LT(ab.CompareTo(&b), 0);
    EXPECT_GT(b.CompareTo(&a), 0);
    EXPECT_GT(ab.CompareTo(&a), 0);
    EXPECT_EQ(ab.CompareTo(&ab), 0);
    // Equality is one of paths, not of objects.
    EXPECT_EQ(Key<>("b", &a).CompareTo(&ab), 0);
    EXPECT_LT(upper.CompareTo(&a), 0);  // ordinal: upper case first
    // Null sorts before any key.
    EXPECT_EQ(a.CompareTo(nullptr), 1);
}

// The framework builds a new fixture for each test, so the data starts empty each time.
class DataKeyRead : public ::testing::Test {
protected:
    DataObserver data;
    void Put(const KeyPath& keys, const Object& value) { data.RawData().SetValue(keys, value, nullptr); }
};

TEST_F(DataKeyRead, MissingValuesReadAsFixedDefaults) {
    EXPECT_EQ(Key<std::int32_t>("n").As(data), 0);
    EXPECT_EQ(Key<std::int64_t>("n").As(data), 0);
    EXPECT_EQ(Key<bool>("n").As(data), false);
    EXPECT_EQ(Key<float>("n").As(data), 0.0f);
    EXPECT_EQ(Key<double>("n").As(data), 0.0);
    EXPECT_EQ(Key<std::string>("n").As(data), "");
    EXPECT_TRUE(Key<Object>("n").As(data).IsNull());
    // The first member by value, not by the table's order.
    EXPECT_EQ(Key<Colour>("n").As(data), Colour::Red);
    // A missing date is the first day of year 1, not the 1970 epoch.
    const Logic::DateTime minimum = std::chrono::sys_days{std::chrono::year{1} / 1 / 1};
    EXPECT_EQ(Key<Logic::DateTime>("n").As(data), minimum);
    Player p = Key<Player>("n").As(data);
    EXPECT_EQ(p.Hp, 0);
    EXPECT_TRUE(Key<List>("n").As(data).empty());
}

TEST_F(DataKeyRead, StoredValuesConvertToTheKeysType) {
    Put({"text"}, "12");
    Put({"half"}, "12.5");
    Put({"word"}, "yellow");
    Put({"flag"}, "True");
    Put({"wide"}, std::int64_t{7});
    Key<std::int32_t> text("text");
    EXPECT_EQ(text.As(data), 12);
    // The text must be a whole number to read as an integer: "12.5" gives 0, not 12, though the
    // same text reads as 12.5 for a double key.
    EXPECT_EQ(Key<std::int32_t>("half").As(data), 0);
    EXPECT_EQ(Key<double>("half").As(data), 12.5);
    // Enum names match regardless of case.
    EXPECT_EQ(Key<Colour>("word").As(data), Colour::Yellow);
    EXPECT_TRUE(Key<bool>("flag").As(data));
    EXPECT_EQ(Key<std::int32_t>("wide").As(data), 7);
    EXPECT_EQ(Key<std::string>("wide").As(data), "7");
}

TEST_F(DataKeyRead, RecordsAndListsReadByMemberKeysOrAsStored) {
    // With both spellings present, the member Hp takes 4 from "hp" and not 9 from its exact name.
    Put({"player"}, Dictionary{{"hp", 4}, {"name", "ann"}, {"Hp", 9}});
    Player p = Key<Player>("player").As(data);
    EXPECT_EQ(p.Hp, 4);
    EXPECT_EQ(p.Name, "ann");

    Object stored = Object::Make<Player>(Player{8, "bo"});
    Put({"same"}, stored);
    // A key of type Object hands back the stored object itself without conversion or copy.
    EXPECT_TRUE(Object::ReferenceEquals(Key<Object>("same").As(data), stored));
    EXPECT_EQ(Key<Player>("same").As(data).Name, "bo");

    Put({"list"}, List{"1", 2, "x"});
    // An element that cannot be converted becomes 0 and keeps its place, so the length stays 3.
    EXPECT_EQ(Key<std::vector<std::int32_t>>("list").As(data), (std::vector<std::int32_t>{1, 2, 0}));
    Key<> list("list");
    // On a list, "@length" answers the count and a number in text form is a position from 0. A
    // position past the end reads as null.
    EXPECT_EQ(Key<std::int32_t>("@length", &list).As(data), 3);
    EXPECT_EQ(Key<std::int32_t>("1", &list).As(data), 2);
    EXPECT_TRUE(Key<Object>("5", &list).As(data).IsNull());
}

TEST_F(DataKeyRead, GetterAndForKeyExtendThePath) {
    Put({"a", "b", "x"}, 5);
    Key<> ab("b", std::make_unique<Key<>>("a").get());  // the path is copied; the parent may go
    EXPECT_EQ(ab.Keys(), (KeyPath{"a", "b"}));
    // The extra name is one more step after the key's own path, here a/b/x.
    EXPECT_EQ(ab.Get<std::int32_t>(data, "x"), 5);
    // At a/b itself lies the dictionary holding x, which has no integer form and reads as the
    // default.
    EXPECT_EQ(ab.Get<std::int32_t>(data), 0);

    KeyPath asked;
    // A plain function can stand in for an observer. It gets the full path, and its result goes
    // through the same conversion.
    auto getter = [&](const KeyPath& keys) {
        asked = keys;
        return Object("3");
    };
    EXPECT_EQ(ab.Get<std::int32_t>(getter, "y"), 3);
    EXPECT_EQ(asked, (KeyPath{"a", "b", "y"}));
    EXPECT_EQ(Key<std::int32_t>("n").As(getter), 3);

    KeyPath written;
    Object value;
    // The setter function receives path and value, and the key stores nothing itself.
    ab.Set(
        [&](const KeyPath& keys, const Object& v) {
            written = keys;
            value = v;
        },
        6);
    EXPECT_EQ(written, (KeyPath{"a", "b"}));
    EXPECT_EQ(Convert::IntValue(value), 6);
}

TEST(DataKeyWrite, SetNotifiesTheWrittenPathWithForKey) {
    DataObserver data;
    Changes changes(data);
    auto ctx = std::make_shared<RuvelData::DataContext>();
    Key<> a("a");
    Key<> ab("b", &a);
    const Key<>& chained = ab.Set(ctx, data, 1, "x");
    EXPECT_EQ(&chained, &ab);
    EXPECT_EQ(Convert::IntValue(data.Get({"a", "b", "x"})), 1);
    // Writing a number to a/b replaces the dictionary that the first write created there, and x
    // goes with it.
    ab.Set(ctx, data, 2);
    EXPECT_EQ(Convert::IntValue(data.Get({"a", "b"})), 2);
    // One report per write; the dictionary created on the way to a/b/x is not reported separately.
    ASSERT_EQ(changes.seen.size(), 2u);
    EXPECT_EQ(changes.seen[0].first, ctx);
    EXPECT_EQ(changes.seen[0].second, (KeyPath{"a", "b", "x"}));
    EXPECT_EQ(changes.seen[1].second, (KeyPath{"a", "b"}));
}

TEST(DataKeyWrite, SetRawStoresWithoutNotificationOrParentRule) {
    auto parent = std::make_shared<DataObserver>();
    DataObserver data;
    data.Parent(parent);
    Changes changes(data);
    data.RawData().SetValue({"a"}, Object::Make<Player>(Player{3, "cy"}), nullptr);

    Key<> a("a");
    // A record has no place for a new name, so it is first turned into a dictionary of its
    // members, under "hp" and "name", and then b is added. Its old values survive.
    Key<>("b", &a).SetRaw(data, 7);
    EXPECT_TRUE(changes.seen.empty());
    Object record = data.Get({"a"});
    ASSERT_TRUE(record.Is<Dictionary>()) << "the record became a dictionary of its members";
    EXPECT_EQ(Convert::IntValue(data.Get({"a", "hp"})), 3);
    EXPECT_EQ(Convert::StringValue(data.Get({"a", "name"})), "cy");
    EXPECT_EQ(Convert::IntValue(data.Get({"a", "b"})), 7);

    // Raw writing treats "@parent" as an ordinary name: the value lands in this observer's own
    // tree and the parent stays empty.
    Key<>("@parent").SetRaw(data, 1, "x");
    EXPECT_EQ(Convert::IntValue(data.RawData().GetValue({"@parent", "x"})), 1);
    EXPECT_TRUE(parent->RawData().GetValue({"x"}).IsNull());

    // An empty path has no last name to store under, so the root cannot be replaced this way.
    EXPECT_THROW(Key<>().SetRaw(data, 1), std::invalid_argument);
}

TEST(DataKeyRawData, SetValueReplacesWhatIsNotADictionaryOnTheWay) {
    RuvelData::RawData raw;
    // Kept as a handle so that the test can see whether later writes reach this same dictionary or
    // a copy.
    Object inner = Dictionary{{"keep", 1}};
    raw.SetValue({"dict"}, inner, nullptr);
    raw.SetValue({"scalar"}, 5, nullptr);
    raw.SetValue({"list"}, List{"p", "q"}, nullptr);
    raw.SetValue({"null"}, Object(), nullptr);

    // Five kinds of obstacle on the way: a dictionary is extended in place, a number or null gives
    // way to a new dictionary, a list becomes a dictionary keyed by its positions, and missing
    // steps are created.
    raw.SetValue({"dict", "v"}, 1, nullptr);
    raw.SetValue({"scalar", "v"}, 1, nullptr);
    raw.SetValue({"list", "v"}, 1, nullptr);
    raw.SetValue({"null", "v"}, 1, nullptr);
    raw.SetValue({"missing", "deep", "v"}, 1, nullptr);

    EXPECT_TRUE(Object::ReferenceEquals(raw.GetValue({"dict"}), inner)) << "a dictionary is stepped into";
    EXPECT_EQ(inner.As<Dictionary>()->Count(), 2u);
    // The count of 1 shows that the old number is gone and only v remains.
    EXPECT_EQ(raw.GetValue({"scalar"}).As<Dictionary>()->Count(), 1u);
    const Dictionary* list = raw.GetValue({"list"}).As<Dictionary>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Convert::StringValue(list->Get("0")), "p");
    EXPECT_EQ(Convert::StringValue(list->Get("1")), "q");
    EXPECT_EQ(raw.GetValue({"null"}).As<Dictionary>()->Count(), 1u);
    EXPECT_EQ(Convert::IntValue(raw.GetValue({"missing", "deep", "v"})), 1);

    EXPECT_TRUE(raw.GetValue({"missing", "nothing", "v"}).IsNull());
    EXPECT_TRUE(Object::ReferenceEquals(raw.GetValue({}), raw.Root()));

    // The refused write must leave the tree as it was, so the count is taken before it.
    std::size_t before = raw.Root().As<Dictionary>()->Count();
    EXPECT_THROW(raw.SetValue({}, 1, nullptr), std::invalid_argument);
    EXPECT_EQ(raw.Root().As<Dictionary>()->Count(), before);
}

TEST(DataKeyScheme, ReadsAndWritesThroughTheProvidersObserver) {
    auto first = std::make_shared<DataObserver>();
    auto second = std::make_shared<DataObserver>();
    std::shared_ptr<RuvelData::IDataObserver> current = first;
    // The provider captures current by reference, so assigning to current redirects the scheme and
    // its children at once.
    PlayerScheme player([&] { return current; }, "player", nullptr);
    EXPECT_EQ(player.Hp.Keys(), (KeyPath{"player", "hp"}));
    EXPECT_EQ(player.Hp.Parent(), &player);

    Changes changes(*first);
    auto ctx = std::make_shared<RuvelData::DataContext>();
    const RuvelData::KeyScheme<>& chained = player.Hp.Set(ctx, 3);
    EXPECT_EQ(&chained, &player.Hp);
    player.Name.Set(ctx, "di");
    // The value comes first and the extra name second, so this stores "max" at player/title.
    player.Set(ctx, "max", "title");
    EXPECT_EQ(player.Hp.As(), 3);
    EXPECT_EQ(player.Get<std::string>("title"), "max");
    // The record is put together from the values written one by one; title matches no member and
    // is ignored.
    Player whole = player.As();
    EXPECT_EQ(whole.Hp, 3);
    EXPECT_EQ(whole.Name, "di");
    ASSERT_EQ(changes.seen.size(), 3u);
    EXPECT_EQ(changes.seen[0].first, ctx);
    EXPECT_EQ(changes.seen[0].second, (KeyPath{"player", "hp"}));
    EXPECT_EQ(changes.seen[2].second, (KeyPath{"player", "title"}));

    current = second;  // asked at every access
    EXPECT_EQ(player.Hp.As(), 0);
    player.Hp.Set(ctx, 9);
    EXPECT_EQ(Convert::IntValue(second->Get({"player", "hp"})), 9);
    // Passing an observer bypasses the provider, and the earlier value is still in the first one.
    EXPECT_EQ(player.Hp.As(*first), 3);

    current = nullptr;
    // Without an observer an access throws instead of reading a default, so an unset provider is
    // not mistaken for a missing value.
    EXPECT_THROW(player.Hp.As(), RuvelData::MissingDataException);
    EXPECT_THROW(player.Hp.Set(ctx, 1), RuvelData::MissingDataException);
    RuvelData::KeyScheme<std::int32_t> unbound(nullptr, "x");
    EXPECT_THROW(unbound.As(), RuvelData::MissingDataException);
}

TEST(DataKeyScheme, TheRootSchemeReadsTheWholeTree) {
    auto data = std::make_shared<DataObserver>();
    // This provider holds its own reference to the observer and so keeps it alive.
    PlayerScheme root([data] { return data; }, "", nullptr);
    EXPECT_TRUE(root.Keys().empty());
    EXPECT_EQ(root.Hp.Keys(), KeyPath{"hp"});
    // A write without a context is allowed.
    root.Hp.Set(nullptr, 2);
    root.Name.Set(nullptr, "ed");
    Player p = root.As();
    EXPECT_EQ(p.Hp, 2);
    EXPECT_EQ(p.Name, "ed");
}

}  // namespace
