#pragma once
// One slot of the tray: the burst that plays where a triple leaves it, and the collect
// animation of the event items the triple brings (a copy of the cell's template per play, which
// destroys itself at its end).
//
//   cell->PlayExplodeParticle(TileView::Match3DelayInterval);
//   cell->PlayNormalCollectAni(TileView::Match3DelayInterval, 400003);
//
// Main thread only.
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "play/effects/tile_view_particle.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::GamePlayer::View::Bag {

class BagCell : public engine::Behaviour {
public:
    using Burst = CorePlay::Dori::TileParticleBurst;

    // The old match style's burst, and the new style's.
    engine::Ref<Burst> explodeParticleA;
    engine::Ref<Burst> explodeParticleB;
    // Made under the cell's parent for each collect; its root's animation script step plays it
    // and a currency view among its children shows the item.
    ArtCore::ObjectTemplate collectAni;

    void PlayExplodeParticle(float delay);
    void PlayNormalCollectAni(float delay, std::int32_t currencyId);

    // The burst the current match style plays; null when the cell has none.
    engine::fx::ParticleSystem* CurrentExplodeParticle();
};

}  // namespace Corvane::GamePlayer::View::Bag
