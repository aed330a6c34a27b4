#pragma once
// IDataObserver: an observable tree of loose values that views read by key path and bind to.
// Reads fall back to the parent tree; changes are announced explicitly after writes.
#include <memory>
#include <stdexcept>

#include "core/delegate.h"
#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "ui_binding/data/key_path.h"

namespace Logic::Data {

class IDataObserver;

// Who made a change; passed through to the callbacks untouched. May be null.
using ContextPtr = std::shared_ptr<Pb::IContext>;

// (context of the change, the tree whose subscribers are told, the changed path as announced to
// that tree).
using OnDataObserver =
    core::Delegate<void(const ContextPtr& ctx, IDataObserver& observer, const KeyPath& keys)>;

// Removing a callback at a path where nothing was ever subscribed.
class KeyNotFoundException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class IDataObserver {
public:
    virtual ~IDataObserver() = default;

    // Announces a change of the path to its subscribers and to the child trees.
    virtual void ChangeKeys(const ContextPtr& ctx, const KeyPath& keys) = 0;
    // The value at the path, else the parent's; null when no tree up the chain has one.
    virtual Object Get(const KeyPath& keys) = 0;
    // Writes without announcing.
    virtual void Set(const KeyPath& keys, const Object& value) = 0;
    // Writes, then announces the path.
    virtual void SetAndChange(const ContextPtr& ctx, const KeyPath& keys, const Object& value) = 0;
    // Removes without announcing.
    virtual void Remove(const KeyPath& keys) = 0;

    virtual void On(const KeyPath& keys, const OnDataObserver& callback) = 0;
    virtual void Off(const KeyPath& keys, const OnDataObserver& callback) = 0;
    virtual void Off(const KeyPath& keys) = 0;
    virtual void Off() = 0;

    virtual std::shared_ptr<IDataObserver> Parent() const = 0;
    virtual void Parent(std::shared_ptr<IDataObserver> parent) = 0;
    virtual Dictionary& Data() = 0;
    virtual bool Enabled() const = 0;
    virtual void Enabled(bool enabled) = 0;

    virtual void Dispose() = 0;
};

}  // namespace Logic::Data
