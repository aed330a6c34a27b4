/*
 * Checks the table reader cell by cell and then as a whole. Small tests hand a header and rows to
 * the parser as a vector of lines and compare the objects and the logged messages with expected
 * values. The larger ones read a whole text and compare it with the same text first cut into
 * lines, mostly by a plain byte loop that serves as the reference for where lines end and how they
 * are numbered. The log counts as part of the result: reads within a test share it, so the moments
 * at which it is emptied matter.
 */
#include "state/config/csv_parser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/logic/value.h"
#include "state/config/csv_table_source.h"
#include "state/config/csv_utils.h"
#include "state/config/tests/config_test_support.h"

namespace csvparsertest {

using namespace Corvane::Config;

// No member has the value 0, so a field left at 0 by an empty cell can be told from a named one.
enum class Heat : std::int32_t { Hot = 1, Normal = 2 };
LOGIC_ENUM(Heat, {"Hot", Heat::Hot}, {"Normal", Heat::Normal});
LOGIC_REGISTER(Heat);

// The row type most of these tests read. Its members cover integer, text, boolean, enumeration,
// float and integer array cells, and their initial values show when a column was absent.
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

// The casts are unchecked, so this is for rows that were read with SampleType.
std::vector<std::shared_ptr<const Sample>> Typed(const CSVUtils::Rows& rows) {
    std::vector<std::shared_ptr<const Sample>> typed;
    for (const auto& row : rows) typed.push_back(std::static_pointer_cast<const Sample>(row));
    return typed;
}

// The lines of a text cut one byte at a time: at "\r\n", "\n" and "\r", each numbered by the
// line ends before it; blank lines kept or dropped.
std::vector<CsvLine> ByteLoopLines(std::string_view text, bool keepBlank) {
    std::vector<CsvLine> lines;
    std::size_t start = 0;
    int number = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') continue;
        if (keepBlank || i > start) lines.push_back({text.substr(start, i - start), number});
        // Steps over the line feed of a pair; otherwise it would end another, empty line and shift
        // the numbers after it.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++number;
        start = i + 1;
    }
    // Keeps a last line without a line end, while a text that ends in one adds no empty line.
    if (start < text.size()) lines.push_back({text.substr(start), number});
    return lines;
}

using SampleCells = std::tuple<std::int32_t, std::string, std::int32_t, bool>;

// Turns the rows into values, since two reads give separate objects whose pointers would differ.
// Kind, Ratio and Steps are left out of the comparison.
std::vector<SampleCells> Cells(const CSVUtils::Rows& rows) {
    std::vector<SampleCells> cells;
    for (const auto& row : Typed(rows)) cells.emplace_back(row->Id, row->Name, row->Count, row->Flag);
    return cells;
}

std::vector<std::string> Keys(const CSVUtils::Rows& rows) {
    std::vector<std::string> keys;
    for (const auto& row : rows) {
        const PrimaryKey key = row->GetKey();
        // The mark keeps an integer key apart from a text key with the same digits: the integer 7
        // becomes #7 and the text 7 stays as it is.
        keys.push_back(key.index() == 0 ? "#" + std::to_string(std::get<0>(key)) : std::get<1>(key));
    }
    return keys;
}

std::string WithLineEnds(std::string_view text, std::string_view end) {
    std::string out;
    // Blank lines are kept, and the last line gets `end` even if the text had none there.
    for (const CsvLine& line : ByteLoopLines(text, true)) (out += line.text) += end;
    return out;
}

class CsvParserTest : public configtest::ConfigTest {
protected:
    // With the default index the rows start right below the header, so element n of `lines` is
    // reported as line n + 1.
    CSVUtils::Rows Parse(const std::vector<std::string>& lines, std::size_t startIndex = 1) {
        return CsvParser::Instance().ModelListWithContentWithMainThread(lines, startIndex, SampleType(),
                                                                        "sample.csv");
    }
    // The messages logged so far, and the log emptied.
    std::vector<std::string> TakeLog() {
        // Takes records of every level, unlike Fatals; emptying the log means the next call
        // returns just what later reads added.
        std::vector<std::string> messages;
        for (const auto& line : logged_) messages.push_back(line.msg);
        logged_.clear();
        return messages;
    }
};

