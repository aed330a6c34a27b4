/*
 * Builds a table from CSV text or from ready-made columns and rows, finds columns and rows in it,
 * and stacks two tables into a new one. ParseCsv converts the text and hands its parts to the
 * private constructor, which fills the name index and the key index that GetColumnIndex and GetRow
 * read. The key index holds plain pointers to rows owned by rows_, so a row must not be replaced
 * once the table is built. Update ends in the public constructor, so a merged table gets the same
 * duplicate checks but has no table name or line numbers.
 */
#include "core/config/table.h"

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/config/csv_reader.h"
#include "core/config/table_column.h"
#include "core/config/table_exception.h"
#include "core/config/table_row.h"
#include "core/config/type_resolver.h"

namespace RuvelConfig::Impl {

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string CellCount(std::size_t cells, std::size_t columns) {
    return std::to_string(cells) + (cells == 1 ? " cell" : " cells") + " for " + std::to_string(columns) +
           (columns == 1 ? " column" : " columns");
}

}  // namespace

std::unique_ptr<Table> Table::ParseCsv(std::string_view csvContext, const ITypeResolver& typeResolver,
                                       std::string_view tableName, KeyColumn keyColumn) {
    CsvReader reader{std::string(csvContext)};
    auto rows = reader.GetEnumerator();

    CsvRow header[3];
    int headerLines[3] = {};
    for (int i = 0; i < 3; ++i) {
        // NextLine is used for the failure because no current row exists then; text with two rows
        // fails at i = 2 and reports "found 2".
        if (!rows.MoveNext()) {
            throw TableException(
                tableName, rows.NextLine(),
                "not support csv format: the header needs three rows (names, titles, types), "
                "found " +
                    std::to_string(i));
        }
        // Copied, because Current points at the enumerator's own row, which the next MoveNext
        // replaces.
        header[i] = *rows.Current();
        headerLines[i] = rows.CurrentLine();
    }
    const CsvRow& names = header[0];
    const CsvRow& titles = header[1];
    const CsvRow& types = header[2];
    const std::size_t n = names.size();
    // The names row sets the width. Shorter rows are refused, since the loops below index up to n;
    // extra cells in longer rows are ignored.
    if (titles.size() < n) {
        throw TableException(tableName, headerLines[1], "the titles row has " + CellCount(titles.size(), n));
    }
    if (types.size() < n) {
        throw TableException(tableName, headerLines[2], "the types row has " + CellCount(types.size(), n));
    }

    // Without a star the key stays column 0; for id, *code, *alt it is 1, the first star. The star
    // remains part of the column's name.
    std::size_t key = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (names[i].starts_with('*')) {
            key = i;
            break;
        }
    }
    std::vector<std::unique_ptr<ITableColumn>> columns;
    columns.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // With KeyColumn::None no column is flagged, and the constructor then builds no key index.
        columns.push_back(std::make_unique<TableColumn>(names[i], typeResolver.GetType(types[i]), titles[i],
                                                        keyColumn == KeyColumn::Marked && i == key,
                                                        static_cast<std::int32_t>(i)));
    }

    Source source{std::string(tableName), headerLines[0], {}};
    std::vector<std::unique_ptr<ITableRow>> tableRows;
    while (rows.MoveNext()) {
        const CsvRow& cells = *rows.Current();
        if (cells.size() < n) {
            throw TableException(tableName, rows.CurrentLine(), "the row has " + CellCount(cells.size(), n));
        }
        std::vector<CellValue> values;
        values.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            values.push_back(typeResolver.GetValue(cells[i], columns[i]->Type()));
        // rowLines grows in step with tableRows, so one position names the same row in both;
        // RowLine relies on that.
        source.rowLines.push_back(rows.CurrentLine());
        tableRows.push_back(
            std::make_unique<TableRow>(static_cast<std::int32_t>(tableRows.size()), std::move(values)));
    }
    // The constructor taking a Source is private, so std::make_unique could not call it.
    return std::unique_ptr<Table>(new Table(std::move(columns), std::move(tableRows), std::move(source)));
}

Table::Table(std::vector<std::unique_ptr<ITableColumn>> columns, std::vector<std::unique_ptr<ITableRow>> rows)
    : Table(std::move(columns), std::move(rows), Source{}) {}

Table::Table(std::vector<std::unique_ptr<ITableColumn>> columns, std::vector<std::unique_ptr<ITableRow>> rows,
             Source source)
    : columns_(std::move(columns)), rows_(std::move(rows)), _source(std::move(source)) {
    const ITableColumn* keyColumn = nullptr;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const ITableColumn& column = *columns_[i];
        // try_emplace leaves an existing entry alone, so it->second is still the earlier column;
        // positions 0 and 2 are reported as columns 1 and 3.
        auto [it, added] = _columnIndexSet.try_emplace(column.Name(), static_cast<std::int32_t>(i));
        if (!added) {
            throw TableException(_source.tableName, _source.namesLine,
                                 "column name " + Quoted(column.Name()) + " is used by columns " +
                                     std::to_string(it->second + 1) + " and " + std::to_string(i + 1));
        }
        // The first flagged column wins. A merged table can hold two, and this table's own columns
        // come first there.
        if (!keyColumn && column.PrimaryKey()) keyColumn = &column;
    }
    if (!keyColumn) return;
    for (std::size_t j = 0; j < rows_.size(); ++j) {
        const CellValue& value = rows_[j]->Get(keyColumn->ColumnIndex());
        // Rows with a null key stay in rows_ but out of the index, so several may lack a key and
        // GetRow does not find them.
        if (IsNull(value)) continue;
        auto [it, added] = _tableRows.try_emplace(value, rows_[j].get());
        if (!added) {
            // Ends before j, because the stored pointer was taken from an earlier row.
            std::size_t k = 0;
            while (rows_[k].get() != it->second) ++k;
            std::string first =
                RowLine(k) > 0 ? "line " + std::to_string(RowLine(k)) : "row " + std::to_string(k);
            throw TableException(_source.tableName, RowLine(j),
                                 "primary key " + Quoted(TypeResolver::StringValue(value).value_or("")) +
                                     " of column " + Quoted(keyColumn->Name()) + " is already on " + first);
        }
    }
}

