/*
 * Plays the end or the state change of debuffs by handing each debuff's view to the installed
 * effects. Both handlers walk their model's list in one pass, skip null entries and those without
 * a view, and call `finish` once after the loop. Neither waits for a particle or a disappearing
 * view, so the next action starts while these are still showing.
 */
#include "play/replay/debuff_action_handlers.h"

#include "board/data/tile_type_values.h"
#include "play/replay/replay_effects.h"
#include "play/replay/replay_views.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/audio/vibration_manager.h"

namespace Corvane::GamePlayer::View::ActionHandlers::Debuff {

namespace {

using Corvane::Data::TileTypeValues;
using Data::ActionModels::Debuff::DebuffRemoveActionModel;
using Data::ActionModels::Debuff::DebuffStateChangeActionModel;
using Infrastructure::Audio::AudioManager;
using Infrastructure::Vibration::VibrationManager;
using Infrastructure::Vibration::VibrationUtil;
using namespace ReplayViews;

// A null `sound` also drops the vibration, so the particle is all that plays. The particle's state
// argument is 0 because only GoldenTile uses it.
void Break(GameViewService& service, DebuffView* view, const char* sound, TileViewParticleEnum particle) {
    if (sound) {
        AudioManager::Instance().PlayWithKey(sound, false);
        VibrationManager::Instance().PlayVibration(VibrationUtil::GetStrongType(), 0);
    }
    IReplayEffects::Instance().PlayDebuffViewParticle(service, view, particle, 0);
}

}  // namespace

void DebuffRemoveActionHandler::HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                                             std::function<void()> finish) {
    auto& model = ModelOf<DebuffRemoveActionModel>(actionModel);
    auto& effects = IReplayEffects::Instance();
    for (const auto& debuff : model.RemoveDebuffDatas) {
        auto* view = debuff ? GamePlayerViewHelper::GetDebuffView(debuff) : nullptr;
        if (!view) continue;
        switch (debuff->DebuffId()) {
            case TileTypeValues::DebuffSandId:
                Break(service, view, "coreplay_enemy_sand", TileViewParticleEnum::Sand);
                break;
            case TileTypeValues::DebuffIceId:
                Break(service, view, "coreplay_enemy_ice", TileViewParticleEnum::Ice);
                break;
            case TileTypeValues::DebuffGrassId:
                Break(service, view, nullptr, TileViewParticleEnum::Grass);
                break;
            // An id not listed gets no sound or particle, but its view still disappears below the
            // switch.
            default:
                break;
        }
        effects.DebuffViewDisappear(view);
    }
    finish();
}

void DebuffStateChangeActionHandler::HandleAction(const TileActionModelPtr& actionModel,
                                                  GameViewService& service, std::function<void()> finish) {
    auto& model = ModelOf<DebuffStateChangeActionModel>(actionModel);
    auto& effects = IReplayEffects::Instance();
    for (const auto& debuff : model.StateChangedDebuffDatas) {
        auto* view = debuff ? GamePlayerViewHelper::GetDebuffView(debuff) : nullptr;
        if (!view) continue;
        // Read once per debuff, so that the view and the particle show the same state even when
        // the model moves on later.
        const auto state = debuff->TryGetStateHistory();
        // Below 1 nothing is left to show: state 2 switches the view to 2, while state 0 removes
        // it. The particle follows in both cases and is given that same number.
        if (state < 1)
            effects.DebuffViewDisappear(view);
        else
            effects.DebuffViewStateChange(view, state);
        effects.PlayDebuffViewParticle(service, view, TileViewParticleEnum::GoldenTile, state);
    }
    finish();
}

}  // namespace Corvane::GamePlayer::View::ActionHandlers::Debuff