TEST_F(CsvParserTest, RowsWithTheWrongNumberOfCellsAreDroppedAndLogged) {
    // Of the five lines below the header two survive. The line with two cells is reported at the
    // first column it lacks, the one with four at the last column there is; both are Count here.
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

TEST_F(CsvParserTest, IntegerCellsOfEveryLengthReadTheSameInATextAndInLines) {
    // Up to nine digits, leading zeros, the bytes next to "0" and "9", and cells at the very end
    // of a text, where fewer than eight bytes follow.
    const std::vector<std::pair<std::string, std::int32_t>> good = {{"0", 0},
                                                                    {"7", 7},
                                                                    {"42", 42},
                                                                    {"007", 7},
                                                                    {"1234", 1234},
                                                                    {"99999", 99999},
                                                                    {"123456", 123456},
                                                                    {"9876543", 9876543},
                                                                    {"12345678", 12345678},
                                                                    {"99999999", 99999999},
                                                                    {"123456789", 123456789},
                                                                    {"2147483647", 2147483647},
                                                                    {"00000000", 0},
                                                                    {"-8", -8}};
    // A slash is the byte just below "0" and a colon the one just above "9", so a range check off
    // by one would take them for digits.
    const std::vector<std::string> bad = {"1:2", "12/", "/", ":", "1234567:", "1234567/", "9a", "12345678x"};
    for (const bool atEnd : {false, true}) {
        std::vector<std::string> lines = {"Id,Name,Count"};
        for (std::size_t i = 0; i < good.size(); ++i) lines.push_back("1,n," + good[i].first);
        for (const auto& text : bad) lines.push_back("1,n," + text);
        std::string text;
        for (const auto& line : lines) text += line + "\n";
        // Without the final line feed the last bad cell touches the end of the text.
        if (atEnd) text.pop_back();
        // The log keeps growing through both rounds, and the comparison at the end of a round logs
        // the bad cells again, so the difference is taken rather than the total.
        const std::size_t rowsBefore = Fatals("is not an integer").size();

        auto rows = Typed(CSVUtils::ModelListWithContent(text, 1, SampleType(), "sample.csv"));
        ASSERT_EQ(rows.size(), good.size());
        for (std::size_t i = 0; i < good.size(); ++i)
            EXPECT_EQ(rows[i]->Count, good[i].second) << good[i].first;
        EXPECT_EQ(Fatals("is not an integer").size() - rowsBefore, bad.size());
        EXPECT_EQ(Cells(Parse(lines)), Cells(CSVUtils::ModelListWithContent(text, 1, SampleType())));
    }
    // Each cell alone as the last bytes of the text.
    for (const auto& [cell, value] : good) {
        auto rows = Typed(CSVUtils::ModelListWithContent("Id\n" + cell, 1, SampleType()));
        ASSERT_EQ(rows.size(), 1u) << cell;
        EXPECT_EQ(rows[0]->Id, value) << cell;
    }
}

TEST_F(CsvParserTest, TheFirstBadCellFromTheLeftDecidesWhatALineCosts) {
    // An enumeration left of a bad integer fails the table; right of it, only the row is dropped.
    EXPECT_THROW(Parse({"Id,Name,Kind,Count", "1,a,hot,2", "2,b,warm,x"}), CsvException);
    // In the second row x drops the line before warm is reached, so the bad enumeration costs
    // nothing more; in the call above warm came first and threw.
    auto rows = Typed(Parse({"Id,Name,Count,Kind", "1,a,2,hot", "2,b,x,warm", "3,c,4,normal"}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->Id, 3);
    EXPECT_EQ(rows[1]->Kind, Heat::Normal);
    const auto errors = Fatals("is not an integer");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].msg, "Utils - Error --- sample.csv  line:3  column:Count  \"x\" is not an integer");
    // Of two bad integers the left one is named, whatever kinds lie between them.
    Parse({"Name,Count,Flag,Id", "a,y,T,z"});
    EXPECT_EQ(Fatals("is not an integer").back().msg,
              "Utils - Error --- sample.csv  line:2  column:Count  \"y\" is not an integer");
}

