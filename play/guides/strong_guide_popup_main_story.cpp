/*
 * Runs a story guide until a saved key marks it finished. Push calls the callback straight away
 * when the key exists, and otherwise opens the popup with it. A tap on the target aborts the home
 * flow, saves the key and pops the popup, while a tap on the shade only pops it. The lift and
 * bubble animation are paired between appearing and disappearing, the tap hook between init and
 * finish.
 */
#include "play/guides/strong_guide_popup_main_story.h"

#include <utility>

#include "core/platform/qx_preferences.h"
#include "engine/game_object.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "play/guides/beginner_guide_helper.h"
#include "state/config/client_config.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::MainStory {

using GamePlayer::Guide::BeginnerGuideHelper;
using GamePlayer::Guide::GuideTips;

void StrongGuidePopupMainStory::Push(StoryBeginnerGuideUiInput input, std::function<void()> finishCb) {
    if (IsGuideFinished()) {
        if (finishCb) finishCb();
        return;
    }
    Home::Popup::PopupManager::Instance().Push<StrongGuidePopupMainStory>(std::move(input),
                                                                          std::move(finishCb));
}

void StrongGuidePopupMainStory::MarkGuideFinished() {
    QxFramework::QxPreferences::SetInt(KeyStrongGuidePopupSwitchSmallTown, 1);
}

bool StrongGuidePopupMainStory::IsGuideFinished() {
    // The key's presence is the mark and its value is not read, so a stored 0 would count as
    // finished too.
    return QxFramework::QxPreferences::HasKey(KeyStrongGuidePopupSwitchSmallTown);
}

bool StrongGuidePopupMainStory::ShadowCanClick() {
    // An unset value reads 0 and allows the click. OnShadowClick goes by IsShadowCanClick in the
    // input, not by this.
    return Config::ClientConfig::GameIntValue("story_home_guide_type", 0) != 2;
}

void StrongGuidePopupMainStory::OnInit() {
    if (auto* input = Param()) _guideUiInput = *input;
    _target = _guideUiInput.Target;
    engine::Ref<StrongGuidePopupMainStory> self = this;
    BeginnerGuideHelper::SetEventTrigger(_target.Get(), [self] {
        if (!self) return;
        // The abort goes before the pop, so the home flow has been told to stop before closing can
        // lead on to its next step.
        if (self->_guideUiInput.AbortHomeFlow) self->_guideUiInput.AbortHomeFlow();
        MarkGuideFinished();
        Home::Popup::PopupManager::Instance().Pop(*self);
    });
}

void StrongGuidePopupMainStory::WillAppear() {
    if (auto* bubble = tips.Get()) {
        // Set even when there is no target; only the arrow needs one.
        bubble->SetContentText(ContentTextId, "enter small town");
        if (auto* target = _target.Get())
            bubble->SetArrowPosition(ArtCore::WorldSpace::Position(target), GuideTips::WorldSize(target));
    }
}

void StrongGuidePopupMainStory::DidAppear() {
    _lift.LiftLater(*this, _target.Get(), {});
    if (auto* bubble = tips.Get()) bubble->PlayAnimation();
}

void StrongGuidePopupMainStory::WillDisappear() {
    if (auto* bubble = tips.Get()) bubble->StopAnimation();
    _lift.Restore();
}

void StrongGuidePopupMainStory::OnFinish() {
    BeginnerGuideHelper::ResetEventTrigger(_target.Get());
}

void StrongGuidePopupMainStory::OnShadowClick() {
    // Not marked finished: the guide comes back at the next chance.
    if (_guideUiInput.IsShadowCanClick) Home::Popup::PopupManager::Instance().Pop(*this);
}

}  // namespace Corvane::MainStory
