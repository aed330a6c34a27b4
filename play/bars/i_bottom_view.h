#pragma once
// What the play view and the replay ask of the booster bar.
#include "engine/component.h"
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
    // The button of a booster; null when the bar has none.
    virtual engine::Transform* GetPropButton(ServerData::Actions::AssetEnum propType) = 0;
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Bottom
