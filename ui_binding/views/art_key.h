#pragma once
// Data keys: typed names of paths in a view's data tree, so that views, flows and modules never
// spell a path by hand.
//
//   ArtCore::ArtKey<> scheme;                                      // the empty path: the root
//   ArtCore::ArtKey<std::int32_t> maxLevel("maxLevel", &scheme);   // ["maxLevel"]
//   ArtCore::ArtKey<> intro("introData", &scheme);                 // ["introData"]
//   ArtCore::ArtKey<std::int32_t> level("level", &intro);          // ["introData", "level"]
//   level.Set(ctx, tree, 12).On(tree, onLevel);
//   std::int32_t now = level.As(tree);
//
// A key's path is fixed when it is made: its parent's path followed by its own name (an empty
// name gives the parent's very path; a name is never split at dots). The parent is only pointed
// at, so it must outlive the key, as a scheme outlives the keys it holds as members. Reads
// convert whatever is stored (Logic::Value); nothing is checked at write time.
// Main thread only, like the trees.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "core/logic/object.h"
#include "core/logic/value.h"
#include "ui_binding/data/i_data_observer.h"
#include "ui_binding/data/key_path.h"

namespace ArtCore {

using Logic::Data::ContextPtr;
using Logic::Data::IDataObserver;
using Logic::Data::KeyPath;
using Logic::Data::OnDataObserver;

// Reads the raw value at a path / writes a value at a path.
using KeyGetter = std::function<Logic::Object(const KeyPath& keys)>;
using KeySetter = std::function<void(const KeyPath& keys, const Logic::Object& value)>;

namespace detail {
// Booleans, 32-bit integers, floats and reference types as Logic::Value reads them; an
// enumeration as its 32-bit number.
template <class T>
T ValueAs(const Logic::Object& value) {
    if constexpr (std::is_enum_v<T>)
        return static_cast<T>(Logic::Value::IntValue(value));
    else
        return Logic::Value::GetValue<T>(value);
}
}  // namespace detail

template <class T = void>
class IArtKey;
template <class T = void>
class ArtKey;

template <>
class IArtKey<void> {
public:
    virtual ~IArtKey() = default;

    virtual const IArtKey* KeyParent() const = 0;
    virtual const std::string& Key() const = 0;
    virtual const KeyPath& Keys() const = 0;

    template <class T>
    T Get(const KeyGetter& getter) const {
        return detail::ValueAs<T>(getter(Keys()));
    }
    // Through the tree's own read, parent fallback included.
    template <class T>
    T Get(IDataObserver& data) const {
        return detail::ValueAs<T>(data.Get(Keys()));
    }

    virtual const IArtKey& Set(const KeySetter& setter, const Logic::Object& value) const = 0;
    // Writes and tells the path's observers, with `ctx`.
    virtual const IArtKey& Set(const ContextPtr& ctx, IDataObserver& data,
                               const Logic::Object& value) const = 0;
    // Writes without telling anyone.
    virtual const IArtKey& Set(IDataObserver& data, const Logic::Object& value) const = 0;
    virtual const IArtKey& On(IDataObserver& data, const OnDataObserver& handler) const = 0;
    // Matches the handler by its target and method (core::Delegate). Throws the tree's
    // KeyNotFoundException when nothing was ever subscribed at the path.
    virtual const IArtKey& Off(IDataObserver& data, const OnDataObserver& handler) const = 0;
    // An untyped key below this one; New("") has this key's path.
    virtual ArtKey<> New(std::string key) const = 0;
};

template <class T>
class IArtKey : public virtual IArtKey<> {
public:
    virtual T As(const KeyGetter& getter) const = 0;
    virtual T As(IDataObserver& data) const = 0;
};

// Carried by every generated scheme.
class IArtScheme : public virtual IArtKey<> {};

template <>
class ArtKey<void> : public virtual IArtKey<> {
public:
    explicit ArtKey(std::string key = {}, const IArtKey<>* keyParent = nullptr);

    const IArtKey<>* KeyParent() const override { return keyParent_; }
    const std::string& Key() const override { return key_; }
    const KeyPath& Keys() const override { return keys_; }

    const ArtKey& Set(const KeySetter& setter, const Logic::Object& value) const override;
    const ArtKey& Set(const ContextPtr& ctx, IDataObserver& data, const Logic::Object& value) const override;
    const ArtKey& Set(IDataObserver& data, const Logic::Object& value) const override;
    const ArtKey& On(IDataObserver& data, const OnDataObserver& handler) const override;
    const ArtKey& Off(IDataObserver& data, const OnDataObserver& handler) const override;
    ArtKey New(std::string key) const override;

private:
    const IArtKey<>* keyParent_;
    std::string key_;
    KeyPath keys_;
};

// T: bool, std::int32_t, an enumeration, float, or a reference type (strings, maps, records).
template <class T>
class ArtKey : public ArtKey<>, public virtual IArtKey<T> {
public:
    explicit ArtKey(std::string key = {}, const IArtKey<>* keyParent = nullptr)
        : ArtKey<>(std::move(key), keyParent) {}

    T As(const KeyGetter& getter) const override { return this->template Get<T>(getter); }
    T As(IDataObserver& data) const override { return this->template Get<T>(data); }
};

// What a view binds against: its data tree, and for a typed target its scheme root.
template <class T = void>
class IArtTarget;

template <>
class IArtTarget<void> {
public:
    virtual ~IArtTarget() = default;
    virtual std::shared_ptr<IDataObserver> Data() const = 0;
};

template <class T>
class IArtTarget : public virtual IArtTarget<> {
public:
    virtual const T& Scheme() const = 0;
};

}  // namespace ArtCore
