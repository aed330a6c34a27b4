/*
 * Pins down how loosely typed values are converted, walked, turned into typed records and written
 * as JSON. Boxed scalars, dictionaries, lists, JSON tokens and registered records go through the
 * same static functions, and tables of cases state what each shape gives. Input that doesn't fit
 * mostly yields zero, null or something empty, and the few cases that throw or log are tested by
 * name. The records at the top must be registered before the tests can build or walk them by their
 * fields. JSON output is also compared byte for byte with a reference dump from nlohmann's ordered
 * document.
 */
#include "core/logic/value.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/event.h"
#include "testing/log_capture.h"

namespace valuetest {

// The defaults are deliberately not what null converts to: 5 is not 0 and "anon" is not empty. A
// test can therefore tell a field that was left alone from one that was filled from a missing
// entry.
struct Player {
    std::int32_t Level = 5;
    std::string Name = "anon";
    double Score = 1.5;
    bool Vip = true;
    std::vector<std::int64_t> Items;
};
// The third part of the Name entry is its JSON name. Lookups then find the member under "nick" and
// no longer under a key made from "Name".
LOGIC_FIELDS(Player, {"Level", &Player::Level}, {"Name", &Player::Name, "nick"}, {"Score", &Player::Score},
             {"Vip", &Player::Vip}, {"Items", &Player::Items});
LOGIC_REGISTER(Player);

// Covers the field kinds Player lacks: a nested record, a typed map and an untyped Object that
// takes whatever it is given.
struct Team {
    std::string Id;
    Player Captain;
    std::map<std::string, std::int32_t> Ranks;
    Logic::Object Extra;
};
LOGIC_FIELDS(Team, {"Id", &Team::Id}, {"Captain", &Team::Captain}, {"Ranks", &Team::Ranks},
             {"Extra", &Team::Extra});
LOGIC_REGISTER(Team);

// Two members written under one key: the key keeps its first place and the later value.
struct Renamed {
    std::int32_t Old = 1;
    std::int32_t New = 2;
    std::int32_t Other = 3;
};
// Other is listed between the two members that share "value", so the output shows both which place
// and which value the shared key gets.
LOGIC_FIELDS(Renamed, {"Old", &Renamed::Old, "value"}, {"Other", &Renamed::Other},
             {"New", &Renamed::New, "value"});
LOGIC_REGISTER(Renamed);

}  // namespace valuetest

namespace {

using Logic::DateTime;
using Logic::Dictionary;
using Logic::List;
using Logic::Object;
using Logic::TypeOf;
using Logic::Value;
using Json = nlohmann::json;
using valuetest::Player;
using valuetest::Team;

// Lists the keys in the order of the walk. The callback keeps answering true, because false would
// end the walk early.
std::vector<std::string> Keys(const Object& value) {
    std::vector<std::string> keys;
    Value::EachObject(value, [&](const std::string& k, const Object&) {
        keys.push_back(k);
        return true;
    });
    return keys;
}

TEST(LogicValue, ScalarConversionsFollowTheTable) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Object value;
        std::int32_t i;
        std::uint32_t u;
        std::int64_t l;
        std::uint64_t ul;
        double d;
        bool b;
    };
    // Numbers and texts treat overflow differently. The integer 0x100000005 keeps its low 32 bits
    // and reads as 5, while the text "4294967296" doesn't fit and reads as 0. Likewise the integer
    // -1 becomes 4294967295 as unsigned, but the text "-3" becomes 0. Fractions are cut towards
    // zero before wrapping: -3.9 gives -3, and as unsigned 4294967296 - 3 = 4294967293.
    const Case cases[] = {
        {"null", nullptr, 0, 0, 0, 0, 0, false},
        {"true", true, 1, 1, 1, 1, 1, true},
        {"false", false, 0, 0, 0, 0, 0, false},
        {"text 12", "12", 12, 12, 12, 12, 12, false},
        {"text with blanks and sign", " +12\t", 12, 12, 12, 12, 12, false},
        {"text -3", "-3", -3, 0, -3, 0, -3, false},
        {"text 12.5", "12.5", 0, 0, 0, 0, 12.5, false},
        {"letters", "abc", 0, 0, 0, 0, 0, false},
        {"text 1 is no bool", "1", 1, 1, 1, 1, 1, false},
        {"TRUE", " TRUE ", 0, 0, 0, 0, 0, true},
        {"text beyond int", "4294967296", 0, 0, 4294967296, 4294967296, 4294967296.0, false},
        {"text beyond long", "9223372036854775808", 0, 0, 0, 9223372036854775808ull, 9223372036854775808.0,
         false},
        {"hex text", "0x10", 0, 0, 0, 0, 0, false},
        {"int -1", std::int32_t{-1}, -1, 4294967295u, -1, 18446744073709551615ull, -1, true},
        {"uint max", std::uint32_t{4294967295u}, -1, 4294967295u, 4294967295, 4294967295, 4294967295.0, true},
        {"long low bits", std::int64_t{0x100000005}, 5, 5, 0x100000005, 0x100000005, 4294967301.0, true},
        {"ulong max", std::numeric_limits<std::uint64_t>::max(), -1, 4294967295u, -1,
         std::numeric_limits<std::uint64_t>::max(), 18446744073709551615.0, true},
        {"3.9", 3.9, 3, 3, 3, 3, 3.9, true},
        {"-3.9", -3.9, -3, 4294967293u, -3, 18446744073709551613ull, -3.9, true},
        {"0.0", 0.0, 0, 0, 0, 0, 0, false},
        {"float", 2.5f, 2, 2, 2, 2, 2.5, true},
        {"NaN", nan, 0, 0, 0, 0, nan, true},
        {"beyond 64 bits", 1e30, 0, 0, 0, 0, 1e30, true},
        {"json number", Object(Json(7.9)), 7, 7, 7, 7, 7.9, true},
        {"json text", Object(Json("42")), 42, 42, 42, 42, 42, false},
        {"json bool", Object(Json(true)), 1, 1, 1, 1, 1, true},
        {"json null", Object(Json()), 0, 0, 0, 0, 0, false},
        {"json object", Object(Json::object()), 0, 0, 0, 0, 0, true},
        {"dictionary", Dictionary{{"a", 1}}, 0, 0, 0, 0, 0, true},
        {"list", List{1}, 0, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Value::IntValue(c.value), c.i);
        EXPECT_EQ(Value::UintValue(c.value), c.u);
        EXPECT_EQ(Value::LongValue(c.value), c.l);
        EXPECT_EQ(Value::UlongValue(c.value), c.ul);
        // NaN equals nothing, not even itself, so it needs its own check.
        if (std::isnan(c.d)) {
            EXPECT_TRUE(std::isnan(Value::DoubleValue(c.value)));
        } else {
            EXPECT_DOUBLE_EQ(Value::DoubleValue(c.value), c.d);
            EXPECT_FLOAT_EQ(Value::FloatValue(c.value), static_cast<float>(c.d));
        }
        EXPECT_EQ(Value::BooleanValue(c.value), c.b);
    }
    // A double too large for a float becomes infinity; it is neither clamped nor turned into 0.
    EXPECT_EQ(Value::FloatValue(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Value::FloatValue("0.1"), 0.1f);  // parsed as a float, not rounded twice
}