TEST_F(CsvParserTest, BooleanCellsAreTrueByTheirFirstCharacter) {
    // The cell is not trimmed, so " true" is false, whereas an integer cell may have spaces around
    // it.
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
    // An empty cell gives 0 and a number is taken as it stands, even 7, which no member has; a
    // name has to match one.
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
    // A float that does not convert becomes 0, and one bad element empties the whole array, so
    // 1|x|3 gives no elements rather than 1 and 3. Neither is a reason to drop the row.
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
    // The empty alternative means there is no value to assign; an empty integer cell and an array
    // with a bad element both give it.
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
    // Were the blank line counted, the three skipped lines would end with the type line, and the
    // desc line would be read as a row.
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
    // Sizes 0, 7 and so on to 49 make eight lines whose closing comma adds a fourth, empty cell.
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
    // With Count in front and Name and Id behind, the 80 extra columns make 83; the second row
    // leaves out its last cell and has 82.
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

// Two members are declared for one column name; the later one, Second, gets the cell.
struct Repeated : RawMeta<Repeated> {
    std::int32_t Id = 0;
    std::string First;
    std::string Second;
};
RAW_META_COLUMNS(Repeated, RawMetaKey("Id", &Row::Id), {"First", &Row::First, "Text"},
                 {"Second", &Row::Second, "Text"});
LOGIC_REGISTER(Repeated);

TEST_F(CsvParserTest, ARepeatedColumnNameBindsTheLaterMemberWhereverTheHeaderPutsIt) {
    // The second argument of FindColumn is the position where the column is expected. It is no
    // more than a hint: 7 lies beyond the three columns, and Id is found all the same.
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

// Members declared in a base: their pointers are of the base's type, not the row's.
template <class T>
struct NamedBase : RawMeta<T> {
    std::string Name;
    std::int32_t Weight = 0;
};
// Note starts with a text, so a cell that writes an empty one can be told from a cell not read at
// all.
struct Inherited : NamedBase<Inherited> {
    std::int32_t Id = 0;
    std::string Note = "none";
};
RAW_META_COLUMNS(Inherited, RawMetaKey("Id", &Row::Id), {"Name", &Row::Name}, {"Weight", &Row::Weight},
                 {"Note", &Row::Note});
LOGIC_REGISTER(Inherited);

TEST_F(CsvParserTest, MembersOfABaseAndMembersWithInitialTextsAreFilledLikeTheRest) {
    std::string text = "Weight,Id,Note,Name\n-\n";
    for (int i = 0; i < 40; ++i)
        text += std::to_string(i * 3) + "," + std::to_string(i) + "," + (i % 2 ? "odd" : "") + ",n" +
                std::to_string(i) + (i == 7 ? ",extra" : "") + "\n";
    const auto rows = CSVUtils::ModelListWithContent(text, 2, RawMetaTypeOf<Inherited>(), "inherited.csv");
    ASSERT_EQ(rows.size(), 39u) << "the line with a cell too many is dropped";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The line for i = 7 was dropped, so from there on the index runs one behind: k = 6 is i =
        // 6, but k = 7 is i = 8.
        const int i = static_cast<int>(k < 7 ? k : k + 1);
        const auto& row = static_cast<const Inherited&>(*rows[k]);
        EXPECT_EQ(row.Id, i);
        EXPECT_EQ(row.Name, "n" + std::to_string(i));
        EXPECT_EQ(row.Weight, i * 3);
        EXPECT_EQ(row.Note, i % 2 ? "odd" : "") << "an empty cell empties an initial text";
    }
    EXPECT_EQ(Fatals("Error --- ").size(), 1u);
    // A row made without a line keeps the initial values.
    EXPECT_EQ(static_cast<const Inherited&>(*RawMetaTypeOf<Inherited>().Make(1).front()).Note, "none");
}

TEST_F(CsvParserTest, WholeTextsGiveTheRowsAndMessagesOfTheirLinesReadOneByOne) {
    // Lines of every length around the sixteen-byte blocks, every kind of line end and blank
    // line, rows with a cell too few or too many, quoted commas, and texts ending with and
    // without a line end, so that line ends and commas fall in every part of a block and in the
    // tail.
    const std::vector<std::string> ends = {"\n", "\r\n", "\r", "\n\n", "\r\n\r\n", "\r\r", "\n\r"};
    std::vector<std::string> texts;
    for (std::size_t e = 0; e < ends.size(); ++e) {
        std::string text =
            "Id,Name,Count,Flag" + ends[e] + "int,string,int,bool" + ends[(e + 1) % ends.size()];
        text += "-,-,-,-" + ends[e];
        for (int size = 0; size <= 40; ++size) {
            const std::string end = ends[(e + static_cast<std::size_t>(size)) % ends.size()];
            // Sizes 4, 13 and so on lack two cells; sizes 7, 16 and so on get five, through the
            // comma in the quotes; sizes 5, 27 and 38 have a word for Count. The others make good
            // rows.
            if (size % 9 == 4)
                text += std::to_string(size) + "," + std::string(static_cast<std::size_t>(size), 'n') + end;
            else if (size % 9 == 7)
                text += std::to_string(size) + ",\"a," + std::string(static_cast<std::size_t>(size), 'q') +
                        "\",3,T" + end;
            else if (size % 11 == 5)
                text += std::to_string(size) + ",x,notanumber,T" + end;
            else
                text += std::to_string(size) + "," + std::string(static_cast<std::size_t>(size), 'n') + "," +
                        std::to_string(size * 3) + (size % 2 ? ",T" : ",F") + end;
        }
        texts.push_back(text);
        texts.push_back(text + "99,last,1,T");  // no final line end, inside the last block
        texts.push_back(text + "7,\"q\",1,T");  // a quoted cell keeps its quotes
    }
    texts.push_back("");
    texts.push_back("\xEF\xBB\xBFId,Name\r\n\r\n");
    texts.push_back("\n\n\nId,Name\nx\ny\n1,a\n");

    for (const std::string& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text.substr(0, 60)));
        std::string_view content(text);
        // ModelListWithContent is given the text with its byte-order mark, but ByteLoopLines does
        // not know the mark and would make it part of the first header, so it gets the stripped
        // view.
        if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
        const auto rows = CSVUtils::ModelListWithContent(text, 3, SampleType(), "sample.csv");
        // Taken at once, so that each log holds the messages of one read. Comparing the logs also
        // compares the line numbers in them.
        const auto rowsLog = TakeLog();
        const auto dropBlank = ByteLoopLines(content, false);
        // With three lines or fewer there is no row to parse, and the whole-text reader is
        // expected to give an empty list.
        const auto byLines = dropBlank.size() <= 3
                                 ? CSVUtils::Rows{}
                                 : CsvParser::Instance().ParseLines(dropBlank, 3, SampleType(), "sample.csv");
        EXPECT_EQ(Cells(rows), Cells(byLines));
        EXPECT_EQ(rowsLog, TakeLog());

        const std::size_t startIndex = 2;  // a blank line may take one of the skipped lines here
        // The second way to read a text: blank lines stay in the count of skipped lines, and
        // FileLines supplies the lines to compare with.
        const auto keepBlank = CSVUtils::FileLines(content);
        const auto fileRows = CsvParser::Instance().ParseText(content, CsvParser::LineCut::KeepBlank,
                                                              startIndex, SampleType(), "sample.csv");
        const auto fileLog = TakeLog();
        const auto fileByLines =
            keepBlank.size() <= startIndex
                ? CSVUtils::Rows{}
                : CsvParser::Instance().ParseLines(keepBlank, startIndex, SampleType(), "sample.csv");
        EXPECT_EQ(Cells(fileRows), Cells(fileByLines));
        EXPECT_EQ(fileLog, TakeLog());
    }

    // The quoted cells, as the format has no quoting.
    auto rows = Typed(CSVUtils::ModelListWithContent(texts[2], 3, SampleType(), "sample.csv"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()->Name, "\"q\"");
    EXPECT_EQ(Fatals("values:5  keys:4  line:7,\"a,qqqqqqq\",3,T").size(), 1u);
}

