#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/logic/pb/event_emitter.h"

namespace Logic {

// A name ending in ".*" or "*" stands for the prefix before it ("*" alone: every event); any
// other name is an exact event name. Any thread: the tables are locked, but never while
// callbacks run, so a callback may subscribe, unsubscribe or emit again.
class EventEmitter : public virtual Pb::IEventEmitter {
public:
    // The same callback may be added more than once and is then called more than once. An
    // empty callback throws std::invalid_argument.
    void On(const std::string& name, const Pb::EventCallback& cb) override;
    // Removes every entry equal to `cb`.
    void Off(const std::string& name, const Pb::EventCallback& cb) override;
    // Removes the whole list of that exact name or prefix.
    void Off(const std::string& name) override;
    void Off() override;
    // Calls, on this thread, the exact name's callbacks, then those of each matching prefix in
    // the order the prefixes were first subscribed; from a snapshot, so changes made meanwhile
    // count from the next emission. A callback's exception reaches the caller and ends the
    // emission.
    void Emit(const std::shared_ptr<Pb::IContext>& ctx, const std::string& name, const Object& data) override;

private:
    using Callbacks = std::vector<Pb::EventCallback>;
    // The list for `name`, or null; the lock must be held.
    Callbacks* Find(const std::string& name);

    std::mutex lock_;
    std::unordered_map<std::string, Callbacks> handlers_;
    std::vector<std::pair<std::string, Callbacks>> prefixes_;  // few, and kept in order
};

}  // namespace Logic
