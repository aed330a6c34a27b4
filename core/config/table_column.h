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
          _title(std::move(title)),
          _type(type),
          _primaryKey(primaryKey),
          _columnIndex(columnIndex) {}

    std::int32_t ColumnIndex() const override { return _columnIndex; }
    const std::string& Name() const override { return _name; }
    const std::string& Title() const override { return _title; }
    CellType Type() const override { return _type; }
    bool PrimaryKey() const override { return _primaryKey; }

private:
    std::string _name;
    std::string _title;
    CellType _type;
    bool _primaryKey;
    std::int32_t _columnIndex;
};

}  // namespace RuvelConfig::Impl
