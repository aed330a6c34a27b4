/*
 * Draws the pass's entrance icon in two forms, one with a ring and one with a bar, which share a
 * base for state, badge, progress and taps. The base compares the system's key total with the
 * total last drawn; while keys are waiting to fly in, the state text and badge hold their old
 * look, and the end of the flight catches up. A task change is noticed by keeping the last drawn
 * task, so a completed task can show a full bar before the next one's progress. Init has to run
 * before the drawing calls have anything to show. Callbacks that may outlive an icon are removed
 * in OnDestroy or hold a checked reference.
 */
#include "activities/streaks/duze_vezu/duze_vezu_icon_view.h"

#include <utility>

#include "activities/entrance/activity_collect_anim_views.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_data_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_screen_records.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "core/platform/network_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/waits.h"
#include "launch/language/language_manager.h"
#include "state/rules/request.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/components/circle_progress.h"
#include "ui_kit/components/progress_bar.h"
#include "ui_kit/views/art_anchor_view.h"

namespace Corvane::Activity::Systems::DuzeVezu::IconView {

namespace {

namespace Rel = ServerData::Requests::ActivityRelated;
using Entrance::Ui::ActivityEntranceLocation;
using Entrance::Ui::ActivityUpdateSource;
using Rel::Enums::ActivityState;
using Rel::Enums::TaskState;
using ServerData::Requests::Request;

// The states as plain numbers, the form in which StateOf returns them and the switches below
// compare them.
constexpr std::int32_t kNotEnable = 0, kCanJoin = 10, kActive = 20, kExpired = 30, kCompleted = 40;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// A pass without info reads as not enabled, so it falls to the default branch of the switches.
std::int32_t StateOf(const std::shared_ptr<PassInfo>& info) {
    return info ? static_cast<std::int32_t>(info->GetState()) : kNotEnable;
}

void Act(engine::Component* view, ArtConst::ActType act) {
    ArtCore::ArtMonoBehaviour::Act(view, act, Logic::Object{});
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// True while the task last drawn is completed and a different one has become current, provided the
// helper allows the open text. Tasks are compared by pointer, so this relies on the system
// returning the same object for the same task.
bool CanBeFullProgressBar(const std::shared_ptr<PassTask>& task, const std::shared_ptr<PassTask>& lastTask) {
    return DuzeVezuIconHelper::ShouldShowOpen() && lastTask && task != lastTask &&
           lastTask->GetTaskState() == TaskState::Completed;
}

// Chooses between exclamation, number and nothing. With 3 unclaimed rewards an active pass shows
// the number 3, while an expired or completed one shows the exclamation; with 0 all three show
// nothing. A pass that can be joined shows the exclamation whatever the count.
AngleMark AngleMarkOf(std::int32_t state, std::int32_t unclaimed) {
    if (state == kCanJoin || ((state == kExpired || state == kCompleted) && unclaimed > 0))
        return {true, false, 0};
    const bool number = state == kActive && unclaimed > 0;
    return {false, number, number ? unclaimed : 0};
}

// ---- state view

void DuzeVezuStateView::Init(std::shared_ptr<PassInfo> info, std::shared_ptr<PassSystem> system,
                             std::function<void()> onFinish) {
    _info = std::move(info);
    _system = std::move(system);
    _onFinish = std::move(onFinish);
    UpdateUi();
}

// Looks up info and system by activity type, for a caller that has neither at hand.
void DuzeVezuStateView::Init(std::int32_t activityType, std::function<void()> onFinish) {
    const auto type = static_cast<Rel::ActivityType>(activityType);
    Init(Request::GetInfo<PassInfo>(type), Request::GetSystem<PassSystem>(type), std::move(onFinish));
}

// Redraws for the present state and decides whether the countdown keeps ticking. It is called from
// Init, from the tick and from the icon, so it must stand being repeated.
void DuzeVezuStateView::UpdateUi() {
    auto task = _system ? _system->GetCurrentTask() : nullptr;
    // On the first draw the last task is the current one, so opening the screen does not count as
    // a task change.
    if (!_lastTask) _lastTask = task;
    // Drops the earlier tick first; otherwise each redraw of a running pass would add another
    // callback.
    Release();
    switch (StateOf(_info)) {
        case kCanJoin:
        case kActive: {
            // The open text replaces the countdown only when a task has just been completed and
            // there is something to claim.
            const bool open = CanBeFullProgressBar(task, _lastTask) && _system->GetUnclaimedRewardCount() > 0;
            SetActive(openText.Get(), open);
            SetTextActive(!open);
            DrawTime();
            ticking_ = true;
            GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI,
                                                   {this, &DuzeVezuStateView::TimerTick});
            break;
        }
        case kExpired:
            SetActive(openText.Get(), false);
            SetTextActive(true);
            SetText(Text(FinishedTextId, "Finished"));
            break;
        case kCompleted:
            SetActive(openText.Get(), false);
            SetTextActive(true);
            SetText(Text(CompletedTextId, "Completed"));
            break;
        default:
            // Clears the text but leaves the visibility of the open text and of the labels as it
            // was.
            SetText({});
            break;
    }
    // From here the new task counts as drawn, so the open text lasts until the next redraw: the
    // first one after a task change shows it, the second brings the countdown back.
    _lastTask = task;
}

// May be called repeatedly, as the flag makes later calls do nothing. The icon calls it on
// destruction too, so the timer does not keep a callback into a dead view.
void DuzeVezuStateView::Release() {
    if (!ticking_) return;
    ticking_ = false;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, {this, &DuzeVezuStateView::TimerTick});
}

// Redraws the time on each tick. Once the state is no longer active or joinable, UpdateUi releases
// the tick and does not add it again, so the finish callback runs once for each such change.
void DuzeVezuStateView::TimerTick(core::LocalDateTime) {
    DrawTime();
    const std::int32_t state = StateOf(_info);
    if (state == kActive || state == kCanJoin) return;
    UpdateUi();
    if (_onFinish) _onFinish();
}

void DuzeVezuStateView::DrawTime() {
    // A fresh icon object is built for each draw, so the text comes from the info and system held
    // now.
    Icons::DefaultIcon icon;
    icon.Init(_info, _system);
    SetText(icon.TimerText());
}

// The shadow is a separate label and has to get the same text, or the two would drift apart.
void DuzeVezuStateView::SetText(const std::string& text) {
    if (stateText) stateText->SetText(text);
    if (stateTextShadow) stateTextShadow->SetText(text);
}

void DuzeVezuStateView::SetTextActive(bool active) {
    if (stateText) stateText->GetGameObject()->SetActive(active);
    if (stateTextShadow) stateTextShadow->GetGameObject()->SetActive(active);
}

// ---- badge

void DuzeVezuAngleMarkView::Init(Icons::DefaultIcon* icon, ActivityEntranceLocation location) {
    // Borrowed, not owned: the pointer comes from the icon's unique_ptr, so a new Init of the icon
    // must pass the new one on, as DuzeVezuIconBase::Init does.
    _icon = icon;
    UpdateUi(location);
}

// The badge sits on the side facing away from the screen edge: an icon on the right uses the left
// pair and the other way round. The unused pair is hidden first, so an icon that changes sides
// does not show two badges.
void DuzeVezuAngleMarkView::UpdateUi(ActivityEntranceLocation location) {
    switch (location) {
        case ActivityEntranceLocation::Right:
            SetActive(exclamationRight.Get(), false);
            SetActive(rewardNumberRight.Get(), false);
            DrawPair(exclamationLeft.Get(), rewardNumberLeft.Get(), rewardCountTextLeft.Get());
            break;
        case ActivityEntranceLocation::Left:
            SetActive(exclamationLeft.Get(), false);
            SetActive(rewardNumberLeft.Get(), false);
            DrawPair(exclamationRight.Get(), rewardNumberRight.Get(), rewardCountTextRight.Get());
            break;
        // Other locations leave both pairs as they are.
        default:
            break;
    }
}

void DuzeVezuAngleMarkView::DrawPair(engine::GameObject* exclamation, engine::GameObject* number,
                                     engine::ui::Text* count) {
    // Nothing is drawn before Init has supplied the icon.
    if (!_icon) return;
    auto info = _icon->GetInfo();
    const auto mark = AngleMarkOf(StateOf(info), _icon->GetUnclaimedRewardCount());
    SetActive(exclamation, mark.exclamation);
    SetActive(number, mark.number);
    // The text is written only with the number visible; a hidden counter keeps its old text.
    if (mark.number && count) count->SetText(std::to_string(mark.count));
}

// ---- both icons

void DuzeVezuIconBase::Init() {
    // The order matters here: the icon object must exist before the badge borrows it, and the last
    // task must be set before the progress is drawn, so that the first draw is not taken for a
    // task change. The key total comes last as the baseline, so keys earned before this point do
    // not fly in.
    activityType = static_cast<std::int32_t>(Rel::ActivityType::DuzeVezu);
    _info = Request::GetInfo<PassInfo>(Rel::ActivityType::DuzeVezu);
    _system = Request::GetSystem<PassSystem>(Rel::ActivityType::DuzeVezu);
    _icon = std::make_unique<Icons::DefaultIcon>();
    _icon->Init(_info, _system);
    if (stateView) stateView->Init(_info, _system, nullptr);
    if (angleMarkView) angleMarkView->Init(_icon.get(), activityEntranceLocation);
    _lastTask = _system ? _system->GetCurrentTask() : nullptr;
    UpdateUIProgress();
    _itemCount = _system ? _system->GetTotalKeysCount() : 0;
}

void DuzeVezuIconBase::Start() {
    BaseActivityIconView::Start();
    // A repeated Start must not add the update action twice, since OnDestroy removes it once.
    if (registered_) return;
    registered_ = true;
    DuzeVezuIconHelper::AddUpdateIconViewAction({this, &DuzeVezuIconBase::UpdateIconView});
    // The purchase feedback's extra slot and box fly here.
    if (!GetGameObject()->GetComponent<ArtCore::ArtAnchorView>())
        GetGameObject()->AddComponent<ArtCore::ArtAnchorView>()->SetAnchorKey(
            static_cast<int>(ArtConst::ArtAnchorType::ActivityIconDuzeVezu));
}

// The update action and the timer callback are held outside this object, so both have to be
// withdrawn before the base tears it down.
void DuzeVezuIconBase::OnDestroy() {
    if (registered_)
        DuzeVezuIconHelper::RemoveUpdateIconViewAction({this, &DuzeVezuIconBase::UpdateIconView});
    registered_ = false;
    if (stateView) stateView->Release();
    BaseActivityIconView::OnDestroy();
}

bool DuzeVezuIconBase::IconEnabled() {
    return _icon && _icon->IconEnabled();
}

std::vector<ActivityUpdateSource> DuzeVezuIconBase::GetNeedUpdateSources() {
    return {ActivityUpdateSource::DuzeVezuClaimReward, ActivityUpdateSource::DuzeVezuStateChange,
            ActivityUpdateSource::DuzeVezuDebugCommand};
}

std::int32_t DuzeVezuIconBase::State() const {
    return StateOf(_info);
}

// Keys gained since the last drawn total: with 12 keys now and 9 at the last draw, 3 fly in.
std::int32_t DuzeVezuIconBase::GetCollectNum() {
    return _system ? _system->GetTotalKeysCount() - _itemCount : 0;
}

std::int32_t DuzeVezuIconBase::GetPlayOrder() {
    return Entrance::Ui::ActivityViewFlowHelper::GetIconCollectAnimPlayOrder(activityEntranceLocation,
                                                                             activityEntranceIndex);
}

// Draws the new progress, then moves the baseline to the present total, so GetCollectNum drops to
// 0 and UpdateView is no longer held back.
void DuzeVezuIconBase::OnEndCollectAnim() {
    UpdateUIProgress();
    _itemCount = _system ? _system->GetTotalKeysCount() : 0;
}

void DuzeVezuIconBase::UpdateView() {
    // Keys are still waiting to fly in, so the badge and state text stay old until the flight
    // ends. Moving the baseline here would lose that flight.
    if (GetCollectNum() > 0) return;
    if (angleMarkView) angleMarkView->UpdateUi(activityEntranceLocation);
    if (stateView) stateView->UpdateUi();
    _itemCount = _system ? _system->GetTotalKeysCount() : 0;
    AfterUpdateView();
}

// The progress is redrawn even when UpdateView returned early because of waiting keys.
void DuzeVezuIconBase::UpdateIconView() {
    UpdateView();
    UpdateUIProgress();
}

// Draws the share of the current task and, once the drawing reports done, refreshes text and
// badge. When the previous task has just been completed it draws a full bar instead; the new
// task's own share appears with the next call, because only the done callback moves the last task
// on.
void DuzeVezuIconBase::UpdateUIProgress() {
    auto task = _system ? _system->GetCurrentTask() : nullptr;
    if (State() != kActive || !task) {
        // Only an expired pass resets its progress here; in other inactive states the last drawing
        // stays.
        if (State() == kExpired) ProgressInactive();
        return;
    }
    if (!_lastTask) _lastTask = task;
    auto [now, need] = task->GetTaskProgress();
    // For example, a new task at 2 of 10 is drawn as 10 of 10, a share of 1 rather than 0.2, as
    // long as the old completion has not been shown.
    if (CanBeFullProgressBar(task, _lastTask)) now = need;
    const bool full = now >= need;
    engine::Ref<DuzeVezuIconBase> self(this);
    // A task that needs nothing counts as full, which also avoids a division by zero. The callback
    // may come after an animation, hence the checked reference.
    DrawProgress(need > 0 ? static_cast<float>(now) / static_cast<float>(need) : 1.f, [self, task, full] {
        if (!self) return;
        if (full) Act(self.Get(), ArtConst::ActType::DuzeVezuClickProgressFull);
        if (self->stateView) self->stateView->UpdateUi();
        if (self->angleMarkView) self->angleMarkView->UpdateUi(self->activityEntranceLocation);
        // Set only when the drawing is done, so a call made while the bar is still filling also
        // sees the old task and draws the full bar again.
        self->_lastTask = task;
    });
}

void DuzeVezuIconBase::IconPressed() {
    // Without a network nothing opens, whatever the state, and the redraw at the end is skipped
    // too.
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        Icons::ActivityIconViewHelper::ShowTip(NoNetworkTextId,
                                               "You need an internet connection to see your progress!");
        return;
    }
    // A joinable pass only gets a tip. An active one opens the main popup, and an ended one goes
    // through OpenEnded, which the town icon overrides.
    switch (State()) {
        case kCanJoin:
            Icons::ActivityIconViewHelper::ShowTip(
                CanJoinTextId, "Win levels to earn cups and compete with other players for amazing rewards!");
            break;
        case kActive:
            OpenMain();
            break;
        case kExpired:
        case kCompleted:
            OpenEnded();
            break;
        default:
            break;
    }
    // The state may have moved on since the last draw, so a tap also brings the icon up to date.
    UpdateUi();
    UpdateUIProgress();
}

