#pragma once
// Type and field descriptors: what the readers of loose values know about a C++ type.
//
// C++ has no reflection, so a record that is read or filled by member name carries one field
// table, registered next to the type in one line:
//
//     struct Reward { std::int32_t Id = 0; std::string Name; };
//     LOGIC_FIELDS(Reward, {"Id", &Reward::Id}, {"Name", &Reward::Name, "title"});
//
// A field is a public data member, a read-only property (a const getter) or a property with a
// getter and a setter; the optional last argument is its JSON name. Fields are listed in the
// order the record is walked: properties first, then fields. The macro goes in the record's
// own namespace, in the header that defines the record (the table is found by argument-dependent
// lookup, so every user must see it). The type is registered at start-up, so that it can be found
// from its std::type_info, by one source file of its own, in the same namespace:
//
//     LOGIC_REGISTER(Reward);
//
// Its descriptor is made there once, not in every file that includes the header; a record whose
// LOGIC_REGISTER is missing fails to link.
//
// An enumeration that is read or written by member name carries a member table the same way:
//
//     enum class Colour { Red = 0, Yellow = 1 };
//     LOGIC_ENUM(Colour, {"Red", Colour::Red}, {"Yellow", Colour::Yellow});
//     LOGIC_REGISTER(Colour);  // in one source file
//
// A record that cannot be copied (an engine component) is read and written in place, through
// InPlace(record); its descriptor builds no new instances. One-argument methods called by name
// carry a method table, registered the same way:
//
//     LOGIC_METHODS(Label, {"SetText", &Label::SetText});
//
// TypeOf<T>() describes any type: the boxed scalars, std::string, DateTime, JSON tokens,
// Object (any loose value), Dictionary, List, std::vector<T>, std::map and std::unordered_map,
// records with a field table, enumerations with a member table, and, known by identity only,
// everything else.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <ratio>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/logic/object.h"

namespace Logic {

// A point on the UTC time line in ticks of 100 ns: ISO 8601 texts carry up to seven digits of
// fractional seconds.
using DateTimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::sys_time<DateTimeTicks>;

// One entry of a dictionary or JSON object, as an enumeration of its elements gives it.
struct KeyValuePair {
    Object Key;
    Object Value;
};

// A boxed value read as a type it does not hold.
class InvalidCastException : public std::runtime_error {
public:
    InvalidCastException(const std::type_info& from, const std::type_info& to);
};

class Type;

enum class TypeKind {
    Object,  // any loose value
    Bool,
    Int,
    Uint,
    Long,
    Ulong,
    Float,
    Double,
    String,
    DateTime,
    Json,
    List,    // Logic::List, std::vector<T>
    Map,     // Logic::Dictionary, std::map<K, V>, std::unordered_map<K, V>
    Record,  // a type with a field table
    Enum,    // an enumeration with a member table
    Other,   // known by identity only
};

// Selects a record's field table or an enumeration's member table in argument-dependent lookup.
template <class T>
struct RecordTag {};

// One named member of an enumeration: its name and its number, the underlying value widened to
// 64 bits (an unsigned 64-bit value keeps its bits).
struct EnumMember {
    template <class E>
    requires std::is_enum_v<E> EnumMember(std::string name, E value)
        : Name(std::move(name)),
          Number(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value))) {}

    std::string Name;
    std::int64_t Number;
};

using EnumTable = std::vector<EnumMember>;

namespace detail {

template <class T>
inline constexpr bool IsBoxedNumber =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> ||
    std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double>;

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsKeyedMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsKeyedMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsKeyedMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
concept HasFields = requires {
    LogicFields(RecordTag<T>{});
};

template <class T>
concept HasEnumMembers = std::is_enum_v<T> && requires {
    LogicEnumMembers(RecordTag<T>{});
};

}  // namespace detail

template <class T>
const Type& TypeOf();

