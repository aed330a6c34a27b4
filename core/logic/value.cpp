/*
 * Walks, looks up and converts loosely typed values held in Object, and reads and writes them as
 * JSON. The conversions unwrap JSON scalar tokens, reduce numbers and bools to one Scalar form and
 * otherwise parse the value's text, while lists, maps and records are reached through their Type
 * descriptor. ConvertValue recurses through a table of functions, so nested elements and fields
 * follow the same rules as the outermost value. Reading feeds parser events into a stack of open
 * containers; writing appends straight to one string and keeps the path of enclosing containers to
 * detect cycles. Number conversions fall back to 0 on unreadable text, whereas text conversion and
 * JSON writing can throw.
 */
#include "core/logic/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/json/json_read.h"
#include "core/pattern/type_name.h"
#include "core/text.h"
#include "engine/log.h"

namespace Logic {

namespace {

using Json = nlohmann::json;

// ---- Texts ---------------------------------------------------------------------------------

using core::EqualsIgnoreCase;
using core::Trim;

// A decimal integer with blanks around and an optional sign, nothing else.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    // The sign is taken off by hand and the digits are read as an unsigned 64-bit magnitude,
    // because from_chars accepts no '+' and, for an unsigned type, no '-' either. One parse then
    // serves every width, with the range check for T done afterwards.
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Reading must end exactly at the end of the text, so "12abc" and "1.5" fail instead of giving
    // 12 and 1. Digits beyond 64 bits fail here through the error code.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_signed_v<T>) {
        // The negative range reaches one further than the positive one. For int32 the max is
        // 2147483647, so "-2147483648" has magnitude max + 1 and must return min directly: that
        // magnitude has no positive int32 to negate.
        constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (negative) {
            if (magnitude > max + 1) return std::nullopt;
            return magnitude == max + 1 ? std::numeric_limits<T>::min()
                                        : static_cast<T>(-static_cast<T>(magnitude));
        }
        if (magnitude > max) return std::nullopt;
        return static_cast<T>(magnitude);
    } else {
        // An unsigned target accepts "-0" as 0 but refuses "-1" instead of wrapping it round to a
        // huge number.
        if (magnitude > std::numeric_limits<T>::max() || (negative && magnitude != 0)) return std::nullopt;
        return static_cast<T>(magnitude);
    }
}

