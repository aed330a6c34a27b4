#pragma once
// Hangs a copy of a trail effect on every live particle of the particle system on this object.
// A trail goes as soon as its particle dies, and all go when the system plays anew.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/ref.h"
#include "engine/ui/fx/particles.h"
#include "ui_kit/views/art_view.h"
#include "ui_kit/widgets/object_template.h"

namespace ArtCore {

class ArtParticleSystemTrail : public ArtView {
public:
    ObjectTemplate trailParticleSystem;

    std::size_t TrailCount() const { return particleMatrixs.size(); }

protected:
    void LateUpdate() override;

private:
    engine::fx::ParticleSystem* System();
    void ClearTrails();

    engine::Ref<engine::fx::ParticleSystem> m_System;
    std::vector<engine::fx::Particle> m_Particles;
    std::map<std::uint32_t, engine::Ref<engine::GameObject>> particleMatrixs;
    std::uint32_t systemPlayFlag = 0;
    bool played_ = false;
};

}  // namespace ArtCore