TEST(LogicValue, StringValueWritesNumbersInTheCLocaleAndShortestForm) {
    struct Case {
        const char* what;
        Object value;
        // No value stands for a null input, which has to stay distinct from an empty text.
        std::optional<std::string> text;
    };
    // The number rows fix where the exponent form sets in. As a double, 123456789012345 is written
    // out but 1e15 is not, and a float already switches at 1e7. On the small side 0.0001 stays
    // plain and 0.000015 becomes 1.5E-05. The date-time row drops the trailing zero of its 250
    // milliseconds.
    const Case cases[] = {
        {"null", nullptr, std::nullopt},
        {"true", true, "true"},
        {"false", false, "false"},
        {"text", "x", "x"},
        {"int", std::int32_t{-12}, "-12"},
        {"ulong", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {"0.1", 0.1, "0.1"},
        {"integral double", 100000.0, "100000"},
        {"-0.5", -0.5, "-0.5"},
        {"large", 1e15, "1E+15"},
        {"below large", 123456789012345.0, "123456789012345"},
        {"small", 0.0001, "0.0001"},
        {"tiny", 0.000015, "1.5E-05"},
        {"float 0.1", 0.1f, "0.1"},
        {"float large", 1e7f, "1E+07"},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {"infinity", -std::numeric_limits<double>::infinity(), "-Infinity"},
        {"json text", Object(Json("t")), "t"},
        {"json number", Object(Json(2.5)), "2.5"},
        {"json bool", Object(Json(false)), "false"},
        {"json null", Object(Json()), std::nullopt},
        {"date-time",
         Object::Make<DateTime>(std::chrono::sys_days(std::chrono::year(2024) / 1 / 2) +
                                std::chrono::hours(3) + std::chrono::milliseconds(250)),
         "2024-01-02T03:00:00.25Z"},
        {"dictionary", Dictionary{}, "Logic::Dictionary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Value::StringValue(c.value), c.text);
    }
    // A JSON array has no text form and throws, whereas the plain dictionary in the table gives
    // its type name.
    EXPECT_THROW(Value::StringValue(Object(Json::array())), std::invalid_argument);
}

// Number texts must not follow the user's locale: a decimal comma would break every reader of
// stored JSON.
TEST(LogicValue, NumbersIgnoreTheUserLocale) {
    // Makes a stream that follows the global locale print 1000 as 1.000 and 1.5 as 1,5, so a
    // conversion that went through such a stream would fail the checks below.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the facet and frees it with its last user, so there is no
    // delete.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because later setlocale calls may overwrite the buffer behind the
    // returned pointer.
    std::string previousC = std::setlocale(LC_ALL, nullptr);
    // Takes the first of these locales that is installed. If none is, the C locale stays as it was
    // and the test rests on the C++ one alone.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) break;

    EXPECT_EQ(Value::DoubleValue("1.5"), 1.5);
    EXPECT_EQ(Value::DoubleValue("1,5"), 0);
    // The dot is still a decimal point and not a separator of thousands, and a text with a
    // fraction has no integer value, so the answer is 0 and not 1000.
    EXPECT_EQ(Value::IntValue("1.000"), 0);
    EXPECT_EQ(Value::StringValue(1.5), "1.5");
    EXPECT_EQ(Value::StringValue(std::int32_t{1000}), "1000");
    EXPECT_EQ(Value::DoubleValue(Value::FromJson("[2.25]").As<List>()->at(0)), 2.25);
    EXPECT_EQ(Value::ToJson(Dictionary{{"x", 2.25}, {"f", 0.5f}}), R"({"x":2.25,"f":0.5})");

    // Both locales belong to the whole process and would leak into later tests. The checks above
    // are EXPECTs, which don't leave the function, so a failed one still gets here.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
}

TEST(LogicValue, GetReadsMembersElementsAndLength) {
    Object list = List{"a", "b", "c"};
    Object json = Object(Json::parse(R"({"k":[10,20],"s":"v"})"));
    Object player = Object::Make<Player>();
    struct Case {
        const char* what;
        Object value;
        const char* key;
        Object expected;
    };
    // Bad keys and missing entries give null throughout. Record members go by their key and not by
    // their C++ name: "level" is found, "Level" is not. Members read from a JSON token stay
    // tokens, which is why those rows expect boxed Json.
    const Case cases[] = {
        {"@length", list, "@length", std::int32_t{3}},
        {"index", list, "1", "b"},
        {"index with blanks", list, " 2", "c"},
        {"past the end", list, "3", nullptr},
        {"negative", list, "-1", nullptr},
        // A key that is no number finds nothing instead of failing.
        {"not a number", list, "x", nullptr},
        {"index beyond int", list, "99999999999", nullptr},
        {"dictionary", Dictionary{{"a", 1}}, "a", std::int32_t{1}},
        {"dictionary without the key", Dictionary{{"a", 1}}, "b", nullptr},
        {"json member", json, "s", Object(Json("v"))},
        {"json missing", json, "t", nullptr},
        {"json array element", Object(Json::array({1, 2})), "1", Object(Json(2))},
        {"json array has no length", Object(Json::array({1, 2})), "@length", nullptr},
        {"character", "xyz", "2", "z"},
        {"record member key", player, "level", std::int32_t{5}},
        {"record json name", player, "nick", "anon"},
        {"record member name is not its key", player, "Level", nullptr},
        {"null", nullptr, "a", nullptr},
        {"scalar", std::int32_t{4}, "a", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object got = Value::Get(c.value, c.key);
        // The JSON text alone can't tell an int32 from an int64 or a token from a plain string, so
        // the type is compared as well.
        EXPECT_EQ(got.Type(), c.expected.Type());
        EXPECT_EQ(Value::ToJson(got), Value::ToJson(c.expected));
    }

    Object shared = Dictionary{};
    Object holder = Dictionary{{"d", shared}};
    // Get returns the very box the dictionary holds, so a change made through the result is seen
    // by the holder too.
    EXPECT_TRUE(Object::ReferenceEquals(Value::Get(holder, "d"), shared));
}

TEST(LogicValue, GetFollowsAPathOfKeys) {
    Object tree = Dictionary{{"rows", List{1, Dictionary{{"name", "second"}, {"n", 2}}}}};
    // The same text keys serve for both shapes: "1" is an index into the list, "name" a key in the
    // dictionary found there.
    EXPECT_EQ(*Value::Get(tree, {"rows", "1", "name"}).As<std::string>(), "second");
    std::vector<std::string> keys{"rows", "1", "n"};
    EXPECT_EQ(*Value::Get(tree, keys).As<std::int32_t>(), 2);
    // Index 5 is past the end and gives null, and the remaining key is then looked up in null,
    // which is null again.
    EXPECT_TRUE(Value::Get(tree, {"rows", "5", "name"}).IsNull());
    EXPECT_TRUE(Value::Get(tree, {"none", "1"}).IsNull());
    // No keys means no step is taken, so the value itself comes back, in the same box.
    EXPECT_TRUE(Object::ReferenceEquals(Value::Get(tree, std::vector<std::string>{}), tree));
}

TEST(LogicValue, EachObjectWalksEveryShapeAndStops) {
    std::vector<std::pair<std::string, std::string>> seen;
    // The accented letter takes two bytes in UTF-8 but arrives as one entry under key "1", so the
    // text isn't walked byte by byte.
    Value::EachObject("hé", [&](const std::string& k, const Object& v) {
        seen.emplace_back(k, *v.As<std::string>());
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"0", "h"}, {"1", "é"}}));

    // A Dictionary is walked in the order its entries were added, not sorted, so "z" comes first.
    EXPECT_EQ(Keys(Dictionary{{"z", 1}, {"a", 2}}), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(Keys(List{1, 2, 3}), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(Keys(Object(Json::parse(R"({"a":1,"b":[]})"))), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Keys(Object::Make<Player>()),
              (std::vector<std::string>{"level", "nick", "score", "vip", "items"}));
    // The text key "7" becomes an int in the typed map, and the walk has to turn it back into
    // text.
    Object typedMap = Value::GetValue(Dictionary{{"7", "x"}}, TypeOf<std::map<std::int32_t, std::string>>());
    EXPECT_EQ(Keys(typedMap), (std::vector<std::string>{"7"}));
    EXPECT_TRUE(Keys(std::int32_t{5}).empty());
    EXPECT_TRUE(Keys(nullptr).empty());

    int calls = 0;
    // The first call raises the count to 1 and answers false, so the walk must end before the
    // second of the five members.
    Value::EachObject(Object::Make<Player>(), [&](const std::string&, const Object&) { return ++calls < 1; });
    EXPECT_EQ(calls, 1);
}

TEST(LogicValue, EachArrayVisitsEveryElementWhateverTheCallbackSays) {
    int calls = 0;
    // The condition is false on each of the three calls, yet the walk goes on. This is the
    // difference from EachObject, where false stops it. The null element is visited as well.
    Value::EachArray(List{1, nullptr, 3}, [&](const Object&) { return ++calls > 99; });
    EXPECT_EQ(calls, 3);

    std::vector<std::string> pairs;
    // The elements of a dictionary are boxed key and value pairs, with the key itself boxed too.
    Value::EachArray(Dictionary{{"a", 1}, {"b", 2}}, [&](const Object& e) {
        const auto* pair = e.As<Logic::KeyValuePair>();
        pairs.push_back(*pair->Key.As<std::string>() + "=" + *Value::StringValue(pair->Value));
        return true;
    });
    EXPECT_EQ(pairs, (std::vector<std::string>{"a=1", "b=2"}));

    calls = 0;
    // The comma expression counts the call and then answers true. A record and a scalar have no
    // elements, so the count has to stay 0.
    Value::EachArray(Object::Make<Player>(), [&](const Object&) { return ++calls, true; });
    Value::EachArray(2.5, [&](const Object&) { return ++calls, true; });
    EXPECT_EQ(calls, 0);
}

TEST(LogicValue, ArrayLengthCountsCollectionsOnly) {
    EXPECT_EQ(Value::ArrayLength(List{1, 2}), 2);
    EXPECT_EQ(Value::ArrayLength(Dictionary{{"a", 1}}), 1);
    EXPECT_EQ(Value::ArrayLength(Object(Json::parse("[1,2,3]"))), 3);
    EXPECT_EQ(Value::ArrayLength(Object(Json::parse(R"({"a":1})"))), 1);
    EXPECT_EQ(Value::ArrayLength(Value::GetValue(List{1, 2}, TypeOf<std::vector<double>>())), 2);
    // A text counts as no collection here, although Get can pick its characters and EachObject
    // walks them.
    EXPECT_EQ(Value::ArrayLength("abc"), 0);
    EXPECT_EQ(Value::ArrayLength(Object(Json(5))), 0);
    EXPECT_EQ(Value::ArrayLength(Object::Make<Player>()), 0);
    EXPECT_EQ(Value::ArrayLength(nullptr), 0);
}

TEST(LogicValue, GetValueFillsEveryFieldButGetObjectOnlyThosePresent) {
    // Leaves out level, score and vip, and mixes element types: as 64-bit integers the items read
    // 1, 2 from the text "2", and 3 from 3.7 with its fraction cut.
    Object data = Dictionary{{"nick", "ann"}, {"items", List{1, "2", 3.7}}};
    Player filled = Value::GetValue<Player>(data);
    EXPECT_EQ(filled.Level, 0);  // missing: what null converts to
    EXPECT_EQ(filled.Name, "ann");
    EXPECT_EQ(filled.Score, 0);
    EXPECT_FALSE(filled.Vip);
    EXPECT_EQ(filled.Items, (std::vector<std::int64_t>{1, 2, 3}));

    auto object = Value::GetObject<Player>(data);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Level, 5);  // missing: the constructor's value stays
    EXPECT_EQ(object->Name, "ann");
    EXPECT_TRUE(object->Vip);
    EXPECT_EQ(object->Items, (std::vector<std::int64_t>{1, 2, 3}));

    Object boxed = Object::Make<Player>();
    // A box that already holds the wanted type is shared, not copied, so both pointers are equal.
    EXPECT_EQ(Value::GetObject<Player>(boxed), boxed.Share<Player>());
    EXPECT_EQ(Value::GetObject<Player>(nullptr), nullptr);
    // GetObject doesn't read a JSON token, even one whose members would match. GetValue does, as
    // the next test shows.
    EXPECT_EQ(Value::GetObject<Player>(Object(Json::parse(R"({"nick":"x"})"))), nullptr);
}

TEST(LogicValue, GetValueBuildsListsMapsAndNestedRecords) {
    Object json = Value::FromJson(
        R"({"id":"t1","captain":{"level":"7","nick":"cap","score":2,"vip":"true"},"ranks":{"a":1.9,"b":"2"},"extra":[1]})");
    // The members are converted on the way in: "7" becomes 7, "true" becomes true, and the rank
    // 1.9 is cut to 1.
    Team team = Value::GetValue<Team>(json);
    EXPECT_EQ(team.Id, "t1");
    EXPECT_EQ(team.Captain.Level, 7);
    EXPECT_EQ(team.Captain.Name, "cap");
    EXPECT_EQ(team.Captain.Score, 2.0);
    EXPECT_TRUE(team.Captain.Vip);
    EXPECT_EQ(team.Ranks, (std::map<std::string, std::int32_t>{{"a", 1}, {"b", 2}}));
    EXPECT_TRUE(team.Extra.Is<List>());  // an Object field takes the value as it is

    // A JSON token reads like the value it holds.
    Object token = Object(Json::parse(R"({"id":"j","ranks":{"x":3}})"));
    EXPECT_EQ(Value::GetValue<Team>(token).Ranks.at("x"), 3);
    Object dictionary = Value::GetValue(token, TypeOf<Dictionary>());
    ASSERT_TRUE(dictionary.Is<Dictionary>());
    // The conversion goes one level deep: the outer token becomes a dictionary, but its members
    // remain tokens.
    EXPECT_TRUE(dictionary.As<Dictionary>()->Get("ranks").Is<Json>());

    // A null element keeps its place in the list as an empty string.
    EXPECT_EQ(Value::GetValue<std::vector<std::string>>(List{1, true, nullptr, "x"}),
              (std::vector<std::string>{"1", "true", "", "x"}));
    EXPECT_EQ(Value::GetValue<std::vector<Player>>(List{Dictionary{{"level", 3}}}).at(0).Level, 3);
    using Flags = std::map<std::int32_t, bool>;
    // Keys are converted like values. "x" is no number and becomes key 0, so a bad key isn't
    // skipped and could meet a real 0.
    EXPECT_EQ(Value::GetValue<Flags>(Dictionary{{"4", 1}, {"x", 0}}), (Flags{{0, false}, {4, true}}));
    // A value that is no collection gives an empty one; a record with every member missing.
    EXPECT_TRUE(Value::GetValue<std::vector<std::int32_t>>(std::int32_t{5}).empty());
    EXPECT_EQ(Value::GetValue<Player>(std::int32_t{5}).Name, "");
}

TEST(LogicValue, GetValueKeepsInstancesAndGivesNullWhereItCannotBuild) {
    Object dictionary = Dictionary{{"a", 1}};
    // A value that already has the wanted type comes back in the same box, so no copy protects the
    // original from changes made through the result.
    EXPECT_TRUE(Object::ReferenceEquals(Value::GetValue(dictionary, TypeOf<Dictionary>()), dictionary));
    Object list = List{1};
    EXPECT_TRUE(Object::ReferenceEquals(Value::GetValue(list, TypeOf<Object>()), list));
    Object number = std::int64_t{3};
    EXPECT_TRUE(Object::ReferenceEquals(Value::GetValue(number, TypeOf<std::int64_t>()), number));

    EXPECT_TRUE(Value::GetValue(nullptr, TypeOf<Player>()).IsNull());
    EXPECT_TRUE(Value::GetValue(nullptr, TypeOf<List>()).IsNull());
    EXPECT_TRUE(Value::GetValue(nullptr, TypeOf<std::string>()).IsNull());
    // GetValue doesn't parse date texts. They become a DateTime when FromJson reads them.
    EXPECT_TRUE(Value::GetValue("2024-01-02T00:00:00Z", TypeOf<DateTime>()).IsNull());
    EXPECT_TRUE(Value::GetValue(Dictionary{}, TypeOf<Json>()).IsNull());
    // Scalars are never null.
    EXPECT_TRUE(Value::GetValue(nullptr, TypeOf<std::int32_t>()).Is<std::int32_t>());
    EXPECT_TRUE(Value::GetValue(nullptr, TypeOf<bool>()).Is<bool>());
    EXPECT_TRUE(Value::GetValue(Dictionary{}, TypeOf<float>()).Is<float>());
}

TEST(LogicValue, GetValueLogsAFailedRecordFillAndGivesNull) {
    corvane::testing::LogCapture log;
    Object data = Dictionary{{"nick", Object(Json::array({1}))}};  // a JSON array has no string value
    // One field that can't be converted fails the whole record; no half-filled Player is returned.
    EXPECT_TRUE(Value::GetValue(data, TypeOf<Player>()).IsNull());
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Info);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(entries[0].message.rfind("[Logic] [Value] [GetValue] ", 0), 0u) << entries[0].message;

    // The failure of a nested record stays inside it: its field takes the default.
    Object team = Dictionary{{"id", "t"}, {"captain", data}};
    Team read = Value::GetValue<Team>(team);
    EXPECT_EQ(read.Id, "t");
    // A half-filled captain would show 0 here, since missing members are filled from null. The 5
    // shows that it was dropped and a fresh Player stands in its place.
    EXPECT_EQ(read.Captain.Level, 5);
}

TEST(LogicValue, GetDictionaryKeepsDictionariesAndCopiesMembersOfOthers) {
    Object dictionary = Dictionary{{"a", 1}};
    EXPECT_TRUE(Object::ReferenceEquals(Value::GetDictionary(dictionary), dictionary));
    EXPECT_TRUE(Value::GetDictionary(nullptr).IsNull());
    EXPECT_EQ(Value::ToJson(Value::GetDictionary(Object::Make<Player>())),
              R"({"level":5,"nick":"anon","score":1.5,"vip":true,"items":[]})");
    // List elements are entered under their index written as text.
    EXPECT_EQ(Value::ToJson(Value::GetDictionary(List{"x"})), R"({"0":"x"})");
    // A scalar has no members and gives an empty dictionary, while null above gives null, so
    // callers can tell the two apart.
    Object empty = Value::GetDictionary(std::int32_t{1});
    ASSERT_TRUE(empty.Is<Dictionary>());
    EXPECT_EQ(empty.As<Dictionary>()->Count(), 0u);
}

TEST(LogicValue, IsEmptyOnlyForNullEmptyTextZeroAndJsonNull) {
    // Empty here is not the opposite of true: false, a blank text and empty collections all count
    // as filled. A JSON token counts as empty when it is null, but not when it holds 0.
    const std::pair<Object, bool> cases[] = {
        {nullptr, true},
        {"", true},
        {std::int32_t{0}, true},
        {std::uint64_t{0}, true},
        {0.0, true},
        {-0.0f, true},
        {Object(Json()), true},
        {false, false},
        {true, false},
        {" ", false},
        {std::int64_t{-1}, false},
        {Dictionary{}, false},
        {List{}, false},
        {Object(Json(0)), false},
    };
    for (const auto& [value, empty] : cases) EXPECT_EQ(Value::IsEmpty(value), empty) << Value::ToJson(value);
}

TEST(LogicValue, FromJsonBuildsLooseValues) {
    Object object = Value::FromJson(R"({"a":null,"b":1,"c":[1,null,2.5],"b":true,"d":{"e":"f"}})");
    ASSERT_TRUE(object.Is<Dictionary>());
    const Dictionary& d = *object.As<Dictionary>();
    // A member whose value is null is dropped while reading. Null elements of a list are kept, as
    // c[1] shows below, because dropping them would shift the later indexes.
    EXPECT_FALSE(d.ContainsKey("a"));
    // The repeated "b" takes the later value but stays in its first place, ahead of "c".
    EXPECT_EQ(Keys(object), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_TRUE(*d.Get("b").As<bool>());  // a repeated name keeps the last value
    const List& c = *d.Get("c").As<List>();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_TRUE(c[0].Is<std::int64_t>());
    EXPECT_TRUE(c[1].IsNull());
    EXPECT_TRUE(c[2].Is<double>());
    EXPECT_TRUE(d.Get("d").Is<Dictionary>());

    struct Case {
        const char* text;
        const std::type_info& type;
    };
    // Integers take the smallest step that fits: 9223372036854775808 is one past the int64 range
    // and becomes uint64, and 18446744073709551616 is one past that and becomes a double. A dot or
    // an exponent makes a double even when the value is whole. Quoted text turns into a date-time
    // when it is a full and real one, so a bare date stays text.
    const Case scalars[] = {
        {"42", typeid(std::int64_t)},
        {"-42", typeid(std::int64_t)},
        {"9223372036854775808", typeid(std::uint64_t)},
        {"18446744073709551616", typeid(double)},
        {"1.0", typeid(double)},
        {"1e2", typeid(double)},
        {"\"x\"", typeid(std::string)},
        {"true", typeid(bool)},
        {"\"2024-02-29T23:59:59.1234567+01:00\"", typeid(DateTime)},
        {"\"2024-02-30T00:00:00Z\"", typeid(std::string)},  // no such day
        {"\"2024-01-02\"", typeid(std::string)},
        {"null", typeid(void)},
    };
    for (const Case& s : scalars) EXPECT_EQ(Value::FromJson(s.text).Type(), s.type) << s.text;

    using namespace std::chrono;
    // The offset is taken off: 23:59:59 at +01:00 is 22:59:59 UTC. The seven digits of the
    // fraction are counted in ticks of 100 nanoseconds, so .1234567 is 1234567 of them.
    EXPECT_EQ(*Value::FromJson("\"2024-02-29T23:59:59.1234567+01:00\"").As<DateTime>(),
              DateTime(sys_days(year(2024) / 2 / 29)) + hours(22) + minutes(59) + seconds(59) +
                  Logic::DateTimeTicks(1234567));
    // Reading ends with the first complete value, and what follows it is neither an error nor
    // logged.
    EXPECT_EQ(*Value::FromJson("123 trailing text").As<std::int64_t>(), 123);
    EXPECT_EQ(*Value::FromJson("/* note */ [1] // end").As<List>()->at(0).As<std::int64_t>(), 1);
}

TEST(LogicValue, FromJsonLogsMalformedTextAndGivesNull) {
    corvane::testing::LogCapture log;
    // Text without any value in it is not malformed: it gives null and must leave the log
    // untouched.
    for (const char* empty : {"", "  \n", "// only a comment"})
        EXPECT_TRUE(Value::FromJson(empty).IsNull()) << empty;
    EXPECT_EQ(log.Entries().size(), 0u);

    // 64 levels is the deepest nesting accepted; the 65 brackets tried further down are refused.
    std::string deep(64, '[');
    deep += std::string(64, ']');
    EXPECT_TRUE(Value::FromJson(deep).Is<List>());

    for (const char* bad : {"[1, 2", "{\"a\":}", "{'a':1}", "[1,]", "\xff"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(Value::FromJson(bad).IsNull());
    }
    std::string tooDeep(65, '[');
    tooDeep += std::string(65, ']');
    EXPECT_TRUE(Value::FromJson(tooDeep).IsNull());

    auto entries = log.Entries();
    // Five bad texts and the one nested too deeply make six, so each failure is logged exactly
    // once.
    ASSERT_EQ(entries.size(), 6u);
    for (const auto& e : entries) {
        EXPECT_EQ(e.type, engine::LogType::Error);
        EXPECT_EQ(e.message.rfind("[Logic] [FromJson] ", 0), 0u) << e.message;
    }
}

TEST(LogicValue, ToJsonWritesCompactTextThatReadsBack) {
    Team team;
    team.Id = "t";
    team.Captain.Items = {1, 2};
    team.Ranks = {{"b", 2}, {"a", 1}};
    team.Extra =
        Dictionary{{"z", nullptr}, {"when", Object::Make<DateTime>(DateTime(std::chrono::seconds(0)))}};
    // Member names are written as registered, "Level" and not "level", unlike the keys that Get
    // and EachObject use. "nick" still replaces "Name". The ranks come out sorted because std::map
    // sorts them.
    EXPECT_EQ(Value::ToJson(Object::Make<Team>(team)),
              R"({"Id":"t","Captain":{"Level":5,"nick":"anon","Score":1.5,"Vip":true,"Items":[1,2]},)"
              R"("Ranks":{"a":1,"b":2},"Extra":{"z":null,"when":"1970-01-01T00:00:00Z"}})");

    EXPECT_EQ(Value::ToJson(nullptr), "null");
    // The float is written as 0.1 and not as the longer digits it would have after widening to
    // double. A whole double keeps its ".0", so that it reads back as a double.
    EXPECT_EQ(Value::ToJson(List{0.1f, 1.0, std::numeric_limits<std::uint64_t>::max(), "\"q\"\n"}),
              R"([0.1,1.0,18446744073709551615,"\"q\"\n"])");
    EXPECT_EQ(Value::ToJson(Object(Json::parse(R"({"k":[true]})"))), R"({"k":[true]})");
    // The stray byte is no valid UTF-8 and is replaced by U+FFFD, which takes the three bytes
    // shown.
    EXPECT_EQ(Value::ToJson(std::string("bad \xff byte")), "\"bad \xEF\xBF\xBD byte\"");

    Object tree = Dictionary{{"b", List{1, "two", Dictionary{{"c", 3.5}}}}, {"a", false}};
    // Compares texts and not values, since the int 2 comes back as an int64. The tree holds no
    // null member, because reading would drop it and the texts would differ.
    EXPECT_EQ(Value::ToJson(Value::FromJson(Value::ToJson(tree))), Value::ToJson(tree));
}

// What an insertion-ordered JSON document of the same loose tree dumps, the text the stored
// files have always held.
nlohmann::ordered_json OrderedToken(const Object& value) {
    if (const Dictionary* d = value.As<Dictionary>()) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        // Assigning by key in the ordered document appends new keys at the end, which keeps the
        // dictionary's own order.
        for (const auto& entry : *d) object[entry.key] = OrderedToken(entry.value);
        return object;
    }
    if (const List* l = value.As<List>()) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const Object& element : *l) array.push_back(OrderedToken(element));
        return array;
    }
    if (value.IsNull()) return nullptr;
    if (const bool* b = value.As<bool>()) return *b;
    if (const auto* i = value.As<std::int32_t>()) return *i;
    if (const auto* i = value.As<std::int64_t>()) return *i;
    if (const auto* u = value.As<std::uint64_t>()) return *u;
    if (const auto* d = value.As<double>()) return *d;
    if (const auto* t = value.As<std::string>()) return *t;
    // A plain Json object already keeps its members sorted by name, and copying it into the
    // ordered kind preserves that sorted order.
    if (const auto* j = value.As<Json>()) return nlohmann::ordered_json(*j);
    // A type not listed above, such as float, fails the test outright instead of being compared
    // with a made-up text.
    ADD_FAILURE() << "no token for " << value.Type().name();
    return nullptr;
}

