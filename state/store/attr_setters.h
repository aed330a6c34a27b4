#pragma once
// Tracked writes of the player-state tree. Every change that undo must be able to set back goes
// through these (the generated protobuf setters record nothing):
//
//   auto& level = *Corvane::ServerData::Durnel::RootAttr()->mutable_level();
//   Attr::SetLeaf(level, "current_level", level.current_level() + 1);   // range-checked, observed
//   auto& asset = *Corvane::ServerData::Durnel::RootAttr()->mutable_asset();
//   Attr::SetEntry(asset, "current_assets", *asset.mutable_current_assets(), 100, 250);
//   Attr::AddItem(iap, "iap_buy_records", *iap.mutable_iap_buy_records(), record);
//
// SetLeaf follows the leaf setter rule: check the range, record the change, store. SetEntry,
// EraseEntry and the item operations change a map or list in place and record it for undo.
// Key paths are "section.leaf", as the fields' leaf metadata declares them. Main thread only.
#include <google/protobuf/map.h>
#include <google/protobuf/message.h>
#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "state/store/attr_change_manager.h"
#include "state/store/attr_value.h"

namespace Infrastructure::Durnel::Attr {

// The leaf setter rule for property `attr` of `node`. A value of another type than the field
// (after widening of numbers) or outside the leaf's range throws AttrException and changes
// nothing. A property without leaf metadata is stored without a record. For a map or list
// field the value is an AttrObject of the node's type whose field is taken over whole.
void SetLeaf(google::protobuf::Message& node, std::string_view attr, const AttrValue& value);
// The property's value: a number, boolean or text; a copy of the node holding the field for a
// map or list; the message for a record. AttrException for an unknown property.
AttrValue GetLeaf(const google::protobuf::Message& node, std::string_view attr);

namespace detail {
// The key path of leaf `attr` on `node`'s type; AttrException when it is not a leaf.
const std::string& KeyPathOf(const google::protobuf::Message& node, std::string_view attr);
// The store's change manager.
AttrChangeMananger& Changes();

template <class T>
AttrValue ToAttrValue(const T& value) {
    if constexpr (std::is_base_of_v<google::protobuf::Message, T>) {
        return AttrObject(std::make_shared<T>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int32_t>(value);
    } else {
        return AttrValue(value);
    }
}
}  // namespace detail

// Sets map[key] in place and records it (key path `keyPath`).
template <class K, class V>
void SetEntry(std::string_view keyPath, google::protobuf::Map<K, V>& map, const K& key, V value) {
    auto found = map.find(key);
    std::optional<V> old;
    if (found != map.end()) old = found->second;
    AttrChangeRecordItem item{std::string(keyPath), old ? detail::ToAttrValue(*old) : AttrValue{},
                              detail::ToAttrValue(value), AttrChangeKind::Entry, detail::ToAttrValue(key)};
    detail::Changes().AddInPlaceRecord(std::move(item), [&map, key, old = std::move(old)] {
        if (old) {
            map[key] = *old;
        } else {
            map.erase(key);
        }
    });
    map[key] = std::move(value);
}

template <class K, class V>
void SetEntry(google::protobuf::Message& node, std::string_view attr, google::protobuf::Map<K, V>& map,
              const K& key, V value) {
    SetEntry(detail::KeyPathOf(node, attr), map, key, std::move(value));
}

// Removes map[key] in place and records it; false (and no record) when there was none.
template <class K, class V>
bool EraseEntry(std::string_view keyPath, google::protobuf::Map<K, V>& map, const K& key) {
    auto found = map.find(key);
    if (found == map.end()) return false;
    V old = found->second;
    AttrChangeRecordItem item{std::string(keyPath), detail::ToAttrValue(old), AttrValue{},
                              AttrChangeKind::Entry, detail::ToAttrValue(key)};
    detail::Changes().AddInPlaceRecord(std::move(item),
                                       [&map, key, old = std::move(old)] { map[key] = old; });
    map.erase(found);
    return true;
}

template <class K, class V>
bool EraseEntry(google::protobuf::Message& node, std::string_view attr, google::protobuf::Map<K, V>& map,
                const K& key) {
    return EraseEntry(detail::KeyPathOf(node, attr), map, key);
}

// List changes in place: `change` edits the list; the list as it was is kept for undo. The
// record carries the item counts before and after.
template <class List>
void ChangeItems(std::string_view keyPath, List& list, const std::function<void(List&)>& change) {
    List old = list;
    change(list);
    AttrChangeRecordItem item{std::string(keyPath), static_cast<std::int32_t>(old.size()),
                              static_cast<std::int32_t>(list.size()), AttrChangeKind::Items, AttrValue{}};
    detail::Changes().AddInPlaceRecord(std::move(item), [&list, old = std::move(old)] { list = old; });
}

template <class T>
void AddItem(std::string_view keyPath, google::protobuf::RepeatedPtrField<T>& list, T value) {
    ChangeItems<google::protobuf::RepeatedPtrField<T>>(
        keyPath, list, [&](google::protobuf::RepeatedPtrField<T>& l) { *l.Add() = std::move(value); });
}
template <class T>
void AddItem(google::protobuf::Message& node, std::string_view attr,
             google::protobuf::RepeatedPtrField<T>& list, T value) {
    AddItem(detail::KeyPathOf(node, attr), list, std::move(value));
}

// std::out_of_range for an index outside the list.
template <class T>
void SetItem(std::string_view keyPath, google::protobuf::RepeatedPtrField<T>& list, int index, T value) {
    if (index < 0 || index >= list.size()) throw std::out_of_range("Durnel list index out of range");
    ChangeItems<google::protobuf::RepeatedPtrField<T>>(
        keyPath, list,
        [&](google::protobuf::RepeatedPtrField<T>& l) { *l.Mutable(index) = std::move(value); });
}
template <class T>
void SetItem(google::protobuf::Message& node, std::string_view attr,
             google::protobuf::RepeatedPtrField<T>& list, int index, T value) {
    SetItem(detail::KeyPathOf(node, attr), list, index, std::move(value));
}

template <class T>
void RemoveItem(std::string_view keyPath, google::protobuf::RepeatedPtrField<T>& list, int index) {
    if (index < 0 || index >= list.size()) throw std::out_of_range("Durnel list index out of range");
    ChangeItems<google::protobuf::RepeatedPtrField<T>>(
        keyPath, list, [&](google::protobuf::RepeatedPtrField<T>& l) { l.erase(l.begin() + index); });
}
template <class T>
void RemoveItem(google::protobuf::Message& node, std::string_view attr,
                google::protobuf::RepeatedPtrField<T>& list, int index) {
    RemoveItem(detail::KeyPathOf(node, attr), list, index);
}

// Key paths against a root message: "section.leaf".
class KeyPathHelper {
public:
    struct Leaf {
        google::protobuf::Message* Node = nullptr;  // the message that holds the last segment
        const google::protobuf::FieldDescriptor* Field = nullptr;
    };
    // Walks the message fields of all segments but the last; Node is null when the walk leaves
    // the tree, Field null when the last segment names no field.
    static Leaf Resolve(google::protobuf::Message& root, std::string_view keyPath);
    // Sets the leaf through its setter (SetLeaf). A failure is logged ("Durnel Set " + key
    // path + " Failed", module "Durnel", P0) and not passed on.
    static void SetAttrByKeyPath(google::protobuf::Message& root, std::string_view keyPath,
                                 const AttrValue& value);
    // Throws AttrException (keyPath + " 不是合法的Leaf Attr") unless the key path names a leaf
    // of the live tree.
    static void CheckKeyPathValidLeaf(std::string_view keyPath);
};

class RangeHelper {
public:
    // AttrException "{attr} 限制未满足, {value} not in {min}-{max}" when value is outside
    // min..max (the bounds themselves are inside).
    static void CheckRange(const google::protobuf::Message& node, std::string_view attr, double value,
                           double min, double max);

    // Where bounds that are server game values are read (key, default) -> value. Until one is
    // set every such bound is its default.
    using GameIntValueSource = std::function<std::int32_t(const std::string& key, std::int32_t defaultValue)>;
    static void SetGameIntValueSource(GameIntValueSource source);
    static std::int32_t GameIntValue(const std::string& key, std::int32_t defaultValue);
};

}  // namespace Infrastructure::Durnel::Attr
