#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/logic/pb/event_emitter.h"
#include "core/logic/pb/event_queue.h"

namespace Logic {

// Its subscriptions hold it only weakly: an emitter never keeps a queue alive, and an event
// that reaches a queue already gone is dropped. Destroying the queue ends its subscriptions.
class EventQueue : public virtual Pb::IEventQueue, public std::enable_shared_from_this<EventQueue> {
    struct Key {};

public:
    static std::shared_ptr<EventQueue> Create();
    explicit EventQueue(Key) {}
    ~EventQueue() override;
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    std::shared_ptr<Pb::IEvent> GetEvent() override;
    // A null emitter throws std::invalid_argument.
    Pb::IEventQueue& On(const std::string& name, const std::shared_ptr<Pb::IEventEmitter>& emitter) override;
    void Dispose() override;

private:
    struct Item {
        std::string Name;
        std::weak_ptr<Pb::IEventEmitter> EventEmitter;
    };

    Pb::EventCallback handler_;
    std::vector<Item> items_;
    std::mutex lock_;  // the queue may be fed on another thread than the one that polls it
    std::deque<std::shared_ptr<Pb::IEvent>> queue_;
};

}  // namespace Logic
