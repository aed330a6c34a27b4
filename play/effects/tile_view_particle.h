#pragma once
// The short particle effects on tiles: a tile bursting, sand, ice or grass breaking off, the
// golden shell losing a state and a magic tile arriving. Each play takes an effect object from
// its pool at a world position and returns it when the particles have died.
//
//   TileViewParticleHelper::PlayTileViewParticle(service, view->GetScale(), at, TileViewParticleEnum::Sand,
//   0);
//
// TileParticleBurst makes the particle system of one effect from a few settings of the asset:
// one burst of squares that fly out, shrink and fade. Main thread only.
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "play/replay/replay_effects.h"
#include "play/view/game_view_service.h"
#include "ui_kit/components/particle_callback.h"
#include "ui_kit/pools/recyclable.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {

class TileParticleBurst : public engine::Behaviour {
public:
    int count = 12;
    float lifetime = 0.5f;
    float speed = 2;
    float size = 0.25f;
    engine::ui::Color color = engine::ui::Color::White();

    // The system, made on first use.
    engine::fx::ParticleSystem* System();

protected:
    void Awake() override { System(); }

private:
    engine::Ref<engine::fx::ParticleSystem> _system;
};

class TileViewParticle : public Infrastructure::Recyclable::RecyclableMono {
public:
    using ParticleView = Infrastructure::Component::Particles::ParticleView;
    using StateParticleView = Infrastructure::Component::Particles::StateParticleView;

    engine::Ref<ParticleView> splitParticleView;
    engine::Ref<ParticleView> sandParticleView;
    engine::Ref<ParticleView> iceParticleView;
    engine::Ref<ParticleView> grassParticleView;
    engine::Ref<ParticleView> magicTileShowParticleView;
    // One particle per state, by state number.
    engine::Ref<StateParticleView> goldenTileParticleView;

    Infrastructure::Recyclable::RecyclablePoolName GetPoolId() const override {
        return Infrastructure::Recyclable::RecyclablePoolName::TileViewParticlePool;
    }
    void OnRecyclableFetched() override { GetGameObject()->SetActive(true); }
    void OnRecyclableRecycled() override;
    void OnRecyclableDestroy() override {}

    void PlaySplitParticle(std::function<void()> callback);
    void PlaySandParticle(std::function<void()> callback);
    void PlayIceParticle(std::function<void()> callback);
    void PlayGrassParticle(std::function<void()> callback);
    void PlayMagicTileShowParticle(std::function<void()> callback);
    // Reports the shell's break and plays the state's particle; a state without one calls back at once.
    void PlayGoldenTileParticle(std::int32_t toState, std::function<void()> callback);
};

class TileViewParticleHelper {
public:
    TileViewParticleHelper() = delete;
    // std::out_of_range naming "particleEnum" for a kind outside the enumeration.
    static void PlayTileViewParticle(GameViewService& service, float scale, engine::Vector3 targetPos,
                                     TileViewParticleEnum particleEnum, std::int32_t toState);
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori
