#pragma once
// The action table: named operations that change the player state, run only through
// Durnel::DoAction(name, args). A table registers its actions in Init, one line each:
//
//   void ActionCollection::Init() {
//       Register("level_enter", this, &ActionCollection::level_enter);
//       Register("gain_assets", this, &ActionCollection::gain_assets, {Logic::Object("")});  // default of
//       the last
//   }
//
// Arguments bind by position; missing trailing ones take the declared defaults, extra ones are
// ignored. A value binds to a parameter of its own type, or of a wider number type (an int to a
// long, any number to a double); anything else fails the action. An action returns nothing or
// a text. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "core/logic/object.h"

namespace Infrastructure::Durnel::Action {

class IActionCollection {
public:
    virtual ~IActionCollection() = default;
    virtual void Init() = 0;
};

// A value that does not fit its parameter, or a missing value without a default.
class ActionArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

namespace detail {

template <class T>
struct ArgBinder;

// The value as a T, or ActionArgumentException naming the position.
template <class T>
T BindArg(const Logic::Object& value, std::size_t position) {
    return ArgBinder<std::remove_cvref_t<T>>::Bind(value, position);
}

[[noreturn]] void ThrowArgMismatch(const Logic::Object& value, std::size_t position, const char* wanted);

template <class To, class... From>
bool TryNumber(const Logic::Object& value, To& out) {
    return ((value.Is<From>() ? (out = static_cast<To>(*value.As<From>()), true) : false) || ...);
}

template <>
struct ArgBinder<bool> {
    static bool Bind(const Logic::Object& v, std::size_t p) {
        if (const bool* b = v.As<bool>()) return *b;
        ThrowArgMismatch(v, p, "bool");
    }
};
template <>
struct ArgBinder<std::int32_t> {
    static std::int32_t Bind(const Logic::Object& v, std::size_t p) {
        std::int32_t out = 0;
        if (TryNumber<std::int32_t, std::int32_t>(v, out)) return out;
        ThrowArgMismatch(v, p, "int");
    }
};
template <>
struct ArgBinder<std::uint32_t> {
    static std::uint32_t Bind(const Logic::Object& v, std::size_t p) {
        std::uint32_t out = 0;
        if (TryNumber<std::uint32_t, std::uint32_t>(v, out)) return out;
        ThrowArgMismatch(v, p, "uint");
    }
};
template <>
struct ArgBinder<std::int64_t> {
    static std::int64_t Bind(const Logic::Object& v, std::size_t p) {
        std::int64_t out = 0;
        if (TryNumber<std::int64_t, std::int32_t, std::uint32_t, std::int64_t>(v, out)) return out;
        ThrowArgMismatch(v, p, "long");
    }
};
template <>
struct ArgBinder<std::uint64_t> {
    static std::uint64_t Bind(const Logic::Object& v, std::size_t p) {
        std::uint64_t out = 0;
        if (TryNumber<std::uint64_t, std::uint32_t, std::uint64_t>(v, out)) return out;
        ThrowArgMismatch(v, p, "ulong");
    }
};
template <>
struct ArgBinder<float> {
    static float Bind(const Logic::Object& v, std::size_t p) {
        float out = 0;
        if (TryNumber<float, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float>(v, out))
            return out;
        ThrowArgMismatch(v, p, "float");
    }
};
template <>
struct ArgBinder<double> {
    static double Bind(const Logic::Object& v, std::size_t p) {
        double out = 0;
        if (TryNumber<double, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double>(v,
                                                                                                       out))
            return out;
        ThrowArgMismatch(v, p, "double");
    }
};
// A text parameter takes a text, or none (the empty text).
template <>
struct ArgBinder<std::string> {
    static std::string Bind(const Logic::Object& v, std::size_t p) {
        if (v.IsNull()) return {};
        if (const std::string* s = v.As<std::string>()) return *s;
        ThrowArgMismatch(v, p, "string");
    }
};
template <>
struct ArgBinder<Logic::Object> {
    static Logic::Object Bind(const Logic::Object& v, std::size_t) { return v; }
};
// An enumeration takes a value of its own type or of its underlying 32-bit integer.
template <class E>
requires std::is_enum_v<E>
struct ArgBinder<E> {
    static E Bind(const Logic::Object& v, std::size_t p) {
        if (const E* e = v.As<E>()) return *e;
        if (const std::int32_t* i = v.As<std::int32_t>()) return static_cast<E>(*i);
        ThrowArgMismatch(v, p, "enum");
    }
};

template <class R>
std::optional<std::string> ToExtra(R&& result) {
    using T = std::remove_cvref_t<R>;
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>,
                  "an action returns nothing or a text");
    return std::optional<std::string>(std::forward<R>(result));
}

}  // namespace detail

namespace Actions {

// The base of the game's action table: a registry of named actions.
class ActionCollection : public IActionCollection {
public:
    // The text an action returned, if any.
    using Extra = std::optional<std::string>;
    // Runs the action with the given values (null: none).
    using Invoker = std::function<Extra(const Logic::List* args)>;

    void Init() override {}

    // The action of exactly this name, or null.
    const Invoker* Find(std::string_view name) const {
        auto found = _actions.find(name);
        return found == _actions.end() ? nullptr : &found->second;
    }

    // An action over a function; `defaults` are the values of the last defaults.size()
    // parameters. A second registration of a name replaces the first (names are unique).
    template <class R, class... P>
    void Register(std::string name, std::function<R(P...)> action, Logic::List defaults = {}) {
        if (defaults.size() > sizeof...(P))
            throw std::invalid_argument("more defaults than parameters: " + name);
        _actions.insert_or_assign(std::move(name),
                                  Invoker([action = std::move(action),
                                           defaults = std::move(defaults)](const Logic::List* args) -> Extra {
                                      return Call(action, defaults, args, std::index_sequence_for<P...>{});
                                  }));
    }
    // Any callable with a deducible signature (a lambda, a function pointer).
    template <class F>
    requires requires(F f) { std::function(f); }
    void Register(std::string name, F action, Logic::List defaults = {}) {
        Register(std::move(name), std::function(std::move(action)), std::move(defaults));
    }
    // A member function of this table (or of any object that outlives it).
    template <class T, class R, class... P>
    void Register(std::string name, T* self, R (T::*method)(P...), Logic::List defaults = {}) {
        Register(std::move(name), std::function<R(P...)>([self, method](P... args) -> R {
                     return (self->*method)(std::forward<P>(args)...);
                 }),
                 std::move(defaults));
    }

private:
    template <class R, class... P, std::size_t... I>
    static Extra Call(const std::function<R(P...)>& action, const Logic::List& defaults,
                      const Logic::List* args, std::index_sequence<I...>) {
        constexpr std::size_t count = sizeof...(P);
        auto value = [&](std::size_t position) -> const Logic::Object& {
            if (args && position < args->size()) return (*args)[position];
            const std::size_t firstDefault = count - defaults.size();
            if (position >= firstDefault) return defaults[position - firstDefault];
            throw ActionArgumentException("no value for parameter " + std::to_string(position));
        };
        (void)value;  // unused by actions without parameters
        // Bound in order before the call, so a bad value fails before the action runs.
        std::tuple<std::remove_cvref_t<P>...> bound{detail::BindArg<P>(value(I), I)...};
        if constexpr (std::is_void_v<R>) {
            std::apply(action, std::move(bound));
            return std::nullopt;
        } else {
            return detail::ToExtra(std::apply(action, std::move(bound)));
        }
    }

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Invoker, Hash, std::equal_to<>> _actions;
};

}  // namespace Actions
}  // namespace Infrastructure::Durnel::Action