namespace detail {

// JSON tokens are handled out of line, so that this header needs only the forward declaration.
Object BoxJson(const nlohmann::json& token);
// The unused pointer makes calls depend on the template argument, so that the incomplete
// return type is only needed where a JSON token is really unboxed.
nlohmann::json UnboxJson(const Object& value, const nlohmann::json* = nullptr);

// The value as a loose value: numbers, strings, dictionaries, lists and JSON tokens in their own
// boxes, anything else boxed as itself.
template <class T>
Object Box(const T& value) {
    if constexpr (std::is_same_v<T, Object>) {
        return value;
    } else if constexpr (IsBoxedNumber<T> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, Dictionary> || std::is_same_v<T, List>) {
        return Object(value);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        return BoxJson(value);
    } else {
        TypeOf<T>();  // so that readers find the box's descriptor by its type
        return Object::Make<T>(value);
    }
}

// The boxed T; null reads as a default T. Throws InvalidCastException for a box of another type.
template <class T>
T Unbox(const Object& value) {
    if constexpr (std::is_same_v<T, Object>) {
        return value;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        return UnboxJson(value, static_cast<const T*>(nullptr));
    } else {
        if (value.IsNull()) return T{};
        if (const T* held = value.As<T>()) return *held;
        throw InvalidCastException(value.Type(), typeid(T));
    }
}

}  // namespace detail

// A record that lives elsewhere, by the address of the whole object and its exact type. Valid
// while the record lives.
struct InPlaceRecord {
    void* address = nullptr;
    const std::type_info* type = &typeid(void);
};

template <class T>
Object InPlace(T& record) {
    void* address;
    if constexpr (std::is_polymorphic_v<T>)
        address = dynamic_cast<void*>(&record);
    else
        address = &record;
    return Object::Make<InPlaceRecord>(InPlaceRecord{address, &typeid(record)});
}

namespace detail {

// The record a box holds, by value or in place. Throws InvalidCastException for another type.
template <class R>
R& RecordOf(const Object& record) {
    if (R* held = record.As<R>()) return *held;
    if (const InPlaceRecord* in = record.As<InPlaceRecord>(); in && *in->type == typeid(R))
        return *static_cast<R*>(in->address);
    throw InvalidCastException(record.Type(), typeid(R));
}

}  // namespace detail

// One member of a record: its name, its JSON name (empty when it has none), its type, and how to
// read and write it on a boxed record.
class Field {
public:
    // A public data member.
    template <class R, class M>
    requires(!std::is_function_v<M>) Field(std::string name, M R::*member, std::string jsonName = {})
        : Field(std::move(name), std::move(jsonName), &TypeOfField<M>, typeid(R)) {
        get_ = [member](const Object& record) { return detail::Box<M>(Record<R>(record).*member); };
        set_ = [member](const Object& record, const Object& value) {
            Record<R>(record).*member = detail::Unbox<M>(value);
        };
    }
    // A read-only property.
    template <class R, class M>
    Field(std::string name, M (R::*getter)() const, std::string jsonName = {})
        : Field(std::move(name), std::move(jsonName), &TypeOfField<std::decay_t<M>>, typeid(R)) {
        get_ = [getter](const Object& record) {
            return detail::Box<std::decay_t<M>>((Record<R>(record).*getter)());
        };
    }
    // A property with a setter.
    template <class R, class M, class S>
    Field(std::string name, M (R::*getter)() const, void (R::*setter)(S), std::string jsonName = {})
        : Field(std::move(name), getter, std::move(jsonName)) {
        set_ = [setter](const Object& record, const Object& value) {
            (Record<R>(record).*setter)(detail::Unbox<std::decay_t<S>>(value));
        };
    }

    const std::string& Name() const { return name_; }
    const std::string& JsonName() const { return jsonName_; }
    const Type& FieldType() const { return type_(); }
    // The record type the field belongs to.
    const std::type_info& Owner() const { return *owner_; }
    bool CanWrite() const { return static_cast<bool>(set_); }

