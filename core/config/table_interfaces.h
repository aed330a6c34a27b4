#pragma once
// The contract of a configuration table: typed columns, rows of cells, lookup by primary key,
// and records filled from rows by member name.
//
// A record names its members in a field table (core/logic/fields.h); a member is read from the
// column of its JSON name when it has one, else of its own name:
//
//     struct AudioSource { std::string Id; float Volume = 1; std::int32_t LoopCount = 0; };
//     LOGIC_FIELDS(AudioSource, {"Id", &AudioSource::Id, "*id"}, {"Volume", &AudioSource::Volume},
//                  {"LoopCount", &AudioSource::LoopCount, "loop"});
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/config/cell_value.h"
#include "core/logic/fields.h"
#include "core/logic/object.h"

namespace RuvelConfig {

class IConfig {
public:
    virtual ~IConfig() = default;
};

class ITableColumn {
public:
    virtual ~ITableColumn() = default;
    virtual std::int32_t ColumnIndex() const = 0;
    virtual const std::string& Name() const = 0;
    virtual const std::string& Title() const = 0;
    virtual CellType Type() const = 0;
    virtual bool PrimaryKey() const = 0;
};

class ITableRow {
public:
    virtual ~ITableRow() = default;
    virtual std::int32_t RowIndex() const = 0;
    // The cell, or null for an index outside the row.
    virtual const CellValue& Get(std::int32_t columnIndex) const = 0;
};

class ITypeResolver {
public:
    virtual ~ITypeResolver() = default;
    virtual CellType GetType(std::string_view typeName) const = 0;
    virtual CellValue GetValue(const CellValue& value, CellType type) const = 0;
};

class ITable : public IConfig {
public:
    virtual const std::vector<std::unique_ptr<ITableColumn>>& Columns() const = 0;
    virtual const std::vector<std::unique_ptr<ITableRow>>& Rows() const = 0;
    // The column's position in Columns(), or -1.
    virtual std::int32_t GetColumnIndex(std::string_view name) const = 0;
    // The row whose key cell equals `primaryKey` in type and value, or null.
    virtual const ITableRow* GetRow(const CellValue& primaryKey) const = 0;
    // A new table: this one's columns and rows, then the other's.
    virtual std::unique_ptr<ITable> Update(const ITable& table, const ITypeResolver& typeResolver) const = 0;

    // A new T with each member that has a column set to the row's cell. A cell must fit its
    // member as it is, or widen to a larger number type; otherwise TableException. Members
    // without a column keep the values T's constructor gave them.
    template <class T>
    T As(const ITableRow& row) const {
        static_assert(Logic::detail::HasFields<T>, "As<T> fills a record with a field table (LOGIC_FIELDS)");
        Logic::Object record = Logic::Object::Make<T>();
        FillRecord(record, Logic::TypeOf<T>(), row);
        return std::move(*record.As<T>());
    }
    // One record per row, in row order.
    template <class T>
    std::vector<T> As() const {
        std::vector<T> records;
        records.reserve(Rows().size());
        for (const auto& row : Rows()) records.push_back(As<T>(*row));
        return records;
    }

protected:
    // The table's name and the row's text line, for failures; none by default.
    virtual std::pair<std::string_view, int> RowSource(const ITableRow& row) const;

private:
    void FillRecord(const Logic::Object& record, const Logic::Type& type, const ITableRow& row) const;
};

}  // namespace RuvelConfig
