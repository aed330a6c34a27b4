// Records filled from table rows through their field tables.
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "core/config/table_exception.h"
#include "core/config/table_interfaces.h"

namespace RuvelConfig {

namespace {

// The cell boxed as the member's type, when it is that type or a number that widens to it.
std::optional<Logic::Object> Fit(const CellValue& cell, Logic::TypeKind kind) {
    using Logic::TypeKind;
    // An empty Object still counts as a fit, so a null cell suits a member of every kind;
    // std::nullopt is what makes FillRecord fail.
    if (IsNull(cell)) return Logic::Object();  // the member's default
    // A member of kind Object takes the cell boxed as the type it already has, without widening.
    if (kind == TypeKind::Object) {
        return std::visit(
            [](const auto& value) -> Logic::Object {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                    return Logic::Object();
                } else {
                    return Logic::Object(value);
                }
            },
            cell);
    }
    // Booleans and strings match their own kind alone: a true cell does not fill an Int member,
    // and the text "5" is not parsed here.
    if (const auto* b = std::get_if<bool>(&cell)) {
        if (kind == TypeKind::Bool) return Logic::Object(*b);
    } else if (const auto* text = std::get_if<std::string>(&cell)) {
        if (kind == TypeKind::String) return Logic::Object(*text);
    } else if (const auto* i = std::get_if<std::int32_t>(&cell)) {
        // Widening to float can round: 16777217 becomes 16777216, as a float has 24 significant
        // bits. Double holds every 32-bit integer exactly.
        switch (kind) {
            case TypeKind::Int:
                return Logic::Object(*i);
            case TypeKind::Long:
                return Logic::Object(static_cast<std::int64_t>(*i));
            case TypeKind::Float:
                return Logic::Object(static_cast<float>(*i));
            case TypeKind::Double:
                return Logic::Object(static_cast<double>(*i));
            default:
                break;
        }
    } else if (const auto* l = std::get_if<std::int64_t>(&cell)) {
        // A Long cell does not fit an Int member even when its value is small, so the outcome
        // depends on the column's type and not on the data in a row.
        switch (kind) {
            case TypeKind::Long:
                return Logic::Object(*l);
            case TypeKind::Float:
                return Logic::Object(static_cast<float>(*l));
            case TypeKind::Double:
                return Logic::Object(static_cast<double>(*l));
            default:
                break;
        }
    } else if (const auto* f = std::get_if<float>(&cell)) {
        // Float to double is exact; the reverse would lose digits, so a Double cell is refused by
        // a Float member.
        if (kind == TypeKind::Float) return Logic::Object(*f);
        if (kind == TypeKind::Double) return Logic::Object(static_cast<double>(*f));
    } else if (const auto* d = std::get_if<double>(&cell)) {
        if (kind == TypeKind::Double) return Logic::Object(*d);
    }
    return std::nullopt;
}

}  // namespace

std::pair<std::string_view, int> ITable::RowSource(const ITableRow&) const {
    return {{}, 0};
}

// Walks the record's fields rather than the table's columns, so columns that no field names are
// ignored. A failure stops the walk at the first bad field.
void ITable::FillRecord(const Logic::Object& record, const Logic::Type& type, const ITableRow& row) const {
    for (const Logic::Field& field : type.Fields()) {
        const std::string& column = field.JsonName().empty() ? field.Name() : field.JsonName();
        std::int32_t index = GetColumnIndex(column);
        if (index < 0) continue;
        // Throws on each call, so the code after a failed check is not reached; dereferencing
        // value below relies on that.
        auto fail = [&](const std::string& detail) {
            auto [tableName, line] = RowSource(row);
            throw TableException(
                tableName, line,
                line > 0 ? detail : detail + " (row " + std::to_string(row.RowIndex()) + ")");
        };
        const std::string member = "the member " + field.Name() + " of " + type.Name();
        // Tested after the column lookup, so a read-only field without a column causes no failure.
        if (!field.CanWrite())
            fail("column \"" + column + "\" names " + member + ", which cannot be written");
        const CellValue& cell = row.Get(index);
        std::optional<Logic::Object> value = Fit(cell, field.FieldType().Kind());
        if (!value) {
            fail(std::string("the ") + CellTypeName(cell) + " cell of column \"" + column +
                 "\" does not fit " + member);
        }
        field.Set(record, *value);
    }
}

}  // namespace RuvelConfig
