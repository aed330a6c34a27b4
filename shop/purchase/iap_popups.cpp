/*
 * Binds the purchase popups to their view assets and answers their buttons. A registered function
 * fills a popup's references by field name and hooks the buttons of the result popups; when one
 * appears, its UpdateUI sets the texts from the language table. The success and failure popups run
 * a callback from their parameter after closing, the other result popups just close.
 */
#include "shop/purchase/iap_popups.h"

#include <functional>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "launch/language/language_manager.h"
#include "state/store/asset_enum.h"

namespace Corvane::Shop::Popups {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

// The click handler holds a Ref and tests it at the press, so a press that comes after the popup
// is gone does nothing. A view without the named button is skipped.
template <class T, class F>
void OnClick(const ComponentFields& fields, const char* name, T& target, F pressed) {
    auto* button = fields.RefAs<engine::ui::Button>(name);
    if (!button) return;
    engine::Ref<T> self = &target;
    button->onClick.Add([self, pressed] {
        if (self) std::invoke(pressed, *self.Get());
    });
}

void SetText(engine::ui::Text* label, std::int32_t id, const char* fallback) {
    if (label) label->SetText(Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback));
}

template <class P>
void ReadTexts(IAPResultPopupInfo<P>& popup, const ComponentFields& f) {
    popup.ApplyTemplateFields(f);
    popup.titleText = f.RefAs<engine::ui::Text>("titleText");
    popup.descText = f.RefAs<engine::ui::Text>("descText");
    popup.buttonText = f.RefAs<engine::ui::Text>("buttonText");
}

// T must be the type the view creates under this name, since the cast is unchecked. The handlers
// are virtual, so calling through the member pointer reaches an override.
template <class T>
void RegisterResult(const char* name) {
    ComponentRegistry::Register<T>(name, [](engine::Component& c, const ComponentFields& f) {
        auto& popup = static_cast<T&>(c);
        ReadTexts(popup, f);
        OnClick(f, "continueButton", popup, &T::ContinueButtonPressed);
        OnClick(f, "closeButton", popup, &T::CloseButtonPressed);
    });
}

}  // namespace

template <class T>
void IAPResultPopupInfo<T>::UpdateUIText(std::int32_t titleTextId, std::int32_t descTextId,
                                         std::int32_t buttonTextId) {
    SetText(titleText.Get(), titleTextId, "tile");
    SetText(descText.Get(), descTextId, "desc");
    SetText(buttonText.Get(), buttonTextId, "button");
}

void IAPResultPopupSuccessInfo::UpdateUI() {
    UpdateUIText(301000, 301001, 301002);
    const auto* param = Param();
    // Only a Single reward whose first item is coin shows the coin icon; a missing parameter,
    // missing reward or empty content falls to the all-assets icon.
    const bool onlyCoin = param && param->Reward &&
                          param->Reward->Type == ServerData::Model::RewardType::Single &&
                          !param->Reward->Content.empty() &&
                          param->Reward->Content.front().AssetId == ServerData::Actions::AssetEnum::coin;
    if (_iconOnlyCoin) _iconOnlyCoin->SetActive(onlyCoin);
    if (_iconAllAssets) _iconAllAssets->SetActive(!onlyCoin);
}

// The callback is copied out before Popup(), so it does not depend on the parameter outliving the
// close; nothing of the popup is touched afterwards.
void IAPResultPopupSuccessInfo::ContinueButton() {
    auto callback = Param() ? Param()->BuySuccessContinue : nullptr;
    Popup();
    if (callback) callback();
}

void IAPResultPopupSuccessInfo::CloseButton() {
    auto callback = Param() ? Param()->BuySuccessClose : nullptr;
    Popup();
    if (callback) callback();
}

// Replaces the base handler, which would close the popup without running BuyFailContinue.
void IAPResultPopupFailInfo::ContinueButtonPressed() {
    auto callback = Param() ? Param()->BuyFailContinue : nullptr;
    Popup();
    if (callback) callback();
}

void IAPResultPopupFailInfo::CloseButtonPressed() {
    auto callback = Param() ? Param()->BuyFailClose : nullptr;
    Popup();
    if (callback) callback();
}

void RegisterIAPPopupComponents() {
    ComponentRegistry::Register<IAPLoading>("IAPLoading", [](engine::Component& c, const ComponentFields& f) {
        static_cast<IAPLoading&>(c).ApplyTemplateFields(f);
    });
    // Registered by hand because it has two icons to fill and its buttons go to ContinueButton and
    // CloseButton; the inherited ContinueButtonPressed would close without a callback.
    ComponentRegistry::Register<IAPResultPopupSuccessInfo>(
        "IAPResultPopupSuccessInfo", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<IAPResultPopupSuccessInfo&>(c);
            ReadTexts(popup, f);
            popup._iconOnlyCoin = f.RefObject("_iconOnlyCoin");
            popup._iconAllAssets = f.RefObject("_iconAllAssets");
            OnClick(f, "continueButton", popup, &IAPResultPopupSuccessInfo::ContinueButton);
            OnClick(f, "closeButton", popup, &IAPResultPopupSuccessInfo::CloseButton);
        });
    RegisterResult<IAPResultPopupFailInfo>("IAPResultPopupFailInfo");
    RegisterResult<IAPResultPopupCancelInfo>("IAPResultPopupCancelInfo");
    RegisterResult<IAPResultPopupNoWifiInfo>("IAPResultPopupNoWifiInfo");
    RegisterResult<IAPResultPopupUnavailableInfo>("IAPResultPopupUnavailableInfo");
}

// UpdateUIText is defined in this file, while the header's popups call it wherever they are
// compiled, so each parameter type in use needs its line here.
template class IAPResultPopupInfo<PopupNoneParam>;
template class IAPResultPopupInfo<IAPResultPopupSuccessInfoParam>;
template class IAPResultPopupInfo<IAPResultPopupFailInfoParam>;

}  // namespace Corvane::Shop::Popups
