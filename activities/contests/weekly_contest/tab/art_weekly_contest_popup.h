#pragma once
// The weekly contest's view ("ArtWeeklyContestPopup") and its table rows, generated from their
// view assets: the keys "items" and "nextItems" (the players, the next list sliding in), "title",
// "finishButtonText", "isFinish", "topItemType", "needAnimation" and "updateAnimItem", and the
// actions "actionOnClickBox" {"rewardIndex"}, "actionOnClickTeam" {"teamIndex"},
// "actionOnClickFinishButton" and "actionOnClickIntroButton". The tab's script opens it.
//
//   co_yield Open::WeeklyContestTab(ctx, Logic::Object(Logic::Dictionary{}),
//                                   [](Art::ArtWeeklyContestPopup* view, std::exception_ptr e) {...});
//
// Main thread only.
#include <cstdint>
#include <exception>
#include <memory>

#include "activities/contests/weekly_contest/tab/art_activity_weekly_contest.h"
#include "content/Catalog/Packages/art.activity.weekly.contest/Assets/Art/art_weekly_contest_list_item_prefab.h"
#include "content/Catalog/Packages/art.activity.weekly.contest/Assets/Art/art_weekly_contest_popup_prefab.h"
#include "engine/routine.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtActivityWeeklyContest {

namespace Art {

class ArtWeeklyContestPopup final : public Gen::WeeklyContestPopupPrefab {
public:
    static constexpr const char* DefaultTitle = "Vorivi Vavidiv";

    void SetNeedAnimation(const bool& flag) override;
    bool NeedAnimation() const { return _needAnimation; }

    // Row operations of the tab, on the contest behaviour (`popup`).
    View::ArtActivityWeeklyContestCellView* GetItemByIndex(std::int32_t index) const;
    engine::GameObject* GetItemRewardPosition(std::int32_t index) const;
    engine::GameObject* GetItemLogoPosition(std::int32_t index) const;
    engine::ui::RectTransform* GetItemLogoCollider(std::int32_t index) const;
    void SetItemAnimStart(std::int32_t index);
    void PlayItemAnim(std::int32_t index);
    void ScrollToIndex(std::int32_t index);

protected:
    void Awake() override;

private:
    bool _needAnimation = false;
};

class ArtWeeklyContestListItem final : public Gen::WeeklyContestPopupListItemPrefab {};

}  // namespace Art

namespace Open {

using ContestResult = ArtCore::OpenResult<Art::ArtWeeklyContestPopup>;

engine::Routine WeeklyContestTab(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                 ContestResult cb);

}  // namespace Open

// The contest view's classes. Once, at start-up.
void RegisterWeeklyContestPopup();

}  // namespace ArtActivityWeeklyContest