    // The member's current value on a boxed record. Throws InvalidCastException when `record`
    // does not hold the owner type.
    Object Get(const Object& record) const { return get_(record); }
    // Writes a value of the field's type (null writes the type's default). Throws
    // InvalidCastException for a record or value of another type, std::logic_error when the
    // field cannot be written.
    void Set(const Object& record, const Object& value) const;

private:
    Field(std::string name, std::string jsonName, const Type& (*type)(), const std::type_info& owner)
        : name_(std::move(name)), jsonName_(std::move(jsonName)), type_(type), owner_(&owner) {}

    template <class M>
    static const Type& TypeOfField();
    template <class R>
    static R& Record(const Object& record) {
        return detail::RecordOf<R>(record);
    }

    std::string name_;
    std::string jsonName_;
    const Type& (*type_)();  // resolved on use, so that a record may hold a list of itself
    const std::type_info* owner_;
    std::function<Object(const Object&)> get_;
    std::function<void(const Object&, const Object&)> set_;
};

using FieldTable = std::vector<Field>;

// One public method of a record, by name: its parameter count and, for one parameter, its
// parameter type and a call on a boxed record. Methods of other arities are listed so that a
// lookup by name and arity can tell them apart; they cannot be called.
class Method {
public:
    template <class R, class Ret, class... Args>
    Method(std::string name, Ret (R::*method)(Args...))
        : name_(std::move(name)), parameterCount_(sizeof...(Args)), owner_(&typeid(R)) {
        if constexpr (sizeof...(Args) == 1) {
            using P = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
            parameter_ = &TypeOf<P>;
            invoke_ = [method](const Object& record, const Object& argument) {
                (detail::RecordOf<R>(record).*method)(detail::Unbox<P>(argument));
            };
        }
    }

    const std::string& Name() const { return name_; }
    std::size_t ParameterCount() const { return parameterCount_; }
    // One parameter: its type; otherwise null.
    const Type* ParameterType() const { return parameter_ ? &parameter_() : nullptr; }
    const std::type_info& Owner() const { return *owner_; }

    // Calls a one-parameter method with a value of its parameter type (null passes the type's
    // default). Throws InvalidCastException for a record or value of another type,
    // std::logic_error for a method of another arity; what the method throws reaches the caller.
    void Invoke(const Object& record, const Object& argument) const;

private:
    std::string name_;
    std::size_t parameterCount_;
    const std::type_info* owner_;
    const Type& (*parameter_)() = nullptr;
    std::function<void(const Object&, const Object&)> invoke_;
};

using MethodTable = std::vector<Method>;

namespace detail {
void RegisterMethods(const std::type_info& type, const MethodTable& (*table)());
}  // namespace detail

// The method table of a type registered with LOGIC_METHODS, or null.
const MethodTable* FindMethods(const std::type_info& type);

namespace detail {

using ElementCallback = std::function<bool(const Object& element)>;
using EntryCallback = std::function<bool(const Object& key, const Object& value)>;

// What a Type can do; unused operations are null.
struct TypeOps {
    TypeKind kind = TypeKind::Other;
    const std::type_info* info = &typeid(void);
    const Type& (*element)() = nullptr;  // List: element type; Map: value type
    const Type& (*key)() = nullptr;      // Map: key type
    const FieldTable& (*fields)() = nullptr;
    Object (*make)() = nullptr;
    std::size_t (*count)(const Object&) = nullptr;
    void (*eachElement)(const Object&, const ElementCallback&) = nullptr;
    void (*eachEntry)(const Object&, const EntryCallback&) = nullptr;
    Object (*fromElements)(const std::vector<Object>&) = nullptr;
    Object (*fromEntries)(const std::vector<std::pair<Object, Object>>&) = nullptr;
    bool (*tryGetValue)(const Object&, const Object&, Object&) = nullptr;  // Map
    const EnumTable& (*members)() = nullptr;                               // Enum
    bool enumSigned = false;
    int enumBits = 0;
    Object (*fromNumber)(std::int64_t) = nullptr;
    std::int64_t (*toNumber)(const Object&) = nullptr;
};

template <class T>
TypeOps OpsOf();

}  // namespace detail

