#include "state/config/csv_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/config/csv_utils.h"
#include "state/config/tests/config_test_support.h"

namespace csvparsertest {

using namespace Corvane::Config;

enum class Heat : std::int32_t { Hot = 1, Normal = 2 };
LOGIC_ENUM(Heat, {"Hot", Heat::Hot}, {"Normal", Heat::Normal});
LOGIC_REGISTER(Heat);

struct Sample : RawMeta<Sample> {
    std::int32_t Id = 0;
    std::string Name;
    std::int32_t Count = 0;
    bool Flag = false;
    Heat Kind{};
    float Ratio = 0;
    std::vector<std::int32_t> Steps;
};
RAW_META_COLUMNS(Sample, RawMetaKey("Id", &Row::Id), {"Name", &Row::Name}, {"Count", &Row::Count},
                 {"Flag", &Row::Flag}, {"Kind", &Row::Kind}, {"Ratio", &Row::Ratio}, {"Steps", &Row::Steps});
LOGIC_REGISTER(Sample);

const RawMetaType& SampleType() {
    return RawMetaTypeOf<Sample>();
}

std::vector<std::shared_ptr<const Sample>> Typed(const CSVUtils::Rows& rows) {
    std::vector<std::shared_ptr<const Sample>> typed;
    for (const auto& row : rows) typed.push_back(std::static_pointer_cast<const Sample>(row));
    return typed;
}

class CsvParserTest : public configtest::ConfigTest {
protected:
    CSVUtils::Rows Parse(const std::vector<std::string>& lines, std::size_t startIndex = 1) {
        return CsvParser::Instance().ModelListWithContentWithMainThread(lines, startIndex, SampleType(),
                                                                        "sample.csv");
    }
};

TEST_F(CsvParserTest, RowsWithTheWrongNumberOfCellsAreDroppedAndLogged) {
    auto rows = Typed(Parse({"Id,Name,Count", "7,abc,12", "7,abc", "", "8,,", "7,abc,12,x"}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Id, 7);
    EXPECT_EQ(rows[0]->Name, "abc");
    EXPECT_EQ(rows[0]->Count, 12);
    // Trailing empty cells are cells.
    EXPECT_EQ(rows[1]->Id, 8);
    EXPECT_EQ(rows[1]->Name, "");
    EXPECT_EQ(rows[1]->Count, 0);

    auto errors = Fatals("Error --- ");
    ASSERT_EQ(errors.size(), 2u) << "the empty line is dropped silently";
    // The line's number and the column where it goes wrong, as for every other cell error.
    EXPECT_EQ(errors[0].msg,
              "Utils - Error --- sample.csv  values:2  keys:3  line:7,abc  at line:3  column:Count");
    EXPECT_EQ(errors[1].msg,
              "Utils - Error --- sample.csv  values:4  keys:3  line:7,abc,12,x  at line:6  column:Count");
    EXPECT_EQ(errors[0].module, "Utils");
    EXPECT_EQ(errors[0].level, "P1");
}

TEST_F(CsvParserTest, UnknownHeadersAreReadPastAndUnnamedMembersKeepTheirDefaults) {
    auto rows = Typed(Parse({"Id,Unknown,Count", "3,zzz,4"}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Count, 4);
    EXPECT_EQ(rows[0]->Name, "");
    EXPECT_FALSE(rows[0]->Flag);
}

TEST_F(CsvParserTest, AnIntegerCellThatIsNoIntegerDropsItsRowOnly) {
    const std::vector<std::pair<std::string, std::int32_t>> good = {
        {"-12", -12}, {"+5", 5}, {" 12 ", 12}, {"", 0}};
    const std::vector<std::string> bad = {"3.9", "1-2", "12-", "a7", "2147483648"};
    std::vector<std::string> lines = {"Id,Count"};
    for (std::size_t i = 0; i < good.size(); ++i) lines.push_back(std::to_string(i) + "," + good[i].first);
    for (const auto& text : bad) lines.push_back("99," + text);

    auto rows = Typed(Parse(lines));
    ASSERT_EQ(rows.size(), good.size());
    for (std::size_t i = 0; i < good.size(); ++i) EXPECT_EQ(rows[i]->Count, good[i].second) << good[i].first;

    auto errors = Fatals("is not an integer");
    ASSERT_EQ(errors.size(), bad.size());
    EXPECT_EQ(errors[0].msg, "Utils - Error --- sample.csv  line:6  column:Count  \"3.9\" is not an integer");
}

TEST_F(CsvParserTest, BooleanCellsAreTrueByTheirFirstCharacter) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"t", true},   {"TRUE", true}, {"y", true},      {"1", true},  {"Yes", true}, {"F", false},
        {"no", false}, {"", false},    {" true", false}, {"2", false}, {"0", false}};
    std::vector<std::string> lines = {"Id,Flag"};
    for (std::size_t i = 0; i < cases.size(); ++i) lines.push_back(std::to_string(i) + "," + cases[i].first);
    auto rows = Typed(Parse(lines));
    ASSERT_EQ(rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(rows[i]->Flag, cases[i].second) << cases[i].first;
}

TEST_F(CsvParserTest, EnumerationsReadNamesIgnoringCaseOrNumbersAndFailTheTableOtherwise) {
    auto rows = Typed(Parse({"Id,Kind", "1,hot", "2,2", "3,", "4,7"}));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->Kind, Heat::Hot);
    EXPECT_EQ(rows[1]->Kind, Heat::Normal);
    EXPECT_EQ(static_cast<int>(rows[2]->Kind), 0);
    EXPECT_EQ(static_cast<int>(rows[3]->Kind), 7);

