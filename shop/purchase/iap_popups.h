#pragma once
// The purchase road's popups: the loading cover while a purchase runs and the result popups
// (success, failure, cancelled, no network, unavailable), each a view asset of its own with a
// title, a description and a button from the language table. A button closes its popup first,
// then runs the parameter's callback. Main thread only.
//
//   PopupManager::Instance().Push<IAPLoading>();
//   PopupManager::Instance().Pop<IAPLoading>();
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"
#include "state/rules/reward2.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Corvane::Shop::Popups {

using Home::Popup::PopupBaseV2;
using Home::Popup::PopupNoneParam;

class IAPLoading final : public PopupBaseV2<PopupNoneParam> {
public:
    bool CanBeReusable() override { return false; }
};

template <class T>
class IAPResultPopupInfo : public PopupBaseV2<T> {
public:
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> descText;
    engine::Ref<engine::ui::Text> buttonText;

    void UpdateUIText(std::int32_t titleTextId, std::int32_t descTextId, std::int32_t buttonTextId);
    virtual void UpdateUI() {}
    virtual void ContinueButtonPressed() { this->Popup(); }
    virtual void CloseButtonPressed() { this->Popup(); }
    bool CanBeReusable() override { return false; }

protected:
    void WillAppear() override {
        PopupBaseV2<T>::WillAppear();
        UpdateUI();
    }
};

class IAPResultPopupSuccessInfoParam : public PopupNoneParam {
public:
    std::function<void()> BuySuccessContinue;
    std::function<void()> BuySuccessClose;
    std::optional<ServerData::Model::Reward2> Reward;
};

class IAPResultPopupFailInfoParam : public PopupNoneParam {
public:
    std::function<void()> BuyFailContinue;
    std::function<void()> BuyFailClose;
};

class IAPResultPopupSuccessInfo final : public IAPResultPopupInfo<IAPResultPopupSuccessInfoParam> {
public:
    engine::Ref<engine::GameObject> _iconOnlyCoin;
    engine::Ref<engine::GameObject> _iconAllAssets;
    void UpdateUI() override;
    void ContinueButton();
    void CloseButton();
};

class IAPResultPopupFailInfo final : public IAPResultPopupInfo<IAPResultPopupFailInfoParam> {
public:
    void UpdateUI() override { UpdateUIText(301006, 301007, 301008); }
    void ContinueButtonPressed() override;
    void CloseButtonPressed() override;
};

class IAPResultPopupCancelInfo final : public IAPResultPopupInfo<PopupNoneParam> {
public:
    void UpdateUI() override { UpdateUIText(301003, 301004, 301005); }
};

class IAPResultPopupNoWifiInfo final : public IAPResultPopupInfo<PopupNoneParam> {
public:
    void UpdateUI() override { UpdateUIText(301009, 301010, 301011); }
};

class IAPResultPopupUnavailableInfo final : public IAPResultPopupInfo<PopupNoneParam> {
public:
    void UpdateUI() override { UpdateUIText(301006, 301007, 301008); }
};

// The view asset components "IAPLoading", "IAPResultPopupSuccessInfo", "IAPResultPopupFailInfo",
// "IAPResultPopupCancelInfo", "IAPResultPopupNoWifiInfo" and "IAPResultPopupUnavailableInfo".
// Once, at start-up.
void RegisterIAPPopupComponents();

}  // namespace Corvane::Shop::Popups
