#pragma once
// Change tracking of the player-state tree: one flat list of the changes of the running scope
// (an action, the daily reset, a server merge), merged per key path, undone when the scope
// fails, and reported to the observers of the changed leaves.
//
//   auto& changes = DurnelInner::Instance().AttrChangeMananger();
//   changes.BeginTracking();
//   ... tracked writes (state/store/attr_setters.h) ...
//   changes.NotifyObservers("level_enter");
//   changes.EndTracking();
//
// Whole-value leaf changes are reported to observers. Changes made in place inside a map or a
// list (entries, items) are tracked for undo and for the action's diff, but reach no key-path
// observer; undone-observers hear of every change an undo set back. Main thread only.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/delegate.h"
#include "state/store/attr_value.h"

namespace Infrastructure::Durnel::Attr {

enum class AttrChangeKind {
    Leaf,   // the whole value of a leaf was set through its setter
    Entry,  // one map entry was set or removed in place
    Items,  // a list was changed in place (items added, set or removed)
};

struct AttrChangeRecordItem {
    std::string KeyPath;
    AttrValue FromValue;  // an absent map entry is std::monostate
    AttrValue ToValue;
    AttrChangeKind Kind = AttrChangeKind::Leaf;
    AttrValue EntryKey;  // the map key of an Entry change
};

// keyPath, changedByAction (the action name or the writer's reason), fromValue, toValue.
using KeyPathValueChangedCallback =
    core::Delegate<void(const std::string& keyPath, const std::string& changedByAction,
                        const AttrValue& fromValue, const AttrValue& toValue)>;
// One change that an undo set back: FromValue is the value the scope had made, ToValue the one
// restored.
using AttrChangeUndoneCallback = core::Delegate<void(const AttrChangeRecordItem& undone)>;

class AttrChangeMananger {
public:
    // Empties the tracking list.
    void BeginTracking();
    void EndTracking();

    // A leaf change of property `attr` of section `node`, under the leaf's key path. Throws
    // AttrException when the property is not a leaf.
    void AddChangeRecord(const google::protobuf::Message& node, std::string_view attr, AttrValue from,
                         AttrValue to);
    void AddChangeRecord(std::string keyPath, AttrValue from, AttrValue to);
    // An in-place change with the step that sets it back.
    void AddInPlaceRecord(AttrChangeRecordItem item, std::function<void()> undo);

    // One record per key path (per key path and map key for entries) in order of first
    // appearance: the earliest FromValue and the latest ToValue.
    std::vector<AttrChangeRecordItem> MergeRecords() const;
    // Calls the observers of every leaf whose merged value changed, in the merged order. An
    // observer that throws stops the notification; its exception reaches the caller.
    void NotifyObservers(const std::string& actionName);
    // Sets every tracked change back, newest first, then empties the list (the records the undo
    // itself makes included). A step that fails is logged and the others go on; then the
    // undone-observers hear of what was set back.
    void UndoChangesDuringThisTracking();

    // Checks that the key path names a leaf of the live tree (AttrException otherwise), then
    // appends the callback / removes its last registration.
    void AddObserver(const std::string& keyPath, KeyPathValueChangedCallback callback);
    void RemoveObserver(const std::string& keyPath, const KeyPathValueChangedCallback& callback);
    // The same for undone-observers.
    void AddUndoneObserver(const std::string& keyPath, AttrChangeUndoneCallback callback);
    void RemoveUndoneObserver(const std::string& keyPath, const AttrChangeUndoneCallback& callback);

    std::size_t TrackedCount() const { return tracked_.size(); }
    std::vector<AttrChangeRecordItem> TrackedChangeRecords() const;

private:
    struct Tracked {
        AttrChangeRecordItem item;
        std::function<void()> undo;  // in-place changes only; leaves are set back by key path
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class Callback>
    using Registry = std::unordered_map<std::string, std::vector<Callback>, Hash, std::equal_to<>>;

    static std::vector<AttrChangeRecordItem> Merge(const std::vector<Tracked>& tracked);

    std::vector<Tracked> tracked_;  // TrackedChangeRecords, in recording order
    Registry<KeyPathValueChangedCallback> CallbackDict;
    Registry<AttrChangeUndoneCallback> undoneCallbacks_;
};

}  // namespace Infrastructure::Durnel::Attr
