#pragma once
// Convert: the reader of loose values used by data keys, the component router, the second
// key-path store, module configuration and the script host. It shares Value's conversion core
// (core/logic/value.h) and differs where its callers rely on other rules:
// - EachArray stops when the callback returns false; ForEach walks object-like values by member
//   and array-like ones by element.
// - Get on a list throws for a key that is not a decimal index; JSON arrays, typed lists and
//   strings have no members; a typed map looks the key up converted to its key type.
// - GetValue also builds enumerations (by member name or number, else the first member) and
//   date-times (else the minimum date-time), recursively inside lists, maps and records.
// - BooleanValue of a JSON object or array is false.
// - Typed maps are walked with their keys in their text form (enumeration members by name).
// Failures are logged with the prefix "[RuvelConvert]". Numbers are read and written in the "C"
// locale whatever the user's locale.
//
// Stateless: any thread may call, as long as the value read is not changed meanwhile.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/logic/fields.h"
#include "core/logic/object.h"

namespace RuvelConvert {

// Return true to go on.
using ConvertEachObject = std::function<bool(const std::string& key, const Logic::Object& value)>;
using ConvertEachArray = std::function<bool(const Logic::Object& element)>;
// The key is a boxed string for a member, a boxed int32 index (from 0) for an element.
using ConvertForEach = std::function<bool(const Logic::Object& value, const Logic::Object& key)>;

class Convert {
public:
    Convert() = delete;

    // Array-like: JSON arrays, lists (Logic::List, std::vector) and strings.
    static bool IsArray(const Logic::Object& value);
    // Object-like: JSON objects, dictionaries and typed maps, records and other plain objects;
    // not scalars, strings, lists, date-times, enumerations or JSON scalar tokens.
    static bool IsObject(const Logic::Object& value);

    // Object-like values member by member (EachObject), else elements with their index
    // (EachArray), until `callback` returns false.
    static void ForEach(const Logic::Object& value, const ConvertForEach& callback);
    // Each member until `callback` returns false: dictionaries and JSON objects in their order;
    // typed maps with the text form of each key; lists, JSON arrays and strings (one character
    // per element) with the decimal index as key; records with the member key of each field.
    static void EachObject(const Logic::Object& value, const ConvertEachObject& callback);
    // Each element until `callback` returns false: lists, JSON arrays, the characters of a
    // string, the entries of a dictionary, typed map or JSON object as KeyValuePair records.
    static void EachArray(const Logic::Object& value, const ConvertEachArray& callback);
    // The element count of a collection (lists, dictionaries, typed maps, JSON containers), else 0.
    static int ArrayLength(const Logic::Object& value);

    // The value as a Dictionary: the same box when it holds one, null for null, else a new
    // Dictionary of every member (EachObject; a later key replaces an earlier one).
    static Logic::Object GetDictionary(const Logic::Object& value);

    // One member: a dictionary or JSON object entry; a list element by decimal index or the list
    // length ("@length", a boxed int32); a typed map's entry under the key converted to its key
    // type; a record's member by member key. Null when absent, out of range, or for anything
    // else (JSON arrays, typed lists, strings, scalars). Throws std::invalid_argument for a key
    // on a list that is neither "@length" nor a decimal 32-bit integer.
    static Logic::Object Get(const Logic::Object& value, std::string_view key);
    // The member at a path of keys; null once a step gives null.
    static Logic::Object Get(const Logic::Object& value, std::span<const std::string> keys);
    static Logic::Object Get(const Logic::Object& value, std::initializer_list<std::string_view> keys);

    // The key under which a record's member is read: its JSON name, else its name with the first
    // letter lower-cased.
    static std::string GetMemberKey(const Logic::Field& member);

    // Scalar conversions as Value's: anything that cannot be converted gives 0 (false for
    // BooleanValue). StringValue is nullopt for null and throws std::invalid_argument for a
    // JSON object or array; an enumeration value gives its member name.
    static std::optional<std::string> StringValue(const Logic::Object& value);
    static bool BooleanValue(const Logic::Object& value);
    static std::int32_t IntValue(const Logic::Object& value);
    static std::uint32_t UintValue(const Logic::Object& value);
    static std::int64_t LongValue(const Logic::Object& value);
    static std::uint64_t UlongValue(const Logic::Object& value);
    static float FloatValue(const Logic::Object& value);
    static double DoubleValue(const Logic::Object& value);

    // The value converted to `type`, first rule that applies:
    // - already an instance: the value itself;
    // - enumeration: StringValue read as a member name (any letter case) or number, else the
    //   first member in value order, else null (no members);
    // - date-time: StringValue read as an ISO 8601 date ("2024-01-02"), date and time
    //   ("2024-01-02 03:04:05" or with "T", optional fraction and zone), else 0001-01-01T00:00:00Z;
    // - scalars and strings: the conversions above (never null, except the string of null);
    // - null for a null value and for types it cannot build (JSON tokens, plain C++ types);
    // - lists and maps: built anew, every element, key and value converted by GetValue;
    // - records: built anew, every writable field set to GetValue of Get under its member key (a
    //   missing member gives what null converts to). A failure is logged
    //   ("[RuvelConvert] [Value] [GetValue] ...") and gives null.
    // Enumeration and date-time targets read a value without a text (a JSON object or array) as
    // no text; for other targets what StringValue throws, and a failure to build a list or map,
    // reaches the caller.
    static Logic::Object GetValue(const Logic::Object& value, const Logic::Type& type);
    // The same, unboxed; a null result reads as a default T, except for an enumeration, where
    // it throws Logic::InvalidCastException (only an enumeration without members gives null).
    template <class T>
    static T GetValue(const Logic::Object& value) {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                      "GetValue<T> returns a T by value");
        static_assert(!std::is_enum_v<T> || Logic::detail::HasEnumMembers<T>,
                      "register the enumeration's members with LOGIC_ENUM");
        Logic::Object result = GetValue(value, Logic::TypeOf<T>());
        if constexpr (std::is_enum_v<T>) {
            if (result.IsNull()) throw Logic::InvalidCastException(typeid(void), typeid(T));
        }
        return Logic::detail::Unbox<T>(result);
    }

    // The value of JSON text, as Value::FromJson reads it; malformed text is logged
    // ("[RuvelConvert] [FromJson] ...") and gives null.
    static Logic::Object FromJson(std::string_view json);
    // Compact JSON text, as Value::ToJson writes it (enumerations as numbers).
    static std::string ToJson(const Logic::Object& value);
};

}  // namespace RuvelConvert