// By default an ended pass opens the same popup as an active one.
void DuzeVezuIconBase::OpenEnded() {
    OpenMain();
}

void DuzeVezuIconBase::OpenMain() {
    // Read before the popup opens and compared in its callback, so the purchase feedback follows
    // only a purchase made in between, not one from an earlier visit.
    const bool boughtBefore = DuzeVezuDataHelper::IsPurchased();
    DuzeVezuArtHelper::OpenDuzeVezuMainPopup(
        [boughtBefore] {
            if (!boughtBefore && DuzeVezuDataHelper::IsPurchased())
                RuvelCoroutine::StartCoroutine(DuzeVezuArtHelper::OpenDuzeVezuRewardPopup(true, nullptr));
        },
        DuzeVezuArtHelper::RuleActivityRefresh, true);
}

// ---- standard icon

engine::Routine DuzeVezuIconView::WatchFlight(
    engine::Ref<DuzeVezuIconView> self, engine::Ref<AnimationScript::Base::AnimationScriptGroup> flight) {
    while (self && flight && !flight->IsCompleted) co_yield engine::NextFrame;
    // The home's sequence may already have ended the collect, which leaves nothing to collect; the
    // check keeps the end from running twice. The icon may also have been destroyed while the
    // routine waited.
    if (self && self->GetCollectNum() > 0) self->OnEndCollectAnim();
}

