#pragma once
// One entry of a context's component list: a shared object and the type it was added as.
#include <memory>
#include <typeinfo>
#include <utility>

namespace ContextCore::detail {

class ComponentEntry {
public:
    template <class U>
    static ComponentEntry Of(std::shared_ptr<U> component) {
        ComponentEntry e;
        e.raw_ = const_cast<void*>(static_cast<const void*>(component.get()));
        e.type_ = &typeid(U);
        e.throwAs_ = &ThrowAs<U>;
        e.keep_ = std::move(component);
        return e;
    }

    bool IsNull() const { return raw_ == nullptr; }

    // The component seen as a T: when it was added as a T, or as a class that publicly and
    // unambiguously derives from T. Else null, and null for a null entry.
    template <class T>
    T* As() const {
        if (!raw_) return nullptr;
        if (*type_ == typeid(T)) return static_cast<T*>(raw_);
        // C++ cannot ask at run time whether one type derives from another, but a handler can:
        // a U* thrown is caught as T* exactly when that pointer conversion is allowed.
        try {
            throwAs_(raw_);
        } catch (T* seen) {
            return seen;
        } catch (...) {
        }
        return nullptr;
    }

    // The same, sharing the component's ownership.
    template <class T>
    std::shared_ptr<T> Share() const {
        T* seen = As<T>();
        return seen ? std::shared_ptr<T>(keep_, seen) : nullptr;
    }

private:
    template <class U>
    [[noreturn]] static void ThrowAs(void* raw) {
        throw static_cast<U*>(raw);
    }

    ComponentEntry() = default;

    std::shared_ptr<const void> keep_;
    void* raw_ = nullptr;
    const std::type_info* type_ = &typeid(void);
    void (*throwAs_)(void*) = nullptr;
};

}  // namespace ContextCore::detail
