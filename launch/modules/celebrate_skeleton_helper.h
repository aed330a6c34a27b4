#pragma once
// A developer preview of the three-phase celebration animation: in a scene that carries it, the
// keys A, S and D play the entry, the loop and the exit as they are meant to run (the loop
// looping), and Q, W and E play them the other way (the entry and the exit looping, the loop once).
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/fx/skeleton.h"

namespace Corvane::Launch {

class CelebrateSkeletonHelper : public engine::Behaviour {
public:
    engine::Ref<engine::fx::SkeletonAnimation> skeletonAnimation;
    std::vector<std::string> animNames{"chuxian", "xunhuan", "tuichu"};

    // The animation at `index` (clamped into the list), looping when asked. Nothing without an
    // animation or names.
    void Play(int index, bool isLoop);

protected:
    void Update() override;
};

// The preview as view assets name it.
void RegisterCelebrateSkeletonHelper();

}  // namespace Corvane::Launch