// Returns null when there is no collect view or it has no group for this side, so nothing is shown
// or started in that case.
AnimationScript::Base::AnimationScriptGroup* DuzeVezuIconView::GetPlayAsg(std::int32_t collectNum) {
    auto* group = collectView ? collectView->GetPlayAsg(activityEntranceLocation) : nullptr;
    if (!group) return nullptr;
    // One fly-in at a time, so the view itself flies instead of a copy.
    collectView->GetGameObject()->SetActive(true);
    // The count has to be set before the group is returned, as the caller plays it from there.
    collectView->SetCollectNum(collectNum);
    engine::Ref<DuzeVezuIconView> self(this);
    engine::Ref<AnimationScript::Base::AnimationScriptGroup> flight(group);
    // The watch begins with the flight and not here, since a group that has been built may start
    // later.
    group->OnStart = [self, flight] {
        if (!self) return;
        Act(self.Get(), ArtConst::ActType::DuzeVezuClickProgress);
        // The home's collect sequence takes the group's end for itself: the icon watches the
        // flight and shows the keys once it landed.
        self->StartRoutine(WatchFlight(self, flight));
    };
    return group;
}

void DuzeVezuIconView::OnEndCollectAnim() {
    // The flying view is the real one and not a copy, so it has to be hidden again before the
    // progress is drawn.
    if (collectView) collectView->GetGameObject()->SetActive(false);
    DuzeVezuIconBase::OnEndCollectAnim();
}

