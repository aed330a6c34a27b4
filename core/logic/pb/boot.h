#pragma once
// The root of the Logic framework: root router and emitter, and the main-thread queue.
#include <exception>
#include <memory>

#include "core/logic/object.h"
#include "core/logic/pb/event_emitter.h"
#include "core/logic/pb/router.h"
#include "core/logic/pb/tag.h"
#include "engine/routine.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace Logic::Pb {

class IBoot : public virtual IRouter, public virtual IEventEmitter, public virtual ITag {
public:
    // The long-lived engine object and behaviour that host the boot's routines; null once the
    // engine has destroyed them.
    virtual engine::GameObject* HostObject() const = 0;
    virtual engine::Behaviour* HostBehaviour() const = 0;

    // Any thread. On the main thread the routine starts inside this call; from any other it
    // starts on the main thread in the next frame, in posting order.
    virtual void Post(engine::Routine runnable) = 0;
    // Any thread: calls onResult(data, ex) on the main thread.
    virtual void Post(ResultCallback onResult, Object data, std::exception_ptr ex) = 0;

    // The published boot; null until one is published.
    static void OnInstance(std::shared_ptr<IBoot> instance);
    static std::shared_ptr<IBoot> GetInstance();
};

}  // namespace Logic::Pb
