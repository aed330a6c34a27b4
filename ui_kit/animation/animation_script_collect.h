#pragma once
// The golden-treasure collect step: plays the animator's "collect" state and completes when it
// has run through, or, while the event's double reward applies, shows the doubled count over
// the step's object and completes when that view reports that its animation has finished.
#include <functional>
#include <memory>

#include "ui_binding/views/i_art_prefab.h"
#include "ui_kit/animation/animation_script_steps.h"

namespace Corvane::AnimationScript::Component {

class AnimationScriptIEnumerator : public AnimationScriptAnimator {
public:
    // The golden-treasure event.
    static constexpr int GoldenTreasureActivityId = 70;
    static constexpr const char* DoubleCollectPrefab =
        "Packages/art.home.ani/Assets/Art/ArtActivityCollectDoublePrefab.prefab";

    void PlayAni() override;
    // Opens the double-collect view (no parent, no progress, the click mask shown).
    engine::Routine Open(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                         ArtCore::OpenResult<ArtCore::IArtPrefab> cb);

private:
    static engine::Routine PlayAniByIEnumerator(engine::Ref<AnimationScriptIEnumerator> self);
    static engine::Routine CreateIPrefab(engine::Ref<AnimationScriptIEnumerator> self);
    static engine::Routine ShowDoubleCollect(engine::Ref<AnimationScriptIEnumerator> self, std::string count,
                                             int direction);
};

}  // namespace Corvane::AnimationScript::Component
