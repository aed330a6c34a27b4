/*
 * Converts loosely typed Objects, JSON tokens and described C++ types into one another, and reads
 * their members by key or path. GetValue is the centre: it settles enums, dates and bools here and
 * leaves the other kinds to the shared converter, handing it this class's own functions through
 * kRules. Much of the rest forwards to Logic::Value, with typed maps and JSON containers handled
 * here first. The code keeps no changing state; the type descriptions found by FindType steer it.
 */
#include "core/logic/convert.h"

#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "core/logic/value.h"
#include "core/text.h"

namespace RuvelConvert {

namespace {

using Logic::Dictionary;
using Logic::EnumMember;
using Logic::List;
using Logic::Object;
using Logic::Type;
using Logic::TypeKind;
using Json = nlohmann::json;

// Null for a null value and also for a type nobody described; a caller that must tell them apart
// checks IsNull first, as IsObject does.
const Type* TypeOfValue(const Object& value) {
    return value.IsNull() ? nullptr : Logic::FindType(value.Type());
}

// A typed map (std::map, std::unordered_map); Dictionary has rules of its own everywhere.
const Type* TypedMap(const Object& value) {
    if (value.Is<Dictionary>()) return nullptr;
    const Type* type = TypeOfValue(value);
    return type && type->Kind() == TypeKind::Map ? type : nullptr;
}

using core::EqualsIgnoreCase;
using core::Trim;

// A map key as the key's own text form gives it: bools are "True" and "False" there.
std::string KeyText(const Object& key) {
    // Asked before StringValue, so that the text of a bool is settled here. A key that has no text
    // becomes the empty string.
    if (const bool* b = key.As<bool>()) return *b ? "True" : "False";
    return Convert::StringValue(key).value_or("");
}

// StringValue, with a text that cannot be taken read as no text.
std::optional<std::string> TextOrNothing(const Object& value) {
    try {
        return Convert::StringValue(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A member name in any letter case, or a number that fits the underlying type.
Object ParseEnum(const Type& type, std::string_view text) {
    text = Trim(text);
    if (text.empty()) return Object();
    char first = text.front();
    // A text that starts with a digit or sign is read only as a number; if that fails, it is not
    // tried as a name.
    if ((first >= '0' && first <= '9') || first == '+' || first == '-') {
        const int bits = type.EnumBits();
        if (type.EnumSigned()) {
            auto number = Logic::detail::ParseInt64(text);
            if (!number) return Object();
            // With 8 bits the limit is 128, so -128 to 127 pass and 128 gives null. At 64 bits the
            // parser's own range is the check, and the limit itself would not fit.
            if (bits < 64) {
                const std::int64_t limit = std::int64_t{1} << (bits - 1);
                if (*number < -limit || *number >= limit) return Object();
            }
            // The number is not compared with the declared members.
            return type.EnumFromNumber(*number);
        }
        auto number = Logic::detail::ParseUint64(text);
        // The width test comes first because shifting a 64-bit number by 64 is undefined. With 8
        // bits, 255 >> 8 is 0 and passes, while 256 >> 8 is 1 and is refused.
        if (!number || (bits < 64 && *number >> bits != 0)) return Object();
        // The cast keeps the bits, so the largest 64-bit number travels as -1.
        return type.EnumFromNumber(static_cast<std::int64_t>(*number));
    }
    // Where names differ only in letter case, the first in Members() wins.
    for (const EnumMember& member : type.Members())
        if (EqualsIgnoreCase(member.Name, text)) return type.EnumFromNumber(member.Number);
    return Object();
}

// Members are ordered by their bits read as unsigned, so negative numbers come last.
Object FirstEnumMember(const Type& type) {
    // Of -1, 3 and 5 this picks 3, since -1 read as unsigned is the largest. An enum without
    // members gives null.
    const EnumMember* first = nullptr;
    for (const EnumMember& member : type.Members())
        if (!first || static_cast<std::uint64_t>(member.Number) < static_cast<std::uint64_t>(first->Number))
            first = &member;
    return first ? type.EnumFromNumber(first->Number) : Object();
}

// Does not report a bad text: a missing value and an unknown name both come out as the first
// member.
Object EnumValue(const Object& value, const Type& type) {
    if (auto text = TextOrNothing(value))
        if (Object parsed = ParseEnum(type, *text); !parsed.IsNull()) return parsed;
    return FirstEnumMember(type);
}

// ISO 8601 as Value reads it, and also a bare date or a blank between date and time.
std::optional<Logic::DateTime> ParseDateTime(std::string_view text) {
    text = Trim(text);
    std::string iso(text);
    // "2024-05-01" gets midnight added, and "2024-05-01 08:30:00" gets its blank turned into 'T'.
    // Any other shape goes on unchanged for the ISO reader to judge.
    if (iso.size() == 10) {
        iso += "T00:00:00";
    } else if (iso.size() > 10 && iso[10] == ' ') {
        iso[10] = 'T';
    }
    return Logic::detail::ParseIsoDateTime(iso);
}

Object DateTimeValue(const Object& value) {
    // The fallback for null and for text that is no date: midnight on 1 January of year 1.
    static const Logic::DateTime minimum{std::chrono::sys_days(std::chrono::year(1) / 1 / 1)};
    auto text = TextOrNothing(value);
    auto date = text ? ParseDateTime(*text) : std::nullopt;
    return Object::Make<Logic::DateTime>(date.value_or(minimum));
}

// The casts pick one overload each: GetValue by type description and Get by a single key.
constexpr Logic::detail::ConversionRules kRules{
    static_cast<Object (*)(const Object&, const Type&)>(&Convert::GetValue),
    static_cast<Object (*)(const Object&, std::string_view)>(&Convert::Get), &Convert::EachObject,
    "[RuvelConvert]"};

}  // namespace

// A std::string counts as an array here, but a JSON token holding a string does not. A type nobody
// described is no array, though IsObject accepts it.
bool Convert::IsArray(const Object& value) {
    if (value.IsNull()) return false;
    if (const Json* token = value.As<Json>()) return token->is_array();
    if (value.Is<List>() || value.Is<std::string>()) return true;
    const Type* type = TypeOfValue(value);
    return type && type->Kind() == TypeKind::List;
}

bool Convert::IsObject(const Object& value) {
    if (value.IsNull()) return false;
    if (const Json* token = value.As<Json>()) return token->is_object();
    const Type* type = TypeOfValue(value);
    if (!type) return true;  // a plain object nobody described
    switch (type->Kind()) {
        case TypeKind::Map:
        case TypeKind::Record:
        case TypeKind::Other:
            return true;
        default:
            return false;
    }
}

// The callback takes the member first and the key second, the reverse of EachObject. Whatever is
// not an object is walked as an array with a 32-bit index as key: a list of a and b gives (a, 0),
// then (b, 1).
void Convert::ForEach(const Object& value, const ConvertForEach& callback) {
    if (IsObject(value)) {
        EachObject(value, [&](const std::string& key, const Object& member) {
            return callback(member, Object(key));
        });
        return;
    }
    std::int32_t index = 0;
    EachArray(value, [&](const Object& element) { return callback(element, Object(index++)); });
}

void Convert::EachObject(const Object& value, const ConvertEachObject& callback) {
    // Typed maps are walked through their type description, because their keys may be of another
    // type and must become text first.
    if (const Type* map = TypedMap(value)) {
        map->EachEntry(value,
                       [&](const Object& key, const Object& entry) { return callback(KeyText(key), entry); });
        return;
    }
    Logic::Value::EachObject(value, callback);
}

void Convert::EachArray(const Object& value, const ConvertEachArray& callback) {
    Logic::detail::EachElement(value, callback);
}

int Convert::ArrayLength(const Object& value) {
    return Logic::Value::ArrayLength(value);
}

// Only the top level is rebuilt: members go in as EachObject gives them, so a record inside a
// record stays a record. Null stays null, and a Dictionary comes back as it is.
Object Convert::GetDictionary(const Object& value) {
    if (value.IsNull() || value.Is<Dictionary>()) return value;
    Dictionary dictionary;
    EachObject(value, [&](const std::string& key, const Object& member) {
        dictionary.Set(key, member);
        return true;
    });
    return Object(std::move(dictionary));
}

// The kinds with storage of their own are tried before the type description. A key that is not
// there gives null; a list also throws for a key that is neither "@length" nor a number.
Object Convert::Get(const Object& value, std::string_view key) {
    if (value.IsNull()) return Object();
    if (const auto* dictionary = value.As<Dictionary>()) return dictionary->Get(key);
    if (const Json* token = value.As<Json>()) {
        if (!token->is_object()) return Object();
        auto it = token->find(key);
        return it == token->end() ? Object() : Object(*it);
    }
    if (const auto* list = value.As<List>()) {
        if (key == "@length") return Object(static_cast<std::int32_t>(list->size()));
        auto index = Logic::detail::ParseInt32(key);
        if (!index) throw std::invalid_argument("The key '" + std::string(key) + "' is not a list index.");
        // For a list of two, "1" gives the second element and "2" gives null. The sign is tested
        // first, as a negative index cast to size_t would turn huge.
        if (*index < 0 || static_cast<std::size_t>(*index) >= list->size()) return Object();
        return (*list)[static_cast<std::size_t>(*index)];
    }
    const Type* type = TypeOfValue(value);
    if (!type) return Object();
    if (type->Kind() == TypeKind::Map) {
        // The lookup needs a key of the map's own key type, so the text is converted first; a key
        // that converts to null finds nothing.
        Object typedKey = GetValue(Object(key), *type->Key());
        Object found;
        if (typedKey.IsNull() || !type->TryGetValue(value, typedKey, found)) return Object();
        return found;
    }
    if (type->Kind() == TypeKind::Record) {
        // Compares with the key GetMemberKey gives, letter case included, and the first matching
        // field wins.
        for (const Logic::Field& field : type->Fields())
            if (GetMemberKey(field) == key) return field.Get(value);
    }
    return Object();
}

Object Convert::Get(const Object& value, std::span<const std::string> keys) {
    // Each step uses this class's Get, so one path can cross records, lists and maps, as in
    // "items", "0", "name". The lambda settles which overload of Get is meant.
    return Logic::detail::WalkPath(value, keys,
                                   [](const Object& v, const std::string& key) { return Get(v, key); });
}

Object Convert::Get(const Object& value, std::initializer_list<std::string_view> keys) {
    return Logic::detail::WalkPath(value, keys,
                                   [](const Object& v, std::string_view key) { return Get(v, key); });
}

std::string Convert::GetMemberKey(const Logic::Field& member) {
    return Logic::Value::GetMemberKey(member);
}

std::optional<std::string> Convert::StringValue(const Object& value) {
    return Logic::Value::StringValue(value);
}

bool Convert::BooleanValue(const Object& value) {
    // The JSON library cannot read a container as a bool; that failure gives the fallback.
    if (const Json* token = value.As<Json>();
        token && (token->is_object() || token->is_array() || token->is_binary()))
        return false;
    return Logic::Value::BooleanValue(value);
}

// The number readers from here to DoubleValue add no rules; a change in Logic::Value shows in them
// directly.
std::int32_t Convert::IntValue(const Object& value) {
    return Logic::Value::IntValue(value);
}
std::uint32_t Convert::UintValue(const Object& value) {
    return Logic::Value::UintValue(value);
}
std::int64_t Convert::LongValue(const Object& value) {
    return Logic::Value::LongValue(value);
}
std::uint64_t Convert::UlongValue(const Object& value) {
    return Logic::Value::UlongValue(value);
}
float Convert::FloatValue(const Object& value) {
    return Logic::Value::FloatValue(value);
}
double Convert::DoubleValue(const Object& value) {
    return Logic::Value::DoubleValue(value);
}

Object Convert::GetValue(const Object& value, const Type& type) {
    // A value that already fits is returned before any conversion, so an enum or date of the right
    // type never passes through text.
    if (type.IsInstance(value)) return value;
    switch (type.Kind()) {
        case TypeKind::Enum:
            return EnumValue(value, type);
        case TypeKind::DateTime:
            return DateTimeValue(value);
        case TypeKind::Bool:
            return Object(BooleanValue(value));
        default:
            // The remaining kinds go to the shared converter, with kRules as the way back into
            // this class for whatever it needs to convert or read.
            return Logic::detail::ConvertValue(value, type, kRules);
    }
}

Object Convert::FromJson(std::string_view json) {
    // The tag is the same one kRules carries, so both paths into the shared code name this class.
    return Logic::detail::ReadJson(json, "[RuvelConvert]");
}

std::string Convert::ToJson(const Object& value) {
    return Logic::Value::ToJson(value);
}

}  // namespace RuvelConvert
