#pragma once
// One column of a table: its name (with the "*" of a key column), title, type and position.
#include <cstdint>
#include <string>
#include <utility>

#include "core/config/table_interfaces.h"

namespace RuvelConfig::Impl {

class TableColumn : public ITableColumn {
public:
    TableColumn(std::string name, CellType type, std::string title, bool primaryKey, std::int32_t columnIndex)
        : _name(std::move(name)),
          title_(std::move(title)),
          _type(type),
          primaryKey_(primaryKey),
          columnIndex_(columnIndex) {}

    std::int32_t ColumnIndex() const override { return columnIndex_; }
    const std::string& Name() const override { return _name; }
    const std::string& Title() const override { return title_; }
    CellType Type() const override { return _type; }
    bool PrimaryKey() const override { return primaryKey_; }

private:
    std::string _name;
    std::string title_;
    CellType _type;
    bool primaryKey_;
    std::int32_t columnIndex_;
};

}  // namespace RuvelConfig::Impl
