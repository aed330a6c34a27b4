#pragma once
// Events delivered through the key emitter, and the event of a data change.
#include <memory>
#include <utility>

#include "core/data/data_context.h"
#include "core/data/data_observer.h"
#include "core/data/key.h"
#include "core/data/key_path.h"
#include "core/logic/convert.h"
#include "core/logic/object.h"

namespace RuvelData {

class IEvent {
public:
    virtual ~IEvent() = default;
    // Called with each key the event is delivered for, before it is queued for that key.
    virtual void On(const IKey& key) = 0;
};

class IDataEvent : public IEvent {
public:
    virtual const DataContextPtr& DataContext() const = 0;
    virtual const std::shared_ptr<IDataObserver>& Data() const = 0;
    virtual const KeyPath& ChangedKeys() const = 0;
    virtual const Logic::Object& Value() const = 0;

    template <class T>
    T As() const {
        return RuvelConvert::Convert::GetValue<T>(Value());
    }
};

// A change reported by an observer.
class DataEvent : public IDataEvent {
public:
    DataEvent(DataContextPtr context, std::shared_ptr<IDataObserver> data, KeyPath changedKeys)
        : context_(std::move(context)), data_(std::move(data)), changedKeys_(std::move(changedKeys)) {}

    // Value becomes the observer's value at the key's path.
    void On(const IKey& key) override;

    const DataContextPtr& DataContext() const override { return context_; }
    const std::shared_ptr<IDataObserver>& Data() const override { return data_; }
    const KeyPath& ChangedKeys() const override { return changedKeys_; }
    const Logic::Object& Value() const override { return value_; }

private:
    DataContextPtr context_;
    std::shared_ptr<IDataObserver> data_;
    KeyPath changedKeys_;
    Logic::Object value_;
};

}  // namespace RuvelData