// A missing ring still calls done, because the base relies on it to refresh the badge and remember
// the task. The town icon does the same without its bar.
void DuzeVezuIconView::DrawProgress(float share, std::function<void()> done) {
    if (!circleProgress) {
        done();
        return;
    }
    // Maps the share onto the visible part of the ring: 0 gives RingStart and 1 gives RingStart
    // plus RingScale.
    circleProgress->UpdateProgress(share * RingScale + RingStart, std::move(done));
}

// ---- town icon

bool DuzeVezuIconView_SmallTown::IconEnabled() {
    if (!_icon) return false;
    if (_icon->IconEnabled()) return true;
    // An expired pass keeps its place in the town until its finish popup has been shown on its
    // own, so the player can still reach the end from here.
    return State() == kExpired && _system && !_system->FinishPopupHasAutoShowed();
}

// The callback plays the icon's reaction on arrival; the reference is checked because the icon may
// be gone by then.
AnimationScript::Base::AnimationScriptGroup* DuzeVezuIconView_SmallTown::GetPlayAsg(std::int32_t collectNum) {
    engine::Ref<DuzeVezuIconView_SmallTown> self(this);
    return flyIn.Build(activityEntranceLocation, collectNum, [self] {
        if (self) self->PlayCollectScaleAnim();
    });
}

