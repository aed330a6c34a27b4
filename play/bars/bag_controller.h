#pragma once
// Chooses the tray of a level: the eight-slot one when the extra slot can be had (the pre-level
// extra-space booster is usable, or the in-level extra-space switch is on), else the seven-slot
// one. The choice is made once and kept for the level. With the eight-slot tray it also runs the
// tray's extra-slot button, and plays the slot-adding animation when the board adds the slot.
//
// Main thread only.
#include <cstdint>
#include <functional>

#include "core/event_bus/event_param.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "play/bars/bag_view.h"
#include "play/bars/prop_view.h"
#include "play/view/game_view_service.h"
#include "state/store/asset_enum.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::GamePlayer::View::CorePlay::Bag {

class BagController : public engine::Behaviour {
public:
    static constexpr std::int32_t ExtraSpaceBooster = 601;

    engine::Ref<BagView> bagView;
    engine::Ref<BagView> bagPlusView;
    // The extra-slot booster's button on the eight-slot tray.
    engine::Ref<Bottom::Prop::PropView> bagPropView;
    // The slot-adding animations of a bought and of a timed extra slot; none plays nothing.
    engine::Ref<AnimationScript::Base::AnimationScriptGroup> inGameBagAddAnimation;
    engine::Ref<AnimationScript::Base::AnimationScriptGroup> inGameTimeBagAddAnimation;
    // Whether a pre-level booster can be used in this level; none means no pre-level booster.
    std::function<bool(std::int32_t)> canUsePreGamePropById;

    // Initialises the chosen tray and shows it alone; with the eight-slot tray, its button too.
    void Init(GameViewService* service, std::function<void()> tileAnimationFinished = {},
              std::function<void()> bagChanged = {});
    BagView* GetCurrentBagView();
    bool IsBagPlus() const;
    // The board added a slot with `assetId`.
    void UseInGamePropAddOne(ServerData::Actions::AssetEnum assetId);
    void UsePrePropAddOne(ServerData::Actions::AssetEnum assetType);
    // Presses the button when its running unlimited version is unlocked, `finished` at the end
    // of the timed slot-adding animation; otherwise `finished` at once.
    void AutoUseInGameUnlimitedProp(std::function<void()> finished);
    void PlayHideAnimation();
    // The tray's button, once initialised for the eight-slot tray; none otherwise.
    Bottom::Prop::PropView* GetPropView() const { return _propViewReady ? bagPropView.Get() : nullptr; }

    void OnDestroy() override;

private:
    void PlayAddAnimation(const engine::Ref<AnimationScript::Base::AnimationScriptGroup>& animation,
                          std::function<void()> finished);
    void OnIapBuySuccess(Basic::EventBus::EventParam* param);

    engine::Ref<BagView> _currentBagView;
    GameViewService* _service = nullptr;
    std::function<void()> _bagChanged;
    bool _propViewReady = false;
    bool _listening = false;
};

void RegisterBagControllerComponent();

}  // namespace Corvane::GamePlayer::View::CorePlay::Bag
