/*
 * Names cell types for messages, with null handled apart because CellType has no value for it.
 */
#include "core/config/cell_value.h"

namespace RuvelConfig {

const char* CellTypeName(CellType type) {
    switch (type) {
        case CellType::Int:
            return "int";
        case CellType::Long:
            return "long";
        case CellType::Float:
            return "float";
        case CellType::Double:
            return "double";
        case CellType::Boolean:
            return "bool";
        case CellType::String:
            break;
    }
    return "string";
}

const char* CellTypeName(const CellValue& value) {
    // Index 0 is the null state, so a float cell, index 3, becomes 2, CellType::Float.
    return IsNull(value) ? "null" : CellTypeName(static_cast<CellType>(value.index() - 1));
}

}  // namespace RuvelConfig
