#pragma once
// The level failed popup: try again or leave. It answers in its parameter; the level session then
// retries or goes home (with no life left a retry opens the refill popup instead). The V2 popup,
// the one the session opens, adds the Rerired Edor event's progress view with its fail
// animation. Never reused.
//
//   PopupManager::Instance().Push<LevelFailedPopupV2>(param, [param] { if (param->IsClickedTryAgain) ... });
//
// Main thread only.
#include <cstdint>
#include <memory>

#include "activities/balloon_rise/balloon_rise_level_view.h"
#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"
#include "level/session/level_end_popups.h"

namespace engine::ui {
class Text;
}

namespace Corvane::GamePlayer::Popup {

class LevelFailedPopup : public Home::Popup::PopupBaseV2<Home::Level::PopupLevelFailedParam> {
public:
    static constexpr std::int32_t TitleTextId = 100104;

    engine::Ref<engine::ui::Text> titleText;

    bool CanBeReusable() override { return false; }

    void TryAgainButtonPressed();
    void CloseButtonPressed();

    // True after a try again while the player had a life; the level start clears it.
    static bool& IsClickedTryAgain() {
        return Home::Level::ILevelEndPopups::LevelFailedPopupIsClickedTryAgain();
    }

    // The player's lives, and whether the life record is in its unlimited state.
    static std::int32_t CurrentLives();
    static bool HasUnlimitedLives();

protected:
    void WillAppear() override;

private:
    void Report(const char* eventName, std::int32_t clickType) const;

    bool _closing = false;
};

class LevelFailedPopupV2 : public LevelFailedPopup {
public:
    // Stays active under a newer popup, with its event view.
    bool CanBeAutoDeactive() override { return false; }

    Activity::BalloonRise::BalloonRiseLevelView* BalloonRiseView() const { return balloonRiseView.get(); }

protected:
    void WillAppear() override;
    void WillDisappear() override;

private:
    std::unique_ptr<Activity::BalloonRise::BalloonRiseLevelView> balloonRiseView;
};

// The view asset components "LevelFailedPopup", "LevelFailedPopupV2", "QuitLevelPopup",
// "CorePlaySettingsPopup", "PopupCommonSettings", "LocalizationText" and the protagonist
// popup's view class.
void RegisterLevelFailPopupComponents();

}  // namespace Corvane::GamePlayer::Popup
