/*
 * Keeps a map from a particle's random seed to its trail object and brings it in line with the
 * live particles after each frame's updates. The seed serves as the particle's identity because
 * its place in the buffer can change from frame to frame.
 */
#include "ui_kit/widgets/fly/art_particle_system_trail.h"

#include <algorithm>
#include <set>

#include "engine/game_object.h"
#include "ui_kit/views/art_view_extend.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtCore {

engine::fx::ParticleSystem* ArtParticleSystemTrail::System() {
    if (!m_System) m_System = GetComponent<engine::fx::ParticleSystem>();
    return m_System.Get();
}

void ArtParticleSystemTrail::ClearTrails() {
    // Removes every child of this object, so nothing else should be parented here.
    ArtViewExtend::DestroyAllChild(GetTransform());
    particleMatrixs.clear();
}

void ArtParticleSystemTrail::LateUpdate() {
    auto* system = System();
    if (!system) return;
    // A negative limit would turn into a huge unsigned size, so it is raised to 0 first. The
    // buffer only grows.
    const auto capacity = static_cast<std::size_t>(std::max(system->Main().maxParticles, 0));
    if (m_Particles.size() < capacity) m_Particles.resize(capacity);
    // played_ covers the first frame, when systemPlayFlag does not yet hold a seed of the system.
    if (played_ && system->RandomSeed() != systemPlayFlag) ClearTrails();  // played anew
    const int count = system->GetParticles(m_Particles);
    std::set<std::uint32_t> alive;
    for (int i = 0; i < count; ++i) {
        const auto& particle = m_Particles[static_cast<std::size_t>(i)];
        alive.insert(particle.randomSeed);
        // A new seed gets an empty entry, which the next line fills; a trail destroyed from
        // elsewhere is made again the same way.
        auto& trail = particleMatrixs[particle.randomSeed];
        if (!trail) trail = trailParticleSystem.Instantiate(GetGameObject());
        if (auto* go = trail.Get()) {
            go->SetActive(true);
            WorldSpace::SetLocalPosition(go->GetTransform(), {particle.position.x, particle.position.y, 0});
        }
    }
    // A dead particle's trail goes with it.
    std::erase_if(particleMatrixs, [&](auto& entry) {
        if (alive.contains(entry.first)) return false;
        if (auto* go = entry.second.Get()) engine::Object::Destroy(go);
        return true;
    });
    systemPlayFlag = system->RandomSeed();
    played_ = true;
}

}  // namespace ArtCore
