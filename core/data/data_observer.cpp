/*
 * Joins a value tree, a tree of callbacks and an optional parent. Set stores a value and then
 * reports it through ChangeKeys, while Get climbs to the parent when its own tree gives null. A
 * parent is linked by one callback at its root, which feeds its changes into ChangeKeys here, and
 * from there to this observer's own children.
 */
#include "core/data/data_observer.h"

#include <utility>

namespace RuvelData {

namespace {

constexpr const char* ParentKey = "@parent";

bool IsForParent(const KeyPath& keys) {
    return !keys.empty() && keys.front() == ParentKey;
}

// Needs a non-empty path, which IsForParent has checked: ("@parent", "hp") becomes ("hp"), and
// "@parent" alone becomes the empty path.
KeyPath WithoutFirst(const KeyPath& keys) {
    return KeyPath(keys.begin() + 1, keys.end());
}

}  // namespace

DataObserver::DataObserver() : DataObserver(nullptr) {}

DataObserver::DataObserver(std::shared_ptr<IRawData> rawData)
    : rawData_(rawData ? std::move(rawData) : std::make_shared<RuvelData::RawData>()),
      alive_(std::make_shared<Alive>(Alive{this})) {}

DataObserver::~DataObserver() {
    Detach();
}

void DataObserver::ChangeKeys(const DataContextPtr& context, const KeyPath& keys) {
    // This also stops changes forwarded from the parent; Set still stores while disabled.
    if (!enabled_) return;
    if (IsForParent(keys)) {
        if (parent_) parent_->ChangeKeys(context, WithoutFirst(keys));
        return;
    }
    keyObserver_.Notify(keys, [&](const OnDataObserver& callback) { callback(context, *this, keys); });
}

Logic::Object DataObserver::Get(const KeyPath& keys) {
    Logic::Object value = rawData_->GetValue(keys);
    if (value.IsNull() && parent_) return parent_->Get(keys);
    return value;
}

void DataObserver::Set(const DataContextPtr& context, const KeyPath& keys, const Logic::Object& value) {
    if (keys.empty()) return;
    if (IsForParent(keys)) {
        if (parent_) parent_->Set(context, WithoutFirst(keys), value);
        return;
    }
    // Stored before the report, so a callback that reads the path finds the new value.
    rawData_->SetValue(keys, value, context);
    ChangeKeys(context, keys);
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
    // Removed by callback rather than by path, so other subscriptions at the old parent's root
    // stay.
    if (parent_ && parentDataObserver_) parent_->Off({}, parentDataObserver_);
    parent_ = std::move(parent);
    if (!parent_) {
        parentDataObserver_ = nullptr;
        return;
    }
    if (!parentDataObserver_) {
        // The parent may outlive this observer; once alive_ is gone, the lock fails and the
        // callback does nothing.
        parentDataObserver_ = [alive = std::weak_ptr<Alive>(alive_)](const DataContextPtr& context,
                                                                     IDataObserver&, const KeyPath& keys) {
            if (auto self = alive.lock()) self->observer->ChangeKeys(context, keys);
        };
    }
    parent_->On({}, parentDataObserver_);
}

void DataObserver::Dispose() {
    if (parent_) Parent(nullptr);
    Off();
}

void DataObserver::Detach() noexcept {
    if (!parent_ || !parentDataObserver_) return;
    try {
        parent_->Off({}, parentDataObserver_);
    } catch (...) {
        // The root node always exists in our own observers; another implementation that
        // fails here must not stop the destruction.
    }
}

}  // namespace RuvelData
