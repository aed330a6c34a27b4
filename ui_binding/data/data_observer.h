#pragma once
// DataObserver: the data tree of a view, a page or the app.
//
//   auto app = std::make_shared<Logic::Data::DataObserver>();
//   Logic::Data::DataObserver popup;
//   popup.Parent(app);                           // reads fall back to app, app's changes reach popup
//   popup.On({"coins"}, onCoins);
//   app->SetAndChange(ctx, {"coins"}, 30);       // onCoins(ctx, popup, {"coins"})
//   popup.ChangeKeys(ctx, {"@parent", "coins"}); // announced on app, so every child hears it
//
// A tree does not keep its children: each child subscribes a forwarder at its parent's root that
// holds the child weakly. Main thread only; nothing here locks.
#include <memory>

#include "core/logic/object.h"
#include "ui_binding/data/i_data_observer.h"
#include "ui_binding/data/key_observer.h"
#include "ui_binding/data/key_path.h"

namespace Logic::Data {

class DataObserver : public IDataObserver {
public:
    // Over the given dictionary, shared with the caller; null gives a new empty one. Anything
    // else throws std::invalid_argument.
    explicit DataObserver(Object data = nullptr);
    // Unhooks from the parent; a callback that is still being announced is not called any more.
    ~DataObserver() override;
    DataObserver(const DataObserver&) = delete;
    DataObserver& operator=(const DataObserver&) = delete;

    // Nothing while disabled. A path whose first key is "@parent" is announced on the parent
    // with the rest of the path (nowhere without one). Otherwise the callbacks the path reaches
    // are collected first and then called in order: one added meanwhile waits for the next
    // change, one removed meanwhile is skipped (its owner may be gone). An exception from a
    // callback ends the announcement and reaches the caller.
    void ChangeKeys(const ContextPtr& ctx, const KeyPath& keys) override;
    // The empty path gives Data() itself. "@parent" is an ordinary key here.
    Object Get(const KeyPath& keys) override;
    // Nothing for the empty path; "@parent" first writes into the parent. Missing or null steps
    // become new dictionaries, other values are replaced by a dictionary of their members.
    void Set(const KeyPath& keys, const Object& value) override;
    void SetAndChange(const ContextPtr& ctx, const KeyPath& keys, const Object& value) final;
    // Removes the entry when every step to it is a dictionary; never creates any.
    void Remove(const KeyPath& keys) override;

    // The empty path subscribes at the root and hears every change.
    void On(const KeyPath& keys, const OnDataObserver& callback) override;
    // Every entry of the callback at the path. Throws KeyNotFoundException when nothing was ever
    // subscribed at the path.
    void Off(const KeyPath& keys, const OnDataObserver& callback) override;
    // The empty path clears the root's subscriptions; a longer one drops every subscription at
    // and below it.
    void Off(const KeyPath& keys) override;
    // Clears the root's subscriptions (the child trees' forwarders among them); deeper ones stay.
    void Off() override;

    std::shared_ptr<IDataObserver> Parent() const override { return parent_; }
    // Moves the forwarder from the old parent's root to the new one's. A parent whose chain
    // leads back to this tree throws std::invalid_argument and changes nothing.
    void Parent(std::shared_ptr<IDataObserver> parent) override;
    Dictionary& Data() override { return *dictionary_; }
    bool Enabled() const override { return enabled_; }
    void Enabled(bool enabled) override { enabled_ = enabled; }

    // Unhooks from the parent, then Off().
    void Dispose() override;

private:
    struct Alive {
        DataObserver* tree;
    };

    Object data_;
    Dictionary* dictionary_;  // the one data_ holds
    bool enabled_ = true;
    KeyObserver keyObserver_;
    std::shared_ptr<IDataObserver> parent_;
    OnDataObserver parentDataObserver_;  // the forwarder at the parent's root
    std::shared_ptr<Alive> alive_;       // what the forwarder holds weakly
};

}  // namespace Logic::Data
