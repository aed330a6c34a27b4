#pragma once
// Named animations of a logic script: its routine methods marked with an animation name and the
// key paths their arguments are read from.
//
//   struct Popup {
//       engine::Routine Show(std::shared_ptr<IUiAnimatorContext> ctx, std::string title);
//       static std::vector<UiAnimation<Popup>> UiAnimations() {
//           return {{UiAnimationAttribute("show", {"title"}), &Popup::Show}};
//       }
//   };
//
// A context parameter receives the play's context; every other parameter takes the next key
// path, read from the context and converted with Logic::Value::GetValue.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/logic/fields.h"
#include "core/logic/pb/context.h"
#include "core/logic/value.h"
#include "engine/routine.h"
#include "ui_binding/data/key_path.h"
#include "ui_binding/select/ui_animator_context.h"

namespace Logic::Ui {

using UiAnimatorContextPtr = std::shared_ptr<IUiAnimatorContext>;

class UiAnimationAttribute {
public:
    // Each key path is split at "."; an empty text is an empty path (the argument is not read).
    UiAnimationAttribute(std::string name, const std::vector<std::string>& keyPaths = {});

    const std::string& Name() const { return name_; }
    const std::vector<Data::KeyPath>& Keys() const { return keys_; }

private:
    std::string name_;
    std::vector<Data::KeyPath> keys_;
};

namespace detail {

template <class P>
struct IsContextPointer : std::false_type {};
template <class C>
struct IsContextPointer<std::shared_ptr<C>>
    : std::bool_constant<std::is_base_of_v<Pb::IContext, C> &&
                         std::is_convertible_v<IUiAnimatorContext*, C*>> {};

// One argument; null when a path was given and its value does not convert.
template <class P>
std::optional<P> AnimationArgument(const UiAnimatorContextPtr& ctx, const std::vector<Data::KeyPath>& keys,
                                   std::size_t& next) {
    if constexpr (IsContextPointer<P>::value) {
        return P(ctx);
    } else {
        const std::size_t index = next++;
        if (index >= keys.size() || keys[index].empty())
            return Logic::detail::Unbox<P>(Value::GetValue(Object(), TypeOf<P>()));
        Object value = Value::GetValue(ctx->Get(keys[index]), TypeOf<P>());
        if (value.IsNull()) return std::nullopt;
        return Logic::detail::Unbox<P>(value);
    }
}

}  // namespace detail

// A marked method of T, called with arguments built from a play's context. The call answers
// null when an argument is missing: the method was not called.
template <class T>
class UiAnimationMethod {
public:
    using Invoker = std::function<std::optional<engine::Routine>(T& target, const UiAnimatorContextPtr& ctx,
                                                                 const std::vector<Data::KeyPath>& keys)>;

    template <class... Args>
    UiAnimationMethod(engine::Routine (T::*method)(Args...))  // NOLINT: a method pointer converts freely
    {
        invoke_ = [method](T& target, const UiAnimatorContextPtr& ctx,
                           const std::vector<Data::KeyPath>& keys) -> std::optional<engine::Routine> {
            [[maybe_unused]] std::size_t next = 0;
            [[maybe_unused]] bool missing = false;
            // Braced initialisation evaluates in order, so key paths are taken left to right.
            std::tuple<std::optional<std::decay_t<Args>>...> args{
                Take<std::decay_t<Args>>(ctx, keys, next, missing)...};
            if (missing) return std::nullopt;
            return std::apply([&](auto&... arg) { return (target.*method)(std::move(*arg)...); }, args);
        };
    }

    std::optional<engine::Routine> Invoke(T& target, const UiAnimatorContextPtr& ctx,
                                          const std::vector<Data::KeyPath>& keys) const {
        return invoke_(target, ctx, keys);
    }

private:
    template <class P>
    static std::optional<P> Take(const UiAnimatorContextPtr& ctx, const std::vector<Data::KeyPath>& keys,
                                 std::size_t& next, bool& missing) {
        if (missing) return std::nullopt;
        auto argument = detail::AnimationArgument<P>(ctx, keys, next);
        if (!argument) missing = true;
        return argument;
    }

    Invoker invoke_;
};

// One entry of a script's animation table.
template <class T>
struct UiAnimation {
    UiAnimationAttribute Attribute;
    UiAnimationMethod<T> Method;
};

}  // namespace Logic::Ui
