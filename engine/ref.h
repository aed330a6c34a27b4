#pragma once
// Weak handles to engine objects: a Ref reads null once its object has been destroyed.
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
struct Anchor {
    bool alive = true;
};
}  // namespace detail

class Object;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object);  // NOLINT: a raw pointer to a live object converts freely
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : anchor_(other.anchor_), ptr_(other.ptr_) {}

    T* Get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::Anchor> anchor_;
    T* ptr_ = nullptr;
};

}  // namespace engine
