#pragma once
// The action replay's effects shown on the play screen's effect views: tile particles, the
// magnet, the propellers, the hint bubble, the hammer and glass box and the debuff views. The
// play view installs it when it starts (IReplayEffects::SetInstance). An effect whose view or
// pool is missing shows nothing and calls its finish at once.
//
// Main thread only.
#include "play/replay/replay_effects.h"

namespace Corvane::GamePlayer::View::CorePlay::Effects {

class ReplayEffectViews final : public ActionHandlers::IReplayEffects {
public:
    using TileViewParticleEnum = ActionHandlers::TileViewParticleEnum;

    void PlayTileViewParticle(GameViewService& service, float scale, engine::Vector3 targetPos,
                              TileViewParticleEnum particleEnum, std::int32_t toState) override;
    void PlayDebuffViewParticle(GameViewService& service, Dori::DebuffView* debuffView,
                                TileViewParticleEnum particleEnum, std::int32_t toState) override;
    void DebuffViewDisappear(Dori::DebuffView* debuffView) override;
    void DebuffViewStateChange(Dori::DebuffView* debuffView, std::int32_t state) override;
    void PlayMagnet(GameViewService& service, ServerData::Actions::AssetEnum propType,
                    std::function<void()> finish) override;
    void PlayPropellerFly(engine::Vector3 formPosition, const Corvane::Data::TileDataList& targetTiles,
                          GameViewService& service, std::function<void()> finish) override;
    void ShowTips(GameViewService& service, const Corvane::Data::TileDataPtr& tileData) override;
    void PlayGlassBox(engine::Transform* parent, engine::Vector3 startPoint,
                      const Corvane::Data::TileDataPtr& target, std::function<void()> finish) override;
    void PlayHammer(engine::Transform* parent, engine::Vector3 startPoint,
                    const Corvane::Data::TileDataPtr& target, std::function<void()> finish) override;
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Effects
