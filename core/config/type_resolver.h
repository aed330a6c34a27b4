#pragma once
// Column types by name and the conversion of cells to them; conversions never fail.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/cell_value.h"
#include "core/config/table_interfaces.h"

namespace RuvelConfig::Impl {

class TypeResolver : public ITypeResolver {
public:
    static const TypeResolver& Default();

    CellType GetType(std::string_view typeName) const override;
    CellValue GetValue(const CellValue& value, CellType type) const override;

    // Numbers parse in the "C" locale whatever the process locale: integers take blanks around
    // and a sign; floating-point numbers also a decimal point and an exponent. Anything that
    // does not parse or fit gives 0.
    static std::int32_t IntValue(const CellValue& value);
    static std::int64_t LongValue(const CellValue& value);
    static float FloatValue(const CellValue& value);
    static double DoubleValue(const CellValue& value);
    static bool BooleanValue(const CellValue& value);
    // Null stays null; other cells give their text form.
    static std::optional<std::string> StringValue(const CellValue& value);
};

}  // namespace RuvelConfig::Impl
