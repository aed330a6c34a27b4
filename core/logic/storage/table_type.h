#pragma once
// Row types of the storage service's tables: a C++ record mapped to an SQLite table by one
// declaration of its table name and columns.
//
//     struct GsEventTable { std::int32_t Id = 0; std::string Data; std::string Type; };
//     const TableType& GsEventTableType() {
//         static const TableType type = TableType::Of<GsEventTable>("gs_event", {
//             {"id", &GsEventTable::Id, ColumnMark::PrimaryKey | ColumnMark::AutoIncrement},
//             {"data", &GsEventTable::Data, ColumnMark::None, 204800},
//             {"type", &GsEventTable::Type, ColumnMark::None, 2048}});
//         return type;
//     }
//
// Rows travel as loose values holding the record (Object::Make<GsEventTable>). Table and
// column names go into SQL text, so only identifiers are accepted, and they are quoted.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/logic/object.h"
#include "core/sqlite/statement.h"

namespace Logic::Storage {

enum class ColumnMark : unsigned { None = 0, PrimaryKey = 1, AutoIncrement = 2, Indexed = 4 };
constexpr ColumnMark operator|(ColumnMark a, ColumnMark b) {
    return static_cast<ColumnMark>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasMark(ColumnMark marks, ColumnMark mark) {
    return (static_cast<unsigned>(marks) & static_cast<unsigned>(mark)) != 0;
}

// Letters, digits and "_", not starting with a digit, at most 128 characters.
bool IsIdentifier(std::string_view name);
// The name in double quotes; std::invalid_argument when it is not an identifier.
std::string QuoteIdentifier(std::string_view name);

enum class ColumnKind { Integer, BigInteger, Real, Text };

class TableColumn {
public:
    // A public data member of type bool, std::int32_t, std::int64_t, float, double or
    // std::string; `maxLength` (0: none) declares a text column as varchar(maxLength).
    template <class Row, class M>
    TableColumn(std::string name, M Row::*member, ColumnMark marks = ColumnMark::None, int maxLength = 0)
        : name_(std::move(name)),
          kind_(KindOf<M>()),
          marks_(marks),
          maxLength_(maxLength),
          owner_(&typeid(Row)) {
        bind_ = [member](core::sqlite::Statement& s, int index, const Object& row) {
            const M& value = Cast<Row>(row).*member;
            if constexpr (std::is_same_v<M, std::string>) {
                s.Bind(index, std::string_view(value));
            } else if constexpr (std::is_floating_point_v<M>) {
                s.Bind(index, static_cast<double>(value));
            } else {
                s.Bind(index, static_cast<std::int64_t>(value));
            }
        };
        read_ = [member](const core::sqlite::Statement& s, int column, const Object& row) {
            M& value = Cast<Row>(row).*member;
            if constexpr (std::is_same_v<M, std::string>) {
                value = s.ColumnText(column);
            } else if constexpr (std::is_floating_point_v<M>) {
                value = static_cast<M>(s.ColumnDouble(column));
            } else if constexpr (std::is_same_v<M, bool>) {
                value = s.ColumnInt64(column) != 0;
            } else {
                value = static_cast<M>(s.ColumnInt64(column));
            }
        };
    }

    const std::string& Name() const { return name_; }
    ColumnKind Kind() const { return kind_; }
    ColumnMark Marks() const { return marks_; }
    bool Is(ColumnMark mark) const { return HasMark(marks_, mark); }
    int MaxLength() const { return maxLength_; }
    const std::type_info& Owner() const { return *owner_; }

    // The column's part of CREATE TABLE: "\"id\" integer primary key autoincrement not null".
    std::string Declaration() const;
    // The member of a boxed row: bound as parameter `index`, or read from result column `column`.
    // Both throw std::invalid_argument for a row of another type.
    void Bind(core::sqlite::Statement& statement, int index, const Object& row) const {
        bind_(statement, index, row);
    }
    void Read(const core::sqlite::Statement& statement, int column, const Object& row) const {
        read_(statement, column, row);
    }

private:
    template <class M>
    static constexpr ColumnKind KindOf() {
        static_assert(std::is_same_v<M, bool> || std::is_same_v<M, std::int32_t> ||
                          std::is_same_v<M, std::int64_t> || std::is_same_v<M, float> ||
                          std::is_same_v<M, double> || std::is_same_v<M, std::string>,
                      "a column is bool, std::int32_t, std::int64_t, float, double or std::string");
        if constexpr (std::is_same_v<M, std::string>)
            return ColumnKind::Text;
        else if constexpr (std::is_floating_point_v<M>)
            return ColumnKind::Real;
        else if constexpr (std::is_same_v<M, std::int64_t>)
            return ColumnKind::BigInteger;
        else
            return ColumnKind::Integer;
    }
    template <class Row>
    static Row& Cast(const Object& row) {
        if (Row* held = row.As<Row>()) return *held;
        throw std::invalid_argument("a row of another type than its table's");
    }

    std::string name_;
    ColumnKind kind_;
    ColumnMark marks_;
    int maxLength_;
    const std::type_info* owner_;
    std::function<void(core::sqlite::Statement&, int, const Object&)> bind_;
    std::function<void(const core::sqlite::Statement&, int, const Object&)> read_;
};

// A table's declaration; cheap to copy, so it travels boxed (Object::Make<TableType>).
class TableType {
public:
    // Throws std::invalid_argument for a name or column name that is not an identifier, two
    // columns of one name, a column of another record, more than one primary key, or an
    // autoincrement that is not on an integer primary key.
    template <class Row>
    static TableType Of(std::string name, std::vector<TableColumn> columns) {
        static_assert(std::is_default_constructible_v<Row> && std::is_copy_constructible_v<Row>,
                      "a row type needs a parameterless constructor and a copy");
        return TableType(std::move(name), std::move(columns), typeid(Row),
                         [] { return Object::Make<Row>(); });
    }

    const std::string& Name() const;
    const std::vector<TableColumn>& Columns() const;
    const std::type_info& RowType() const;
    bool IsRow(const Object& row) const { return !row.IsNull() && row.Type() == RowType(); }
    // A new default row, boxed.
    Object NewRow() const;
    // Null when the table has none.
    const TableColumn* PrimaryKey() const;
    // By name, ignoring ASCII case as SQLite does.
    const TableColumn* FindColumn(std::string_view name) const;

private:
    struct Impl;
    TableType(std::string name, std::vector<TableColumn> columns, const std::type_info& row,
              std::function<Object()> make);
    std::shared_ptr<const Impl> impl_;
};

}  // namespace Logic::Storage
