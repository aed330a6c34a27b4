#pragma once
// The small animations of the bottom bar: the play button's pop when a level reward lands on it
// (PlayButtonAni), a looping skeletal animation that can be frozen at its start (SpinePlayer),
// and the story button's house, which plays while the player can build (StoryEntranceIcon_SmallTown).
// Main thread only.
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/fx/skeleton.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::Home::View {

class PlayButtonAni : public engine::Behaviour {
public:
    // Reports the act TileHomeRewardCollectLevel as the group starts, then plays it.
    void PlayAni();

    engine::Ref<AnimationScript::Base::AnimationScriptGroup> scriptGroup;
};

class SpinePlayer : public engine::Behaviour {
public:
    // The animation on track 0, looping, from its start at full speed.
    void Play();
    // The animation on track 0, looping, at speed 0: frozen at its start.
    void Stop();

    engine::Ref<engine::fx::SkeletonAnimation> spineAnimation;
    std::string animationAsset;

private:
    // The entry set on track 0; null without skeleton data or with an unknown animation.
    engine::fx::TrackEntry* SetLooping();
};

class StoryEntranceIcon_SmallTown : public engine::Behaviour {
public:
    // The indoor house shows; it plays when `isPlay`, else stands still.
    void UpdateIcon(bool isPlay);

    engine::Ref<engine::GameObject> outdoor;
    engine::Ref<SpinePlayer> indoor1;
    engine::Ref<SpinePlayer> indoor2;
};

}  // namespace Corvane::Home::View
