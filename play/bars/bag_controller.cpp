/*
 * Picks one of two tray views on first need and wires it to the level. Init shows the picked tray,
 * hands it the callbacks, sets up the extra-slot button and subscribes to the board's added slots
 * and to the purchase event. Added slots come back through UseInGamePropAddOne, which plays the
 * matching animation; a purchase goes through AutoUseInGameUnlimitedProp, which presses the
 * button. canUsePreGamePropById has to be set before the tray is first asked for, because the pick
 * is then kept.
 */
#include "play/bars/bag_controller.h"

#include <utility>

#include "board/core/i_expansion_bag_service.h"
#include "board/services/expansion_bag_service.h"
#include "core/event_bus/event_bus.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "play/view/current_game.h"
#include "play/view/i_prop_click.h"

namespace Corvane::GamePlayer::View::CorePlay::Bag {

namespace {

using ServerData::Actions::AssetEnum;

}  // namespace

bool BagController::IsBagPlus() const {
    if (canUsePreGamePropById && canUsePreGamePropById(ExtraSpaceBooster)) return true;
    return GamePlayer::Data::Services::Dori::ExpansionBagService::IsSwitchOpen();
}

BagView* BagController::GetCurrentBagView() {
    // Kept even if IsBagPlus changes later: a switch turned on during the level does not swap the
    // tray. If the picked reference is empty, the next call picks again.
    if (!_currentBagView) _currentBagView = IsBagPlus() ? bagPlusView : bagView;
    return _currentBagView.Get();
}

void BagController::Init(GameViewService* service, std::function<void()> tileAnimationFinished,
                         std::function<void()> bagChanged) {
    _service = service;
    // Copied, because `bagChanged` itself is moved into the tray below.
    _bagChanged = bagChanged;
    auto* current = GetCurrentBagView();
    // The null test matters: with neither tray set, both pointers are null and would compare
    // equal.
    const bool plus = current != nullptr && current == bagPlusView.Get();
    if (auto* v = bagPlusView.Get()) v->GetGameObject()->SetActive(plus);
    if (auto* v = bagView.Get()) v->GetGameObject()->SetActive(!plus);
    if (current) current->Init(std::move(tileAnimationFinished), std::move(bagChanged));
    _propViewReady = false;
    if (IsBagPlus()) {
        if (auto* button = bagPropView.Get()) {
            button->Init(AssetEnum::extra_space, service);
            _propViewReady = true;
        }
        if (auto* game = CurrentGame::Find())
            if (auto* expansion =
                    game->GetViewService<GamePlayer::Data::IServices::Dori::IExpansionBagViewService>()) {
                // The service keeps the handler and could call it after this component is gone, so
                // it tests a Ref.
                engine::Ref<BagController> self = this;
                expansion->AddUsePropHandle([self](AssetEnum asset) {
                    if (self) self->UseInGamePropAddOne(asset);
                });
            }
    }
    // A second Init must not subscribe again, or one purchase would press the button twice.
    if (!_listening) {
        Basic::EventBus::EventBus::AddListener(Bottom::Prop::PropView::IapBuySuccessEvent,
                                               {this, &BagController::OnIapBuySuccess});
        _listening = true;
    }
}

void BagController::UseInGamePropAddOne(AssetEnum assetId) {
    if (_bagChanged) _bagChanged();
    if (assetId == AssetEnum::unlimited_extra_space)
        PlayAddAnimation(inGameTimeBagAddAnimation, nullptr);
    else if (assetId == AssetEnum::extra_space)
        PlayAddAnimation(inGameBagAddAnimation, nullptr);
}

void BagController::UsePrePropAddOne(AssetEnum assetType) {
    if (_service)
        if (auto* click = _service->GetObj<IPropClick>()) click->OnPropClick(assetType);
    PlayAddAnimation(inGameBagAddAnimation, nullptr);
}

void BagController::AutoUseInGameUnlimitedProp(std::function<void()> finished) {
    auto* button = GetPropView();
    if (!button || !button->HasUnlimitedProp() || !button->HasUnlock()) {
        if (finished) finished();
        return;
    }
    if (auto* animation = inGameTimeBagAddAnimation.Get()) {
        // Set before the press. UseInGamePropAddOne starts this animation with a null `finished`,
        // which leaves this OnEnd in place.
        animation->OnEnd = std::move(finished);
        button->OnClick();
        return;
    }
    // Without the animation the slot is there as soon as the press is done.
    button->OnClick();
    if (finished) finished();
}

void BagController::PlayAddAnimation(
    const engine::Ref<AnimationScript::Base::AnimationScriptGroup>& animation,
    std::function<void()> finished) {
    auto* group = animation.Get();
    if (!group) return;
    // A null `finished` keeps the OnEnd already there, which AutoUseInGameUnlimitedProp relies on.
    if (finished) group->OnEnd = std::move(finished);
    StartRoutine(group->Play());
}

void BagController::PlayHideAnimation() {
    if (auto* current = GetCurrentBagView()) current->PlayHideAnimation();
    if (auto* button = bagPropView.Get()) button->GetGameObject()->SetActive(false);
}

void BagController::OnIapBuySuccess(Basic::EventBus::EventParam*) {
    AutoUseInGameUnlimitedProp(nullptr);
}

void BagController::OnDestroy() {
    // Removal has to name the same object and method pair that Init registered.
    if (_listening)
        Basic::EventBus::EventBus::RemoveListener(Bottom::Prop::PropView::IapBuySuccessEvent,
                                                  {this, &BagController::OnIapBuySuccess});
    _listening = false;
}

// The strings are the names under which the view's fields are looked up. canUsePreGamePropById is
// not among them and has to be set from code.
void RegisterBagControllerComponent() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<BagController>(
        "BagController", [](engine::Component& c, const ComponentFields& f) {
            auto& controller = static_cast<BagController&>(c);
            controller.bagView = f.RefAs<BagView>("bagView");
            controller.bagPlusView = f.RefAs<BagView>("bagPlusView");
            controller.bagPropView = f.RefAs<Bottom::Prop::PropView>("bagPropView");
            controller.inGameBagAddAnimation =
                f.RefAs<AnimationScript::Base::AnimationScriptGroup>("inGameBagAddAnimation");
            controller.inGameTimeBagAddAnimation =
                f.RefAs<AnimationScript::Base::AnimationScriptGroup>("inGameTimeBagAddAnimation");
        });
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Bag
