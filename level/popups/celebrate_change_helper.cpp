/*
 * Chooses and drives the celebration shown on a win, either the normal view already in the popup
 * or a protagonist view loaded on demand. The helper picks one target on first use and forwards
 * appear, tip and skip calls to it. While the protagonist view is loading there is no target, so
 * the end action is kept in the helper and handed over when the view arrives. A tap count in the
 * preferences, shared by both variants, decides whether the skip tip is still shown.
 */
#include "level/popups/celebrate_change_helper.h"

#include <exception>
#include <limits>
#include <optional>
#include <utility>

#include "core/platform/qx_preferences.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "level/popups/duel_level_result.h"
#include "level/popups/popup_texts.h"
#include "level/progress/mgr/level_pass_popup_help.h"
#include "state/config/client_config.h"
#include "ui_binding/views/i_art_prefab.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::GamePlayer::Popup::LevelPass::View {

namespace {

using Config::ClientConfig;
using QxFramework::QxPreferences;

// Three states: empty means the configuration has not been read yet, otherwise the cached or
// forced choice. It is shared by all helpers in the process.
std::optional<bool>& UsingChangeValue() {
    static std::optional<bool> value;
    return value;
}

void AddTapCount() {
    const std::int32_t count = QxPreferences::GetInt(LevelPassV3TapCount, 0);
    // Stops at the largest value, since one more would overflow the signed count.
    if (count < std::numeric_limits<std::int32_t>::max())
        QxPreferences::SetInt(LevelPassV3TapCount, count + 1);
}

// The limit itself is excluded: with a limit of 3 the tip shows at counts 0, 1 and 2 and is gone
// from the third tap on.
bool ShowTipByTapCount() {
    return QxPreferences::GetInt(LevelPassV3TapCount, 0) <
           ClientConfig::GameIntValue(CompleteCelebrateTipsClickTimesKey,
                                      CompleteCelebrateTipsClickTimesDefault);
}

// A missing group counts as an animation that has already ended, so the flow waiting on `onEnd`
// still goes on.
void Play(const engine::Ref<AnimationScriptGroup>& group, std::function<void()> onEnd,
          engine::Behaviour& host) {
    if (!group) {
        if (onEnd) onEnd();
        return;
    }
    // Set before the routine starts, so the end action is in place however soon the animation
    // finishes.
    group->OnEnd = std::move(onEnd);
    host.StartRoutine(group->Play());
}

void SetActive(engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

// `failed` separates the two kinds, and each has its own switch. A win after a failure with only
// `firstTrySwitch` on gives None, not FirstTry. A duel or too low a level rules out both.
CelebrationKind DecideCelebration(const CelebrationFlags& f) {
    if (f.failed && f.noFirstTrySwitch && f.enoughLevel && !f.duel) return CelebrationKind::AfterFailure;
    if (f.enoughLevel && !f.duel && f.firstTrySwitch && !f.failed) return CelebrationKind::FirstTry;
    return CelebrationKind::None;
}

CelebrationFlags CurrentCelebrationFlags() {
    CelebrationFlags flags;
    flags.failed = LevelPassPopupHelp::GetLevelFailed();
    flags.firstTrySwitch = LevelPassPopupHelp::GetTransitionFirstSwitch();
    flags.noFirstTrySwitch = LevelPassPopupHelp::GetTransitionNoFirstSwitch();
    flags.enoughLevel = LevelPassPopupHelp::IsEnoughLevelForCelebrate();
    flags.duel = LevelPass::DuelLevelResult::Current().Comes();
    return flags;
}

void LevelPassPopupV3TipView::InitView() {
    SetActive(GetGameObject(), NeedShowTap());
    if (tipText) tipText->SetText(Text(TipTextId, TipText));
}

void LevelPassPopupV3TipView::PlayShowAni(bool isFirst) {
    // InitView switches the object off once the tap limit is reached, and this test then drops the
    // animation too.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    const auto& group = isFirst ? showTAni : showFAni;
    if (group) StartRoutine(group->Play());
}

bool LevelPassPopupV3TipView::NeedShowTap() {
    return ShowTipByTapCount();
}

void LevelPassPopupV3TipView::OnTapClick() {
    AddTapCount();
}

void CelebrateTarget::WillAppear(std::function<void()>) {
    SetActive(GetGameObject(), true);
}

void CelebrateTargetNormal::InitUi() {
    if (tipView) tipView->InitView();
}

// The end action runs on each path: after the chosen animation, or at once when there is nothing
// to celebrate or the group is not set.
void CelebrateTargetNormal::WillAppear(std::function<void()> animEndAction) {
    CelebrateTarget::WillAppear(animEndAction);
    _animEndAction = std::move(animEndAction);
    switch (DecideCelebration(CurrentCelebrationFlags())) {
        case CelebrationKind::AfterFailure:
            Play(firstWinFAsg, _animEndAction, *this);
            break;
        case CelebrationKind::FirstTry:
            Play(firstWinTAsg, _animEndAction, *this);
            break;
        case CelebrationKind::None:
            if (_animEndAction) _animEndAction();
            break;
    }
}

void CelebrateTargetNormal::OnClickSkipBtn() {
    // Detached first, otherwise an animation still running would call the end action a second time
    // after the skip.
    for (auto* group : {firstWinTAsg.Get(), firstWinFAsg.Get()})
        if (group) group->OnEnd = nullptr;
    // A local copy, so the callable stays alive even if running it replaces the member or destroys
    // this view.
    auto end = _animEndAction;
    LevelPassPopupV3TipView::OnTapClick();
    if (end) end();
}

void CelebrateTargetNormal::ShowTipAni(bool isFirst) {
    if (tipView && tipView->GetGameObject()->ActiveInHierarchy()) tipView->PlayShowAni(isFirst);
}

// Has to precede InitUi and WillAppear, as OpenNewCelebrate does, so that the view knows its flags
// before it appears.
void CelebrateTargetByProtagonist::SetAbout(engine::GameObject* view, bool isFirstWin, bool showTip) {
    _mPrefab = view;
    isFirstWin_ = isFirstWin;
    showTip_ = showTip;
    spineAppear_ = true;
}

void CelebrateTargetByProtagonist::OnClickSkipBtn() {
    spineAppear_ = false;
    AddTapCount();
}

void CelebrateTargetByProtagonist::OnTapClick() {
    AddTapCount();
}

// The configuration is read once and the answer kept, so a later change of it has no effect until
// the value is set or reset.
bool CelebrateChangeHelper::UsingChange() {
    auto& value = UsingChangeValue();
    if (!value) value = ClientConfig::GameIntValue(CelebrateUiTypeKey, 1) == 2;
    return *value;
}

void CelebrateChangeHelper::UsingChange(bool on) {
    UsingChangeValue() = on;
}

void CelebrateChangeHelper::ResetUsingChangeForTests() {
    UsingChangeValue().reset();
}

// Decides once per helper; a choice forced through UsingChange afterwards no longer moves it.
// Returns null in protagonist mode until the view has loaded, and callers must allow for that.
CelebrateTarget* CelebrateChangeHelper::ChangeTarget() {
    if (!_targetChosen) {
        _targetChosen = true;
        const bool protagonist = UsingChange();
        if (popupChangeOld) SetActive(popupChangeOld->GetGameObject(), !protagonist);
        if (!protagonist) {
            _changeTarget = popupChangeOld;
            if (_changeTarget) _changeTarget->InitUi();
        } else if (!_hasInitTarget) {
            _hasInitTarget = true;
            StartRoutine(OpenNewCelebrate(this));
        }
    }
    return _changeTarget.Get();
}

void CelebrateChangeHelper::WillAppear(std::function<void()> animEndAction) {
    // Stored before ChangeTarget, which may start the loading routine: that routine reads this
    // member when it finishes, and on a failed open as well.
    _animEndAction = animEndAction;
    if (auto* target = ChangeTarget()) target->WillAppear(std::move(animEndAction));
}

void CelebrateChangeHelper::ShowTipAni(bool isFirst) {
    if (auto* target = ChangeTarget()) target->ShowTipAni(isFirst);
}

void CelebrateChangeHelper::OnClickSkipBtn() {
    if (auto* target = ChangeTarget()) target->OnClickSkipBtn();
}

// The helper is passed as a reference held by the coroutine, so it can be tested after the wait;
// it may be destroyed while the view loads.
engine::Routine CelebrateChangeHelper::OpenNewCelebrate(engine::Ref<CelebrateChangeHelper> self) {
    // Both flags are taken before the wait, so taps or a changed level state during loading do not
    // alter what the view is told.
    const bool isFirstWin =
        LevelPassPopupHelp::GetTransitionFirstSwitch() && !LevelPassPopupHelp::GetLevelFailed();
    const bool showTip = ShowTipByTapCount();
    struct Opened {
        ArtCore::IArtPrefab* view = nullptr;
        std::exception_ptr error;
        bool done = false;
    };
    // Shared with the callback, which could otherwise write into a coroutine frame that no longer
    // exists.
    auto opened = std::make_shared<Opened>();
    auto onOpen = [opened](ArtCore::IArtPrefab* view, std::exception_ptr error) {
        opened->view = view;
        opened->error = std::move(error);
        opened->done = true;
    };
    engine::GameObject* parent =
        self && self->popupChangeOld ? self->popupChangeOld->GetGameObject()->Parent() : nullptr;
    auto opening = ArtCore::IArtPrefab::Open<ArtCore::IArtPrefab>(nullptr, ProtagonistViewUri, {},
                                                                  std::move(onOpen), parent, {}, false);
    co_yield std::move(opening);
    if (!self) co_return;
    if (!opened->view) {
        std::string message = "Open ArtCelebrateByLeadItemPrefab Fail ";
        message += opened->error ? engine::ExceptionMessage(opened->error) : std::string("no view");
        engine::Debug::LogError(message);
        // Without the protagonist the win still reaches its result.
        if (self->_animEndAction) self->_animEndAction();
        co_return;
    }
    engine::GameObject* view = opened->view->ViewObject();
    if (!view) co_return;
    view->SetParent(parent);
    view->GetTransform()->localPosition = {};
    // A prefab that already carries the component keeps it, and one is added only where it is
    // absent.
    auto* target = view->GetComponent<CelebrateTargetByProtagonist>();
    if (!target) target = view->AddComponent<CelebrateTargetByProtagonist>();
    // From here on ChangeTarget returns the new view, so later tip and skip calls reach it. The
    // appear call is made below, because the helper's own WillAppear had no target to forward it
    // to while loading.
    self->_changeTarget = target;
    target->SetAbout(view, isFirstWin, showTip);
    target->InitUi();
    target->WillAppear(self->_animEndAction);
}

}  // namespace Corvane::GamePlayer::Popup::LevelPass::View
