/*
 * Counts down to the end of an activity's loop and swaps the countdown for a state text when time
 * or the activity's state runs out. Init fetches the info and enters UpdateDisplay, which shows
 * the finished state or registers Tick with the shared UI timer and calls it once directly. A Tick
 * redraws the labels and, at the end, shows the finished state, stops the ticking and then calls
 * the finish callback.
 */
#include "activities/entrance/activity_timer_view.h"

#include "core/platform/date_time_utils.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "launch/language/language_manager.h"
#include "state/rules/request.h"
#include "state/rules/time_helper.h"

namespace Corvane::Activity::Entrance::Ui {

namespace {

namespace Rel = ServerData::Requests::ActivityRelated;
using QxFramework::DateTimeUtils;

std::int64_t UnixMs(core::LocalDateTime time) {
    return time.time_since_epoch().count();
}

std::optional<std::int64_t> LoopEnd(const std::shared_ptr<Rel::System::Interface::IInfo>& info) {
    auto loop = info ? info->GetLoopInfo() : nullptr;
    if (!loop) return std::nullopt;
    return DateTimeUtils::DateTimeToUnixMs(loop->EndTime);
}

// Adding and removing both build the callback here, so Release hands the timer the same object and
// method pair that was registered.
GrandTickTimer::TickCallback TickOf(ActivityTimerView* view) {
    return {view, &ActivityTimerView::Tick};
}

}  // namespace

void ActivityTimerView::Init(std::int32_t type, std::function<void()> onFinish) {
    activityType = type;
    _onFinish = std::move(onFinish);
    ActivityInfo = ServerData::Requests::Request::GetInfo<Rel::System::Interface::IInfo>(
        static_cast<Rel::ActivityType>(type));
    UpdateDisplay();
}

bool ActivityTimerView::HasTimer() {
    const auto state = ActivityInfo ? ActivityInfo->GetState() : Rel::Enums::ActivityState::NotEnable;
    return state == Rel::Enums::ActivityState::Active || state == Rel::Enums::ActivityState::CanJoin;
}

void ActivityTimerView::ResetTimerEndDateTime() {
    EndDateTime = LoopEnd(ActivityInfo);
}

void ActivityTimerView::UpdateDisplay() {
    // Drops an earlier registration first, so a second Init does not leave the view ticking twice.
    Release();
    if (!HasTimer()) {
        ShowFinished();
        return;
    }
    ShowTimer(true);
    ResetTimerEndDateTime();
    // Registered before the first Tick, so a Tick that finds the loop over can take the
    // registration back through Release.
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI, TickOf(this));
    ticking_ = true;
    Tick(core::LocalNow());
    if (clockAni) clockAni->SetEnabled(true);
}

void ActivityTimerView::ShowTimer(bool show) {
    for (auto* text : {timerText.Get(), timerTextShadow.Get()})
        if (text) text->GetGameObject()->SetActive(show);
    if (stateText) stateText->GetGameObject()->SetActive(!show);
}

void ActivityTimerView::ShowFinished() {
    ShowTimer(false);
    SetStateText(151309);
    if (clockAni) clockAni->SetEnabled(false);
}

void ActivityTimerView::Tick(core::LocalDateTime now) {
    const std::int64_t left = EndDateTime ? (*EndDateTime - UnixMs(now)) / 1000 : 0;
    const std::string text =
        ServerData::Helper::TimeHelper::GetTimerStrForActivity(static_cast<std::int32_t>(left));
    for (auto* label : {timerText.Get(), timerTextShadow.Get()})
        if (label) label->SetText(text);
    // The end itself still counts as running: with an end at 10000, now 9500 and 10000 both give 0
    // seconds left and go on, 10001 is over. A missing end is over at once.
    const bool over = !EndDateTime || UnixMs(now) > *EndDateTime;
    if (!over && HasTimer()) return;
    ShowFinished();
    // Stops before the callback, so a callback that calls Init again keeps its new registration.
    Release();
    if (_onFinish) _onFinish();
}

void ActivityTimerView::SetStateText(std::int32_t languageId) {
    if (stateText)
        stateText->SetText(
            Basic::Language::LanguageManager::Instance().GetTextWithId(languageId, "Finished"));
}

void ActivityTimerView::SetVisible(bool isShow) {
    GetGameObject()->SetActive(isShow);
}

void ActivityTimerView::Release() {
    if (!ticking_) return;
    ticking_ = false;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, TickOf(this));
}

std::int32_t ActivityTimerUtil::GetLoopInfoEndTime(std::int32_t type) {
    auto info = ServerData::Requests::Request::GetInfo<Rel::System::Interface::IInfo>(
        static_cast<Rel::ActivityType>(type));
    if (!info) return 0;
    const auto end = LoopEnd(info);
    if (!end) return 0;
    // The division cuts toward zero: 90500 ms ahead gives 90, and 500 ms past the end gives 0, the
    // same as a missing loop.
    return static_cast<std::int32_t>((*end - UnixMs(core::LocalNow())) / 1000);
}

}  // namespace Corvane::Activity::Entrance::Ui
