#pragma once
// The parts of an event's entrance icon that its view binds: the progress bar, the time-left
// label and the animators of the icon.
#include <cstdint>
#include <optional>
#include <string>

#include "core/timer/local_date_time.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_kit/views/art_view.h"

namespace ArtTile::ArtActivityIcon {

// The bar of an icon: the fill's width is the share of the back's usable width.
class ArtActivityIconProgressView : public ArtCore::ArtView {
public:
    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::ui::Image> fg;
    engine::Ref<engine::ui::Text> progressText;

    void SetCurrentProgress(std::int32_t count);
    void SetMaxProgress(std::int32_t count);
    std::int32_t GetCurrentProgress() const { return _currentCount; }
    std::int32_t GetMaxProgress() const { return _maxCount; }
    // "{0}%": the whole part of current / maximum * 100, unclamped.
    virtual void SetProgressText();

protected:
    // Nothing below a maximum of 1.
    void Redraw();

    std::int32_t _maxCount = 1;
    std::int32_t _currentCount = 0;
};

// The icon's time-left label: the end is the epoch plus the bound seconds on the local clock.
class ArtCountdownTimeView : public ArtCore::ArtView {
public:
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::ui::Text> timerTextShadow;

    // A negative value is ignored; otherwise draws at once with the local time.
    void PlayCountdown(std::int32_t countDownTime);
    // Draws the time left at `now`; nothing once the end has passed.
    void TimerTick(core::LocalDateTime now);
    void TimerTick(std::int32_t seconds);
    // "1d 1h" above 86399 seconds, else "01:02:05".
    static std::string GetTimerStrForActivity(std::int32_t seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<core::LocalDateTime> _endDateTime;
    bool ticking_ = false;
};

class ArtActivityIconAnim : public ArtCore::ArtView {
public:
    engine::Ref<engine::anim::Animator> normalAni;
    engine::Ref<engine::anim::Animator> collectAni;

    // "Stop" and "Idle" on normalAni, "Collect" on collectAni; anything else nothing.
    virtual void PlayAnimation(const std::string& state);
};

// The parts' component types, by the names the icon's view asset uses.
void RegisterActivityIconPartComponents();

}  // namespace ArtTile::ArtActivityIcon
