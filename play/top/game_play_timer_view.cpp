/*
 * Counts a level's seconds down on the shared tick timer and reports the end through the stored
 * handler. Init stores the count and hooks the app and popup notices, StartTimer registers the
 * tick, and those notices then stop and restart it. The tick and the notices each have a flag, so
 * that StopTimer and Release can be called repeatedly. _isStart keeps a returning app or a closing
 * popup from starting a countdown that StartTimer has not yet begun.
 */
#include "play/top/game_play_timer_view.h"

#include <algorithm>
#include <utility>

#include "core/platform/qx_lifecycle_manager.h"
#include "core/timer/grand_tick_timer.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "state/rules/time_helper.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

namespace {

using Home::Popup::PopupManager;
using QxFramework::QxLifecycleManager;

}  // namespace

std::string GamePlayTimerView::Format(std::int32_t seconds) {
    return ServerData::Helper::TimeHelper::GetMinAndSecondBySeconds(std::max(seconds, 0));
}

void GamePlayTimerView::ShowTime() {
    if (auto* text = timerText.Get()) text->SetText(Format(_duration));
}

// Only prepares the countdown: the tick waits for StartTimer, and one already running is taken off
// by the Release below.
void GamePlayTimerView::Init(std::int32_t duration, std::function<void()> onFinish) {
    _duration = duration;
    _onFinish = std::move(onFinish);
    ShowTime();
    // A second Init must not hook twice.
    Release();
    auto& lifecycle = QxLifecycleManager::Instance();
    lifecycle.AddApplicationToBackgroundOnMainThreadAction({this, &GamePlayTimerView::OnBackground});
    lifecycle.AddApplicationToForegroundOnMainThreadAction({this, &GamePlayTimerView::OnForeground});
    auto& popups = PopupManager::Instance();
    popups.AddPopupBeenPushedListener({this, &GamePlayTimerView::OnPopupPushed});
    popups.AddPopupWillBePopListener({this, &GamePlayTimerView::OnPopupWillPop});
    hooked_ = true;
}

void GamePlayTimerView::StartTimer() {
    _isStart = true;
    ShowTime();
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI, {this, &GamePlayTimerView::TimerTick});
    ticking_ = true;
}

void GamePlayTimerView::StopTimer() {
    if (!std::exchange(ticking_, false)) return;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, {this, &GamePlayTimerView::TimerTick});
}

// Shows first and subtracts afterwards: from 2, the ticks show 2, 1 and 0, and the third one ends
// the countdown.
void GamePlayTimerView::TimerTick(core::LocalDateTime) {
    ShowTime();
    if (_duration < 1) {
        // Tick and notices are off before the handler runs, so nothing can resume this countdown
        // from inside it.
        Release();
        // The end is reported once, however often the tick is registered again.
        if (auto finish = std::exchange(_onFinish, nullptr)) finish();
    }
    _duration -= 1;
}

void GamePlayTimerView::Release() {
    // Comes before the hooked_ test, so a tick registered without Init is removed too.
    StopTimer();
    if (!hooked_) return;
    hooked_ = false;
    auto& lifecycle = QxLifecycleManager::Instance();
    lifecycle.RemoveApplicationToBackgroundOnMainThreadAction({this, &GamePlayTimerView::OnBackground});
    lifecycle.RemoveApplicationToForegroundOnMainThreadAction({this, &GamePlayTimerView::OnForeground});
    auto& popups = PopupManager::Instance();
    popups.RemovePopupBeenPushedListener({this, &GamePlayTimerView::OnPopupPushed});
    popups.RemovePopupWillBePopListener({this, &GamePlayTimerView::OnPopupWillPop});
}

void GamePlayTimerView::OnBackground(bool) {
    StopTimer();
}

void GamePlayTimerView::OnForeground(bool) {
    if (_isStart && PopupManager::Instance().PopupCount() == 0) StartTimer();
}

void GamePlayTimerView::OnPopupPushed(Home::Popup::IPopup&) {
    // The new popup is already counted, so 1 means the first one opened; further popups find the
    // tick stopped.
    if (PopupManager::Instance().PopupCount() == 1) StopTimer();
}

void GamePlayTimerView::OnPopupWillPop(Home::Popup::IPopup&) {
    // The closing popup is still counted here, so 1 means the last one is going. With 2 open,
    // closing one leaves the countdown paused.
    if (_isStart && PopupManager::Instance().PopupCount() == 1) StartTimer();
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
