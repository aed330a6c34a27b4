#pragma once
// The let-help views: the ad offer's popup (watch an ad for an extra slot) and the coin offer's
// view (buy the slot). Both answer through their record or handlers and pop themselves. Never
// reused. Main thread only.
#include <functional>
#include <string>

#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/popup/popup_base.h"

namespace engine::ui {
class Text;
}

namespace Corvane::GamePlayer::Popup {

struct PopupLetHelpParam {
    // Out: the ad was watched to the end.
    bool HasReward = false;
};

class LetHelpPopup : public Home::Popup::PopupBaseV2<PopupLetHelpParam> {
public:
    static constexpr std::int32_t TitleTextId = 100130;
    static constexpr const char* TitleText = "Let us help!";
    static constexpr std::int32_t DescTextId = 100131;
    static constexpr const char* DescText = "Get an extra space in this level.";
    static constexpr float ClickGuardSeconds = 0.5f;

    engine::Ref<engine::ui::Text> tileContent;
    engine::Ref<engine::ui::Text> descContent;

    bool CanBeReusable() override { return false; }

    void OnWatchAdPressed();
    void CloseButtonPressed();

protected:
    void OnInit() override;

private:
    static engine::Routine ReleaseRewardClick(engine::Ref<LetHelpPopup> self);
    void Close(bool hasReward);

    bool _isClickedReward = false;
    bool _closing = false;
};

// The coin offer's view: the buy button with its price and a close button. The buy handler
// decides when it closes (through the close action handed out); the close button closes it.
struct LetHelpCoinPopupParam {
    std::string BtnText;
    std::function<void()> OnBuyClick;
    std::function<void()> OnCloseClick;
};

class LetHelpCoinPopupUI : public Home::Popup::PopupBaseV2<LetHelpCoinPopupParam> {
public:
    engine::Ref<engine::ui::Text> btnText;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> descText;

    bool CanBeReusable() override { return false; }

    void ActionOnBuyClick();
    void ActionOnCloseBtnClick();
    // Closes the view without a handler; nothing once it is closing.
    void Close();

protected:
    void OnInit() override;

private:
    bool _closing = false;
};

class ArtLetHelpHelper {
public:
    static constexpr const char* CoinViewPath =
        "Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/Popup/LetHelpCoinPopupUI.view";

    // Opens the coin view; `actionToClosePopup` receives its close operation. A view that
    // cannot open is logged and counts as a close.
    static void OpenLetHelpCoinPopup(const std::string& btnText, std::function<void()> onBuyClick,
                                     std::function<void()> onCloseClick,
                                     std::function<void(std::function<void()>)> actionToClosePopup);
};

}  // namespace Corvane::GamePlayer::Popup
