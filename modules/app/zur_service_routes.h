#pragma once
// The "zur://" routes of a module service interface: one route per method on a component
// router, "zur://" + module name + "/" + interface name + "/" + method name, the method's
// arguments read from the request data by parameter name.
//
//   Zur::ZurServiceRoutes<IDDAService>("zur.level.dda.interface", "IDDAService")
//       .Method("GetKnDupParaIndex", &IDDAService::GetKnDupParaIndex, {"levelId"})
//       .Use(RouterCore::Router::Root());
//
// A method with a result callback, engine::Routine M(ZurResultCallback<R> cb,
// std::shared_ptr<IZurContext> ctx, Args...), answers the route with its result (boxed) or its
// exception; one without, void M(std::shared_ptr<IZurContext> ctx, Args...), is called and the
// route ends unanswered. The service is the first component under the bootstrap root that
// implements the interface, looked up at the first call and again once it is gone.
//
// Failures answer the route with a Logic::LogicException: no service, "not found service: "
// and the interface name (404); a method the interface does not route (404); an argument
// missing from the data or not convertible to its parameter's type (400), naming it.
// Main thread only.
#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/component/i_router.h"
#include "core/logic/convert.h"
#include "core/logic/fields.h"
#include "core/logic/logic_exception.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "modules/app/zur_callback.h"
#include "modules/app/zur_convert.h"
#include "modules/app/zur_service.h"
#include "modules/context/zur_context.h"

namespace Zur {

namespace detail {

// The request's module context: the router context when it is one, else a new ZurContext
// under it.
std::shared_ptr<IZurContext> ModuleContext(const std::shared_ptr<RouterCore::IRouterContext>& ctx);
// "^zur://<module>/<interface>/<method>" with the names taken literally; a longer method name
// does not match, what follows a name does not count.
std::string RoutePattern(const std::string& module, const std::string& interfaceName,
                         const std::string& method);
// Reads one argument; LogicException 400 when it is missing or does not fit.
Logic::Object ReadArgument(const Logic::Object& data, const std::string& name, const Logic::Type& type,
                           const std::string& route);

template <class A>
std::decay_t<A> Argument(const Logic::Object& data, const std::string& name, const std::string& route) {
    using T = std::decay_t<A>;
    return Logic::detail::Unbox<T>(ReadArgument(data, name, Logic::TypeOf<T>(), route));
}

}  // namespace detail

template <class TService>
class ZurServiceRoutes {
public:
    ZurServiceRoutes(std::string moduleName, std::string interfaceName)
        : module_(std::move(moduleName)),
          interface_(std::move(interfaceName)),
          found_(std::make_shared<Found>()) {}

    template <class R, class... Args>
    ZurServiceRoutes& Method(std::string name,
                             engine::Routine (TService::*method)(ZurResultCallback<R>,
                                                                 std::shared_ptr<IZurContext>, Args...),
                             std::array<std::string, sizeof...(Args)> parameterNames) {
        routes_.push_back({name,
                           [shared = Shared(), name, method, parameterNames](
                               std::shared_ptr<IZurContext> ctx, const Logic::Object& data,
                               RouterCore::ResultCallback onResult) -> engine::Routine {
                               return CallWithResult<R, Args...>(shared, name, method, parameterNames,
                                                                 std::move(ctx), data, std::move(onResult),
                                                                 std::index_sequence_for<Args...>{});
                           }});
        return *this;
    }

    template <class... Args>
    ZurServiceRoutes& Method(std::string name,
                             void (TService::*method)(std::shared_ptr<IZurContext>, Args...),
                             std::array<std::string, sizeof...(Args)> parameterNames) {
        routes_.push_back({name,
                           [shared = Shared(), name, method, parameterNames](
                               std::shared_ptr<IZurContext> ctx, const Logic::Object& data,
                               RouterCore::ResultCallback onResult) -> engine::Routine {
                               return CallWithoutResult<Args...>(shared, name, method, parameterNames,
                                                                 std::move(ctx), data, std::move(onResult),
                                                                 std::index_sequence_for<Args...>{});
                           }});
        return *this;
    }

