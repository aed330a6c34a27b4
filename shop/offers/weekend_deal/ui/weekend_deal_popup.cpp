/*
 * Shows the weekend deal product in a popup of the popup manager and sells it. WillAppear fetches
 * the product, fills the texts and reward slots and ends with the virtual UpdateDiscount, where V3
 * adds its old price, button layout and tag place. BuyButtonPressed starts the purchase with the
 * product id stored by WillAppear and closes the popup after the success popup. The registration
 * callbacks bind the view fields and buttons, so they must have run before the popup appears.
 */
#include "shop/offers/weekend_deal/ui/weekend_deal_popup.h"

#include <exception>

#include "activities/entrance/activity_helpers.h"
#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "home/currency/art_currency_view.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "shop/offers/weekend_deal/ui/weekend_deal_ui_helper.h"
#include "shop/purchase/iap_popups.h"
#include "state/rules/request_activities.h"
#include "state/store/durnel.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Shop::Offers {

namespace {

using ActivityType = ServerData::Requests::ActivityRelated::ActivityType;
constexpr auto kType = static_cast<std::int32_t>(ActivityType::WeekendDeal);

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void WeekendDealPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    Infrastructure::Durnel::Durnel::DoAction(
        "open_activity", Logic::List{Logic::Object::Make<ActivityType>(ActivityType::WeekendDeal)});
    // Kept as a member so that the texts, the tag and the later purchase all refer to the same
    // product.
    product_ = IAPManager::Instance().GetPurchaseProductFromGroupId(WeekendDealUIHelper::GroupId);
    if (!product_) {
        // With nothing to sell the popup leaves by the same call as the close button, before any
        // source or show report is set.
        Popup();
        return;
    }
    productId_ = product_->ProductId();
    IIAPHelper::Instance().SetPurchaseSource(WeekendDealUIHelper::UiSource, WeekendDealUIHelper::IapMedia);
    IIAPHelper::Instance().LogIapShow(productId_, "", "");
    // An empty id leaves the view as the asset has it; BuyButtonPressed refuses an empty id too.
    if (productId_.empty()) return;
    if (timerView) timerView->Init(kType, nullptr);
    SetText(titleText, Text(WeekendDealUIHelper::TitleTextId, "Weekend Deal"));
    SetText(stateText, Text(WeekendDealUIHelper::StateTextId, "Finished"));
    SetText(priceText, product_->GetLocalizedPrice());
    SetText(coinNumText, std::to_string(WeekendDealUIHelper::GetCoinCount(*product_)));
    const auto items = WeekendDealUIHelper::GetRewardsWithoutCoin(*product_);
    // Surplus items are logged and not shown: with four items and three views the fourth is
    // missing from the popup, though the purchase itself is not affected.
    if (currencyViews.size() < items.size())
        Basic::Log::LogManager::LogFatal("asset count more then view count ", nullptr,
                                         std::string("CommonReward"), "P3");
    for (std::size_t i = 0; i < currencyViews.size(); ++i) {
        auto& view = currencyViews[i];
        if (!view) continue;
        // Slots beyond the items are hidden: two items in three views leave the third switched
        // off.
        if (i >= items.size()) {
            view->GetGameObject()->SetActive(false);
            continue;
        }
        // Switched on explicitly, because the slot may be inactive from the asset or from an
        // earlier showing with fewer items.
        view->GetGameObject()->SetActive(true);
        view->SetCurrencyType(items[i].Type);
        view->SetInfo(items[i].Info);
    }
    // Needs product_, and comes after the common fields because V3 continues from here with its
    // own.
    UpdateDiscount();
}

void WeekendDealPopup::UpdateDiscount() {
    if (!product_) return;
    const auto discount = WeekendDealUIHelper::GetDiscount(*product_);
    SetText(tagText, discount ? std::to_string(*discount) : std::string());
}

void WeekendDealPopup::WillDisappear() {
    // Ends what Init started in WillAppear. It also runs when WillAppear returned before reaching
    // Init.
    if (timerView) timerView->Release();
    PopupBaseV2::WillDisappear();
}

void WeekendDealPopup::CloseButtonPressed() {
    // Reports 0 for a dismissed popup; a completed purchase reports 1 in BuyButtonPressed.
    if (AutoPopup()) Activity::ActivityLog::LogAbIapPopupClick(0);
    Popup();
}

void WeekendDealPopup::BuyButtonPressed() {
    if (productId_.empty()) return;
    // Set again although WillAppear did it, since the helper is one shared instance and another
    // offer may have set its own source in between.
    IIAPHelper::Instance().SetPurchaseSource(WeekendDealUIHelper::UiSource, WeekendDealUIHelper::IapMedia);
    engine::Ref<WeekendDealPopup> self(this);
    // Copied before the purchase starts, because the result can arrive when this popup is gone and
    // Param() can no longer be read.
    const bool autoPopup = AutoPopup();
    IAPHelper::BuyProduct(
        productId_,
        [self, autoPopup](IAPPurchase) {
            if (autoPopup) Activity::ActivityLog::LogAbIapPopupClick(1);
            auto param = std::make_shared<Popups::IAPResultPopupSuccessInfoParam>();
            // The product is already bought here, so a success popup that can't open is logged and
            // this popup closes at once instead of staying up with its buy button.
            try {
                // This popup stays beneath the success popup and closes from its callback, if it
                // still exists by then.
                Home::Popup::PopupManager::Instance().Push<Popups::IAPResultPopupSuccessInfo>(param, [self] {
                    if (self) self->Popup();
                });
            } catch (...) {
                Basic::Log::LogManager::LogFatal("weekend deal success popup could not open",
                                                 std::current_exception(), std::string("IAP"), "P1");
                if (self) self->Popup();
            }
        },
        nullptr);
}

