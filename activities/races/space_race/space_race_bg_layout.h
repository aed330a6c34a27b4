#pragma once
// The Space Race rank popup's background on a screen taller than the standard layout: the
// background grows and the track lines stretch with the extra height. Main thread only.
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
}

namespace ActivitySpaceRace {

class ArtSpaceRaceBgLayout final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> bg;
    std::vector<engine::Ref<engine::GameObject>> lines;

    // The scale for a screen `screenHeight` units high; 1 up to the standard height.
    static float ScaleFor(float screenHeight);

protected:
    void Start() override;
};

void RegisterSpaceRaceBgLayout();

}  // namespace ActivitySpaceRace
