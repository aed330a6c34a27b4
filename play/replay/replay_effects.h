#pragma once
// The effects the action replay starts on views of their own: tile particles, the magnet, the
// propellers, the hint bubble, the hammer and glass box of the blockers and the debuff views'
// changes. The replay calls them through this one interface; the views that draw them install
// themselves with SetInstance. Until then ReplayEffectsStandIn is installed: it shows nothing and
// calls every finish at once, so a replay never waits on an effect that is not there.
//
//   IReplayEffects::Instance().PlayMagnet(service, AssetEnum::magneto, finish);
//
// Every `finish` is called exactly once. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "board/data/tile_data.h"
#include "engine/component.h"
#include "play/view/game_view_service.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {

class DebuffView;

enum class TileViewParticleEnum : std::int32_t {
    Split = 0,
    Sand = 1,
    Ice = 2,
    Grass = 3,
    GoldenTile = 4,
    MagicTileShow = 5,
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori

namespace Corvane::GamePlayer::View::ActionHandlers {

using CorePlay::Dori::DebuffView;
using CorePlay::Dori::TileViewParticleEnum;

class IReplayEffects {
public:
    virtual ~IReplayEffects() = default;

    // One tile particle at a world position with a uniform scale; `toState` only for GoldenTile.
    virtual void PlayTileViewParticle(GameViewService& service, float scale, engine::Vector3 targetPos,
                                      TileViewParticleEnum particleEnum, std::int32_t toState) = 0;
    // The same at the debuff view's position and scale. The debuff view calls take a registered
    // view (GamePlayerViewHelper::GetDebuffView), never null.
    virtual void PlayDebuffViewParticle(GameViewService& service, DebuffView* debuffView,
                                        TileViewParticleEnum particleEnum, std::int32_t toState) = 0;
    // The debuff is gone from its tiles.
    virtual void DebuffViewDisappear(DebuffView* debuffView) = 0;
    // The debuff view shows `state`.
    virtual void DebuffViewStateChange(DebuffView* debuffView, std::int32_t state) = 0;
    // The magnet effect of a booster (the super magnet's for super_magneto).
    virtual void PlayMagnet(GameViewService& service, ServerData::Actions::AssetEnum propType,
                            std::function<void()> finish) = 0;
    // One propeller from `formPosition` (world) to each target tile; `finish` once all arrived.
    virtual void PlayPropellerFly(engine::Vector3 formPosition,
                                  const Corvane::Data::TileDataList& targetTiles, GameViewService& service,
                                  std::function<void()> finish) = 0;
    // The hint bubble over a tile.
    virtual void ShowTips(GameViewService& service, const Corvane::Data::TileDataPtr& tileData) = 0;
    // The key from `startPoint` (world) to the locked blocker under `parent`; `finish` when it arrives.
    virtual void PlayGlassBox(engine::Transform* parent, engine::Vector3 startPoint,
                              const Corvane::Data::TileDataPtr& target, std::function<void()> finish) = 0;
    // The hammer from `startPoint` (world) onto the stone under `parent`; `finish` at the impact.
    virtual void PlayHammer(engine::Transform* parent, engine::Vector3 startPoint,
                            const Corvane::Data::TileDataPtr& target, std::function<void()> finish) = 0;

    static IReplayEffects& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<IReplayEffects> effects);
};

class ReplayEffectsStandIn final : public IReplayEffects {
public:
    void PlayTileViewParticle(GameViewService&, float, engine::Vector3, TileViewParticleEnum,
                              std::int32_t) override {}
    void PlayDebuffViewParticle(GameViewService&, DebuffView*, TileViewParticleEnum, std::int32_t) override {}
    void DebuffViewDisappear(DebuffView*) override {}
    void DebuffViewStateChange(DebuffView*, std::int32_t) override {}
    void PlayMagnet(GameViewService&, ServerData::Actions::AssetEnum, std::function<void()> finish) override {
        if (finish) finish();
    }
    void PlayPropellerFly(engine::Vector3, const Corvane::Data::TileDataList&, GameViewService&,
                          std::function<void()> finish) override {
        if (finish) finish();
    }
    void ShowTips(GameViewService&, const Corvane::Data::TileDataPtr&) override {}
    void PlayGlassBox(engine::Transform*, engine::Vector3, const Corvane::Data::TileDataPtr&,
                      std::function<void()> finish) override {
        if (finish) finish();
    }
    void PlayHammer(engine::Transform*, engine::Vector3, const Corvane::Data::TileDataPtr&,
                    std::function<void()> finish) override {
        if (finish) finish();
    }
};

}  // namespace Corvane::GamePlayer::View::ActionHandlers
