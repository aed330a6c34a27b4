// Feeds arbitrary text to the CSV table reader. A malformed table must end in TableException;
// any other exception, a crash or a broken invariant is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/csv_reader.h"
#include "core/config/table.h"
#include "core/config/table_exception.h"
#include "core/config/type_resolver.h"
#include "core/logic/fields.h"

namespace {

using RuvelConfig::CellValue;
using RuvelConfig::TableException;
using RuvelConfig::Impl::CsvReader;
using RuvelConfig::Impl::CsvRow;
using RuvelConfig::Impl::Table;
using RuvelConfig::Impl::TypeResolver;

// Members of every kind, named as short tables tend to name their columns.
struct Record {
    std::string Id;
    std::int32_t A = 0;
    std::int64_t B = 0;
    float C = 0;
    double D = 0;
    bool E = false;
    std::string F;
    Logic::Object G;
};
LOGIC_FIELDS(Record, {"Id", &Record::Id, "*id"}, {"A", &Record::A, "a"}, {"B", &Record::B, "b"},
             {"C", &Record::C, "c"}, {"D", &Record::D, "d"}, {"E", &Record::E, "e"}, {"F", &Record::F, "f"},
             {"G", &Record::G, "g"});
LOGIC_REGISTER(Record);

// A failed check aborts instead of throwing, so none of the TableException handlers can mistake it
// for a refused table.
void Check(bool holds) {
    if (!holds) std::abort();
}

// Reads the text by range-for, keeping a copy of each row, then compares an enumerator's walks
// with those copies.
void CheckReader(const std::string& text) {
    CsvReader reader(text);
    std::vector<CsvRow> first;
    for (const CsvRow& row : reader) {
        Check(!row.empty());
        first.push_back(row);
    }
    auto rows = reader.GetEnumerator();
    // The second walk shows that Reset brings back the same rows from the start.
    for (int walk = 0; walk < 2; ++walk) {
        std::size_t i = 0;
        int line = 0;
        while (rows.MoveNext()) {
            // The bound comes first: it catches a surplus row before first[i] could read past the
            // end.
            Check(i < first.size() && *rows.Current() == first[i]);
            // Lines count from at least 1 and must rise strictly with each row; gaps are allowed,
            // so 1 then 3 passes.
            Check(rows.CurrentLine() > line);
            line = rows.CurrentLine();
            ++i;
        }
        Check(i == first.size() && rows.Current() == nullptr);
        rows.Reset();
    }
}

void CheckTable(const Table& table) {
    const auto& columns = table.Columns();
    std::size_t keys = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Check(table.GetColumnIndex(columns[i]->Name()) == static_cast<std::int32_t>(i));
        keys += columns[i]->PrimaryKey();
    }
    // Exactly one key column also means at least one column, which the unbounded search below and
    // the self-update at the end depend on. Flags false, true, false give keys = 1 and key = 1.
    Check(keys == 1);
    std::int32_t key = 0;
    while (!columns[static_cast<std::size_t>(key)]->PrimaryKey()) ++key;
    for (const auto& row : table.Rows()) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            Check(!RuvelConfig::IsNull(row->Get(static_cast<std::int32_t>(i))));
        // One index past the last column answers null instead of failing: with 3 columns, Get(3).
        Check(RuvelConfig::IsNull(row->Get(static_cast<std::int32_t>(columns.size()))));
        // Comparing addresses also rules out duplicate keys, since one lookup cannot return two
        // different rows.
        Check(table.GetRow(row->Get(key)) == row.get());
        // Text forms of cells convert back without failing.
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const CellValue& cell = row->Get(static_cast<std::int32_t>(i));
            auto text = TypeResolver::StringValue(cell);
            Check(text.has_value());
            (void)TypeResolver::Default().GetValue(*text, columns[i]->Type());
        }
    }
    // The columns come from the input, so they may not fit Record; a TableException is an accepted
    // outcome here.
    try {
        (void)table.As<Record>();
    } catch (const TableException&) {
    }
    try {
        (void)table.Update(table, TypeResolver::Default());
        std::abort();  // every column is shared with itself
    } catch (const TableException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Runs outside the try, so any exception from the plain row reader, even a TableException,
    // ends the run.
    CheckReader(text);
    try {
        auto table = Table::ParseCsv(text, TypeResolver::Default(), "fuzz");
        CheckTable(*table);
    } catch (const TableException&) {
    }
    return 0;
}
