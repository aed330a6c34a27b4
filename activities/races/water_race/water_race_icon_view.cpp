/*
 * Drives the boat race's entrance icon in its classic and art looks. A refresh picks the look,
 * opens the art view on first use, fills in the status and then updates rank and count unless
 * points are still to fly in. The stored item count is the link between refresh and animation: the
 * gap between it and the player's score is what flies, and closing that gap lets refreshes update
 * the rank again. The art view opens in a routine that refreshes the icon once it is ready. Taps
 * on both looks end in the same handler, which picks a window by race state.
 */
#include "activities/races/water_race/water_race_icon_view.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "activities/entrance/activity_collect_anim_views.h"
#include "activities/entrance/activity_icons.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "activities/races/water_race/art/art_water_race_icon.h"
#include "activities/races/water_race/water_race_popups.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/network_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/outlet/icon_slot_fit.h"
#include "home/tile_art/activity_icon_open.h"
#include "home/tile_art/icon_data.h"
#include "state/rules/request.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/open_into.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::Activity::Systems::WaterRace {

namespace {

using ArtActivityWaterRace::Art::ArtWaterRaceIcon;
using ArtTile::ArtActivityIcon::IconData;
using Entrance::Ui::ActivityEntranceLocation;
using Entrance::Ui::ActivityUpdateSource;
using ServerData::Requests::Request;
using ServerData::Requests::ActivityRelated::ActivityType;
using ServerData::Requests::ActivityRelated::Enums::ActivityState;
using ServerData::Requests::ActivityRelated::System::Interface::IInfo;

constexpr const char* IconDataRoute = "ArtWaterRaceDetailPrefab.Open";
constexpr const char* OpenIconRoute = "WaterRaceIconView.OpenNewIcon";

// This helper and the next skip missing references, so a view may lack some of the fields.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// This helper and the next two fetch the race system on each call and answer with an empty string,
// 0 or null when there is none.
std::string FinishReward() {
    auto system = WaterRacePopupHelper::System();
    return system ? system->GetFinishReward() : std::string();
}

std::int32_t Unclaimed() {
    auto system = WaterRacePopupHelper::System();
    return system ? system->GetUnclaimedRewardCount() : 0;
}

Rules::RowPtr CurrentPlayer() {
    auto system = WaterRacePopupHelper::System();
    return system ? system->GetCurrentPlayer() : nullptr;
}

// Throws when there is no boot, so callers need a catch. Both callers in this file build their
// context inside a try block.
std::shared_ptr<Logic::Pb::IRouteContext> NewRoute(const std::string& name) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("no boot");
    return boot->NewContext(name, "");
}

}  // namespace

bool WaterRaceIconView::IsNewIcon() {
    return WaterRacePopupHelper::IsNewIcon();
}

// The count takes the present score as its starting point, so points earned before the icon
// existed do not fly in.
void WaterRaceIconView::Init() {
    activityType = WaterRacePopupHelper::ActivityId;
    UpdateItemCount();
    SetIconType();
}

void WaterRaceIconView::OpenNewIconOnce() {
    // The flag covers the time between the start of the opening and its result. Without it, each
    // refresh in that time would start another opening.
    if (newIconUI || opening_ || newIconUIPath.empty() || !newIcon) return;
    opening_ = true;
    // The entrance initialises its icons while they are parked and inactive.
    RuvelCoroutine::StartCoroutine(OpenNewIcon(engine::Ref<WaterRaceIconView>(this)));
}

bool WaterRaceIconView::IconEnabled() {
    return WaterRacePopupHelper::State() != ActivityState::NotEnable;
}

std::vector<ActivityUpdateSource> WaterRaceIconView::GetNeedUpdateSources() {
    return {ActivityUpdateSource::WaterRaceInit, ActivityUpdateSource::WaterRaceOpenPopup,
            ActivityUpdateSource::WaterRaceStateChange, ActivityUpdateSource::WaterRaceSystemState};
}

// Without a current player the last count stays.
void WaterRaceIconView::UpdateItemCount() {
    if (auto player = CurrentPlayer()) _itemCount = player->GetClientNowScore();
}

