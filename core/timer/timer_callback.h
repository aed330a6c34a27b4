#pragma once
// A callback of GameTimer together with the method name that CancelAll(methodName) and the
// inspection texts know it by. Anything callable converts to one and counts as an anonymous
// function, named "delegate"; a method is given with its name:
//
//   GameTimer::Schedule(2, [this] { Blink(); });                                // "delegate"
//   GameTimer::Schedule(2, GameTimer::Callback({this, &Shop::Refresh}, "Refresh"));
//
// Equality is that of the delegate (same function on the same object); the name plays no part.
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/delegate.h"

template <class Signature>
class TimerCallback;

template <class R, class... Args>
class TimerCallback<R(Args...)> {
public:
    using Function = core::Delegate<R(Args...)>;
    static constexpr std::string_view kAnonymous = "delegate";

    TimerCallback() = default;
    TimerCallback(std::nullptr_t) {}  // NOLINT: reads as "no callback"

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TimerCallback> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_constructible_v<Function, F>)
        TimerCallback(F&& function)  // NOLINT: a lambda converts freely
        : function_(std::forward<F>(function)), name_(kAnonymous) {}

    // The name is kept by reference, hence a literal.
    template <std::size_t N>
    TimerCallback(Function function, const char (&methodName)[N])
        : function_(std::move(function)), name_(methodName, N - 1) {}

    R operator()(Args... args) const { return function_(std::forward<Args>(args)...); }
    explicit operator bool() const noexcept { return static_cast<bool>(function_); }
    // Empty when there is no function.
    std::string_view Name() const noexcept { return function_ ? name_ : std::string_view(); }

    friend bool operator==(const TimerCallback& a, const TimerCallback& b) noexcept {
        return a.function_ == b.function_;
    }

private:
    Function function_;
    std::string_view name_;
};