void WeekendDealPopupV3::UpdateDiscount() {
    WeekendDealPopup::UpdateDiscount();
    // Repeats the base method's test, because the return there ends just the base part.
    if (!product_) return;
    // Any value other than 2 selects the first layout, so exactly one of the two is active.
    const bool second = WeekendDealUIHelper::GetShowButtonType() == 2;
    if (buttonType1) buttonType1->SetActive(!second);
    if (buttonType2) buttonType2->SetActive(second);
    // The explicit return type makes the lambda hand out the member itself, not a copy. An index
    // outside 2 to 4, such as 0 or 7, falls back to tagPos1.
    const auto& anchor = [this]() -> const engine::Ref<engine::GameObject>& {
        switch (WeekendDealUIHelper::GetTagShowPosIndex()) {
            case 4:
                return tagPos4;
            case 3:
                return tagPos3;
            case 2:
                return tagPos2;
            default:
                return tagPos1;
        }
    }();
    if (tagTrans && anchor) {
        auto* tag = tagTrans->GetTransform();
        auto* at = anchor->GetTransform();
        // Placed by world position, so the tag lands on the anchor even if the two have different
        // parents. The scale is copied as a local value and does not take parents into account.
        ArtCore::WorldSpace::SetPosition(tag, ArtCore::WorldSpace::Position(at));
        tag->localScale = at->localScale;
    }
    const auto discount = WeekendDealUIHelper::GetDiscount(*product_);
    SetText(prePriceText, WeekendDealUIHelper::GetPrePrice(*product_, discount));
    SetText(priceBText, product_->GetLocalizedPrice());
    // Must follow the SetText of the old price, because the line is sized from the current text: a
    // preferred width of 90 gives an x scale of 30.
    if (redLine && prePriceText)
        redLine->GetTransform()->localScale = {prePriceText->PreferredWidth() / 3, 1, 1};
}

namespace {

// Binds what both popups share; V3 calls it before binding its own fields. The template keeps the
// concrete type for ApplyTemplateFields.
template <class Popup>
void ApplyCommon(Popup& popup, const engine::view::ComponentFields& f) {
    popup.ApplyTemplateFields(f);
    popup.timerView = f.RefAs<Activity::Entrance::Ui::ActivityTimerView>("timerView");
    popup.stateText = f.RefAs<engine::ui::Text>("stateText");
    popup.tagText = f.RefAs<engine::ui::Text>("tagText");
    popup.titleText = f.RefAs<engine::ui::Text>("titleText");
    popup.coinNumText = f.RefAs<engine::ui::Text>("coinNumText");
    popup.priceText = f.RefAs<engine::ui::Text>("priceText");
    // The order of these components is the order in which WillAppear hands out the rewards. A
    // component of another type is skipped, and the later ones move up by one slot.
    for (auto* component : f.Refs("currencyViews"))
        if (auto* view = dynamic_cast<ArtCurrency::View::ArtCurrencyView*>(component))
            popup.currencyViews.emplace_back(view);
    // A Ref to the base type is enough for both popups, since the two button methods are not
    // virtual.
    engine::Ref<WeekendDealPopup> self(&popup);
    if (auto* close = f.RefAs<engine::ui::Button>("closeButton"))
        close->onClick.Add([self] {
            if (self) self->CloseButtonPressed();
        });
    if (auto* buy = f.RefAs<engine::ui::Button>("buyButton"))
        buy->onClick.Add([self] {
            if (self) self->BuyButtonPressed();
        });
}

using engine::view::ObjectRef;
}  // namespace

void RegisterWeekendDealPopups() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<WeekendDealPopup>("WeekendDealPopup",
                                                  [](engine::Component& c, const ComponentFields& f) {
                                                      ApplyCommon(static_cast<WeekendDealPopup&>(c), f);
                                                  });
    ComponentRegistry::Register<WeekendDealPopupV3>(
        "WeekendDealPopupV3", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<WeekendDealPopupV3&>(c);
            ApplyCommon(popup, f);
            popup.prePriceText = f.RefAs<engine::ui::Text>("prePriceText");
            popup.priceBText = f.RefAs<engine::ui::Text>("priceBText");
            popup.redLine = ObjectRef(f, "redLine");
            popup.buttonType1 = ObjectRef(f, "buttonType1");
            popup.buttonType2 = ObjectRef(f, "buttonType2");
            popup.tagTrans = ObjectRef(f, "tagTrans");
            popup.tagPos1 = ObjectRef(f, "tagPos1");
            popup.tagPos2 = ObjectRef(f, "tagPos2");
            popup.tagPos3 = ObjectRef(f, "tagPos3");
            popup.tagPos4 = ObjectRef(f, "tagPos4");
        });
}

}  // namespace Corvane::Shop::Offers
