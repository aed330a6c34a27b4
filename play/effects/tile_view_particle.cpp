/*
 * Plays short particle effects at a world position with objects borrowed from a pool. The helper
 * takes a TileViewParticle, places and scales it, and starts the one view that fits the kind,
 * passing a callback that recycles the object. Each Play method turns its view on and hands that
 * callback down, and recycling turns the views off again. Apart from that, TileParticleBurst
 * builds a particle system from its settings once and keeps it.
 */
#include "play/effects/tile_view_particle.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/fx/particles.h"
#include "play/board_view/checker_board_view.h"
#include "play/effects/effect_pool.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/vibration_manager.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {

namespace {

using Infrastructure::Recyclable::RecyclableGameObjectManager;
using Infrastructure::Recyclable::RecyclablePoolName;

void Play(const engine::Ref<TileViewParticle::ParticleView>& view, std::function<void()> callback) {
    auto* v = view.Get();
    // A view that is not set counts as finished, so the pooled object goes back at once.
    if (!v) {
        if (callback) callback();
        return;
    }
    // Recycling left the object inactive, so it is turned on before it plays.
    v->GetGameObject()->SetActive(true);
    v->Play(std::move(callback));
}

void Hide(const engine::Ref<TileViewParticle::ParticleView>& view) {
    if (auto* v = view.Get()) v->GetGameObject()->SetActive(false);
}

}  // namespace

// Reuses the components already on the object and adds those it lacks. The settings are read only
// on the first call; changing count or color afterwards has no effect on the finished system.
engine::fx::ParticleSystem* TileParticleBurst::System() {
    if (_system) return _system.Get();
    auto* object = GetGameObject();
    auto* system = object->GetComponent<engine::fx::ParticleSystem>();
    if (!system) system = object->AddComponent<engine::fx::ParticleSystem>();
    if (!object->GetComponent<engine::fx::ParticleSystemRenderer>()) {
        auto* renderer = object->AddComponent<engine::fx::ParticleSystemRenderer>();
        // Keeps the particles from catching presses meant for what lies under them.
        renderer->SetRaycastTarget(false);
    }
    auto& main = system->Main();
    main.playOnAwake = false;
    main.loop = false;
    main.duration = lifetime;
    // Each range runs from a fraction to the full setting. The defaults give lifetimes of 0.3 to
    // 0.5 s, speeds of 1 to 2 and sizes of 0.15 to 0.25.
    main.startLifetime = engine::fx::MinMaxValue(lifetime * 0.6f, lifetime);
    main.startSpeed = engine::fx::MinMaxValue(speed * 0.5f, speed);
    main.startSize = engine::fx::MinMaxValue(size * 0.6f, size);
    main.startRotation = engine::fx::MinMaxValue(0, 90);
    main.startColor = main.startColor2 = color;
    // The cap equals the burst, so one burst fits exactly.
    main.maxParticles = count;
    auto& emission = system->Emission();
    // No steady stream: the whole count, 12 by default, comes out at time 0.
    emission.rateOverTime = 0;
    emission.bursts = {{0, count}};
    system->Shape().radius = size;
    system->SizeOverLifetime().enabled = true;
    // A particle of size 0.25 shrinks to 0.05 by its end.
    system->SizeOverLifetime().endMultiplier = 0.2f;
    auto& fade = system->ColorOverLifetime();
    fade.enabled = true;
    fade.startColor = engine::ui::Color::White();
    fade.endColor = engine::ui::Color::Clear();
    // The callback on the same object may have woken first and found no system.
    if (auto* callback = object->GetComponent<Infrastructure::Component::Particles::ParticleCallback>())
        if (!callback->ps) callback->ps = system;
    _system = system;
    return system;
}

void TileViewParticle::OnRecyclableRecycled() {
    // A play turns on just its own view, so without this a reused object could show the split of
    // one tile beside the ice of the next.
    for (auto* view : {&splitParticleView, &sandParticleView, &iceParticleView, &grassParticleView,
                       &magicTileShowParticleView})
        Hide(*view);
    GetGameObject()->SetActive(false);
}

