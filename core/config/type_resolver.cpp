/*
 * Maps column type names to cell types and converts cells from one type to another. GetValue picks
 * a converter by the target type; the numeric ones share NumberValue, which sends text to
 * ParseNumber and floating values bound for an integer to Truncate. Unreadable text is not
 * reported as an error but becomes 0 or false, and null survives as null just for a string target.
 */
#include "core/config/type_resolver.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>
#include <variant>

namespace RuvelConfig::Impl {

namespace {

// Merges several lambdas into one visitor. A lambda naming its exact type is preferred to the
// generic auto one, so bool and string do not end up in the number branch.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The range covers tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// std::from_chars is locale-independent, which keeps parsing in the "C" locale.
template <class N>
N ParseNumber(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    // The sign is taken by hand because from_chars rejects a plus: " +12 " gives 12, while "+-5"
    // gives 0.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes a minus of its own; one sign is all the text may have.
    if (text.empty() || text.front() == '+' || text.front() == '-') return 0;
    const char* first = text.data();
    const char* last = first + text.size();
    N value{};
    std::from_chars_result result;
    if constexpr (std::is_integral_v<N>) {
        // Parsed as unsigned so that the most negative value, whose magnitude does not fit N,
        // still reads.
        using U = std::make_unsigned_t<N>;
        U magnitude{};
        result = std::from_chars(first, last, magnitude);
        // The whole text has to be used up, so "12px" and "1.5" give 0 for an integer, not 12 or
        // 1.
        if (result.ec != std::errc() || result.ptr != last) return 0;
        constexpr U max = static_cast<U>(std::numeric_limits<N>::max());
        // A negative number may be one larger in magnitude: for 32 bits "-2147483648" reads, but
        // "2147483648" gives 0.
        if (magnitude > max + (negative ? 1u : 0u)) return 0;
        // Subtracting as unsigned wraps around, where negating the most negative value as signed
        // would overflow.
        value = negative ? static_cast<N>(U{0} - magnitude) : static_cast<N>(magnitude);
        return value;
    } else {
        // The general format also takes exponents, so "1.5e3" gives 1500; a value out of range,
        // such as "1e999", gives 0.
        result = std::from_chars(first, last, value, std::chars_format::general);
        if (result.ec != std::errc() || result.ptr != last) return 0;
        return negative ? -value : value;
    }
}

// Truncated toward zero; NaN and values outside N give 0.
template <class N>
N Truncate(double value) {
    // Taken from min, a power of two that a double holds exactly; the 64-bit max would round up to
    // 2^63.
    constexpr double limit = -static_cast<double>(std::numeric_limits<N>::min());  // 2^31 or 2^63
    double whole = std::trunc(value);
    // Phrased as a negated range test so that NaN, which fails every comparison, lands here too.
    // -3.9 becomes -3, and 2^31 is already too large for 32 bits.
    if (!(whole >= -limit && whole < limit)) return 0;
    return static_cast<N>(whole);
}

template <class N>
N NumberValue(const CellValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) -> N { return 0; },
                          [](bool b) -> N { return b ? 1 : 0; },
                          [](const std::string& text) -> N { return ParseNumber<N>(text); },
                          [](auto number) -> N {
                              using S = decltype(number);
                              if constexpr (std::is_floating_point_v<N>) {
                                  return static_cast<N>(number);
                              } else if constexpr (std::is_floating_point_v<S>) {
                                  return Truncate<N>(number);
                              } else {
                                  // Integers keep their low bits, as two's complement does.
                                  using U = std::make_unsigned_t<N>;
                                  // Narrowing 4294967297, which is 2^32 + 1, to 32 bits gives 1.
                                  return static_cast<N>(static_cast<U>(number));
                              }
                          },
                      },
                      value);
}

template <class N>
std::string NumberText(N number) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back to the same floating
    // value, so 0.1f gives "0.1".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

}  // namespace

const TypeResolver& TypeResolver::Default() {
    static const TypeResolver instance;
    return instance;
}

// Matching is exact and case-sensitive: "Int" or " int" gives a String column, as does an unknown
// name.
CellType TypeResolver::GetType(std::string_view typeName) const {
    if (typeName == "int") return CellType::Int;
    if (typeName == "long") return CellType::Long;
    if (typeName == "float") return CellType::Float;
    if (typeName == "double") return CellType::Double;
    if (typeName == "boolean" || typeName == "bool") return CellType::Boolean;
    return CellType::String;
}

CellValue TypeResolver::GetValue(const CellValue& value, CellType type) const {
    switch (type) {
        case CellType::Int:
            return IntValue(value);
        case CellType::Long:
            return LongValue(value);
        case CellType::Float:
            return FloatValue(value);
        case CellType::Double:
            return DoubleValue(value);
        case CellType::Boolean:
            return BooleanValue(value);
        case CellType::String:
            break;
    }
    auto text = StringValue(value);
    return text ? CellValue(std::move(*text)) : CellValue();
}

std::int32_t TypeResolver::IntValue(const CellValue& value) {
    return NumberValue<std::int32_t>(value);
}
std::int64_t TypeResolver::LongValue(const CellValue& value) {
    return NumberValue<std::int64_t>(value);
}
float TypeResolver::FloatValue(const CellValue& value) {
    return NumberValue<float>(value);
}
double TypeResolver::DoubleValue(const CellValue& value) {
    return NumberValue<double>(value);
}

bool TypeResolver::BooleanValue(const CellValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return false; },
                          [](bool b) { return b; },
                          [](const std::string& text) {
                              // The text is neither trimmed nor parsed as a number: "True" and "2"
                              // are false, although the number 2 is true.
                              return text == "true" || text == "1" || text == "yes" || text == "TRUE" ||
                                     text == "YES" || text == "T";
                          },
                          [](auto number) { return number != 0; },
                      },
                      value);
}

// Null gives std::nullopt, which keeps it apart from an empty string; GetValue turns it back into
// a null cell.
std::optional<std::string> TypeResolver::StringValue(const CellValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) -> std::optional<std::string> { return std::nullopt; },
                          // Lower case, so that BooleanValue reads it back.
                          [](bool b) -> std::optional<std::string> { return b ? "true" : "false"; },
                          [](const std::string& text) -> std::optional<std::string> { return text; },
                          [](auto number) -> std::optional<std::string> { return NumberText(number); },
                      },
                      value);
}

}  // namespace RuvelConfig::Impl
