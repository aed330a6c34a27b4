#pragma once
// The loose value of the Logic framework: router data, results and event data.
//
// An Object is a cheap handle with reference semantics: it is null or points at a box holding
// one value whose type never changes. Copying the handle shares the box, so a Dictionary or a
// List inside is shared, not copied. Scalars, strings, dictionaries, lists, JSON tokens and any
// other C++ type ("plain objects", through Make<T>) can be boxed; readers that convert between
// them build on Is<T>() and As<T>().
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Logic {

class Dictionary;

namespace detail {
template <class C>
inline constexpr bool IsCharacterType =
    std::is_same_v<C, char> || std::is_same_v<C, wchar_t> || std::is_same_v<C, char8_t> ||
    std::is_same_v<C, char16_t> || std::is_same_v<C, char32_t>;
}  // namespace detail

class Object {
public:
    Object() = default;
    Object(std::nullptr_t) {}  // NOLINT: null converts freely

    // Numbers keep their kind: bool, 32- or 64-bit signed or unsigned integers, float or
    // double. Narrower integers widen to 32 bits; long double narrows to double. Characters
    // are not numbers here: box them as strings.
    template <class N>
    requires std::is_arithmetic_v<N> &&(!detail::IsCharacterType<N>)Object(N number)
        : box_(BoxNumber(number)) {}  // NOLINT: scalars convert freely

    Object(std::string text);          // NOLINT
    Object(std::string_view text);     // NOLINT
    Object(const char* text);          // NOLINT: a null pointer gives a null object
    Object(Dictionary dictionary);     // NOLINT
    Object(std::vector<Object> list);  // NOLINT
    explicit Object(const nlohmann::json& token);

    // Boxes a T built from `args`.
    template <class T, class... Args>
    static Object Make(Args&&... args) {
        static_assert(std::is_same_v<T, std::decay_t<T>> && !std::is_pointer_v<T>,
                      "box a plain value type, not a reference, array or pointer");
        Object o;
        o.box_ = std::make_shared<Holder<T>>(std::forward<Args>(args)...);
        return o;
    }

    bool IsNull() const { return !box_; }
    // The held type; typeid(void) for null.
    const std::type_info& Type() const { return box_ ? box_->Type() : typeid(void); }

    // Exact type tests: an int32_t is not an int64_t, a Dictionary is not a List.
    template <class T>
    bool Is() const {
        return box_ && box_->Type() == typeid(T);
    }
    // The held value when it is exactly a T, else null. Valid while any handle keeps the box.
    template <class T>
    T* As() const {
        return Is<T>() ? &static_cast<Holder<T>*>(box_.get())->value : nullptr;
    }
    // Like As<T>(), as a pointer that keeps the box alive by itself.
    template <class T>
    std::shared_ptr<T> Share() const {
        T* value = As<T>();
        return value ? std::shared_ptr<T>(box_, value) : nullptr;
    }

    // Same box (or both null): the identity of reference semantics.
    static bool ReferenceEquals(const Object& a, const Object& b) { return a.box_ == b.box_; }

private:
    struct Box {
        virtual ~Box() = default;
        virtual const std::type_info& Type() const noexcept = 0;
    };
    template <class T>
    struct Holder final : Box {
        template <class... Args>
        explicit Holder(Args&&... args) : value(std::forward<Args>(args)...) {}
        const std::type_info& Type() const noexcept override { return typeid(T); }
        T value;
    };

    template <class N>
    static std::shared_ptr<Box> BoxNumber(N n) {
        using Stored = std::conditional_t<
            std::is_same_v<N, bool>, bool,
            std::conditional_t<
                std::is_floating_point_v<N>, std::conditional_t<std::is_same_v<N, float>, float, double>,
                std::conditional_t<sizeof(N) <= 4,
                                   std::conditional_t<std::is_signed_v<N>, std::int32_t, std::uint32_t>,
                                   std::conditional_t<std::is_signed_v<N>, std::int64_t, std::uint64_t>>>>;
        return std::make_shared<Holder<Stored>>(static_cast<Stored>(n));
    }

    std::shared_ptr<Box> box_;
};

using List = std::vector<Object>;

// String-keyed entries in the order their keys were first added. Small dictionaries are
// searched in order; larger ones keep a hashed index of positions beside the entries, so a
// lookup costs the same however many entries there are and no key is stored twice.
class Dictionary {
public:
    struct Entry {
        std::string key;
        Object value;
    };

    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<std::string, Object>> entries);

    std::size_t Count() const { return entries_.size(); }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    // The entry's value, or null when absent.
    Object Get(std::string_view key) const;
    // The stored value itself, or null when absent.
    Object* Find(std::string_view key);
    const Object* Find(std::string_view key) const;
    // Replaces the value in place, or appends a new entry.
    void Set(std::string key, Object value);
    // The entry's value, appended as null when absent.
    Object& operator[](std::string_view key);
    bool Remove(std::string_view key);
    void Clear();
    // Room for `count` entries, so that filling it allocates once.
    void Reserve(std::size_t count);
    // Replaces each entry's value, in order, by `change(value)`; keys keep their places.
    template <class Change>
    void ChangeValues(const Change& change) {
        for (Entry& entry : entries_) entry.value = change(std::as_const(entry.value));
    }

    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

private:
    // Up to this many entries a lookup compares keys in order, which beats hashing them.
    static constexpr std::size_t kScanned = 8;

    // The position of the key's entry, or npos.
    std::size_t Position(std::string_view key) const;
    Object& Append(std::string key);
    void Index(std::size_t position);
    void Reindex();

    std::vector<Entry> entries_;
    // Open addressing: each slot holds an entry's position plus one, 0 when free; at most half
    // are taken. Empty while the dictionary is scanned.
    std::vector<std::uint32_t> slots_;
};

}  // namespace Logic
