/*
 * Fills the weekend deal's home icon and decides when it may show. IconEnabled first asks the
 * virtual IconEnabledAb, which the variants override, and then the deal system whether there is a
 * gift. UpdateUi writes the texts, picks one of two tags and starts the countdown, while
 * IconPressed opens the popup through WeekendDealUIHelper. Registration has to come before view
 * assets with these components are loaded, because its callback binds the fields and the click
 * that the rest depends on.
 */
#include "shop/offers/weekend_deal/ui/weekend_deal_icon_view.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/home_services.h"
#include "launch/language/language_manager.h"
#include "shop/iap_manager.h"
#include "shop/offers/weekend_deal/ui/weekend_deal_ui_helper.h"
#include "shop/offers/weekend_deal/weekend_deal_system.h"
#include "state/rules/request.h"

namespace Corvane::Shop::Offers {

namespace {

using ActivityType = ServerData::Requests::ActivityRelated::ActivityType;
using Activity::Entrance::Ui::ActivityEntranceLocation;
using Activity::Entrance::Ui::ActivityUpdateSource;
using ServerData::Requests::Request;
using ServerData::Requests::ActivityRelated::System::IWeekendDealSystem;

std::shared_ptr<IWeekendDealSystem> System() {
    return Request::GetSystem<IWeekendDealSystem>(ActivityType::WeekendDeal);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void WeekendDealIconView::Init() {
    activityType = static_cast<std::int32_t>(ActivityType::WeekendDeal);
}

void WeekendDealIconView::UpdateUi() {
    const std::string finished = Basic::Language::LanguageManager::Instance().GetTextWithId(
        WeekendDealUIHelper::StateTextId, "Finished");
    SetText(stateText, finished);
    SetText(stateShadowText, finished);
    if (tagLeft) tagLeft->SetActive(false);
    if (tagRight) tagRight->SetActive(false);
    // An icon at the Right location shows its left tag; every other location shows the right one.
    // Both were switched off above, so a change of location can't leave two tags on.
    if (activityEntranceLocation == ActivityEntranceLocation::Right) {
        if (tagLeft) tagLeft->SetActive(true);
    } else if (tagRight) {
        tagRight->SetActive(true);
    }
    auto product = IAPManager::Instance().GetPurchaseProductFromGroupId(WeekendDealUIHelper::GroupId);
    // Without a product the finished texts and the tag side are already set, but the discount
    // texts keep their old value and the timer is not started.
    if (!product) return;
    const auto discount = WeekendDealUIHelper::GetDiscount(*product);
    // A tag without a number gives an empty text rather than a 0; a discount of 50 is written as
    // 50, without a percent sign.
    const std::string text = discount ? std::to_string(*discount) : std::string();
    SetText(discountLeftText, text);
    SetText(discountRightText, text);
    if (timerView) timerView->Init(static_cast<std::int32_t>(ActivityType::WeekendDeal), nullptr);
}

std::vector<ActivityUpdateSource> WeekendDealIconView::GetNeedUpdateSources() {
    return {ActivityUpdateSource::WeekendDealStart, ActivityUpdateSource::WeekendDealStateChange};
}

bool WeekendDealIconView::IconEnabled() {
    if (!IconEnabledAb()) return false;
    auto system = System();
    return system && system->HasGift();
}

bool WeekendDealIconView::IconEnabledAb() {
    // While the activity has no info or meta the type is an empty string, which counts as allowed
    // here; HasGift then decides in IconEnabled.
    return WeekendDealUIHelper::GetWeekendDealUIType() != "3";
}

void WeekendDealIconView::IconPressed() {
    auto system = System();
    // Asked again because the offer can end while the icon is still on screen; the player then
    // gets a tip and the icon is filled anew.
    if (system && system->HasGift()) {
        WeekendDealUIHelper::ShowWeekendDealPopup(false, nullptr);
        return;
    }
    Home::IHomeServices::Instance().ShowTips("No Gift", NoGiftTipSeconds);
    UpdateUi();
}

namespace {

template <class Icon>
void RegisterIcon(const char* name) {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<Icon>(name, [](engine::Component& c, const ComponentFields& f) {
        auto& icon = static_cast<Icon&>(c);
        icon.activityType = static_cast<std::int32_t>(ActivityType::WeekendDeal);
        icon.stateText = f.RefAs<engine::ui::Text>("stateText");
        icon.stateShadowText = f.RefAs<engine::ui::Text>("stateShadowText");
        icon.discountLeftText = f.RefAs<engine::ui::Text>("discountLeftText");
        icon.discountRightText = f.RefAs<engine::ui::Text>("discountRightText");
        icon.timerView = f.RefAs<Activity::Entrance::Ui::ActivityTimerView>("timerView");
        if (auto* left = f.RefObject("tagLeft")) icon.tagLeft = engine::Ref<engine::GameObject>(left);
        if (auto* right = f.RefObject("tagRight")) icon.tagRight = engine::Ref<engine::GameObject>(right);
        if (auto* button = f.RefAs<engine::ui::Button>("button")) {
            engine::Ref<Icon> self(&icon);
            // The handler holds a Ref and tests it, so a click that arrives after the icon is gone
            // does nothing.
            button->onClick.Add([self] {
                if (self) self->IconPressed();
            });
        }
    });
}

}  // namespace

void RegisterWeekendDealIconViews() {
    RegisterIcon<WeekendDealIconView>("WeekendDealIconView");
    RegisterIcon<WeekendDealIconViewV2>("WeekendDealIconViewV2");
    RegisterIcon<WeekendDealIconViewV3>("WeekendDealIconViewV3");
}

}  // namespace Corvane::Shop::Offers