// Does nothing on an inactive icon. Otherwise it waits playDelay and then asks flyIn whether this
// arrival was the last: earlier ones only fire the ordinary trigger, while the last fires its own,
// ends the collect and plays the particle.
void DuzeVezuIconView_SmallTown::PlayCollectScaleAnim() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    Act(this, ArtConst::ActType::DuzeVezuHomeCollectionAppear);
    engine::Ref<DuzeVezuIconView_SmallTown> self(this);
    Icons::CollectFlyIn::ArriveAfter(*this, playDelay, [self] {
        Act(self.Get(), ArtConst::ActType::DuzeVezuHomeCollectionCollect);
        if (!self->flyIn.Arrive()) {
            self->Fire(OnCollectTrigger);
            return;
        }
        self->Fire(OnCollectLastTrigger);
        self->OnEndCollectAnim();
        self->flyIn.PlayParticle(*self);
    });
}

void DuzeVezuIconView_SmallTown::OnEndCollectAnim() {
    DuzeVezuIconBase::OnEndCollectAnim();
    // The idle animation resumes after the collect has ended.
    PlayIdle();
}

void DuzeVezuIconView_SmallTown::PlayCollectTouchAnim() {
    Fire(OnCollectLastTrigger);
}

void DuzeVezuIconView_SmallTown::DrawProgress(float share, std::function<void()> done) {
    Act(this, ArtConst::ActType::DuzeVezuClickProgress);
    if (!progressBar) {
        done();
        return;
    }
    progressBar->SetBarProgress(share, std::move(done));
}

void DuzeVezuIconView_SmallTown::ProgressInactive() {
    // Empties the bar with no done callback, so the last task and the badge stay untouched.
    if (progressBar) progressBar->SetBarProgress(0, nullptr);
}

void DuzeVezuIconView_SmallTown::OpenEnded() {
    // The finish screen comes first and the asset popup follows from its callback, so the two do
    // not open together.
    RuvelCoroutine::StartCoroutine(
        DuzeVezuArtHelper::OpenFinish([] { DuzeVezuArtHelper::OpenFinishAssetPopup(nullptr); }));
}

