#pragma once
// The parameter given to a popup at push: nothing, or one object that a popup taking class T
// receives when T is the object's own class or any public base class of it (a parameter class
// derived from PopupNoneParam reaches a popup that takes PopupNoneParam).
//
//   popups.Push<NoMoreSpacePopup>(std::make_shared<PopupNoMoreSpaceParam>());  // shared
//   popups.Push<LevelStarPopup>(param);                                         // a value, copied
//
// An any is taken as it is: its content reaches a popup only as that exact class T or as a
// std::shared_ptr<T>.
#include <any>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Corvane::Home::Popup {

class PopupParam;

namespace detail {
template <class P>
struct IsSharedPtr : std::false_type {};
template <class P>
struct IsSharedPtr<std::shared_ptr<P>> : std::true_type {};

template <class P>
concept PlainPopupValue =
    !IsSharedPtr<std::decay_t<P>>::value && !std::is_same_v<std::decay_t<P>, PopupParam> &&
    !std::is_same_v<std::decay_t<P>, std::any> && !std::is_same_v<std::decay_t<P>, std::nullptr_t>;
}  // namespace detail

class PopupParam {
public:
    PopupParam() = default;
    PopupParam(std::nullptr_t) {}  // NOLINT: no parameter
    template <class P>
    PopupParam(std::shared_ptr<P> object)  // NOLINT: converts like the pointer it is
        : value_(object), type_(&typeid(P)), raise_(&Raise<P>), object_(std::move(object)) {
        if (!object_) *this = PopupParam();
    }
    template <detail::PlainPopupValue P>
    PopupParam(P&& value)  // NOLINT: a value converts to a copy of its own
        : PopupParam(std::make_shared<std::decay_t<P>>(std::forward<P>(value))) {}
    PopupParam(std::any value) : value_(std::move(value)) {}  // NOLINT: taken as it is

    bool HasValue() const { return value_.has_value(); }
    // As given: the shared pointer of an object or of a copied value, or the any.
    const std::any& Value() const { return value_; }

    // The parameter as a T: answers false when it is none of the classes above. An empty
    // parameter, or an empty shared pointer of T inside an any, answers true with null.
    template <class T>
    bool TryAs(std::shared_ptr<T>& out) const {
        out.reset();
        if (!value_.has_value()) return true;
        if (!object_) return FromAny(out);
        if (*type_ == typeid(T)) {
            out = std::static_pointer_cast<T>(object_);
            return true;
        }
        // The language's own conversion of a thrown pointer to a handler's base class pointer.
        try {
            raise_(object_.get());
        } catch (T* found) {
            out = std::shared_ptr<T>(object_, found);
            return true;
        } catch (...) {
        }
        return false;
    }

private:
    template <class P>
    [[noreturn]] static void Raise(void* object) {
        throw static_cast<P*>(object);
    }

    template <class T>
    bool FromAny(std::shared_ptr<T>& out) const {
        if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&value_)) {
            out = *shared;
            return true;
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            if (const auto* copied = std::any_cast<T>(&value_)) {
                out = std::make_shared<T>(*copied);
                return true;
            }
        }
        return false;
    }

    std::any value_;
    // Set for a shared object: its own class and a way to reach it as any base of that class.
    const std::type_info* type_ = nullptr;
    void (*raise_)(void*) = nullptr;
    std::shared_ptr<void> object_;
};

}  // namespace Corvane::Home::Popup
