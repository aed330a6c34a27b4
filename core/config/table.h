#pragma once
// A typed table read from CSV text, its columns indexed by name and its rows by primary key.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/config/table_interfaces.h"

namespace RuvelConfig::Impl {

class Table : public ITable {
public:
    // Which column keys the rows: the one whose name starts with "*", else the first; or none,
    // for a table read only as a list of rows, where a repeated value is no error.
    enum class KeyColumn { Marked, None };

    // Reads the three header rows (names, titles, types) and one row per record, the rows keyed
    // as `keyColumn` says. Malformed text throws TableException naming `tableName` and the line.
    static std::unique_ptr<Table> ParseCsv(std::string_view csvContext, const ITypeResolver& typeResolver,
                                           std::string_view tableName,
                                           KeyColumn keyColumn = KeyColumn::Marked);

    // Throws TableException when two columns share a name or two rows a key.
    Table(std::vector<std::unique_ptr<ITableColumn>> columns, std::vector<std::unique_ptr<ITableRow>> rows);

    const std::vector<std::unique_ptr<ITableColumn>>& Columns() const override { return columns_; }
    const std::vector<std::unique_ptr<ITableRow>>& Rows() const override { return rows_; }
    std::int32_t GetColumnIndex(std::string_view name) const override;
    const ITableRow* GetRow(const CellValue& primaryKey) const override;
    // The tables must not share a column name. This table's rows get GetValue of null in the
    // other's columns; the other's rows get null in this table's columns.
    std::unique_ptr<ITable> Update(const ITable& table, const ITypeResolver& typeResolver) const override;

protected:
    std::pair<std::string_view, int> RowSource(const ITableRow& row) const override;

private:
    // Where the table came from, so that failures name the table and the line.
    struct Source {
        std::string tableName;
        int namesLine = 0;
        std::vector<int> rowLines;
    };

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Keys match in type and value; NaN matches NaN, so that every stored key can be found.
    struct KeyHash {
        std::size_t operator()(const CellValue& key) const;
    };
    struct KeyEqual {
        bool operator()(const CellValue& a, const CellValue& b) const;
    };

    Table(std::vector<std::unique_ptr<ITableColumn>> columns, std::vector<std::unique_ptr<ITableRow>> rows,
          Source source);
    int RowLine(std::size_t position) const;

    std::vector<std::unique_ptr<ITableColumn>> columns_;
    std::vector<std::unique_ptr<ITableRow>> rows_;
    std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> _columnIndexSet;
    std::unordered_map<CellValue, const ITableRow*, KeyHash, KeyEqual> _tableRows;
    Source _source;
};

}  // namespace RuvelConfig::Impl
