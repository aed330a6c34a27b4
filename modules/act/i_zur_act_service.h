#pragma once
// The act bus of the feature modules: any code raises an act (a name and a data value) and
// every handler subscribed to that exact name, then every handler whose name pattern matches
// it, runs side by side as a routine. A handler is registered for a data type and only sees
// acts whose data is of that very type (Logic::Object: any data but null).
//
//   auto off = bus->On<ZurActTileLevelEnd>(
//       [](auto ctx, const std::string& name, const ZurActTileLevelEnd& act) { return Count(act); });
//   if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(Zur::ZurActTileLevelClick{info});
//   co_yield bus->WaitForAct(ActStoryWillEnter{});  // ends once every handler has ended
//
// A handler that throws is logged and dropped; the other handlers of the act go on. Main
// thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/component/i_router.h"
#include "core/logic/object.h"
#include "core/regex.h"
#include "engine/routine.h"
#include "modules/act/zur_act_name.h"
#include "modules/context/i_zur_context.h"

namespace Zur {

// Called when the act is dispatched; the routine it returns (an empty one waits a frame) is
// the handler's part of the act.
using ActHandler = std::function<engine::Routine(std::shared_ptr<IZurContext> ctx, const std::string& actName,
                                                 const Logic::Object& data)>;
template <class T>
using ActFunction = std::function<engine::Routine(std::shared_ptr<IZurContext> ctx,
                                                  const std::string& actName, const T& data)>;
// Ends the subscription; calling it again does nothing.
using Unsubscribe = std::function<void()>;

namespace detail {

template <class T>
engine::Routine RunTyped(std::shared_ptr<const ActFunction<T>> onAction, std::shared_ptr<IZurContext> ctx,
                         std::string actName, Logic::Object data) {
    if (!*onAction) co_return;
    const T* typed = nullptr;
    if constexpr (std::is_same_v<T, Logic::Object>) {
        if (!data.IsNull()) typed = &data;
    } else {
        typed = data.As<T>();
    }
    if (!typed) co_return;
    engine::Routine routine = (*onAction)(std::move(ctx), actName, *typed);
    if (!routine) {
        co_yield engine::NextFrame;
        co_return;
    }
    co_yield std::move(routine);
}

template <class T>
ActHandler Typed(ActFunction<T> onAction) {
    auto shared = std::make_shared<const ActFunction<T>>(std::move(onAction));
    return [shared](std::shared_ptr<IZurContext> ctx, const std::string& actName, const Logic::Object& data) {
        return RunTyped<T>(shared, std::move(ctx), actName, data);
    };
}

template <class T>
Logic::Object Box(T data) {
    if constexpr (std::is_same_v<T, Logic::Object>)
        return data;
    else
        return Logic::Object::Make<T>(std::move(data));
}

}  // namespace detail

class IZurActService {
public:
    virtual ~IZurActService() = default;

    // Dispatches when first stepped: the handlers are chosen then (later subscriptions miss
    // this act, later removals still run for it) and the routine ends when the last one ends.
    // Without `ctx`, the innermost module context of the running routine, else a new one.
    virtual engine::Routine WaitForNamedAct(std::string actName, Logic::Object data,
                                            std::shared_ptr<IZurContext> ctx) = 0;
    virtual Unsubscribe OnName(std::string actName, ActHandler handler) = 0;
    // For every act in whose name `pattern` finds a match of at least one character.
    virtual Unsubscribe OnPattern(core::Regex pattern, ActHandler handler) = 0;

    // Starts WaitForNamedAct on the shared routine host; the raiser does not wait.
    IZurActService& ActNamed(std::string actName, Logic::Object data,
                             std::shared_ptr<IZurContext> ctx = nullptr);

    template <class T>
    engine::Routine WaitForAct(T data, const std::optional<std::string>& actName = std::nullopt,
                               std::shared_ptr<IZurContext> ctx = nullptr) {
        return WaitForNamedAct(GetActName<T>(actName), detail::Box(std::move(data)), std::move(ctx));
    }
    template <class T>
    IZurActService& Act(T data, const std::optional<std::string>& actName = std::nullopt,
                        std::shared_ptr<IZurContext> ctx = nullptr) {
        return ActNamed(GetActName<T>(actName), detail::Box(std::move(data)), std::move(ctx));
    }
    template <class T>
    Unsubscribe On(std::string actName, ActFunction<T> onAction) {
        return OnName(std::move(actName), detail::Typed<T>(std::move(onAction)));
    }
    template <class T>
    Unsubscribe On(core::Regex pattern, ActFunction<T> onAction) {
        return OnPattern(std::move(pattern), detail::Typed<T>(std::move(onAction)));
    }
    // Under T's own act name.
    template <class T>
    Unsubscribe On(ActFunction<T> onAction) {
        return OnName(GetActName<T>(), detail::Typed<T>(std::move(onAction)));
    }

    // The bus: the first one under the bootstrap root (active ones only), else a new
    // ZurActService added to the root; kept while it lives. Null without a running engine or
    // off the main thread.
    static IZurActService* GetInstance();

    // "^zur://service/Act/(.+)"
    static const core::Regex& PatternOnAct();
    // Puts OnAct on the shared component router.
    static void Use();
    // Raises the act named by the address with the routed data (any type) and ends when its
    // handlers have; answers only a failure: an address the pattern does not match.
    static engine::Routine OnAct(std::shared_ptr<RouterCore::IRouterContext> ctx, std::string uri,
                                 Logic::Object data, RouterCore::ResultCallback onResult);

    // Tests: forgets the kept bus.
    static void ResetForTests();
};

}  // namespace Zur
