/*
 * Drives two popups that offer help, one for an ad and one for coins. LetHelpPopup handles the ad
 * itself and leaves its answer in HasReward. LetHelpCoinPopupUI decides nothing: it passes the buy
 * and close clicks to callbacks from its opener. OpenLetHelpCoinPopup loads and shows that view,
 * and gives the opener a function to close it with.
 */
#include "level/popups/let_help_popup.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "ads/tile_ad_util.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "engine/waits.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "level/popups/let_help_popup_handler.h"
#include "level/popups/popup_texts.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using LetHelp::LetHelpConst;
using LetHelp::LetHelpPopupHandler;

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// The coin view from the content catalogs, else from the packaged content folder.
engine::GameObject* LoadCoinView() {
    auto* parent = Home::Popup::PopupManager::Instance().PopupParent();
    auto* object = Home::Popup::PopupManager::LoadTemplate(ArtLetHelpHelper::CoinViewPath, true, parent);
    if (!object)
        object = Home::Popup::PopupManager::LoadTemplate(
            std::string("Catalog/") + ArtLetHelpHelper::CoinViewPath, false, parent);
    // Thrown rather than returned as null, so that the one catch in OpenLetHelpCoinPopup handles
    // this failure too.
    if (!object) throw std::runtime_error(std::string("no view at ") + ArtLetHelpHelper::CoinViewPath);
    return object;
}

}  // namespace

void LetHelpPopup::OnInit() {
    PopupBaseV2::OnInit();
    SetText(tileContent, Text(TitleTextId, TitleText));
    SetText(descContent, Text(DescTextId, DescText));
}

void LetHelpPopup::OnWatchAdPressed() {
    if (_isClickedReward || _closing) return;
    _isClickedReward = true;
    // The button is freed by time, not by the ad's outcome, so it works again after an ad that
    // failed.
    StartRoutine(ReleaseRewardClick(this));
    LetHelpPopupHandler::ReportClick(LetHelpConst::LetHelpAd, LetHelpConst::LetHelpAd);
    engine::Ref<LetHelpPopup> self = this;
    Ads::TileAdUtil::ShowReward(
        LetHelpConst::LetHelpAdSource,
        [self] {
            // Reported outside the check, so the result is logged even if the popup is gone by
            // now.
            LetHelpPopupHandler::ReportPay(LetHelpConst::LetHelpAd, true);
            if (self) self->Close(true);
        },
        [] { LetHelpPopupHandler::ReportPay(LetHelpConst::LetHelpAd, false); });
}

void LetHelpPopup::CloseButtonPressed() {
    if (_closing) return;
    LetHelpPopupHandler::ReportClick(LetHelpConst::LetHelpAd, LetHelpConst::LetHelpClose);
    Close(false);
}

// Takes a Ref instead of using this, as the popup may be destroyed before the wait is over.
engine::Routine LetHelpPopup::ReleaseRewardClick(engine::Ref<LetHelpPopup> self) {
    engine::WaitSeconds wait(ClickGuardSeconds);
    co_yield std::move(wait);
    if (self) self->_isClickedReward = false;
}

void LetHelpPopup::Close(bool hasReward) {
    if (_closing) return;
    _closing = true;
    if (Param()) Param()->HasReward = hasReward;
    Popup();
}

void LetHelpCoinPopupUI::OnInit() {
    PopupBaseV2::OnInit();
    SetText(btnText, Param() ? Param()->BtnText : std::string());
    SetText(titleText, Text(LetHelpPopup::TitleTextId, LetHelpPopup::TitleText));
    SetText(descText, Text(LetHelpPopup::DescTextId, LetHelpPopup::DescText));
}

void LetHelpCoinPopupUI::ActionOnBuyClick() {
    // Buying does not close the popup; the opener does that through the function it was given.
    if (!_closing && Param() && Param()->OnBuyClick) Param()->OnBuyClick();
}

void LetHelpCoinPopupUI::ActionOnCloseBtnClick() {
    if (_closing) return;
    // Copied before Close, after which the popup and its parameter may no longer exist.
    auto onClose = Param() ? Param()->OnCloseClick : nullptr;
    Close();
    if (onClose) onClose();
}

void LetHelpCoinPopupUI::Close() {
    if (_closing) return;
    _closing = true;
    Popup();
}

void ArtLetHelpHelper::OpenLetHelpCoinPopup(const std::string& btnText, std::function<void()> onBuyClick,
                                            std::function<void()> onCloseClick,
                                            std::function<void(std::function<void()>)> actionToClosePopup) {
    auto param = std::make_shared<LetHelpCoinPopupParam>();
    param->BtnText = btnText;
    param->OnBuyClick = std::move(onBuyClick);
    // Copied, not moved, because the failure path below still has to call it.
    param->OnCloseClick = onCloseClick;
    LetHelpCoinPopupUI* view = nullptr;
    engine::GameObject* object = nullptr;
    try {
        object = LoadCoinView();
        view = object->GetComponent<LetHelpCoinPopupUI>();
        if (!view) throw std::runtime_error(std::string(CoinViewPath) + " carries no LetHelpCoinPopupUI");
        Home::Popup::PopupManager::Instance().Show(*object, param);
    } catch (...) {
        // A loaded view that could not be shown would otherwise stay under the popup parent.
        if (object) engine::Object::Destroy(object);
        engine::Debug::LogError(FormatText("LetHelpCoinPopupUIPrefab.Open failed: {0}",
                                           engine::ExceptionMessage(std::current_exception())));
        if (onCloseClick) onCloseClick();
        return;
    }
    engine::Ref<LetHelpCoinPopupUI> self = view;
    // Handed out only after Show has succeeded. The opener may keep the function for long: it does
    // nothing once the popup is gone or closing, and it closes without calling OnCloseClick.
    if (actionToClosePopup)
        actionToClosePopup([self] {
            if (self) self->Close();
        });
}

}  // namespace Corvane::GamePlayer::Popup
