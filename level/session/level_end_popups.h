#pragma once
// The popups that end a level or ask about it: the pass popup, the quit confirmation, the
// failed popups (plain, pre-game booster, protagonist variant). Each returns its answer in its
// parameter record and then calls its close action.
//
// Until the popups are built, LevelEndPopupsStandIn answers as a player who gives up: the pass
// popup goes home, the quit is confirmed, the failed popup leaves; the pre-game and protagonist
// variants are off. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/progress/level_type.h"

namespace Corvane::Home::Level {

struct PopupLevelPassParam {
    std::int32_t LevelCoin = 0;
    std::int32_t LevelMultiple = 0;
    Level::LevelType LevelType = Level::LevelType::Normal;
    std::int32_t LevelStar = 0;
    std::vector<std::map<std::string, std::string>> CollectItems;
    bool IsClickedContinue = false;  // out
};

struct QuitLevelPopupParam {
    bool CloseWithQuitButtonPressed = false;  // out
};

struct PopupLevelFailedParam {
    std::string Source;
    bool IsClickedTryAgain = false;  // out
};

class ILevelEndPopups {
public:
    using Close = std::function<void()>;
    using Again = std::function<void(bool again)>;

    virtual ~ILevelEndPopups() = default;

    virtual void ShowLevelPass(std::shared_ptr<PopupLevelPassParam> param, Close onClose) = 0;
    // Closes the in-level buy-booster popup when it is open.
    virtual void CloseBuyPropPopup() = 0;
    virtual void ShowQuitLevel(std::shared_ptr<QuitLevelPopupParam> param, Close onClose) = 0;
    virtual void ShowLevelFailed(std::shared_ptr<PopupLevelFailedParam> param, Close onClose) = 0;
    // The pre-game booster popup opened after a loss; `onClose(again)`.
    virtual void PushPreGameAfterFail(Again onClose) = 0;
    // The protagonist variant of the failed popup.
    virtual bool CheckOpenFailByProtagonist() = 0;
    virtual bool IsProtagonistFailedPopupOpen() = 0;
    virtual void SetProtagonistFailedPopupClose(Again onClose) = 0;
    virtual void OpenProtagonistFailedPopup(const std::string& source, bool needBanner, Again onClose) = 0;

    static ILevelEndPopups& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<ILevelEndPopups> popups);

    // The player chose to try again and has a life: through the failed popup, or through the
    // protagonist variant. Cleared at every level start.
    static bool& LevelFailedPopupIsClickedTryAgain();
    static bool& FailPopupByProtagonistIsClickedTryAgain();
};

class LevelEndPopupsStandIn final : public ILevelEndPopups {
public:
    void ShowLevelPass(std::shared_ptr<PopupLevelPassParam>, Close onClose) override { Run(onClose); }
    void CloseBuyPropPopup() override {}
    void ShowQuitLevel(std::shared_ptr<QuitLevelPopupParam> param, Close onClose) override {
        param->CloseWithQuitButtonPressed = true;
        Run(onClose);
    }
    void ShowLevelFailed(std::shared_ptr<PopupLevelFailedParam>, Close onClose) override { Run(onClose); }
    void PushPreGameAfterFail(Again onClose) override {
        if (onClose) onClose(false);
    }
    bool CheckOpenFailByProtagonist() override { return false; }
    bool IsProtagonistFailedPopupOpen() override { return false; }
    void SetProtagonistFailedPopupClose(Again) override {}
    void OpenProtagonistFailedPopup(const std::string&, bool, Again onClose) override {
        if (onClose) onClose(false);
    }

private:
    static void Run(const Close& onClose) {
        if (onClose) onClose();
    }
};

}  // namespace Corvane::Home::Level
