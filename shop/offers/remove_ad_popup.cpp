/*
 * Offers the remove-ads product through a popup and a home icon, and links both to the purchase
 * service and to the popup flow. The flow item hands its parameter to TryShowRemoveAdPopup, which
 * records the chance, pushes the popup and reports back when it is done. Popup and icon buy the
 * same product and push the success popup when the purchase succeeds. They share the source fields
 * of the purchase manager, so each sets them before it starts a purchase. The registration at the
 * end binds view fields and buttons to these classes.
 */
#include "shop/offers/remove_ad_popup.h"

#include <functional>
#include <utility>

#include "activities/entrance/activity_helpers.h"
#include "core/log/log_manager.h"
#include "core/logic/value.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_manager.h"
#include "shop/offers/remove_ad_chance.h"
#include "shop/offers/remove_ad_system.h"
#include "shop/purchase/iap_report_helper.h"
#include "shop/purchase/store_iap_helper.h"
#include "state/rules/request.h"

namespace Corvane::Activity::Systems::RemoveAd {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using FlowChance::FlowChanceManager;
namespace Systems = ServerData::Requests::ActivityRelated::Systems::RemoveAd;
using Infrastructure::ServerLogs::ServerLog;
using ServerData::Requests::ActivityRelated::ActivityType;
using ServerData::Requests::ActivityRelated::Enums::ActivityState;
using ServerData::Requests::ActivityRelated::System::Interface::IInfo;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Looked up on each use; the result can be empty.
std::string ProductId() {
    return Shop::StoreIAPHelper::GetProductIdFromGroupId(Systems::RemoveAdSystem::GroupId);
}

// These fields belong to a singleton and keep the last value written, whichever entry point wrote
// it.
void SetSource(const char* uiSource) {
    Shop::IAPManager::Instance().UiSource = uiSource;
    Shop::IAPManager::Instance().IapMedia = RemoveAdPopup::Media;
}

void PushSuccess() {
    Home::Popup::PopupManager::Instance().Push<RemoveAdSuccessPopup>();
}

// A view without a button of this name simply gets no handler.
template <class T, class F>
void OnClick(const ComponentFields& fields, const char* name, T& target, F pressed) {
    auto* button = fields.RefAs<engine::ui::Button>(name);
    if (!button) return;
    // The handler holds a reference it can test, not a bare pointer, so a press after the target
    // is gone does nothing.
    engine::Ref<T> self = &target;
    button->onClick.Add([self, pressed] {
        if (self) std::invoke(pressed, *self.Get());
    });
}

}  // namespace

// Calls finishedCallback on each path: at once without a chance, through finish when the push
// fails or throws, and otherwise when the popup manager calls finish.
void RemoveAdPopup::TryShowRemoveAdPopup(std::function<void()> finishedCallback,
                                         const FlowChanceManager::FlowLuaParam& param) {
    // A parameter that is not a string counts as no chance.
    const std::string chance = Logic::Value::StringValue(param.Param).value_or("");
    if (chance.empty()) {
        if (finishedCallback) finishedCallback();
        return;
    }
    // Recorded before the push, so a chance counts as used even when the popup then fails to open.
    RemoveAdChance::RecordShowByChance(chance);
    // The flow waits for this exactly once, whether the popup opens or not.
    auto once = std::make_shared<std::function<void()>>(std::move(finishedCallback));
    auto finish = [once] {
        // The slot is emptied before the call. If the manager has already run finish and the push
        // then throws, the call in the handler below finds nothing left to run.
        auto callback = std::exchange(*once, nullptr);
        if (callback) callback();
    };
    try {
        if (!Home::Popup::PopupManager::Instance().Push<RemoveAdPopup>({}, finish)) finish();
    } catch (...) {
        // The exception ends here after logging, so the flow goes on without the popup.
        Basic::Log::LogManager::LogFatal("RemoveAdPopup could not open", std::current_exception(), "IAP",
                                         "P1");
        finish();
    }
}

void RemoveAdPopup::OnInit() {
    PopupBaseV2::OnInit();
    SetText(title, Text(301012, "Special Bundle"));
    SetText(buttonText, Text(301013, "Remove AD"));
    ServerLog::Log(Infrastructure::ServerLogs::ES, "remove_ad_popup_show");
    SetSource(Source);
    // Without a product there is nothing to report; the buy button shows the unavailable popup.
    const std::string productId = ProductId();
    if (!productId.empty()) Shop::IIAPHelper::Instance().LogIapShow(productId, "", "");
}

void RemoveAdPopup::CloseButtonPressed() {
    // 0 stands for closing; a completed purchase logs 1.
    ActivityLog::LogAbIapPopupClick(0);
    Popup();
}

void RemoveAdPopup::BuyButtonPressed() {
    ServerLog::Log(Infrastructure::ServerLogs::ES, "remove_ad_popup_click");
    const std::string productId = ProductId();
    // Set again although OnInit did it, because the icon may have written its own source in
    // between.
    SetSource(Source);
    // The purchase can finish after the popup is gone, so the callback tests this reference before
    // using it.
    engine::Ref<RemoveAdPopup> self = this;
    Shop::IIAPHelper::Instance().BuyProduct(
        productId,
        [self](const Shop::IAPPurchase&) {
            ActivityLog::LogAbIapPopupClick(1);
            // Does not depend on the popup still being there: the buyer sees the success popup
            // either way.
            PushSuccess();
            if (self) self->Popup();
        },
        nullptr, nullptr);
}

