#pragma once
// Builds a group in code. The builder does not start it: the caller starts its Play routine,
// keeps the group to skip or kill it, and learns of its end through OnEnd.
//
//   auto* asg = AnimationScriptGroupBuilder(go)
//                   .Sequence({flyIn, idle, flyOut})
//                   .SetNextDelay(0.1f)
//                   .OnEnd([] { ... })
//                   .BuildComplete();
//   CoroutineUtil::StartCoroutine(asg->Play());
#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::AnimationScript::Base {

class AnimationScriptGroupBuilder {
public:
    // A new group on `go` that removes itself when it completes.
    explicit AnimationScriptGroupBuilder(engine::GameObject* go);
    explicit AnimationScriptGroupBuilder(AnimationScriptGroup* asg) : _asg(asg) {}

    AnimationScriptGroupBuilder& SetPlayType(AsgPlayType type);
    AnimationScriptGroupBuilder& SetStartDelay(float delay);
    AnimationScriptGroupBuilder& SetNextDelay(float delay);
    // Replace the steps and set Serial or Parallel.
    AnimationScriptGroupBuilder& Sequence(const std::vector<AnimationScriptBase*>& asList);
    AnimationScriptGroupBuilder& Concurrence(const std::vector<AnimationScriptBase*>& asList);
    // A missing step is ignored.
    AnimationScriptGroupBuilder& AddAs(AnimationScriptBase* asb);
    AnimationScriptGroupBuilder& OnStart(std::function<void()> action);
    AnimationScriptGroupBuilder& OnEnd(std::function<void()> action);

    AnimationScriptGroup* BuildComplete() const { return _asg.Get(); }
    int GetNowAsCount() const { return _asg ? _asg->GetMaxIndex() : 0; }

private:
    void SetList(const std::vector<AnimationScriptBase*>& asList);
    engine::Ref<AnimationScriptGroup> _asg;
};

}  // namespace Corvane::AnimationScript::Base
