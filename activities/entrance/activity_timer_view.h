#pragma once
// The time left in an event's loop, for event popups and shop cells: a countdown ticking once a
// second while the event runs or is open to join, and the state text 151309 once it is over.
// Timers of other events replace HasTimer and ResetTimerEndDateTime.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "activities/core/activity_interfaces.h"
#include "core/timer/local_date_time.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Activity::Entrance::Ui {

class ActivityTimerView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timerText, timerTextShadow, stateText;
    engine::Ref<engine::Behaviour> clockAni;

    virtual void Init(std::int32_t type, std::function<void()> onFinish);
    // Running or open to join.
    virtual bool HasTimer();
    virtual void ResetTimerEndDateTime();

    void SetStateText(std::int32_t languageId);
    void SetVisible(bool isShow);
    std::int32_t GetActivityType() const { return activityType; }
    // Stops the ticking.
    void Release();
    void Tick(core::LocalDateTime now);
    bool Ticking() const { return ticking_; }

protected:
    void OnDestroy() override { Release(); }

    std::int32_t activityType = 0;
    std::function<void()> _onFinish;
    std::shared_ptr<ServerData::Requests::ActivityRelated::System::Interface::IInfo> ActivityInfo;
    // Unix milliseconds of the local end's fields; none without a loop.
    std::optional<std::int64_t> EndDateTime;

private:
    void UpdateDisplay();
    void ShowFinished();
    void ShowTimer(bool show);

    bool ticking_ = false;
};

class ActivityTimerUtil {
public:
    // Whole seconds from now to the end of the event's loop, negative after it; 0 without info.
    static std::int32_t GetLoopInfoEndTime(std::int32_t type);
};

}  // namespace Corvane::Activity::Entrance::Ui
