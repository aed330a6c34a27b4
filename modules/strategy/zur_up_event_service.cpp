/*
 * Carries named events to the server log or the error log, and turns acts from the act bus into
 * such events. Awake subscribes one handler for each act type; a handler copies the act's fields
 * into a dictionary and hands it to UpEvent, so acts and direct callers share one path. The
 * unsubscribe functions collected in Awake stay in _onCancelList until OnDestroy runs them.
 */
#include "modules/strategy/zur_up_event_service.h"

#include <optional>

#include "core/log/log_manager.h"
#include "core/logic/convert.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "remote_config/server_logs/server_log.h"

namespace Corvane::AppBootstrap {

namespace {

// Gets the service as an argument instead of capturing it, so the check that it still exists stays
// in Subscribe alone.
template <class T>
using ToEvent = std::function<void(ZurUpEventService& service, const T& act)>;

// Subscribes under T's own act name and returns the function that ends the subscription; the
// caller has to keep it.
template <class T>
std::function<void()> Subscribe(Zur::IZurActService& bus, ZurUpEventService* service, ToEvent<T> toEvent) {
    // The handler tests this Ref at each act and skips the event once it no longer yields a
    // service, which a captured raw pointer could not tell.
    engine::Ref<ZurUpEventService> self(service);
    return bus.On<T>(
        Zur::ActFunction<T>([self, toEvent](std::shared_ptr<Zur::IZurContext>, const std::string&,
                                            const T& act) -> engine::Routine {
            if (self) toEvent(*self.Get(), act);
            return {};
        }));
}

}  // namespace

void ZurUpEventService::UpEvent(const std::string& eventName, const Logic::Dictionary& data) {
    if (eventName != "fatal_error") {
        Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, eventName, data);
        return;
    }
    // Without both keys the event is dropped: it reaches neither log.
    if (!data.ContainsKey("msg") || !data.ContainsKey("fatal_level")) return;
    // A value that converts to no string becomes "", and the line is still logged.
    const std::string message = RuvelConvert::Convert::StringValue(data.Get("msg")).value_or("");
    const std::string level = RuvelConvert::Convert::StringValue(data.Get("fatal_level")).value_or("");
    std::optional<std::string> module;
    // Case matters, and so does the position: "LuaFatal: x" gets the tag, "x LuaFatal" leaves
    // module unset.
    if (message.starts_with("LuaFatal")) module = "LuaFatal";
    Basic::Log::LogManager::LogFatal(message, nullptr, module, level);
}

void ZurUpEventService::Awake() {
    Zur::IZurActService* bus = Zur::IZurActService::GetInstance();
    // With no bus nothing is subscribed, yet direct UpEvent calls still work.
    if (!bus) return;
    using namespace Zur;
    _onCancelList.push_back(Subscribe<ZurActActivityPveStart>(
        *bus, this, [](ZurUpEventService& s, const ZurActActivityPveStart& act) {
            s.UpEvent("activity_pve_start",
                      Logic::Dictionary{{"name", Logic::Object(act.activityName)},
                                        {"loop_id", Logic::Object(act.loopId)},
                                        {"lt_activity_start_times", Logic::Object(act.ltStartCount)}});
        }));
    _onCancelList.push_back(Subscribe<ZurActActivityPveTaskComplete>(
        *bus, this, [](ZurUpEventService& s, const ZurActActivityPveTaskComplete& act) {
            s.UpEvent("activity_pve_task_complete",
                      Logic::Dictionary{{"name", Logic::Object(act.name)},
                                        {"loop_id", Logic::Object(act.loopId)},
                                        {"task_index", Logic::Object(act.taskIndex)},
                                        {"max_task_index", Logic::Object(act.maxTaskIndex)}});
        }));
    _onCancelList.push_back(Subscribe<ZurActActivityPveTaskGetReward>(
        *bus, this, [](ZurUpEventService& s, const ZurActActivityPveTaskGetReward& act) {
            s.UpEvent("activity_pve_task_get_reward",
                      Logic::Dictionary{{"name", Logic::Object(act.name)},
                                        {"loop_id", Logic::Object(act.loopId)},
                                        {"task_index", Logic::Object(act.taskIndex)}});
        }));
    _onCancelList.push_back(Subscribe<ZurActActivityPveAllTaskEnd>(
        *bus, this, [](ZurUpEventService& s, const ZurActActivityPveAllTaskEnd& act) {
            s.UpEvent("activity_pve_all_task_end",
                      Logic::Dictionary{{"name", Logic::Object(act.name)},
                                        {"loop_id", Logic::Object(act.loopId)},
                                        {"task_index", Logic::Object(act.taskIndex)},
                                        {"reason", Logic::Object(act.reason)}});
        }));
}

void ZurUpEventService::OnDestroy() {
    // An empty std::function throws when called, hence the test.
    for (auto& cancel : _onCancelList)
        if (cancel) cancel();
    _onCancelList.clear();
}

}  // namespace Corvane::AppBootstrap