void DuzeVezuIconView_SmallTown::Fire(std::int32_t trigger) {
    if (!onCollectAni) return;
    // Reset before it is set, so a trigger left over from an earlier arrival does not carry into
    // this one.
    onCollectAni->ResetTrigger(trigger);
    onCollectAni->SetTrigger(trigger);
}

void DuzeVezuIconView_SmallTown::PlayIdle() {
    // An inactive icon starts no idle animation.
    if (idleAni && GetGameObject()->ActiveInHierarchy()) RuvelCoroutine::StartCoroutine(idleAni->Play());
}

// ---- components

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::ObjectRef;
using engine::view::RefOf;

// Binds what both icons share. It is a template so that the click handler holds a reference of the
// icon's own type, checked at each tap because the button may outlive the icon.
template <class Icon>
void BindIcon(Icon& icon, const ComponentFields& f) {
    icon.activityType = static_cast<std::int32_t>(Rel::ActivityType::DuzeVezu);
    icon.stateView = RefOf<DuzeVezuStateView>(f, "stateView");
    icon.angleMarkView = RefOf<DuzeVezuAngleMarkView>(f, "angleMarkView");
    if (auto* button = f.RefAs<engine::ui::Button>("button")) {
        engine::Ref<Icon> self(&icon);
        button->onClick.Add([self] {
            if (self) self->IconPressed();
        });
    }
}

}  // namespace

// Ties each component name to a function that fills the view's fields. The strings have to match
// the names in the prefabs, so renaming a C++ member does not require a change there, but renaming
// a string does.
void RegisterDuzeVezuIconViews() {
    ComponentRegistry::Register<DuzeVezuStateView>(
        "DuzeVezuStateView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<DuzeVezuStateView&>(c);
            view.openText = ObjectRef(f, "openText");
            view.stateText = RefOf<engine::ui::Text>(f, "stateText");
            view.stateTextShadow = RefOf<engine::ui::Text>(f, "stateTextShadow");
        });
    ComponentRegistry::Register<DuzeVezuAngleMarkView>(
        "DuzeVezuAngleMarkView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<DuzeVezuAngleMarkView&>(c);
            view.exclamationLeft = ObjectRef(f, "exclamationLeft");
            view.exclamationRight = ObjectRef(f, "exclamationRight");
            view.rewardNumberLeft = ObjectRef(f, "rewardNumberLeft");
            view.rewardNumberRight = ObjectRef(f, "rewardNumberRight");
            view.rewardCountTextLeft = RefOf<engine::ui::Text>(f, "rewardCountTextLeft");
            view.rewardCountTextRight = RefOf<engine::ui::Text>(f, "rewardCountTextRight");
        });
    ComponentRegistry::Register<DuzeVezuIconView>(
        "DuzeVezuIconView", [](engine::Component& c, const ComponentFields& f) {
            auto& icon = static_cast<DuzeVezuIconView&>(c);
            BindIcon(icon, f);
            icon.collectView = RefOf<Entrance::Ui::ActivityCollectAnimView>(f, "collectView");
            icon.circleProgress = RefOf<Infrastructure::Component::CircleProgress>(f, "circleProgress");
        });
    ComponentRegistry::Register<DuzeVezuIconView_SmallTown>(
        "DuzeVezuIconView_SmallTown", [](engine::Component& c, const ComponentFields& f) {
            auto& icon = static_cast<DuzeVezuIconView_SmallTown&>(c);
            BindIcon(icon, f);
            icon.flyIn.collectMultiView =
                RefOf<Entrance::Ui::ActivityCollectMultiAnimView>(f, "collectMultiView");
            icon.flyIn.onCollectParticle =
                RefOf<AnimationScript::Base::AnimationScriptBase>(f, "onCollectParticle");
            icon.progressBar = RefOf<Infrastructure::Component::Progress::ProgressBar>(f, "progressBar");
            icon.onCollectAni = RefOf<engine::anim::Animator>(f, "onCollectAni");
            icon.idleAni = RefOf<AnimationScript::Base::AnimationScriptBase>(f, "idleAni");
            // The present value of playDelay is passed as the fallback, so a prefab without that
            // field keeps the class's default.
            icon.playDelay = static_cast<float>(f.Number("playDelay", icon.playDelay));
        });
}

}  // namespace Corvane::Activity::Systems::DuzeVezu::IconView
