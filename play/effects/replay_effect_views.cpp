/*
 * Hands each effect of the action replay to the helper or pooled view that plays it. The class
 * keeps no state: the service, the parent and the finish callback come with each call. Magnet,
 * propellers, tips and particles go to their static helpers, which find the effect parent
 * themselves. The glass box and the hammer are taken from their pools here, under the parent the
 * caller gives.
 */
#include "play/effects/replay_effect_views.h"

#include <utility>

#include "engine/game_object.h"
#include "play/effects/debuff_view.h"
#include "play/effects/effect_pool.h"
#include "play/effects/glass_box_view.h"
#include "play/effects/hammer_view.h"
#include "play/effects/magnet_view.h"
#include "play/effects/propeller_view.h"
#include "play/effects/tile_tips.h"
#include "play/effects/tile_view_particle.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Effects {

namespace {

using Infrastructure::Recyclable::RecyclablePoolName;

}  // namespace

// A kind outside the enumeration throws std::out_of_range from the helper, and nothing here
// catches it.
void ReplayEffectViews::PlayTileViewParticle(GameViewService& service, float scale, engine::Vector3 targetPos,
                                             TileViewParticleEnum particleEnum, std::int32_t toState) {
    Dori::TileViewParticleHelper::PlayTileViewParticle(service, scale, targetPos, particleEnum, toState);
}

void ReplayEffectViews::PlayDebuffViewParticle(GameViewService& service, Dori::DebuffView* debuffView,
                                               TileViewParticleEnum particleEnum, std::int32_t toState) {
    // Without a view there is no scale or position to play at, so the particle is dropped.
    if (!debuffView) return;
    Dori::TileViewParticleHelper::PlayTileViewParticle(
        service, debuffView->GetScale(), ArtCore::WorldSpace::Position(debuffView->GetTransform()),
        particleEnum, toState);
}

void ReplayEffectViews::DebuffViewDisappear(Dori::DebuffView* debuffView) {
    if (debuffView) debuffView->SandDisappearAnimation();
}

void ReplayEffectViews::DebuffViewStateChange(Dori::DebuffView* debuffView, std::int32_t state) {
    if (debuffView) debuffView->StateChange(state);
}

void ReplayEffectViews::PlayMagnet(GameViewService& service, ServerData::Actions::AssetEnum propType,
                                   std::function<void()> finish) {
    Prop::Magnet::MagnetViewHelper::Play(service, propType, std::move(finish));
}

void ReplayEffectViews::PlayPropellerFly(engine::Vector3 formPosition,
                                         const Corvane::Data::TileDataList& targetTiles,
                                         GameViewService& service, std::function<void()> finish) {
    Dori::TileAsset::Bomb::PropellerViewHelper::PlayFlyAnimation(formPosition, targetTiles, service,
                                                                 std::move(finish));
}

void ReplayEffectViews::ShowTips(GameViewService& service, const Corvane::Data::TileDataPtr& tileData) {
    Dori::TileAsset::Tips::TileTipsHelper::ShowTips(service, tileData);
}

// The replay waits on finish, so it is either moved into the box or called here, not both.
void ReplayEffectViews::PlayGlassBox(engine::Transform* parent, engine::Vector3 startPoint,
                                     const Corvane::Data::TileDataPtr& target, std::function<void()> finish) {
    using Dori::TileAsset::GlassBox::GlassBoxView;
    auto* box = parent ? TakePooled<GlassBoxView>(RecyclablePoolName::GlassBoxPool, parent->GetGameObject())
                       : nullptr;
    // Reached without a parent and also when the pool gives no box.
    if (!box) {
        if (finish) finish();
        return;
    }
    // The start point goes into Play, unlike the hammer's, which is set on the transform
    // beforehand.
    box->Play(startPoint, target, std::move(finish));
}

void ReplayEffectViews::PlayHammer(engine::Transform* parent, engine::Vector3 startPoint,
                                   const Corvane::Data::TileDataPtr& target, std::function<void()> finish) {
    using Dori::TileAsset::Hammer::HammerView;
    auto* hammer = parent
                       ? TakePooled<HammerView>(RecyclablePoolName::HammerViewPool, parent->GetGameObject())
                       : nullptr;
    if (!hammer) {
        if (finish) finish();
        return;
    }
    // Play gets no start point, so the hammer has to stand at its place before it begins.
    ArtCore::WorldSpace::SetPosition(hammer->GetTransform(), startPoint);
    hammer->Play(target, std::move(finish));
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Effects
