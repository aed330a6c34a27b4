/*
 * Works out what the weekend deal shows of a product and runs its popup as a coroutine.
 * ShowWeekendDealPopup starts PopupRoutine, which opens the view, fills its data and then waits
 * for close and buy clicks until the view is closed. A purchase finishes outside that loop, in
 * AfterPurchase, which may outlive it. Both share one Finish, so the caller's callback runs once
 * whichever path ends first; each early exit has to call it too, or the home flow would keep
 * waiting.
 */
#include "shop/offers/weekend_deal/ui/weekend_deal_ui_helper.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <memory>
#include <utility>

#include "activities/core/activity_calendar.h"
#include "activities/entrance/activity_helpers.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "shop/offers/weekend_deal/ui/art_activity_weekend_deal.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/iap_report_helper.h"
#include "shop/purchase/store_iap_manager.h"
#include "state/config/client_config.h"
#include "state/rules/request.h"
#include "state/store/durnel.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_kit/views/art_list_binding.h"

namespace Corvane::Shop::Offers {

namespace {

using ActivityType = ServerData::Requests::ActivityRelated::ActivityType;
using Gen = ArtActivityWeekendDeal::Gen::IActivityWeekendDealPopupPrefab;
using ServerData::Requests::Request;
using ServerData::Requests::ActivityRelated::System::Interface::IInfo;

// GetCoinCount and GetRewardsWithoutCoin both compare with this id, so a reward item lands in
// exactly one of the two.
constexpr std::int32_t kCoin = 100;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

template <class T>
void Act(T act) {
    // Without a bus the report is dropped, and the popup goes on as usual.
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

// Whoever ends the popup first calls the flow's callback; the others find it spent.
struct Finish {
    std::function<void()> callback;
    void operator()() {
        // The member is emptied before the call, so a callback that comes back to the same Finish
        // finds nothing to run. An empty callback is accepted and does nothing.
        if (auto call = std::exchange(callback, nullptr)) call();
    }
};

// What the open callback leaves for the coroutine. The view is a plain pointer, so it may be used
// just while alive still holds its object.
struct Opened {
    Gen* view = nullptr;
    engine::Ref<engine::GameObject> alive;
    std::exception_ptr error;
};

// Receives one click. The key stays null when the wait ends without any.
struct Arrived {
    const ArtCore::IArtKey<>* key = nullptr;
};

// Tests alive first, because the view pointer may dangle once its object is destroyed.
void CloseView(const engine::Ref<engine::GameObject>& alive, Gen* view) {
    if (alive && view) view->OnClose();
}

// Runs after a successful purchase: success popup first, then optionally the reward popup, then
// closing the view and finishing. The reward is passed by value, so nothing here depends on the
// product any more.
void AfterPurchase(std::shared_ptr<Finish> finish, engine::Ref<engine::GameObject> alive, Gen* view,
                   std::optional<ServerData::Model::Reward2> reward) {
    auto done = [finish, alive, view, reward]() {
        // The view is emptied at once and closed when whatever follows is over.
        if (alive)
            for (std::size_t i = 0; i < alive->ChildCount(); ++i) alive->Child(i)->SetActive(false);
        // The reward popup needs both the switch, which is off by default, and a reward with
        // content. Otherwise the view closes right away.
        if (Config::ClientConfig::GameBoolValue("purchase_effect_weekdeal_switch", false) && reward &&
            !reward->Content.empty()) {
            Home::AssetPopupData data;
            data.Reward = *reward;
            data.TitleId = WeekendDealUIHelper::RewardTitleTextId;
            data.Delay = 0.1f;
            Home::IHomeServices::Instance().PushAssetsPopup(
                data,
                [finish, alive, view] {
                    // Closing waits for the reward popup, so the flow can't move on while the
                    // rewards are still on screen.
                    CloseView(alive, view);
                    (*finish)();
                },
                nullptr);
            return;
        }
        CloseView(alive, view);
        (*finish)();
    };
    // The success popup has two ways out, continue and close. Both share this object, so the steps
    // after the purchase run once even if both are called.
    auto once = std::make_shared<Finish>(Finish{done});
    auto param = std::make_shared<Popups::IAPResultPopupSuccessInfoParam>();
    param->BuySuccessContinue = [once] { (*once)(); };
    param->BuySuccessClose = [once] { (*once)(); };
    try {
        Home::Popup::PopupManager::Instance().Push<Popups::IAPResultPopupSuccessInfo>(param);
    } catch (...) {
        // Falling back to the same steps keeps a failed push from leaving an empty view open and
        // the flow unfinished.
        Basic::Log::LogManager::LogFatal("weekend deal success popup could not open: " +
                                             engine::ExceptionMessage(std::current_exception()),
                                         std::current_exception(), std::string("IAP"), "P1");
        (*once)();
    }
}

// Parameters are taken by value because the coroutine keeps running after its caller has returned;
// a reference could dangle at the first co_yield.
engine::Routine PopupRoutine(bool autoPopup, std::int32_t loopId, std::shared_ptr<Finish> finish) {
    std::shared_ptr<ArtCore::ArtOpenContext> openContext;
    try {
        openContext =
            ArtCore::ArtOpenContext::Make(ArtCore::ArtListBinding::NewContext("ArtCorvaneWeenkendDeal.Open"));
    } catch (...) {
        Basic::Log::LogManager::LogFatal(
            "ArtCorvaneFinish.Open: " + engine::ExceptionMessage(std::current_exception()),
            std::current_exception(), std::string("Activity"), "P2");
        (*finish)();
        co_return;
    }
    // Shared with the callback below, so the result has a valid place to go whenever it arrives.
    auto opened = std::make_shared<Opened>();
    {
        engine::Routine open = ArtActivityWeekendDeal::Open::WeekendDealUI(
            openContext, Logic::Object{}, [opened](Gen* view, std::exception_ptr error) {
                opened->view = view;
                if (view) opened->alive = engine::Ref<engine::GameObject>(view->ViewObject());
                opened->error = std::move(error);
            });
        // Waits until the view has opened or failed; the result is read from opened afterwards.
        co_yield std::move(open);
    }
    // The second test covers a view that opened but whose object was destroyed before the
    // coroutine resumed.
    if (!opened->view || !opened->alive) {
        Basic::Log::LogManager::LogFatal("ArtCorvaneFinish.Open: " + engine::ExceptionMessage(opened->error),
                                         opened->error, std::string("Activity"), "P2");
        (*finish)();
        co_return;
    }
    Gen* view = opened->view;
    auto alive = opened->alive;
    // Read after the wait, because the offer may have ended while the view was loading. In that
    // case the view closes before anything is filled in or reported as shown.
    auto product = IAPManager::Instance().GetPurchaseProductFromGroupId(WeekendDealUIHelper::GroupId);
    auto info = Request::GetInfo<IInfo>(ActivityType::WeekendDeal);
    auto loop = info ? info->GetLoopInfo() : nullptr;
    if (!product || !loop) {
        CloseView(alive, view);
        (*finish)();
        co_return;
    }
    const std::string productId = product->ProductId();
    IIAPHelper::Instance().SetPurchaseSource(WeekendDealUIHelper::UiSource, WeekendDealUIHelper::IapMedia);
    IIAPHelper::Instance().LogIapShow(productId, "", "");

    // Computed once for both the tag and the old price, so the two can't disagree.
    const auto discount = WeekendDealUIHelper::GetDiscount(*product);
    auto& data = *view->Data();
    const auto& scheme = view->Scheme();
    scheme.title.Set(openContext, data,
                     Logic::Object(Text(WeekendDealUIHelper::TitleTextId, "Weekend Deal")));
    scheme.stateStr.Set(openContext, data, Logic::Object(Text(WeekendDealUIHelper::StateTextId, "Finished")));
    scheme.prePrice.Set(openContext, data,
                        Logic::Object(WeekendDealUIHelper::GetPrePrice(*product, discount)));
    scheme.price.Set(openContext, data, Logic::Object(product->GetLocalizedPrice()));
    scheme.tagStr.Set(openContext, data, Logic::Object(discount ? std::to_string(*discount) : std::string()));
    scheme.coinsStr.Set(openContext, data,
                        Logic::Object(std::to_string(WeekendDealUIHelper::GetCoinCount(*product))));
    // The field gets the seconds left, not a point in time. Fractions are cut off, so 59.9 seconds
    // become 59, and an end already past gives 0.
    const auto left =
        std::chrono::duration_cast<std::chrono::seconds>(loop->EndTime - QxFramework::DateTime::Now())
            .count();
    scheme.endTimeStamp.Set(openContext, data, Logic::Object(static_cast<std::int32_t>(left > 0 ? left : 0)));
    // Each item becomes a nested dictionary: two undos of asset 502 turn into type 502 with info
    // count 2.
    Logic::List rewards;
    for (const auto& reward : WeekendDealUIHelper::GetRewardsWithoutCoin(*product))
        rewards.push_back(Logic::Object(Logic::Dictionary{
            {"type", Logic::Object(reward.Type)},
            {"info", Logic::Object(Logic::Dictionary{
                         {"count", Logic::Object(reward.Info ? reward.Info->Count : 0)}})}}));
    scheme.rewards.Set(openContext, data, Logic::Object(std::move(rewards)));

    // The show and close reports carry the same reason and loop id, so they can be matched; the id
    // was taken when the popup was requested.
    const std::int32_t showReason = autoPopup ? 1 : 0;
    Act(Zur::ZurActActivityPageShow{
        static_cast<std::int32_t>(ActivityType::WeekendDeal), 1, showReason, loopId, {}});

    // Held as base pointers, because the observer reports keys of that type and the loop compares
    // them by address.
    const ArtCore::IArtKey<>* closeKey = &Gen::actionOnCloseBtnClick;
    const ArtCore::IArtKey<>* buyKey = &Gen::actionOnBuyClick;
    auto observer = view->On({closeKey, buyKey});
    Infrastructure::Durnel::Durnel::DoAction(
        "open_activity", Logic::List{Logic::Object::Make<ActivityType>(ActivityType::WeekendDeal)});
    const auto reward = product->GetReward();
    for (;;) {
        // New for each wait, so a key from the previous click can't be taken for a new one.
        auto arrived = std::make_shared<Arrived>();
        {
            auto next = observer->Next([arrived](const ArtCore::IArtKey<>* key) { arrived->key = key; });
            co_yield std::move(next);
        }
        if (!arrived->key) break;  // closed elsewhere
        if (arrived->key == buyKey) {
            // Reported on the click itself, before the outcome of the purchase is known.
            if (autoPopup) Activity::ActivityLog::LogAbIapPopupClick(1);
            IIAPHelper::Instance().SetPurchaseSource(WeekendDealUIHelper::UiSource,
                                                     WeekendDealUIHelper::IapMedia);
            IAPHelper::BuyProduct(
                productId,
                [finish, alive, view, reward](IAPPurchase) { AfterPurchase(finish, alive, view, reward); },
                nullptr);
            // The loop waits for further clicks without knowing the outcome, so the view stays
            // usable during and after an unsuccessful purchase. After a successful one
            // AfterPurchase closes it.
            continue;
        }
        if (arrived->key == closeKey) {
            Act(Zur::ZurActActivityPageClickClose{
                static_cast<std::int32_t>(ActivityType::WeekendDeal), 1, showReason, loopId, {}});
            if (autoPopup) Activity::ActivityLog::LogAbIapPopupClick(0);
            CloseView(alive, view);
            break;
        }
    }
    // Reached after a close click or when the view was closed elsewhere. If AfterPurchase has
    // already finished, the call below does nothing.
    observer->Dispose();
    (*finish)();
}

}  // namespace

void WeekendDealUIHelper::ShowWeekendDealPopup(bool autoPopup, std::function<void()> finishCb) {
    // Wrapped before the first test, so that the path without info also reports back, here at once
    // and without a view.
    auto finish = std::make_shared<Finish>(Finish{std::move(finishCb)});
    auto info = Request::GetInfo<IInfo>(ActivityType::WeekendDeal);
    if (!info) {
        (*finish)();
        return;
    }
    const auto loop = info->GetLoopInfo();
    // Without a loop the id is 0; the routine looks the loop up again and closes the view if there
    // still is none.
    RuvelCoroutine::StartCoroutine(PopupRoutine(autoPopup, loop ? loop->Id : 0, finish));
}

std::string WeekendDealUIHelper::GetWeekendDealUIType() {
    auto info = Request::GetInfo<IInfo>(ActivityType::WeekendDeal);
    auto meta = info ? info->GetMeta() : nullptr;
    // An empty string stands for missing info or meta, so callers can compare without a null test.
    return meta ? meta->UiType : std::string();
}

std::int32_t WeekendDealUIHelper::GetShowButtonType() {
    return Config::ClientConfig::GameIntValue("weekend_deal_button_ui", 1);
}

std::int32_t WeekendDealUIHelper::GetTagShowPosIndex() {
    return Config::ClientConfig::GameIntValue("weekend_deal_rebate_area", 1);
}

// The tag text is parsed here just to tell whether it is a number; the value returned comes from
// GetBannerDiscount. An empty optional means a tag with other text, such as SALE.
std::optional<std::int32_t> WeekendDealUIHelper::GetDiscount(const PurchaseProduct& product) {
    const std::int32_t tagId = product.TagId();
    if (tagId != 0) {
        const std::string text = Basic::Language::LanguageManager::Instance().GetTextWithId(tagId, "");
        // Cuts at the first percent sign: 50% gives 50. Without one, find returns npos and substr
        // keeps the whole text, so a bare 90 works too.
        const std::string number = text.substr(0, text.find('%'));
        std::int32_t value = 0;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole remainder must be a number, so 50 off or a value too large for 32 bits is
        // rejected. An empty text is let through, which gives an unknown tag id the default
        // discount.
        if (!text.empty() && (error != std::errc() || end != number.data() + number.size()))
            return std::nullopt;
    }
    return IIAPHelper::Instance().GetBannerDiscount(tagId);
}

std::string WeekendDealUIHelper::GetPrePrice(const PurchaseProduct& product,
                                             std::optional<std::int32_t> discount) {
    // At 100 the division below would be by zero, and above it the old price would be negative. An
    // empty string tells the view to show no old price.
    if (!discount || *discount >= 100 || *discount < 0) return {};
    // The multiplied price is available just on store products; other kinds get no old price.
    const auto* priced = dynamic_cast<const StorePurchaseProduct*>(&product);
    if (!priced) return {};
    // Price / (1 - discount): 50 gives a factor of 2, 90 gives 10. The float is kept on purpose of
    // the expected rounding, as with 30, where 4.99 becomes 7.13.
    const float factor = 100.0f / static_cast<float>(100 - *discount);
    return priced->GetLocalizedMultiplePrice(engine::Decimal::FromFloat(factor));
}

// Adds up all coin entries, so 3000 and 500 in one reward give 3500. No reward, or one without
// coins, gives 0.
std::int32_t WeekendDealUIHelper::GetCoinCount(const PurchaseProduct& product) {
    std::int32_t coins = 0;
    if (const auto& reward = product.GetReward())
        for (const auto& item : reward->Content)
            if (static_cast<std::int32_t>(item.AssetId) == kCoin) coins += item.Value;
    return coins;
}

// Keeps the order of the reward content, which decides the slot an item gets in the popup. Entries
// of the same asset are not merged.
std::vector<ArtReward::Def::RewardData> WeekendDealUIHelper::GetRewardsWithoutCoin(
    const PurchaseProduct& product) {
    std::vector<ArtReward::Def::RewardData> rewards;
    if (const auto& reward = product.GetReward())
        for (const auto& item : reward->Content) {
            if (static_cast<std::int32_t>(item.AssetId) == kCoin) continue;
            // Each item gets its own info object, so changing one count can't affect another.
            auto info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
            info->Count = item.Value;
            rewards.push_back({static_cast<std::int32_t>(item.AssetId), std::move(info)});
        }
    return rewards;
}

}  // namespace Corvane::Shop::Offers
