/*
 * Looks up the event's products, reports them as shown, and carries one tapped offer from check to
 * payment to reward. TakeOffer reads the stored position afresh, compares the tapped card with the
 * offer open there, and settles whether a reward can be given before any payment starts. After
 * that it sends the end act, moves the position, grants the reward, sends the reward act, and then
 * tells the popup which cards change. Leaving at an early check or after a failed payment keeps
 * the position where it was, so the same offer stays open.
 */
#include "shop/offers/endless_riches/endless_riches_offers.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/log/log_manager.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/app/zur_service.h"
#include "modules/configs/interfaces/reward_interface.h"
#include "shop/offers/endless_riches/endless_loop_manager.h"
#include "shop/offers/endless_riches/endless_riches_const.h"
#include "shop/purchase/iap_popups.h"

namespace ZurActivityEndlessRiches {

namespace {

using ZurShopInterface::Gen::IPayService;
using ZurShopInterface::Gen::IProductService;
using ZurShopInterface::Gen::PayResult;

std::int32_t ActivityId() {
    auto* config = EndlessConfig();
    return config ? config->ActivityId() : 0;
}

template <class T>
void Act(T act) {
    // Acts are dropped when there is no bus, and the offer goes on without them.
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

void Log(const std::string& what) {
    Basic::Log::LogManager::LogFatal(what, nullptr, std::string("Activity"), "P2");
}

}  // namespace

// Asks the store for one product at a time, each lookup starting after the one before has ended.
// Without a product service the list is left untouched.
engine::Routine EndlessRichesOffers::GetProducts(std::shared_ptr<Zur::IZurContext> ctx,
                                                 std::vector<std::string> productIds,
                                                 std::shared_ptr<std::vector<Product>> products) {
    auto* service = Zur::IZurService::Get<IProductService>();
    if (!service) co_return;
    for (const auto& id : productIds) {
        auto found = std::make_shared<std::optional<Product>>();
        {
            engine::Routine get = service->Get(
                [found](std::exception_ptr error, Product product) {
                    // A failed lookup, or an answer without an id, leaves the slot empty and the
                    // product is left out. The list can therefore be shorter than productIds, and
                    // its positions do not match.
                    if (!error && !product.ProductId.empty()) *found = std::move(product);
                },
                ctx, id);
            co_yield std::move(get);
        }
        if (*found) products->push_back(std::move(**found));
    }
    // The sort is stable, so equal prices keep the order of productIds: amounts 5, 2, 5 become 2,
    // 5, 5 with the earlier 5 still first.
    std::stable_sort(products->begin(), products->end(),
                     [](const Product& a, const Product& b) { return a.Amount < b.Amount; });
}

engine::Routine EndlessRichesOffers::IapShow(std::shared_ptr<Zur::IZurContext> ctx,
                                             std::vector<std::optional<Product>> products,
                                             UpEventData upEventData) {
    auto* service = Zur::IZurService::Get<IPayService>();
    if (!service) co_return;
    for (const auto& product : products) {
        // An entry without a product has nothing to report; this lets callers pass a card's
        // product without testing it first.
        if (!product) continue;
        engine::Routine show = service->Show(nullptr, ctx, product->ProductId, upEventData);
        co_yield std::move(show);
    }
}

engine::Routine EndlessRichesOffers::TakeOffer(std::shared_ptr<Zur::IZurContext> ctx,
                                               std::shared_ptr<TaskEndlessLoopData> chain, ActivityLoop loop,
                                               ItemDataPtr tapped, UpEventData upEventData,
                                               EndlessPopupKeys keys) {
    if (!tapped || !chain || chain->RawData.empty()) co_return;
    // The position is kept in a local for the whole step, because the stored one is moved further
    // down while the taken card must still be found at the old place.
    const std::int32_t index = EndlessRecord::Load().TaskIndex;
    const EndlessEntry* entry = nullptr;
    // The tapped card carries its task id as text, so the ids are compared as text and the first
    // match wins. The entry points into RawData, which must not be changed in size while this
    // routine waits, as the pointer would dangle.
    for (const auto& candidate : chain->RawData)
        if (candidate.TaskData && std::to_string(candidate.TaskData->Id) == tapped->Id) {
            entry = &candidate;
            break;
        }
    if (!entry) co_return;
    // A card further along the chain is visible but locked: the tap gives a tip and changes
    // nothing.
    if (!entry->SameOffer(chain->First(index))) {
        Corvane::Home::IHomeServices::Instance().ShowTips(
            Basic::Language::LanguageManager::Instance().GetTextWithId(LockedTextId,
                                                                       "Claim previous offer to unlock"),
            LockedTipSeconds);
        co_return;
    }
    // Nothing is paid for, nor given, without a grant.
    auto* rewards = Zur::IZurService::Get<ZurRewardInterface::Gen::IZurRewardService>();
    if (!rewards) {
        Log("not found IZurRewardService");
        co_return;
    }
    const auto task = entry->TaskData;
    if (!task->TaskRewards.front().Reward) {
        Log("endless riches: offer " + tapped->Id + " has no reward to grant");
        co_return;
    }
    const bool paid = !entry->IsFree();
    if (paid) {
        // A paid offer whose product the store does not know ends here with an info popup. An
        // exception from opening the popup is logged and goes no further, and the position does
        // not move.
        if (!entry->ProductData) {
            try {
                Corvane::Home::Popup::PopupManager::Instance()
                    .Push<Corvane::Shop::Popups::IAPResultPopupUnavailableInfo>();
            } catch (...) {
                Basic::Log::LogManager::LogFatal("endless riches: the unavailable popup could not open",
                                                 std::current_exception(), std::string("Activity"), "P2");
            }
            co_return;
        }
        auto* pay = Zur::IZurService::Get<IPayService>();
        if (!pay) {
            Log("not found IPayService");
            co_return;
        }
        // Starts as failed, so a payment that ends without calling back counts as not paid. Only a
        // callback without an error clears it.
        auto failed = std::make_shared<bool>(true);
        {
            engine::Routine buy =
                pay->Pay([failed](std::exception_ptr error, PayResult) { *failed = error != nullptr; }, ctx,
                         entry->ProductData->ProductId, upEventData);
            co_yield std::move(buy);
        }
        // After a failed payment no act is sent and no reward given, and the offer can be tapped
        // again.
        if (*failed) co_return;
    }
    Zur::ZurActActivityTaskEnd end;
    end.ActivityId = ActivityId();
    end.LoopId = loop.LoopId;
    end.TaskIndex = task->Id;
    end.MaxTaskIndex = loop.MaxTaskIndex;
    Act(std::move(end));
    // The position is stored before the wait for the grant. With index 3 the record already says 4
    // while the reward is being given, so another tap in that time is checked against the next
    // offer instead of this one.
    EndlessRecord::SetTaskIndex(ctx, index + 1);
    const auto& first = task->TaskRewards.front();
    if (first.Reward) {
        engine::Routine grant = rewards->DoClaimReward(nullptr, ctx, *first.Reward, Const::AssetGetAction);
        co_yield std::move(grant);
    }
    Zur::ZurActActivityTaskGetReward got;
    got.ActivityId = ActivityId();
    got.LoopId = loop.LoopId;
    got.TaskIndex = task->Id;
    got.MaxTaskIndex = loop.MaxTaskIndex;
    // 1 marks a paid offer and 0 a free one.
    got.RewardType = paid ? 1 : 0;
    Act(std::move(got));

    // The window now starts one further, so the entering card is looked up from index + 1, while
    // the taken one is still the first card at index.
    const auto& newcomer = chain->GetShowLast(index + 1);
    if (keys.standbyRichesItem) keys.standbyRichesItem(newcomer.Item);
    if (keys.claimRichItem) keys.claimRichItem(chain->First(index).Item);
    // The next offer begins now and is reported under its own task id; an entry without task data
    // is not reported.
    if (const auto& next = chain->First(index + 1); next.TaskData)
        EndlessLoopManager::ReportActivityTaskBegin(loop, next.TaskData->Id);
    // Just the entering card is new to the player, so its product alone is reported as shown;
    // without a product IapShow skips it.
    engine::Routine show = IapShow(ctx, {newcomer.ProductData}, upEventData);
    co_yield std::move(show);
}

}  // namespace ZurActivityEndlessRiches
