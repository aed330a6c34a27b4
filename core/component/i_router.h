#pragma once
// The component router: routes requests that carry a component context between feature
// modules and strategy scripts, beside the Logic router.
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "core/component/i_router_context.h"
#include "core/logic/convert.h"
#include "core/logic/object.h"
#include "core/regex.h"
#include "engine/routine.h"

namespace RouterCore {

// Reports a request's outcome: (result, null) on success, (null, exception) on failure.
using ResultCallback = std::function<void(const Logic::Object& result, std::exception_ptr ex)>;
template <class T>
using TypedResultCallback = std::function<void(T result, std::exception_ptr ex)>;

// Returns the routine that serves the request, or an empty routine when it does not accept it.
// `uri` and `data` are the request's own copies and live until that routine has ended.
using Handler = std::function<engine::Routine(std::shared_ptr<IRouterContext> ctx, const std::string& uri,
                                              const Logic::Object& data, ResultCallback onResult)>;
// Serves with a T: the request's context when it is one, else the context's T component.
template <class T>
using TypedHandler = std::function<engine::Routine(std::shared_ptr<T> target, const std::string& uri,
                                                   const Logic::Object& data, ResultCallback onResult)>;

class IRouter {
public:
    virtual ~IRouter() = default;

    // The request routine; nothing happens until it runs.
    virtual engine::Routine Send(std::shared_ptr<IRouterContext> ctx, std::string uri, Logic::Object data,
                                 ResultCallback onResult) = 0;
    virtual IRouter& Use(const core::Regex& pattern, Handler handler) = 0;
    virtual IRouter& Use(const core::Regex& pattern, std::shared_ptr<IRouter> target) = 0;
    virtual IRouter& Use(const std::string& alias, std::shared_ptr<IRouter> target) = 0;

    // Send with the result converted to T (Convert::GetValue<T>); a failure comes with a
    // default T. onResult is called at most once per request, and never when empty.
    template <class T>
    engine::Routine Send(std::shared_ptr<IRouterContext> ctx, std::string uri, Logic::Object data,
                         TypedResultCallback<T> onResult);

    // Accepts every URI in which `pattern` matches; a request whose context neither is a T
    // nor holds one then ends unserved, and no later handler is asked. An empty handler
    // throws std::invalid_argument.
    template <class T>
    IRouter& Use(const core::Regex& pattern, TypedHandler<T> handler);
};

namespace detail {

template <class T>
engine::Routine ServeAs(std::shared_ptr<const TypedHandler<T>> handler, std::shared_ptr<IRouterContext> ctx,
                        std::string uri, Logic::Object data, ResultCallback onResult) {
    std::shared_ptr<T> target;
    if constexpr (std::is_class_v<T>) target = std::dynamic_pointer_cast<T>(ctx);
    // A request without a context holds nothing.
    if (!target && ctx) target = ctx->template GetComponent<T>();
    if (!target) co_return;
    engine::Routine served = (*handler)(std::move(target), uri, data, std::move(onResult));
    if (served) co_yield std::move(served);
}

}  // namespace detail

template <class T>
engine::Routine IRouter::Send(std::shared_ptr<IRouterContext> ctx, std::string uri, Logic::Object data,
                              TypedResultCallback<T> onResult) {
    auto answered = std::make_shared<bool>(false);
    ResultCallback adapter = [onResult = std::move(onResult), answered](const Logic::Object& value,
                                                                        std::exception_ptr error) {
        if (!onResult || *answered) return;
        if (error) {
            *answered = true;
            onResult(T{}, std::move(error));
            return;
        }
        // Converted first: a conversion that throws has not answered.
        T converted = RuvelConvert::Convert::GetValue<T>(value);
        *answered = true;
        onResult(std::move(converted), nullptr);
    };
    return Send(std::move(ctx), std::move(uri), std::move(data), std::move(adapter));
}

template <class T>
IRouter& IRouter::Use(const core::Regex& pattern, TypedHandler<T> handler) {
    if (!handler)
        throw std::invalid_argument("RouterCore::IRouter::Use: empty handler for /" + pattern.Pattern() +
                                    "/");
    auto shared = std::make_shared<const TypedHandler<T>>(std::move(handler));
    return Use(pattern, Handler([shared](std::shared_ptr<IRouterContext> ctx, const std::string& uri,
                                         const Logic::Object& data, ResultCallback onResult) {
                   return detail::ServeAs<T>(shared, std::move(ctx), uri, data, std::move(onResult));
               }));
}

}  // namespace RouterCore
