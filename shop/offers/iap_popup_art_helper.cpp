/*
 * Shows in-app purchase popups on behalf of the flow system and carries a purchase through to its
 * reward. A registered flow item starts a coroutine that checks the group's product and reward,
 * opens the popup for its kind, fills the popup's data and then waits for taps. A purchase tap
 * starts a store purchase whose callbacks push result popups, and success leads on to the rewards.
 * The flow's finished callback runs when the outer coroutine's state is destroyed, so it covers
 * early failures as well as a normal close. Product lookups go by group id and are repeated at
 * each stage, because the product may have gone in between.
 */
#include "shop/offers/iap_popup_art_helper.h"

#include <exception>
#include <utility>

#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/logic/value.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "shop/iap_manager.h"
#include "shop/offers/art_iap_offer_popups.h"
#include "shop/offers/art_iap_open.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/iap_report_helper.h"
#include "state/rules/game_actions.h"
#include "state/rules/reward_helper.h"
#include "ui_binding/views/art_open_context.h"

namespace Corvane::Activity::Systems::IapPopup {

namespace {

using FlowChance::FlowChanceManager;
using Shop::IAPReportHelper;
using Kind = IapPopupArtHelper::PopupKind;

constexpr const char* SceneReason = "iap_popup_scene";
constexpr const char* RuleReason = "iap_popup_scene_rule";

void Fatal(const std::string& message) {
    Basic::Log::LogManager::LogFatal(message, nullptr, "IapPopup", "P1");
}

// Undoes the two reasons ShowGroup sets, so they do not stay attached to a purchase started later
// from elsewhere.
void ClearReasons() {
    IAPReportHelper::SetIAPStartedReason(SceneReason, "");
    IAPReportHelper::SetIAPStartedReason(RuleReason, "");
}

// Uses the boot instance's context when there is one; otherwise it builds a standalone context
// with a new id, so a popup can open without a boot.
std::shared_ptr<Logic::Pb::IContext> RootContext(const std::string& name) {
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

// May return null, and each caller checks for it before using the product.
std::shared_ptr<const Shop::PurchaseProduct> ProductOf(const std::string& groupId) {
    return Shop::IAPManager::Instance().GetPurchaseProductFromGroupId(groupId);
}

// The name serves both as the context's name and as the prefix of OpenPopup's log messages. The
// return after the switch covers a value outside the enum.
const char* ContextName(Kind kind) {
    switch (kind) {
        case Kind::AutoFlow:
            return "ArtIapAutoFlowPopup.Open";
        case Kind::Novice:
            return "ArtIapNovicePopup.Open";
        case Kind::OneFree:
            return "ArtIapOneFreePopup.Open";
    }
    return "";
}

Logic::Object Items(const std::vector<RewardData>& items) {
    return Logic::Object::Make<std::vector<RewardData>>(items);
}

// Keys as their scheme writes them; the popup kind decides which exist.
template <class Scheme>
void WriteCommon(const Scheme& s, const ArtCore::ContextPtr& ctx, ArtCore::IDataObserver& data,
                 const std::string& groupId, const std::string& price) {
    // The schemes are separate types that share these key names, which is why this is a template.
    // A scheme lacking one of them fails to compile.
    s.title.Set(ctx, data, Logic::Object(IapPopupDataHelper::GetIapPopupTitle(groupId)));
    s.oneTimeOffer.Set(ctx, data, Logic::Object(IapPopupDataHelper::GetOneTimeOffer()));
    s.oneTimeOfferState.Set(ctx, data, Logic::Object(IapPopupDataHelper::GetOneTimeOfferState(groupId)));
    s.multiplyState.Set(ctx, data, Logic::Object(IapPopupDataHelper::GetMultiplyState(groupId)));
    s.multiply.Set(ctx, data, Logic::Object(IapPopupDataHelper::GetMultiply(groupId)));
    (void)price;
}

// The result of opening a view, filled in by the opener's callback. Later code tests the object
// reference, not the raw view pointer, to learn whether the popup still exists.
struct Opened {
    ArtCore::IArtPrefab* view = nullptr;
    engine::Ref<engine::GameObject> object;
    std::exception_ptr error;
};

}  // namespace

void IapPopupArtHelper::RegisterFlows() {
    auto& flows = FlowChanceManager::Instance();
    // Adapts a coroutine function to the callback shape the flow manager takes. The callback
    // starts the routine and returns without waiting for the popup; the flow learns of the end
    // through finished.
    auto start = [](engine::Routine (*routine)(Param, std::function<void()>)) {
        return [routine](const Param& param, std::function<void()> finished) {
            RuvelCoroutine::StartCoroutine(routine(param, std::move(finished)));
        };
    };
    // Both shop group names run the same routine and so open the same kind of popup; only the flow
    // item's name differs.
    flows.RegisterFlowItem(ShowShopOriginalGroup, start(&ShowShopGroup), true);
    flows.RegisterFlowItem(ShowShopDisguiseGroup, start(&ShowShopGroup), true);
    flows.RegisterFlowItem(ShowBuyOneGetOneFree, start(&ShowBuyOneGetOneFreeGroup), true);
    flows.RegisterFlowItem(ShowBeginnerBundle, start(&ShowShowIapNovicePopup), true);
}

// This and the next two functions only choose the popup kind and the text that begins a failure
// message. For a group "g1" without a product the log here reads "ShowShopGroupFail GroupId:g1
// NoneProduct".
engine::Routine IapPopupArtHelper::ShowShopGroup(Param param, std::function<void()> finished) {
    return ShowGroup(Kind::AutoFlow, "ShowShopGroupFail GroupId:", std::move(param), std::move(finished));
}

engine::Routine IapPopupArtHelper::ShowBuyOneGetOneFreeGroup(Param param, std::function<void()> finished) {
    return ShowGroup(Kind::OneFree, "ShowBuyOneGetOneFree GroupId:", std::move(param), std::move(finished));
}

engine::Routine IapPopupArtHelper::ShowShowIapNovicePopup(Param param, std::function<void()> finished) {
    return ShowGroup(Kind::Novice, "ShowShowIapNovicePopup GroupId:", std::move(param), std::move(finished));
}

engine::Routine IapPopupArtHelper::ShowGroup(Kind kind, const char* failText, Param param,
                                             std::function<void()> finished) {
    // Whatever ends this routine (the popup, a failure, the host going away), the flow hears
    // once and the reasons are cleared.
    struct Completion {
        std::function<void()> finished;
        ~Completion() {
            // The reasons are cleared before the flow is told. If finished starts another popup at
            // once, that popup's own reasons are then not wiped by this one.
            ClearReasons();
            // The exchange empties the member before the call, so the callback cannot be run a
            // second time through it.
            if (auto done = std::exchange(finished, nullptr)) done();
        }
    };
    // Must exist before the first co_return, so that a missing product or reward also reports back
    // to the flow.
    auto completion = std::make_shared<Completion>();
    completion->finished = std::move(finished);
    // A parameter without a string value becomes an empty group id and still goes through the
    // product lookup.
    const std::string groupId = Logic::Value::StringValue(param.Param).value_or("");
    IAPReportHelper::SetIAPStartedReason(SceneReason, param.PopupScene);
    IAPReportHelper::SetIAPStartedReason(RuleReason, param.Rule);
    auto product = ProductOf(groupId);
    if (!product) {
        Fatal(std::string(failText) + groupId + " NoneProduct");
        co_return;
    }
    // A missing reward and one with empty content are both turned away here, since OpenPopup takes
    // the first reward without checking.
    if (!product->GetReward() || product->GetReward()->Content.empty()) {
        Fatal(std::string(failText) + groupId + " NoneReward");
        co_return;
    }
    // Saved only for a group that has a product and a reward, but before the popup opens, so a
    // popup that then fails to open has still been recorded.
    IapPopupShowRecord::SavePopupShowInfo(param.Action, param.Rule);
    engine::Routine popup =
        OpenPopup(kind, product->GetLocalizedPrice(), groupId, Rewards{*product->GetReward()});
    // Waiting here keeps the completion object alive while the popup is up. Without the wait the
    // flow would be told it had finished straight away.
    co_yield std::move(popup);
}

// The strings and rewards are taken by value because the coroutine runs on after its caller's
// arguments may be gone; references could dangle across the yields.
engine::Routine IapPopupArtHelper::OpenPopup(PopupKind kind, std::string price, std::string groupId,
                                             Rewards rewards) {
    const char* name = ContextName(kind);
    // The group's product again: one gone since the flow asked shows nothing.
    auto product = ProductOf(groupId);
    if (!product) {
        Fatal(std::string(name) + ": no product for " + groupId);
        co_return;
    }
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        ctx = ArtCore::ArtOpenContext::Make(RootContext(name));
    } catch (...) {
        Fatal(std::string(name) + ": " + engine::ExceptionMessage(std::current_exception()));
        co_return;
    }
    // Shared with the callback, so the callback still has a valid place to write even if this
    // coroutine has ended first.
    auto opened = std::make_shared<Opened>();
    auto keep = [opened](ArtCore::IArtPrefab* view, std::exception_ptr error) {
        opened->view = view;
        if (view) opened->object = engine::Ref<engine::GameObject>(view->ViewObject());
        opened->error = std::move(error);
    };
    // Each popup opens with an empty data object. Its contents are written further down, once the
    // view exists and its scheme can be reached.
    engine::Routine opening;
    switch (kind) {
        case Kind::AutoFlow:
            opening = ArtIAPCell::Art::Open::IapAutoFlowPopup(ctx, Logic::Object{}, keep);
            break;
        case Kind::Novice:
            opening = ArtIAPCell::Art::Open::IapNovicePopup(ctx, Logic::Object{}, keep);
            break;
        case Kind::OneFree:
            opening = ArtIAPCell::Art::Open::IapOneFreePopup(ctx, Logic::Object{}, keep);
            break;
    }
    co_yield std::move(opening);
    if (!opened->view || !opened->object) {
        Fatal(std::string(name) + ": " + engine::ExceptionMessage(opened->error));
        co_return;
    }
    ArtCore::IArtPrefab* view = opened->view;
    // Reached only after the popup has opened, so a failed opening counts as no show.
    Shop::IAPManager::Instance().IapMedia = "iap_popup";
    Shop::IIAPHelper::Instance().LogIapShow(product->ProductId(), "", "");

