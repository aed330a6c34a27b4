/*
 * Pins down how the regular expression wrapper searches, exposes groups and reports errors. Search
 * answers yes or no, while Match returns a result that converts to bool and hands out groups by
 * index or name. Bad patterns throw when compiled, unknown groups when read, and a text that is
 * not valid UTF-8 is no error.
 */
#include "core/regex.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(CoreRegex, SearchIsUnanchoredUnlessThePatternAnchors) {
    const core::Regex http(R"((^https?:\/\/)|(^jar:file:\/\/))");
    const core::Regex anywhere("file");
    struct Case {
        const char* text;
        bool http, anywhere;
    };
    const Case cases[] = {
        {"https://cdn.example/a.zip", true, false},
        {"http://x", true, false},
        {"jar:file:///data/app.apk!/assets", true, true},
        {"xhttps://x", false, false},
        {"ftp://file", false, true},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(http.Search(c.text), c.http) << c.text;
        EXPECT_EQ(anywhere.Search(c.text), c.anywhere) << c.text;
    }
}

TEST(CoreRegex, GroupsByIndexAndName) {
    // The lazy group stops at the first slash that lets the pattern match, giving "art.team" and
    // not "art.team/Scenes".
    const core::Regex package("^Packages/(?<package>.+?)/");
    auto m = package.Match("Packages/art.team/Scenes/Home.scene");
    ASSERT_TRUE(m);
    // The count includes group 0, the whole match.
    EXPECT_EQ(m.GroupCount(), 2u);
    EXPECT_EQ(m.Group(0), "Packages/art.team/");
    EXPECT_EQ(m.Group(1), "art.team");
    EXPECT_EQ(m.Group("package"), "art.team");
    EXPECT_FALSE(package.Match("Assets/art.team/x"));

    // A group that takes no part reads as empty, and says so.
    auto optional = core::Regex("(?<sign>-)?(?<digits>\\d+)").Match("v42");
    ASSERT_TRUE(optional);
    EXPECT_FALSE(optional.HasGroup("sign"));
    EXPECT_EQ(optional.Group("sign"), "");
    EXPECT_TRUE(optional.HasGroup(2));
    EXPECT_EQ(optional.Group("digits"), "42");

    // With duplicate names, the group that matched answers.
    auto either = core::Regex("(?J)(?:a(?<v>\\d)|b(?<v>\\d))").Match("b7");
    ASSERT_TRUE(either);
    EXPECT_EQ(either.Group("v"), "7");
}

TEST(CoreRegex, LookBehind) {
    // Look-behind text is required but not part of the match, so the result starts at the third
    // slash.
    auto rest = core::Regex("(?<=storage://)/[a-z/]+").Match("storage:///table/query");
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest.Group(0), "/table/query");

    const core::Regex notAfterX("(?<!x)abc");
    EXPECT_FALSE(notAfterX.Search("xabc"));
    EXPECT_TRUE(notAfterX.Search("yabc"));
    // At the start of the text nothing precedes, so a negative look-behind holds.
    EXPECT_TRUE(notAfterX.Search("abc"));
}

TEST(CoreRegex, Utf8) {
    EXPECT_TRUE(core::Regex("^.$").Search("\xc3\xa9"));  // one character, two bytes
    EXPECT_EQ(core::Regex("(?<=\xc3\xa9)(.)").Match("\xc3\xa9z").Group(1), "z");
    // A broken subject matches only where it is valid, and never fails.
    EXPECT_FALSE(core::Regex("^a$").Search("a\xff"));
    // The literal is split because a hex escape takes in all hex digits that follow, and b is one.
    EXPECT_TRUE(
        core::Regex("b").Search("\xff"
                                "b"));
}

TEST(CoreRegex, BadInputGivesClearErrors) {
    try {
        core::Regex bad("(unclosed");
        FAIL() << "compiled a bad pattern";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("(unclosed"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("parenthesis"), std::string::npos) << e.what();
    }
    EXPECT_THROW(core::Regex("[a-"), std::invalid_argument);
    EXPECT_THROW(core::Regex("\xff"), std::invalid_argument);  // not UTF-8

    auto m = core::Regex("(a)").Match("a");
    // The pattern has one group, so 0 and 1 are the valid indexes.
    EXPECT_THROW(m.Group(2), std::out_of_range);
    EXPECT_THROW(m.Group("missing"), std::out_of_range);
    auto failed = core::Regex("(?<x>a)").Match("b");
    EXPECT_FALSE(failed);
    // A failed match has no groups at all, not even the names its pattern declares.
    EXPECT_THROW(failed.Group("x"), std::out_of_range);
}

}  // namespace
