/*
 * Fills the contest intro's texts, shrinks its panel on short screens and offers a routine that
 * opens it as a popup. RegisterWeeklyContestIntro comes first, at start-up, so the prefab's view
 * class and its parts are known; IArtPrefab::Open then creates the view, whose Start sets the
 * texts before it settles the scale.
 */
#include "activities/contests/weekly_contest/tab/weekly_contest_intro.h"

#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "launch/language/language_manager.h"
#include "ui_kit/layout/layout_control.h"

namespace ArtActivityWeeklyContest {

namespace Art {

float ArtWeeklyIntroPrefab::ScaleFor(float layoutY) {
    // A layout height of 9.36 gives 9.36 / 11.7 = 0.8; 11.7 or 15 gives 1.
    constexpr float standard = 11.7f;
    // No layout height (nothing recorded) keeps the intro as it is rather than shrinking it away.
    return layoutY > 0 && layoutY < standard ? layoutY / standard : 1.0f;
}

void ArtWeeklyIntroPrefab::Start() {
    Gen::WeeklyIntroPrefab::Start();
    auto& language = Basic::Language::LanguageManager::Instance();
    const std::pair<engine::ui::Text*, std::pair<std::int32_t, const char*>> texts[] = {
        {titleText.Get(), {151804, "Vov Ad Avivi Vir"}},
        {desc1.Get(), {151805, "Beat levels on your first try!"}},
        {desc2.Get(), {151806, "Take the lead!"}},
        {desc3.Get(), {151807, "Win Rewards!"}},
        {desc4.Get(), {151808, "Compete with other players!There is a new contest every week!"}},
        {tipText.Get(), {151005, "tap tp continue"}}};
    // A text the prefab leaves unbound is skipped, so the other lines still get theirs.
    for (const auto& [text, id] : texts)
        if (text) text->SetText(language.GetTextWithId(id.first, id.second));
    const float scale = ScaleFor(Infrastructure::Layout::LayoutControl::GetLayoutY(11.7f));
    // At full size the authored localScale stays untouched; below it the scale is overwritten, not
    // multiplied.
    if (scale >= 1) return;
    // The root is the intro's canvas, sized by its scaler; the panel carries the scale.
    engine::GameObject* panel = GetGameObject()->FindChild("Panel");
    (panel ? panel->GetTransform() : GetTransform())->localScale = {scale, scale, scale};
}

}  // namespace Art

namespace Open {

engine::Routine WeeklyContestIntroPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                        IntroResult cb) {
    // The arguments came in by value, so they live in this coroutine's frame and can be moved on
    // even when it runs after the caller has returned.
    engine::Routine open = ArtCore::IArtPrefab::Open<Art::ArtWeeklyIntroPrefab>(
        std::move(ctx), WeeklyContestIntroAddress, std::move(data), std::move(cb), nullptr, {}, true);
    co_yield std::move(open);
}

}  // namespace Open

void RegisterWeeklyContestIntro() {
    View::RegisterWeeklyContestIntroParts();
    Gen::WeeklyIntroPrefab::Register<Art::ArtWeeklyIntroPrefab>();
}

}  // namespace ArtActivityWeeklyContest