    // Two forms of the same rewards are kept: items feeds the popup's data, while rewards goes on
    // to the reward popup or the grant.
    const std::vector<RewardData> items = Reward2ListToRewardDataList(rewards);
    const bool singleCoin = IapPopupDataHelper::RewardIsSingleCoin(items);
    auto data = view->Data();
    const ArtCore::ContextPtr c = ctx;
    // The keys are static members of the prefab interfaces, so the wait loop can recognise a tap
    // by comparing addresses. Each branch below must set both keys and the success action for its
    // kind.
    const ArtCore::IArtKey<>* purchaseKey = nullptr;
    const ArtCore::IArtKey<>* closeKey = nullptr;
    std::function<void()> purchaseSuccess;
    // The callbacks hold this reference and not the view pointer, because they can run long after
    // the tap, when the popup may already be gone.
    engine::Ref<engine::GameObject> object = opened->object;
    // Looks the view up again from its object at the time of the call and does nothing once the
    // object has gone.
    auto closeView = [object] {
        if (!object) return;
        if (auto* v = ArtCore::IArtPrefab::Get(object.Get())) v->OnClose();
    };
    // Hides the popup's children but leaves its root in place, then closes it when the reward
    // popup is closed. If the popup has already gone, the rewards are still shown.
    auto showRewards = [object, rewards, closeView] {
        if (object)
            for (std::size_t i = 0; i < object->ChildCount(); ++i) object->Child(i)->SetActive(false);
        OpenAssetsRewardPopup(rewards, closeView);
    };
    if (kind == Kind::AutoFlow) {
        auto* popup = dynamic_cast<ArtIAPCell::Def::IIapAutoFlowUIPrefab*>(view);
        if (!popup) co_return;
        const auto& s = popup->Scheme();
        WriteCommon(s, c, *data, groupId, price);
        s.desc.Set(c, *data, Logic::Object(IapPopupDataHelper::GetIapPopupDesc(groupId)));
        s.price.Set(c, *data, Logic::Object(price));
        s.isSingleCoin.Set(c, *data, Logic::Object(singleCoin));
        // Writes just one of the two reward keys: a lone coin reward goes to coinReward, anything
        // else goes to rewards as a list.
        if (singleCoin)
            s.coinReward.Set(c, *data, Logic::Object::Make<RewardData>(items.front()));
        else
            s.rewards.Set(c, *data, Items(items));
        purchaseKey = &ArtIAPCell::Def::IIapAutoFlowUIPrefab::actionOnPurchaseClick;
        closeKey = &ArtIAPCell::Def::IIapAutoFlowUIPrefab::actionOnCloseClick;
        purchaseSuccess = showRewards;
    } else if (kind == Kind::Novice) {
        auto* popup = dynamic_cast<ArtIAPCell::Def::IIapNoviceUIPrefab*>(view);
        if (!popup) co_return;
        const auto& s = popup->Scheme();
        WriteCommon(s, c, *data, groupId, price);
        s.desc.Set(c, *data, Logic::Object(IapPopupDataHelper::GetIapPopupDesc(groupId)));
        s.price.Set(c, *data, Logic::Object(price));
        s.rewards.Set(c, *data, Items(items));
        purchaseKey = &ArtIAPCell::Def::IIapNoviceUIPrefab::actionOnPurchaseClick;
        closeKey = &ArtIAPCell::Def::IIapNoviceUIPrefab::actionOnCloseClick;
        // The novice popup has no single-coin case: its rewards are written as a list even when
        // there is only one.
        purchaseSuccess = showRewards;
    } else {
        auto* popup = dynamic_cast<ArtIAPCell::Def::IIapOneFreeUIPrefab*>(view);
        if (!popup) co_return;
        const auto& s = popup->Scheme();
        WriteCommon(s, c, *data, groupId, price);
        s.free.Set(c, *data, Logic::Object(IapPopupDataHelper::GetFree()));
        s.price.Set(c, *data, Logic::Object(price));
        s.rewards.Set(c, *data, Items(items));
        // Unlike the auto flow popup, this one gets both the full list and its first item,
        // whatever the reward is.
        s.coinReward.Set(c, *data, Logic::Object::Make<RewardData>(items.front()));
        // Starts as not purchased; the success action below sets it to true on the popup that is
        // still open.
        s.purchaseState.Set(c, *data, Logic::Object(false));
        purchaseKey = &ArtIAPCell::Def::IIapOneFreeUIPrefab::actionOnPurchaseClick;
        closeKey = &ArtIAPCell::Def::IIapOneFreeUIPrefab::actionOnCloseClick;
        const std::string reward = ServerData::Helper::RewardHelper::ConvertRewardToStr(rewards.front());
        // Success here neither closes the popup nor opens the reward popup. It grants the first
        // reward and switches the popup to its purchased state, and the wait loop goes on until
        // the close tap.
        purchaseSuccess = [object, ctx, reward] {
            // The grant comes before the check on the object, so the reward is given even if the
            // popup has gone in the meantime.
            ServerData::Actions::ActionCollection::TryDoAction(
                "gain_assets", {Logic::Object(reward), Logic::Object(std::string(OneFreeGainSource))});
            if (!object) return;
            auto* v =
                dynamic_cast<ArtIAPCell::Def::IIapOneFreeUIPrefab*>(ArtCore::IArtPrefab::Get(object.Get()));
            if (auto d = v ? v->Data() : nullptr) v->Scheme().purchaseState.Set(ctx, *d, Logic::Object(true));
        };
    }