    // Appends the routes to `router`, then one that refuses every other method of the interface.
    void Use(RouterCore::IRouter& router) const {
        for (const Route& route : routes_) {
            auto call = route.call;
            router.Use(core::Regex(detail::RoutePattern(module_, interface_, route.name)),
                       RouterCore::Handler([call](std::shared_ptr<RouterCore::IRouterContext> ctx,
                                                  const std::string&, const Logic::Object& data,
                                                  RouterCore::ResultCallback onResult) {
                           return call(detail::ModuleContext(ctx), data, std::move(onResult));
                       }));
        }
        std::string prefix = "zur://" + module_ + "/" + interface_ + "/";
        router.Use(
            core::Regex(detail::RoutePattern(module_, interface_, "")),
            RouterCore::Handler([prefix](std::shared_ptr<RouterCore::IRouterContext>, const std::string& uri,
                                         const Logic::Object&, RouterCore::ResultCallback onResult) {
                return Refuse(uri, prefix, std::move(onResult));
            }));
    }

private:
    struct Found {
        engine::Ref<engine::Component> owner;
        TService* service = nullptr;
    };
    struct Shared_ {
        std::string module;
        std::string interfaceName;
        std::shared_ptr<Found> found;
    };
    using Call = std::function<engine::Routine(std::shared_ptr<IZurContext>, const Logic::Object&,
                                               RouterCore::ResultCallback)>;
    struct Route {
        std::string name;
        Call call;
    };

    std::shared_ptr<const Shared_> Shared() const {
        return std::make_shared<const Shared_>(Shared_{module_, interface_, found_});
    }

    static TService* Service(const Shared_& shared) {
        Found& found = *shared.found;
        if (!found.owner) {
            found.service = IZurService::Get<TService>();
            found.owner = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found.service));
        }
        return found.owner ? found.service : nullptr;
    }

    // The service, or the not-found error every route answers without one.
    static TService& RequireService(const Shared_& shared) {
        TService* service = Service(shared);
        if (!service)
            throw Logic::LogicException("not found service: " + shared.interfaceName,
                                        Logic::LogicException::ErrnoNotFound);
        return *service;
    }

    static std::string RouteName(const Shared_& shared, const std::string& method) {
        return "zur://" + shared.module + "/" + shared.interfaceName + "/" + method;
    }

    template <class R, class... Args, std::size_t... I>
    static engine::Routine CallWithResult(
        std::shared_ptr<const Shared_> shared, std::string name,
        engine::Routine (TService::*method)(ZurResultCallback<R>, std::shared_ptr<IZurContext>, Args...),
        std::array<std::string, sizeof...(Args)> names, std::shared_ptr<IZurContext> ctx, Logic::Object data,
        RouterCore::ResultCallback onResult, std::index_sequence<I...>) {
        auto answered = std::make_shared<bool>(false);
        auto answer = [onResult, answered](const Logic::Object& value, std::exception_ptr ex) {
            if (*answered) return;
            *answered = true;
            onResult(value, std::move(ex));
        };
        engine::Routine served;
        try {
            TService& service = RequireService(*shared);
            const std::string route = RouteName(*shared, name);
            std::tuple<std::decay_t<Args>...> args{detail::Argument<Args>(data, names[I], route)...};
            ZurResultCallback<R> cb = [answer](std::exception_ptr ex, R result) {
                if (ex)
                    answer(Logic::Object(), std::move(ex));
                else
                    answer(Logic::detail::Box<std::decay_t<R>>(result), nullptr);
            };
            served = (service.*method)(std::move(cb), std::move(ctx), std::move(std::get<I>(args))...);
        } catch (...) {
            answer(Logic::Object(), std::current_exception());
            co_return;
        }
        if (!served) co_return;
        try {
            co_yield std::move(served);
        } catch (...) {
            // Thrown rather than reported: the caller still hears of it.
            answer(Logic::Object(), std::current_exception());
        }
    }

    template <class... Args, std::size_t... I>
    static engine::Routine CallWithoutResult(std::shared_ptr<const Shared_> shared, std::string name,
                                             void (TService::*method)(std::shared_ptr<IZurContext>, Args...),
                                             std::array<std::string, sizeof...(Args)> names,
                                             std::shared_ptr<IZurContext> ctx, Logic::Object data,
                                             RouterCore::ResultCallback onResult, std::index_sequence<I...>) {
        try {
            TService& service = RequireService(*shared);
            const std::string route = RouteName(*shared, name);
            std::tuple<std::decay_t<Args>...> args{detail::Argument<Args>(data, names[I], route)...};
            (service.*method)(std::move(ctx), std::move(std::get<I>(args))...);
        } catch (...) {
            onResult(Logic::Object(), std::current_exception());
        }
        co_return;
    }

    static engine::Routine Refuse(std::string uri, std::string prefix, RouterCore::ResultCallback onResult) {
        std::string method = uri.substr(prefix.size());
        onResult(Logic::Object(),
                 std::make_exception_ptr(Logic::LogicException(
                     prefix.substr(0, prefix.size() - 1) + " has no route \"" + method + "\"",
                     Logic::LogicException::ErrnoNotFound)));
        co_return;
    }

    std::string module_;
    std::string interface_;
    std::shared_ptr<Found> found_;
    std::vector<Route> routes_;
};

}  // namespace Zur
