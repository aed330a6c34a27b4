#pragma once
// What the play view asks of the booster bar. The bar itself comes with the boosters' buttons;
// until then the play screen has none and skips these calls.
#include "engine/game_object.h"
#include "play/view/game_view_service.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::View::CorePlay::Bottom {

class IBottomView {
public:
    virtual ~IBottomView() = default;
    virtual void Init(GameViewService* service) = 0;
    // Counts, locks and badges after a tap or a booster use.
    virtual void UpdateView() = 0;
    virtual void AutoLayout(float offset) = 0;
    virtual void PlayHideAnimation() = 0;
    // The button object of a booster; null when the bar has none.
    virtual engine::GameObject* GetPropView(ServerData::Actions::AssetEnum asset) = 0;
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Bottom
