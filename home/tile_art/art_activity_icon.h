#pragma once
// ArtTile.ArtActivityIcon: the entrance icon of a running event on the home screen. Its data is
// one IconData under "iconData"; the icon shows a status text, a reward number, a corner mark, a
// countdown, a progress bar with its percentage, a rank, the solo or head-to-head decoration and
// the state of its animators. A tap raises OnClickIcon with the icon's IconData. The events place
// the icon view on their home entrance and fill its data.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/timer/local_date_time.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/tile_art/env_app.h"
#include "home/tile_art/icon_data.h"
#include "ui_binding/views/art_prefab.h"
#include "ui_binding/views/art_view.h"
#include "ui_kit/views/art_view.h"

namespace ArtTile::ArtActivityIcon {

namespace Def {
using AppScheme = ArtTile::EnvAppScheme;
using IApp = ArtTile::IEnvApp;
}  // namespace Def

namespace Gen {
inline constexpr char AppEnvKey[] = "env";
using App = ArtTile::EnvApp<AppEnvKey>;
}  // namespace Gen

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

class ArtActivityIconUIPrefab;

namespace Def {

class ActivityIconUIPrefabScheme final : public ArtCore::ArtKey<>, public ArtCore::IArtScheme {
public:
    ActivityIconUIPrefabScheme() = default;
    ActivityIconUIPrefabScheme(const ActivityIconUIPrefabScheme&) = delete;
    ActivityIconUIPrefabScheme& operator=(const ActivityIconUIPrefabScheme&) = delete;

    const IconData::Scheme iconData{"iconData", this};
    const ArtCore::ArtKey<std::string> playCollectAnimation{"playCollectAnimation", this};
};

class IActivityIconUIPrefab : public virtual ArtCore::IArtPrefab,
                              public virtual ArtCore::IArtTarget<ActivityIconUIPrefabScheme> {
public:
    static inline const ArtCore::ArtKey<IconData> ActionOnClickIcon{"actionOnClickIcon"};

    IconData GetIconData() const { return ArtCore::ReadKey(Scheme().iconData, Data()); }
    std::string PlayCollectAnimation() const {
        return ArtCore::ReadKey(Scheme().playCollectAnimation, Data());
    }
};

}  // namespace Def

namespace Gen {

class ActivityIconUIPrefab : public ArtCore::ArtPrefab, public virtual Def::IActivityIconUIPrefab {
public:
    static constexpr const char* ViewName = "ActivityIconUIPrefab";

    ActivityIconUIPrefab() : ArtPrefab(App::Instance()) {}

    // Makes T, this view or a subclass, for the view asset's "ArtView" of this name.
    template <class T = ActivityIconUIPrefab>
    static void Register() {
        ArtCore::ArtViewClasses::Register(
            ViewName,
            [](engine::GameObject& object) -> ArtCore::ArtPrefab* { return object.AddComponent<T>(); },
            &Apply);
    }

    virtual ArtCore::ArtButtonEvent& OnClickIcon() { return onClickIcon; }
    // A tap: writes the icon's current IconData at "actionOnClickIcon".
    void ClickIcon();
    const Def::ActivityIconUIPrefabScheme& Scheme() const override { return scheme_; }

