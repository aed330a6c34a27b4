#pragma once
// The climb's skeletons: the bee that flies along the track (falling, landing and hovering), and
// its state while a move flies it. Main thread only.
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine::fx {
class SkeletonAnimation;
}

namespace ArtDivozAdudoz::Art {

class ArtDivozAdudozSpine final : public engine::Behaviour {
public:
    static constexpr const char* SpineNameXiaLuo1 = "xialuo1";  // takes off downward
    static constexpr const char* SpineNameXiaLuo2 = "xialuo2";  // lands
    static constexpr const char* SpineNameLoop = "xunhuan";     // hovers

    engine::Ref<engine::fx::SkeletonAnimation> skeletonAnimation;

    // Replaces what plays on track 0; nothing without a skeleton or for a name it lacks.
    void PlayAnimation(std::string_view aniName, bool isLoop);
    // What plays on track 0; empty when nothing does.
    std::string Playing() const;
};

enum class ArtDivozAdudozBeeState { Follow = 0, Animation = 1 };

class ArtDivozAdudozBeeStateHelper final : public engine::Behaviour {
public:
    void SetArtDivozAdudozBeeState(ArtDivozAdudozBeeState state) { _beeState = state; }
    ArtDivozAdudozBeeState GetArtDivozAdudozBeeState() const { return _beeState; }

private:
    ArtDivozAdudozBeeState _beeState = ArtDivozAdudozBeeState::Follow;
};

}  // namespace ArtDivozAdudoz::Art