// Gives 0 for a table built without text, whose rowLines is empty.
int Table::RowLine(std::size_t position) const {
    return position < _source.rowLines.size() ? _source.rowLines[position] : 0;
}

std::pair<std::string_view, int> Table::RowSource(const ITableRow& row) const {
    std::size_t position = static_cast<std::size_t>(row.RowIndex());
    if (row.RowIndex() < 0 || position >= rows_.size() || rows_[position].get() != &row)
        return {_source.tableName, 0};
    return {_source.tableName, RowLine(position)};
}

// The name must match in full, including the star of a key column.
std::int32_t Table::GetColumnIndex(std::string_view name) const {
    auto it = _columnIndexSet.find(name);
    return it == _columnIndexSet.end() ? -1 : it->second;
}

// The key's type counts as well: a 64-bit 7 does not find a row keyed by a 32-bit 7.
const ITableRow* Table::GetRow(const CellValue& primaryKey) const {
    auto it = _tableRows.find(primaryKey);
    return it == _tableRows.end() ? nullptr : it->second;
}

// Rows are stacked, not joined: 2 columns and 3 rows updated with 1 column and 2 rows give 3
// columns and 5 rows.
std::unique_ptr<ITable> Table::Update(const ITable& table, const ITypeResolver& typeResolver) const {
    const auto& own = columns_;
    const auto& other = table.Columns();
    std::vector<std::unique_ptr<ITableColumn>> columns;
    columns.reserve(own.size() + other.size());
    // Columns are renumbered by their place in the result, so the other table's column 0 becomes 2
    // after two own columns. TableRow::Get depends on this match.
    auto copy = [&columns](const ITableColumn& column) {
        columns.push_back(std::make_unique<TableColumn>(column.Name(), column.Type(), column.Title(),
                                                        column.PrimaryKey(),
                                                        static_cast<std::int32_t>(columns.size())));
    };
    for (const auto& column : own) copy(*column);
    for (const auto& column : other) {
        // Whether a shared column keeps its type, takes the other's, or merges rows by key is
        // undecided; refuse rather than guess.
        if (GetColumnIndex(column->Name()) >= 0) {
            throw TableException(_source.tableName, 0,
                                 "cannot merge tables that share the column " + Quoted(column->Name()));
        }
        copy(*column);
    }

    std::vector<std::unique_ptr<ITableRow>> rows;
    rows.reserve(rows_.size() + table.Rows().size());
    for (const auto& row : rows_) {
        std::vector<CellValue> values;
        values.reserve(columns.size());
        for (const auto& column : own) values.push_back(row->Get(column->ColumnIndex()));
        // With TypeResolver a null turns into 0 or false here, and stays null for a string column.
        for (const auto& column : other) values.push_back(typeResolver.GetValue(CellValue(), column->Type()));
        rows.push_back(std::make_unique<TableRow>(static_cast<std::int32_t>(rows.size()), std::move(values)));
    }
    for (const auto& row : table.Rows()) {
        // Starts with one null per own column. If the key column is among them, these rows are not
        // reachable through GetRow.
        std::vector<CellValue> values(own.size());
        values.reserve(columns.size());
        for (const auto& column : other) values.push_back(row->Get(column->ColumnIndex()));
        rows.push_back(std::make_unique<TableRow>(static_cast<std::int32_t>(rows.size()), std::move(values)));
    }
    return std::make_unique<Table>(std::move(columns), std::move(rows));
}

// Must give equal hashes to keys that KeyEqual calls equal, hence the single value for all NaNs.
std::size_t Table::KeyHash::operator()(const CellValue& key) const {
    std::size_t kind = key.index();
    std::size_t hash = std::visit(
        [](const auto& value) -> std::size_t {
            using V = std::decay_t<decltype(value)>;
            // Null is not stored as a key, but GetRow may still be asked for one.
            if constexpr (std::is_same_v<V, std::monostate>) {
                return 0;
            } else if constexpr (std::is_floating_point_v<V>) {
                return std::isnan(value) ? 1 : std::hash<V>{}(value);  // -0 and 0 already hash alike
            } else {
                return std::hash<V>{}(value);
            }
        },
        key);
    // Mixing in the type index tends to separate equal numbers of different types, which are
    // different keys.
    return hash ^ (kind * 0x9e3779b97f4a7c15ULL);
}

bool Table::KeyEqual::operator()(const CellValue& a, const CellValue& b) const {
    // Checked first, so that std::get below finds the same alternative in b and cannot throw.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&b](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            const V& other = std::get<V>(b);
            if constexpr (std::is_floating_point_v<V>) {
                // By this comparison 0 and -0 are one key, so two rows holding them count as
                // duplicates.
                return value == other || (std::isnan(value) && std::isnan(other));
            } else {
                return value == other;
            }
        },
        a);
}

}  // namespace RuvelConfig::Impl
