/*
 * Keeps the changes of the running scope as a flat list in recording order and folds them on
 * demand. Leaf records hold only values and are set back through their key path, while in-place
 * records bring their own undo step. Both NotifyObservers and the undo work from merged records,
 * so a value that ends where it began is reported to no one. A scope begins with BeginTracking,
 * makes its writes, then either notifies or undoes, and ends with EndTracking, after which nothing
 * is left to undo.
 */
#include "state/store/attr_change_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "state/store/attr_setters.h"
#include "state/store/durnel.h"

namespace Infrastructure::Durnel::Attr {

namespace {

// EntryKey counts only for Entry changes. Leaf and Items changes of one key path stay separate
// records because the kind differs.
bool SameChange(const AttrChangeRecordItem& a, const AttrChangeRecordItem& b) {
    return a.Kind == b.Kind && a.KeyPath == b.KeyPath &&
           (a.Kind != AttrChangeKind::Entry || a.EntryKey == b.EntryKey);
}

// Scopes are short; beyond this many records a lookup table pays.
constexpr std::size_t kLinearMergeLimit = 16;

}  // namespace

void AttrChangeMananger::BeginTracking() {
    tracked_.clear();
}

void AttrChangeMananger::EndTracking() {
    tracked_.clear();
}

// The key path is looked up first, so a property that is not a leaf throws before anything is
// recorded.
void AttrChangeMananger::AddChangeRecord(const google::protobuf::Message& node, std::string_view attr,
                                         AttrValue from, AttrValue to) {
    AddChangeRecord(detail::KeyPathOf(node, attr), std::move(from), std::move(to));
}

void AttrChangeMananger::AddChangeRecord(std::string keyPath, AttrValue from, AttrValue to) {
    tracked_.push_back(
        {{std::move(keyPath), std::move(from), std::move(to), AttrChangeKind::Leaf, {}}, nullptr});
}

// `undo` must not be empty: the undo pass takes a record without one for a leaf and writes
// FromValue through the key path.
void AttrChangeMananger::AddInPlaceRecord(AttrChangeRecordItem item, std::function<void()> undo) {
    tracked_.push_back({std::move(item), std::move(undo)});
}

std::vector<AttrChangeRecordItem> AttrChangeMananger::Merge(const std::vector<Tracked>& tracked) {
    std::vector<AttrChangeRecordItem> merged;
    merged.reserve(tracked.size());
    // Both branches must give the same records in the same order; they differ only in how an
    // earlier record is found.
    if (tracked.size() <= kLinearMergeLimit) {
        for (const Tracked& t : tracked) {
            auto same = std::find_if(merged.begin(), merged.end(),
                                     [&](const AttrChangeRecordItem& m) { return SameChange(m, t.item); });
            if (same == merged.end()) {
                merged.push_back(t.item);
            } else {
                // FromValue stays that of the first record: 3 to 4 followed by 4 to 7 merges into
                // 3 to 7.
                same->ToValue = t.item.ToValue;
            }
        }
        return merged;
    }
    // Keyed by kind, key path and (for entries) the key's text.
    std::unordered_map<std::string, std::size_t> index;
    for (const Tracked& t : tracked) {
        std::string key = std::to_string(static_cast<int>(t.item.Kind)) + '\n' + t.item.KeyPath;
        // The variant index keeps keys of different types apart when their text is equal, such as
        // the number 5 and the string "5".
        if (t.item.Kind == AttrChangeKind::Entry)
            key += '\n' + std::to_string(t.item.EntryKey.index()) + ToText(t.item.EntryKey);
        // The map holds positions in `merged`, and a new key gets the position that the push_back
        // below fills.
        auto [at, added] = index.try_emplace(std::move(key), merged.size());
        if (added) {
            merged.push_back(t.item);
        } else {
            merged[at->second].ToValue = t.item.ToValue;
        }
    }
    return merged;
}

std::vector<AttrChangeRecordItem> AttrChangeMananger::MergeRecords() const {
    return Merge(tracked_);
}

// Unmerged: a leaf written twice appears twice.
std::vector<AttrChangeRecordItem> AttrChangeMananger::TrackedChangeRecords() const {
    std::vector<AttrChangeRecordItem> items;
    items.reserve(tracked_.size());
    for (const Tracked& t : tracked_) items.push_back(t.item);
    return items;
}

void AttrChangeMananger::NotifyObservers(const std::string& actionName) {
    if (tracked_.empty()) return;
    // Our own copy: an observer may start a scope of its own.
    const std::vector<AttrChangeRecordItem> merged = Merge(tracked_);
    std::vector<KeyPathValueChangedCallback> callbacks;
    // Writes made by an observer land in tracked_, not in this snapshot, so this pass does not
    // report them, though an undo before EndTracking still sets them back.
    for (const AttrChangeRecordItem& record : merged) {
        if (record.Kind != AttrChangeKind::Leaf) continue;  // in-place changes reach no observer
        if (record.FromValue == record.ToValue) continue;
        auto found = CallbackDict.find(record.KeyPath);
        if (found == CallbackDict.end() || found->second.empty()) continue;
        callbacks = found->second;  // observers may add or remove observers
        for (const auto& callback : callbacks)
            callback(record.KeyPath, actionName, record.FromValue, record.ToValue);
    }
}

void AttrChangeMananger::UndoChangesDuringThisTracking() {
    // The steps are moved out because setting a leaf back records a change itself; those records
    // go to the emptied tracked_ and not into the list being walked.
    std::vector<Tracked> steps = std::move(tracked_);
    tracked_.clear();
    google::protobuf::Message* root = DurnelInner::Instance().GameRoot();
    // Newest first matters when one value changed twice: after 3 to 4 to 7, the steps restore 4
    // and then 3.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->undo) {
            try {
                step->undo();
            } catch (...) {
                Basic::Log::LogManager::LogFatal(
                    "Durnel Set " + step->item.KeyPath + " Failed", std::current_exception(),
                    Basic::Log::Interface::LogModules::Durnel, Basic::Log::Interface::FatalLevel::P0);
            }
        } else if (root) {
            // No try block is needed for a failing write here, since SetAttrByKeyPath catches and
            // logs it. Without a live root, leaf steps are skipped.
            KeyPathHelper::SetAttrByKeyPath(*root, step->item.KeyPath, step->item.FromValue);
        }
    }
    tracked_.clear();  // the records the undo made
    if (undoneCallbacks_.empty()) return;
    // Taken by value, because the two sides are swapped below so that ToValue is the restored one.
    for (AttrChangeRecordItem undone : Merge(steps)) {
        auto found = undoneCallbacks_.find(undone.KeyPath);
        if (found == undoneCallbacks_.end() || found->second.empty()) continue;
        if (undone.FromValue == undone.ToValue) continue;
        std::swap(undone.FromValue, undone.ToValue);
        const auto callbacks = found->second;
        for (const auto& callback : callbacks) callback(undone);
    }
}

