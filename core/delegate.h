#pragma once
// Callbacks that are added and later removed again by identity (listeners, observers).
//
//   core::Delegate<void(int)> a(&counter, &Counter::Add);  // equal to any other (&counter, &Counter::Add)
//   core::Delegate<void(int)> b(&OnValue);                  // equal to any other &OnValue
//   core::Delegate<void(int)> c([](int) {});                // equal only to its own copies
//
// std::function has no equality, so code that must find a callback again keeps one of these.
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace core {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using FunctionPointer = R (*)(Args...);

    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT: reads as "no callback"

    // A free function; a null pointer gives an empty delegate.
    Delegate(FunctionPointer function) {  // NOLINT: converts like a function pointer
        if (function) target_ = std::make_shared<Free>(function);
    }

    // A member function bound to an object.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<R, Method, T*, Args...>
    Delegate(T* object, Method method) {
        if (!object) throw std::invalid_argument("core::Delegate: null object for a member function");
        if (!method) throw std::invalid_argument("core::Delegate: null member function");
        target_ = std::make_shared<Member<T, Method>>(object, method);
    }

    // Any other callable (lambdas, functors, std::function): a new identity per construction.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        Delegate(F&& callable)  // NOLINT: a lambda converts freely
        : target_(std::make_shared<Callable<std::decay_t<F>>>(std::forward<F>(callable))) {}

    R operator()(Args... args) const {
        if (!target_) throw std::bad_function_call();
        return target_->Invoke(std::forward<Args>(args)...);
    }

    explicit operator bool() const noexcept { return target_ != nullptr; }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        if (a.target_ == b.target_) return true;
        if (!a.target_ || !b.target_) return false;
        return a.target_->SameAs(*b.target_);
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual R Invoke(Args... args) = 0;
        virtual bool SameAs(const Target& other) const noexcept = 0;
    };

    struct Free final : Target {
        explicit Free(FunctionPointer f) : function(f) {}
        R Invoke(Args... args) override { return function(std::forward<Args>(args)...); }
        bool SameAs(const Target& other) const noexcept override {
            auto* o = dynamic_cast<const Free*>(&other);
            return o && o->function == function;
        }
        FunctionPointer function;
    };

    // Keyed on the object's address and the member alone, so that a const and a non-const
    // pointer to one object name the same target.
    template <class Method>
    struct MemberKey : Target {
        MemberKey(const void* o, Method m) : address(o), method(m) {}
        bool SameAs(const Target& other) const noexcept override {
            auto* o = dynamic_cast<const MemberKey*>(&other);
            return o && o->address == address && o->method == method;
        }
        const void* address;
        Method method;
    };

    template <class T, class Method>
    struct Member final : MemberKey<Method> {
        Member(T* o, Method m) : MemberKey<Method>(o, m), object(o) {}
        R Invoke(Args... args) override {
            return std::invoke(this->method, object, std::forward<Args>(args)...);
        }
        T* object;
    };

    template <class F>
    struct Callable final : Target {
        template <class G>
        explicit Callable(G&& g) : callable(std::forward<G>(g)) {}
        R Invoke(Args... args) override { return std::invoke(callable, std::forward<Args>(args)...); }
        // Only copies of the same delegate share this target, and they compare equal before
        // reaching here.
        bool SameAs(const Target&) const noexcept override { return false; }
        F callable;
    };

    std::shared_ptr<Target> target_;
};

}  // namespace core
