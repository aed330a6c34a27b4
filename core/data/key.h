#pragma once
// Data keys: a named place in a data tree, read with a fixed value type.
//
//   RuvelData::Key<> player("player");
//   RuvelData::Key<std::int32_t> hp("hp", &player);       // path (player, hp)
//   hp.Set(ctx, *data, 3);                                 // stores and notifies
//   std::int32_t v = hp.As(*data);                          // 0 when missing or unreadable
//
// The untyped key is Key<> and the untyped scheme KeyScheme<> (C++ cannot give a class and a
// class template one name). Keys are immutable and may be shared. The parent is not owned: it
// must outlive the key while Parent() is used; the path is copied at construction.
//
// Reads convert with RuvelConvert::Convert::GetValue<T>: a missing value reads as 0, false, the
// minimum date-time or the first enumeration member; strings, records and lists read as their
// default (Key<Logic::Object> gives the stored value itself, shared, null when missing).
#include <functional>
#include <optional>
#include <string>

#include "core/data/data_context.h"
#include "core/data/data_observer.h"
#include "core/data/key_path.h"
#include "core/logic/convert.h"
#include "core/logic/object.h"

namespace RuvelData {

class IKey {
public:
    virtual ~IKey() = default;

    // Empty for a key that stands for its parent's place (or the root).
    virtual const std::string& Name() const = 0;
    // The full path from the tree's root.
    virtual const KeyPath& Keys() const = 0;
    virtual const IKey* Parent() const = 0;

    // The key named "break", without a parent.
    static const IKey& Break();
};

template <class T = void>
class Key;

template <>
class Key<void> : public virtual IKey {
public:
    using Getter = std::function<Logic::Object(const KeyPath& keys)>;
    using Setter = std::function<void(const KeyPath& keys, const Logic::Object& value)>;
    // An extra last key for one call, appended to the key's path when given.
    using ForKey = std::optional<std::string>;

    // Path: the parent's plus the name; the name alone without a parent; the parent's path for
    // an empty name; the root for neither.
    explicit Key(std::string name = {}, const IKey* parent = nullptr);

    const std::string& Name() const override { return name_; }
    const KeyPath& Keys() const override { return keys_; }
    const IKey* Parent() const override { return parent_; }

    // A key with that name under this one.
    Key<> New(std::string name) const;

    template <class T>
    T Get(const Getter& getter, const ForKey& forKey = std::nullopt) const {
        return RuvelConvert::Convert::GetValue<T>(getter(PathFor(forKey)));
    }
    // Through the observer's Get, so a value the observer lacks is read from its parents.
    template <class T>
    T Get(IDataObserver& data, const ForKey& forKey = std::nullopt) const {
        return RuvelConvert::Convert::GetValue<T>(data.Get(PathFor(forKey)));
    }

    // Writes return the key, for chaining.
    const Key& Set(const Setter& setter, const Logic::Object& value,
                   const ForKey& forKey = std::nullopt) const;
    // Straight into the observer's tree: no notification, no "@parent" rule. The root key
    // (empty path) throws std::invalid_argument.
    const Key& SetRaw(IDataObserver& data, const Logic::Object& value,
                      const ForKey& forKey = std::nullopt) const;
    // Through the observer, which notifies.
    const Key& Set(const DataContextPtr& context, IDataObserver& data, const Logic::Object& value,
                   const ForKey& forKey = std::nullopt) const;
    const Key& On(IDataObserver& data, const OnDataObserver& callback) const;
    // Throws KeyNotFoundException when nothing was ever subscribed along the path.
    const Key& Off(IDataObserver& data, const OnDataObserver& callback) const;

    // Orders by path, key by key with ordinal comparison, a prefix first; 0 for equal paths.
    // A null key sorts before this one (1).
    int CompareTo(const IKey* other) const;

protected:
    KeyPath PathFor(const ForKey& forKey) const;

private:
    std::string name_;
    const IKey* parent_;
    KeyPath keys_;
};

template <class T>
class Key : public Key<> {
public:
    explicit Key(std::string name = {}, const IKey* parent = nullptr) : Key<>(std::move(name), parent) {}

    T As(const Getter& getter) const { return Get<T>(getter); }
    T As(IDataObserver& data) const { return Get<T>(data); }
};

}  // namespace RuvelData