// The list stays empty because the popup is started through the registered flow item; asking for
// the items is what triggers that registration.
std::vector<ActivityFlowItem> RemoveAdPopupFlow::GetFlowItems() {
    RegisterFlowItem();
    return {};
}

void RemoveAdPopupFlow::RegisterFlowItem() {
    FlowChanceManager::Instance().RegisterFlowItem(
        FlowName,
        [](const FlowChanceManager::FlowLuaParam& param, std::function<void()> finished) {
            // Set before the popup opens, so that a purchase started from it carries the scene and
            // the rule.
            Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene", param.PopupScene);
            Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene_rule", param.Rule);
            RemoveAdPopup::TryShowRemoveAdPopup(
                [finished = std::move(finished)] {
                    // Cleared when the flow item ends, including when no chance was given or the
                    // popup failed, so a later purchase from elsewhere does not inherit them.
                    Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene", "");
                    Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene_rule", "");
                    if (finished) finished();
                },
                param);
        },
        true);
}

void RemoveAdIconView::Start() {
    Init();
    Refresh();
}

// State may have changed while the icon was disabled, so it is read again here.
void RemoveAdIconView::OnEnable() {
    Refresh();
}

void RemoveAdIconView::Init() {
    activityType = static_cast<std::int32_t>(ActivityType::RemoveAd);
}

// Hides the content object, not the icon's own object; the texts are set in both cases.
void RemoveAdIconView::Refresh() {
    const bool enabled = IconEnabled();
    if (content) content->SetActive(enabled);
    UpdateUi();
}

void RemoveAdIconView::UpdateUi() {
    const std::string text = Text(301014, "REMOVE");
    SetText(mainText, text);
    SetText(mainShadowText, text);
}

// Missing activity info counts as inactive.
bool RemoveAdIconView::IconEnabled() {
    auto info = ServerData::Requests::Request::GetInfo<IInfo>(ActivityType::RemoveAd);
    return info && info->GetState() == ActivityState::Active;
}

void RemoveAdIconView::IconPressed() {
    // Checked again at the press, since the state may have changed after the last Refresh.
    if (!IconEnabled()) {
        Home::IHomeServices::Instance().ShowTips(RemovedToast, 3);
        return;
    }
    ServerLog::Log(Infrastructure::ServerLogs::ES, "remove_ad_icon_click");
    const std::string productId = ProductId();
    SetSource(IconSource);
    // The callback captures nothing, so it does not matter whether the icon still exists when the
    // purchase ends.
    Shop::IIAPHelper::Instance().BuyProduct(
        productId, [](const Shop::IAPPurchase&) { PushSuccess(); }, nullptr, nullptr);
}

// The quoted names are the keys under which a view lists its components and fields, so renaming
// one here means renaming it in the view as well.
void RegisterRemoveAdComponents() {
    ComponentRegistry::Register<RemoveAdPopup>(
        "RemoveAdPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<RemoveAdPopup&>(c);
            // The template's shared fields are applied first, then the ones this popup adds.
            popup.ApplyTemplateFields(f);
            popup.title = f.RefAs<engine::ui::Text>("title");
            popup.buttonText = f.RefAs<engine::ui::Text>("buttonText");
            OnClick(f, "buyButton", popup, &RemoveAdPopup::BuyButtonPressed);
            OnClick(f, "closeButton", popup, &RemoveAdPopup::CloseButtonPressed);
        });
    ComponentRegistry::Register<RemoveAdSuccessPopup>(
        "RemoveAdSuccessPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<RemoveAdSuccessPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.descText = f.RefAs<engine::ui::Text>("descText");
            popup.buttonText = f.RefAs<engine::ui::Text>("buttonText");
            OnClick(f, "continueButton", popup, &RemoveAdSuccessPopup::ContinueButtonPressed);
            OnClick(f, "closeButton", popup, &RemoveAdSuccessPopup::CloseButtonPressed);
        });
    ComponentRegistry::Register<RemoveAdIconView>(
        "RemoveAdIconView", [](engine::Component& c, const ComponentFields& f) {
            auto& icon = static_cast<RemoveAdIconView&>(c);
            icon.mainText = f.RefAs<engine::ui::Text>("mainText");
            icon.mainShadowText = f.RefAs<engine::ui::Text>("mainShadowText");
            // Without this field content stays empty, and Refresh then skips the hiding.
            if (auto* shown = f.Ref("content")) icon.content = shown->GetGameObject();
            if (auto* button = f.RefAs<engine::ui::Button>("button")) {
                engine::Ref<RemoveAdIconView> self = &icon;
                button->onClick.Add([self] {
                    if (self) self->IconPressed();
                });
            }
        });
}

}  // namespace Corvane::Activity::Systems::RemoveAd