void WaterRaceIconView::SetIconType() {
    // The art icon opens when its look is first shown; one that failed to open is tried again at
    // the next refresh.
    if (IsNewIcon()) OpenNewIconOnce();
    const std::string uiType = WaterRacePopupHelper::UiType();
    // The look is switched only when the UI type changes; an empty stored type means that nothing
    // has been shown yet. This return comes after the opening attempt above, so a retry does not
    // depend on a change of type.
    if (!_uiType.empty() && _uiType == uiType) return;
    const bool art = IsNewIcon();
    Show(oldIcon, !art);
    Show(newIcon, art);
    _uiType = uiType;
}

// Called at refreshes and also by OpenNewIcon, since data for the art icon cannot be shown before
// its view exists.
void WaterRaceIconView::UpdateUi() {
    SetIconType();
    if (!IsNewIcon()) {
        UpdateClassic();
    } else {
        ShowIconData();
    }
    // Points still to fly in keep the rank and the count they had.
    if (GetCollectNum() < 1) {
        UpdateItemCount();
        UpdateRank();
    }
}

void WaterRaceIconView::UpdateClassic() {
    const auto state = WaterRacePopupHelper::State();
    const std::string reward = FinishReward();
    Show(exclamationLeft, false);
    Show(exclamationRight, false);
    // The mark shows when the race is not Active and no reward is waiting. An icon at the right
    // entrance uses the left mark, any other the right one; both were hidden above, so a mark from
    // an earlier state cannot remain.
    if (state != ActivityState::Active && reward.empty())
        Show(activityEntranceLocation == ActivityEntranceLocation::Right ? exclamationLeft : exclamationRight,
             true);
    if (timerView) timerView->Init(WaterRacePopupHelper::ActivityId, nullptr);
    // An ended race shows "OPEN" while a reward is waiting and "Finished" otherwise. Of the two
    // backgrounds, each branch shows exactly one.
    if (state == ActivityState::Expired || state == ActivityState::Completed) {
        const bool open = !reward.empty();
        if (!open) {
            const std::string finished = WaterRacePopupHelper::Text(151309, "Finished");
            SetText(finishText, finished);
            SetText(finishShadowText, finished);
        } else {
            SetText(openText, WaterRacePopupHelper::Text(151101, "OPEN"));
        }
        Show(finishBg, !open);
        Show(openBg, open);
    } else {
        Show(finishBg, true);
        Show(openBg, false);
    }
}

// Collects the race's state into one value for the art icon without changing the icon itself.
// Fields with no source, such as the countdown without a loop, keep their defaults.
IconData WaterRaceIconView::BuildIconData() {
    const auto state = WaterRacePopupHelper::State();
    const std::int32_t unclaimed = Unclaimed();
    IconData data;
    data.Id = activityType;
    auto info = Request::GetInfo<IInfo>(ActivityType::WaterRace);
    // The end time is cut from milliseconds to whole seconds before the cast, because present-day
    // Unix milliseconds do not fit into 32 bits.
    if (auto loop = info ? info->GetLoopInfo() : nullptr)
        data.CountdownTime =
            static_cast<std::int32_t>(QxFramework::DateTimeUtils::DateTimeToUnixMs(loop->EndTime) / 1000);
    // Text and type are chosen separately but must agree. Completed with 2 unclaimed rewards gives
    // "Open" and the open type; with 0 it gives "Finished" and the activity type. Active and
    // CanJoin set no text and use the countdown type.
    if (state == ActivityState::Expired)
        data.StatusText = WaterRacePopupHelper::Text(151103, "Finished");
    else if (state == ActivityState::Completed)
        data.StatusText = unclaimed < 1 ? WaterRacePopupHelper::Text(151103, "Finished")
                                        : WaterRacePopupHelper::Text(151101, "Open");
    if (state == ActivityState::Active || state == ActivityState::CanJoin)
        data.StatusUiType = IconData::StatusUiTypeCountdown;
    else if (state == ActivityState::Completed && unclaimed > 0)
        data.StatusUiType = IconData::StatusUiTypeOpen;
    else
        data.StatusUiType = IconData::StatusUiTypeActivity;
    data.AngleMaskDirection = Icons::AngleMaskDirectionOf(activityEntranceLocation);
    const bool warning = state == ActivityState::CanJoin || state == ActivityState::Expired ||
                         (state == ActivityState::Completed && unclaimed < 1);
    data.AngleMaskType = warning ? IconData::AngleMaskTypeWarning : IconData::AngleMaskTypeNoReward;
    auto player = CurrentPlayer();
    data.Rank = player ? player->Rank : 0;
    // Depends on the order of the ActivityState values: the rank shows for those that come after
    // CanJoin.
    data.ShowRank = state > ActivityState::CanJoin;
    data.ActivityType = IconData::ActivityTypePvp;
    return data;
}

