/*
 * Starts and freezes the bottom bar's small animations. The story house is driven through
 * SpinePlayer, whose Play and Stop share SetLooping and differ in the speed they set.
 */
#include "home/view/bottom_bar_animations.h"

#include <exception>
#include <string>

#include "core/platform/coroutine_util.h"
#include "engine/log.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"

namespace Corvane::Home::View {

void PlayButtonAni::PlayAni() {
    auto* group = scriptGroup.Get();
    if (!group) return;
    ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::TileHomeRewardCollectLevel, {});
    QxFramework::CoroutineUtil::StartCoroutine(group->Play());
}

// Sets the animation anew on each call, so Play on a running house starts it over. The returned
// entry is a raw pointer, used at once by the callers and not kept.
engine::fx::TrackEntry* SpinePlayer::SetLooping() {
    auto* skeleton = spineAnimation.Get();
    auto* state = skeleton ? skeleton->AnimationState() : nullptr;
    if (!state || animationAsset.empty()) return nullptr;
    try {
        return state->SetAnimation(0, animationAsset, true).get();
    } catch (const std::exception& e) {
        // A house without that animation stays as it is drawn.
        engine::Debug::LogWarning("SpinePlayer: " + std::string(e.what()));
        return nullptr;
    }
}

void SpinePlayer::Play() {
    if (auto* entry = SetLooping()) {
        entry->SetTrackTime(0);
        entry->SetTimeScale(1);
    }
}

void SpinePlayer::Stop() {
    if (auto* entry = SetLooping()) {
        entry->SetTrackTime(0);
        entry->SetTimeScale(0);
    }
}

// The other two pictures are hidden before indoor2 is checked, so without indoor2 no house shows
// at all.
void StoryEntranceIcon_SmallTown::UpdateIcon(bool isPlay) {
    if (auto* o = outdoor.Get()) o->SetActive(false);
    if (auto* i = indoor1.Get()) i->GetGameObject()->SetActive(false);
    auto* house = indoor2.Get();
    if (!house) return;
    house->GetGameObject()->SetActive(true);
    if (isPlay)
        house->Play();
    else
        house->Stop();
}

}  // namespace Corvane::Home::View
