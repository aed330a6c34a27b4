/*
 * Works out which loop of the event runs now and keeps the stored record in step with it. A
 * request tries the loop held in memory, then the stored one, and at last asks the loop service
 * for a new one, which it turns into a loop and into text, stores with a fresh position, and
 * reports. The steps wait on data and on the service, so after a wait the code checks again that
 * the manager and the service still exist. The record functions share one data subtree with the
 * other code of the event, and the acts go out through the act bus.
 */
#include "shop/offers/endless_riches/endless_loop_manager.h"

#include <stdexcept>
#include <utility>

#include "core/logic/value.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/app/zur_app.h"
#include "modules/app/zur_service.h"
#include "modules/configs/interfaces/event_config_interfaces.h"
#include "shop/offers/endless_riches/endless_riches_const.h"

namespace ZurActivityEndlessRiches {

namespace {

using ZurActivityLoopInterface::IActivityLoopService;
using ZurActivityLoopInterface::RawLoop;
using App = ZurActivityEndlessRichesInterface::App;

// Gives 0 while there is no config, so callers need no null check of their own.
std::int32_t ActivityId() {
    auto* config = EndlessConfig();
    return config ? config->ActivityId() : 0;
}

bool EventEnabled() {
    auto* config = EndlessConfig();
    return config && config->Enabled();
}

// Without a bus the act is dropped silently; reporting never holds up the loop logic.
template <class T>
void Act(T act) {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

// The stored loop as the service reads it back; none for an empty text.
engine::Routine ParseStored(IActivityLoopService& service, std::shared_ptr<Zur::IZurContext> ctx,
                            std::shared_ptr<std::optional<ActivityLoop>> out) {
    const std::string text = EndlessRecord::Load().CurrentLoop;
    if (text.empty()) co_return;
    // The parse error is ignored: a text that cannot be read leaves the caller without a valid
    // loop, and Run then goes on to look for a new one.
    engine::Routine parse = service.ParseActivityLoop(
        [out](std::exception_ptr, std::optional<ActivityLoop> loop) { *out = std::move(loop); },
        std::move(ctx), text);
    co_yield std::move(parse);
}

}  // namespace

const ZurActivityEndlessRichesInterface::Gen::IZurActivityEndlessRichesInterfaceConfig* EndlessConfig() {
    // Looked up at each use: the config lives on the bootstrap asset, which a relaunch replaces.
    if (auto* config = Zur::IZurService::Get<
            ZurActivityEndlessRichesInterface::Gen::IZurActivityEndlessRichesInterfaceConfig>())
        return config;
    // Used while no config service is registered; this may be null too, so callers test the
    // result.
    return App::Instance().Config();
}

// Both branches use the same module keys, so the record has the same place in the tree whether it
// is reached through the data service or directly on the default storage.
std::shared_ptr<Zur::IZurData> EndlessData() {
    auto keys = Zur::detail::AppKeys(ZurActivityEndlessRichesInterface::ModuleName);
    if (auto* service = Zur::IZurService::Get<Zur::IZurDataService>()) return service->With(std::move(keys));
    return Zur::ZurDataService::With(RuvelStorage::Storage::Default(), std::move(keys));
}

// Without data the record keeps its defaults: position 0, no loop text, popup not shown. The
// result is a snapshot; a caller that waits must load again to see later writes.
EndlessRecord EndlessRecord::Load() {
    EndlessRecord record;
    auto data = EndlessData();
    if (!data) return record;
    record.TaskIndex = Logic::Value::IntValue(data->Get({RecordKeys::TaskIndex}));
    record.CurrentLoop = Logic::Value::StringValue(data->Get({RecordKeys::CurrentLoop})).value_or("");
    record.PopupHasShown = Logic::Value::BooleanValue(data->Get({RecordKeys::PopupHasShown}));
    return record;
}

void EndlessRecord::SetTaskIndex(const std::shared_ptr<Zur::IZurContext>& ctx, std::int32_t index) {
    if (auto data = EndlessData()) data->Set(ctx, {RecordKeys::TaskIndex}, Logic::Object(index));
}

void EndlessRecord::SetPopupHasShown(const std::shared_ptr<Zur::IZurContext>& ctx, bool shown) {
    if (auto data = EndlessData()) data->Set(ctx, {RecordKeys::PopupHasShown}, Logic::Object(shown));
}

bool EndlessLoopManager::IsLoopValid(const std::optional<ActivityLoop>& loop) {
    if (!loop) return false;
    const auto now = QxFramework::DateTime::Now();
    // The start counts as inside and the end as outside. A loop from 10:00 to 12:00 is valid at
    // 10:00 and no longer at 12:00, so two loops that meet at noon are never both valid.
    return loop->RealStartTime <= now && now < loop->RealEndTime;
}

void EndlessLoopManager::ReportActivityStart(std::int32_t loopId) {
    Zur::ZurActActivityStart act;
    act.ActivityId = ActivityId();
    act.LoopId = loopId;
    Act(std::move(act));
}

void EndlessLoopManager::ReportActivityTaskBegin(const std::optional<ActivityLoop>& loop,
                                                 std::int32_t taskIndex) {
    // A loop without tasks has nothing to begin, so no act is sent for it.
    if (!loop || loop->Tasks.empty()) return;
    Zur::ZurActActivityTaskBegin act;
    act.ActivityId = ActivityId();
    act.LoopId = loop->LoopId;
    act.TaskIndex = taskIndex;
    act.MaxTaskIndex = loop->MaxTaskIndex;
    Act(std::move(act));
}

void EndlessLoopManager::ReportActivityFinish(std::int32_t loopId) {
    Zur::ZurActActivityFinish act;
    act.ActivityId = ActivityId();
    act.LoopId = loopId;
    Act(std::move(act));
}

engine::Routine EndlessLoopManager::GetCurrentActivityLoop(LoopResult onResult,
                                                           std::shared_ptr<Zur::IZurContext> ctx) {
    // The manager passes itself as a Ref to a static routine, so that Run can notice after a wait
    // that the component is gone instead of working on a dead this.
    return Run(engine::Ref<EndlessLoopManager>(this), std::move(onResult), std::move(ctx));
}

engine::Routine EndlessLoopManager::Run(engine::Ref<EndlessLoopManager> self, LoopResult onResult,
                                        std::shared_ptr<Zur::IZurContext> ctx) {
    auto answer = [&onResult](std::exception_ptr error, std::optional<ActivityLoop> loop) {
        // The callback is taken out before it is called, so a second answer finds nothing to call.
        // This keeps the promise of a single answer, even if the callback leads back here.
        if (auto call = std::exchange(onResult, nullptr)) call(std::move(error), std::move(loop));
    };
    // A disabled event is not an error: the caller gets neither a loop nor an exception.
    if (!EventEnabled()) {
        answer(nullptr, std::nullopt);
        co_return;
    }
    auto* service = Zur::IZurService::Get<IActivityLoopService>();
    if (!service) {
        answer(std::make_exception_ptr(std::runtime_error("not found IActivityLoopService")), std::nullopt);
        co_return;
    }
    // The service is a component of the configs' host, which may be destroyed while this waits:
    // each step after a wait asks for it again instead of keeping the old pointer.
    const auto serviceGone = [&service, &answer] {
        // Refreshes the captured pointer for the steps that follow. On true the caller has already
        // been answered with the error, and Run must simply return.
        service = Zur::IZurService::Get<IActivityLoopService>();
        if (service) return false;
        answer(std::make_exception_ptr(std::runtime_error("not found IActivityLoopService")), std::nullopt);
        return true;
    };
    // The quick path: while the held loop runs, neither the storage nor the service is asked.
    if (self && IsLoopValid(self->_currentLoop)) {
        answer(nullptr, self->_currentLoop);
        co_return;
    }
    // The record must not be read before the data is ready, or a running loop could be taken for
    // missing and replaced.
    if (auto data = EndlessData()) {
        engine::Routine ready = data->WaitForReady();
        co_yield std::move(ready);
    }
    if (!self) {
        answer(nullptr, std::nullopt);
        co_return;
    }
    if (serviceGone()) co_return;
    // The stored loop may be one another host adopted meanwhile: it is taken as it is.
    auto stored = std::make_shared<std::optional<ActivityLoop>>();
    {
        // The result comes back through a shared slot, which the service's callback keeps alive by
        // itself.
        engine::Routine parse = ParseStored(*service, ctx, stored);
        co_yield std::move(parse);
    }
    if (!self) {
        answer(nullptr, std::nullopt);
        co_return;
    }
    if (serviceGone()) co_return;
    // A stored loop that still runs is adopted without start acts and without touching the
    // position or the popup flag, since it is already under way.
    if (IsLoopValid(*stored)) {
        self->_currentLoop = *stored;
        self->_hasReadData = true;
        answer(nullptr, self->_currentLoop);
        co_return;
    }
    // The ended stored loop is taken over just once, so that its finish can be reported. Say loop
    // 4 is stored and over: the first call holds it, reports its finish and drops it. If no new
    // loop is available, the next call reads loop 4 again, but the flag is set, so nothing is held
    // and the finish is not sent twice. A loop already held in memory takes precedence over the
    // stored one.
    if (!self->_hasReadData) {
        self->_hasReadData = true;
        if (!self->_currentLoop) self->_currentLoop = *stored;
    }
    if (self->_currentLoop) ReportActivityFinish(self->_currentLoop->LoopId);
    self->_currentLoop.reset();

    auto raw = std::make_shared<std::optional<RawLoop>>();
    auto rawError = std::make_shared<std::exception_ptr>();
    {
        engine::Routine find = service->GetAvailableRawLoop(
            [raw, rawError](std::exception_ptr error, std::optional<RawLoop> loop) {
                *raw = std::move(loop);
                *rawError = std::move(error);
            },
            ctx, ActivityId());
        co_yield std::move(find);
    }
    // With no loop available the error is passed on as it came, and is null when the service
    // simply had none to offer. The stored record is left as it was.
    if (!*raw || !self) {
        answer(*rawError, std::nullopt);
        co_return;
    }
    if (serviceGone()) co_return;
    auto loop = std::make_shared<std::optional<ActivityLoop>>();
    {
        engine::Routine make = service->GetActivityLoop(
            [loop](std::exception_ptr, ActivityLoop made) { *loop = std::move(made); }, ctx, **raw);
        co_yield std::move(make);
    }
    if (serviceGone()) co_return;
    auto text = std::make_shared<std::string>();
    {
        engine::Routine write = service->GetActivityLoopString(
            [text](std::exception_ptr, std::optional<std::string> made) { *text = made.value_or(""); }, ctx,
            *loop);
        co_yield std::move(write);
    }
    // Nothing has been stored or reported as started up to here, so leaving now keeps the old
    // record whole.
    if (!self || !*loop) {
        answer(nullptr, std::nullopt);
        co_return;
    }
    self->_currentLoop = *loop;
    // No wait stands between the three writes, so no other routine gets a turn while the new loop
    // is paired with the old position or popup flag. Keep them together when changing this.
    if (auto data = EndlessData()) {
        data->Set(ctx, {RecordKeys::CurrentLoop}, Logic::Object(*text));
        data->Set(ctx, {RecordKeys::TaskIndex}, Logic::Object(std::int32_t{0}));
        data->Set(ctx, {RecordKeys::PopupHasShown}, Logic::Object(false));
    }
    ReportActivityStart(self->_currentLoop->LoopId);
    // The stored position starts at 0 while this act carries 1. Later begin acts come from
    // TakeOffer and carry the id of the next task.
    ReportActivityTaskBegin(self->_currentLoop, 1);
    answer(nullptr, self->_currentLoop);
}

}  // namespace ZurActivityEndlessRiches
