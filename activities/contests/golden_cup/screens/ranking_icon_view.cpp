/*
 * Drives the entrance icon of a ranking event: its exclamation mark, timer, finish text, place and
 * animations, and what a press does. RankingEvent finds the event's info and system by the type in
 * the traits and turns the state into a plain number. The icon remembers in _itemCount the points
 * it last accounted for. While the player has more than that, UpdateView leaves the place and
 * count alone, and OnEndCollectAnim brings both up to date. Init has to come first, since it
 * fetches the system and sets that starting count.
 */
#include "activities/contests/golden_cup/screens/ranking_icon_view.h"

#include <string>

#include "activities/entrance/activity_view_flow_helper.h"
#include "core/platform/network_utils.h"
#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/text.h"
#include "home/popup_stack/home_services.h"
#include "launch/language/language_manager.h"
#include "state/rules/request.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/views/art_anchor_view.h"

namespace Corvane::Activity::Systems::Contests {

namespace {

using ServerData::Requests::Request;
using ServerData::Requests::ActivityRelated::Enums::ActivityState;

// These must equal the numbers behind the info's state enum, because RankingEvent::State only
// casts it. Zero also stands for an event without info.
constexpr std::int32_t kNotEnable = 0;
constexpr std::int32_t kCanJoin = 10;
constexpr std::int32_t kActive = 20;
constexpr std::int32_t kExpired = 30;
constexpr std::int32_t kCompleted = 40;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

std::shared_ptr<RankingInfo> RankingEvent::Info(const RankingScreenTraits& traits) {
    return Request::GetInfo<RankingInfo>(traits.Type);
}

std::shared_ptr<RankingSystem> RankingEvent::System(const RankingScreenTraits& traits) {
    return Request::GetSystem<RankingSystem>(traits.Type);
}

std::int32_t RankingEvent::State(const RankingScreenTraits& traits) {
    auto info = Info(traits);
    return info ? static_cast<std::int32_t>(info->GetState()) : kNotEnable;
}

// Zero when there is no info or the info has no loop.
std::int32_t RankingEvent::LoopId(const RankingScreenTraits& traits) {
    auto info = Info(traits);
    auto loop = info ? info->GetLoopInfo() : nullptr;
    return loop ? loop->Id : 0;
}

void RankingIconView::Init() {
    activityType = static_cast<std::int32_t>(traits_.Type);
    Info = RankingEvent::Info(traits_);
    _system = RankingEvent::System(traits_);
    _icon = std::make_unique<Icons::DefaultIcon>();
    _icon->Init(Info, Request::GetSystem<ServerData::Requests::ActivityRelated::System::Interface::ISystem>(
                          traits_.Type));
    // Comes after _system is set, since CurrentPoints reads it and would otherwise give 0. Points
    // earned before this moment count as already shown: with 120 at Init and 150 later,
    // GetCollectNum gives 30.
    _itemCount = CurrentPoints();
}

// An anchor view already on the object keeps the key it has; only a newly added one gets the
// event's key.
void RankingIconView::Start() {
    BaseActivityIconView::Start();
    // The collect plug-in's fly-in finds its icon by this anchor.
    if (!GetGameObject()->GetComponent<ArtCore::ArtAnchorView>())
        GetGameObject()->AddComponent<ArtCore::ArtAnchorView>()->SetAnchorKey(
            static_cast<int>(traits_.Anchor));
}

bool RankingIconView::IconEnabled() {
    return _icon && _icon->IconEnabled();
}

std::vector<Entrance::Ui::ActivityUpdateSource> RankingIconView::GetNeedUpdateSources() {
    return {traits_.ClaimReward, traits_.StateChange, traits_.OpenPopup};
}

std::int32_t RankingIconView::CurrentPoints() const {
    auto player = _system ? _system->GetCurrentPlayer() : nullptr;
    return player ? player->GetCupCount() : 0;
}

// Can be negative. If the points drop from 150 to 0, this gives -150, which UpdateView does not
// treat as waiting, so it goes on and takes 0 as the new count.
std::int32_t RankingIconView::GetCollectNum() {
    return CurrentPoints() - _itemCount;
}

std::int32_t RankingIconView::GetPlayOrder() {
    return ActivityViewFlowHelper::GetIconCollectAnimPlayOrder(activityEntranceLocation,
                                                               activityEntranceIndex);
}

void RankingIconView::UpdateView() {
    UpdateUIExclamation();
    if (timerView) {
        timerView->Init(static_cast<std::int32_t>(traits_.Type), nullptr);
        timerView->SetStateText(traits_.FinishId);
    }
    const std::string finished = Text(traits_.FinishId, "Finished");
    SetText(finishText, finished);
    SetText(finishShadowText, finished);
    // Points won but not flown in yet: the place and count wait for the fly-in.
    if (GetCollectNum() > 0) return;
    // The state step must come first: it switches the rank text's object on or off, and
    // UpdateUIRank writes only while that object is on. In the other order, a text just being
    // switched on would stay empty until the next refresh.
    UpdateUIRankState();
    UpdateUIRank();
    _itemCount = CurrentPoints();
    PlayIdle();
}

// Both marks are hidden first, so a change of side cannot leave two showing. The mark sits on the
// side away from the entrance's edge: left for an entrance on the right, right for any other
// location.
void RankingIconView::UpdateUIExclamation() {
    Show(exclamationLeft, false);
    Show(exclamationRight, false);
    if (!_icon || !_icon->HasQuestionMark()) return;
    Show(activityEntranceLocation == Entrance::Ui::ActivityEntranceLocation::Right ? exclamationLeft
                                                                                   : exclamationRight,
         true);
}

// No place is shown before the player has joined or while the event is not enabled. The text is
// also cleared, so an old place cannot reappear when the object is shown again.
void RankingIconView::UpdateUIRankState() {
    const auto state = RankingEvent::State(traits_);
    const bool shown = state != kCanJoin && state != kNotEnable;
    if (!shown) SetText(rankText, "");
    if (rankText) rankText->GetGameObject()->SetActive(shown);
    Show(rankTextBg, shown);
}

// Places count from 0 in the rank task and from 1 on screen, so rank 0 reads "1".
void RankingIconView::UpdateUIRank() {
    if (!rankText || !rankText->GetGameObject()->ActiveSelf()) return;
    if (!_system) return;
    SetText(rankText, std::to_string(_system->GetRankTask().GetCurrentRank() + 1));
}

void RankingIconView::PlayIdle() {
    if (idleAni && GetGameObject()->ActiveInHierarchy()) idleAni->PlayAni();
}

// Without a network the press ends at the tip, whatever the event's state. A state outside the
// listed cases opens nothing.
void RankingIconView::IconPressed() {
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        Home::IHomeServices::Instance().ShowTips(
            Text(traits_.NoNetworkTipId, "You need an internet connection to see your progress!"),
            TipSeconds);
        return;
    }
    switch (RankingEvent::State(traits_)) {
        case kCanJoin:
            ShowJoinTips();
            break;
        case kActive:
        case kExpired:
        case kCompleted:
            ShowActivityPopup();
            break;
        default:
            break;
    }
    // Refreshes the place but leaves _itemCount alone, so points still waiting for their fly-in
    // are not lost by a press.
    UpdateUIRankState();
    UpdateUIRank();
}

void RankingIconView::ShowJoinTips() {
    Home::IHomeServices::Instance().ShowTips(Text(traits_.JoinTipId, traits_.JoinTip), TipSeconds);
}

// True marks the popup as opened by a click. The null close action means nothing is run when it
// closes.
void RankingIconView::ShowActivityPopup() {
    if (traits_.PushPopup) traits_.PushPopup(true, nullptr);
}

// With an animator the trigger is all that happens; the acts below are the way for icons without
// one. The reset drops a trigger still pending from an earlier touch before the new one is set.
void RankingIconView::PlayCollectTouchAnim() {
    if (onCollectAni) {
        onCollectAni->ResetTrigger(CollectTrigger);
        onCollectAni->SetTrigger(CollectTrigger);
        return;
    }
    // A default act value means the row has no collect act, and an icon that is not active in the
    // hierarchy sends none either.
    if (traits_.CollectAppearAct == ArtConst::ActType{} || !GetGameObject()->ActiveInHierarchy()) return;
    // The collect act goes out once the animation actually plays, after the appear act.
    ArtCore::IArtActService::Act(traits_.CollectAppearAct, {}, ArtCore::ActSource(this));
    ArtCore::IArtActService::Act(traits_.CollectAct, {}, ArtCore::ActSource(this));
}

// Does what UpdateView put off. With 120 remembered and 150 earned, the count moves to 150,
// GetCollectNum returns to 0 and later refreshes run in full again.
void RankingIconView::OnEndCollectAnim() {
    UpdateUIRankState();
    UpdateUIRank();
    _itemCount = CurrentPoints();
    PlayIdle();
}

}  // namespace Corvane::Activity::Systems::Contests