void TileViewParticle::PlaySplitParticle(std::function<void()> callback) {
    Play(splitParticleView, std::move(callback));
}

void TileViewParticle::PlaySandParticle(std::function<void()> callback) {
    Play(sandParticleView, std::move(callback));
}

void TileViewParticle::PlayIceParticle(std::function<void()> callback) {
    Play(iceParticleView, std::move(callback));
}

void TileViewParticle::PlayGrassParticle(std::function<void()> callback) {
    Play(grassParticleView, std::move(callback));
}

void TileViewParticle::PlayMagicTileShowParticle(std::function<void()> callback) {
    Play(magicTileShowParticleView, std::move(callback));
}

void TileViewParticle::PlayGoldenTileParticle(std::int32_t toState, std::function<void()> callback) {
    // The report and the vibration come before the view is looked up, so they happen even when
    // there is no particle to show.
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileGameEnemyGoldenTileBroken, {});
    Infrastructure::Vibration::VibrationManager::Instance().PlayVibration(
        Infrastructure::Vibration::VibrationUtil::GetStrongType(), 0);
    auto* golden = goldenTileParticleView.Get();
    if (!golden) {
        if (callback) callback();
        return;
    }
    golden->GetGameObject()->SetActive(true);
    golden->Play(toState, std::move(callback));
}

void TileViewParticleHelper::PlayTileViewParticle(GameViewService& service, float scale,
                                                  engine::Vector3 targetPos,
                                                  TileViewParticleEnum particleEnum, std::int32_t toState) {
    const auto kind = static_cast<std::int32_t>(particleEnum);
    // Treats Split as the lowest and MagicTileShow as the highest kind. A kind added beyond them
    // needs this range widened as well as a case below. The check comes first, so a bad kind
    // throws even when there is no board.
    if (kind < static_cast<std::int32_t>(TileViewParticleEnum::Split) ||
        kind > static_cast<std::int32_t>(TileViewParticleEnum::MagicTileShow)) {
        std::string message = "particleEnum: no tile particle of kind ";
        message += std::to_string(kind);
        throw std::out_of_range(message);
    }
    auto* board = service.GetObj<CheckerBoard::ICheckerBoardView>();
    auto* parent = board ? board->GetEffectParentView() : nullptr;
    if (!parent) return;
    // Fetching turns the object on through OnRecyclableFetched.
    auto* particle = Effects::TakePooled<TileViewParticle>(RecyclablePoolName::TileViewParticlePool,
                                                           parent->GetGameObject());
    if (!particle) return;
    auto* object = particle->GetGameObject();
    // Position and scale are set before the play, so the burst starts at the tile and in its size.
    ArtCore::WorldSpace::SetPosition(object->GetTransform(), targetPos);
    object->GetTransform()->localScale = {scale, scale, scale};
    engine::Ref<TileViewParticle> self = particle;
    // Holds a Ref because the object may be destroyed before its particles end; then there is
    // nothing to return.
    auto done = [self] {
        if (self)
            RecyclableGameObjectManager::Instance()->RecycleObject(self->GetPoolId(), self->GetGameObject());
    };
    // With its view missing a play calls done before it returns, so the particle may already be
    // back in the pool after this switch and must not be used there. There is no default: a kind
    // without a case would never return its object.
    switch (particleEnum) {
        case TileViewParticleEnum::Split:
            particle->PlaySplitParticle(std::move(done));
            break;
        case TileViewParticleEnum::Sand:
            particle->PlaySandParticle(std::move(done));
            break;
        case TileViewParticleEnum::Ice:
            particle->PlayIceParticle(std::move(done));
            break;
        case TileViewParticleEnum::Grass:
            particle->PlayGrassParticle(std::move(done));
            break;
        case TileViewParticleEnum::GoldenTile:
            particle->PlayGoldenTileParticle(toState, std::move(done));
            break;
        case TileViewParticleEnum::MagicTileShow:
            particle->PlayMagicTileShowParticle(std::move(done));
            break;
    }
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori
