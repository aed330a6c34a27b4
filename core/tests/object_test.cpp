/*
 * Checks Object, a box holding one value of any kind, and Dictionary, a map from text to Object
 * that keeps the order of insertion. Object tests cover which kind a value is stored as, that
 * reads need the exact kind, and that copies share one box. Dictionary tests compare the order
 * seen by iteration with lookups by key, since a replacement or removal must leave the two in
 * agreement. The parameterised suite repeats this at sizes on both sides of the switch between
 * lookup methods.
 */
#include "core/logic/object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Logic::Dictionary;
using Logic::List;
using Logic::Object;

TEST(LogicObject, ScalarsKeepTheirKind) {
    struct Case {
        const char* what;
        Object value;
        // A reference, because type_info cannot be copied; the objects typeid names last until the
        // program ends.
        const std::type_info& type;
    };
    // Integers below 32 bits widen to the 32-bit kind of their own signedness, the text forms all
    // become std::string, and a null character pointer becomes a null object instead of an empty
    // text.
    const Case cases[] = {
        {"bool", true, typeid(bool)},
        {"int32", std::int32_t{-1}, typeid(std::int32_t)},
        {"uint32", std::uint32_t{1}, typeid(std::uint32_t)},
        {"int64", std::int64_t{-1}, typeid(std::int64_t)},
        {"uint64", std::uint64_t{1}, typeid(std::uint64_t)},
        {"long long", 5LL, typeid(std::int64_t)},
        {"short widens", static_cast<short>(3), typeid(std::int32_t)},
        {"byte widens", std::uint8_t{3}, typeid(std::uint32_t)},
        {"float", 1.5f, typeid(float)},
        {"double", 1.5, typeid(double)},
        {"literal", "text", typeid(std::string)},
        {"string", std::string("text"), typeid(std::string)},
        {"string_view", std::string_view("text"), typeid(std::string)},
        {"dictionary", Dictionary{}, typeid(Dictionary)},
        {"list", List{1, "a"}, typeid(List)},
        {"json", Object(nlohmann::json{{"a", 1}}), typeid(nlohmann::json)},
        {"null", nullptr, typeid(void)},
        {"null text", static_cast<const char*>(nullptr), typeid(void)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.Type(), c.type) << c.what;

    Object n = std::int32_t{7};
    EXPECT_TRUE(n.Is<std::int32_t>());
    EXPECT_FALSE(n.Is<std::int64_t>());
    ASSERT_NE(n.As<std::int32_t>(), nullptr);
    EXPECT_EQ(*n.As<std::int32_t>(), 7);
    // As does not convert: the box holds an int32, so asking for int64 gives null although 7 would
    // fit.
    EXPECT_EQ(n.As<std::int64_t>(), nullptr);
    EXPECT_EQ(n.As<std::string>(), nullptr);
    EXPECT_TRUE(Object().IsNull());
    EXPECT_FALSE(Object("").IsNull());
    EXPECT_EQ(Object().As<std::int32_t>(), nullptr);
}

TEST(LogicObject, CopiesShareTheBox) {
    Object dict = Dictionary{};
    Object alias = dict;
    // Copying an Object copies the reference to its box, so an entry set through alias shows up
    // through dict.
    alias.As<Dictionary>()->Set("k", 1);
    ASSERT_TRUE(dict.As<Dictionary>()->ContainsKey("k"));
    EXPECT_TRUE(Object::ReferenceEquals(dict, alias));

    Object list = List{};
    Object listAlias = list;
    listAlias.As<List>()->push_back("x");
    EXPECT_EQ(list.As<List>()->size(), 1u);

    // Two boxes of equal values are two objects.
    EXPECT_FALSE(Object::ReferenceEquals(Object(1), Object(1)));
    EXPECT_TRUE(Object::ReferenceEquals(Object(), nullptr));
}

TEST(LogicObject, PlainObjectsAreBoxed) {
    struct Point {
        int x, y;
    };
    // Point is local to this test, so Object has no prepared case for it; Make builds the value
    // inside the box from the arguments.
    Object p = Object::Make<Point>(1, 2);
    ASSERT_TRUE(p.Is<Point>());
    EXPECT_EQ(p.As<Point>()->y, 2);

    std::shared_ptr<Point> kept = p.Share<Point>();
    p = nullptr;  // the shared pointer alone keeps the box
    EXPECT_EQ(kept->x, 1);
    // Asking for the wrong type gives an empty pointer, as As does.
    EXPECT_EQ(Object(1).Share<Point>(), nullptr);
}

TEST(LogicDictionary, KeepsInsertionOrder) {
    Dictionary d{{"b", 1}, {"a", 2}, {"c", 3}};
    d.Set("a", 20);  // replaced in place
    d["d"] = 4;
    // Remove reports whether the key was present. Taking out the first entry shifts a, c and d,
    // which the lookups below depend on.
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_FALSE(d.Remove("b"));

    std::vector<std::string> keys;
    for (const auto& e : d) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(d.Count(), 3u);
    // Lookups still find every entry after a removal before them.
    EXPECT_EQ(*d.Get("a").As<std::int32_t>(), 20);
    EXPECT_EQ(*d.Get("c").As<std::int32_t>(), 3);
    EXPECT_EQ(*d.Get("d").As<std::int32_t>(), 4);
    // A missing key reads as a null Object through Get and as a null pointer through Find; neither
    // adds an entry.
    EXPECT_TRUE(d.Get("b").IsNull());
    EXPECT_EQ(d.Find("b"), nullptr);

    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_FALSE(d.ContainsKey("a"));
}

// Sizes on both sides of where lookups switch from a scan to the hashed index.
class LogicDictionaryBySize : public ::testing::TestWithParam<int> {};

TEST_P(LogicDictionaryBySize, FindsEveryKeyInInsertionOrderThroughChanges) {
    const int n = GetParam();
    // Keys added in an order that is neither sorted nor hashed.
    std::vector<std::string> keys;
    // 7919 is a prime larger than the sizes used, so the remainders hit each number below n once
    // and no key repeats. With n = 7 the keys are k0, k2, k4, k6, k1, k3, k5.
    for (int i = 0; i < n; ++i) keys.push_back("k" + std::to_string((i * 7919) % n));
    Dictionary d;
    for (int i = 0; i < n; ++i) d.Set(keys[static_cast<std::size_t>(i)], i);
    d.Set(keys.front(), -1);  // replaced in place, not appended
    d[""] = n;                // an empty key is a key like any other
    keys.push_back("");

    auto order = [](const Dictionary& dictionary) {
        std::vector<std::string> out;
        for (const auto& e : dictionary) out.push_back(e.key);
        return out;
    };
    ASSERT_EQ(order(d), keys);
    EXPECT_EQ(*d.Get(keys.front()).As<std::int32_t>(), -1);
    // Starts at 1 because entry 0 now holds -1. The key built from n itself was never added, as
    // the numbers end at n - 1.
    for (int i = 1; i < n; ++i) EXPECT_EQ(*d.Get(keys[static_cast<std::size_t>(i)]).As<std::int32_t>(), i);
    EXPECT_FALSE(d.ContainsKey("k" + std::to_string(n)));

    // Removing every third entry moves the rest; each is still found, and gone ones are not.
    Dictionary copy = d;
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Removes places 1, 4, 7 and so on. Place 0 stays at every size, so kept.front() below has
        // an entry to name; with n = 1 the empty key is the one removed.
        if (i % 3 == 1)
            EXPECT_TRUE(d.Remove(keys[i]));
        else
            kept.push_back(keys[i]);
    }
    EXPECT_EQ(order(d), kept);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(d.ContainsKey(keys[i]), i % 3 != 1) << keys[i];
    // Indexing with an unknown key appends it at the end, also after removals.
    d["again"] = 1;
    EXPECT_EQ(d.Count(), kept.size() + 1);
    EXPECT_EQ(order(d).back(), "again");

    // The copy made before is untouched by all of it.
    EXPECT_EQ(order(copy), keys);
    for (const std::string& key : keys) EXPECT_NE(copy.Find(key), nullptr) << key;

    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_FALSE(d.ContainsKey(kept.front()));
    // A cleared dictionary takes new entries again, with no trace of the old order or index.
    d.Set("after", 1);
    EXPECT_EQ(order(d), std::vector<std::string>{"after"});
}

// The empty key adds one entry to each size: 7 fills the dictionary to 8 entries and 8 fills it to
// 9.
INSTANTIATE_TEST_SUITE_P(Sizes, LogicDictionaryBySize, ::testing::Values(1, 7, 8, 9, 17, 100, 500),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Entries" + std::to_string(info.param);
                         });

}  // namespace
