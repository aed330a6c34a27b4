#pragma once
// The weekly contest's intro ("ArtWeeklyContestIntro"): the title, four lines on how the contest
// goes, the picture of the contest's look (its "state" key) and the tap to continue, scaled down
// on a short screen. The tab's script opens it from the contest view's intro button.
//
//   co_yield Open::WeeklyContestIntroPopup(ctx, {}, [](ArtWeeklyIntroPrefab* view, auto error) {...});
//
// Main thread only.
#include <exception>
#include <memory>

#include "content/Catalog/Packages/art.activity.weekly.contest/Assets/Art/art_weekly_contest_intro_prefab.h"
#include "engine/routine.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtActivityWeeklyContest {

inline constexpr const char* WeeklyContestIntroAddress =
    "Packages/art.activity.weekly.contest/Assets/Art/ArtWeeklyContestIntro.prefab";

namespace Art {

class ArtWeeklyIntroPrefab final : public Gen::WeeklyIntroPrefab {
public:
    // The intro's scale on a screen whose layout gives `layoutY` for its 11.7 units: smaller
    // only, so it fits a short screen.
    static float ScaleFor(float layoutY);

protected:
    void Start() override;
};

}  // namespace Art

namespace Open {

using IntroResult = ArtCore::OpenResult<Art::ArtWeeklyIntroPrefab>;

engine::Routine WeeklyContestIntroPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                        IntroResult cb);

}  // namespace Open

// The intro's view class and parts. Once, at start-up.
void RegisterWeeklyContestIntro();

}  // namespace ArtActivityWeeklyContest
