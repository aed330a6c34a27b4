#pragma once
// Buffers an emitter's events so that they can be polled.
#include <memory>
#include <string>

#include "core/logic/pb/event.h"
#include "core/logic/pb/event_emitter.h"

namespace Logic::Pb {

class IEventQueue {
public:
    virtual ~IEventQueue() = default;

    // The oldest queued event, or null when none is queued.
    virtual std::shared_ptr<IEvent> GetEvent() = 0;
    // Subscribes to `name` on `emitter`; returns this queue so that calls chain.
    virtual IEventQueue& On(const std::string& name, const std::shared_ptr<IEventEmitter>& emitter) = 0;
    // Ends every subscription made through On.
    virtual void Dispose() = 0;
};

}  // namespace Logic::Pb
