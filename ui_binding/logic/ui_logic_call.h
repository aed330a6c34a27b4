#pragma once
// The callable methods of a logic script: each is registered with a call attribute that gives its
// call name, when it runs by itself, and the key paths its arguments are read from.
//
//   engine::Routine OnState(std::shared_ptr<Logic::Pb::IContext> ctx, std::int32_t a, std::string b);
//   Register(UiLogicCallAttribute(UiLogicCallFlags::Automatic, "", {"data.a", "data.b"}), "OnState",
//            &TabBar::OnState);  // called "onState"
//
// A context parameter receives the call's context; every other parameter takes the next key path,
// read from the tree (with its parent fallback) and converted with Logic::Value::GetValue. A text,
// list or object parameter whose value is missing keeps the method from being called; numbers and
// booleans read a missing value as zero or false, and so does a parameter with no key path.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/logic/fields.h"
#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "core/logic/value.h"
#include "engine/routine.h"
#include "ui_binding/data/i_data_observer.h"
#include "ui_binding/data/key_path.h"

namespace Logic::Ui {

enum class UiLogicCallFlags : std::uint32_t {
    None = 0,       // called by name only
    Start = 1,      // called once after the script starts
    Automatic = 2,  // called whenever one of its argument paths changes
};

constexpr UiLogicCallFlags operator|(UiLogicCallFlags a, UiLogicCallFlags b) {
    return static_cast<UiLogicCallFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr bool HasFlag(UiLogicCallFlags flags, UiLogicCallFlags flag) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(flag)) != 0;
}

class UiLogicCallAttribute {
public:
    // The empty name takes the method's name with its first letter lower-cased. Each key path is
    // split at "."; an empty text is an empty path (the argument is not read).
    UiLogicCallAttribute(UiLogicCallFlags flags, std::string name,
                         const std::vector<std::string>& keyPaths = {});

    UiLogicCallFlags Flags() const { return flags_; }
    const std::string& Name() const { return name_; }
    const std::vector<Data::KeyPath>& Keys() const { return keys_; }

private:
    UiLogicCallFlags flags_;
    std::string name_;
    std::vector<Data::KeyPath> keys_;
};

namespace detail {

template <class P>
struct IsCallContext : std::false_type {};
template <class C>
struct IsCallContext<std::shared_ptr<C>> : std::is_base_of<Pb::IContext, C> {};

}  // namespace detail

// A registered method bound to its script. Invoke answers null when an argument was missing and
// the method was not called; a failing conversion or the method itself may throw.
class UiLogicMethod {
public:
    using Invoker = std::function<std::optional<engine::Routine>(const std::shared_ptr<Pb::IContext>& ctx,
                                                                 Data::IDataObserver& tree,
                                                                 const std::vector<Data::KeyPath>& keys)>;

    template <class T, class... Args>
    UiLogicMethod(std::string name, T* target, engine::Routine (T::*method)(Args...))
        : name_(std::move(name)) {
        invoke_ = [target, method](const std::shared_ptr<Pb::IContext>& ctx, Data::IDataObserver& tree,
                                   const std::vector<Data::KeyPath>& keys) -> std::optional<engine::Routine> {
            [[maybe_unused]] std::size_t next = 0;
            [[maybe_unused]] bool missing = false;
            // Braced initialisation evaluates in order, so key paths are taken left to right.
            std::tuple<std::optional<std::decay_t<Args>>...> args{
                Take<std::decay_t<Args>>(ctx, tree, keys, next, missing)...};
            if (missing) return std::nullopt;
            return std::apply([&](auto&... arg) { return (target->*method)(std::move(*arg)...); }, args);
        };
    }

    // The method's own name, as registered.
    const std::string& Name() const { return name_; }
    std::optional<engine::Routine> Invoke(const std::shared_ptr<Pb::IContext>& ctx, Data::IDataObserver& tree,
                                          const std::vector<Data::KeyPath>& keys) const {
        return invoke_(ctx, tree, keys);
    }

private:
    template <class P>
    static std::optional<P> Take(const std::shared_ptr<Pb::IContext>& ctx, Data::IDataObserver& tree,
                                 const std::vector<Data::KeyPath>& keys, std::size_t& next, bool& missing) {
        if (missing) return std::nullopt;
        if constexpr (detail::IsCallContext<P>::value) {
            return ctx ? ctx->template As<typename P::element_type>() : P();
        } else {
            const std::size_t index = next++;
            if (index >= keys.size() || keys[index].empty())
                return Logic::detail::Unbox<P>(Value::GetValue(Object(), TypeOf<P>()));
            Object value = Value::GetValue(tree.Get(keys[index]), TypeOf<P>());
            if (value.IsNull()) {
                missing = true;
                return std::nullopt;
            }
            return Logic::detail::Unbox<P>(value);
        }
    }

    std::string name_;
    Invoker invoke_;
};

struct CallInfo {
    UiLogicMethod Method;
    UiLogicCallAttribute Call;
};

using CallInfoPtr = std::shared_ptr<const CallInfo>;

// An action text set in the editor whose query values are format strings: it calls the script
// whenever the values it reads are all present and one of them is new.
struct UiLogicCaller {
    std::string uri;
};

}  // namespace Logic::Ui
