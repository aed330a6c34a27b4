/*
 * Answers three queries about the carnival as coroutines that share one wait. Each query first
 * runs WaitForDataReady, then hands its callback a null first argument and a number. The wait
 * follows the rule component if one was found, otherwise the saved data. The search result is kept
 * in the service, so later queries reuse it.
 */
#include "activities/streaks/props_carnival/activity_zodid_azodadev_data_service.h"

#include <utility>

#include "activities/streaks/props_carnival/props_carnival_data.h"
#include "core/log/log_manager.h"
#include "engine/game_object.h"

namespace ZurActivityZodidAzodadev {

using ZurActivityZodidAzodadevInterface::Scheme;

ActivityZodidAzodadevDataService::ActivityZodidAzodadevDataService()
    : ZurAppService(ZurActivityZodidAzodadevInterface::App::Instance()) {}

engine::Routine ActivityZodidAzodadevDataService::WaitForDataReady() {
    // The flag is set whatever the search finds, so it runs once per service: a rule component
    // added later is not picked up, and the fatal log is not repeated.
    if (!searched_) {
        searched_ = true;
        engine::GameObject* self = GetGameObject();
        engine::GameObject* parent = self ? self->Parent() : nullptr;
        if (parent) dataReady_ = parent->GetComponentInChildren<IZodidAzodadevDataReady>(true);
        if (!dataReady_)
            Basic::Log::LogManager::LogFatal(
                "ActivityZodidAzodadevDataService no rule component, answering from the saved keys", nullptr,
                "Activity", "P1");
    }
    if (!dataReady_) {
        engine::Routine ready = ZurActivityZodidAzodadevInterface::Data()->WaitForReady();
        co_yield std::move(ready);
        co_return;
    }
    while (!dataReady_->IsDataReady()) co_yield engine::NextFrame;
}

engine::Routine ActivityZodidAzodadevDataService::GetTaskIndex(Callback callback, Context) {
    engine::Routine wait = WaitForDataReady();
    co_yield std::move(wait);
    if (callback) callback(nullptr, ZodidAzodadevConst::TaskIndex);
}

engine::Routine ActivityZodidAzodadevDataService::GetRequirement(Callback callback, Context) {
    engine::Routine wait = WaitForDataReady();
    co_yield std::move(wait);
    // The key is read after the wait, so the answer holds what was saved by then and not the value
    // at the time of the call.
    if (callback) callback(nullptr, Scheme().TargetProgress.As());
}

engine::Routine ActivityZodidAzodadevDataService::GetCurProgress(Callback callback, Context) {
    engine::Routine wait = WaitForDataReady();
    co_yield std::move(wait);
    if (callback) callback(nullptr, Scheme().CurProgress.As());
}

}  // namespace ZurActivityZodidAzodadev
