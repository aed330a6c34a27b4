#pragma once
// Opens the pre-level booster popup: the win-streak form when the streak runs, else the plain
// one. The level popups set the popup's views at start-up; until then PreGamePopupStandIn
// answers for it. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "level/pregame/pre_game_popup_manager.h"

namespace Corvane::Home::PreGame::Ui {

struct PreGamePopupParam {
    PreGamePopupSource Source = PreGamePopupSource::none;
    // Left with the close button rather than play or try again.
    bool PopWithCloseBtnClicked = false;
};

class IPreGamePopup {
public:
    using OnClose = std::function<void(const PreGamePopupParam& param)>;
    virtual ~IPreGamePopup() = default;
    // Opens the popup named `popupName` ("PreGamePopup" or "PreGamePopupWinningStreak").
    virtual void Open(const std::string& popupName, PreGamePopupParam param, OnClose onClose) = 0;
};

// Closes at once as "play" with the player's recorded choice.
class PreGamePopupStandIn final : public IPreGamePopup {
public:
    void Open(const std::string& popupName, PreGamePopupParam param, OnClose onClose) override;
};

}  // namespace Corvane::Home::PreGame::Ui

namespace Corvane::Home::PreGame {

class PreGamePopupHelper {
public:
    static constexpr const char* PlainPopup = "PreGamePopup";
    static constexpr const char* WinningStreakPopup = "PreGamePopupWinningStreak";

    // `callback(true)` when left with play or try again, `callback(false)` when closed.
    static void Push(Ui::PreGamePopupSource source, std::function<void(bool)> callback);
    // The popup that opens; null puts the stand-in back.
    static void SetPopup(std::shared_ptr<Ui::IPreGamePopup> popup);
};

}  // namespace Corvane::Home::PreGame