void WaterRaceIconView::ShowIconData() {
    // Until the art view is open there is nothing to fill. OpenNewIcon refreshes the icon
    // afterwards, so the data is not lost.
    if (!newIconUI || !newIconUI->Data()) return;
    std::shared_ptr<Logic::Pb::IContext> context;
    try {
        context = ArtCore::ArtOpenContext::Make(NewRoute(IconDataRoute));
    } catch (...) {
        // Without a router the icon still shows its data.
    }
    newIconUI->Scheme().iconData.Set(context, *newIconUI->Data(),
                                     Logic::Object::Make<IconData>(BuildIconData()));
}

// Updates the rank in both looks, whichever is visible, so the rank is already current when the
// look changes.
void WaterRaceIconView::UpdateRank() {
    const auto state = WaterRacePopupHelper::State();
    auto player = CurrentPlayer();
    const bool begun = state != ActivityState::NotEnable && state != ActivityState::CanJoin;
    if (newIconUI) {
        if (begun && player && player->Rank >= 1)
            newIconUI->UpdateUIRank(true, player->Rank);
        else
            newIconUI->UpdateUIRank(false, 0);
    }
    // Before a race has begun the text is cleared and hidden, so a rank from an earlier race does
    // not stay on the icon.
    if (!begun) {
        SetText(rankText, "");
        Show(rankText ? engine::Ref<engine::GameObject>(rankText->GetGameObject()) : nullptr, false);
        Show(rankTextBg, false);
        return;
    }
    // In a begun race without a rank the text object is active but empty, and only its background
    // is hidden.
    const bool ranked = player && player->Rank > 0;
    if (rankText) rankText->GetGameObject()->SetActive(true);
    SetText(rankText, ranked ? std::to_string(player->Rank) : std::string());
    Show(rankTextBg, ranked);
}

// The points gained since the count was last stored. This can be negative after the score drops,
// so callers should test for less than 1 and not for 0.
std::int32_t WaterRaceIconView::GetCollectNum() {
    auto player = CurrentPlayer();
    return player ? player->GetClientNowScore() - _itemCount : 0;
}

// Makes a copy of the current look's collect template and returns its animation group, or null if
// the copy, its view or its group is missing. The copy is shown only once the group starts.
AnimationScript::Base::AnimationScriptGroup* WaterRaceIconView::GetPlayAsg(std::int32_t collectNum) {
    const ArtCore::ObjectTemplate& source = IsNewIcon() ? newCollectView : collectView;
    engine::GameObject* copy = nullptr;
    try {
        copy = source.Instantiate(GetGameObject());
    } catch (...) {
        Basic::Log::LogManager::LogFatal(
            "WaterRaceIconView collect view: " + engine::ExceptionMessage(std::current_exception()),
            std::current_exception(), "Activity", "P2");
    }
    if (!copy) return nullptr;
    // Listed before the checks below, so OnEndCollectAnim also removes a copy that turned out to
    // have no group.
    collectViewList.emplace_back(copy);
    auto* anim = copy->GetComponent<Entrance::Ui::ActivityCollectAnimView>();
    auto* group = anim ? anim->GetPlayAsg(activityEntranceLocation) : nullptr;
    if (!group) return nullptr;
    anim->SetCollectNum(collectNum);
    // The start callback may run much later, so it holds references it can test instead of bare
    // pointers to the icon and the copy.
    engine::Ref<WaterRaceIconView> self(this);
    engine::Ref<engine::GameObject> shown(copy);
    engine::Ref<AnimationScript::Base::AnimationScriptGroup> flight(group);
    group->OnStart = [self, shown, flight] {
        // The entrance asks for a group also to learn whether it has anything to play: only the
        // copy whose flight starts shows. Its sequence takes the group's end for itself, so the
        // icon watches the flight and shows the points once it landed.
        if (shown) shown->SetActive(true);
        if (self) self->StartRoutine(WatchCollect(self, flight));
    };
    return group;
}

