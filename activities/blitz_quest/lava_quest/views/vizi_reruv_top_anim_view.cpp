/*
 * Plays the banner's end sequences as routines started on this component. A success hands the
 * numbers to both counters, then runs the level count and the player count in turn, each between
 * its own in and out state; a failure just waits. The finish action is the last step of either
 * routine. The registration at the end lets view assets build the banner and its counters.
 */
#include "activities/blitz_quest/lava_quest/views/vizi_reruv_top_anim_view.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"
#include "ui_kit/animation/animator_extend.h"

namespace ArtViziReruv::View {

namespace {

// Copies the numbers without showing them; the label changes when the counter is played. Its text
// and time stay as the asset set them.
void Give(const engine::Ref<NumberChangeAnim>& counter, const NumberChangeData& data) {
    if (!counter) return;
    counter->startNumber = data.StartNumber;
    counter->endNumber = data.EndNumber;
    counter->MaxNumber = data.MaxNumber;
}

}  // namespace

void ViziReruvTopAnimView::Show() {
    if (animator) animator->Play(ShowState);
}

void ViziReruvTopAnimView::SuccessEndAnim(NumberChangeData levelChangeData, NumberChangeData countChangeData,
                                          std::function<void()> finishAction) {
    StartRoutine(PlaySuccessEndAnim(levelChangeData, countChangeData, std::move(finishAction)));
}

void ViziReruvTopAnimView::FailEndAnim(std::function<void()> finishAction) {
    StartRoutine(PlayFailEndAnim(std::move(finishAction)));
}

// The parameters are taken by value because a coroutine keeps such copies in its frame. References
// could dangle at the first wait, when SuccessEndAnim has already returned.
engine::Routine ViziReruvTopAnimView::PlaySuccessEndAnim(NumberChangeData level, NumberChangeData count,
                                                         std::function<void()> finishAction) {
    using ArtView::Animation::AnimatorExtend;
    Give(levelChangeAnim, level);
    Give(playerChangeAnim, count);
    engine::WaitSeconds delay(endAnimDelay);
    co_yield std::move(delay);
    // The states frame each count: the step comes in, counts on and goes, then the players left
    // the same way.
    co_yield AnimatorExtend::PlayWaitForComplete(animator.Get(), LevelInState);
    // Playing starts the count and returns its length, so the wait lasts as long as the count and
    // the out state follows it. Without a counter just the count is skipped: the in and out states
    // are still played.
    if (levelChangeAnim) {
        engine::WaitSeconds counting(levelChangeAnim->PlayByMaxNumber());
        co_yield std::move(counting);
    }
    co_yield AnimatorExtend::PlayWaitForComplete(animator.Get(), LevelOutState);
    co_yield AnimatorExtend::PlayWaitForComplete(animator.Get(), CountInState);
    if (playerChangeAnim) {
        engine::WaitSeconds counting(playerChangeAnim->PlayByMaxNumber());
        co_yield std::move(counting);
    }
    co_yield AnimatorExtend::PlayWaitForComplete(animator.Get(), CountOutState);
    if (finishAction) finishAction();
}

engine::Routine ViziReruvTopAnimView::PlayFailEndAnim(std::function<void()> finishAction) {
    engine::WaitSeconds hold(FailEndDelay);
    co_yield std::move(hold);
    if (finishAction) finishAction();
}

void RegisterViziReruvTopAnimView() {
    engine::view::ComponentRegistry::Register<NumberChangeAnim>(
        "NumberChangeAnim", [](engine::Component& c, const engine::view::ComponentFields& f) {
            auto& counter = static_cast<NumberChangeAnim&>(c);
            counter.numberText = f.RefAs<engine::ui::Text>("numberText");
            counter.animTime = static_cast<float>(f.Number("animTime", counter.animTime));
        });
    engine::view::ComponentRegistry::Register<ViziReruvTopAnimView>(
        "ViziReruvTopAnimView", [](engine::Component& c, const engine::view::ComponentFields& f) {
            auto& banner = static_cast<ViziReruvTopAnimView&>(c);
            banner.endAnimDelay = static_cast<float>(f.Number("endAnimDelay", banner.endAnimDelay));
            banner.animator = f.RefAs<engine::anim::Animator>("animator");
            banner.levelChangeAnim = f.RefAs<NumberChangeAnim>("levelChangeAnim");
            banner.playerChangeAnim = f.RefAs<NumberChangeAnim>("playerChangeAnim");
        });
}

}  // namespace ArtViziReruv::View
