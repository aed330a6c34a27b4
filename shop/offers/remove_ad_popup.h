#pragma once
// The remove-ads offer on the home screen: the offer popup that the strategy script shows
// ("ShowRemoveAdPopup" with the chance as its parameter), the success popup after the purchase
// and the entrance icon that buys with one tap. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "activities/entrance/activity_view_flow_helper.h"
#include "activities/entrance/base_activity_icon_view.h"
#include "engine/ref.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_base.h"
#include "shop/purchase/iap_popups.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Activity::Systems::RemoveAd {

class RemoveAdPopup final : public Home::Popup::PopupBaseV2<Home::Popup::PopupNoneParam> {
public:
    static constexpr const char* RemoveAdPopupShowChanceKey = "RemoveAdPopupShowChanceKey";
    static constexpr const char* Media = "activity_no_ads";
    static constexpr const char* Source = "remove_ad_alert";

    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> buttonText;

    // Shows the popup for the chance in `param.Param` (recorded first); without one the callback
    // runs at once.
    static void TryShowRemoveAdPopup(std::function<void()> finishedCallback,
                                     const FlowChance::FlowChanceManager::FlowLuaParam& param);
    void CloseButtonPressed();
    void BuyButtonPressed();
    bool CanBeReusable() override { return false; }

protected:
    void OnInit() override;
};

class RemoveAdSuccessPopup final : public Shop::Popups::IAPResultPopupInfo<Home::Popup::PopupNoneParam> {
public:
    void UpdateUI() override { UpdateUIText(301000, 301001, 301002); }
};

class RemoveAdPopupFlow final : public IActivityPopupFlow {
public:
    static constexpr const char* FlowName = "ShowRemoveAdPopup";
    // Registers the script-driven item; it adds no plain flow items.
    std::vector<ActivityFlowItem> GetFlowItems() override;
    static void RegisterFlowItem();
};

class RemoveAdIconView final : public Entrance::Ui::BaseActivityIconView {
public:
    static constexpr const char* RemovedToast = "Ad Removed";
    static constexpr const char* IconSource = "remove_ad_icon";

    engine::Ref<engine::ui::Text> mainText;
    engine::Ref<engine::ui::Text> mainShadowText;
    // Shown while the offer is on.
    engine::Ref<engine::GameObject> content;

    void Init() override;
    void UpdateUi() override;
    bool IconEnabled() override;
    void IconPressed();
    // Shows or hides the icon; the entrance's return-home layout and the icon's own start ask.
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override;
};

// The view components "RemoveAdPopup", "RemoveAdSuccessPopup" and "RemoveAdIconView". Once.
void RegisterRemoveAdComponents();

}  // namespace Corvane::Activity::Systems::RemoveAd
