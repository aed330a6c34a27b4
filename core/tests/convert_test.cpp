/*
 * Pins down how loosely typed values are converted: boxed scalars, text, JSON nodes, lists,
 * dictionaries, typed containers, enumerations and records all pass through the same Convert
 * functions. The types at the top are registered together with their member tables, which supply
 * the names and fields that conversions use. Many tests are tables of cases, one value per row
 * beside what it should convert to. Unreadable scalars, enumerations and dates fall back to a
 * default such as 0, the first member or the minimum date, while a few misuses throw or are logged
 * and are checked separately.
 */
#include "core/logic/convert.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/value.h"
#include "testing/log_capture.h"

namespace converttest {

enum class Colour { Red = 0, Yellow = 1 };
LOGIC_ENUM(Colour, {"Red", Colour::Red}, {"Yellow", Colour::Yellow});
LOGIC_REGISTER(Colour);

// Listed out of value order, with a negative member that sorts last.
enum class Tilt : std::int8_t { Left = -1, Level = 0, Right = 5 };
// In value order -1 counts as the largest, as it would when read unsigned, giving 0, 5, -1. Level
// is thus the member a failed conversion falls back to, although Left is listed first and is the
// smallest as a signed number.
LOGIC_ENUM(Tilt, {"Left", Tilt::Left}, {"Right", Tilt::Right}, {"Level", Tilt::Level});
LOGIC_REGISTER(Tilt);

// With no members there is nothing to fall back to, so a conversion to this type has no value to
// give.
enum class Nothing {};
LOGIC_ENUM(Nothing);
LOGIC_REGISTER(Nothing);

// Only ever boxed by hand, to show that the member table is found from the type alone.
enum class Shade : std::uint16_t { Dark = 7 };
LOGIC_ENUM(Shade, {"Dark", Shade::Dark});
LOGIC_REGISTER(Shade);

// The defaults differ from what null converts to: 3 against 0, "x" against empty text, Yellow
// against Red, and one second after 1970 against the minimum date. A fill that skipped a missing
// member would leave its default behind and be noticed.
struct Item {
    std::int32_t Id = 3;
    std::string Name = "x";
    Colour Tint = Colour::Yellow;
    Logic::DateTime When{std::chrono::seconds(1)};

    // A member computed from Id: it can be read, giving 6 for the default 3, but a fill has
    // nothing to set.
    std::int32_t Twice() const { return Id * 2; }
};
LOGIC_FIELDS(Item, {"Twice", &Item::Twice}, {"Id", &Item::Id}, {"Name", &Item::Name}, {"Tint", &Item::Tint},
             {"When", &Item::When});
LOGIC_REGISTER(Item);

// Nests records in a list and uses an enumeration as a map key, so filling it has to convert
// elements and keys as well as plain members.
struct Shelf {
    std::vector<Item> Items;
    std::map<Colour, std::int32_t> Counts;
};
LOGIC_FIELDS(Shelf, {"Items", &Shelf::Items}, {"Counts", &Shelf::Counts});
LOGIC_REGISTER(Shelf);

}  // namespace converttest