TEST_F(CsvParserTest, ATableWithMoreLinesThanLineFeedsKeepsEveryRowInOrder) {
    // Carriage returns alone end these lines, so the rows made ahead are too few many times over.
    std::string text = "Id,Name,Count,Flag\r-\r-\r";
    for (int i = 0; i < 300; ++i)
        text += std::to_string(i) + ",r" + std::to_string(i) + "," + (i % 50 ? "1" : "x") + ",T\r";
    text += "1000,last,2,F\n";
    auto rows = Typed(CSVUtils::ModelListWithContent(text, 3, SampleType(), "cr.csv"));
    ASSERT_EQ(rows.size(), 295u);
    std::size_t at = 0;
    for (int i = 0; i < 300; ++i) {
        if (i % 50 == 0) continue;
        EXPECT_EQ(rows[at]->Id, i);
        EXPECT_EQ(rows[at]->Name, "r" + std::to_string(i));
        ++at;
    }
    EXPECT_EQ(rows.back()->Id, 1000);
    const auto errors = Fatals("is not an integer");
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[1].msg, "Utils - Error --- cr.csv  line:54  column:Count  \"x\" is not an integer");
}

TEST_F(CsvParserTest, EveryPackagedTableReadsAsItsLinesDoWhateverItsLineEnds) {
    const char* dir = std::getenv("CORVANE_CONTENT_DIR");
    const std::filesystem::path folder = std::filesystem::path(dir ? dir : "content") / "config_tables";
    std::size_t tables = 0;
    for (const auto& [name, type] : CsvTableSource::FacadeTables()) {
        const std::filesystem::path path = folder / (name + ".csv");
        // A table without a packaged file is passed over; the count at the end keeps the test from
        // passing with hardly a file read.
        if (!std::filesystem::exists(path)) continue;
        ++tables;
        const std::string original = CSVUtils::GetDiskFileContent(path);
        // The types differ from table to table, so the rows are compared by their keys, in order.
        const auto lineKeys =
            Keys(CsvParser::Instance().ParseLines(ByteLoopLines(original, false), 3, *type, name));
        ASSERT_FALSE(lineKeys.empty()) << name;
        for (const char* end : {"\n", "\r\n", "\r"}) {
            const std::string text = WithLineEnds(original, end);
            EXPECT_EQ(Keys(CSVUtils::ModelListWithContent(text, 3, *type, name)), lineKeys) << name;
            // Compared with FileLines and not with lineKeys: here a blank line counts, and one
            // among the first three lines would move the place where the rows start.
            EXPECT_EQ(
                Keys(CsvParser::Instance().ParseText(text, CsvParser::LineCut::KeepBlank, 3, *type, name)),
                Keys(CsvParser::Instance().ParseLines(CSVUtils::FileLines(text), 3, *type, name)))
                << name;
        }
    }
    EXPECT_GT(tables, 50u);
    EXPECT_EQ(FatalCount(), 0u) << (logged_.empty() ? "" : logged_[0].msg);
}

