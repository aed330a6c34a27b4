/*
 * Counts the score texts up and sails the result boat in two separate routines, both timed from
 * the same rank and rating so that they end together. The registration fills the component's
 * fields from a view asset, which has to happen before PlayAni, because the timings are computed
 * from them there.
 */
#include "activities/races/water_race/water_race_role_animation.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"

namespace Corvane::Activity::Systems::WaterRace {

// Stops a count or sail still running from an earlier play, then shows the child whose index plus
// one is the rank; rank 0 hides every prize.
void WaterRaceRoleAnimation::Reset() {
    StopAllRoutines();
    if (!prize) return;
    for (std::size_t i = 0; i < prize->ChildCount(); ++i)
        prize->Child(i)->SetActive(rank == static_cast<std::int32_t>(i) + 1);
}

void WaterRaceRoleAnimation::PlayAni() {
    Reset();
    StartRoutine(Count(CountStep()));
    StartRoutine(Sail(Duration()));
    AnimationScriptBase::PlayAni();
}

engine::Routine WaterRaceRoleAnimation::Count(float step) {
    // Rating 15 shows 0 to 15, so 16 waits of 0.375 s fill the 6 s of the sail.
    for (std::int32_t i = 0; i <= rating; ++i) {
        for (const auto& text : yachtText)
            if (text) text->SetText(std::to_string(i));
        auto wait = engine::WaitSeconds(step);
        co_yield std::move(wait);
    }
}

engine::Routine WaterRaceRoleAnimation::Sail(float duration) {
    using Infrastructure::Animation::DoTween::DoTweenAnimationExtension;
    if (!yacht) co_return;
    // The tween is timed for the whole course and paused partway: rank 5 with rating 10 sails 4 s
    // of 6 s.
    yacht->duration = FullRun();
    DoTweenAnimationExtension::Play(yacht.Get(), true);
    auto wait = engine::WaitSeconds(duration);
    co_yield std::move(wait);
    // The boat may be gone after the wait, so it is checked again.
    if (yacht) yacht->DOPause();
}

void RegisterWaterRaceRoleAnimation() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<WaterRaceRoleAnimation>(
        "WaterRaceRoleAnimation", [](engine::Component& c, const ComponentFields& f) {
            auto& step = static_cast<WaterRaceRoleAnimation&>(c);
            step.rank = f.Int("rank", step.rank);
            step.rating = f.Int("rating", step.rating);
            step.maxDuration = static_cast<float>(f.Number("maxDuration", step.maxDuration));
            step.rankWeaken = static_cast<float>(f.Number("rankWeaken", step.rankWeaken));
            step.ratingMax = static_cast<float>(f.Number("ratingMax", step.ratingMax));
            step.rankMax = static_cast<float>(f.Number("rankMax", step.rankMax));
            for (auto* text : f.Refs("yachtText"))
                if (auto* t = dynamic_cast<engine::ui::Text*>(text)) step.yachtText.emplace_back(t);
            step.yacht = f.RefAs<Infrastructure::Animation::DoTween::DoTweenAnimation>("yacht");
            step.prize = engine::Ref<engine::GameObject>(f.RefObject("prize"));
        });
}

}  // namespace Corvane::Activity::Systems::WaterRace
