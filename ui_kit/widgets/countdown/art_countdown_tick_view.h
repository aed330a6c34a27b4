#pragma once
// ArtCountdownTickView: the time-left label of event popups, shop cells and home icons. Given a
// number of seconds it keeps a wall-clock end time, rewrites its text on the one-second UI tick
// while enabled, and at the end shows its finished look and calls its finish action once.
//
//   countdown->PlayCountdown(3725);  // "01:02:05", then once a second less
//   countdown->SetFinishAction([this] { OnCountdownFinish(); });
//
// Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "core/timer/local_date_time.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/text.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

class ArtCountdownTickView : public ArtView {
public:
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::ui::Text> timerTextShadow;
    engine::Ref<engine::ui::Text> stateText;
    engine::Ref<engine::ui::Text> stateTextShadow;
    // The clock icon's animation: enabled only while the countdown runs.
    engine::Ref<engine::anim::Animator> clockAni;

    // Below 1: the finished look at once, without the finish action; this countdown is over.
    // Else the running look, the end `countDownTime` seconds from now, and its text at once.
    void PlayCountdown(int countDownTime);
    void SetFinishText(const std::string& finish);
    void SetFinishAction(std::function<void()> action) { _finishAction = std::move(action); }
    void UpdateTimerState(bool isFinish);
    // Writes the time text; the look stays.
    void TimerTick(int seconds);
    // The tick: the time left, or once a full second has passed the end, Finish() (once per
    // countdown). Nothing before the first countdown.
    void TimerTick(core::LocalDateTime dateTime);
    // The finished look, then the finish action.
    void Finish();

    // "1d 1h" from a day up, else "01:02:05".
    static std::string GetTimerStrForActivity(int seconds);

    bool IsFinished() const { return finished_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<core::LocalDateTime> _endDateTime;
    std::function<void()> _finishAction;
    bool finished_ = false;
    bool ticking_ = false;
};

}  // namespace ArtCore
