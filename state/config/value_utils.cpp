/*
 * Turns configuration text into integers, floating-point numbers and lists without throwing on
 * malformed input. The number parsers set the output to 0 first, trim the text, take the sign off
 * and then read the bare digits, so a refused text leaves 0 behind. Float and double share one
 * floating-point core, and the double parser first reduces currency signs, parentheses, trailing
 * signs and group separators to the plain form that core reads.
 */
#include "state/config/value_utils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "core/text.h"

namespace Corvane::Config {

namespace {

// Whether a number text that does not fit is too large rather than too small: the decimal
// exponent of its first significant digit is above 0.
bool TooLarge(std::string_view text) {
    // Relies on from_chars having already matched the whole text, so what follows the exponent's
    // sign is digits only.
    std::size_t e = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        for (char c : digits) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > 100000) break;  // far outside every range either way
        }
        if (negative) exponent = -exponent;
    }
    // Finds the power of ten of the first non-zero digit. In "123" it is 3 - 0 - 1 = 2; in "0.001"
    // the 1 has index 3, giving 1 - 3 - 1 = -3. Adding the written exponent decides: "1e40" gives
    // 0 + 40, too large, while "0.001e-50" gives -53, too small.
    std::size_t point = mantissa.find('.');
    std::size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
    long long position = 0;
    long long index = 0;
    for (char c : mantissa) {
        if (c == '.') continue;
        if (c != '0') {
            position = static_cast<long long>(integerDigits) - index - 1;
            break;
        }
        ++index;
    }
    return position + exponent > 0;
}

// Decimal digits, a point and an exponent, as from_chars reads them; it takes neither blanks nor
// a plus sign, so callers strip those. Hexadecimal and words such as "inf" are refused. Values
// beyond the type's range read as infinity, values too small as zero.
template <class F>
bool ParseFloating(std::string_view text, bool negative, F& value) {
    if (text.empty()) return false;
    // Signs are let through for the exponent's sake; a misplaced one is caught by the end check
    // below.
    for (char c : text) {
        bool ok = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
        if (!ok) return false;
    }
    F parsed{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so "5-" or "1e" matches only in part
    // and is refused.
    if (result.ptr != text.data() + text.size()) return false;
    // On a range error from_chars leaves parsed unchanged and does not say which end was passed,
    // so the result is chosen here.
    if (result.ec == std::errc::result_out_of_range)
        parsed = TooLarge(text) ? std::numeric_limits<F>::infinity() : F{0};
    else if (result.ec != std::errc())
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

// Takes at most one sign. Without one, negative keeps the caller's value.
bool TakeSign(std::string_view& text, bool& negative) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
        return true;
    }
    return false;
}

}  // namespace

bool ValueUtils::IntTryParse(std::string_view text, std::int32_t& value) {
    value = 0;
    text = core::Trim(text);
    bool negative = false;
    TakeSign(text, negative);
    if (text.empty()) return false;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        // Allows one above the maximum so that the magnitude of -2147483648 gets through. Stopping
        // here also keeps a long run of digits from overflowing the 64-bit total.
        if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
    }
    std::int64_t signedValue = negative ? -magnitude : magnitude;
    // Refuses 2147483648 without a minus, which the looser bound in the loop let pass.
    if (signedValue > std::numeric_limits<std::int32_t>::max()) return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

bool ValueUtils::FloatTryParse(std::string_view text, float& value) {
    value = 0;
    text = core::Trim(text);
    bool negative = false;
    TakeSign(text, negative);
    // from_chars accepts a leading minus itself, so "--1" would otherwise lose one sign here, the
    // other there, and read as 1.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
    if (!ParseFloating(text, negative, value)) {
        value = 0;
        return false;
    }
    return true;
}

bool ValueUtils::DoubleTryParse(std::string_view text, double& value) {
    value = 0;
    static constexpr std::string_view currency = "\xC2\xA4";  // ¤, the invariant currency sign
    text = core::Trim(text);
    // Runs three times because the currency sign may stand outside the parentheses, inside them,
    // or behind a leading sign, as in "-¤3".
    auto stripCurrency = [&] {
        if (text.starts_with(currency)) text = core::Trim(text.substr(currency.size()));
        if (text.ends_with(currency)) text = core::Trim(text.substr(0, text.size() - currency.size()));
    };
    stripCurrency();
    bool negative = false;
    bool parenthesised = false;
    // The size check keeps the length passed to substr from wrapping below zero.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        parenthesised = true;
        text = core::Trim(text.substr(1, text.size() - 2));
        stripCurrency();
    }
    bool signed_ = TakeSign(text, negative);
    // A trailing sign counts only when there was no leading one, so "-12-" keeps its last minus
    // and fails in ParseFloating.
    if (!signed_ && !text.empty() && (text.back() == '+' || text.back() == '-')) {
        negative = text.back() == '-';
        text.remove_suffix(1);
        signed_ = true;
    }
    stripCurrency();
    if (parenthesised && signed_) return false;
    negative = negative || parenthesised;
    // Group separators may stand only in the integer part.
    std::string digits;
    digits.reserve(text.size());
    bool inFraction = false;
    // Commas are dropped without checking group widths: "1,000.5" becomes "1000.5", and "1,2"
    // becomes "12". A comma before the first digit, or after a point or exponent, refuses the
    // text.
    for (char c : text) {
        if (c == '.' || c == 'e' || c == 'E') inFraction = true;
        if (c == ',') {
            if (inFraction || digits.empty()) return false;
            continue;
        }
        digits += c;
    }
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) return false;
    if (!ParseFloating(std::string_view(digits), negative, value)) {
        value = 0;
        return false;
    }
    return true;
}

bool ValueUtils::ListTryParse(std::string_view text, std::vector<std::string>& list) {
    list.clear();
    // Copies each piece, so the list does not depend on the lifetime of text.
    for (std::string_view piece : Split(text, '|')) list.emplace_back(piece);
    return list.size() > 1;
}

// The pieces are views into text, which must outlive them. Empty pieces are kept and there is at
// least one piece: "a||b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string_view> ValueUtils::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        // May equal text.size() after a trailing separator; find then fails and substr yields a
        // last empty piece.
        start = at + 1;
    }
}

}  // namespace Corvane::Config
