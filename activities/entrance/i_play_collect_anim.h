#pragma once
// What an entrance icon offers to the home's collect sequence: the items it earned and has not
// shown yet, and the animation group that flies them in.
#include <cstdint>

namespace Corvane::AnimationScript::Base {
class AnimationScriptGroup;
}

namespace Corvane::Activity::Icons::Interface {

class IPlayCollectAnim {
public:
    virtual ~IPlayCollectAnim() = default;
    virtual std::int32_t GetCollectNum() = 0;
    // Null: nothing to play.
    virtual AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t collectNum) = 0;
    // Smaller plays first.
    virtual std::int32_t GetPlayOrder() = 0;
    // Shows the current data and forgets the pending items.
    virtual void OnEndCollectAnim() = 0;
    // Items that come through a feature module's collect plug-in instead.
    virtual bool IsNewCollectAnim() { return false; }
};

// Virtual, so an icon that takes its collect animation from a base reporter and adds the
// foreground step still is one IPlayCollectAnim.
class IPlayCollectAnimForeground : public virtual IPlayCollectAnim {
public:
    virtual void PlayAnimationFromBackToForeground() = 0;
};

}  // namespace Corvane::Activity::Icons::Interface