// A runtime description of a C++ type, made by TypeOf<T>(); one instance per type.
class Type {
public:
    explicit Type(const detail::TypeOps& ops) : ops_(ops) {}
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    TypeKind Kind() const { return ops_.kind; }
    // The type Object::Type() reports for a value of this type.
    const std::type_info& Info() const { return *ops_.info; }
    // The readable C++ name.
    std::string Name() const;
    bool IsInstance(const Object& value) const { return !value.IsNull() && value.Type() == Info(); }

    // List: the element type; Map: the value type; otherwise null.
    const Type* Element() const { return ops_.element ? &ops_.element() : nullptr; }
    // Map: the key type; otherwise null.
    const Type* Key() const { return ops_.key ? &ops_.key() : nullptr; }
    // Record: its field table; otherwise empty.
    const FieldTable& Fields() const;

    // A default-constructed value, boxed; null for Object and for types without a default.
    Object New() const { return ops_.make ? ops_.make() : Object(); }

    // Lists and maps, on a value that IsInstance of this type.
    std::size_t Count(const Object& container) const;
    void EachElement(const Object& container, const detail::ElementCallback& callback) const;
    void EachEntry(const Object& container, const detail::EntryCallback& callback) const;
    // A new list from elements of the element type (null gives the element type's default).
    Object MakeList(const std::vector<Object>& elements) const;
    // A new map from keys of the key type and values of the value type; a repeated key keeps
    // the last value.
    Object MakeMap(const std::vector<std::pair<Object, Object>>& entries) const;
    // Map: the value stored under a key of the key type (null reads as the key type's default);
    // false when the key is absent or `map` is no instance. Throws InvalidCastException for a
    // key of another type.
    bool TryGetValue(const Object& map, const Object& key, Object& value) const;

    // Enum: its named members in table order; otherwise empty.
    const EnumTable& Members() const;
    // Enum: whether the underlying type is signed, and its width in bits (0 for other types).
    bool EnumSigned() const { return ops_.enumSigned; }
    int EnumBits() const { return ops_.enumBits; }
    // Enum: a boxed value from a number (its low EnumBits() bits), and the number of a boxed
    // value (0 for anything that is no instance).
    Object EnumFromNumber(std::int64_t number) const;
    std::int64_t EnumNumber(const Object& value) const;

private:
    detail::TypeOps ops_;
};

namespace detail {
void RegisterType(const std::type_info& type, const Type& descriptor);
}  // namespace detail

// The descriptor of T.
template <class T>
const Type& TypeOf() {
    static_assert(std::is_same_v<T, std::decay_t<T>>, "describe a plain value type");
    // Never destroyed: work still running on a pool thread at exit may read a descriptor.
    static const Type& type = *new Type(detail::OpsOf<T>());
    [[maybe_unused]] static const bool registered = (detail::RegisterType(typeid(T), type), true);
    return type;
}

// The descriptor of a type whose TypeOf<T>() has been made: the built-in types, records with
// LOGIC_FIELDS and enumerations with LOGIC_ENUM (made at start-up) and every type boxed by these
// readers. A container boxed by
// hand with Object::Make is known once TypeOf of its type has been called. Null otherwise.
const Type* FindType(const std::type_info& type);

template <class M>
const Type& Field::TypeOfField() {
    return TypeOf<M>();
}

