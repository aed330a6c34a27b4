/*
 * Turns a field's run-time type into a compile-time one. Each value type is a struct without data
 * whose template arguments are the protobuf accessors for it; VisitFieldKind picks the struct from
 * the descriptor and passes an instance to the visitor as a tag. The visitor then calls the tag's
 * static functions, which go through the message's own Reflection. Because the switch names every
 * tag, a visitor's body is compiled for each of them and has to be valid for each.
 */
#pragma once
// One dispatch over the value types of protobuf fields, so that code walking the tree by
// reflection writes each rule once for every type. VisitFieldKind calls the visitor with the
// field's kind: a FieldKind<...> for a number, boolean, enumeration (read as its number) or text,
// MessageKind for a message.
//
//   VisitFieldKind(field, [&]<class Kind>(Kind) {
//       if constexpr (Kind::kIsMessage) ...; else Kind::Read(message, field, -1);
//   });
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Infrastructure::Durnel::Attr {

// Get, GetRepeated, Set and Add are Reflection members; Default may be a FieldDescriptor member or
// a free function, since std::invoke calls both the same way. The field passed in must have the
// type these accessors expect, which holds when VisitFieldKind chose the kind for that same field.
template <class V, auto Get, auto GetRepeated, auto Set, auto Add, auto Default>
struct FieldKind {
    using Value = V;
    static constexpr bool kIsMessage = false;
    // A number: not a boolean or a text (an enumeration reads as its number).
    static constexpr bool kIsNumber = std::is_arithmetic_v<V> && !std::is_same_v<V, bool>;

    // The singular value for `index` < 0, else the list's element.
    static V Read(const google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field,
                  int index) {
        const google::protobuf::Reflection* r = message.GetReflection();
        // Protobuf rejects the singular getter on a list and the list getter on a singular field,
        // so the sign of `index` has to match the field; the upper bound isn't checked here.
        return index < 0 ? std::invoke(Get, r, message, field)
                         : std::invoke(GetRepeated, r, message, field, index);
    }
    // For singular fields only; a list grows through Append, and no function here replaces a list
    // element.
    static void Write(google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field,
                      V value) {
        std::invoke(Set, message.GetReflection(), &message, field, std::move(value));
    }
    static void Append(google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field,
                       V value) {
        std::invoke(Add, message.GetReflection(), &message, field, std::move(value));
    }
    // The value the field's declaration gives it.
    static V DefaultOf(const google::protobuf::FieldDescriptor* field) { return std::invoke(Default, field); }
};

// Has no Value, Read, Write or Append, so a visitor must test kIsMessage with `if constexpr`
// before using them; a plain `if` would still compile that branch and fail.
struct MessageKind {
    static constexpr bool kIsMessage = true;
    static constexpr bool kIsNumber = false;
};

namespace kind_detail {
using R = google::protobuf::Reflection;
using D = google::protobuf::FieldDescriptor;
// The descriptor gives an enumeration's default as a value descriptor, while EnumKind works in
// numbers, hence this adapter.
inline std::int32_t EnumDefault(const google::protobuf::FieldDescriptor* field) {
    return field->default_value_enum()->number();
}
}  // namespace kind_detail

using Int32Kind =
    FieldKind<std::int32_t, &kind_detail::R::GetInt32, &kind_detail::R::GetRepeatedInt32,
              &kind_detail::R::SetInt32, &kind_detail::R::AddInt32, &kind_detail::D::default_value_int32>;
using Int64Kind =
    FieldKind<std::int64_t, &kind_detail::R::GetInt64, &kind_detail::R::GetRepeatedInt64,
              &kind_detail::R::SetInt64, &kind_detail::R::AddInt64, &kind_detail::D::default_value_int64>;
using UInt32Kind =
    FieldKind<std::uint32_t, &kind_detail::R::GetUInt32, &kind_detail::R::GetRepeatedUInt32,
              &kind_detail::R::SetUInt32, &kind_detail::R::AddUInt32, &kind_detail::D::default_value_uint32>;
using UInt64Kind =
    FieldKind<std::uint64_t, &kind_detail::R::GetUInt64, &kind_detail::R::GetRepeatedUInt64,
              &kind_detail::R::SetUInt64, &kind_detail::R::AddUInt64, &kind_detail::D::default_value_uint64>;
using FloatKind =
    FieldKind<float, &kind_detail::R::GetFloat, &kind_detail::R::GetRepeatedFloat, &kind_detail::R::SetFloat,
              &kind_detail::R::AddFloat, &kind_detail::D::default_value_float>;
using DoubleKind =
    FieldKind<double, &kind_detail::R::GetDouble, &kind_detail::R::GetRepeatedDouble,
              &kind_detail::R::SetDouble, &kind_detail::R::AddDouble, &kind_detail::D::default_value_double>;
using BoolKind =
    FieldKind<bool, &kind_detail::R::GetBool, &kind_detail::R::GetRepeatedBool, &kind_detail::R::SetBool,
              &kind_detail::R::AddBool, &kind_detail::D::default_value_bool>;
using EnumKind =
    FieldKind<std::int32_t, &kind_detail::R::GetEnumValue, &kind_detail::R::GetRepeatedEnumValue,
              &kind_detail::R::SetEnumValue, &kind_detail::R::AddEnumValue, &kind_detail::EnumDefault>;
using StringKind =
    FieldKind<std::string, &kind_detail::R::GetString, &kind_detail::R::GetRepeatedString,
              &kind_detail::R::SetString, &kind_detail::R::AddString, &kind_detail::D::default_value_string>;

// The return type is deduced from all the return statements, so the visitor must give the same
// type for every kind. A lambda whose branches differ has to name its return type.
template <class Visitor>
decltype(auto) VisitFieldKind(const google::protobuf::FieldDescriptor* field, Visitor&& visit) {
    using google::protobuf::FieldDescriptor;
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return std::forward<Visitor>(visit)(Int32Kind{});
        case FieldDescriptor::CPPTYPE_INT64:
            return std::forward<Visitor>(visit)(Int64Kind{});
        case FieldDescriptor::CPPTYPE_UINT32:
            return std::forward<Visitor>(visit)(UInt32Kind{});
        case FieldDescriptor::CPPTYPE_UINT64:
            return std::forward<Visitor>(visit)(UInt64Kind{});
        case FieldDescriptor::CPPTYPE_FLOAT:
            return std::forward<Visitor>(visit)(FloatKind{});
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return std::forward<Visitor>(visit)(DoubleKind{});
        case FieldDescriptor::CPPTYPE_BOOL:
            return std::forward<Visitor>(visit)(BoolKind{});
        case FieldDescriptor::CPPTYPE_ENUM:
            return std::forward<Visitor>(visit)(EnumKind{});
        // Covers both `string` and `bytes` fields; a visitor that treats them differently must
        // look at field->type().
        case FieldDescriptor::CPPTYPE_STRING:
            return std::forward<Visitor>(visit)(StringKind{});
        case FieldDescriptor::CPPTYPE_MESSAGE:
            break;
    }
    return std::forward<Visitor>(visit)(MessageKind{});
}

}  // namespace Infrastructure::Durnel::Attr
