#pragma once
// DataObserver: one data tree with change callbacks by key path and parent chaining.
//
//   auto parent = std::make_shared<RuvelData::DataObserver>();
//   auto child = std::make_shared<RuvelData::DataObserver>();
//   child->Parent(parent);         // reads fall back to the parent, its changes are repeated
//   child->On({"player", "hp"}, onHp);
//   parent->Set(ctx, {"player", "hp"}, 3);   // onHp(ctx, *child, {"player", "hp"})
//
// Main thread (or the thread that owns the tree); nothing here locks.
#include <memory>

#include "core/data/data_context.h"
#include "core/data/key_observer.h"
#include "core/data/key_path.h"
#include "core/data/raw_data.h"
#include "core/delegate.h"
#include "core/logic/object.h"

namespace RuvelData {

class IDataObserver;

// (context of the change, the observer that reports it, the changed path).
using OnDataObserver =
    core::Delegate<void(const DataContextPtr& context, IDataObserver& observer, const KeyPath& keys)>;

class IDataObserver {
public:
    virtual ~IDataObserver() = default;

    virtual void ChangeKeys(const DataContextPtr& context, const KeyPath& keys) = 0;
    virtual Logic::Object Get(const KeyPath& keys) = 0;
    virtual void Set(const DataContextPtr& context, const KeyPath& keys, const Logic::Object& value) = 0;
    virtual void On(const KeyPath& keys, const OnDataObserver& callback) = 0;
    virtual void Off(const KeyPath& keys, const OnDataObserver& callback) = 0;
    virtual void Off(const KeyPath& keys) = 0;
    virtual void Off() = 0;
    virtual std::shared_ptr<IDataObserver> Parent() const = 0;
    virtual void Parent(std::shared_ptr<IDataObserver> parent) = 0;
    virtual IRawData& RawData() = 0;
    virtual bool Enabled() const = 0;
    virtual void Enabled(bool enabled) = 0;
    virtual void Dispose() = 0;
};

class DataObserver : public IDataObserver {
public:
    // Over a new empty RawData.
    DataObserver();
    // Over the given tree; null gives a new empty RawData.
    explicit DataObserver(std::shared_ptr<IRawData> rawData);
    // Detaches from the parent.
    ~DataObserver() override;
    DataObserver(const DataObserver&) = delete;
    DataObserver& operator=(const DataObserver&) = delete;

    // Reports a change of the path without storing: nothing while disabled; a path starting
    // with "@parent" goes to the parent without that key (nowhere without a parent); otherwise
    // every matching callback is called with (context, *this, keys). The callbacks are taken
    // before the first call: one removed meanwhile is still called this time, one added is
    // not. A callback's exception ends the notification and reaches the caller.
    void ChangeKeys(const DataContextPtr& context, const KeyPath& keys) override;
    // The tree's value at the path; when that is null, the parent's Get (null without one).
    Logic::Object Get(const KeyPath& keys) override;
    // Nothing for the empty path; a path starting with "@parent" goes to the parent's Set
    // without that key; otherwise stores the value and reports the change (ChangeKeys).
    void Set(const DataContextPtr& context, const KeyPath& keys, const Logic::Object& value) override;
    // The same callback may be added more than once and is then called more than once.
    void On(const KeyPath& keys, const OnDataObserver& callback) override;
    // Removes every occurrence at the path. Throws KeyNotFoundException when nothing was ever
    // subscribed along the path.
    void Off(const KeyPath& keys, const OnDataObserver& callback) override;
    // A non-empty path removes every subscription under its first key, not only those at the
    // full path; the empty path clears the subscriptions at the root.
    void Off(const KeyPath& keys) override;
    // Clears the subscriptions at the root; the others stay.
    void Off() override;

    std::shared_ptr<IDataObserver> Parent() const override { return parent_; }
    // Reads fall back to the parent, and every change the parent reports is reported again
    // here under the same path (through a callback at the parent's root that holds this
    // observer weakly). Setting the current parent again does nothing.
    void Parent(std::shared_ptr<IDataObserver> parent) override;

    IRawData& RawData() override { return *rawData_; }
    bool Enabled() const override { return enabled_; }
    void Enabled(bool enabled) override { enabled_ = enabled; }
    // Detaches from the parent, then clears the subscriptions at the root.
    void Dispose() override;

private:
    struct Alive {
        DataObserver* observer;
    };

    void Detach() noexcept;

    KeyObserver<OnDataObserver> keyObserver_;
    bool enabled_ = true;
    std::shared_ptr<IRawData> rawData_;
    OnDataObserver parentDataObserver_;  // the forwarding callback at the parent's root
    std::shared_ptr<IDataObserver> parent_;
    std::shared_ptr<Alive> alive_;  // what the forwarding callback holds weakly
};

}  // namespace RuvelData