namespace {

using converttest::Colour;
using converttest::Item;
using converttest::Shelf;
using converttest::Tilt;
using Logic::DateTime;
using Logic::Dictionary;
using Logic::List;
using Logic::Object;
using Logic::TypeOf;
using RuvelConvert::Convert;
using Json = nlohmann::json;

DateTime At(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0) {
    using namespace std::chrono;
    // The calendar date becomes a day count, to which the time of day is added; left out, it is
    // midnight. At(2024, 1, 2, 3, 4, 5) is 2024-01-02 03:04:05 in UTC.
    return DateTime(sys_days(year(y) / month(m) / day(d))) + hours(h) + minutes(min) + seconds(s);
}

// What a date that cannot be read converts to: the first day of year 1, not the clock's own zero
// in 1970.
const DateTime kMinimum = At(1, 1, 1);

// Lists members in visiting order as pairs of key and text. A null member shows as "null", the
// same as a member holding that word.
std::vector<std::pair<std::string, std::string>> Members(const Object& value) {
    std::vector<std::pair<std::string, std::string>> out;
    Convert::EachObject(value, [&](const std::string& key, const Object& member) {
        out.emplace_back(key, Convert::StringValue(member).value_or("null"));
        return true;
    });
    return out;
}

TEST(ConvertScalars, FollowTheTableWithConvertsOwnRules) {
    struct Case {
        const char* what;
        Object value;
        std::int32_t i;
        std::uint32_t u;
        // The unsigned 64-bit result has no column; it is expected to be this value reinterpreted,
        // so -4 becomes 18446744073709551612.
        std::int64_t l;
        double d;
        // Not simply "non-zero": the text "42" is false although it reads as 42, while the number
        // 7 is true. For text the word "true" counts, with case and outer blanks ignored.
        bool b;
    };
    // Fractions are cut toward zero, so -4.9 gives -4, which as unsigned 32-bit is 4294967296 - 4
    // = 4294967292. The long 0x180000001 keeps its low 32 bits, 0x80000001: -2147483647 when
    // signed, 2147483649 when unsigned. The text "4.2" is not an integer text, so the integer
    // columns give 0 and not 4, though the double column reads it.
    const Case cases[] = {
        {"null", nullptr, 0, 0, 0, 0, false},
        {"text 42", "42", 42, 42, 42, 42, false},
        {"text 4.2", "4.2", 0, 0, 0, 4.2, false},
        {"4.9", 4.9, 4, 4, 4, 4.9, true},
        {"-4.9", -4.9, -4, 4294967292u, -4, -4.9, true},
        {"true", true, 1, 1, 1, 1, true},
        {"text TRUE", " TRUE ", 0, 0, 0, 0, true},
        {"long above int", std::int64_t{0x1'8000'0001}, -2147483647, 2147483649u, 0x1'8000'0001, 6442450945.0,
         true},
        {"json number", Object(Json(7)), 7, 7, 7, 7, true},
        {"json text", Object(Json(" true ")), 0, 0, 0, 0, true},
        // The JSON library cannot read a container as a bool.
        {"json object", Object(Json::object()), 0, 0, 0, 0, false},
        {"json array", Object(Json::array({1})), 0, 0, 0, 0, false},
        {"dictionary", Dictionary{}, 0, 0, 0, 0, true},
        // An enumeration value reads through its text, which is its member name.
        {"named enum", Object::Make<Colour>(Colour::Yellow), 0, 0, 0, 0, true},
        {"unnamed enum", Object::Make<Colour>(static_cast<Colour>(9)), 9, 9, 9, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Yellow is 1 but gives 0 here, because its text is a name and no number. The unnamed
        // value 9 has the text "9" and so gives 9.
        EXPECT_EQ(Convert::IntValue(c.value), c.i);
        EXPECT_EQ(Convert::UintValue(c.value), c.u);
        EXPECT_EQ(Convert::LongValue(c.value), c.l);
        EXPECT_EQ(Convert::UlongValue(c.value), static_cast<std::uint64_t>(c.l));
        EXPECT_DOUBLE_EQ(Convert::DoubleValue(c.value), c.d);
        EXPECT_FLOAT_EQ(Convert::FloatValue(c.value), static_cast<float>(c.d));
        EXPECT_EQ(Convert::BooleanValue(c.value), c.b);
    }
}

TEST(ConvertScalars, StringValueNamesEnumerationMembers) {
    // Null has no text at all, which is kept apart from empty text.
    EXPECT_EQ(Convert::StringValue(nullptr), std::nullopt);
    EXPECT_EQ(Convert::StringValue(true), "true");
    EXPECT_EQ(Convert::StringValue(Object::Make<Colour>(Colour::Yellow)), "Yellow");
    // No member has the value -7, so the number itself becomes the text.
    EXPECT_EQ(Convert::StringValue(Object::Make<Tilt>(static_cast<Tilt>(-7))), "-7");
    EXPECT_EQ(Convert::StringValue(Object::Make<converttest::Shade>(converttest::Shade::Dark)), "Dark");
    EXPECT_EQ(Convert::StringValue(Object(Json("t"))), "t");
    // A JSON container cannot be given as text and is refused, not reported as missing like null.
    EXPECT_THROW(Convert::StringValue(Object(Json::object())), std::invalid_argument);
}

// Number texts must not follow the user's locale: stored JSON and data keys are read everywhere.
TEST(ConvertScalars, NumbersIgnoreTheUserLocale) {
    // Swaps the roles of the two signs: a comma marks decimals and a dot groups digits by three.
    // Under it "1.000" would be a thousand and "1,5" one and a half.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The new locale owns the facet and deletes it, so there is no delete here.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because the returned pointer may be invalidated by the next setlocale
    // call. The C locale is handled separately, since a C++ locale built from a custom facet has
    // no name and setting it as global does not reliably change the C one.
    std::string previousC = std::setlocale(LC_ALL, nullptr);
    // Takes the first of these locales that the machine has. With none installed the C locale
    // stays as it was, and the C++ facet alone is put to the test.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) break;

    EXPECT_EQ(Convert::DoubleValue("1.5"), 1.5);
    // Must not be read as 1.5, nor as the 1 before the comma: text that is not a number as a whole
    // gives 0.
    EXPECT_EQ(Convert::DoubleValue("1,5"), 0);
    EXPECT_EQ(Convert::DoubleValue("1,000.5"), 0);  // no group separators in the "C" locale
    EXPECT_EQ(Convert::IntValue("1.000"), 0);
    EXPECT_EQ(Convert::StringValue(2.25), "2.25");
    EXPECT_EQ(Convert::ToJson(List{2.25, 0.5f}), "[2.25,0.5]");

    // Both locales belong to the whole process, so they are put back for the tests that follow.
    // The checks above are EXPECT and not ASSERT, so a failed one does not return before this
    // point.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
}

TEST(ConvertShapes, IsArrayAndIsObjectTellShapesApart) {
    struct Case {
        const char* what;
        Object value;
        bool array;
        bool object;
    };
    // Text counts as an array, JSON goes by the kind of its node, and a boxed class counts as an
    // object even without a member table, as the pair shows. Dates and enumerations count as plain
    // values, so they are neither.
    const Case cases[] = {
        {"null", nullptr, false, false},
        {"list", List{1}, true, false},
        {"vector", Convert::GetValue(List{1}, TypeOf<std::vector<std::int32_t>>()), true, false},
        {"string", "ab", true, false},
        {"empty string", "", true, false},
        {"dictionary", Dictionary{}, false, true},
        {"typed map", Convert::GetValue(Dictionary{}, TypeOf<std::map<std::string, double>>()), false, true},
        {"json array", Object(Json::array()), true, false},
        {"json object", Object(Json::object()), false, true},
        {"json scalar", Object(Json(3)), false, false},
        {"record", Object::Make<Item>(), false, true},
        {"plain object", Object::Make<std::pair<int, int>>(), false, true},
        {"int", std::int32_t{1}, false, false},
        {"double", 1.5, false, false},
        {"bool", false, false, false},
        {"date-time", Object::Make<DateTime>(), false, false},
        {"enum", Object::Make<Colour>(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Convert::IsArray(c.value), c.array);
        EXPECT_EQ(Convert::IsObject(c.value), c.object);
    }
}

TEST(ConvertShapes, ForEachWalksMembersOfObjectsAndElementsOfArrays) {
    std::vector<std::string> seen;
    auto record = [&](const Object& value, const Object& key) {
        // The "#" marks keys boxed as int32, so that an index is told apart from a member name
        // with the same digits.
        seen.push_back(Convert::StringValue(key).value_or("null") + (key.Is<std::int32_t>() ? "#" : "") +
                       "=" + Convert::StringValue(value).value_or("null"));
        return true;
    };
    Convert::ForEach(Dictionary{{"a", 1}, {"b", nullptr}}, record);
    Convert::ForEach(List{"x", "y"}, record);
    // Text is walked by character and not by byte: the second character takes two bytes in UTF-8
    // but arrives whole, under index 1.
    Convert::ForEach("hé", record);
    Convert::ForEach(Object(Json::parse(R"({"k":true})")), record);
    // A scalar and a null have nothing to walk, so these two calls add no entry to seen.
    Convert::ForEach(std::int32_t{5}, record);
    Convert::ForEach(nullptr, record);
    EXPECT_EQ(seen, (std::vector<std::string>{"a=1", "b=null", "0#=x", "1#=y", "0#=h", "1#=é", "k=true"}));

    int calls = 0;
    // The callback returns false on its second call, since 2 < 2 fails, so the third element is
    // not visited.
    Convert::ForEach(List{1, 2, 3}, [&](const Object&, const Object&) { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
}

TEST(ConvertShapes, EachObjectWalksTypedMapsByKeyTextAndStops) {
    Object flags =
        Convert::GetValue(Dictionary{{"true", 1}, {"false", 0}}, TypeOf<std::map<bool, std::int32_t>>());
    // The order is that of the map, false before true, and not that of the dictionary it was
    // filled from. Boolean keys are written with a capital letter.
    EXPECT_EQ(Members(flags),
              (std::vector<std::pair<std::string, std::string>>{{"False", "0"}, {"True", "1"}}));
    // Keys are converted like other enumeration values: "yellow" matches regardless of case and
    // "0" is the number of Red.
    Object counts =
        Convert::GetValue(Dictionary{{"yellow", 2}, {"0", 1}}, TypeOf<std::map<Colour, std::int32_t>>());
    EXPECT_EQ(Members(counts),
              (std::vector<std::pair<std::string, std::string>>{{"Red", "1"}, {"Yellow", "2"}}));
    // Members appear in the order of the field table, under keys whose first letter is lower case:
    // Twice becomes "twice". Its value 6 is computed from the default Id of 3.
    EXPECT_EQ(Members(Object::Make<Item>()),
              (std::vector<std::pair<std::string, std::string>>{{"twice", "6"},
                                                                {"id", "3"},
                                                                {"name", "x"},
                                                                {"tint", "Yellow"},
                                                                {"when", "1970-01-01T00:00:01Z"}}));
    EXPECT_EQ(Members(List{1, "a"}),
              (std::vector<std::pair<std::string, std::string>>{{"0", "1"}, {"1", "a"}}));

    // Stopping at the first property visits no field.
    int calls = 0;
    Convert::EachObject(Object::Make<Item>(), [&](const std::string&, const Object&) { return ++calls < 1; });
    EXPECT_EQ(calls, 1);
    calls = 0;
    // The same early stop on a typed map, which has two entries: the callback returns false at
    // once and the second is not visited.
    Convert::EachObject(counts, [&](const std::string&, const Object&) { return ++calls < 1; });
    EXPECT_EQ(calls, 1);
}

TEST(ConvertShapes, EachArrayStopsWhenTheCallbackSaysSo) {
    struct Case {
        const char* what;
        Object value;
        int elements;
    };
    // Dictionaries and maps give one element per entry. A record has members but no elements, so
    // it gives none, like a scalar.
    const Case cases[] = {
        {"list", List{1, nullptr, 3}, 3},
        {"string", "abc", 3},
        {"dictionary", Dictionary{{"a", 1}, {"b", 2}}, 2},
        {"json array", Object(Json::array({1, 2})), 2},
        {"json object", Object(Json::parse(R"({"a":1,"b":2})")), 2},
        {"vector", Convert::GetValue(List{1, 2, 3}, TypeOf<std::vector<double>>()), 3},
        {"typed map", Convert::GetValue(Dictionary{{"a", 1}, {"b", 2}}, TypeOf<std::map<std::string, int>>()),
         2},
        {"record", Object::Make<Item>(), 0},
        {"scalar", 2.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int all = 0;
        // The comma counts the element and then returns true, which asks for the next one.
        Convert::EachArray(c.value, [&](const Object&) { return ++all, true; });
        EXPECT_EQ(all, c.elements);
        int stopped = 0;
        Convert::EachArray(c.value, [&](const Object&) { return ++stopped < 1; });
        // With nothing to visit the callback is not called at all; otherwise it refuses on its
        // first call and the count stays at 1.
        EXPECT_EQ(stopped, c.elements == 0 ? 0 : 1);
    }

    const Logic::KeyValuePair* pair = nullptr;
    Object first;
    // Keeps the element in first beyond the callback, then returns false to stop.
    Convert::EachArray(Dictionary{{"k", 7}}, [&](const Object& e) { return first = e, false; });
    // Points into the value held by first, so first must live as long as pair is used.
    pair = first.As<Logic::KeyValuePair>();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(*pair->Key.As<std::string>(), "k");
}

TEST(ConvertGet, ReadsMembersEntriesAndElements) {
    Object list = List{"a", "b"};
    Object numbers =
        Convert::GetValue(Dictionary{{"7", "seven"}}, TypeOf<std::map<std::int32_t, std::string>>());
    Object item = Object::Make<Item>();
    struct Case {
        const char* what;
        Object value;
        const char* key;
        Object expected;
    };
    // An index outside the list gives null. For the typed map the key is converted to an int32
    // first: " 07" becomes 7 and is found, while "x" becomes 0 and is missing just because the map
    // has no entry 0. Records answer to the lower-case key "id" and not to the member name "Id".
    const Case cases[] = {
        {"@length", list, "@length", std::int32_t{2}},
        {"index", list, "1", "b"},
        {"index with blanks", list, " 0 ", "a"},
        {"past the end", list, "3", nullptr},
        {"negative", list, "-1", nullptr},
        {"dictionary", Dictionary{{"a", 1}}, "a", std::int32_t{1}},
        {"dictionary without the key", Dictionary{{"a", 1}}, "b", nullptr},
        {"json member", Object(Json::parse(R"({"s":"v"})")), "s", Object(Json("v"))},
        {"json missing", Object(Json::parse(R"({"s":"v"})")), "t", nullptr},
        // Enumerables other than lists and maps have no members.
        {"json array", Object(Json::array({1, 2})), "0", nullptr},
        {"string", "xyz", "0", nullptr},
        {"vector", Convert::GetValue(List{1, 2}, TypeOf<std::vector<std::int32_t>>()), "0", nullptr},
        // A typed map is asked with the key converted to its key type.
        {"typed map", numbers, "7", "seven"},
        {"typed map, key read as a number", numbers, " 07", "seven"},
        {"typed map, other key", numbers, "8", nullptr},
        {"typed map, key that reads as 0", numbers, "x", nullptr},
        {"record member key", item, "id", std::int32_t{3}},
        {"record property", item, "twice", std::int32_t{6}},
        {"record member name is not its key", item, "Id", nullptr},
        {"scalar", std::int32_t{4}, "a", nullptr},
        {"null", nullptr, "a", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object got = Convert::Get(c.value, c.key);
        // The JSON text alone would not show whether a number was boxed as int32 or int64, or
        // whether a text is a string or a JSON node, so the types are compared too.
        EXPECT_EQ(got.Type(), c.expected.Type());
        EXPECT_EQ(Convert::ToJson(got), Convert::ToJson(c.expected));
    }

    // On a list a key that is not a decimal 32-bit index is the caller's error.
    for (const char* bad : {"x", "", "1.0", "99999999999"}) {
        SCOPED_TRACE(bad);
        // Unlike "3" or "-1", which are proper indexes with no element and give null, these cannot
        // be read as an int32 at all. 99999999999 is decimal but exceeds 2147483647.
        EXPECT_THROW(Convert::Get(list, bad), std::invalid_argument);
    }

    Object shared = Dictionary{};
    // The value inside the dictionary is handed out itself and not as a copy, so a change made
    // through one would be seen through the other.
    EXPECT_TRUE(Object::ReferenceEquals(Convert::Get(Dictionary{{"d", shared}}, "d"), shared));
}

TEST(ConvertGet, FollowsAPathOfKeys) {
    Object tree = Dictionary{{"rows", List{1, Dictionary{{"name", "second"}}}}};
    // "rows" gives the list, "1" its second element, a dictionary, and "name" the text in it.
    EXPECT_EQ(*Convert::Get(tree, {"rows", "1", "name"}).As<std::string>(), "second");
    EXPECT_EQ(*Convert::Get(tree, std::vector<std::string>{"rows", "@length"}).As<std::int32_t>(), 2);
    // Index 5 is past the end and gives null, which ends the walk before "name" is looked up.
    EXPECT_TRUE(Convert::Get(tree, {"rows", "5", "name"}).IsNull());
    EXPECT_TRUE(Convert::Get(tree, {"none", "x"}).IsNull());  // stops at the first null
    // Here the list itself is asked for "name", which is no index. A path raises the same error as
    // a single lookup.
    EXPECT_THROW(Convert::Get(tree, {"rows", "name"}), std::invalid_argument);
}

TEST(ConvertGetValue, ReadsEnumerationsByNameOrNumber) {
    struct Case {
        const char* what;
        Object value;
        Tilt expected;
    };
    // The underlying type is int8. 3 fits and is kept although no member has it, whereas 300 does
    // not fit and falls back to Level like an unknown name.
    const Case cases[] = {
        {"name", "Right", Tilt::Right},
        {"name in another case", " rIGHT ", Tilt::Right},
        {"number", "-1", Tilt::Left},
        {"boxed number", std::int64_t{5}, Tilt::Right},
        {"number without a name", "3", static_cast<Tilt>(3)},
        {"unknown name: first in value order", "Up", Tilt::Level},
        {"beyond the underlying type", "300", Tilt::Level},
        {"null", nullptr, Tilt::Level},
        {"json array", Object(Json::array()), Tilt::Level},
        {"instance", Object::Make<Tilt>(Tilt::Left), Tilt::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Convert::GetValue<Tilt>(c.value), c.expected);
    }
    EXPECT_EQ(Convert::GetValue<Colour>("yellow"), Colour::Yellow);
    EXPECT_EQ(Convert::GetValue<Colour>("purple"), Colour::Red);

    // The untyped form can report the lack of a value as null. The typed form below has to return
    // a member, so it throws instead.
    EXPECT_TRUE(Convert::GetValue("x", TypeOf<converttest::Nothing>()).IsNull());
    EXPECT_THROW(Convert::GetValue<converttest::Nothing>("x"), Logic::InvalidCastException);
    // Value leaves enumerations alone.
    EXPECT_TRUE(Logic::Value::GetValue("Yellow", TypeOf<Colour>()).IsNull());
}

TEST(ConvertGetValue, ReadsDateTimesOrGivesTheMinimum) {
    struct Case {
        const char* what;
        Object value;
        DateTime expected;
    };
    // Results are in UTC: 03:04:05 at +01:00 is 02:04:05. A day that does not exist, such as 30
    // February, is refused and not carried over into March, and the number 20240102 is not taken
    // for a date.
    const Case cases[] = {
        {"iso", "2024-01-02T03:04:05Z", At(2024, 1, 2, 3, 4, 5)},
        {"iso with zone", "2024-01-02T03:04:05+01:00", At(2024, 1, 2, 2, 4, 5)},
        {"blank separator", " 2024-01-02 03:04:05 ", At(2024, 1, 2, 3, 4, 5)},
        {"date only", "2024-01-02", At(2024, 1, 2)},
        {"no such day", "2024-02-30", kMinimum},
        {"letters", "soon", kMinimum},
        {"number", std::int64_t{20240102}, kMinimum},
        {"null", nullptr, kMinimum},
        {"instance", Object::Make<DateTime>(At(2000, 5, 6)), At(2000, 5, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Convert::GetValue<DateTime>(c.value), c.expected);
    }
}

TEST(ConvertGetValue, FillsRecordsListsAndMapsWithConvertsRules) {
    // Every writable member is set; a missing one takes what null converts to.
    Item item = Convert::GetValue<Item>(Dictionary{{"id", 7}, {"name", "a"}});
    EXPECT_EQ(item.Id, 7);
    EXPECT_EQ(item.Name, "a");
    // No tint was given, so this is Red, the first member, and not the Yellow a new Item starts
    // with.
    EXPECT_EQ(item.Tint, Colour::Red);
    EXPECT_EQ(item.When, kMinimum);
    // The key "Id" is not the member's key "id", so the member counts as missing and becomes 0,
    // replacing its default 3.
    EXPECT_EQ(Convert::GetValue<Item>(Dictionary{{"Id", 7}}).Id, 0);

    // The text is parsed to dictionaries and lists first, then filled in level by level. Along the
    // way "1" becomes the number 1, the tint 1 becomes Yellow, and the count's key and value,
    // "Yellow" and "4", are converted each to its own type.
    Shelf shelf = Convert::GetValue<Shelf>(Convert::FromJson(
        R"({"items":[{"id":"1","tint":"yellow","when":"2024-01-02 00:00:00"},{"tint":1}],"counts":{"Yellow":"4"}})"));
    ASSERT_EQ(shelf.Items.size(), 2u);
    EXPECT_EQ(shelf.Items[0].Id, 1);
    EXPECT_EQ(shelf.Items[0].Tint, Colour::Yellow);
    EXPECT_EQ(shelf.Items[0].When, At(2024, 1, 2));
    EXPECT_EQ(shelf.Items[1].Tint, Colour::Yellow);
    EXPECT_EQ(shelf.Counts, (std::map<Colour, std::int32_t>{{Colour::Yellow, 4}}));

    EXPECT_EQ(Convert::GetValue<std::vector<Colour>>(List{"yellow", 0, "nope"}),
              (std::vector<Colour>{Colour::Yellow, Colour::Red, Colour::Red}));
    Object dictionary = Dictionary{{"a", 1}};
    // A value that already has the asked type is returned as the same object, with no copy made.
    EXPECT_TRUE(Object::ReferenceEquals(Convert::GetValue(dictionary, TypeOf<Dictionary>()), dictionary));
    // Null stays null for a record, while for a number it becomes a boxed int32.
    EXPECT_TRUE(Convert::GetValue(nullptr, TypeOf<Item>()).IsNull());
    EXPECT_TRUE(Convert::GetValue(nullptr, TypeOf<std::int32_t>()).Is<std::int32_t>());
    EXPECT_FALSE(*Convert::GetValue(Object(Json::object()), TypeOf<bool>()).As<bool>());
}

TEST(ConvertGetValue, LogsAFailedRecordFillUnderItsOwnPrefix) {
    // Started before the conversion, since the failure shows up as a log entry and a null result
    // and not as an exception.
    corvane::testing::LogCapture log;
    // Its members are read with Get, which refuses a member key on a list.
    EXPECT_TRUE(Convert::GetValue(List{1}, TypeOf<Item>()).IsNull());
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Info);
    // A search anchored at position 0 tests how the message begins; the reason that follows the
    // prefix is left open.
    EXPECT_EQ(entries[0].message.rfind("[RuvelConvert] [Value] [GetValue] ", 0), 0u) << entries[0].message;
}

TEST(ConvertGetDictionary, KeepsDictionariesAndCopiesMembersOfOthers) {
    Object dictionary = Dictionary{{"a", 1}};
    EXPECT_TRUE(Object::ReferenceEquals(Convert::GetDictionary(dictionary), dictionary));
    EXPECT_TRUE(Convert::GetDictionary(nullptr).IsNull());
    // A record is copied into a new dictionary under its member keys. The tint appears as 1 and
    // not as its name, since JSON writes enumerations as numbers.
    EXPECT_EQ(Convert::ToJson(Convert::GetDictionary(Object::Make<Item>())),
              R"({"twice":6,"id":3,"name":"x","tint":1,"when":"1970-01-01T00:00:01Z"})");
    // The key "1" is stored as Yellow and comes out under that name, so keys turn into names
    // although values are written as numbers.
    Object counts = Convert::GetValue(Dictionary{{"1", 2}}, TypeOf<std::map<Colour, std::int32_t>>());
    EXPECT_EQ(Convert::ToJson(Convert::GetDictionary(counts)), R"({"Yellow":2})");
    EXPECT_EQ(Convert::ToJson(Convert::GetDictionary(List{"x"})), R"({"0":"x"})");
}

TEST(ConvertJson, ReadsAndWritesLikeValueUnderItsOwnPrefix) {
    Object object = Convert::FromJson(R"({"a":null})");
    ASSERT_TRUE(object.Is<Dictionary>());
    // A null member of a JSON object is left out of the dictionary. In the list below a null keeps
    // its place, so the elements after it keep their index.
    EXPECT_EQ(object.As<Dictionary>()->Count(), 0u);
    Object list = Convert::FromJson("[1, null, 2]");
    ASSERT_TRUE(list.Is<List>());
    ASSERT_EQ(list.As<List>()->size(), 3u);
    // Whole numbers from JSON are boxed as int64, so asking for an int32 here would not match.
    EXPECT_TRUE(list.As<List>()->at(0).Is<std::int64_t>());
    EXPECT_TRUE(list.As<List>()->at(1).IsNull());
    EXPECT_TRUE(Convert::FromJson("").IsNull());

    corvane::testing::LogCapture log;
    EXPECT_TRUE(Convert::FromJson("[1, 2").IsNull());
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    // Malformed JSON is logged as an error, while the failed record fill tested above is logged as
    // information.
    EXPECT_EQ(entries[0].type, engine::LogType::Error);
    EXPECT_EQ(entries[0].message.rfind("[RuvelConvert] [FromJson] ", 0), 0u) << entries[0].message;

    // Enumerations are written as their numbers.
    EXPECT_EQ(Convert::ToJson(List{Object::Make<Tilt>(Tilt::Left),
                                   Object::Make<converttest::Shade>(converttest::Shade::Dark)}),
              "[-1,7]");
}

}  // namespace
