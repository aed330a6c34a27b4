/*
 * Checks the reading of the text table and the code generated from its ids. Good tables must give
 * their ids in ascending order, and broken ones must raise TableError with a message that names
 * the file and the line. The tables are built in memory, and the file name passed along serves the
 * messages.
 */
#include "tools/language_keys/language_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using tools::language_keys::LanguageKeyHeader;
using tools::language_keys::LanguageKeySource;
using tools::language_keys::ReadTextIds;
using tools::language_keys::TableError;

constexpr const char* kHead = "TextId,en,fr\nint,string,string\n-,-,-\n";

TEST(LanguageKeysTest, ReadsTheIdsOfEveryRowInOrderOfValue) {
    // Mixes what the reader must accept: a byte order mark before the first column name, the three
    // kinds of line end, an empty line and empty cells. The ids stand as 20, 3, 7 and must come
    // back sorted.
    std::string csv = "\xEF\xBB\xBF" + std::string(kHead) + "20,Shop,Boutique\r\n\n3,Play,\r7,,Vies\n";
    EXPECT_THAT(ReadTextIds(csv, "cms_language.csv"), ElementsAre(3, 7, 20));
}

TEST(LanguageKeysTest, GeneratedCodeNamesEachIdAfterItself) {
    std::string header = LanguageKeyHeader({3, 1190111104});
    EXPECT_THAT(header, HasSubstr("None = 0,"));
    EXPECT_THAT(header, HasSubstr("Key_3 = 3,"));
    EXPECT_THAT(header, HasSubstr("Key_1190111104 = 1190111104,"));
    EXPECT_THAT(LanguageKeySource({3}), HasSubstr("{LanguageKey::Key_3, 3}"));
}

// A faulty table and a part of the message it must produce.
struct BrokenCase {
    const char* name;
    std::string csv;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. It makes failures show the case's name.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class LanguageKeysBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(LanguageKeysBrokenTest, FailsNamingTheFileAndLine) {
    // The catch takes TableError alone; an exception of another type leaves the body and fails the
    // test as well.
    try {
        ReadTextIds(GetParam().csv, "content/cms_language.csv");
        FAIL() << "a broken table was read";
    } catch (const TableError& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LanguageKeysBrokenTest,
    ::testing::Values(BrokenCase{"NoIdColumn", "Id,en\nint,string\n-,-\n1,Play\n",
                                 "content/cms_language.csv:1: no \"TextId\""},
                      BrokenCase{"EmptyFile", "", "content/cms_language.csv:1:"},
                      BrokenCase{"CommaInAText", std::string(kHead) + "1,Play,Jouer\n2,Hello, friend,Salut\n",
                                 "content/cms_language.csv:5: the row has 4 cells, the header 3"},
                      BrokenCase{"MissingCell", std::string(kHead) + "\n1,Play\n",
                                 "content/cms_language.csv:5: the row has 2"},
                      BrokenCase{"IdNotANumber", std::string(kHead) + "1a,Play,Jouer\n",
                                 "content/cms_language.csv:4: the text id \"1a\" is not a positive"},
                      BrokenCase{"NegativeId", std::string(kHead) + "-4,Play,Jouer\n",
                                 "cms_language.csv:4: the text id \"-4\""},
                      BrokenCase{"ZeroIdIsNone", std::string(kHead) + "0,Play,Jouer\n",
                                 "cms_language.csv:4: the text id \"0\""},
                      BrokenCase{"IdBeyond32Bits", std::string(kHead) + "2147483648,Play,Jouer\n",
                                 "cms_language.csv:4:"},
                      BrokenCase{"RepeatedId", std::string(kHead) + "9,Play,Jouer\n10,Shop,\n9,Lives,Vies\n",
                                 "content/cms_language.csv:6: the text id 9 is given on line 4 already"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
