#pragma once
// The process-wide state of the game-server layer (the held user info, the link's network state,
// the hooks that fill the data of uploaded events) and the typed entry points to "gs://".
//
// Any thread may read; the state changes on the main thread, where the root events are emitted.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/logic/fields.h"
#include "core/logic/logic_exception.h"
#include "core/logic/object.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/value.h"
#include "engine/routine.h"
#include "net/gs/gs_task.h"
#include "net/gs/gs_user_info.h"

namespace Logic::Gs {

class Gs {
public:
    static constexpr const char* Pattern = "gs://";
    static constexpr const char* NetworkStateNone = "none";
    static constexpr const char* NetworkStateOpen = "open";
    static constexpr const char* NetworkStateClose = "close";
    // Root events: the network state changed; a check-in arrived while no user info was held
    // (the layer has just made one from it).
    static constexpr const char* EventNetwork = "gs.network";
    static constexpr const char* EventNewUser = "gs.newuser";

    // Takes an event's data before it is queued for upload.
    using EventDataSetter = std::function<void(const Object& data)>;
    // Exactly one is set: the answer as a T, or the error.
    template <class T>
    using Result = std::function<void(std::shared_ptr<T> answer, std::exception_ptr error)>;

    Gs() = delete;

    // Null until one is loaded or made at the first check-in.
    static std::shared_ptr<GsUserInfo> GetUserInfo();
    static void SetUserInfo(std::shared_ptr<GsUserInfo> info);
    // Copies the profile of `info` into the held user info and returns that; with none held,
    // returns `info`.
    static std::shared_ptr<GsUserInfo> MergeUserInfo(std::shared_ptr<GsUserInfo> info);

    // The task type's GsPathProperty, passed through IGsTask::GetPath. A type without one throws
    // LogicException("task not found GsPathProperty", 500).
    template <class TTask>
    static std::string GetTaskPath(TTask& task) {
        if constexpr (requires { TTask::GsPathProperty; }) {
            std::string path(TTask::GsPathProperty);
            if constexpr (std::is_base_of_v<IGsTask, TTask>) path = static_cast<IGsTask&>(task).GetPath(path);
            return path;
        } else {
            (void)task;
            throw LogicException("task not found GsPathProperty", LogicException::ErrnoInternalServerError);
        }
    }

    // Sends "gs://" and the task's path with the task as data through `ctx`; the answer is
    // converted to a TResult.
    template <class TTask, class TResult>
    static engine::Routine SendTask(std::shared_ptr<Pb::IRouteContext> ctx, TTask task,
                                    Result<TResult> result);

    // The task's path; when it has none, `result` gets the error and the answer is empty.
    template <class TTask, class TResult>
    static std::optional<std::string> TaskPathOrFail(TTask& task, const Result<TResult>& result);
    // The answer callback of a typed request: the answer read as a TResult, or the error.
    template <class TResult>
    static Pb::ResultCallback TypedResult(Result<TResult> result);

    // "gs:///autologin": the user info, checking in once when none is known.
    static engine::Routine AutoLogin(std::shared_ptr<Pb::IRouteContext> ctx, Result<GsUserInfo> result);
    // Queues the event on "gs:///event/" and its type; the event sink sends it.
    static engine::Routine Event(std::shared_ptr<Pb::IRouteContext> ctx, std::string type, Object data);

    // "none" until the link reports; the link sets "open" or "close".
    static std::string GetNetworkState();
    // Main thread. A change of state raises EventNetwork (no data) on the published boot.
    static void SetNetworkState(const std::string& state);

    static void AddEventDataSetter(EventDataSetter setter);
    static std::vector<EventDataSetter> EventDataSetters();

    // Tests only: no user info, state "none", no setters.
    static void ResetForTests();
};

template <class TTask, class TResult>
std::optional<std::string> Gs::TaskPathOrFail(TTask& task, const Result<TResult>& result) {
    std::exception_ptr error;
    try {
        return GetTaskPath(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (result) result(nullptr, error);
    return std::nullopt;
}

template <class TResult>
Pb::ResultCallback Gs::TypedResult(Result<TResult> result) {
    return [result = std::move(result)](const Object& answer, std::exception_ptr ex) {
        if (!result) return;
        if (ex) {
            result(nullptr, ex);
            return;
        }
        result(Value::GetValue(answer, TypeOf<TResult>()).template Share<TResult>(), nullptr);
    };
}

template <class TTask, class TResult>
engine::Routine Gs::SendTask(std::shared_ptr<Pb::IRouteContext> ctx, TTask task, Result<TResult> result) {
    const auto path = TaskPathOrFail(task, result);
    if (!path) co_return;
    GsTaskTypes::Register<TTask>();
    std::string uri(Pattern);
    uri += *path;
    engine::Routine send = ctx->Send(std::move(uri), Object::Make<TTask>(std::move(task)),
                                     TypedResult<TResult>(std::move(result)));
    co_yield std::move(send);
}

}  // namespace Logic::Gs