    std::vector<engine::Ref<engine::ui::Text>> statusSetText;
    std::vector<engine::Ref<engine::ui::Text>> rewardSetText;
    std::vector<engine::Ref<engine::GameObject>> angleMaskDirectionLeftSetActive;
    std::vector<engine::Ref<engine::GameObject>> angleMaskDirectionRightSetActive;
    std::vector<engine::Ref<engine::GameObject>> angleMaskTypeRewardSetActive;
    std::vector<engine::Ref<engine::GameObject>> angleMaskTypeWarningSetActive;
    std::vector<engine::Ref<engine::GameObject>> statusUiTypeOpenSetActive;
    std::vector<engine::Ref<engine::GameObject>> statusUiTypeActivitySetActive;
    std::vector<engine::Ref<engine::GameObject>> statusUiTypeCountdownSetActive;
    std::vector<engine::Ref<ArtCountdownTimeView>> countdownTimePlayCountdown;
    std::vector<engine::Ref<engine::GameObject>> progressSetActive;
    std::vector<engine::Ref<ArtActivityIconProgressView>> progressSetCurrentProgress;
    std::vector<engine::Ref<ArtActivityIconProgressView>> totalSetMaxProgress;
    std::vector<engine::Ref<engine::ui::Text>> rankSetText;
    std::vector<engine::Ref<engine::GameObject>> showRankSetActive;
    std::vector<engine::Ref<engine::GameObject>> activityTypePveSetActive;
    std::vector<engine::Ref<engine::GameObject>> activityTypePvpSetActive;
    std::vector<engine::Ref<ArtActivityIconAnim>> iconAnimatorPlayAnimation;
    std::vector<engine::Ref<ArtActivityIconUIPrefab>> playCollectAnimationPlayCollectAnimation;
    ArtCore::ArtButtonEvent onClickIcon;

protected:
#define CORVANE_ICON_HOOKS(Binding, Value)                                   \
    virtual bool OnWill##Binding(const ArtCore::ContextPtr&, const Value&) { \
        return true;                                                         \
    }                                                                        \
    virtual void OnDid##Binding(const ArtCore::ContextPtr&, const Value&) {}
    CORVANE_ICON_HOOKS(StatusSetText, std::string)
    CORVANE_ICON_HOOKS(RewardSetText, std::string)
    CORVANE_ICON_HOOKS(AngleMaskDirectionLeftSetActive, bool)
    CORVANE_ICON_HOOKS(AngleMaskDirectionRightSetActive, bool)
    CORVANE_ICON_HOOKS(AngleMaskTypeRewardSetActive, bool)
    CORVANE_ICON_HOOKS(AngleMaskTypeWarningSetActive, bool)
    CORVANE_ICON_HOOKS(StatusUiTypeOpenSetActive, bool)
    CORVANE_ICON_HOOKS(StatusUiTypeActivitySetActive, bool)
    CORVANE_ICON_HOOKS(StatusUiTypeCountdownSetActive, bool)
    CORVANE_ICON_HOOKS(CountdownTimePlayCountdown, std::int32_t)
    CORVANE_ICON_HOOKS(ProgressSetActive, bool)
    CORVANE_ICON_HOOKS(ProgressSetCurrentProgress, std::int32_t)
    CORVANE_ICON_HOOKS(TotalSetMaxProgress, std::int32_t)
    CORVANE_ICON_HOOKS(RankSetText, std::string)
    CORVANE_ICON_HOOKS(ShowRankSetActive, bool)
    CORVANE_ICON_HOOKS(ActivityTypePveSetActive, bool)
    CORVANE_ICON_HOOKS(ActivityTypePvpSetActive, bool)
    CORVANE_ICON_HOOKS(IconAnimatorPlayAnimation, std::string)
    CORVANE_ICON_HOOKS(PlayCollectAnimationPlayCollectAnimation, std::string)
#undef CORVANE_ICON_HOOKS

    void Awake() override;

private:
    static void Apply(ArtCore::ArtPrefab& prefab, const engine::view::ComponentFields& fields);

    Def::ActivityIconUIPrefabScheme scheme_;
};

}  // namespace Gen

// The icon view the view asset carries; event icons derive from it.
class ArtActivityIconUIPrefab : public Gen::ActivityIconUIPrefab {
public:
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::anim::Animator> collectAnimator;

    // Plays the state on collectAnimator from its start.
    void PlayCollectAnimation(const std::string& triggerName);
    virtual void PlayCollectItem(std::int32_t itemCount) { (void)itemCount; }

protected:
    // Every set of the progress plays "icon_collect_ani" on the animator.
    void OnDidProgressSetCurrentProgress(const ArtCore::ContextPtr& context,
                                         const std::int32_t& value) override;
};

// The icon's component types, by the names its view asset uses.
void RegisterActivityIconComponents();

}  // namespace ArtTile::ArtActivityIcon
