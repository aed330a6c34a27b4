#include "level/pregame/pre_game_popup_helper.h"

#include <utility>

#include "level/pregame/winning_streak_manager.h"

namespace Corvane::Home::PreGame::Ui {

// The choice is rebuilt before it is recorded; the other way round, the record would hold the
// picks of the previous opening. With auto-select off the rebuilt choice is empty.
void PreGamePopupStandIn::Open(const std::string&, PreGamePopupParam param, OnClose onClose) {
    auto& manager = Data::PreGamePopupManager::Instance();
    manager.InitSelectedPreGameTypes();
    manager.UseBoosters();
    param.PopWithCloseBtnClicked = false;
    if (onClose) onClose(param);
}

}  // namespace Corvane::Home::PreGame::Ui

namespace Corvane::Home::PreGame {

namespace {

// Returned by reference so that SetPopup can replace the shared object in place.
std::shared_ptr<Ui::IPreGamePopup>& Popup() {
    static std::shared_ptr<Ui::IPreGamePopup> popup = std::make_shared<Ui::PreGamePopupStandIn>();
    return popup;
}

}  // namespace

void PreGamePopupHelper::Push(Ui::PreGamePopupSource source, std::function<void(bool)> callback) {
    Ui::PreGamePopupParam param;
    param.Source = source;
    const char* name = Data::WinningStreakManager::Instance().Switch() ? WinningStreakPopup : PlainPopup;
    // Held while it is open: a popup set meanwhile does not pull it from under its close.
    auto popup = Popup();
    popup->Open(name, param, [callback = std::move(callback)](const Ui::PreGamePopupParam& closed) {
        if (callback) callback(!closed.PopWithCloseBtnClicked);
    });
}

void PreGamePopupHelper::SetPopup(std::shared_ptr<Ui::IPreGamePopup> popup) {
    Popup() = popup ? std::move(popup) : std::make_shared<Ui::PreGamePopupStandIn>();
}

}  // namespace Corvane::Home::PreGame
