/*
 * Adds the hand-written half of the contest view to its generated prefab class. On waking it
 * writes the default title through the view's keys and, in the art environment, empty lists. Calls
 * about rows go straight to the `popup` behaviour; while that is unbound they return null or do
 * nothing. The animation flag is kept here as well as handed on, because it gates the two rank-up
 * calls.
 */
#include "activities/contests/weekly_contest/tab/art_weekly_contest_popup.h"

#include <string>
#include <utility>
#include <vector>

#include "ui_kit/views/art_list_binding.h"

namespace ArtActivityWeeklyContest {

namespace Art {

void ArtWeeklyContestPopup::Awake() {
    Gen::WeeklyContestPopupPrefab::Awake();
    auto data = Data();
    if (!data) return;
    const auto context = ArtCore::ArtListBinding::NewContext("ArtWeeklyContestPopup.Awake");
    Scheme().title.Set(context, *data, Logic::Object(std::string(DefaultTitle)));
    // The art tools show the empty view; the game fills it.
    if (App::Instance()->Env() == Def::IApp::EnvArt) {
        // One empty list serves both keys, so the art tools show no players and nothing slides in.
        const auto none = Logic::Object::Make<std::vector<Def::WeeklyItem>>();
        Scheme().items.Set(context, *data, none);
        Scheme().nextItems.Set(context, *data, none);
    }
}

void ArtWeeklyContestPopup::SetNeedAnimation(const bool& flag) {
    // Stored even while `popup` is unbound, since SetItemAnimStart and PlayItemAnim test this
    // copy.
    _needAnimation = flag;
    if (popup) popup->SetNeedAnimation(flag);
}

View::ArtActivityWeeklyContestCellView* ArtWeeklyContestPopup::GetItemByIndex(std::int32_t index) const {
    return popup ? popup->GetItemByIndex(index) : nullptr;
}

engine::GameObject* ArtWeeklyContestPopup::GetItemRewardPosition(std::int32_t index) const {
    return popup ? popup->GetItemRewardPosition(index) : nullptr;
}

engine::GameObject* ArtWeeklyContestPopup::GetItemLogoPosition(std::int32_t index) const {
    return popup ? popup->GetItemLogoPosition(index) : nullptr;
}

engine::ui::RectTransform* ArtWeeklyContestPopup::GetItemLogoCollider(std::int32_t index) const {
    return popup ? popup->GetItemLogoCollider(index) : nullptr;
}

void ArtWeeklyContestPopup::SetItemAnimStart(std::int32_t index) {
    if (_needAnimation && popup) popup->SetItemAnimStart(index);
}

void ArtWeeklyContestPopup::PlayItemAnim(std::int32_t index) {
    if (_needAnimation && popup) popup->PlayItemAnim(index);
}

void ArtWeeklyContestPopup::ScrollToIndex(std::int32_t index) {
    if (popup) popup->ScrollToIndex(index);
}

}  // namespace Art

namespace Open {

engine::Routine WeeklyContestTab(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                 ContestResult cb) {
    // The arguments are taken by value and moved on, so the routine keeps no reference to the
    // caller's variables.
    engine::Routine open = ArtCore::IArtPrefab::Open<Art::ArtWeeklyContestPopup>(
        std::move(ctx), WeeklyContestPopupAddress, std::move(data), std::move(cb), nullptr, {}, true);
    co_yield std::move(open);
}

}  // namespace Open

void RegisterWeeklyContestPopup() {
    Gen::WeeklyContestPopupPrefab::Register<Art::ArtWeeklyContestPopup>();
    Gen::WeeklyContestPopupListItemPrefab::Register<Art::ArtWeeklyContestListItem>();
}

}  // namespace ArtActivityWeeklyContest
