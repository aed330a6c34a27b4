/*
 * Gathers events from several emitters into one first-in, first-out queue that is emptied by
 * polling. On subscribes the same handler everywhere; it appends an Event under the lock, and
 * GetEvent takes the oldest or gives null. Dispose ends the subscriptions but leaves events
 * already queued.
 */
#include "core/logic/event_queue.h"

#include <stdexcept>

#include "core/logic/event.h"

namespace Logic {

std::shared_ptr<EventQueue> EventQueue::Create() {
    auto queue = std::make_shared<EventQueue>(Key{});
    // Set after make_shared, since a weak pointer needs an existing owner; a shared one would make
    // the queue own itself through handler_.
    queue->handler_ = Pb::EventCallback(
        [weak = std::weak_ptr<EventQueue>(queue)](const std::shared_ptr<Pb::IContext>&,
                                                  const std::string& name, const Object& data) {
            auto self = weak.lock();
            if (!self) return;
            auto event = std::make_shared<Event>(name, data);
            std::lock_guard guard(self->lock_);
            self->queue_.push_back(std::move(event));
        });
    return queue;
}

EventQueue::~EventQueue() {
    Dispose();
}

std::shared_ptr<Pb::IEvent> EventQueue::GetEvent() {
    std::lock_guard guard(lock_);
    if (queue_.empty()) return nullptr;
    auto event = std::move(queue_.front());
    queue_.pop_front();
    return event;
}

Pb::IEventQueue& EventQueue::On(const std::string& name, const std::shared_ptr<Pb::IEventEmitter>& emitter) {
    if (!emitter) throw std::invalid_argument("Logic::EventQueue::On: null emitter for \"" + name + "\"");
    items_.push_back(Item{name, emitter});
    emitter->On(name, handler_);
    return *this;
}

void EventQueue::Dispose() {
    for (auto& item : items_) {
        if (auto emitter = item.EventEmitter.lock()) emitter->Off(item.Name, handler_);
    }
    items_.clear();
}

}  // namespace Logic
