#pragma once
// Value: the reader of loose values (dictionaries, lists, boxed scalars, JSON tokens and records)
// and of JSON text. It walks values without knowing their exact shape, converts anything to a
// scalar with fixed fallbacks, builds typed values from loose data, and reads and writes JSON.
//
// Records are read and filled through their field tables (core/logic/fields.h). A member's key
// is its JSON name, else its name with the first letter lower-cased ("Count" is read as
// "count"). Numbers are parsed and written in the "C" locale whatever the user's locale.
//
// Stateless: any thread may call, as long as the value read is not changed meanwhile.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/logic/fields.h"
#include "core/logic/object.h"

namespace Logic {

// Return true to go on.
using ValueEachObject = std::function<bool(const std::string& key, const Object& value)>;
// The result is ignored by Value::EachArray.
using ValueEachArray = std::function<bool(const Object& value)>;

class Value {
public:
    Value() = delete;

    // Each member of an object-like value, until `callback` returns false: dictionaries (keys
    // through StringValue) and JSON objects in their order; lists, JSON arrays and strings
    // (one character, as a string, per element) with the decimal index as key; records with
    // the member key of each field in table order.
    static void EachObject(const Object& value, const ValueEachObject& callback);
    // Each element of an enumerable value (lists, JSON arrays, the characters of a string, the
    // entries of a dictionary or JSON object as KeyValuePair records); the whole walk always.
    static void EachArray(const Object& value, const ValueEachArray& callback);
    // The element count of a collection (lists, dictionaries, JSON containers), else 0.
    static int ArrayLength(const Object& value);

    // One member, list element ("0", "1", ...) or list length ("@length", a boxed int32); null
    // when absent, out of range, or not a number on a list.
    static Object Get(const Object& value, std::string_view key);
    // The member at a path of keys; null once a step gives null.
    static Object Get(const Object& value, std::span<const std::string> keys);
    static Object Get(const Object& value, std::initializer_list<std::string_view> keys);

    // The value converted to `type`: the value itself when it already is one; scalars and
    // strings through the conversions below (never null, except the string of null); lists,
    // maps and records built anew from the value's elements or members (every field is set,
    // a missing member to its type's default); null for a null value and for types it cannot
    // build. A failure while filling a record is logged ("[Logic] [Value] [GetValue] ...")
    // and gives null.
    static Object GetValue(const Object& value, const Type& type);
    // The same, unboxed; a null result reads as a default T.
    template <class T>
    static T GetValue(const Object& value) {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                      "GetValue<T> returns a T by value");
        return detail::Unbox<T>(GetValue(value, TypeOf<T>()));
    }

    // Scalar conversions: anything that cannot be converted gives 0 (false for BooleanValue).
    // Texts are read in the "C" locale with blanks around allowed. Numbers read other values
    // through their text; an enumeration value's text is its member name (its number when it
    // has none), so a named member reads as 0.
    static std::optional<std::string> StringValue(const Object& value);  // nullopt for null
    static std::int32_t IntValue(const Object& value);
    static std::uint32_t UintValue(const Object& value);
    static std::int64_t LongValue(const Object& value);
    static std::uint64_t UlongValue(const Object& value);
    static float FloatValue(const Object& value);
    static double DoubleValue(const Object& value);
    static bool BooleanValue(const Object& value);

    // A T filled from a dictionary: null for null and for anything that is neither a T nor a
    // Dictionary; a T itself (the same box); else a new T in which only the fields whose member
    // key the dictionary has are set.
    template <class T>
    static std::shared_ptr<T> GetObject(const Object& data) {
        static_assert(detail::HasFields<T>, "GetObject fills a record with a field table");
        return FillObject(data, TypeOf<T>()).template Share<T>();
    }

    // The value as a Dictionary: the same box when it holds one, null for null, else a new
    // Dictionary of every member (EachObject).
    static Object GetDictionary(const Object& data);

    // True for null, the empty string, a number equal to 0 and a JSON null token.
    static bool IsEmpty(const Object& value);

    // The value of JSON text: objects as Dictionary (members whose value is null are left out),
    // arrays as List, integers as int64 (uint64 beyond its range, double beyond that), other
    // numbers as double, ISO 8601 date-time strings as DateTime, other strings and bools as
    // they are. Comments are allowed; text after the first value is not read. Empty text gives
    // null; malformed text is logged ("[Logic] [FromJson] ...") and gives null.
    static Object FromJson(std::string_view json);
    // Compact JSON text: dictionaries as objects in their order, lists as arrays, records as
    // objects of their fields named by JSON name or else by member name, DateTime as ISO 8601
    // text, enumerations as their numbers, null as null. Throws std::runtime_error for a value that contains
    // itself.
    static std::string ToJson(const Object& data);

    // The key under which a record's member is read.
    static std::string GetMemberKey(const Field& member);

private:
    static Object FillObject(const Object& data, const Type& type);
};

// The conversion core that Value and RuvelConvert::Convert share; each passes the rules in which
// it differs.
namespace detail {

// A member at a path of keys: one `step(value, key)` per key, stopping at the first null.
template <class Keys, class Step>
Object WalkPath(const Object& value, const Keys& keys, Step step) {
    Object current = value;
    for (const auto& key : keys) {
        if (current.IsNull()) break;
        current = step(current, key);
    }
    return current;
}

struct ConversionRules {
    Object (*getValue)(const Object& value, const Type& type);  // for elements, keys and members
    Object (*get)(const Object& value, std::string_view key);   // reads a record's members
    void (*eachObject)(const Object& value, const ValueEachObject& callback);  // fills maps
    const char* logPrefix;                                                     // "[Logic]"
};

// GetValue's rules for every type but an instance of it: scalars and strings, then null for a
// null value, then lists, maps and records built with `rules`.
Object ConvertValue(const Object& value, const Type& type, const ConversionRules& rules);
// Each element of an enumerable value, as Value::EachArray walks them, until `callback`
// returns false.
void EachElement(const Object& value, const ValueEachArray& callback);
// Value::FromJson with its failure logged under `logPrefix`.
Object ReadJson(std::string_view json, const char* logPrefix);

// Decimal integers with blanks around and an optional sign, nothing else; nullopt when out of
// range.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUint64(std::string_view text);
// "yyyy-MM-ddTHH:mm:ss", optional fraction of 1 to 7 digits, optional "Z" or "+HH:mm"/"-HH:mm";
// a text without a zone is taken as UTC.
std::optional<DateTime> ParseIsoDateTime(std::string_view text);

}  // namespace detail

}  // namespace Logic
