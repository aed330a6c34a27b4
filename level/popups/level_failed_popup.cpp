/*
 * Runs the failed popup from its appearance to the player's answer. Either button logs the click,
 * writes the choice into the shared parameter and the static retry flag, and only then closes the
 * popup. The V2 class wraps the same flow with an event view that opens and closes with the popup.
 */
#include "level/popups/level_failed_popup.h"

#include <string>

#include "engine/ui/text.h"
#include "level/popups/popup_texts.h"
#include "level/session/level_manager.h"
#include "remote_config/server_logs/server_log.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using Activity::BalloonRise::BalloonRiseLevelView;
using Activity::BalloonRise::LevelPopupEnum;
using Infrastructure::ServerLogs::ServerLog;

// The type lookup takes the zero-based index, not the level index used elsewhere.
Home::Level::LevelType CurrentLevelType() {
    auto& levels = Home::Level::LevelManager::Instance();
    return levels.GetLevelTypeByIndex(levels.GetCurrentLevelIndexFromZero());
}

}  // namespace

// A player record that is not loaded counts as 0 lives.
std::int32_t LevelFailedPopup::CurrentLives() {
    const auto* root = ServerData::Durnel::RootAttr();
    return root ? root->life().current_life() : 0;
}

bool LevelFailedPopup::HasUnlimitedLives() {
    const auto* root = ServerData::Durnel::RootAttr();
    return root &&
           root->life().state() == static_cast<std::int32_t>(ServerData::Attributes::LifeState::Unlimited);
}

void LevelFailedPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    ServerLog::Log(Infrastructure::ServerLogs::ES, "level_failed_popup_show",
                   {{"source", Logic::Object(Param() ? Param()->Source : std::string())}});
    if (titleText) titleText->SetText(Text(TitleTextId, ""));
}

void LevelFailedPopup::Report(const char* eventName, std::int32_t clickType) const {
    ServerLog::Log(Infrastructure::ServerLogs::ES, eventName,
                   {{"source", Logic::Object(Param() ? Param()->Source : std::string())},
                    {"click_type", Logic::Object(clickType)}});
}

// The two flags can differ: with 0 lives the parameter says try again while the static flag stays
// false; with 1 life both are true.
void LevelFailedPopup::TryAgainButtonPressed() {
    if (_closing) return;
    // Set before anything else, so a second tap on either button cannot log again or change the
    // answer.
    _closing = true;
    Report("level_failed_popup_click", 1);
    if (Param()) Param()->IsClickedTryAgain = true;
    // Without a life the session offers the refill first; only a retry with a life counts here.
    IsClickedTryAgain() = CurrentLives() > 0;
    Popup();
}

void LevelFailedPopup::CloseButtonPressed() {
    if (_closing) return;
    _closing = true;
    Report("level_failed_popup_click", 2);
    if (Param()) Param()->IsClickedTryAgain = false;
    IsClickedTryAgain() = false;
    // Comes last because the close callback reads the answer from the parameter.
    Popup();
}

void LevelFailedPopupV2::WillAppear() {
    LevelFailedPopup::WillAppear();
    // Created on the first appearance and kept, so a repeated appearance only initialises and
    // shows it again.
    if (!balloonRiseView) balloonRiseView = BalloonRiseLevelView::Create(GetGameObject());
    balloonRiseView->InitView(CurrentLevelType());
    balloonRiseView->ShowView(true);
    balloonRiseView->PlayShowAnimation(LevelPopupEnum::Fail);
}

void LevelFailedPopupV2::WillDisappear() {
    // The event view is closed before the base class handles the disappearance, and it may be
    // absent if it was never created.
    if (balloonRiseView) balloonRiseView->CloseView();
    LevelFailedPopup::WillDisappear();
}

}  // namespace Corvane::GamePlayer::Popup
