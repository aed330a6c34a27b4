#pragma once
// The countdown of timed coin levels: "mm:ss", one second a tick from the first tap or booster
// use, standing still while the app is in the background or a popup is open. A countdown of D
// seconds shows D at the start and at the first tick and reports its end at tick D + 1.
//
//   timerView->Init(30, onTimeout);   // at level set-up
//   timerView->StartTimer();          // at every tap; registers the tick once
//   timerView->Release();             // leaving the scene
//
// Main thread only: the background and foreground handlers run on the main thread too.
#include <cstdint>
#include <functional>
#include <string>

#include "core/timer/local_date_time.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

namespace Corvane::Home::Popup {
class IPopup;
}

namespace Corvane::GamePlayer::View::CorePlay::Top {

class GamePlayTimerView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timerText;
    std::function<void()> _onFinish;
    std::int32_t _duration = 0;
    bool _isStart = false;

    // Stores the duration and the end handler (called once; may be empty) and hooks the
    // background, foreground and popup notices.
    void Init(std::int32_t duration, std::function<void()> onFinish);
    void StartTimer();
    void StopTimer();
    void TimerTick(core::LocalDateTime now);
    // Unhooks the tick and every notice.
    void Release();

    // "mm:ss", minutes stopping at 99; a negative count shows 00:00.
    static std::string Format(std::int32_t seconds);

protected:
    void OnDestroy() override { Release(); }

private:
    void ShowTime();
    void OnBackground(bool isInGameScene);
    void OnForeground(bool isInGameScene);
    void OnPopupPushed(Home::Popup::IPopup& popup);
    void OnPopupWillPop(Home::Popup::IPopup& popup);

    bool hooked_ = false;
    bool ticking_ = false;
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
