#pragma once
// One booster button of the booster bar (or the tray's extra-slot button): whether the booster is
// locked, how many are owned, a plus when none is left, the countdown of a running unlimited
// period, the free badge of a booster being introduced and the event decoration. A press uses the
// booster through the play view's IPropClick, offers to buy it, or says why nothing happens.
//
//   propView->Init(AssetEnum::magneto, &service);  // once a level
//   propView->UpdateProp();                        // after every tap and booster use
//
// Every question about a booster goes to the game's booster view service; without a game the
// button shows it locked. Main thread only.
#include <cstdint>
#include <functional>

#include "core/event_bus/event_param.h"
#include "core/timer/local_date_time.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play/guides/prop_use_guide.h"
#include "play/view/game_view_service.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::View::CorePlay::Bottom::Prop {

using ServerData::Actions::AssetEnum;

// The booster's art; shown while the booster or its timed version is unlocked.
class PropIconView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> icon;

    void UpdateIcon(AssetEnum type, AssetEnum timeType);
    // Sets the art only.
    void UpdateIconSpite(AssetEnum type);
};

// Shown while both the booster and its timed version are locked.
class PropLockView : public engine::Behaviour {
public:
    void UpdateLock(AssetEnum type, AssetEnum timeType);
};

// The owned count, shown while the booster is unlocked and at least one is owned.
class PropCountView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> count;

    void UpdateCount(AssetEnum type);
};

// The plus of a booster that is unlocked and used up.
class PropAddView : public engine::Behaviour {
public:
    void UpdateCount(AssetEnum type);
};

// The time left of an unlimited period, in minutes, refreshed on the one-second tick.
class PropTimeView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timeText;

    // Hidden when `type` is locked or has less than a second left; otherwise shown and counting
    // to its end, when `onTimerStop` is called.
    void ResetTimeViewTimer(AssetEnum type, std::function<void()> onTimerStop);
    void StartTimer();
    void StopTimer();
    bool IsTiming() const { return ticking_; }
    // The end of the period, whole seconds since 1970 (UTC).
    std::int64_t EndTime() const { return _time; }

    void TimerTick(core::LocalDateTime now);
    void OnDestroy() override;

private:
    std::int64_t _time = 0;
    std::function<void()> _onStop;
    bool ticking_ = false;
};

class PropView : public engine::Behaviour, public Guide::IPropUseGuideItem {
public:
    static constexpr const char* IapBuySuccessEvent = "IapBuySuccess";
    static constexpr const char* ZodidAzodadevBgSprite = "playpage_prop_bg_props_carnival";
    static constexpr const char* PropBgSprite = "booster_slot";
    static constexpr float TipsDuration = 3;

    engine::Ref<engine::ui::Image> propBgView;
    engine::Ref<PropIconView> propIconView;
    engine::Ref<PropLockView> propLockView;
    engine::Ref<PropCountView> propCountView;
    engine::Ref<PropAddView> propAddView;
    engine::Ref<PropTimeView> propTimeView;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> freeBadge;
    engine::Ref<engine::GameObject> guideParticle;
    engine::Ref<engine::GameObject> zodidAzodadevParticle;

    // The timed unlimited version of a booster; none when it has none.
    static AssetEnum GetUnlimitedAsset(AssetEnum type);
    // Whether the booster's use is free while it is being introduced. The in-level guide sets
    // it; until then no booster is free, as the board model charges every use.
    static std::function<bool(AssetEnum)>& FreeTest();
    static bool IsFree(AssetEnum type);

    void Init(AssetEnum type, GameViewService* service);
    // Strong: the guide popup over this button, closing with `finished`; weak: `finished` at once.
    void StartPropUseGuide(AssetEnum assetEnum, bool isStrong, std::function<void()> finished) override;
    // Lock, art, count, plus, countdown and decoration from the booster's facts now.
    void UpdateProp();
    void OnClick();
    // The count-dependent parts: countdown, count and plus.
    void OnUpdateNum();
    // The timed version is unlocked and has at least a second left.
    bool HasUnlimitedProp() const;
    // The timed version is unlocked.
    bool HasUnlock() const;
    bool CanShowZodidAzodadevParticle() const;
    AssetEnum Type() const { return _type; }
    AssetEnum TimeType() const { return _timeType; }

    void OnDestroy() override;

private:
    void ShowTips(AssetEnum type);
    void TryUseProp(AssetEnum type);
    void ClickForBuy(AssetEnum type);
    void UseProp(AssetEnum type);
    void StopGuideParticle();
    void LoadBackground();
    void OnIapBuySuccess(Basic::EventBus::EventParam* param);

    AssetEnum _type = AssetEnum::none;
    AssetEnum _timeType = AssetEnum::none;
    GameViewService* _service = nullptr;
    engine::Signal<>::Token _clickToken = 0;
    bool _listening = false;
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Bottom::Prop
