#pragma once
// One value of the player-state tree as change records, observers and undo carry it: a number,
// a boolean or a text by value, a record or a whole map or list as a shared object (compared by
// identity, as the tree's objects are), or nothing (a map entry that is absent).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

namespace google::protobuf {
class Message;
}

namespace Infrastructure::Durnel::Attr {

// A record (a message value of a map entry or a list) or, for a whole map or list, a copy of
// its section holding that field.
using AttrObject = std::shared_ptr<const google::protobuf::Message>;

using AttrValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint32_t, std::uint64_t,
                               float, double, std::string, AttrObject>;

// A refused write: a value out of range or of the wrong type, or a key path that names no leaf.
class AttrException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value as T when it holds exactly a T; throws AttrException otherwise.
template <class T>
const T& ValueAs(const AttrValue& value) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    throw AttrException("Durnel value of another type");
}

// A short text of the value for logs and messages ("5", "true", "abc", "<object>", "<none>").
std::string ToText(const AttrValue& value);

}  // namespace Infrastructure::Durnel::Attr