// The same callback may be added more than once and is then called once per registration.
void AttrChangeMananger::AddObserver(const std::string& keyPath, KeyPathValueChangedCallback callback) {
    KeyPathHelper::CheckKeyPathValidLeaf(keyPath);
    CallbackDict[keyPath].push_back(std::move(callback));
}

void AttrChangeMananger::RemoveObserver(const std::string& keyPath,
                                        const KeyPathValueChangedCallback& callback) {
    KeyPathHelper::CheckKeyPathValidLeaf(keyPath);
    auto found = CallbackDict.find(keyPath);
    if (found == CallbackDict.end()) return;
    auto& list = found->second;
    auto last = std::find(list.rbegin(), list.rend(), callback);
    // A reverse iterator's base() points one element further on, so next() is needed to erase the
    // element found. Removing A from A, B, A leaves A, B.
    if (last != list.rend()) list.erase(std::next(last).base());
}

void AttrChangeMananger::AddUndoneObserver(const std::string& keyPath, AttrChangeUndoneCallback callback) {
    KeyPathHelper::CheckKeyPathValidLeaf(keyPath);
    undoneCallbacks_[keyPath].push_back(std::move(callback));
}

// Unlike RemoveObserver, this does not check the key path; an unknown one is simply ignored.
void AttrChangeMananger::RemoveUndoneObserver(const std::string& keyPath,
                                              const AttrChangeUndoneCallback& callback) {
    auto found = undoneCallbacks_.find(keyPath);
    if (found == undoneCallbacks_.end()) return;
    auto& list = found->second;
    auto last = std::find(list.rbegin(), list.rend(), callback);
    if (last != list.rend()) list.erase(std::next(last).base());
}

}  // namespace Infrastructure::Durnel::Attr
