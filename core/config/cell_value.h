#pragma once
// The cells of a configuration table: one of six types, or null.
#include <cstdint>
#include <string>
#include <variant>

namespace RuvelConfig {

enum class CellType { Int, Long, Float, Double, Boolean, String };

// Alternatives in CellType order after the null state, so index() - 1 is the cell's type.
using CellValue = std::variant<std::monostate, std::int32_t, std::int64_t, float, double, bool, std::string>;

inline bool IsNull(const CellValue& value) {
    return std::holds_alternative<std::monostate>(value);
}

// "int", "long", "float", "double", "bool" or "string", for messages.
const char* CellTypeName(CellType type);

// The cell's type name, or "null", for messages.
const char* CellTypeName(const CellValue& value);

}  // namespace RuvelConfig
