#pragma once
// KeyEmitter: events delivered by key path to subscriptions that routines consume.
//
//   RuvelData::KeyEmitter emitter;
//   auto events = emitter.On({closeKey, openKey});
//   events->On({hpKey}, data);                           // data changes at (player, hp) too
//   co_yield events->Wait([](const RuvelData::IKey* key, const auto& event) { ... });
//   ...
//   emitter.Emit(closeKey, std::make_shared<CloseEvent>());
//   events->Dispose();                                    // ends the Wait above
//
// An emitted path reaches the subscriptions related to it exactly as data changes reach
// observers (core/data/key_observer.h). Single-threaded.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/data/data_event.h"
#include "core/data/data_observer.h"
#include "core/data/key.h"
#include "core/data/key_observer.h"
#include "core/data/key_path.h"
#include "engine/routine.h"

namespace RuvelData {

// (the subscribed key the entry was queued for, the event); both null for the end marker.
using OnKey = std::function<void(const IKey* key, const std::shared_ptr<IEvent>& event)>;

class IKeyEvent {
public:
    virtual ~IKeyEvent() = default;

    virtual IKeyEvent& On(const std::vector<Key<>>& keys) = 0;
    virtual IKeyEvent& On(const std::vector<Key<>>& keys, const std::shared_ptr<IDataObserver>& data) = 0;
    virtual engine::Routine Next(OnKey onKey) = 0;
    virtual engine::Routine Wait(OnKey onKey) = 0;
    virtual void Dispose() = 0;
};

class IKeyEmitter {
public:
    virtual ~IKeyEmitter() = default;

    virtual std::shared_ptr<IKeyEvent> On(const std::vector<Key<>>& keys) = 0;
    virtual IKeyEmitter& Emit(const IKey& key, const std::shared_ptr<IEvent>& event) = 0;
    virtual IKeyEmitter& Emit(const KeyPath& keys, const std::shared_ptr<IEvent>& event) = 0;
    virtual void Dispose() = 0;
};

class KeyEmitter : public IKeyEmitter {
public:
    class KeyEvent;

    KeyEmitter();
    KeyEmitter(const KeyEmitter&) = delete;
    KeyEmitter& operator=(const KeyEmitter&) = delete;

    // A new live subscription to the keys' paths. The emitter keeps it until it is disposed.
    std::shared_ptr<IKeyEvent> On(const std::vector<Key<>>& keys) override;
    // For each live subscription in the order they were made, the callbacks matching the path
    // are collected; then each is called: it calls event->On(key) with its subscribed key and
    // queues (key, event). One event may so be queued several times.
    IKeyEmitter& Emit(const IKey& key, const std::shared_ptr<IEvent>& event) override;
    IKeyEmitter& Emit(const KeyPath& keys, const std::shared_ptr<IEvent>& event) override;
    // Disposes every live subscription.
    void Dispose() override;

private:
    using KeyEvents = std::vector<std::shared_ptr<KeyEvent>>;
    std::shared_ptr<KeyEvents> keyEvents_;
};

// One subscription of a KeyEmitter. Copies of the subscribed keys are kept, and those copies
// are what OnKey receives.
class KeyEmitter::KeyEvent final : public IKeyEvent, public std::enable_shared_from_this<KeyEvent> {
    struct Made {};

public:
    KeyEvent(Made, const std::shared_ptr<KeyEvents>& keyEvents);
    // Removes the data subscriptions still in place.
    ~KeyEvent() override;
    KeyEvent(const KeyEvent&) = delete;
    KeyEvent& operator=(const KeyEvent&) = delete;

    // Adds the paths of more keys.
    IKeyEvent& On(const std::vector<Key<>>& keys) override;
    // Subscribes to changes at the keys' paths on the observer: each change queues a DataEvent
    // of it whose value is read at the subscribed key's path.
    IKeyEvent& On(const std::vector<Key<>>& keys, const std::shared_ptr<IDataObserver>& data) override;
    // Waits a frame at a time until an entry is queued, takes it, calls onKey (when set) and
    // ends. After Dispose it takes the end marker.
    engine::Routine Next(OnKey onKey) override;
    // At every step takes each queued entry in order and calls onKey (when set) for it; ends
    // at the end marker, which onKey does not see; otherwise waits a frame.
    engine::Routine Wait(OnKey onKey) override;
    // Queues the end marker, leaves the emitter and removes the data subscriptions. A
    // subscription whose branch the observer dropped already (Off(path)) is skipped.
    void Dispose() override;

private:
    friend class KeyEmitter;
    using EventCallback = std::function<void(const std::shared_ptr<IEvent>& event)>;
    struct Entry {
        std::shared_ptr<const Key<>> key;
        std::shared_ptr<IEvent> event;
    };
    struct DataItem {
        std::shared_ptr<const Key<>> key;
        std::shared_ptr<IDataObserver> data;
        OnDataObserver callback;
    };

    static engine::Routine RunNext(std::shared_ptr<KeyEvent> self, OnKey onKey);
    static engine::Routine RunWait(std::shared_ptr<KeyEvent> self, OnKey onKey);
    void Enqueue(std::shared_ptr<const Key<>> key, std::shared_ptr<IEvent> event);
    void RemoveDataItems() noexcept;

    std::weak_ptr<KeyEvents> keyEvents_;
    std::deque<Entry> queue_;
    KeyObserver<EventCallback> keyObserver_;
    std::vector<DataItem> dataItems_;
};

}  // namespace RuvelData
