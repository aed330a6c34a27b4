#pragma once
// The race screen's banner: its animator shows it with the step, then frames each count as the
// step and the players left count on, or holds a moment after a fall; the finish action runs
// when the banner is done. Main thread only.
#include <cstdint>
#include <functional>

#include "activities/blitz_quest/lava_quest/views/number_change_anim.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"

namespace ArtViziReruv::View {

// What a counter counts: from, to, and the "/max" it shows.
struct NumberChangeData {
    std::int32_t StartNumber = 0;
    std::int32_t EndNumber = 0;
    std::int32_t MaxNumber = 0;
};

class ViziReruvTopAnimView final : public engine::Behaviour {
public:
    static constexpr const char* ShowState = "EffectViziReruvActivityUIPrefab_ani";
    static constexpr const char* LevelInState = "EffectViziReruvActivityUIPrefab_ani2";
    static constexpr const char* LevelOutState = "EffectViziReruvActivityUIPrefab_ani3";
    static constexpr const char* CountInState = "EffectViziReruvActivityUIPrefab_ani4";
    static constexpr const char* CountOutState = "EffectViziReruvActivityUIPrefab_ani5";
    // A fall shows no counts: the banner only holds this long.
    static constexpr float FailEndDelay = 2.0f;

    float endAnimDelay = 0.5f;
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<NumberChangeAnim> levelChangeAnim;
    engine::Ref<NumberChangeAnim> playerChangeAnim;

    void Show();
    void SuccessEndAnim(NumberChangeData levelChangeData, NumberChangeData countChangeData,
                        std::function<void()> finishAction);
    void FailEndAnim(std::function<void()> finishAction);

private:
    engine::Routine PlaySuccessEndAnim(NumberChangeData level, NumberChangeData count,
                                       std::function<void()> finishAction);
    engine::Routine PlayFailEndAnim(std::function<void()> finishAction);
};

// "ViziReruvTopAnimView" (endAnimDelay, animator, levelChangeAnim, playerChangeAnim) and
// "NumberChangeAnim" (numberText, animTime) for the view assets. Once.
void RegisterViziReruvTopAnimView();

}  // namespace ArtViziReruv::View