// A floating point number with blanks around and an optional sign; out of range fails.
template <class T>
std::optional<T> ParseFloating(std::string_view text) {
    // from_chars understands a leading '-' but not a '+', so just the plus is removed here.
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and then be read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for T, such as "1e39" for float, is an error here and not infinity. The
    // words from_chars knows, such as "nan" and "infinity" in either case, do pass, so the special
    // texts of FormatFloating can be read back.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The shortest text that reads back as the same number, switching to exponent form from
// `precision` integer digits on and below 1e-4, as .NET's default number text does.
template <class T>
std::string FormatFloating(T value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Scientific form without a precision gives the shortest round-trip digits in one fixed
    // layout, which is taken apart below: 1234.5 becomes "1.2345e+03", hence digits "12345" and
    // exponent 3.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // from_chars would refuse the plus sign and leave the exponent at 0.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string out = negative ? "-" : "";
    // Zero has exponent 0 and needs no layout. The sign is kept, so negative zero gives "-0".
    if (digits == "0") return out + "0";
    // With precision 15, 1e15 has exponent 15 and becomes "1E+15", while 1e14 is still written out
    // in full. At the small end 0.0001 has exponent -4 and stays plain, and 0.00001 becomes
    // "1E-05".
    if (exponent >= precision || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
        // The exponent has at least two digits, so 5 is padded to "05"; three-digit exponents stay
        // as they are.
        if (power.size() < 2) power.insert(0, "0");
        return out + "E" + (exponent < 0 ? "-" : "+") + power;
    }
    // For 0.00012 the digits are "12" and the exponent is -4, so three zeros go between the point
    // and the digits.
    if (exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // Shortest digits drop trailing zeros, which have to come back for whole numbers: 1500 has
    // digits "15" and exponent 3, so four integer digits are due and two zeros are added.
    if (digits.size() <= integerDigits) return out + digits + std::string(integerDigits - digits.size(), '0');
    return out + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

// UTF-8 characters; a byte that starts no valid sequence is a character of its own.
std::vector<std::string_view> Characters(std::string_view text) {
    // The views point into the given text, so the text must outlive the result.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits announce the sequence length. A continuation byte or another
        // invalid lead falls through to 1, so the loop always moves forward.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        // A sequence cut off by the end of the text is split into single bytes; this also keeps
        // the check below inside the text.
        if (i + length > text.size()) length = 1;
        // Setting length to 1 also ends this loop. The bytes C3 A9 form one character, but C3
        // followed by 'a' gives C3 alone, and 'a' is then looked at afresh as a lead byte.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// ---- Date-times ----------------------------------------------------------------------------

// "yyyy-MM-ddTHH:mm:ss", optional fraction of 1 to 7 digits, optional "Z" or "+HH:mm"/"-HH:mm";
// a text without a zone is taken as UTC.
std::optional<DateTime> ParseIsoDateTime(std::string_view text) {
    // Reads exactly `width` digits at a fixed place and fails on a short text, so the positions
    // below need no length check of their own.
    auto number = [&](std::size_t at, std::size_t width, int& out) {
        if (at + width > text.size()) return false;
        out = 0;
        for (std::size_t i = at; i < at + width; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    auto is = [&](std::size_t at, char c) { return at < text.size() && text[at] == c; };
    int year, month, day, hour, minute, second;
    // The chain stops at the first mismatch, and the six numbers are used only after all of it has
    // passed; until then some may be uninitialised.
    if (!number(0, 4, year) || !is(4, '-') || !number(5, 2, month) || !is(7, '-') || !number(8, 2, day) ||
        !is(10, 'T') || !number(11, 2, hour) || !is(13, ':') || !number(14, 2, minute) || !is(16, ':') ||
        !number(17, 2, second))
        return std::nullopt;
    using namespace std::chrono;
    year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                        std::chrono::day(static_cast<unsigned>(day))};
    // date.ok() refuses days the calendar lacks, such as 30 February. Hour 24 and second 60 are
    // refused as well.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (is(at, '.')) {
        std::size_t digits = 0;
        ++at;
        // Stops after seven digits. An eighth is left unread, is no zone either, and so makes the
        // final end-of-text check fail the whole text rather than being rounded away.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 7) {
            fraction = fraction * 10 + (text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales the fraction to seven places, the unit of a tick: ".5" is read as 5 and
        // multiplied up to 5000000.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    minutes offset{0};
    if (is(at, 'Z')) {
        ++at;
    } else if (is(at, '+') || is(at, '-')) {
        int offsetHours, offsetMinutes;
        if (!number(at + 1, 2, offsetHours) || !is(at + 3, ':') || !number(at + 4, 2, offsetMinutes) ||
            offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        offset = minutes(offsetHours * 60 + offsetMinutes);
        // Here `at` still points at the sign; the next step skips it together with the five
        // characters of "HH:mm".
        if (text[at] == '-') offset = -offset;
        at += 6;
    }
    if (at != text.size()) return std::nullopt;
    // The written time is local to its zone, so the offset is subtracted to reach UTC:
    // 12:00:00+02:00 becomes 10:00:00, and the date may move with it.
    return DateTime(sys_days(date)) + hours(hour) + minutes(minute) + seconds(second) +
           DateTimeTicks(fraction) - offset;
}

// "yyyy-MM-ddTHH:mm:ss[.fffffff]Z" with the fraction's trailing zeros left out.
std::string FormatIsoDateTime(DateTime value) {
    using namespace std::chrono;
    // floor rounds towards the past, unlike a plain duration cast, so the time of day stays
    // non-negative for moments before 1970 too.
    auto day = floor<days>(value);
    year_month_day date(day);
    hh_mm_ss<DateTimeTicks> time(value - day);
    char buffer[48];
    int length =
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                      static_cast<int>(time.seconds().count()));
    std::string out(buffer, static_cast<std::size_t>(length));
    // Whole seconds get no fraction at all. Otherwise 5000000 ticks print as ".5000000" and shrink
    // to ".5"; since the ticks are not zero, the trimming loop meets a non-zero digit before it
    // reaches the point.
    if (auto ticks = time.subseconds().count()) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(ticks));
        std::string fraction(buffer);
        while (fraction.back() == '0') fraction.pop_back();
        out += fraction;
    }
    return out + "Z";
}

// ---- Scalars -------------------------------------------------------------------------------

// A number or bool as the conversions see it.
struct Scalar {
    // Says which one of the fields below holds the value. The others stay zero, and IsEmpty relies
    // on that when it tests `i` and `u` together.
    enum Kind { Bool, Signed, Unsigned, Floating } kind;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    bool b = false;
};

// Reduces the seven number and bool types to four kinds, so each conversion needs one switch
// instead of seven cases. A float is widened to double, which is exact but loses the knowledge of
// its shorter text; StringValue therefore goes back to the original float. Text, tokens,
// enumerations and everything else give nullopt.
std::optional<Scalar> ScalarOf(const Object& value) {
    if (auto* v = value.As<bool>()) return Scalar{Scalar::Bool, 0, 0, 0, *v};
    if (auto* v = value.As<std::int32_t>()) return Scalar{Scalar::Signed, *v, 0, 0, false};
    if (auto* v = value.As<std::int64_t>()) return Scalar{Scalar::Signed, *v, 0, 0, false};
    if (auto* v = value.As<std::uint32_t>()) return Scalar{Scalar::Unsigned, 0, *v, 0, false};
    if (auto* v = value.As<std::uint64_t>()) return Scalar{Scalar::Unsigned, 0, *v, 0, false};
    if (auto* v = value.As<float>()) return Scalar{Scalar::Floating, 0, 0, *v, false};
    if (auto* v = value.As<double>()) return Scalar{Scalar::Floating, 0, 0, *v, false};
    return std::nullopt;
}

// A JSON scalar token as the loose value it holds; containers stay tokens.
Object Unwrap(const Json& token) {
    // A null or discarded token becomes a null Object, so callers treat it like a missing value.
    // Objects, arrays and binaries come back as tokens, which is why the converters test
    // IsJsonContainer before they recurse on the result.
    switch (token.type()) {
        case Json::value_t::boolean:
            return Object(token.get<bool>());
        case Json::value_t::number_integer:
            return Object(token.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return Object(token.get<std::uint64_t>());
        case Json::value_t::number_float:
            return Object(token.get<double>());
        case Json::value_t::string:
            return Object(token.get_ref<const std::string&>());
        case Json::value_t::null:
        case Json::value_t::discarded:
            return Object();
        default:
            return Object(token);
    }
}

// Tells the tokens that Unwrap would hand back unchanged. Recursing on one of those would never
// end, so the number and bool conversions leave them to their later steps.
bool IsJsonContainer(const Object& value) {
    const Json* token = value.As<Json>();
    return token && (token->is_object() || token->is_array() || token->is_binary());
}

// A floating value truncated toward zero, as 64 bits; NaN and values beyond 64 bits give 0.
std::uint64_t TruncatedBits(double d) {
    // Casting a double outside the target's range is undefined behaviour, so each cast below is
    // guarded by a range check. 2^63 is exactly representable as a double, which makes the
    // comparisons exact.
    constexpr double two63 = 9223372036854775808.0;
    if (std::isnan(d)) return 0;
    double t = std::trunc(d);
    // Negative values go through int64 to get their two's complement bits, so -1.5 becomes -1 with
    // all 64 bits set and narrows to -1 in any signed type. The upper bound is strict because 2^63
    // itself does not fit int64.
    if (t >= -two63 && t < two63) return static_cast<std::uint64_t>(static_cast<std::int64_t>(t));
    if (t >= two63 && t < 2 * two63) return static_cast<std::uint64_t>(t);
    return 0;
}

// Tries token, scalar and text in that order and turns every failure into 0. Numbers are narrowed
// to their low bits, while text is range-checked: for int32 the int64 value 4294967297 gives 1,
// but the text "4294967297" gives 0.
template <class T>
T IntegerValue(const Object& value) {
    if (value.IsNull()) return 0;
    if (const Json* token = value.As<Json>(); token && !IsJsonContainer(value))
        return IntegerValue<T>(Unwrap(*token));
    if (auto s = ScalarOf(value)) {
        switch (s->kind) {
            case Scalar::Bool:
                return s->b ? 1 : 0;
            case Scalar::Signed:
                return static_cast<T>(s->i);
            case Scalar::Unsigned:
                return static_cast<T>(s->u);
            case Scalar::Floating:
                // Narrowing keeps the low bits of the truncated value, so 3000000000.0 read as
                // int32 gives -1294967296.
                return static_cast<T>(TruncatedBits(s->d));
        }
    }
    // Text has to be a whole integer: "1.5" gives 0, although the double 1.5 gives 1.
    if (const auto* text = value.As<std::string>()) return ParseInteger<T>(*text).value_or(0);
    // What is left goes by its default text. An enumeration value without a named member yields
    // its number this way, while a named one gives a word that does not parse and so 0.
    // StringValue throws for JSON containers, hence the catch.
    try {
        auto text = Value::StringValue(value);
        return text ? ParseInteger<T>(*text).value_or(0) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Same order of attempts as IntegerValue, with 0 for whatever cannot be read. Text is parsed
// directly as T, so for float the text "1e39" is out of range and gives 0, whereas the double 1e39
// gives infinity.
template <class T>
T FloatingValue(const Object& value) {
    if (value.IsNull()) return 0;
    if (const Json* token = value.As<Json>(); token && !IsJsonContainer(value))
        return FloatingValue<T>(Unwrap(*token));
    if (auto s = ScalarOf(value)) {
        switch (s->kind) {
            case Scalar::Bool:
                return s->b ? 1 : 0;
            case Scalar::Signed:
                return static_cast<T>(s->i);
            case Scalar::Unsigned:
                return static_cast<T>(s->u);
            case Scalar::Floating:
                if constexpr (std::is_same_v<T, float>) {
                    // Narrowing a double beyond float's range is undefined; it reads as infinity.
                    if (std::isfinite(s->d) && std::fabs(s->d) > std::numeric_limits<float>::max())
                        return s->d > 0 ? std::numeric_limits<float>::infinity()
                                        : -std::numeric_limits<float>::infinity();
                }
                return static_cast<T>(s->d);
        }
    }
    if (const auto* text = value.As<std::string>()) return ParseFloating<T>(*text).value_or(0);
    try {
        auto text = Value::StringValue(value);
        return text ? ParseFloating<T>(*text).value_or(0) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// ---- Shapes --------------------------------------------------------------------------------

// The descriptor of a boxed list, map or record; null for every other value.
const Type* ContainerType(const Object& value) {
    // FindType is asked by the boxed type and may know nothing about it; callers take null to mean
    // that there is nothing to walk.
    if (value.IsNull()) return nullptr;
    const Type* type = FindType(value.Type());
    if (!type) return nullptr;
    auto kind = type->Kind();
    return kind == TypeKind::List || kind == TypeKind::Map || kind == TypeKind::Record ? type : nullptr;
}

// Boxes one entry of a dictionary, map or JSON object, so that keyed containers can also be walked
// as plain sequences of elements.
Object Pair(Object key, Object value) {
    return Object::Make<KeyValuePair>(KeyValuePair{std::move(key), std::move(value)});
}

// The descriptor of a boxed enumeration with a member table; null for every other value.
const Type* EnumType(const Object& value) {
    if (value.IsNull()) return nullptr;
    const Type* type = FindType(value.Type());
    return type && type->Kind() == TypeKind::Enum ? type : nullptr;
}

// An enumeration value's default text: its member's name, else its number.
std::string EnumText(const Type& type, const Object& value) {
    // If several members share a number, the first in the table gives the name.
    std::int64_t number = type.EnumNumber(value);
    for (const EnumMember& member : type.Members())
        if (member.Number == number) return member.Name;
    // EnumNumber delivers 64 signed bits whatever the enumeration's own type. An unsigned one is
    // cast back, so that its top value does not print as -1.
    return type.EnumSigned() ? std::to_string(number) : std::to_string(static_cast<std::uint64_t>(number));
}

// ---- JSON reading --------------------------------------------------------------------------

// The same nesting limit as every other reader of outside JSON.
constexpr std::size_t kMaxDepth = core::kJsonMaxDepth;

// Receives the parser's events and builds the value from them; a callback returning false stops
// the parse. `result` gets the outermost value as soon as it opens, and containers are filled
// later through the stack, so this depends on copies of an Object sharing one container. After a
// failed parse ReadJson looks at `error` and Empty(), not at `result`.
class Builder {
public:
    Object result;
    std::string error;

    // Marked as null so that Add can leave the member out of a dictionary; in an array the null
    // keeps its place and the later indexes stay right.
    bool null() { return Add(Object(), true); }
    bool boolean(bool v) { return Add(Object(v)); }
    bool number_integer(std::int64_t v) { return Add(Object(v)); }
    bool number_unsigned(std::uint64_t v) {
        // The parser reports non-negative integers as unsigned, so an ordinary 5 arrives here. It
        // is stored as int64 like a negative number, and just values above the int64 maximum stay
        // uint64.
        return v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? Add(Object(static_cast<std::int64_t>(v)))
                   : Add(Object(v));
    }
    bool number_float(double v, const std::string&) { return Add(Object(v)); }
    bool string(std::string& v) {
        // Text in the exact date-time form turns into a DateTime. ToJson writes it back in UTC, so
        // "2024-01-02T03:04:05" comes out with a "Z" added. Member names do not pass through here
        // and remain text.
        if (auto date = ParseIsoDateTime(v)) return Add(Object::Make<DateTime>(*date));
        return Add(Object(std::move(v)));
    }
    // JSON text has no binary values; nlohmann's SAX interface requires the method all the same.
    bool binary(Json::binary_t&) { return Add(Object()); }
    bool start_object(std::size_t) { return Open(Object(Dictionary())); }
    bool key(std::string& k) {
        // The name waits in the innermost level until its value arrives through Add. The parser
        // reports names just inside an object, so the stack is not empty here.
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Object(List())); }
    bool end_array() { return Close(); }
    // Relies on the wording of nlohmann's message to recognise an early end of the text. An end
    // after some value or container has begun, as in "[1,", is still an error because started_ is
    // set by then.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // Text holding nothing but blanks and comments has no value, which is not an error.
        if (!started_ &&
            std::string_view(e.what()).find("unexpected end of input") != std::string_view::npos) {
            empty_ = true;
            return false;
        }
        error = e.what();
        return false;
    }
    bool Empty() const { return empty_; }

private:
    // One open container, together with the member name waiting for its value; levels for arrays
    // leave the name empty.
    struct Level {
        Object container;
        std::string key;
    };

    bool Add(Object value, bool isNull = false) {
        started_ = true;
        if (stack_.empty()) {
            // With no container open this is the outermost value, be it a scalar or the root
            // container.
            result = std::move(value);
            return true;
        }
        Level& top = stack_.back();
        if (auto* dictionary = top.container.As<Dictionary>()) {
            // A null member leaves the dictionary untouched, so {"a":1,"a":null} still holds 1.
            // The moved-from name does no harm, since key() overwrites it before the next member.
            if (!isNull) dictionary->Set(std::move(top.key), std::move(value));
        } else {
            // Open is called with nothing but a Dictionary or a List, so what is not a dictionary
            // must be a list.
            top.container.As<List>()->push_back(std::move(value));
        }
        return true;
    }
    bool Open(Object container) {
        // Exactly kMaxDepth containers may be open at once, and the next one fails. The parser
        // reports no error of its own when a callback stops it, so the message is set here for
        // ReadJson to log.
        if (stack_.size() >= kMaxDepth) {
            error = "The reader's MaxDepth of " + std::to_string(kMaxDepth) + " has been exceeded.";
            return false;
        }
        // Attaching comes before pushing: Add places the value in the innermost open container,
        // which must still be the parent. In the other order the container would be added to
        // itself.
        Add(container);
        stack_.push_back({std::move(container), {}});
        return true;
    }
    bool Close() {
        // The container was attached to its parent when it opened, so closing just makes the
        // parent the innermost level again.
        stack_.pop_back();
        return true;
    }

    std::vector<Level> stack_;
    // Tells blank text, which reads as null without an error, from text that breaks off after a
    // value has begun.
    bool started_ = false;
    bool empty_ = false;
};

// ---- JSON writing --------------------------------------------------------------------------

// Writes compact JSON straight into one text, the bytes nlohmann's dump gives for the same
// value (its escaping, its shortest numbers), without building a token tree first: members
// are appended in order, so no object is searched for its keys.
class JsonWriter {
public:
    // Keeps a reference to the output, so the string must outlive the writer.
    explicit JsonWriter(std::string& out) : out_(out) {}

    // Known types are tested directly before any descriptor lookup. An exception leaves a
    // half-written text behind, so the output is usable only if this returns normally.
    void Write(const Object& value) {
        if (value.IsNull()) return Raw("null");
        if (auto* v = value.As<bool>()) return Raw(*v ? "true" : "false");
        if (auto* v = value.As<std::int32_t>()) return Integer(*v);
        if (auto* v = value.As<std::uint32_t>()) return Integer(*v);
        if (auto* v = value.As<std::int64_t>()) return Integer(*v);
        if (auto* v = value.As<std::uint64_t>()) return Integer(*v);
        if (auto* v = value.As<float>()) {
            // Written through its shortest text, so that 0.1f reads as 0.1 rather than as its double.
            if (!std::isfinite(*v)) return Double(static_cast<double>(*v));
            char buffer[32];
            auto end = std::to_chars(buffer, buffer + sizeof buffer, *v).ptr;
            // Takes the float's shortest text back in as a double, whose own shortest text is then
            // the same number. Widening 0.1f directly would print 0.10000000149011612.
            double d = 0;
            std::from_chars(buffer, end, d);
            return Double(d);
        }
        if (auto* v = value.As<double>()) return Double(*v);
        if (auto* v = value.As<std::string>()) return String(*v);
        if (auto* v = value.As<DateTime>()) return String(FormatIsoDateTime(*v));
        if (auto* v = value.As<Json>()) return Serializer().dump(*v, false, false, 0);
        if (auto* v = value.As<Dictionary>()) {
            // Keys are unique in a dictionary, so its entries go out as they are.
            return Container(value, '{', '}', [&] {
                bool first = true;
                for (const auto& entry : *v) {
                    Member(first, entry.key);
                    // Null entries are written as null, although FromJson leaves null members out
                    // when it reads the text back.
                    Write(entry.value);
                }
            });
        }
        if (auto* v = value.As<List>()) {
            return Container(value, '[', ']', [&] {
                for (std::size_t i = 0; i < v->size(); ++i) {
                    if (i) out_ += ',';
                    Write((*v)[i]);
                }
            });
        }
        // Enumerations go out as numbers, not as the member names StringValue gives; unsigned ones
        // are cast back so that large values do not turn negative.
        if (const Type* e = EnumType(value)) {
            std::int64_t number = e->EnumNumber(value);
            return e->EnumSigned() ? Integer(number) : Integer(static_cast<std::uint64_t>(number));
        }
        const Type* type = ContainerType(value);
        // A value that is neither known above nor described as a list, map or record is written as
        // an empty object instead of failing.
        if (!type) return Raw("{}");
        switch (type->Kind()) {
            case TypeKind::List:
                return Container(value, '[', ']', [&] {
                    bool first = true;
                    type->EachElement(value, [&](const Object& element) {
                        if (!std::exchange(first, false)) out_ += ',';
                        Write(element);
                        return true;
                    });
                });
            case TypeKind::Map:
                return Container(value, '{', '}', [&] {
                    // The entries are collected first because different keys can have the same
                    // text, for example a null key and an empty one, and Members must see all keys
                    // to settle that. A key that is a JSON container makes StringValue throw.
                    std::vector<Object> entries;
                    std::vector<std::string> keys;
                    type->EachEntry(value, [&](const Object& key, const Object& entry) {
                        entries.push_back(entry);
                        keys.push_back(Value::StringValue(key).value_or(""));
                        return true;
                    });
                    Members(keys, [&](std::size_t i) { Write(entries[i]); });
                });
            default:
                return Container(value, '{', '}', [&] {
                    const auto& fields = type->Fields();
                    std::vector<std::string_view> keys;
                    keys.reserve(fields.size());
                    // A field without a JSON name is written under its own name with the first
                    // letter's case kept, whereas GetMemberKey lowers that letter.
                    for (const Field& field : fields)
                        keys.push_back(field.JsonName().empty() ? field.Name() : field.JsonName());
                    Members(keys, [&](std::size_t i) { Write(fields[i].Get(value)); });
                });
        }
    }

private:
    using TokenSerializer = nlohmann::detail::serializer<Json>;

    void Raw(std::string_view text) { out_.append(text); }

    template <class I>
    void Integer(I number) {
        // The longest 64-bit integer takes 20 characters with its sign, so the conversion cannot
        // run out of room.
        char buffer[24];
        out_.append(buffer, static_cast<std::size_t>(
                                std::to_chars(buffer, buffer + sizeof buffer, number).ptr - buffer));
    }

    void Double(double number) {
        // JSON has no text for NaN or the infinities, so they become null.
        if (!std::isfinite(number)) return Raw("null");
        char buffer[64];
        // nlohmann's own to_chars writes whole numbers as "1.0", which keeps them floating point
        // when read back; std::to_chars would write "1".
        out_.append(buffer, static_cast<std::size_t>(
                                nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, number) - buffer));
    }

    // Plain printable ASCII goes out as it is; anything to escape, and every other byte (whose
    // UTF-8 may need mending), goes through nlohmann's escaping.
    void String(const std::string& text) {
        // The serializer appends to the same out_, so its text lands in the right place among the
        // parts written directly.
        if (!Plain(text)) return Serializer().dump(Json(text), false, false, 0);
        out_ += '"';
        out_ += text;
        out_ += '"';
    }
    void String(std::string_view text) {
        if (!Plain(text)) return String(std::string(text));
        out_ += '"';
        out_ += text;
        out_ += '"';
    }
    static bool Plain(std::string_view text) {
        for (char c : text) {
            auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return false;
        }
        return true;
    }

    void Member(bool& first, std::string_view key) {
        // Puts a comma before each member but the first; `first` belongs to the container being
        // written, so nested ones do not disturb it.
        if (!std::exchange(first, false)) out_ += ',';
        String(key);
        out_ += ':';
    }

    // Members by key in order, as an insertion-ordered JSON object takes them: a key given again
    // keeps its first place and takes the later value. Every value is written, in order, even
    // one replaced later, so that a value that cannot be written fails as it always did.
    template <class Key, class WriteValue>
    void Members(const std::vector<Key>& keys, const WriteValue& writeValue) {
        bool first = true;
        // Without repeated keys the values can be written straight into the output, which saves
        // the temporary copies made below.
        if (!Repeats(keys)) {
            for (std::size_t i = 0; i < keys.size(); ++i) {
                Member(first, keys[i]);
                writeValue(i);
            }
            return;
        }
        // Maps each key to the index where it first occurs; `last` is indexed by that first
        // position. For keys a, b, a with values 1, 2, 3 this gives last[0] = 2 and last[1] = 1,
        // and the output is {"a":3,"b":2}. The views point into `keys`, which stays unchanged
        // meanwhile.
        std::unordered_map<std::string_view, std::size_t> firstOf;
        std::vector<std::string> texts(keys.size());
        std::vector<std::size_t> last(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // writeValue can write to out_ and nowhere else, so the value is appended there,
            // copied off and cut away again before the next one.
            std::size_t at = out_.size();
            writeValue(i);
            texts[i] = out_.substr(at);
            out_.resize(at);
            // emplace leaves an existing entry alone and returns it, so a repeated key yields its
            // first index and overwrites the `last` entry there.
            last[firstOf.emplace(std::string_view(keys[i]), i).first->second] = i;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (firstOf[std::string_view(keys[i])] != i) continue;
            Member(first, keys[i]);
            out_ += texts[last[i]];
        }
    }
    // Field tables are short: they are compared pair by pair, without a table of their own.
    template <class Key>
    static bool Repeats(const std::vector<Key>& keys) {
        // Sixteen keys need at most 120 comparisons and no allocation; longer lists, which mostly
        // come from maps, use the hash set instead.
        if (keys.size() <= 16) {
            for (std::size_t i = 0; i < keys.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (std::string_view(keys[i]) == std::string_view(keys[j])) return true;
            return false;
        }
        std::unordered_set<std::string_view> seen;
        seen.reserve(keys.size());
        for (const Key& key : keys)
            if (!seen.emplace(key).second) return true;
        return false;
    }

    template <class Fill>
    void Container(const Object& value, char open, char close, const Fill& fill) {
        // Compares identity, not content, and just against the containers still open. A value used
        // twice side by side is therefore written twice, while one that contains itself throws
        // instead of recursing without end.
        for (const Object& outer : path_)
            if (Object::ReferenceEquals(outer, value))
                throw std::runtime_error("Self referencing loop detected for a value of type " +
                                         core::TypeName(value.Type()) + ".");
        // Pushing before fill and popping after it keeps path_ equal to the chain of enclosing
        // containers. If fill throws, the entry stays, so a writer must not be reused after a
        // failure.
        path_.push_back(value);
        out_ += open;
        fill();
        out_ += close;
        path_.pop_back();
    }

    // Built on first use, since many values need no escaping. The replace handler puts the Unicode
    // replacement character in place of invalid UTF-8, where nlohmann's default would throw.
    TokenSerializer& Serializer() {
        if (!serializer_)
            serializer_ =
                std::make_unique<TokenSerializer>(nlohmann::detail::output_adapter<char, std::string>(out_),
                                                  ' ', Json::error_handler_t::replace);
        return *serializer_;
    }

    std::string& out_;
    // The containers now being written, outermost first.
    std::vector<Object> path_;
    std::unique_ptr<TokenSerializer> serializer_;
};

}  // namespace

// ---- Walking -------------------------------------------------------------------------------

void Value::EachObject(const Object& value, const ValueEachObject& callback) {
    // A false from the callback ends the walk. Numbers, bools and date-times have no members, so
    // the callback is not called for them.
    if (value.IsNull()) return;
    if (const auto* dictionary = value.As<Dictionary>()) {
        for (const auto& entry : *dictionary)
            if (!callback(entry.key, entry.value)) return;
        return;
    }
    if (const auto* token = value.As<Json>()) {
        // Members are handed on as tokens without unwrapping; the conversions do that later. A
        // scalar token has no members here, so a JSON string is not split into characters as a
        // plain string is.
        if (token->is_object()) {
            for (const auto& [key, member] : token->items())
                if (!callback(key, Object(member))) return;
        } else if (token->is_array()) {
            std::size_t index = 0;
            for (const auto& element : *token)
                if (!callback(std::to_string(index++), Object(element))) return;
        }
        return;
    }
    if (const auto* list = value.As<List>()) {
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!callback(std::to_string(i), (*list)[i])) return;
        return;
    }
    if (const auto* text = value.As<std::string>()) {
        std::size_t index = 0;
        for (std::string_view character : Characters(*text))
            if (!callback(std::to_string(index++), Object(character))) return;
        return;
    }
    const Type* type = ContainerType(value);
    if (!type) return;
    switch (type->Kind()) {
        case TypeKind::Map:
            // Distinct map keys may arrive as the same text, and a null key arrives as the empty
            // one.
            type->EachEntry(value, [&](const Object& key, const Object& entry) {
                return callback(StringValue(key).value_or(""), entry);
            });
            return;
        case TypeKind::List: {
            std::size_t index = 0;
            type->EachElement(
                value, [&](const Object& element) { return callback(std::to_string(index++), element); });
            return;
        }
        default:
            for (const Field& field : type->Fields())
                if (!callback(GetMemberKey(field), field.Get(value))) return;
    }
}

void Value::EachArray(const Object& value, const ValueEachArray& callback) {
    // Ignores what the callback returns, so the walk covers every element; detail::EachElement is
    // the form that can stop early.
    detail::EachElement(value, [&](const Object& element) {
        callback(element);
        return true;
    });
}

// Unlike EachObject it passes no index, and keyed containers arrive as key-value pairs. Records
// yield nothing, since their fields are not elements.
void detail::EachElement(const Object& value, const ValueEachArray& callback) {
    if (value.IsNull()) return;
    if (const auto* list = value.As<List>()) {
        for (const Object& element : *list)
            if (!callback(element)) return;
    } else if (const auto* dictionary = value.As<Dictionary>()) {
        for (const auto& entry : *dictionary)
            if (!callback(Pair(Object(entry.key), entry.value))) return;
    } else if (const auto* token = value.As<Json>()) {
        if (token->is_array()) {
            for (const auto& element : *token)
                if (!callback(Object(element))) return;
        } else if (token->is_object()) {
            for (const auto& [key, member] : token->items())
                if (!callback(Pair(Object(key), Object(member)))) return;
        }
    } else if (const auto* text = value.As<std::string>()) {
        for (std::string_view character : Characters(*text))
            if (!callback(Object(character))) return;
    } else if (const Type* type = ContainerType(value)) {
        if (type->Kind() == TypeKind::List) {
            type->EachElement(value, callback);
        } else if (type->Kind() == TypeKind::Map) {
            type->EachEntry(
                value, [&](const Object& key, const Object& entry) { return callback(Pair(key, entry)); });
        }
    }
}

// Counts what EachArray would visit, except that plain text counts as 0 although its characters
// can be walked. Records count as 0 too.
int Value::ArrayLength(const Object& value) {
    std::size_t count = 0;
    if (const auto* list = value.As<List>()) {
        count = list->size();
    } else if (const auto* dictionary = value.As<Dictionary>()) {
        count = dictionary->Count();
    } else if (const auto* token = value.As<Json>()) {
        count = token->is_array() || token->is_object() ? token->size() : 0;
    } else if (const Type* type = ContainerType(value); type && type->Kind() != TypeKind::Record) {
        count = type->Count(value);
    }
    return static_cast<int>(count);
}

Object Value::Get(const Object& value, std::string_view key) {
    if (value.IsNull()) return Object();
    if (const auto* dictionary = value.As<Dictionary>()) return dictionary->Get(key);
    // Object tokens are looked up directly. Array tokens go on to the general walk at the end,
    // where "1" matches the second element.
    if (const auto* token = value.As<Json>(); token && token->is_object()) {
        auto it = token->find(key);
        return it == token->end() ? Object() : Object(*it);
    }
    if (const auto* list = value.As<List>()) {
        // This special key is answered for a List; a dictionary has returned by now and looks it
        // up like any other name.
        if (key == "@length") return Object(static_cast<std::int32_t>(list->size()));
        // A key that is no number finds nothing, as on any other value.
        auto index = ParseInteger<std::int32_t>(key);
        // The key went through ParseInteger, so " 1" and "+1" find the second element as well,
        // while the general walk below compares keys exactly.
        if (!index || *index < 0 || static_cast<std::size_t>(*index) >= list->size()) return Object();
        return (*list)[static_cast<std::size_t>(*index)];
    }
    Object found;
    // The general case is a linear search that stops at the first matching key. It serves records
    // by their GetMemberKey names, descriptor lists and maps, array tokens, and text, where key
    // "1" of "abc" gives "b".
    EachObject(value, [&](const std::string& member, const Object& item) {
        if (member != key) return true;
        found = item;
        return false;
    });
    return found;
}

Object Value::Get(const Object& value, std::span<const std::string> keys) {
    // The lambda picks the single-key overload; the bare name Get would be ambiguous as an
    // argument.
    return Logic::detail::WalkPath(value, keys,
                                   [](const Object& v, const std::string& key) { return Get(v, key); });
}

Object Value::Get(const Object& value, std::initializer_list<std::string_view> keys) {
    return Logic::detail::WalkPath(value, keys,
                                   [](const Object& v, std::string_view key) { return Get(v, key); });
}

// ---- Conversions ---------------------------------------------------------------------------

Object Value::GetValue(const Object& value, const Type& type) {
    // ConvertValue calls back through this table for nested values, so one conversion routine can
    // serve different lookup and walking rules. The cast selects the single-key overload of Get.
    static constexpr detail::ConversionRules rules{
        &Value::GetValue, static_cast<Object (*)(const Object&, std::string_view)>(&Value::Get),
        &Value::EachObject, "[Logic]"};
    return detail::ConvertValue(value, type, rules);
}

Object detail::ConvertValue(const Object& value, const Type& type, const ConversionRules& rules) {
    // A value already of the wanted type is returned as it is, not rebuilt, so the result may be
    // the very object passed in.
    if (type.Kind() == TypeKind::Object || type.IsInstance(value)) return value;
    // Scalars are handled before the null check because null has a value for them: 0 or false for
    // numbers and bools, and null for text.
    switch (type.Kind()) {
        case TypeKind::Bool:
            return Object(Value::BooleanValue(value));
        case TypeKind::Int:
            return Object(Value::IntValue(value));
        case TypeKind::Uint:
            return Object(Value::UintValue(value));
        case TypeKind::Long:
            return Object(Value::LongValue(value));
        case TypeKind::Ulong:
            return Object(Value::UlongValue(value));
        case TypeKind::Float:
            return Object(Value::FloatValue(value));
        case TypeKind::Double:
            return Object(Value::DoubleValue(value));
        case TypeKind::String: {
            auto text = Value::StringValue(value);
            return text ? Object(std::move(*text)) : Object();
        }
        default:
            break;
    }
    if (value.IsNull()) return Object();
    switch (type.Kind()) {
        // Accepts whatever EachElement can walk: the text "ab" becomes two elements, a dictionary
        // becomes its pairs, and a plain number gives an empty list.
        case TypeKind::List: {
            std::vector<Object> elements;
            const Type& element = *type.Element();
            EachElement(value, [&](const Object& item) {
                elements.push_back(rules.getValue(item, element));
                return true;
            });
            return type.MakeList(elements);
        }
        case TypeKind::Map: {
            std::vector<std::pair<Object, Object>> entries;
            const Type& key = *type.Key();
            const Type& element = *type.Element();
            // Names arrive as text and are converted to the key type, so a list turned into a map
            // with int keys gets 0, 1, 2 and so on. With int keys, names that are not integers all
            // become 0.
            rules.eachObject(value, [&](const std::string& name, const Object& item) {
                entries.emplace_back(rules.getValue(Object(name), key), rules.getValue(item, element));
                return true;
            });
            return type.MakeMap(entries);
        }
        case TypeKind::Record:
            // A failure in creating the record or in one of its fields makes the whole record
            // null, with a log line. Nested records catch their own failures first, so the outer
            // one goes on with null for that field. Lists and maps have no such guard and let the
            // exception through.
            try {
                Object record = type.New();
                for (const Field& field : type.Fields())
                    if (field.CanWrite())
                        field.Set(record, rules.getValue(rules.get(value, Value::GetMemberKey(field)),
                                                         field.FieldType()));
                return record;
            } catch (const std::exception& e) {
                engine::Debug::Log(std::string(rules.logPrefix) + " [Value] [GetValue] " + e.what());
                return Object();
            }
        default:
            // Date-times, JSON tokens, enumerations and types known by identity are only ever
            // themselves.
            return Object();
    }
}

std::optional<std::string> Value::StringValue(const Object& value) {
    if (value.IsNull()) return std::nullopt;
    if (const auto* text = value.As<std::string>()) return *text;
    if (auto s = ScalarOf(value)) {
        switch (s->kind) {
            case Scalar::Bool:
                return s->b ? "true" : "false";
            case Scalar::Signed:
                return std::to_string(s->i);
            case Scalar::Unsigned:
                return std::to_string(s->u);
            case Scalar::Floating:
                // A float is formatted from the original box, since the widened double would show
                // digits the float never had: 0.1f gives "0.1". Seven and fifteen are the digit
                // counts at which exponent form begins.
                return value.Is<float>() ? FormatFloating(*value.As<float>(), 7) : FormatFloating(s->d, 15);
        }
    }
    if (const auto* token = value.As<Json>()) {
        // Containers have no text form and throw, which the number conversions catch and turn into
        // 0. Binary tokens are reported as "Array". A null token passes on to Unwrap and ends as
        // nullopt.
        if (token->is_object() || token->is_array() || token->is_binary())
            throw std::invalid_argument(std::string("Can not convert ") +
                                        (token->is_object() ? "Object" : "Array") + " to String.");
        return StringValue(Unwrap(*token));
    }
    if (const auto* date = value.As<DateTime>()) return FormatIsoDateTime(*date);
    if (const Type* e = EnumType(value)) return EnumText(*e, value);
    // Like any object's default text: the name of its type.
    return core::TypeName(value.Type());
}

std::int32_t Value::IntValue(const Object& value) {
    return IntegerValue<std::int32_t>(value);
}
std::uint32_t Value::UintValue(const Object& value) {
    return IntegerValue<std::uint32_t>(value);
}
std::int64_t Value::LongValue(const Object& value) {
    return IntegerValue<std::int64_t>(value);
}
std::uint64_t Value::UlongValue(const Object& value) {
    return IntegerValue<std::uint64_t>(value);
}
float Value::FloatValue(const Object& value) {
    return FloatingValue<float>(value);
}
double Value::DoubleValue(const Object& value) {
    return FloatingValue<double>(value);
}

bool Value::BooleanValue(const Object& value) {
    if (value.IsNull()) return false;
    if (const Json* token = value.As<Json>(); token && !IsJsonContainer(value))
        return BooleanValue(Unwrap(*token));
    if (auto s = ScalarOf(value)) {
        switch (s->kind) {
            case Scalar::Bool:
                return s->b;
            case Scalar::Signed:
                return s->i != 0;
            case Scalar::Unsigned:
                return s->u != 0;
            case Scalar::Floating:
                // NaN compares unequal to 0 and so counts as true.
                return s->d != 0;
        }
    }
    // Just the word "true" counts, in any case and with blanks around it; "1" and "yes" are false.
    if (const auto* text = value.As<std::string>()) return EqualsIgnoreCase(Trim(*text), "true");
    // Everything else that is not null is true, including empty lists and JSON containers.
    return true;
}

Object Value::FillObject(const Object& data, const Type& type) {
    if (data.IsNull()) return Object();
    if (type.IsInstance(data)) return data;
    // Stricter than GetValue: a source that is neither a Dictionary nor already of the type gives
    // null instead of being walked.
    const auto* dictionary = data.As<Dictionary>();
    if (!dictionary) return Object();
    Object record = type.New();
    for (const Field& field : type.Fields()) {
        if (!field.CanWrite()) continue;
        // A field without an entry keeps the value New gave it. An entry that is present but null
        // does set the field, though FromJson leaves such members out. Exceptions are not caught
        // here as GetValue does for records.
        if (const Object* entry = dictionary->Find(GetMemberKey(field)))
            field.Set(record, GetValue(*entry, field.FieldType()));
    }
    return record;
}

Object Value::GetDictionary(const Object& data) {
    // An existing dictionary is returned itself and not rebuilt, so callers must not expect a
    // fresh one.
    if (data.IsNull() || data.Is<Dictionary>()) return data;
    Dictionary dictionary;
    // Lists get their indexes as keys and records their member keys. A plain number has no members
    // and gives an empty dictionary.
    EachObject(data, [&](const std::string& key, const Object& item) {
        dictionary.Set(key, item);
        return true;
    });
    return Object(std::move(dictionary));
}

bool Value::IsEmpty(const Object& value) {
    if (value.IsNull()) return true;
    if (const auto* text = value.As<std::string>()) return text->empty();
    // Must come before the scalar test: a bool leaves `i` and `u` at zero and would count as empty
    // there, even when true.
    if (value.Is<bool>()) return false;
    if (auto s = ScalarOf(value)) return s->kind == Scalar::Floating ? s->d == 0 : (s->i == 0 && s->u == 0);
    // A token is empty only when it is null or discarded, so a token holding 0 or "" is not,
    // unlike the plain values. Empty lists and dictionaries are not empty either.
    if (const auto* token = value.As<Json>()) return token->is_null() || token->is_discarded();
    return false;
}

// ---- JSON ----------------------------------------------------------------------------------

Object Value::FromJson(std::string_view json) {
    return detail::ReadJson(json, "[Logic]");
}

Object detail::ReadJson(std::string_view json, const char* logPrefix) {
    Builder builder;
    try {
        // Not strict, so reading stops after the first complete value and what follows is ignored:
        // "1 2" gives 1.
        bool ok = Json::sax_parse(json, &builder, Json::input_format_t::json, /*strict=*/false,
                                  /*ignore_comments=*/true);
        if (ok) return builder.result;
        // The order matters: blank text also makes the parse return false, but it must yield null
        // without being logged.
        if (builder.Empty()) return Object();
        if (builder.error.empty()) builder.error = "the JSON text could not be read";
    } catch (const std::exception& e) {
        // Exceptions are turned into the same logged error as a refused text, so callers get null
        // in both cases and cannot tell them from a JSON null.
        builder.error = e.what();
    }
    engine::Debug::LogError(std::string(logPrefix) + " [FromJson] " + builder.error);
    return Object();
}

std::string Value::ToJson(const Object& data) {
    std::string text;
    // The writer lives for this one call, so when a self-referencing value makes it throw, its
    // state and the partial text are discarded together.
    JsonWriter(text).Write(data);
    return text;
}

std::optional<std::int32_t> detail::ParseInt32(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}
std::optional<std::int64_t> detail::ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}
std::optional<std::uint64_t> detail::ParseUint64(std::string_view text) {
    return ParseInteger<std::uint64_t>(text);
}
std::optional<DateTime> detail::ParseIsoDateTime(std::string_view text) {
    // The qualification is needed: inside this function the bare name would find the function
    // itself and recurse.
    return Logic::ParseIsoDateTime(text);
}

std::string Value::GetMemberKey(const Field& member) {
    // An explicit JSON name is used exactly as given; the lowering below applies to the field's
    // own name.
    if (!member.JsonName().empty()) return member.JsonName();
    std::string key = member.Name();
    // Lowers one ASCII letter independently of the locale: "PlayerId" becomes "playerId".
    // EachObject, ConvertValue and FillObject take their keys from here, so a change alters which
    // members they match.
    if (!key.empty() && key[0] >= 'A' && key[0] <= 'Z') key[0] = static_cast<char>(key[0] - 'A' + 'a');
    return key;
}

}  // namespace Logic