// The reader builds rows without zeroing them first, so a number, boolean or enumeration member
// without an initial value would hold whatever the memory held. Under AddressSanitizer new memory
// holds the bytes 0xbe: no member of a row read from its key alone may show them (a boolean made
// of them stops the sanitized test by itself).
TEST_F(CsvParserTest, EveryTableTypesRowReadFromItsKeyAloneHoldsOnlyInitialValues) {
    const std::int32_t filledInt = static_cast<std::int32_t>(0xbebebebeu);
    float filledFloat = 0;
    double filledDouble = 0;
    std::memset(&filledFloat, 0xbe, sizeof filledFloat);
    std::memset(&filledDouble, 0xbe, sizeof filledDouble);
    // The comparison is made on JSON texts, so the fill pattern is needed as an integer, as a
    // float and as a double: the same bytes print differently in each.
    const std::vector<std::string> filled{Logic::Value::ToJson(filledInt), Logic::Value::ToJson(filledFloat),
                                          Logic::Value::ToJson(filledDouble)};
    std::size_t types = 0;
    for (const auto& [name, type] : CsvTableSource::FacadeTables()) {
        // A header with the key column alone leaves the other members at what construction gave
        // them. The cell 7 suits integer and text keys alike.
        const RawMetaColumn& key = type->KeyColumn();
        const auto read = CSVUtils::ModelListWithContent(key.ColumnName() + "\n-\n-\n7\n", 3, *type, name);
        ASSERT_EQ(read.size(), 1u) << name;
        const Logic::Object row = Logic::InPlace(*read[0]);
        ++types;
        for (const RawMetaColumn& column : type->Columns()) {
            std::string value;
            try {
                value = Logic::Value::ToJson(column.Field().Get(row));
            } catch (const Logic::InvalidCastException&) {
                continue;  // a member declared in a base reads only through the base's type
            }
            for (const std::string& garbage : filled)
                EXPECT_NE(value, garbage) << name << "." << column.MemberName() << " has no initial value";
        }
    }
    EXPECT_GT(types, 50u);
}

}  // namespace csvparsertest