// Looks at the group once a frame. If the group disappears before it completes, the loop ends as
// well and the points are still settled; if the icon itself is gone, nothing more happens.
engine::Routine WaterRaceIconView::WatchCollect(
    engine::Ref<WaterRaceIconView> self, engine::Ref<AnimationScript::Base::AnimationScriptGroup> group) {
    while (self && group && !group->IsCompleted) co_yield engine::NextFrame;
    if (self) self->OnEndCollectAnim();
}

std::int32_t WaterRaceIconView::GetPlayOrder() {
    return ActivityViewFlowHelper::GetIconCollectAnimPlayOrder(activityEntranceLocation,
                                                               activityEntranceIndex);
}

// Removes every copy, including those whose flight never started, and then draws the rank. Storing
// the count brings GetCollectNum back to 0, so the next refresh updates rank and count itself.
void WaterRaceIconView::OnEndCollectAnim() {
    for (auto& copy : collectViewList)
        if (copy) engine::Object::Destroy(copy.Get());
    collectViewList.clear();
    UpdateRank();
    UpdateItemCount();
}

// Counts only copies that still exist; the list may hold references to destroyed ones until it is
// cleared.
std::size_t WaterRaceIconView::LiveCollectViews() const {
    std::size_t live = 0;
    for (const auto& copy : collectViewList)
        if (copy) ++live;
    return live;
}

// Opens the art view, puts it into its slot and then answers its taps. It is static and works
// through a reference, because the icon can be destroyed while the routine is waiting.
engine::Routine WaterRaceIconView::OpenNewIcon(engine::Ref<WaterRaceIconView> self) {
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        ctx = ArtCore::ArtOpenContext::Make(NewRoute(OpenIconRoute));
    } catch (...) {
        Basic::Log::LogManager::LogFatal(std::string(OpenIconRoute) + ": no context",
                                         std::current_exception(), "Activity", "P1");
        if (self) self->opening_ = false;
        co_return;
    }
    // Shared with the opening routine, which leaves either the view or the error here for the
    // steps after the wait.
    auto opened = std::make_shared<ArtCore::OpenedView<ArtWaterRaceIcon>>();
    engine::Routine opening = ArtCore::OpenInto(opened, ctx, self->newIconUIPath);
    co_yield std::move(opening);
    // If the icon or its slot went away during the wait, no one would own the opened view, so it
    // is destroyed here.
    if (!self || !self->newIcon) {
        if (opened->view) engine::Object::Destroy(opened->view->ViewObject());
        co_return;
    }
    // Cleared before the result is checked, so that a failed opening can be tried again.
    self->opening_ = false;
    if (!opened->view) {
        Basic::Log::LogManager::LogFatal(
            std::string(OpenIconRoute) + ": " + engine::ExceptionMessage(opened->error), opened->error,
            "Activity", "P1");
        co_return;
    }
    ArtTile::Outlet::PlaceIconInSlot(*opened->view->ViewObject(), *self->newIcon.Get());
    // Must be set before the refresh. UpdateUi skips the art data without it, and as the opening
    // flag is already cleared, SetIconType would start a second opening.
    self->newIconUI = opened->view;
    self->UpdateUi();
    // The first function tells the tap routine whether the icon still exists, the second passes a
    // tap to the same handler as the classic button.
    engine::Routine taps = ArtTile::AnswerIconTaps(
        *opened->view, [self] { return static_cast<bool>(self); },
        [self]() -> engine::Routine {
            if (self) self->IconPressed();
            co_return;
        });
    co_yield std::move(taps);
}

