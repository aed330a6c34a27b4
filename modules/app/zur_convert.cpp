#include "modules/app/zur_convert.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/logic/convert.h"
#include "core/logic/value.h"

namespace Zur {

namespace {

using Logic::Object;
using Logic::Type;
using Logic::TypeKind;

[[noreturn]] void Refuse(const Object& value, const Type& type, const std::string& path) {
    std::string message = path.empty() ? std::string() : path + ": ";
    message += "cannot read " + ZurConvert::Describe(value) + " as " + type.Name();
    throw ZurConvertException(message);
}

std::string Child(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool IsInteger(const Object& v) {
    return v.Is<std::int32_t>() || v.Is<std::uint32_t>() || v.Is<std::int64_t>() || v.Is<std::uint64_t>();
}

bool IsNumber(const Object& v) {
    return IsInteger(v) || v.Is<float>() || v.Is<double>();
}

std::optional<double> NumberOf(const Object& v) {
    if (auto* p = v.As<std::int32_t>()) return *p;
    if (auto* p = v.As<std::uint32_t>()) return *p;
    if (auto* p = v.As<std::int64_t>()) return static_cast<double>(*p);
    if (auto* p = v.As<std::uint64_t>()) return static_cast<double>(*p);
    if (auto* p = v.As<float>()) return *p;
    if (auto* p = v.As<double>()) return *p;
    if (auto* s = v.As<std::string>()) {
        std::string_view t = Trim(*s);
        if (t.empty()) return std::nullopt;
        if (t.front() == '+') t.remove_prefix(1);
        double d = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
        if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
        return d;
    }
    return std::nullopt;
}

// A whole number in [lo, hi], from an integer box, a whole float or a decimal text.
template <class N>
std::optional<N> WholeNumber(const Object& v) {
    if (auto* s = v.As<std::string>()) {
        if constexpr (std::is_signed_v<N>) {
            auto n = Logic::detail::ParseInt64(*s);
            if (n && *n >= std::numeric_limits<N>::min() && *n <= std::numeric_limits<N>::max())
                return static_cast<N>(*n);
        } else {
            auto n = Logic::detail::ParseUint64(*s);
            if (n && *n <= std::numeric_limits<N>::max()) return static_cast<N>(*n);
        }
        return std::nullopt;
    }
    if (auto* p = v.As<std::uint64_t>()) {
        if (*p <= static_cast<std::uint64_t>(std::numeric_limits<N>::max())) return static_cast<N>(*p);
        return std::nullopt;
    }
    if (auto* p = v.As<std::int64_t>()) {
        if constexpr (std::is_unsigned_v<N>) {
            if (*p < 0) return std::nullopt;
            if (static_cast<std::uint64_t>(*p) <= std::numeric_limits<N>::max()) return static_cast<N>(*p);
            return std::nullopt;
        } else {
            if (*p >= std::numeric_limits<N>::min() && *p <= std::numeric_limits<N>::max())
                return static_cast<N>(*p);
            return std::nullopt;
        }
    }
    if (auto* p = v.As<std::int32_t>()) return WholeNumber<N>(Object(static_cast<std::int64_t>(*p)));
    if (auto* p = v.As<std::uint32_t>()) return WholeNumber<N>(Object(static_cast<std::uint64_t>(*p)));
    if (v.Is<float>() || v.Is<double>()) {
        double d = *NumberOf(v);
        if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
        if (d < static_cast<double>(std::numeric_limits<N>::min()) ||
            d >= std::ldexp(1.0, std::numeric_limits<N>::digits))
            return std::nullopt;
        return static_cast<N>(d);
    }
    return std::nullopt;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

Object Scalar(const Object& v, const Type& type, const std::string& path) {
    switch (type.Kind()) {
        case TypeKind::Bool:
            if (auto* b = v.As<bool>()) return *b;
            if (IsNumber(v)) return *NumberOf(v) != 0;
            if (auto* s = v.As<std::string>()) {
                std::string t = Lower(Trim(*s));
                if (t == "true") return true;
                if (t == "false") return false;
            }
            break;
        case TypeKind::Int:
            if (auto n = WholeNumber<std::int32_t>(v)) return *n;
            break;
        case TypeKind::Uint:
            if (auto n = WholeNumber<std::uint32_t>(v)) return *n;
            break;
        case TypeKind::Long:
            if (auto n = WholeNumber<std::int64_t>(v)) return *n;
            break;
        case TypeKind::Ulong:
            if (auto n = WholeNumber<std::uint64_t>(v)) return *n;
            break;
        case TypeKind::Float:
            if (auto d = NumberOf(v)) return static_cast<float>(*d);
            break;
        case TypeKind::Double:
            if (auto d = NumberOf(v)) return *d;
            break;
        case TypeKind::String:
            if (v.Is<std::string>() || IsNumber(v) || v.Is<bool>())
                return *RuvelConvert::Convert::StringValue(v);
            break;
        default:
            break;
    }
    Refuse(v, type, path);
}

Object Enumeration(const Object& v, const Type& type, const std::string& path) {
    std::optional<std::int64_t> number;
    if (IsInteger(v)) number = WholeNumber<std::int64_t>(v);
    if (auto* s = v.As<std::string>()) {
        std::string wanted = Lower(Trim(*s));
        for (const auto& member : type.Members())
            if (Lower(member.Name) == wanted) return type.EnumFromNumber(member.Number);
        number = Logic::detail::ParseInt64(*s);
    }
    if (number)
        for (const auto& member : type.Members())
            if (member.Number == *number) return type.EnumFromNumber(member.Number);
    Refuse(v, type, path);
}

}  // namespace

std::string ZurConvert::Describe(const Object& value) {
    if (value.IsNull()) return "null";
    if (auto* s = value.As<std::string>()) return "\"" + *s + "\"";
    try {
        std::string text = Logic::Value::ToJson(value);
        if (text.size() > 60) text = text.substr(0, 57) + "...";
        return text;
    } catch (const std::exception&) {
        return "a value of another kind";
    }
}

Object ZurConvert::GetValue(const Object& raw, const Type& type, const std::string& path) {
    Object value = raw;
    // A JSON token is read as what it holds.
    if (value.Is<nlohmann::json>()) value = Logic::Value::FromJson(Logic::Value::ToJson(value));
    if (type.Kind() == TypeKind::Object) return value;
    if (value.IsNull()) Refuse(value, type, path);
    if (type.IsInstance(value)) return value;

    switch (type.Kind()) {
        case TypeKind::Bool:
        case TypeKind::Int:
        case TypeKind::Uint:
        case TypeKind::Long:
        case TypeKind::Ulong:
        case TypeKind::Float:
        case TypeKind::Double:
        case TypeKind::String:
            return Scalar(value, type, path);
        case TypeKind::Enum:
            return Enumeration(value, type, path);
        case TypeKind::DateTime:
            if (auto* s = value.As<std::string>())
                if (auto t = Logic::detail::ParseIsoDateTime(Trim(*s)))
                    return Object::Make<Logic::DateTime>(*t);
            break;
        case TypeKind::List: {
            if (!RuvelConvert::Convert::IsArray(value) || value.Is<std::string>()) break;
            std::vector<Object> elements;
            int index = 0;
            RuvelConvert::Convert::EachArray(value, [&](const Object& element) {
                elements.push_back(GetValue(element, *type.Element(), Child(path, std::to_string(index++))));
                return true;
            });
            return type.MakeList(elements);
        }
        case TypeKind::Map: {
            if (!RuvelConvert::Convert::IsObject(value)) break;
            std::vector<std::pair<Object, Object>> entries;
            RuvelConvert::Convert::EachObject(value, [&](const std::string& key, const Object& entry) {
                std::string at = Child(path, key);
                entries.emplace_back(GetValue(Object(key), *type.Key(), at),
                                     GetValue(entry, *type.Element(), at));
                return true;
            });
            return type.MakeMap(entries);
        }
        case TypeKind::Record: {
            if (!RuvelConvert::Convert::IsObject(value)) break;
            Object record = type.New();
            if (record.IsNull()) break;
            for (const Logic::Field& field : type.Fields()) {
                if (!field.CanWrite()) continue;
                std::string key = RuvelConvert::Convert::GetMemberKey(field);
                Object member = RuvelConvert::Convert::Get(value, key);
                if (member.IsNull()) continue;
                field.Set(record, GetValue(member, field.FieldType(), Child(path, key)));
            }
            return record;
        }
        default:
            break;
    }
    Refuse(value, type, path);
}

}  // namespace Zur
