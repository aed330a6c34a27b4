/*
 * Joins nested dictionaries holding the values with a KeyObserver holding the subscriptions.
 * Writing and announcing are separate: Set and Remove touch the dictionaries, and ChangeKeys calls
 * the subscribers. Between trees, reads climb from child to parent through Get, while changes
 * descend through a forwarder that each child subscribes at its parent's root and that calls the
 * child's own ChangeKeys.
 */
#include "ui_binding/data/data_observer.h"

#include <span>
#include <stdexcept>
#include <utility>

#include "core/logic/value.h"

namespace Logic::Data {

namespace {

constexpr const char* kParentKey = "@parent";

bool StartsAtParent(const KeyPath& keys) {
    return !keys.empty() && keys.front() == kParentKey;
}

// The path must not be empty; callers check StartsAtParent first. One level is dropped per tree,
// so ("@parent", "@parent", "coins") reaches the parent as ("@parent", "coins") and climbs once
// more.
KeyPath Rest(const KeyPath& keys) {
    return KeyPath(keys.begin() + 1, keys.end());
}

}  // namespace

DataObserver::DataObserver(Object data) : data_(data.IsNull() ? Object(Dictionary()) : std::move(data)) {
    dictionary_ = data_.As<Dictionary>();
    if (!dictionary_)
        throw std::invalid_argument("Logic::Data::DataObserver: the data of a tree must be a dictionary");
    alive_ = std::make_shared<Alive>(Alive{this});
}

DataObserver::~DataObserver() {
    // Goes first so that a forwarder still called from here on fails its lock and does not reach a
    // tree being destroyed.
    alive_.reset();
    if (parent_ && parentDataObserver_) parent_->Off({}, parentDataObserver_);
    // A callback may destroy this tree during its own announcement. The loop in ChangeKeys then
    // sees only dead entries in its local list and no longer uses the tree.
    keyObserver_.KillAll();
}

void DataObserver::ChangeKeys(const ContextPtr& ctx, const KeyPath& keys) {
    if (!enabled_) return;
    if (StartsAtParent(keys)) {
        // The local copy keeps the parent alive while its callbacks run, even if one of them gives
        // this tree another parent.
        if (auto parent = parent_) parent->ChangeKeys(ctx, Rest(keys));
        return;
    }
    std::vector<KeyObserver::EntryPtr> collected;
    keyObserver_.Collect(keys, collected);
    for (const KeyObserver::EntryPtr& entry : collected)
        if (entry->live) entry->callback(ctx, *this, keys);
}

Object DataObserver::Get(const KeyPath& keys) {
    Object value = keys.empty() ? data_ : Value::Get(data_, std::span<const std::string>(keys));
    // The parent is asked for the whole path again. A null stored here reads like a missing entry,
    // so it cannot hide the parent's value.
    if (value.IsNull() && parent_) return parent_->Get(keys);
    return value;
}

void DataObserver::Set(const KeyPath& keys, const Object& value) {
    if (keys.empty()) return;
    if (StartsAtParent(keys)) {
        if (parent_) parent_->Set(Rest(keys), value);
        return;
    }
    Dictionary* dictionary = dictionary_;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        Object& step = (*dictionary)[keys[i]];
        if (step.IsNull())
            step = Object(Dictionary());
        else if (!step.Is<Dictionary>())
            step = Value::GetDictionary(step);
        dictionary = step.As<Dictionary>();
    }
    dictionary->Set(keys.back(), value);
}

void DataObserver::SetAndChange(const ContextPtr& ctx, const KeyPath& keys, const Object& value) {
    // The write comes first so that callbacks read the new value.
    Set(keys, value);
    ChangeKeys(ctx, keys);
}

void DataObserver::Remove(const KeyPath& keys) {
    if (keys.empty()) return;
    if (StartsAtParent(keys)) {
        if (parent_) parent_->Remove(Rest(keys));
        return;
    }
    Dictionary* dictionary = dictionary_;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        Object* step = dictionary->Find(keys[i]);
        if (!step || !step->Is<Dictionary>()) return;
        dictionary = step->As<Dictionary>();
    }
    dictionary->Remove(keys.back());
}

void DataObserver::On(const KeyPath& keys, const OnDataObserver& callback) {
    keyObserver_.On(keys, callback);
}

void DataObserver::Off(const KeyPath& keys, const OnDataObserver& callback) {
    keyObserver_.Off(keys, callback);
}

void DataObserver::Off(const KeyPath& keys) {
    keyObserver_.Off(keys);
}

void DataObserver::Off() {
    keyObserver_.Off();
}

void DataObserver::Parent(std::shared_ptr<IDataObserver> parent) {
    if (parent == parent_) return;
    // A loop would send reads and announcements round it for ever.
    for (IDataObserver* up = parent.get(); up; up = up->Parent().get())
        if (up == this)
            throw std::invalid_argument("Logic::Data::DataObserver: a tree cannot be its own ancestor");
    if (parent_ && parentDataObserver_) parent_->Off({}, parentDataObserver_);
    parent_ = std::move(parent);
    if (!parent_) {
        parentDataObserver_ = nullptr;
        return;
    }
    if (!parentDataObserver_) {
        std::weak_ptr<Alive> weak = alive_;
        parentDataObserver_ =
            OnDataObserver([weak](const ContextPtr& ctx, IDataObserver&, const KeyPath& keys) {
                if (auto alive = weak.lock()) alive->tree->ChangeKeys(ctx, keys);
            });
    }
    parent_->On({}, parentDataObserver_);
}

void DataObserver::Dispose() {
    if (parent_) Parent(nullptr);
    Off();
}

}  // namespace Logic::Data
