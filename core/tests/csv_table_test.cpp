/*
 * Pins down the csv table code from raw text to filled structs: splitting text into rows,
 * converting cells by type name, building keyed tables, merging two tables and reading rows into
 * records. A table text starts with three header rows (names, titles, types) and data rows follow;
 * Parse feeds such a text to the table with the default resolver. Lookups and expected cells
 * depend on the type held as well as on the value, so the integer widths written in the tests
 * matter. Malformed input is expected as a TableException, whose line number counts the physical
 * lines of the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "core/config/csv_reader.h"
#include "core/config/table.h"
#include "core/config/table_column.h"
#include "core/config/table_exception.h"
#include "core/config/table_row.h"
#include "core/config/type_resolver.h"
#include "core/logic/fields.h"

namespace csv_table_test {

using RuvelConfig::CellType;
using RuvelConfig::CellValue;
using RuvelConfig::ITable;
using RuvelConfig::ITableColumn;
using RuvelConfig::ITableRow;
using RuvelConfig::TableException;
using RuvelConfig::Impl::CsvReader;
using RuvelConfig::Impl::CsvRow;
using RuvelConfig::Impl::Table;
using RuvelConfig::Impl::TableColumn;
using RuvelConfig::Impl::TableRow;
using RuvelConfig::Impl::TypeResolver;
using Rows = std::vector<CsvRow>;

// Copies each row while the walk stands on it, because the reader is local and ends with this
// function.
Rows ReadAll(const std::string& text) {
    CsvReader reader(text);
    Rows rows;
    for (const CsvRow& row : reader) rows.push_back(row);
    return rows;
}

// Leaves out the key-column argument, so the default keying applies: the first starred name, or
// the first column when no name has a star. A malformed text throws out of here and fails the
// calling test.
std::unique_ptr<Table> Parse(const std::string& text) {
    return Table::ParseCsv(text, TypeResolver::Default(), "sample");
}

// ---------------------------------------------------------------------------------------------
// Rows of text

struct ReadCase {
    const char* what;
    std::string text;
    Rows rows;
};

// A row ends at a line feed, and a carriage return just before it is dropped, while both are kept
// inside quotes. Lines that are blank or hold just a carriage return give no row, but a line of
// commas does: ",," is three empty cells. A missing last line feed loses nothing, so "a," still
// ends in an empty cell.
TEST(CsvTableReader, SplitsTextIntoRowsOfCells) {
    // Quotes may open and close anywhere in a cell and only switch the meaning of commas and line
    // breaks: ab"c,d"e"f" joins to abc,def. Two quotes in a row give one quote character even
    // where no quoted part is open, so "" between commas is a cell holding a quote, not an empty
    // cell. A quote left open runs to the end of the text, and alone it gives no row at all.
    const ReadCase cases[] = {
        {"line feeds", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"carriage return and line feed", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"carriage return kept inside quotes", "\"x\ry\",z\r\n", {{"x\ry", "z"}}},
        {"blank and carriage-return-only lines", "a\n\n\r\n\nb\n", {{"a"}, {"b"}}},
        {"only commas", ",,\n", {{"", "", ""}}},
        {"trailing comma", "a,\n", {{"a", ""}}},
        {"last row without line feed", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"last cell empty without line feed", "a,", {{"a", ""}}},
        {"quoted comma and line feed", "\"a,b\nc\",d\ne\n", {{"a,b\nc", "d"}, {"e"}}},
        {"two quotes between commas", "x,\"\",y\n", {{"x", "\"", "y"}}},
        {"doubled quote inside quotes", "\"a\"\"b\",c\n", {{"a\"b", "c"}}},
        {"quoted parts anywhere in a cell", "ab\"c,d\"e\"f\"\n", {{"abc,def"}}},
        {"nothing trimmed", " a , b \n", {{" a ", " b "}}},
        {"quote left open at the end", "a\n\"b,c", {{"a"}, {"b,c"}}},
        {"lone open quote", "\"", {}},
        {"empty text", "", {}},
        {"blank lines only", "\n\r\n\n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadAll(c.text), c.rows) << c.what;
}

// The text has five lines: a on 1, a quoted cell across 2 and 3, a blank 4 and d on 5. A row
// reports the line on which it starts.
TEST(CsvTableReader, EveryWalkStartsAtTheBeginningAndResetRestarts) {
    CsvReader reader("a\n\"b\nc\"\n\nd");
    const Rows expected{{"a"}, {"b\nc"}, {"d"}};
    EXPECT_EQ(ReadAll("a\n\"b\nc\"\n\nd"), expected);

    auto rows = reader.GetEnumerator();
    // Before the first MoveNext, and again after the last, there is no current row and Current
    // answers null, so it must not be dereferenced there.
    EXPECT_EQ(rows.Current(), nullptr);
    std::vector<int> lines;
    while (rows.MoveNext()) lines.push_back(rows.CurrentLine());
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 5}));  // a quoted line feed and a blank line both count
    EXPECT_EQ(rows.Current(), nullptr);
    // A finished walk stays finished until Reset.
    EXPECT_FALSE(rows.MoveNext());

    // Reset takes the line count back too; otherwise the first row would report a line past 1.
    rows.Reset();
    ASSERT_TRUE(rows.MoveNext());
    EXPECT_EQ(*rows.Current(), (CsvRow{"a"}));
    EXPECT_EQ(rows.CurrentLine(), 1);

    // The reader's own walk is independent of the enumerator above, which still stands on the
    // first row.
    Rows again;
    for (const CsvRow& row : reader) again.push_back(row);
    EXPECT_EQ(again, expected);
}

// ---------------------------------------------------------------------------------------------
// Types and conversions

TEST(CsvTableTypes, TypeNamesAreExactAndEverythingElseIsText) {
    const std::pair<const char*, CellType> cases[] = {
        {"int", CellType::Int},       {"long", CellType::Long},       {"float", CellType::Float},
        {"double", CellType::Double}, {"boolean", CellType::Boolean}, {"bool", CellType::Boolean},
        {"Int", CellType::String},    {"BOOL", CellType::String},     {"", CellType::String},
        {"string", CellType::String}, {" int", CellType::String},     {"int32", CellType::String},
    };
    // Names are matched with their case and spaces as written. An unknown name is no error:
    // "int32" or "Int" quietly makes a text column.
    for (const auto& [name, type] : cases) EXPECT_EQ(TypeResolver::Default().GetType(name), type) << name;
}

struct TextCase {
    std::string text;
    CellType type;
    CellValue expected;  // the alternative held counts too
};

// A number must use up the whole cell, apart from blanks around it and one leading sign; otherwise
// the result is zero of the column's type, never an exception. Overflow counts as unreadable:
// 2147483648 is one past the 32-bit maximum and gives 0 instead of wrapping to a negative.
// Booleans follow a fixed list of spellings without trimming, so "T" and "TRUE" are true while
// "True", "t" and " true" are false.
TEST(CsvTableTypes, TextCellsConvertToTheirColumnTypeWithFallbacks) {
    // These fix the width of the integer held, so that 12 as Int and 12 as Long are different
    // expected values.
    constexpr auto i32 = [](std::int32_t v) { return CellValue(v); };
    constexpr auto i64 = [](std::int64_t v) { return CellValue(v); };
    // Among the floating cases, a comma is refused both as decimal sign and as thousands
    // separator, and so are hexadecimal text and an exponent without digits. 1e39 lies above the
    // float maximum of about 3.4e38 and falls back to 0 instead of infinity.
    const TextCase cases[] = {
        {"12", CellType::Int, i32(12)},
        {" -7\t", CellType::Int, i32(-7)},
        {"+5", CellType::Int, i32(5)},
        {"007", CellType::Int, i32(7)},
        {"-2147483648", CellType::Int, i32(std::numeric_limits<std::int32_t>::min())},
        {"2147483647", CellType::Int, i32(std::numeric_limits<std::int32_t>::max())},
        {"2147483648", CellType::Int, i32(0)},
        {"12.5", CellType::Int, i32(0)},
        {"1,000", CellType::Int, i32(0)},
        {"1 2", CellType::Int, i32(0)},
        {"abc", CellType::Int, i32(0)},
        {"", CellType::Int, i32(0)},
        {"-", CellType::Int, i32(0)},
        {"+-1", CellType::Int, i32(0)},
        {"--1", CellType::Int, i32(0)},
        {"12", CellType::Long, i64(12)},
        {"-9223372036854775808", CellType::Long, i64(std::numeric_limits<std::int64_t>::min())},
        {"9223372036854775807", CellType::Long, i64(std::numeric_limits<std::int64_t>::max())},
        {"9223372036854775808", CellType::Long, i64(0)},
        {"0.5", CellType::Float, CellValue(0.5f)},
        {"0.1", CellType::Double, CellValue(0.1)},
        {"0.1", CellType::Float, CellValue(0.1f)},
        {" -.5e1 ", CellType::Double, CellValue(-5.0)},
        {"+2.", CellType::Double, CellValue(2.0)},
        {"1E3", CellType::Float, CellValue(1000.0f)},
        {"1,000.5", CellType::Double, CellValue(0.0)},
        {"0,5", CellType::Double, CellValue(0.0)},
        {"0x10", CellType::Double, CellValue(0.0)},
        {"1e", CellType::Double, CellValue(0.0)},
        {"1e39", CellType::Float, CellValue(0.0f)},
        {"true", CellType::Boolean, CellValue(true)},
        {"1", CellType::Boolean, CellValue(true)},
        {"yes", CellType::Boolean, CellValue(true)},
        {"TRUE", CellType::Boolean, CellValue(true)},
        {"YES", CellType::Boolean, CellValue(true)},
        {"T", CellType::Boolean, CellValue(true)},
        {"True", CellType::Boolean, CellValue(false)},
        {"t", CellType::Boolean, CellValue(false)},
        {" true", CellType::Boolean, CellValue(false)},
        {"2", CellType::Boolean, CellValue(false)},
        {"", CellType::Boolean, CellValue(false)},
        {"text", CellType::String, CellValue(std::string("text"))},
        {"", CellType::String, CellValue(std::string())},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypeResolver::Default().GetValue(c.text, c.type), c.expected)
            << '"' << c.text << "\" as " << RuvelConfig::CellTypeName(c.type);
    }
}

TEST(CsvTableTypes, ConversionsOfNonTextValuesNeverFail) {
    using R = TypeResolver;
    // A default-made value is null. It converts to zero or false, but as text it stays absent
    // instead of becoming an empty string.
    const CellValue null;
    EXPECT_EQ(R::IntValue(null), 0);
    EXPECT_EQ(R::DoubleValue(null), 0.0);
    EXPECT_FALSE(R::BooleanValue(null));
    EXPECT_EQ(R::StringValue(null), std::nullopt);
    EXPECT_EQ(TypeResolver::Default().GetValue(null, CellType::String), null);

    // A too wide integer is cut to its low bits, while a floating value out of range falls back to
    // 0, as 1e10 does below; the two must not be unified. Fractions are dropped toward zero, so
    // -3.9 gives -3.
    EXPECT_EQ(R::IntValue(std::int64_t{0x1'0000'0005}), 5);  // low 32 bits
    EXPECT_EQ(R::IntValue(std::int64_t{-1}), -1);
    EXPECT_EQ(R::LongValue(std::int32_t{-3}), -3);
    EXPECT_EQ(R::IntValue(3.9), 3);
    EXPECT_EQ(R::IntValue(-3.9f), -3);
    // -2.5e18 has an exact double form, so the result can be compared digit for digit.
    EXPECT_EQ(R::LongValue(-2.5e18), -2'500'000'000'000'000'000);
    EXPECT_EQ(R::IntValue(1e10), 0);
    EXPECT_EQ(R::LongValue(1e19), 0);
    EXPECT_EQ(R::IntValue(std::nan("")), 0);
    EXPECT_EQ(R::IntValue(true), 1);
    EXPECT_EQ(R::FloatValue(0.1), 0.1f);
    EXPECT_EQ(R::DoubleValue(std::int64_t{1} << 60), 1152921504606846976.0);

    // Both signs of zero are false.
    EXPECT_FALSE(R::BooleanValue(0.0));
    EXPECT_FALSE(R::BooleanValue(-0.0f));
    // The low 32 bits of this value are all zero, so a conversion that went through a 32-bit
    // integer first would answer false. In the same way 0.25 would be lost if it were truncated
    // before the test.
    EXPECT_TRUE(R::BooleanValue(std::int64_t{1} << 40));
    EXPECT_TRUE(R::BooleanValue(0.25));

    EXPECT_EQ(R::StringValue(true), "true");  // read back as true by BooleanValue
    EXPECT_EQ(R::StringValue(std::int32_t{-12}), "-12");
    EXPECT_EQ(R::StringValue(std::int64_t{1} << 40), "1099511627776");
    // The text is the shortest that reads back as the same float. Widening to double before
    // writing would give 0.10000000149011612.
    EXPECT_EQ(R::StringValue(0.1f), "0.1");
    EXPECT_EQ(R::StringValue(2.5), "2.5");
}

// Numbers are read and written the same way whatever locale the process has chosen.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with the value 3 means groups of three digits, so a stream using this locale
    // writes 1234.5 as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

// Code that read or wrote through default streams would take "0,5" as a half and "1.000" as a
// thousand here. The expected zeros show that both stay unreadable.
TEST(CsvTableTypes, NumbersUseTheCLocaleWhateverTheGlobalLocale) {
    // The new locale takes ownership of the facet through its reference count, so nothing deletes
    // it here. The call answers the locale that was global before, which is needed at the end.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(TypeResolver::FloatValue(std::string("0.5")), 0.5f);
    EXPECT_EQ(TypeResolver::DoubleValue(std::string("0,5")), 0.0);
    EXPECT_EQ(TypeResolver::IntValue(std::string("1.000")), 0);
    EXPECT_EQ(TypeResolver::StringValue(1234.5), "1234.5");
    // The global locale belongs to the whole process and would leak into later tests. The checks
    // above are EXPECT and not ASSERT, because a failed ASSERT would return before this line.
    std::locale::global(previous);
}

// ---------------------------------------------------------------------------------------------
// Tables

TEST(CsvTableParse, BuildsTypedColumnsAndRowsKeyedByTheStarredColumn) {
    // The names row sets the width to eight columns. The types row and the first data row have a
    // ninth cell each, which is dropped without an error. "Int" is not a known type name, so the
    // loop column stays text and its 3 is kept as "3". The blank line between the data rows gives
    // no row and takes no row index.
    auto table = Parse(
        "name,*id,volume,loop,weight,on,big,extra\r\n"
        "Name,Id,Volume,Loop count,Weight,On,Big,\r\n"
        "string,int,float,Int,double,bool,long,int,surplus\r\n"
        "click,7,0.5,3,0.1,T,9000000000,1,ignored\r\n"
        "\r\n"
        "\"pop, loud\",8,1,x,2,no,-1,2\r\n");

    const auto& columns = table->Columns();
    ASSERT_EQ(columns.size(), 8u);
    EXPECT_EQ(columns[1]->Name(), "*id");
    EXPECT_EQ(columns[3]->Title(), "Loop count");
    EXPECT_EQ(columns[7]->Title(), "");
    const CellType types[] = {CellType::String, CellType::Int,     CellType::Float, CellType::String,
                              CellType::Double, CellType::Boolean, CellType::Long,  CellType::Int};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i]->ColumnIndex(), static_cast<std::int32_t>(i));
        EXPECT_EQ(columns[i]->Type(), types[i]) << i;
        EXPECT_EQ(columns[i]->PrimaryKey(), i == 1) << i;
    }
    // The star marks the key but remains part of the name, so a lookup has to include it. An
    // unknown name answers -1.
    EXPECT_EQ(table->GetColumnIndex("*id"), 1);
    EXPECT_EQ(table->GetColumnIndex("id"), -1);
    EXPECT_EQ(table->GetColumnIndex("surplus"), -1);

    ASSERT_EQ(table->Rows().size(), 2u);
    const ITableRow& click = *table->Rows()[0];
    EXPECT_EQ(click.RowIndex(), 0);
    EXPECT_EQ(click.Get(0), CellValue(std::string("click")));
    EXPECT_EQ(click.Get(2), CellValue(0.5f));
    EXPECT_EQ(click.Get(3), CellValue(std::string("3")));
    EXPECT_EQ(click.Get(4), CellValue(0.1));
    EXPECT_EQ(click.Get(5), CellValue(true));
    EXPECT_EQ(click.Get(6), CellValue(std::int64_t{9'000'000'000}));
    EXPECT_TRUE(RuvelConfig::IsNull(click.Get(8)));  // the surplus cell is not kept
    // An index outside the row answers null on either side instead of throwing.
    EXPECT_TRUE(RuvelConfig::IsNull(click.Get(-1)));

    // The key column is int, so the key is passed as a 32-bit integer. Another width would not
    // match.
    const ITableRow* pop = table->GetRow(std::int32_t{8});
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->RowIndex(), 1);
    EXPECT_EQ(pop->Get(0), CellValue(std::string("pop, loud")));
    EXPECT_EQ(pop->Get(5), CellValue(false));
    // The lookup answers the row object that the table holds, not a copy.
    EXPECT_EQ(table->GetRow(std::int32_t{7}), &click);
    EXPECT_EQ(table->GetRow(std::int32_t{9}), nullptr);
    EXPECT_EQ(table->GetRow(CellValue()), nullptr);
}

TEST(CsvTableParse, WithoutAStarTheFirstColumnIsTheKeyAndKeysMatchInType) {
    // The star on the third column takes the key role away from the first.
    auto table = Parse("id,label,*later\nI,L,X\nint,string,string\n1,one,a\n2,two,b\n");
    EXPECT_FALSE(table->Columns()[0]->PrimaryKey());
    EXPECT_TRUE(table->Columns()[2]->PrimaryKey());  // the first starred name, wherever it is

    auto unstarred = Parse("id,label\nI,L\nint,string\n1,one\n2,two\n");
    EXPECT_TRUE(unstarred->Columns()[0]->PrimaryKey());
    EXPECT_FALSE(unstarred->Columns()[1]->PrimaryKey());
    ASSERT_NE(unstarred->GetRow(std::int32_t{2}), nullptr);
    EXPECT_EQ(unstarred->GetRow(std::int32_t{2})->Get(1), CellValue(std::string("two")));
    // The int column stores 32-bit keys, so neither a 64-bit 2 nor the text "2" finds the row,
    // though both denote the same number.
    EXPECT_EQ(unstarred->GetRow(std::int64_t{2}), nullptr);
    EXPECT_EQ(unstarred->GetRow(std::string("2")), nullptr);

    // Only the first star counts; the second column stays an ordinary one and its values cannot be
    // looked up.
    auto twoStars = Parse("*a,*b\nA,B\nstring,string\nx,y\n");
    EXPECT_TRUE(twoStars->Columns()[0]->PrimaryKey());
    EXPECT_FALSE(twoStars->Columns()[1]->PrimaryKey());
    EXPECT_NE(twoStars->GetRow(std::string("x")), nullptr);
    EXPECT_EQ(twoStars->GetRow(std::string("y")), nullptr);

    // The three header rows are enough for a table, even when the last has no line feed.
    auto headerOnly = Parse("a\nA\nint");
    EXPECT_EQ(headerOnly->Columns().size(), 1u);
    EXPECT_TRUE(headerOnly->Rows().empty());
}

TEST(CsvTableParse, FloatingKeysMatchByValueIncludingNaN) {
    auto table = Parse("*k\nK\ndouble\nnan\n-0\n2.5\n");
    // NaN is unequal to itself under ==, so a plain comparison would never find this row. Keys
    // need their own rule, under which NaN matches NaN and -0 matches 0.
    EXPECT_EQ(table->GetRow(std::nan("")), table->Rows()[0].get());
    EXPECT_EQ(table->GetRow(0.0), table->Rows()[1].get());
    EXPECT_EQ(table->GetRow(2.5), table->Rows()[2].get());
    // 2.5 is exact in both types, so it is only the type that makes this lookup miss.
    EXPECT_EQ(table->GetRow(2.5f), nullptr);

    // The same rule applies to duplicates: two spellings of NaN are one key, and so are 0 and -0.
    EXPECT_THROW(Parse("*k\nK\nfloat\nnan\nNAN\n"), TableException);
    EXPECT_THROW(Parse("*k\nK\nfloat\n0\n-0\n"), TableException);
}

TEST(CsvTableParse, AnUnkeyedTableKeepsRepeatedValuesAsRowsInFileOrder) {
    // Without a key column the star has no effect: two rows with id 1 are accepted, no column is
    // marked as key, and GetRow finds nothing.
    auto table = Table::ParseCsv("*id,v\nI,V\nint,int\n1,2\n1,3\n", TypeResolver::Default(), "sample",
                                 Table::KeyColumn::None);
    ASSERT_EQ(table->Rows().size(), 2u);
    EXPECT_EQ(table->Rows()[1]->Get(1), CellValue(std::int32_t{3}));
    EXPECT_FALSE(table->Columns()[0]->PrimaryKey());
    EXPECT_EQ(table->GetRow(std::int32_t{1}), nullptr);
    EXPECT_THROW(
        Table::ParseCsv("v,v\nA,B\nint,int\n", TypeResolver::Default(), "sample", Table::KeyColumn::None),
        TableException)
        << "column names still may not repeat";
}

struct BadTable {
    const char* what;
    std::string text;
    // Counted from 1; for a bad row it is the line on which the row starts.
    int line;
    // A part of the message, looked for anywhere after the common prefix.
    std::string detail;
};

TEST(CsvTableErrors, MalformedTablesNameTheTableAndTheLine) {
    const BadTable cases[] = {
        {"empty text", "", 1, "not support csv format"},
        {"blank lines only", "\n\n", 3, "not support csv format"},
        {"names only", "a,b\n", 2, "not support csv format"},
        {"no types row", "a,b\nA,B\n\n", 4, "not support csv format"},
        {"short titles", "a,b\nA\nint,int\n", 2, "the titles row has 1 cell for 2 columns"},
        {"short types", "a,b,c\nA,B,C\r\n\r\nint,int\r\n", 4, "the types row has 2 cells for 3 columns"},
        {"short data row", "a,b\nA,B\nint,int\n1,2\n3\n", 5, "the row has 1 cell for 2 columns"},
        {"short row after a quoted line feed", "a,b\nA,B\nint,string\n1,\"x\ny\"\n2\n", 6,
         "the row has 1 cell"},
        {"duplicate column name", "id,v,v\nI,V,W\nint,int,int\n", 1,
         "column name \"v\" is used by columns 2 and 3"},
        {"duplicate starred name", "*id,x,*id\nI,X,J\nint,int,int\n", 1, "column name \"*id\""},
        {"duplicate key", "*id,v\nI,V\nint,int\n1,2\n\n1,3\n", 6,
         "primary key \"1\" of column \"*id\" is already on line 4"},
        {"texts that both convert to 0", "id\nI\nint\nx\ny\n", 5, "primary key \"0\""},
        {"duplicate text key", "k,v\nK,V\n,1\n\"a\nb\",2\n\"a\nb\",3\n", 6, "is already on line 4"},
    };
    for (const auto& c : cases) {
        try {
            Table::ParseCsv(c.text, TypeResolver::Default(), "audio_sources");
            // Reached only if the text was accepted, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.what << ": parsed";
        } catch (const TableException& e) {
            EXPECT_EQ(e.TableName(), "audio_sources") << c.what;
            EXPECT_EQ(e.Line(), c.line) << c.what << ": " << e.what();
            const std::string message = e.what();
            // A reverse search limited to position 0 finds the text only at the start, so this is
            // a prefix test.
            EXPECT_EQ(message.rfind("csv table \"audio_sources\", line " + std::to_string(c.line) + ": ", 0),
                      0u)
                << message;
            EXPECT_NE(message.find(c.detail), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(CsvTableErrors, TablesBuiltByHandFailOnDuplicateNamesAndKeys) {
    // Builds a table without any text. The first column is the key, each column is declared Int
    // whatever the keys hold, and a row has a single cell, its key.
    auto build = [](std::vector<std::string> names, std::vector<CellValue> keys) {
        std::vector<std::unique_ptr<ITableColumn>> columns;
        for (std::size_t i = 0; i < names.size(); ++i) {
            columns.push_back(std::make_unique<TableColumn>(names[i], CellType::Int, "", i == 0,
                                                            static_cast<std::int32_t>(i)));
        }
        std::vector<std::unique_ptr<ITableRow>> rows;
        for (std::size_t j = 0; j < keys.size(); ++j) {
            rows.push_back(
                std::make_unique<TableRow>(static_cast<std::int32_t>(j), std::vector<CellValue>{keys[j]}));
        }
        // The constructor takes over both lists and does the duplicate checks, so the exceptions
        // below come from this line.
        return Table(std::move(columns), std::move(rows));
    };
    // Column names are checked even when there are no rows.
    EXPECT_THROW(build({"a", "a"}, {}), TableException);
    try {
        // The two nulls between the equal keys pass, and the fourth row clashes with the first,
        // which is row 0. With no text behind the table the line is 0, and the message leaves out
        // table name and line and counts rows.
        build({"k"}, {std::int32_t{1}, CellValue(), CellValue(), std::int32_t{1}});
        ADD_FAILURE() << "built";
    } catch (const TableException& e) {
        EXPECT_EQ(e.Line(), 0);
        EXPECT_STREQ(e.what(), "csv table: primary key \"1\" of column \"k\" is already on row 0");
    }
    // Null keys are not indexed, so they never clash; distinct types never clash either.
    Table table = build({"k"}, {CellValue(), CellValue(), std::int32_t{1}, std::int64_t{1}});
    // The type held by the cell decides, not the declared Int: the 64-bit 1 finds the fourth row
    // and not the third.
    EXPECT_EQ(table.GetRow(std::int64_t{1}), table.Rows()[3].get());
}

// ---------------------------------------------------------------------------------------------
// Records

struct AudioSource {
    std::string Id;
    // The defaults here and below differ from what an empty cell would convert to, so a member
    // overwritten by mistake shows up.
    std::string Clip = "none";
    std::int32_t Priority = -1;
    std::int64_t Size = 0;
    float Volume = 1;
    double Pitch = 0;
    bool Loop = false;
    std::int32_t Untouched = 42;
    Logic::Object Anything;
};
// The optional third entry is the name under which a member looks for its column, star included.
// Members without it are matched by their own name.
LOGIC_FIELDS(AudioSource, {"Id", &AudioSource::Id, "*id"}, {"Clip", &AudioSource::Clip, "clip_path"},
             {"Priority", &AudioSource::Priority}, {"Size", &AudioSource::Size},
             {"Volume", &AudioSource::Volume}, {"Pitch", &AudioSource::Pitch}, {"Loop", &AudioSource::Loop},
             {"Untouched", &AudioSource::Untouched}, {"Anything", &AudioSource::Anything});
LOGIC_REGISTER(AudioSource);

TEST(CsvTableRecords, MembersAreFilledByColumnNameWithNumbersWidened) {
    // Size (long) and Volume (float) come from int columns, Pitch (double) from a float column.
    auto table = Parse(
        "*id,clip_path,Clip,Priority,Size,Volume,Pitch,Loop,Anything,Unused\n"
        "I,P,C,Pr,S,V,Pi,L,A,U\n"
        "string,string,string,int,int,int,float,bool,long,int\n"
        "click,sfx/click,wrong,3,2000000000,1,0.5,yes,9,1\n"
        "pop,sfx/pop,wrong,4,5,0,0.25,no,10,2\n");

    // Converts the rows in table order. Columns without a member, such as Unused, are ignored.
    std::vector<AudioSource> sources = table->As<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    const AudioSource& click = sources[0];
    EXPECT_EQ(click.Id, "click");
    EXPECT_EQ(click.Clip, "sfx/click");  // the JSON name wins over the member's own name
    EXPECT_EQ(click.Priority, 3);
    // The value fits the 32-bit column it was read as and is widened afterwards. A larger one
    // would already have become 0 when the cell was converted.
    EXPECT_EQ(click.Size, 2'000'000'000);
    EXPECT_EQ(click.Volume, 1.0f);
    EXPECT_EQ(click.Pitch, 0.5);
    EXPECT_TRUE(click.Loop);
    EXPECT_EQ(click.Untouched, 42);
    // An Object member accepts the cell as it is, so it holds the 64-bit integer of its long
    // column.
    ASSERT_TRUE(click.Anything.Is<std::int64_t>());
    EXPECT_EQ(*click.Anything.As<std::int64_t>(), 9);
    EXPECT_EQ(sources[1].Id, "pop");
    EXPECT_FALSE(sources[1].Loop);

    AudioSource pop = table->As<AudioSource>(*table->GetRow(std::string("pop")));
    EXPECT_EQ(pop.Priority, 4);
    EXPECT_EQ(pop.Pitch, 0.25);

    // No column matches a member here; that is no error, and the members keep their defaults.
    auto sparse = Parse("other\nO\nint\n1\n");
    AudioSource defaults = sparse->As<AudioSource>(*sparse->Rows()[0]);
    EXPECT_EQ(defaults.Clip, "none");
    EXPECT_EQ(defaults.Priority, -1);
}

struct Narrow {
    std::int32_t Count = 0;
    std::int64_t Total = 0;
    float Ratio = 0;
    bool Flag = false;
    std::string Label;
    std::uint32_t Mask = 0;
    std::vector<std::int32_t> List;
    // A method can be listed as a field, but there is nothing to store a cell in, so a column with
    // its name must fail.
    std::int32_t Fixed() const { return 1; }
};
LOGIC_FIELDS(Narrow, {"Count", &Narrow::Count}, {"Total", &Narrow::Total}, {"Ratio", &Narrow::Ratio},
             {"Flag", &Narrow::Flag}, {"Label", &Narrow::Label}, {"Mask", &Narrow::Mask},
             {"List", &Narrow::List}, {"Fixed", &Narrow::Fixed});
LOGIC_REGISTER(Narrow);

TEST(CsvTableRecords, CellsThatDoNotFitTheirMemberFailNamingTheLine) {
    // Each pair is a member and a column type it refuses. The cell is 1 throughout, which would
    // fit almost any of them by value, so the refusal rests on the types: a long does not narrow
    // to an int, a double not to a float, and text is not parsed into a number.
    const std::pair<std::string, std::string> cases[] = {
        {"Count", "string"}, {"Count", "long"},   {"Count", "float"}, {"Count", "bool"},
        {"Total", "double"}, {"Ratio", "double"}, {"Flag", "int"},    {"Label", "int"},
        {"Mask", "int"},     {"List", "string"},  {"Fixed", "int"},
    };
    for (const auto& [column, type] : cases) {
        auto table = Parse("*k," + column + "\nK,C\nint," + type + "\n\n1,1\n");
        try {
            table->As<Narrow>();
            ADD_FAILURE() << column << " from " << type;
        } catch (const TableException& e) {
            EXPECT_EQ(e.Line(), 5) << e.what();
            EXPECT_NE(std::string(e.what()).find("the member " + column + " of "), std::string::npos)
                << e.what();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Merging tables

TEST(CsvTableUpdate, AppendsTheOtherTablesColumnsAndRows) {
    auto sounds = Parse("*id,volume\nI,V\nstring,float\nclick,0.5\n");
    auto extras = Parse("*code,note\nC,N\nint,string\n7,seven\n");
    // The result has the columns of both tables side by side and the rows one after the other.
    // Each row gets fallbacks in the columns it did not have.
    std::unique_ptr<ITable> merged = sounds->Update(*extras, TypeResolver::Default());

    ASSERT_EQ(merged->Columns().size(), 4u);
    // Columns of the second table move up by the two columns in front of them.
    EXPECT_EQ(merged->GetColumnIndex("*code"), 2);
    EXPECT_EQ(merged->Columns()[3]->ColumnIndex(), 3);
    EXPECT_EQ(merged->Columns()[2]->Type(), CellType::Int);
    ASSERT_EQ(merged->Rows().size(), 2u);

    const ITableRow& click = *merged->Rows()[0];
    EXPECT_EQ(click.Get(1), CellValue(0.5f));
    EXPECT_EQ(click.Get(2), CellValue(std::int32_t{0}));  // the int fallback
    EXPECT_TRUE(RuvelConfig::IsNull(click.Get(3)));       // text falls back to null
    const ITableRow& seven = *merged->Rows()[1];
    // Row indexes are given anew: this was row 0 in its own table.
    EXPECT_EQ(seven.RowIndex(), 1);
    EXPECT_TRUE(RuvelConfig::IsNull(seven.Get(0)));
    EXPECT_EQ(seven.Get(3), CellValue(std::string("seven")));
    // The merged table is still keyed by the first table's *id. The appended row holds null there,
    // so it takes no part in the key index.
    EXPECT_EQ(merged->GetRow(std::string("click")), &click);

    // Both tables have a volume column, and names may not repeat after a merge, even though the
    // types differ.
    auto overlapping = Parse("volume\nV\nint\n3\n");
    EXPECT_THROW(sounds->Update(*overlapping, TypeResolver::Default()), TableException);
}

}  // namespace csv_table_test