    try {
        Parse({"Id,Kind", "1,hot", "2,warm"});
        FAIL() << "a name that is no member fails the table";
    } catch (const CsvException& e) {
        EXPECT_EQ(e.FileName(), "sample.csv");
        EXPECT_EQ(e.Line(), 3);
        EXPECT_EQ(e.Column(), "Kind");
        EXPECT_NE(std::string(e.what()).find("warm"), std::string::npos);
    }
}

TEST_F(CsvParserTest, FloatsAndArraysFallBackWithoutFailingTheRow) {
    auto rows = Typed(Parse({"Id,Ratio,Steps", "1,1.5,1|2|3", "2,abc,1|x|3", "3,,"}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[0]->Ratio, 1.5f);
    EXPECT_EQ(rows[0]->Steps, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_FLOAT_EQ(rows[1]->Ratio, 0);
    EXPECT_TRUE(rows[1]->Steps.empty());
    EXPECT_TRUE(rows[2]->Steps.empty());
}

TEST_F(CsvParserTest, ParseValueFromStrByKind) {
    auto value = [](std::string_view text, CellKind kind) {
        return CsvParser::ParseValueFromStr(text, {kind});
    };
    EXPECT_TRUE(std::holds_alternative<std::monostate>(value("", CellKind::Int)));
    EXPECT_EQ(std::get<std::int32_t>(value("-4", CellKind::Int)), -4);
    EXPECT_THROW(value("1.5", CellKind::Int), CsvCellError);
    EXPECT_EQ(std::get<std::vector<std::string>>(value("a||b", CellKind::TextList)),
              (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(std::get<std::vector<std::string>>(value("a||b", CellKind::TextArray)),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(value("1|x", CellKind::IntArray)));
    EXPECT_EQ(std::get<std::vector<float>>(value("0.5|2", CellKind::FloatArray)),
              (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(std::get<std::int64_t>(
                  CsvParser::ParseValueFromStr("NORMAL", {CellKind::Enum, &Logic::TypeOf<Heat>()})),
              2);
}

TEST_F(CsvParserTest, ContentReaderDropsBlankLinesBeforeCountingAndHandlesWindowsEnds) {
    const std::string text = "\xEF\xBB\xBFId,Name\r\n\r\ntype,type\r\ndesc,desc\r\n5,five\r\n";
    auto rows = Typed(CSVUtils::ModelListWithContent(text, 3, SampleType(), "t.csv"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Id, 5) << "the byte-order mark is not part of the first header";
    EXPECT_EQ(rows[0]->Name, "five") << "no \\r in the last cell";

    EXPECT_TRUE(CSVUtils::ModelListWithContent("Id,Name\nx,x\ny,y\n", 3, SampleType()).empty());
}

TEST_F(CsvParserTest, CellsAreCutExactlyWhateverTheLineLength) {
    // Names from empty to past three sixteen-byte blocks, so that commas fall in every part of a
    // block and in the tail after the last whole one.
    std::vector<std::string> lines = {"Id,Name,Count"};
    for (int size = 0; size <= 50; ++size)
        lines.push_back(std::to_string(size) + "," + std::string(size, 'n') + ",7");
    for (int size = 0; size <= 50; size += 7) lines.push_back("1," + std::string(size, 'n') + ",7,");
    auto rows = Typed(Parse(lines));
    ASSERT_EQ(rows.size(), 51u);
    for (int size = 0; size <= 50; ++size) {
        EXPECT_EQ(rows[size]->Id, size);
        EXPECT_EQ(rows[size]->Name, std::string(size, 'n'));
        EXPECT_EQ(rows[size]->Count, 7);
    }
    EXPECT_EQ(Fatals("values:4  keys:3").size(), 8u) << "a line with one cell too many is dropped";
}

TEST_F(CsvParserTest, WideHeadersAndReorderedColumnsBindByName) {
    // More columns than the reader keeps room for without allocating.
    std::string header = "Count";
    std::string line = "5";
    for (int i = 0; i < 80; ++i) {
        header += ",Extra" + std::to_string(i);
        line += ",x";
    }
    auto rows = Typed(Parse({header + ",Name,Id", line + ",wide,9", line + ",short"}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Id, 9);
    EXPECT_EQ(rows[0]->Name, "wide");
    EXPECT_EQ(rows[0]->Count, 5);
    EXPECT_EQ(Fatals("values:82  keys:83").size(), 1u);
}

struct Repeated : RawMeta<Repeated> {
    std::int32_t Id = 0;
    std::string First;
    std::string Second;
};
RAW_META_COLUMNS(Repeated, RawMetaKey("Id", &Row::Id), {"First", &Row::First, "Text"},
                 {"Second", &Row::Second, "Text"});
LOGIC_REGISTER(Repeated);

TEST_F(CsvParserTest, ARepeatedColumnNameBindsTheLaterMemberWhereverTheHeaderPutsIt) {
    const RawMetaType& type = RawMetaTypeOf<Repeated>();
    EXPECT_EQ(type.FindColumn("Text", 1), &type.Columns()[2]) << "the expected column is not the one bound";
    EXPECT_EQ(type.FindColumn("Text", 2), &type.Columns()[2]);
    EXPECT_EQ(type.FindColumn("Id", 7), &type.Columns()[0]);
    EXPECT_EQ(type.FindColumn("Nope", 0), nullptr);

    auto rows =
        CsvParser::Instance().ModelListWithContentWithMainThread({"Id,Text", "1,a"}, 1, type, "r.csv");
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = static_cast<const Repeated&>(*rows[0]);
    EXPECT_EQ(row.First, "");
    EXPECT_EQ(row.Second, "a");
}

}  // namespace csvparsertest
