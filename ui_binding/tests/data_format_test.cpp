/*
 * Evaluates brace texts against data and checks the value, its type and the subscriptions that
 * result. A DataFormat splits its text into groups, each group names a path and a chain of
 * converters, and the values found are passed through that chain and joined with the plain text
 * around them. A text that is one whole group skips the joining, so its value keeps its type. The
 * source may be a tree, a loose value or a function, and only the tree can also announce changes.
 * The converter table is static and shared by the tests here, so those that add to it use names of
 * their own.
 */
#include "ui_binding/data/data_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/value.h"
#include "ui_binding/data/data_observer.h"

namespace {

using Logic::Dictionary;
using Logic::List;
using Logic::Object;
using Logic::Value;
using Logic::Data::ContextPtr;
using Logic::Data::DataFormat;
using Logic::Data::DataObserver;
using Logic::Data::IDataObserver;
using Logic::Data::KeyPath;
using Logic::Data::OnDataObserver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A value with its kind, so that a table can say "the integer 2" rather than "2".
std::string Describe(const Object& value) {
    // Null is tested first, so a missing value has its own word and cannot be confused with an
    // empty text, which reads "string:". The two integer widths get different prefixes, so a case
    // also fails when a 32-bit value comes back as 64-bit. A kind not listed, such as a double,
    // ends as "other".
    if (value.IsNull()) return "null";
    if (const auto* b = value.As<bool>()) return std::string("bool:") + (*b ? "true" : "false");
    if (const auto* i = value.As<std::int32_t>()) return "int:" + std::to_string(*i);
    if (const auto* l = value.As<std::int64_t>()) return "long:" + std::to_string(*l);
    if (const auto* s = value.As<std::string>()) return "string:" + *s;
    if (value.Is<Dictionary>()) return "dictionary";
    if (value.Is<List>()) return "list";
    return "other";
}

// Neither "b" nor "nobody" is a key here, and the cases for missing values rely on that. "a" holds
// 0 and "name" an empty text, so a value that is present but counts as empty can be told from one
// that is absent.
Dictionary SampleData() {
    return Dictionary{{"count", 3},
                      {"a", 0},
                      {"p", "p"},
                      {"s", "lock"},
                      {"n", 5},
                      {"state", 1},
                      {"name", ""},
                      {"flag", true},
                      {"off", false},
                      {"big", 2147483647},
                      {"item", Dictionary{{"state", "unlock"}}},
                      {"list", List{Object("x"), Object("y")}}};
}

// One row of the table: the text to evaluate and the result in the form Describe gives.
struct FormatCase {
    // Becomes the last part of the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* format;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class LogicDataFormatValues : public ::testing::TestWithParam<FormatCase> {};

// Each row gets a tree of its own, so no case can see what another did. The format text is added
// to the failure message because the row's name alone does not show the input.
TEST_P(LogicDataFormatValues, EvaluatesAgainstATree) {
    DataObserver tree{Object(SampleData())};
    EXPECT_EQ(Describe(DataFormat(GetParam().format).GetValue(tree)), GetParam().expected)
        << GetParam().format;
}

// "{state:add(1):label(a,b,c):in(c)}" starts at 1, becomes 2, picks "c" at index 2 and is then
// found by in(c), giving true. "{count::add(1):}" skips the empty parts and gives 3 + 1 = 4. In
// "{{a}}" the group ends at the first "}", so its key is "{a", which finds nothing, and the second
// "}" stays as text. "{s:in(lock)(x)}" takes its arguments up to the last parenthesis, "lock)(x",
// which does not equal "lock".
INSTANTIATE_TEST_SUITE_P(
    Formats, LogicDataFormatValues,
    ::testing::Values(
        FormatCase{"WholeKeepsTheType", "{a}", "int:0"}, FormatCase{"MixedIsText", "x{a}", "string:x0"},
        FormatCase{"Sentence", "You have {count} lives", "string:You have 3 lives"},
        FormatCase{"MissingIsNothingInText", "{p}{b}", "string:p"},
        FormatCase{"MissingWholeIsNull", "{nobody}", "null"},
        FormatCase{"BoolInText", "on={flag}", "string:on=true"},
        FormatCase{"NestedPath", "{item.state}", "string:unlock"},
        FormatCase{"ListIndex", "{list.1}", "string:y"}, FormatCase{"ListLength", "{list.@length}", "int:2"},
        FormatCase{"PlainText", "plain", "string:plain"}, FormatCase{"EmptyText", "", "string:"},
        FormatCase{"EmptyBraces", "{}", "null"}, FormatCase{"EmptyBracesInText", "a{}b", "string:ab"},
        FormatCase{"UnknownConverter", "{a:nosuch}", "int:0"},
        FormatCase{"ConverterChain", "{flag:not:not}", "bool:true"},
        FormatCase{"ChainOfThree", "{state:add(1):label(a,b,c):in(c)}", "bool:true"},
        FormatCase{"ConvertersInText", "[{count:add(1)}|{s:in(lock)}|{name:def(Guest)}]",
                   "string:[4|true|Guest]"},
        // Malformed texts: no escapes, the first "}" closes, a line break ends a group.
        FormatCase{"UnclosedBrace", "{a", "string:{a"}, FormatCase{"LoneClose", "a}", "string:a}"},
        FormatCase{"BraceInsideAGroup", "{{a}}", "string:}"}, FormatCase{"OpenBraceAsKey", "{{}", "null"},
        FormatCase{"CloseBeforeOpen", "}{a}{", "string:}0{"},
        FormatCase{"GroupsEndAtALineBreak", "{x\n{a}", "string:{x\n0"},
        FormatCase{"LineBreakInsideBraces", "{a\n}", "string:{a\n}"},
        FormatCase{"EmptyConverterPart", "{a:}", "int:0"},
        FormatCase{"EmptyPartsInTheChain", "{count::add(1):}", "int:4"},
        FormatCase{"NoPathBeforeTheConverter", "{:not}", "bool:true"},
        FormatCase{"ConverterWithoutName", "{a:(3)}", "int:0"},
        FormatCase{"UnclosedArguments", "{count:add(1}", "int:3"},
        FormatCase{"ArgumentsToTheLastParen", "{s:in(lock)(x)}", "bool:false"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// ---- converters ------------------------------------------------------------------------------

struct ConverterCase {
    const char* name;
    const char* converter;
    // The value enters the converter as it is, without a tree or a path, so a default Object
    // stands for a path that found nothing.
    Object value;
    // The arguments as already split. Spaces in them are kept, which lets a row show whether the
    // converter itself trims.
    std::vector<std::string> args;
    const char* expected;
};

void PrintTo(const ConverterCase& c, std::ostream* os) {
    *os << c.name;
}

class LogicDataFormatConverters : public ::testing::TestWithParam<ConverterCase> {};

// Convert is called directly, so a failure here lies in the converter or the lookup of its name
// and not in the splitting of a format text.
TEST_P(LogicDataFormatConverters, ConvertsWithItsArguments) {
    const ConverterCase& c = GetParam();
    EXPECT_EQ(Describe(DataFormat::Convert(c.converter, c.value, c.args)), c.expected);
}

// Adding 1 to 2147483647 wraps to -2147483648, and arguments that are not whole numbers add
// nothing: 3 with "x", "1.5" and "" stays 3. A label index outside the list returns the value
// itself, so 5 with two labels stays the integer 5, while null reads as index 0. def replaces
// null, empty text and 0 but keeps false. An unknown converter hands its value on unchanged.
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, LogicDataFormatConverters,
    ::testing::Values(ConverterCase{"NotTrue", "not", Object(true), {}, "bool:false"},
                      ConverterCase{"NotNull", "not", Object(), {}, "bool:true"},
                      ConverterCase{"NotZero", "not", Object(0.0), {}, "bool:true"},
                      ConverterCase{"NotUnparsableText", "not", Object("yes"), {}, "bool:true"},
                      ConverterCase{"NotIgnoresArguments", "not", Object(1), {"x"}, "bool:false"},
                      ConverterCase{"InFound", "in", Object("lock"), {"lock", "unlock"}, "bool:true"},
                      ConverterCase{"InNumberByText", "in", Object(2), {"1", "2"}, "bool:true"},
                      ConverterCase{"InIsOrdinal", "in", Object("Lock"), {"lock"}, "bool:false"},
                      ConverterCase{"InArgumentsAreNotTrimmed", "in", Object("b"), {"a", " b"}, "bool:false"},
                      ConverterCase{"InNullIsTheEmptyText", "in", Object(), {"a", ""}, "bool:true"},
                      ConverterCase{"InMissing", "in", Object(), {"lock"}, "bool:false"},
                      ConverterCase{"InWithoutArguments", "in", Object("a"), {}, "bool:false"},
                      ConverterCase{"AddSums", "add", Object(3), {"1", "-2"}, "int:2"},
                      ConverterCase{"AddReadsText", "add", Object("4"), {" 1 "}, "int:5"},
                      ConverterCase{"AddBadArgumentsCountZero", "add", Object(3), {"x", "1.5", ""}, "int:3"},
                      ConverterCase{"AddNull", "add", Object(), {}, "int:0"},
                      ConverterCase{"AddWrapsRound", "add", Object(2147483647), {"1"}, "int:-2147483648"},
                      ConverterCase{
                          "LabelPicks", "label", Object(1), {"lock", "open", "done"}, "string:open"},
                      ConverterCase{"LabelPastTheEnd", "label", Object(5), {"a", "b"}, "int:5"},
                      ConverterCase{"LabelNegative", "label", Object(-1), {"a"}, "int:-1"},
                      ConverterCase{"LabelWithoutArguments", "label", Object(0), {}, "int:0"},
                      ConverterCase{"LabelNullReadsZero", "label", Object(), {"first"}, "string:first"},
                      ConverterCase{"DefMissing", "def", Object(), {"Guest"}, "string:Guest"},
                      ConverterCase{"DefEmptyText", "def", Object(""), {"Guest", "x"}, "string:Guest"},
                      ConverterCase{"DefZero", "def", Object(0), {"none"}, "string:none"},
                      ConverterCase{"DefFalseIsNotEmpty", "def", Object(false), {"x"}, "bool:false"},
                      ConverterCase{"DefKeepsAValue", "def", Object("Ann"), {"Guest"}, "string:Ann"},
                      ConverterCase{"DefWithoutArguments", "def", Object(), {}, "null"},
                      ConverterCase{"UnknownPassesThrough", "nosuch", Object(7), {"x"}, "int:7"}),
    [](const ::testing::TestParamInfo<ConverterCase>& info) { return std::string(info.param.name); });

TEST(LogicDataFormatParsing, ConverterPartsParseToANameAndRawArguments) {
    // The space before the name is dropped but the one after the comma is kept, so a format
    // written as in(a, b) compares with " b".
    auto in = DataFormat::Converter::Parse(" in(a, b)");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->Name(), "in");
    EXPECT_THAT(in->Args(), ElementsAre("a", " b"));
    // Empty parentheses give one empty argument, not an empty list.
    auto def = DataFormat::Converter::Parse("def()");
    ASSERT_TRUE(def);
    EXPECT_THAT(def->Args(), ElementsAre(""));
    // A space between the name and the parenthesis still yields a converter, but one without
    // arguments.
    auto spaced = DataFormat::Converter::Parse("label (a)");
    ASSERT_TRUE(spaced);
    EXPECT_THAT(spaced->Args(), IsEmpty());
    // A part without a name yields no converter. In a chain such a part is passed over, as "{a:}"
    // in the table shows.
    EXPECT_FALSE(DataFormat::Converter::Parse(""));
    EXPECT_FALSE(DataFormat::Converter::Parse("(),-"));

    // The empty key between the two dots is kept as a key of its own, and the empty part after the
    // last colon does not spoil the item.
    auto item = DataFormat::Item::Parse("a..b:not:");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Keys(), (KeyPath{"a", "", "b"}));
    EXPECT_FALSE(DataFormat::Item::Parse(""));
}

// ---- evaluation sources -----------------------------------------------------------------------

TEST(LogicDataFormatSources, ATreeFallsBackToItsParentALooseValueDoesNot) {
    // The parent is held by a shared pointer because Parent takes one, while the page itself can
    // live on the stack.
    auto app = std::make_shared<DataObserver>();
    app->Set({"user", "name"}, "Ann");
    DataObserver page;
    page.Parent(app);
    DataFormat hello("Hi {user.name}");
    EXPECT_EQ(Describe(hello.GetValue(page)), "string:Hi Ann");
    // Wrapping the page's dictionary in an Object leaves the link to the parent behind. The name
    // is then missing and adds nothing to the text.
    EXPECT_EQ(Describe(hello.GetValue(Object(page.Data()))), "string:Hi ");
    EXPECT_EQ(Describe(hello.GetValue(Object(Dictionary{{"user", Dictionary{{"name", "Bo"}}}}))),
              "string:Hi Bo");

    // The function answers 1 to whatever it is asked. "{a.b}" gives 1 and "{c:add(1)}" gives 2,
    // and since two groups make a text, the result is "12" and not a sum. The recorded paths show
    // that converters are not part of what is asked and that the groups are read from left to
    // right.
    std::vector<KeyPath> asked;
    Object value = DataFormat("{a.b}{c:add(1)}").GetValue([&](const KeyPath& keys) {
        asked.push_back(keys);
        return Object(1);
    });
    EXPECT_EQ(Describe(value), "string:12");
    EXPECT_THAT(asked, ElementsAre(KeyPath{"a", "b"}, KeyPath{"c"}));
}

TEST(LogicDataFormatSources, AWholeGroupGivesTheStoredValueItself) {
    DataObserver tree;
    tree.Set({"item", "state"}, "lock");
    Object item = DataFormat("{item}").GetValue(tree);
    // Identity is compared, not equality: a copy of the dictionary would pass a check of its
    // contents but would no longer share later writes with the tree.
    EXPECT_TRUE(Object::ReferenceEquals(item, tree.Get({"item"})));
}

TEST(LogicDataFormatSources, OneFormatServesManyTrees) {
    // The first tree is evaluated again after the second, so a value or tree remembered inside the
    // format would show up as a wrong label.
    DataFormat format("{n:label(zero,one)}");
    DataObserver first(Object(Dictionary{{"n", 0}}));
    DataObserver second(Object(Dictionary{{"n", 1}}));
    EXPECT_EQ(Describe(format.GetValue(first)), "string:zero");
    EXPECT_EQ(Describe(format.GetValue(second)), "string:one");
    EXPECT_EQ(Describe(format.GetValue(first)), "string:zero");
}

// ---- subscriptions --------------------------------------------------------------------------

TEST(LogicDataFormatSubscriptions, SubscribesEveryPathItReadsAndRemovesThemAgain) {
    DataObserver tree;
    std::vector<std::string> heard;
    OnDataObserver onChange([&](const ContextPtr&, IDataObserver&, const KeyPath& keys) {
        std::string path;
        // The dot is put before a key only when something is already in the path, so the keys
        // "item" and "state" become "item.state".
        for (const std::string& key : keys) path += (path.empty() ? "" : ".") + key;
        heard.push_back(path);
    });
    // The empty group has no path and must add no subscription, and the converter must not become
    // part of the path that is subscribed.
    DataFormat format("{item.state:in(lock)} of {count} {}");
    format.On(tree, onChange);
    tree.ChangeKeys(nullptr, {"item", "state"});
    // A change of "item" also reaches what is subscribed below it. The callback hears the path
    // that changed, "item", and not the one it was subscribed to.
    tree.ChangeKeys(nullptr, {"item"});
    tree.ChangeKeys(nullptr, {"count"});
    tree.ChangeKeys(nullptr, {"other"});
    EXPECT_THAT(heard, ElementsAre("item.state", "item", "count"));

    heard.clear();
    format.Off(tree, onChange);
    // An empty path announces the whole tree, so a subscription left behind at whichever path
    // would be heard here.
    tree.ChangeKeys(nullptr, {});
    EXPECT_THAT(heard, IsEmpty());

    format.On(tree, onChange);
    // Without a callback the subscriptions at the format's paths go as well, though the caller
    // does not say whose they are.
    format.Off(tree);
    tree.ChangeKeys(nullptr, {});
    EXPECT_THAT(heard, IsEmpty());
}

TEST(LogicDataFormatSubscriptions, TextWithoutGroupsSubscribesNothing) {
    DataObserver tree;
    int calls = 0;
    OnDataObserver onChange([&](const ContextPtr&, IDataObserver&, const KeyPath&) { ++calls; });
    DataFormat format("static text");
    format.On(tree, onChange);
    tree.ChangeKeys(nullptr, {});
    EXPECT_EQ(calls, 0);
    // A tree throws when a callback is removed from a path that has no node. A format without
    // groups has no path to remove, so the call must pass quietly.
    EXPECT_NO_THROW(format.Off(tree, onChange));
}

// ---- the converter table ---------------------------------------------------------------------

TEST(LogicDataFormatConverterTable, AddedConvertersAreFoundWhenEvaluatedAndMayBeReplaced) {
    // The format is built before its converter exists. Names are looked up at evaluation, so the
    // unknown name first passes "hi" through and the same format object later finds the converter.
    DataFormat shout("{word:shout_test(!)}");
    DataObserver tree(Object(Dictionary{{"word", "hi"}}));
    EXPECT_EQ(Describe(shout.GetValue(tree)), "string:hi");

    EXPECT_FALSE(DataFormat::HasConverter("shout_test"));
    DataFormat::AddConverter("shout_test", [](const Object& v, const std::vector<std::string>& args) {
        // A value that gives no text counts as empty, and at(0) throws when the format gives no
        // argument. Here "hi" and "!" make "hi!".
        return Object(Value::StringValue(v).value_or("") + args.at(0));
    });
    EXPECT_TRUE(DataFormat::HasConverter("shout_test"));
    EXPECT_TRUE(DataFormat::HasConverter("def"));
    EXPECT_EQ(Describe(shout.GetValue(tree)), "string:hi!");

    // This converter overwrites its own table entry while it runs. The running function must stay
    // alive until it returns, so the first evaluation still gives its text and the next one uses
    // the replacement, which returns the value unchanged.
    DataFormat::AddConverter("shout_test", [](const Object&, const std::vector<std::string>&) {
        DataFormat::AddConverter("shout_test",
                                 [](const Object& v, const std::vector<std::string>&) { return v; });
        return Object("replaced itself");
    });
    EXPECT_EQ(Describe(shout.GetValue(tree)), "string:replaced itself");
    EXPECT_EQ(Describe(shout.GetValue(tree)), "string:hi");
}

TEST(LogicDataFormatConverterTable, AConverterThatThrowsReachesTheCaller) {
    // The return type has to be written out, because a body that only throws would be deduced as
    // void and would not fit the converter's signature.
    DataFormat::AddConverter("fail_test", [](const Object&, const std::vector<std::string>&) -> Object {
        throw std::runtime_error("cannot convert");
    });
    DataObserver tree;
    // The tree is empty, so the converter is called with null: a missing value does not skip the
    // chain. The exception leaves GetValue as it is, even with text around the group.
    EXPECT_THROW(DataFormat("x{a:fail_test}").GetValue(tree), std::runtime_error);
    EXPECT_EQ(Describe(DataFormat("{a}").GetValue(tree)), "null");
}

}  // namespace