struct JsonTextCase {
    // Becomes part of the test's name, so it must be unique within the suite and made of letters,
    // digits or underscores.
    const char* name;
    Object value;
};

class LogicValueToJson : public ::testing::TestWithParam<JsonTextCase> {};

TEST_P(LogicValueToJson, WritesTheBytesOfTheOrderedDump) {
    const Object& value = GetParam().value;
    // The dump settings are part of what is compared: -1 asks for compact text, false leaves
    // non-ASCII characters unescaped, and the replace handler writes U+FFFD for broken UTF-8 where
    // the default would throw.
    EXPECT_EQ(Value::ToJson(value),
              OrderedToken(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// Builds a dictionary whose names are scattered, so that neither sorted nor rising order gives the
// right text by chance. With n = 1000 the first i is 999, and 999 * 37 % 1000 = 963 names it
// "f963". Names stay distinct as long as n is no multiple of 37; otherwise later entries would
// overwrite earlier ones.
Object ManyFields(int n) {
    Dictionary d;
    for (int i = n; i-- > 0;) d.Set("f" + std::to_string(i * 37 % n), List{i, Dictionary{{"x", i * 0.5}}});
    return d;
}

// Each group aims at one part of the writer. The text with a NUL inside is given its length of 5,
// because a bare literal would end at the NUL. NaN and infinity have no JSON form, and the
// reference dump writes them as null.
INSTANTIATE_TEST_SUITE_P(
    Texts, LogicValueToJson,
    ::testing::Values(
        JsonTextCase{"Escapes", List{"q\"uote", "back\\slash", "\b\f\n\r\t", std::string("nul\0x", 5),
                                     "\x01\x1f", "del\x7f", "", "/slash"}},
        JsonTextCase{"Utf8", List{"caf\xC3\xA9", "\xE2\x82\xAC \xF0\x9F\x98\x80", "bad \xC3 cut",
                                  "lone \x80\x80", "\xED\xA0\x80 surrogate", "end \xE2\x82"}},
        JsonTextCase{"Keys",
                     Dictionary{{"", 1}, {"tab\tkey", 2}, {"caf\xC3\xA9", 3}, {"bad\xff", 4}, {"\"", 5}}},
        JsonTextCase{"Doubles",
                     List{0.0, -0.0, 1.0, -2.5, 0.1, 1e20, 1e-7, 123456789012345678.0, 5e-324,
                          1.7976931348623157e308, std::nan(""), std::numeric_limits<double>::infinity()}},
        JsonTextCase{"Integers",
                     List{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int64_t>::min(),
                          std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::uint64_t>::max(),
                          0, -1, true, false, nullptr}},
        JsonTextCase{"Tokens", List{Object(Json::parse(R"({"b":[1,2.5,"\u00e9"],"a":{"z":null,"y":"\n"}})")),
                                    Object(Json::parse("3")), Object(Json::parse(R"("t\"x")"))}},
        JsonTextCase{"Nested", Dictionary{{"empty", Dictionary{}},
                                          {"list", List{}},
                                          {"deep", List{List{List{Dictionary{{"k", List{}}}}}}}}},
        JsonTextCase{"ThousandFields", ManyFields(1000)}),
    [](const ::testing::TestParamInfo<JsonTextCase>& info) { return std::string(info.param.name); });

TEST(LogicValue, ToJsonWritesARepeatedMemberKeyOnceInItsFirstPlace) {
    // Old puts "value" first with 1, Other follows, and New then overwrites the 1 with 2 without
    // moving the key.
    EXPECT_EQ(Value::ToJson(Object::Make<valuetest::Renamed>()), R"({"value":2,"Other":3})");
    // A map past the length compared pair by pair, in key order.
    using Map = std::map<std::int32_t, std::string>;
    (void)TypeOf<Map>();  // known from here on by its type alone
    Map map;
    // Filled from key 20 down to key 1, so key 1 holds "v19" and the order of insertion is the
    // reverse of the order expected in the text.
    for (int i = 0; i < 20; ++i) map[20 - i] = "v" + std::to_string(i);
    std::string expected = "{";
    for (const auto& [k, v] : map)
        expected += (expected.size() > 1 ? ",\"" : "\"") + std::to_string(k) + "\":\"" + v + "\"";
    EXPECT_EQ(Value::ToJson(Object::Make<Map>(map)), expected + "}");
}

TEST(LogicValue, ToJsonRefusesAValueThatContainsItself) {
    Object loop = Dictionary{};
    // Copies of an Object share their box, so the list inside the dictionary leads back to the
    // same dictionary.
    loop.As<Dictionary>()->Set("self", List{loop});
    EXPECT_THROW(Value::ToJson(loop), std::runtime_error);
    loop.As<Dictionary>()->Clear();  // break the cycle so the boxes are freed

    Object shared = List{1};
    EXPECT_EQ(Value::ToJson(List{shared, shared}), "[[1],[1]]");  // shared twice is no loop
}

TEST(LogicValue, GetMemberKeyPrefersTheJsonName) {
    const Logic::Type& type = TypeOf<Player>();
    std::vector<std::string> keys;
    for (const Logic::Field& f : type.Fields()) keys.push_back(Value::GetMemberKey(f));
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "nick", "score", "vip", "items"}));

    struct Bare {
        std::int32_t x = 0;
    };
    // Without a JSON name just the first character is lowered, so "URL" becomes "uRL". An empty
    // name and one starting with an underscore pass through unchanged.
    EXPECT_EQ(Value::GetMemberKey(Logic::Field("", &Bare::x)), "");
    EXPECT_EQ(Value::GetMemberKey(Logic::Field("_Id", &Bare::x)), "_Id");
    EXPECT_EQ(Value::GetMemberKey(Logic::Field("URL", &Bare::x)), "uRL");
}

TEST(LogicValue, EventAsConvertsItsData) {
    Logic::Event event("e", Dictionary{{"level", "9"}});
    auto player = event.As<Player>();
    ASSERT_NE(player, nullptr);
    // The event's data is converted like any other value, so the text "9" fills an int field.
    EXPECT_EQ(player->Level, 9);
    EXPECT_EQ(*event.As<std::string>(), "Logic::Dictionary");
    // Asking for the type the data already has returns the event's own box and not a copy.
    EXPECT_TRUE(Object::ReferenceEquals(event.As(typeid(Dictionary)), event.Data()));

    Logic::Event number("n", std::int32_t{2});
    EXPECT_EQ(*number.As<std::int64_t>(), 2);
    struct Unknown {};
    // A type that was never registered gives null instead of throwing.
    EXPECT_TRUE(number.As(typeid(Unknown)).IsNull());
}

}  // namespace
