/*
 * The contract between emitters and listeners: callbacks get the context, name and data by const
 * reference, so a listener that needs them after the call must keep copies.
 */
#pragma once
// Named events with listeners on exact names and on name prefixes ("storage.*", "*").
#include <memory>
#include <string>

#include "core/delegate.h"
#include "core/logic/object.h"

namespace Logic::Pb {

class IContext;

using EventCallback =
    core::Delegate<void(const std::shared_ptr<IContext>& ctx, const std::string& name, const Object& data)>;

class IEventEmitter {
public:
    // Lets an emitter be deleted through this interface.
    virtual ~IEventEmitter() = default;

    virtual void On(const std::string& name, const EventCallback& cb) = 0;
    virtual void Off(const std::string& name, const EventCallback& cb) = 0;
    virtual void Off(const std::string& name) = 0;
    virtual void Off() = 0;
    virtual void Emit(const std::shared_ptr<IContext>& ctx, const std::string& name, const Object& data) = 0;
};

}  // namespace Logic::Pb
