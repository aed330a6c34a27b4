#include "play/bars/bag_controller.h"

#include <utility>

#include "board/services/expansion_bag_service.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"

namespace Corvane::GamePlayer::View::CorePlay::Bag {

bool BagController::IsBagPlus() const {
    if (canUsePreGamePropById && canUsePreGamePropById(ExtraSpaceBooster)) return true;
    return GamePlayer::Data::Services::Dori::ExpansionBagService::IsSwitchOpen();
}

BagView* BagController::GetCurrentBagView() {
    if (!_currentBagView) _currentBagView = IsBagPlus() ? bagPlusView : bagView;
    return _currentBagView.Get();
}

void BagController::Init(GameViewService* service, std::function<void()> tileAnimationFinished,
                         std::function<void()> bagChanged) {
    _service = service;
    auto* current = GetCurrentBagView();
    const bool plus = current != nullptr && current == bagPlusView.Get();
    if (auto* v = bagPlusView.Get()) v->GetGameObject()->SetActive(plus);
    if (auto* v = bagView.Get()) v->GetGameObject()->SetActive(!plus);
    if (current) current->Init(std::move(tileAnimationFinished), std::move(bagChanged));
}

void BagController::PlayHideAnimation() {
    if (auto* current = GetCurrentBagView()) current->PlayHideAnimation();
}

void RegisterBagControllerComponent() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<BagController>(
        "BagController", [](engine::Component& c, const ComponentFields& f) {
            auto& controller = static_cast<BagController&>(c);
            controller.bagView = f.RefAs<BagView>("bagView");
            controller.bagPlusView = f.RefAs<BagView>("bagPlusView");
        });
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Bag
