/*
 * Asks whether to leave the level and writes the answer into the popup's parameter before the
 * popup goes away, so the pusher's callback can read it. A quit writes true, then pops at once or
 * hands over to the protagonist popup and pops when that one is up. A close writes false, after
 * passing through the retention outlet if there is one. `_closing` is shared by both ways out, so
 * the first answer stands and later presses do nothing.
 */
#include "level/popups/quit_level_popup.h"

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "level/popups/fail_popup_by_protagonist_helper.h"
#include "level/popups/level_failed_popup.h"
#include "level/popups/popup_texts.h"
#include "remote_config/server_logs/server_log.h"
#include "ui_binding/views/art_act_service.h"

namespace Corvane::GamePlayer::Popup {

namespace {
using Infrastructure::ServerLogs::ServerLog;
}

void QuitLevelPopup::OnInit() {
    PopupBaseV2::OnInit();
    if (auto* outlet = remainOutlet.Get()) {
        // The handler tests its Ref because the outlet may fire after the popup is gone. It calls
        // CloseThrough, since CloseButtonPressed would only close the outlet again.
        engine::Ref<QuitLevelPopup> self = this;
        outlet->onClose.Add([self] {
            if (self) self->CloseThrough();
        });
    }
    UpdateUI();
}

void QuitLevelPopup::UpdateUI() {
    ServerLog::Log(Infrastructure::ServerLogs::ES, "quit_popup_show");
    if (loseLifeView) loseLifeView->SetActive(true);
    const bool unlimited = LevelFailedPopup::HasUnlimitedLives();
    if (liftLimit) liftLimit->SetActive(unlimited);
    if (liftBroken) liftBroken->SetActive(!unlimited);
    if (content)
        content->SetText(unlimited ? Text(SureToQuitTextId, SureToQuitText)
                                   : Text(LoseLifeTextId, LoseLifeText));
}

void QuitLevelPopup::QuitButtonPressed() {
    if (_closing) return;
    _closing = true;
    ServerLog::Log(Infrastructure::ServerLogs::ES, "quit_popup_click", {{"click_type", Logic::Object(4)}});
    ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::PopupQuitClickQuit, {});
    if (Param()) Param()->CloseWithQuitButtonPressed = true;
    if (!Service::FailPopupByProtagonistHelper::CheckOpenFailByProtagonist()) {
        Popup();
        return;
    }
    // The protagonist popup takes over; this one closes once it is up, and the session then
    // gives it its answer.
    // The finish action goes in first: the protagonist popup may be up before the call returns.
    using Service::FailPopupByProtagonistHelper;
    engine::Ref<QuitLevelPopup> self = this;
    FailPopupByProtagonistHelper::SetOpenFinishAction([self] {
        if (self) self->Popup();
    });
    FailPopupByProtagonistHelper::OpenFailedPopup(FailPopupByProtagonistHelper::SourceQuit,
                                                  !FailPopupByProtagonistHelper::PreGameSwitch(), nullptr);
}

void QuitLevelPopup::CloseButtonPressed() {
    // Only tests `_closing`: while the outlet shows a retention step the player can still choose
    // to quit. CloseThrough sets the flag once the close is final.
    if (_closing) return;
    if (remainOutlet) {
        remainOutlet->Close();
        return;
    }
    CloseThrough();
}

void QuitLevelPopup::CloseThrough() {
    if (_closing) return;
    _closing = true;
    ServerLog::Log(Infrastructure::ServerLogs::ES, "quit_popup_click", {{"click_type", Logic::Object(3)}});
    if (Param()) Param()->CloseWithQuitButtonPressed = false;
    Popup();
}

}  // namespace Corvane::GamePlayer::Popup