void WaterRaceIconView::IconPressed() {
    // Checked before the state, so without a network no window opens.
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        Home::IHomeServices::Instance().ShowTips(
            WaterRacePopupHelper::Text(151312, "You need an internet connection to see your progress!"),
            NoNetworkTipSeconds);
        return;
    }
    switch (WaterRacePopupHelper::State()) {
        case ActivityState::NotEnable:
            WaterRacePopupHelper::OpenFinishWindow(true, nullptr);
            break;
        case ActivityState::CanJoin:
            WaterRacePopupHelper::OpenJoinWindow(true, nullptr);
            break;
        // An expired race with a reward goes to the rank window, whose close step leads to the
        // claim; without a reward the finish window is enough.
        case ActivityState::Expired:
            if (FinishReward().empty())
                WaterRacePopupHelper::OpenFinishWindow(true, nullptr);
            else
                WaterRacePopupHelper::OpenRankWindow(true, nullptr);
            break;
        // Covers Active and Completed: both show the ranking, and a reward from a completed race
        // is claimed from there.
        default:
            WaterRacePopupHelper::OpenRankWindow(true, nullptr);
            break;
    }
    UpdateRank();
}

// Expired and NotEnable are among the states without a countdown.
bool WaterRaceTimerView::HasTimer() {
    const auto state = WaterRacePopupHelper::State();
    return state == ActivityState::Active || state == ActivityState::CanJoin ||
           state == ActivityState::Completed;
}

// Connects the component names used in view data with their classes and copies the named fields
// into each new component. It has to run before views containing these components are built.
void RegisterWaterRaceIconViews() {
    using engine::view::ComponentFields;
    ArtActivityWaterRace::Art::RegisterWaterRaceIcon();
    engine::view::ComponentRegistry::Register<WaterRaceTimerView>(
        "WaterRaceTimerView", [](engine::Component& c, const ComponentFields& f) {
            auto& timer = static_cast<WaterRaceTimerView&>(c);
            timer.timerText = f.RefAs<engine::ui::Text>("timerText");
            timer.timerTextShadow = f.RefAs<engine::ui::Text>("timerTextShadow");
            timer.stateText = f.RefAs<engine::ui::Text>("stateText");
            timer.clockAni = f.RefAs<engine::Behaviour>("clockAni");
        });
    engine::view::ComponentRegistry::Register<WaterRaceIconView>(
        "WaterRaceIconView", [](engine::Component& c, const ComponentFields& f) {
            auto& icon = static_cast<WaterRaceIconView&>(c);
            // Set here as well as in Init, so the id is already right before Init runs.
            icon.activityType = WaterRacePopupHelper::ActivityId;
            auto object = [&f](const char* name) {
                return engine::Ref<engine::GameObject>(f.RefObject(name));
            };
            icon.exclamationLeft = object("exclamationLeft");
            icon.exclamationRight = object("exclamationRight");
            icon.rankTextBg = object("rankTextBg");
            icon.finishBg = object("finishBg");
            icon.openBg = object("openBg");
            icon.oldIcon = object("oldIcon");
            icon.newIcon = object("newIcon");
            icon.rankText = f.RefAs<engine::ui::Text>("rankText");
            icon.finishText = f.RefAs<engine::ui::Text>("finishText");
            icon.finishShadowText = f.RefAs<engine::ui::Text>("finishShadowText");
            icon.openText = f.RefAs<engine::ui::Text>("openText");
            icon.timerView = f.RefAs<Entrance::Ui::ActivityTimerView>("timerView");
            // The view field "newIconUI" holds the asset path. The member newIconUI stays empty
            // until OpenNewIcon has opened that asset.
            icon.newIconUIPath = f.String("newIconUI");
            icon.collectView = ArtCore::ObjectTemplate::FromField(f, "collectView");
            icon.newCollectView = ArtCore::ObjectTemplate::FromField(f, "newCollectView");
            // The button is optional. Its handler tests a reference to the icon, since a click
            // could otherwise reach a destroyed one.
            if (auto* button = f.RefAs<engine::ui::Button>("button")) {
                engine::Ref<WaterRaceIconView> self(&icon);
                button->onClick.Add([self] {
                    if (self) self->IconPressed();
                });
            }
        });
}

}  // namespace Corvane::Activity::Systems::WaterRace
