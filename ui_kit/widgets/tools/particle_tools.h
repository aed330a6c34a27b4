#pragma once
// Particle helpers that view assets carry: ParticleSystemShortCut sets the drawing layer and
// orders of the particle renderers below it (its other fields are authoring settings);
// ParticleSystemGenerator makes a particle effect from a template when its object is enabled and,
// with disableStopParticle, removes it when disabled.
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/fx/particles.h"
#include "ui_kit/widgets/object_template.h"

namespace Infrastructure::Component {

class ParticleSystemShortCut : public engine::Behaviour {
public:
    float Duration = 5;
    bool Loop = true;
    engine::fx::MinMaxValue Delay = 0;

    void SetSortingLayer(const std::string& sortingLayer);
    // The i-th particle renderer found (depth first, from 0) gets sortingOrder + i.
    void SetSortingOrder(int sortingOrder);
};

class ParticleSystemGenerator : public engine::Behaviour {
public:
    ArtCore::ObjectTemplate _particleSystemPrefab;
    bool Loop = false;
    bool AutoPlay = true;
    bool isLocalPosition = true;
    bool disableStopParticle = false;

    engine::fx::ParticleSystem* Instance() const { return _particleSystem.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::fx::ParticleSystem> _particleSystem;
    engine::Ref<engine::GameObject> copy_;
};

}  // namespace Infrastructure::Component