    // One observer serves the whole loop and covers both keys; the lease holds it until the
    // routine ends.
    auto observer = view->On({closeKey, purchaseKey});
    const ArtCore::ObserverLease lease{observer};
    for (;;) {
        // A new slot for each wait, shared with the callback: a late call can only write to its
        // own turn's slot. It starts as null, so a wait that ends without a tap is told apart from
        // one that brings a key.
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
        co_yield std::move(next);
        // Ends the routine when no key came or the popup's object has gone, which also lets
        // ShowGroup finish and tell the flow.
        if (!*arrived || !object) co_return;
        if (*arrived == closeKey) {
            closeView();
            co_return;
        }
        // The loop does not wait for the purchase or leave after it. If the purchase fails, the
        // popup is still open and the next tap can start another.
        if (*arrived == purchaseKey) BuyNormalProduct(groupId, purchaseSuccess);
    }
}

void IapPopupArtHelper::BuyNormalProduct(const std::string& groupId,
                                         std::function<void()> purchaseSuccessAction) {
    // If the product has gone since the popup opened, the tap does nothing and the popup stays as
    // it is.
    auto product = ProductOf(groupId);
    if (!product) return;
    Shop::IIAPHelper::Instance().BuyProduct(
        product->ProductId(),
        [purchaseSuccessAction](const Shop::IAPPurchase&) {
            auto param = std::make_shared<Shop::Popups::IAPResultPopupSuccessInfoParam>();
            // Continue and close run the same action, so whichever way the player leaves the
            // success popup the reward step follows. Nothing is granted or shown by this code
            // until then.
            param->BuySuccessContinue = purchaseSuccessAction;
            param->BuySuccessClose = purchaseSuccessAction;
            Home::Popup::PopupManager::Instance().Push<Shop::Popups::IAPResultPopupSuccessInfo>(param);
        },
        nullptr,
        [] {
            // A failure only pushes its own popup. The purchase popup underneath is not touched
            // and its loop keeps waiting.
            auto param = std::make_shared<Shop::Popups::IAPResultPopupFailInfoParam>();
            Home::Popup::PopupManager::Instance().Push<Shop::Popups::IAPResultPopupFailInfo>(param);
        });
}

void IapPopupArtHelper::OpenAssetsRewardPopup(const Rewards& rewards, std::function<void()> onClose) {
    // With nothing to show, the close action still has to run, since the caller relies on it to
    // close the purchase popup. The return also protects front() and begin() + 1, which are
    // undefined on an empty vector.
    if (rewards.empty()) {
        if (onClose) onClose();
        return;
    }
    Home::AssetPopupData data;
    data.Reward = rewards.front();
    // The first reward is the main one and the rest are extras: three rewards give one main and
    // two extras, while a single reward leaves the extras empty.
    data.ExtraRewards.assign(rewards.begin() + 1, rewards.end());
    // The title depends on the extras: one reward takes 151119, two or more take 151120.
    data.TitleId = data.ExtraRewards.empty() ? 151119 : 151120;
    data.TipId = 104005;
    Home::IHomeServices::Instance().PushAssetsPopup(data, std::move(onClose), nullptr);
}

}  // namespace Corvane::Activity::Systems::IapPopup
