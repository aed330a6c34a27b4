/*
 * Sets the sorting of particle renderers and ties a particle copy to the enabled state of its
 * owner. Both setters work on the canvases from ParticleRendererSortings, so a renderer without an
 * override-sorting canvas is left alone. The generator keeps references to its copy, which a later
 * OnEnable reuses unless OnDisable has removed it.
 */
#include "ui_kit/widgets/tools/particle_tools.h"

#include "engine/game_object.h"
#include "ui_kit/widgets/tools/sort_layer_order.h"
#include "ui_kit/widgets/world_space.h"

namespace Infrastructure::Component {

void ParticleSystemShortCut::SetSortingLayer(const std::string& sortingLayer) {
    for (auto* canvas : ParticleRendererSortings(GetGameObject())) canvas->SetSortingLayerName(sortingLayer);
}

void ParticleSystemShortCut::SetSortingOrder(int sortingOrder) {
    int i = 0;
    for (auto* canvas : ParticleRendererSortings(GetGameObject()))
        canvas->SetSortingOrder(sortingOrder + i++);
}

void ParticleSystemGenerator::OnEnable() {
    if (!_particleSystemPrefab) return;
    // A copy is made when there are no children or the remembered system is gone.
    if (GetGameObject()->ChildCount() == 0 || !_particleSystem) {
        engine::GameObject* copy = _particleSystemPrefab.Instantiate(GetGameObject(), !isLocalPosition);
        if (!copy) return;
        if (isLocalPosition) ArtCore::WorldSpace::SetLocalPosition(copy->GetTransform(), {});
        copy_ = copy;
        _particleSystem = copy->GetComponentInChildren<engine::fx::ParticleSystem>(true);
        // Loop is written before the copy is activated below.
        if (auto* system = _particleSystem.Get()) system->Main().loop = Loop;
        copy->SetActive(true);
    }
    auto* system = _particleSystem.Get();
    // A system with playOnAwake is left to start by itself.
    if (system && !system->Main().playOnAwake && AutoPlay) system->Play();
}

void ParticleSystemGenerator::OnDisable() {
    if (!disableStopParticle) return;
    if (auto* system = _particleSystem.Get())
        system->Stop(engine::fx::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (auto* copy = copy_.Get()) engine::Object::Destroy(copy);
    _particleSystem = nullptr;
    copy_ = nullptr;
}

}  // namespace Infrastructure::Component
