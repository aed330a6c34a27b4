#pragma once
// Maps URIs to the services that answer them.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/event_emitter.h"
#include "core/regex.h"
#include "engine/routine.h"

namespace Logic::Pb {

class IContext;
class IRouteContext;

// Reports a request's outcome: (result, null) on success, (null, exception) on failure.
using ResultCallback = std::function<void(const Object& result, std::exception_ptr ex)>;

// Returns the routine that serves the request, or an empty routine when it does not accept it.
// `uri` and `data` are the request's own copies and live until that routine has ended.
using Handler = std::function<engine::Routine(std::shared_ptr<IContext> ctx, const std::string& uri,
                                              const Object& data, ResultCallback onResult)>;

class IRouter : public virtual IEventEmitter {
public:
    // The request routine; nothing happens until it runs.
    virtual engine::Routine Send(std::shared_ptr<IContext> ctx, std::string uri, Object data,
                                 ResultCallback onResult) = 0;
    virtual IRouter& Use(const core::Regex& pattern, Handler handler) = 0;
    virtual IRouter& Use(const core::Regex& pattern, std::shared_ptr<IRouter> target) = 0;
    virtual IRouter& Use(const std::string& alias, std::shared_ptr<IRouter> target) = 0;
    // Without a trace, a new one is made.
    virtual std::shared_ptr<IRouteContext> NewContext(const std::string& name,
                                                      std::optional<std::string> trace = std::nullopt) = 0;

    // For callers that want no answer.
    static inline const ResultCallback Done = [](const Object&, std::exception_ptr) {};
};

}  // namespace Logic::Pb
