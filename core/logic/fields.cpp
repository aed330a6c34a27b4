/*
 * Holds the process-wide registry of descriptors and the parts of Type, Field and Method that need
 * no template. TypeOf and the registration macros fill the registry, FindType and FindMethods read
 * it, under one mutex. Type's methods forward to the operations OpsOf chose for the C++ type:
 * where one is missing, reads give an empty result, while building a value throws
 * std::logic_error.
 */
#include "core/logic/fields.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "core/pattern/type_name.h"

namespace Logic {

namespace {

std::string NameOf(const std::type_info& type) {
    // typeid(void) stands for no value, so a cast from it reads "object of type 'null'".
    return type == typeid(void) ? std::string("null") : core::TypeName(type);
}

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, const Type*> types;
    // Holds functions, not tables: a method table is built at its first lookup instead of at
    // start-up.
    std::unordered_map<std::type_index, const MethodTable& (*)()> methods;
};

// A function-local static, because registrations run during the static initialisation of other
// source files, whose order is not fixed.
Registry& TheRegistry() {
    // Never destroyed, like the descriptors it lists (see TypeOf).
    static Registry& registry = *new Registry;
    return registry;
}

// The types every reader knows, so that FindType finds them before anyone asked for them.
void RegisterBuiltins() {
    // Called for its side effect, the registration on first use. Object is filed under
    // typeid(Object), although its descriptor's Info() is typeid(void).
    TypeOf<Object>();
    TypeOf<bool>();
    TypeOf<std::int32_t>();
    TypeOf<std::uint32_t>();
    TypeOf<std::int64_t>();
    TypeOf<std::uint64_t>();
    TypeOf<float>();
    TypeOf<double>();
    TypeOf<std::string>();
    TypeOf<DateTime>();
    TypeOf<nlohmann::json>();
    TypeOf<Dictionary>();
    TypeOf<List>();
    TypeOf<KeyValuePair>();
}

}  // namespace

InvalidCastException::InvalidCastException(const std::type_info& from, const std::type_info& to)
    : std::runtime_error("Unable to cast object of type '" + NameOf(from) + "' to type '" + NameOf(to) +
                         "'.") {}

namespace detail {

Object BoxJson(const nlohmann::json& token) {
    return Object(token);
}

nlohmann::json UnboxJson(const Object& value, const nlohmann::json*) {
    // A null box gives a JSON null, the default token, as Unbox gives a default T for other types.
    if (value.IsNull()) return nlohmann::json();
    if (const auto* token = value.As<nlohmann::json>()) return *token;
    throw InvalidCastException(value.Type(), typeid(nlohmann::json));
}

void RegisterType(const std::type_info& type, const Type& descriptor) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // emplace keeps the first descriptor, so registering a type again changes nothing.
    registry.types.emplace(std::type_index(type), &descriptor);
}

void RegisterMethods(const std::type_info& type, const MethodTable& (*table)()) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.methods.emplace(std::type_index(type), table);
}

}  // namespace detail

const MethodTable* FindMethods(const std::type_info& type) {
    const MethodTable& (*table)() = nullptr;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        auto it = registry.methods.find(std::type_index(type));
        if (it == registry.methods.end()) return nullptr;
        table = it->second;
    }
    // Called with the lock released: the first call builds the table, and the mutex is not
    // recursive, so a registration made from there would deadlock.
    return &table();
}

void Method::Invoke(const Object& record, const Object& argument) const {
    // Only methods with exactly one parameter were given a call.
    if (!invoke_)
        throw std::logic_error("the method " + name_ + " of " + NameOf(*owner_) +
                               " does not take one argument");
    invoke_(record, argument);
}

const Type* FindType(const std::type_info& type) {
    static std::once_flag builtins;
    // Must be done before the lock below is taken, because each TypeOf in it locks the same mutex
    // to register.
    std::call_once(builtins, RegisterBuiltins);
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.types.find(std::type_index(type));
    return it == registry.types.end() ? nullptr : it->second;
}

void Field::Set(const Object& record, const Object& value) const {
    // A property given only a getter has no setter; CanWrite tells so beforehand.
    if (!set_)
        throw std::logic_error("the member " + name_ + " of " + NameOf(*owner_) + " cannot be written");
    set_(record, value);
}

std::string Type::Name() const {
    return ops_.kind == TypeKind::Object ? std::string("Logic::Object") : core::TypeName(Info());
}

const FieldTable& Type::Fields() const {
    // Static because a reference to it is returned.
    static const FieldTable none;
    return ops_.fields ? ops_.fields() : none;
}

std::size_t Type::Count(const Object& container) const {
    return ops_.count ? ops_.count(container) : 0;
}

void Type::EachElement(const Object& container, const detail::ElementCallback& callback) const {
    if (ops_.eachElement) ops_.eachElement(container, callback);
}

void Type::EachEntry(const Object& container, const detail::EntryCallback& callback) const {
    if (ops_.eachEntry) ops_.eachEntry(container, callback);
}

Object Type::MakeList(const std::vector<Object>& elements) const {
    if (!ops_.fromElements) throw std::logic_error(Name() + " is not a list type");
    return ops_.fromElements(elements);
}

Object Type::MakeMap(const std::vector<std::pair<Object, Object>>& entries) const {
    if (!ops_.fromEntries) throw std::logic_error(Name() + " is not a map type");
    return ops_.fromEntries(entries);
}

bool Type::TryGetValue(const Object& map, const Object& key, Object& value) const {
    // A type without a lookup counts as not found and leaves `value` untouched.
    return ops_.tryGetValue && ops_.tryGetValue(map, key, value);
}

const EnumTable& Type::Members() const {
    static const EnumTable none;
    return ops_.members ? ops_.members() : none;
}

Object Type::EnumFromNumber(std::int64_t number) const {
    if (!ops_.fromNumber) throw std::logic_error(Name() + " is not an enumeration");
    // The number is narrowed to the underlying type: 257 for an unsigned 8-bit enumeration becomes
    // 1. It need not match a named member.
    return ops_.fromNumber(number);
}

std::int64_t Type::EnumNumber(const Object& value) const {
    return ops_.toNumber ? ops_.toNumber(value) : 0;
}

// The one definition of the LogicRegister that fields.h declares and calls from each file
// including it.
LOGIC_REGISTER(KeyValuePair);

}  // namespace Logic