namespace detail {

template <class T>
TypeOps OpsOf() {
    TypeOps ops;
    ops.info = &typeid(T);
    if constexpr (std::is_default_constructible_v<T> && std::is_copy_constructible_v<T> &&
                  !std::is_same_v<T, Object>)
        ops.make = [] { return Box<T>(T{}); };

    if constexpr (std::is_same_v<T, Object>) {
        ops.kind = TypeKind::Object;
        ops.info = &typeid(void);
    } else if constexpr (std::is_arithmetic_v<T>) {
        static_assert(
            IsBoxedNumber<T>,
            "numbers are bool, 32- or 64-bit integers (std::int32_t ... std::uint64_t), float or double");
        ops.kind = std::is_same_v<T, bool>            ? TypeKind::Bool
                   : std::is_same_v<T, std::int32_t>  ? TypeKind::Int
                   : std::is_same_v<T, std::uint32_t> ? TypeKind::Uint
                   : std::is_same_v<T, std::int64_t>  ? TypeKind::Long
                   : std::is_same_v<T, std::uint64_t> ? TypeKind::Ulong
                   : std::is_same_v<T, float>         ? TypeKind::Float
                                                      : TypeKind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        ops.kind = TypeKind::String;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        ops.kind = TypeKind::DateTime;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        ops.kind = TypeKind::Json;
    } else if constexpr (std::is_same_v<T, Dictionary>) {
        ops.kind = TypeKind::Map;
        ops.key = &TypeOf<std::string>;
        ops.element = &TypeOf<Object>;
        ops.count = [](const Object& c) {
            const Dictionary* d = c.As<Dictionary>();
            return d ? d->Count() : std::size_t{0};
        };
        ops.eachEntry = [](const Object& c, const EntryCallback& cb) {
            const Dictionary* d = c.As<Dictionary>();
            if (!d) return;
            for (const auto& entry : *d)
                if (!cb(Object(entry.key), entry.value)) return;
        };
        ops.fromEntries = [](const std::vector<std::pair<Object, Object>>& entries) {
            Dictionary d;
            for (const auto& [k, v] : entries) d.Set(Unbox<std::string>(k), v);
            return Object(std::move(d));
        };
        ops.tryGetValue = [](const Object& c, const Object& key, Object& out) {
            const Dictionary* d = c.As<Dictionary>();
            if (!d) return false;
            const Object* found = d->Find(Unbox<std::string>(key));
            if (found) out = *found;
            return found != nullptr;
        };
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        ops.kind = TypeKind::List;
        ops.element = &TypeOf<E>;
        ops.count = [](const Object& c) {
            const T* v = c.As<T>();
            return v ? v->size() : std::size_t{0};
        };
        ops.eachElement = [](const Object& c, const ElementCallback& cb) {
            const T* v = c.As<T>();
            if (!v) return;
            for (std::size_t i = 0; i < v->size(); ++i)
                if (!cb(Box<E>(static_cast<E>((*v)[i])))) return;
        };
        ops.fromElements = [](const std::vector<Object>& elements) {
            T v;
            v.reserve(elements.size());
            for (const Object& e : elements) v.push_back(Unbox<E>(e));
            return Box<T>(v);
        };
    } else if constexpr (IsKeyedMap<T>::value) {
        using K = typename T::key_type;
        using V = typename T::mapped_type;
        ops.kind = TypeKind::Map;
        ops.key = &TypeOf<K>;
        ops.element = &TypeOf<V>;
        ops.count = [](const Object& c) {
            const T* m = c.As<T>();
            return m ? m->size() : std::size_t{0};
        };
        ops.eachEntry = [](const Object& c, const EntryCallback& cb) {
            const T* m = c.As<T>();
            if (!m) return;
            for (const auto& [k, v] : *m)
                if (!cb(Box<K>(k), Box<V>(v))) return;
        };
        ops.fromEntries = [](const std::vector<std::pair<Object, Object>>& entries) {
            T m;
            for (const auto& [k, v] : entries) m.insert_or_assign(Unbox<K>(k), Unbox<V>(v));
            return Box<T>(m);
        };
        ops.tryGetValue = [](const Object& c, const Object& key, Object& out) {
            const T* m = c.As<T>();
            if (!m) return false;
            auto it = m->find(Unbox<K>(key));
            if (it == m->end()) return false;
            out = Box<V>(it->second);
            return true;
        };
    } else if constexpr (HasEnumMembers<T>) {
        using U = std::underlying_type_t<T>;
        ops.kind = TypeKind::Enum;
        ops.members = []() -> const EnumTable& { return LogicEnumMembers(RecordTag<T>{}); };
        ops.enumSigned = std::is_signed_v<U>;
        ops.enumBits = static_cast<int>(sizeof(U) * 8);
        ops.fromNumber = [](std::int64_t n) { return Object::Make<T>(static_cast<T>(static_cast<U>(n))); };
        ops.toNumber = [](const Object& v) {
            const T* e = v.As<T>();
            return e ? static_cast<std::int64_t>(static_cast<U>(*e)) : std::int64_t{0};
        };
    } else if constexpr (HasFields<T>) {
        static_assert(!std::is_copy_constructible_v<T> || std::is_default_constructible_v<T>,
                      "a record needs a parameterless constructor and a copy, or no copy at all");
        ops.kind = TypeKind::Record;
        ops.fields = []() -> const FieldTable& { return LogicFields(RecordTag<T>{}); };
    }
    return ops;
}

// Makes the descriptor at start-up; used by LOGIC_FIELDS and LOGIC_ENUM.
template <class T>
bool RegisterRecord() {
    TypeOf<T>();
    return true;
}

}  // namespace detail

