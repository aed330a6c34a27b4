/*
 * Keeps one record's cells by value and returns them by column index, along with the row position
 * given at construction.
 */
#pragma once
// One record of a table: its cells in column order.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/config/table_interfaces.h"

namespace RuvelConfig::Impl {

class TableRow : public ITableRow {
public:
    TableRow(std::int32_t rowIndex, std::vector<CellValue> values)
        : rowIndex_(rowIndex), _values(std::move(values)) {}

    std::int32_t RowIndex() const override { return rowIndex_; }
    const CellValue& Get(std::int32_t columnIndex) const override {
        // Shared by all rows, so the reference returned for an index out of range stays valid
        // after the call.
        static const CellValue null;
        if (columnIndex < 0 || static_cast<std::size_t>(columnIndex) >= _values.size()) return null;
        return _values[static_cast<std::size_t>(columnIndex)];
    }

private:
    std::int32_t rowIndex_;
    std::vector<CellValue> _values;
};

}  // namespace RuvelConfig::Impl
