#pragma once
// Chooses the tray of a level: the eight-slot one when the extra slot can be had (the pre-level
// extra-space booster is usable, or the in-level extra-space switch is on), else the seven-slot
// one. The choice is made once and kept for the level.
//
// Main thread only.
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "play/bars/bag_view.h"
#include "play/view/game_view_service.h"

namespace Corvane::GamePlayer::View::CorePlay::Bag {

class BagController : public engine::Behaviour {
public:
    static constexpr std::int32_t ExtraSpaceBooster = 601;

    engine::Ref<BagView> bagView;
    engine::Ref<BagView> bagPlusView;
    // Whether a pre-level booster can be used in this level; none means no pre-level booster.
    std::function<bool(std::int32_t)> canUsePreGamePropById;

    // Initialises the chosen tray and shows it alone.
    void Init(GameViewService* service, std::function<void()> tileAnimationFinished = {},
              std::function<void()> bagChanged = {});
    BagView* GetCurrentBagView();
    bool IsBagPlus() const;
    void PlayHideAnimation();

private:
    engine::Ref<BagView> _currentBagView;
    GameViewService* _service = nullptr;
};

void RegisterBagControllerComponent();

}  // namespace Corvane::GamePlayer::View::CorePlay::Bag