#define LOGIC_FIELDS_CONCAT_(a, b) a##b
#define LOGIC_FIELDS_CONCAT(a, b) LOGIC_FIELDS_CONCAT_(a, b)

// Every file that includes the record's header asks for its descriptor at start-up; the source
// file with LOGIC_REGISTER answers. Without it each of those files would make the descriptor
// itself, the bulk of its compile and of its object.
#define LOGIC_REGISTERED_ELSEWHERE_(T)                                                      \
    bool LogicRegister(::Logic::RecordTag<T>);                                              \
    [[maybe_unused]] static const bool LOGIC_FIELDS_CONCAT(LogicRegistered_, __COUNTER__) = \
        LogicRegister(::Logic::RecordTag<T>{})

// The one-line registration of a record's field table (see the top of this file).
#define LOGIC_FIELDS(T, ...)                                                                \
    [[maybe_unused]] inline const ::Logic::FieldTable& LogicFields(::Logic::RecordTag<T>) { \
        static const auto& table = *new ::Logic::FieldTable{__VA_ARGS__};                   \
        return table;                                                                       \
    }                                                                                       \
    LOGIC_REGISTERED_ELSEWHERE_(T)

// The one-line registration of an enumeration's member table (see the top of this file), in the
// enumeration's own namespace.
#define LOGIC_ENUM(T, ...)                                                                      \
    [[maybe_unused]] inline const ::Logic::EnumTable& LogicEnumMembers(::Logic::RecordTag<T>) { \
        static const auto& table = *new ::Logic::EnumTable{__VA_ARGS__};                        \
        return table;                                                                           \
    }                                                                                           \
    LOGIC_REGISTERED_ELSEWHERE_(T)

// Makes the descriptor of a record or enumeration with LOGIC_FIELDS or LOGIC_ENUM, in one source
// file, in the type's own namespace (see the top of this file).
#define LOGIC_REGISTER(T)                            \
    bool LogicRegister(::Logic::RecordTag<T>) {      \
        return ::Logic::detail::RegisterRecord<T>(); \
    }                                                \
    static_assert(true)

// The one-line registration of a type's method table (see the top of this file).
#define LOGIC_METHODS(T, ...)                                                                        \
    [[maybe_unused]] inline const ::Logic::MethodTable& LogicMethods(::Logic::RecordTag<T>) {        \
        static const auto& table = *new ::Logic::MethodTable{__VA_ARGS__};                           \
        return table;                                                                                \
    }                                                                                                \
    [[maybe_unused]] static const bool LOGIC_FIELDS_CONCAT(LogicMethodsRegistered_, __COUNTER__) =   \
        (::Logic::detail::RegisterMethods(                                                           \
             typeid(T),                                                                              \
             []() -> const ::Logic::MethodTable& { return LogicMethods(::Logic::RecordTag<T>{}); }), \
         true)

LOGIC_FIELDS(KeyValuePair, {"Key", &KeyValuePair::Key}, {"Value", &KeyValuePair::Value});

}  // namespace Logic
