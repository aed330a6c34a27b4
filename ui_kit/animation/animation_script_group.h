#pragma once
// A group of steps, itself a step: Serial plays them one after another with `nextDelay` between
// the end of one and the start of the next; Parallel starts them `nextDelay` apart. It completes
// when every entry has completed. Empty or destroyed entries, and steps that another group
// holds, count as completed when their turn comes, so a group never waits on them (an empty
// group completes once its delay has passed). The group refers to its steps but does not own
// them; their plays run on the shared routine host.
#include <vector>

#include "ui_kit/animation/animation_script_base.h"

namespace Corvane::AnimationScript::Base {

class AnimationScriptGroup : public AnimationScriptBase,
                             public IAnimationScriptWait,
                             public IAnimationScriptSkip {
public:
    AsgPlayType playType = AsgPlayType::Serial;
    float nextDelay = 0;
    std::vector<engine::Ref<AnimationScriptBase>> asList;
    // Serial: the entry being played; both: how many entries have completed.
    int _currentIndex = 0;

    engine::Routine Play() override;
    void Kill() override;
    bool CanWait() override;
    void Continue() override;
    bool CanSkip() override;
    void Skip() override;
    // Skips after `nextSkipDelay` (Serial: the current entry; Parallel: each entry in turn, one
    // delay apart). Ends at once unless the group can skip when it starts.
    engine::Routine Skip(float nextSkipDelay);

    void TryPlayByIndex(int i);
    void OnChildCompleted(int index, AnimationScriptBase* child = nullptr);
    int GetMaxIndex() const { return static_cast<int>(asList.size()); }
    AnimationScriptBase* GetCurrentChildBySerial() const;
    static bool CanSkip(AnimationScriptBase* iAss);

private:
    static engine::Routine GroupPlay(engine::Ref<AnimationScriptGroup> self);
    static engine::Routine PlayBySerialOneChileCompleted(engine::Ref<AnimationScriptGroup> self, int index);
    static engine::Routine SkipRoutine(engine::Ref<AnimationScriptGroup> self, float nextSkipDelay);
};

}  // namespace Corvane::AnimationScript::Base
