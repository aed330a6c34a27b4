#pragma once
// The boat of a result: counts the score up from 0 while the boat sails the share
// rating / ratingMax of its course, a lower rank sailing a little faster, and shows the prize of
// its rank. The step completes at once; the count and the boat go on.
//
//   rank 5, rating 15: 6 s in steps of 0.375 s; rank 1, rating 15: 4.8 s.
//
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/ref.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/do_tween_animation.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Activity::Systems::WaterRace {

class WaterRaceRoleAnimation : public AnimationScript::Base::AnimationScriptBase {
public:
    std::int32_t rank = 0;
    std::int32_t rating = 0;
    float maxDuration = 6;
    float rankWeaken = 0.3f;
    float ratingMax = 15;
    float rankMax = 5;
    std::vector<engine::Ref<engine::ui::Text>> yachtText;
    engine::Ref<Infrastructure::Animation::DoTween::DoTweenAnimation> yacht;
    // Its children are the prizes of ranks 1, 2, 3 ... in order.
    engine::Ref<engine::GameObject> prize;

    void PlayAni() override;
    void Reset();
    // The boat's whole course for the rank, and the part of it this rating sails.
    float FullRun() const { return maxDuration - rankWeaken * (rankMax - static_cast<float>(rank)); }
    float Duration() const {
        return ratingMax != 0 ? FullRun() * static_cast<float>(rating) / ratingMax : 0.0f;
    }
    // The wait between two counts.
    float CountStep() const { return Duration() / static_cast<float>(rating + 1); }

private:
    engine::Routine Count(float step);
    engine::Routine Sail(float duration);
};

// The component for view assets ("WaterRaceRoleAnimation"). Once.
void RegisterWaterRaceRoleAnimation();

}  // namespace Corvane::Activity::Systems::WaterRace
