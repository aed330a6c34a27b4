/*
 * Turns emitted events and observer changes into queue entries that routines take out frame by
 * frame. Callbacks made by both On overloads end in Enqueue, and Next and Wait drain that one
 * queue, so an entry taken by one routine is not seen by another. The emitter's list owns the
 * subscriptions, which refer back to it weakly.
 */
#include "core/data/key_emitter.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace RuvelData {

KeyEmitter::KeyEmitter() : keyEvents_(std::make_shared<KeyEvents>()) {}

std::shared_ptr<IKeyEvent> KeyEmitter::On(const std::vector<Key<>>& keys) {
    auto event = std::make_shared<KeyEvent>(KeyEvent::Made{}, keyEvents_);
    keyEvents_->push_back(event);
    event->On(keys);
    return event;
}

IKeyEmitter& KeyEmitter::Emit(const IKey& key, const std::shared_ptr<IEvent>& event) {
    return Emit(key.Keys(), event);
}

IKeyEmitter& KeyEmitter::Emit(const KeyPath& keys, const std::shared_ptr<IEvent>& event) {
    if (!event) throw std::invalid_argument("RuvelData::KeyEmitter: Emit needs an event");
    // The copy keeps every subscription alive while its callbacks run, even one disposed by
    // an earlier callback.
    KeyEvents live = *keyEvents_;
    // Matches are gathered from every subscription before the first call, so a key subscribed from
    // inside event->On is first served by a later Emit.
    std::vector<KeyObserver<KeyEvent::EventCallback>::EntryPtr> callbacks;
    for (const auto& keyEvent : live) {
        auto matched = keyEvent->keyObserver_.Collect(keys);
        callbacks.insert(callbacks.end(), std::make_move_iterator(matched.begin()),
                         std::make_move_iterator(matched.end()));
    }
    for (const auto& entry : callbacks)
        if (entry->live) entry->callback(event);
    return *this;
}

void KeyEmitter::Dispose() {
    // Each Dispose erases its subscription from the shared list, so the loop runs over a copy.
    KeyEvents live = *keyEvents_;
    for (const auto& keyEvent : live) keyEvent->Dispose();
}

KeyEmitter::KeyEvent::KeyEvent(Made, const std::shared_ptr<KeyEvents>& keyEvents) : keyEvents_(keyEvents) {}

KeyEmitter::KeyEvent::~KeyEvent() {
    RemoveDataItems();
}

IKeyEvent& KeyEmitter::KeyEvent::On(const std::vector<Key<>>& keys) {
    for (const Key<>& key : keys) {
        // Shared by the callback and the queued entries, so the key outlives the caller's vector.
        auto copy = std::make_shared<const Key<>>(key);
        // Only called by Emit, which keeps this subscription alive meanwhile.
        keyObserver_.On(copy->Keys(), [this, copy](const std::shared_ptr<IEvent>& event) {
            event->On(*copy);
            Enqueue(copy, event);
        });
    }
    return *this;
}

IKeyEvent& KeyEmitter::KeyEvent::On(const std::vector<Key<>>& keys,
                                    const std::shared_ptr<IDataObserver>& data) {
    if (!data) throw std::invalid_argument("RuvelData::KeyEvent: On needs a data observer");
    // The observer stores the callback, so a strong pointer to the observer in it would keep the
    // observer alive through itself; a strong one to the subscription would keep that alive too.
    std::weak_ptr<KeyEvent> weak = weak_from_this();
    std::weak_ptr<IDataObserver> observer = data;
    for (const Key<>& key : keys) {
        auto copy = std::make_shared<const Key<>>(key);
        OnDataObserver callback = [weak, observer, copy](const DataContextPtr& context, IDataObserver&,
                                                         const KeyPath& changed) {
            auto self = weak.lock();
            if (!self) return;
            auto event = std::make_shared<DataEvent>(context, observer.lock(), changed);
            // The value is read now, not when a routine takes the entry: setting hp to 3 and then
            // 5 queues two events, with 3 and 5.
            event->On(*copy);
            self->Enqueue(copy, std::move(event));
        };
        // Off finds callbacks by equality, so the item keeps a copy of the one registered.
        dataItems_.push_back(DataItem{copy, data, callback});
        data->On(copy->Keys(), callback);
    }
    return *this;
}

engine::Routine KeyEmitter::KeyEvent::Next(OnKey onKey) {
    // The routine's frame owns the subscription through this argument, so it stays valid between
    // frames even after the emitter drops it.
    return RunNext(shared_from_this(), std::move(onKey));
}

engine::Routine KeyEmitter::KeyEvent::Wait(OnKey onKey) {
    return RunWait(shared_from_this(), std::move(onKey));
}

engine::Routine KeyEmitter::KeyEvent::RunNext(std::shared_ptr<KeyEvent> self, OnKey onKey) {
    while (self->queue_.empty()) co_yield engine::NextFrame;
    // Taken off the queue before onKey runs, so onKey may queue more entries or dispose the
    // subscription.
    Entry entry = std::move(self->queue_.front());
    self->queue_.pop_front();
    if (onKey) onKey(entry.key.get(), entry.event);
}

engine::Routine KeyEmitter::KeyEvent::RunWait(std::shared_ptr<KeyEvent> self, OnKey onKey) {
    for (;;) {
        while (!self->queue_.empty()) {
            Entry entry = std::move(self->queue_.front());
            self->queue_.pop_front();
            if (!entry.key) co_return;
            if (onKey) onKey(entry.key.get(), entry.event);
        }
        // Reached only with an empty queue; entries that onKey adds are handled in the same step.
        co_yield engine::NextFrame;
    }
}

void KeyEmitter::KeyEvent::Enqueue(std::shared_ptr<const Key<>> key, std::shared_ptr<IEvent> event) {
    queue_.push_back(Entry{std::move(key), std::move(event)});
}

void KeyEmitter::KeyEvent::Dispose() {
    auto keep = shared_from_this();  // the emitter's list may hold the last reference
    // The null key is the end marker. It goes behind the entries already waiting, so Wait delivers
    // those first; one marker ends one routine.
    queue_.push_back(Entry{});
    if (auto list = keyEvents_.lock()) std::erase(*list, keep);
    // Emptied before the loop, so the destructor finds nothing to remove again.
    std::vector<DataItem> items = std::exchange(dataItems_, {});
    for (const DataItem& item : items) {
        try {
            item.data->Off(item.key->Keys(), item.callback);
        } catch (const KeyNotFoundException&) {
            // The observer dropped the whole branch already: nothing left to remove.
        }
    }
}

// Runs from the destructor, where an escaping exception would end the program; a failing item does
// not stop the others.
void KeyEmitter::KeyEvent::RemoveDataItems() noexcept {
    for (const DataItem& item : dataItems_) {
        try {
            item.data->Off(item.key->Keys(), item.callback);
        } catch (...) {
        }
    }
    dataItems_.clear();
}

}  // namespace RuvelData
