// The pass's main and purchase screens and the purchase of the premium pass.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_data_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_main_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "activities/streaks/duze_vezu/duze_vezu_view_routine.h"
#include "content/Catalog/Packages/art.activity.tile.pass/Assets/Art/art_duze_vezu_purchase_uiprefab_prefab.h"
#include "core/log/log_manager.h"
#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/iap_report_helper.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "ui_binding/views/art_open_context.h"

namespace Corvane::Activity::Systems::DuzeVezu {

namespace {

namespace Rules = ::Corvane::ServerData::Requests::ActivityRelated;
using Popup::DuzeVezuBuyPopupParam;
using Rules::Systems::DuzeVezu::IDuzeVezuSystem;
using MainView = ::ArtActivityDuzeVezu::Art::ArtDuzeVezuUIPrefab;
using IMainView = ::ArtActivityDuzeVezu::Gen::IDuzeVezuUIPrefab;
using PurchaseView = ::ArtActivityDuzeVezu::Gen::DuzeVezuPurchaseUIPrefab;
using IPurchaseView = ::ArtActivityDuzeVezu::Gen::IDuzeVezuPurchaseUIPrefab;
using RowPtr = std::shared_ptr<::ArtActivityDuzeVezu::Def::DuzeVezuRewardListData>;
// Serves as both media and source of purchases started from the main screen.
constexpr const char* PopupSource = "duze_vezu_popup";

std::shared_ptr<IDuzeVezuSystem> Pass() {
    return ServerData::Requests::Request::GetSystem<IDuzeVezuSystem>(Rules::ActivityType::DuzeVezu);
}

// Falls back to a standalone context when no boot instance exists, so a view can still be given
// one.
std::shared_ptr<Logic::Pb::IContext> RootContext(const std::string& name) {
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

void Log(const std::string& what) {
    Basic::Log::LogManager::LogFatal(what, nullptr, "Activity", "P1");
}

template <class T>
void PushLogged(Home::Popup::PopupParam param) {
    // The success callback of a purchase still has to close the purchase screen after this push,
    // so an exception from the popup is logged here instead of escaping.
    try {
        Home::Popup::PopupManager::Instance().Push<T>(std::move(param));
    } catch (...) {
        Log("DuzeVezu purchase popup: " + engine::ExceptionMessage(std::current_exception()));
    }
}

using ViewRoutine::Arrived;
using ViewRoutine::Closing;
using ViewRoutine::Opened;

// Opens the view at `address`; null after logging "{route}: {error}" when it cannot.
template <class V>
engine::Routine OpenView(const char* route, const char* address,
                         std::shared_ptr<ArtCore::ArtOpenContext>& context,
                         std::shared_ptr<Opened<V>> opened) {
    // Making the context can throw. The error is kept in opened, with view left null, so callers
    // handle this like a failed load.
    try {
        context = ArtCore::ArtOpenContext::Make(RootContext(route));
    } catch (...) {
        opened->error = std::current_exception();
        Log(std::string(route) + ": " + engine::ExceptionMessage(opened->error));
        co_return;
    }
    // The callback shares ownership of opened, so its result has a place to go whatever happens to
    // the waiting coroutine.
    auto open = ArtCore::IArtPrefab::Open<V>(context, address, Logic::Object{},
                                             [opened](V* view, std::exception_ptr error) {
                                                 opened->view = view;
                                                 opened->alive = view;
                                                 opened->error = std::move(error);
                                             });
    co_yield std::move(open);
    // The view may have been delivered and then destroyed before this resumes. Clearing the
    // pointer lets callers test view alone.
    if (!opened->view || !opened->alive) {
        opened->view = nullptr;
        Log(std::string(route) + ": " + engine::ExceptionMessage(opened->error));
        co_return;
    }
    ViewRoutine::RaiseAbovePopups(opened->view->GetGameObject());
}

// Finds the clicked row in the view's own data through the click's keys. Returns null when the
// view has no data or the value there is not a row.
RowPtr ClickedRow(MainView& view, const ArtCore::ArtKey<Logic::Object>& key) {
    auto data = view.Data();
    if (!data) return nullptr;
    const Logic::Object value = data->Get(key.Keys());
    const auto* row = value.As<RowPtr>();
    return row ? *row : nullptr;
}

// With both set, the earlier purchase state is refreshed along with the present one; otherwise the
// view keeps the earlier state it already had. Purchase callbacks can arrive late, hence the check
// for a destroyed view.
void SetPurchaseStates(MainView* view, const std::shared_ptr<ArtCore::ArtOpenContext>& context, bool both) {
    if (!view || view->IsDestroyed()) return;
    if (both)
        view->Scheme().prePurchaseState.Set(context, *view->Data(),
                                            Logic::Object(DuzeVezuDataHelper::GetPrePurchasedState()));
    view->Scheme().purchaseState.Set(context, *view->Data(),
                                     Logic::Object(DuzeVezuDataHelper::IsPurchased()));
}

}  // namespace

void DuzeVezuArtHelper::OpenDuzeVezuMainPopup(std::function<void()> popupCloseAction, const std::string& rule,
                                              bool isFromClick) {
    // Returns at once. popupCloseAction runs when the coroutine ends, including when the view
    // fails to open.
    RuvelCoroutine::StartCoroutine(OpenActivity(std::move(popupCloseAction), rule, isFromClick));
}

void DuzeVezuArtHelper::OpenDuzeVezuBuyPopup(std::shared_ptr<DuzeVezuBuyPopupParam> buyPopupParam,
                                             std::function<void()> popupCloseAction) {
    RuvelCoroutine::StartCoroutine(OpenPurchase(std::move(buyPopupParam), std::move(popupCloseAction)));
}

// OpenActivity calls this after handing the view its last progress and earlier purchase state. The
// calls here record both anew, so running it sooner would lose the difference the view is given to
// show.
void DuzeVezuArtHelper::ActivityPopupInit(const std::string& rule) {
    IconView::DuzeVezuIconHelper::SetShouldShowOpen(false);
    Shop::IIAPHelper::Instance().SetPurchaseSource(PopupSource, PopupSource);
    auto product = Shop::IAPManager::Instance().GetPurchaseProductFromGroupId(ProductGroup);
    // A missing product is still logged as shown, with an empty id.
    Shop::IIAPHelper::Instance().LogIapShow(product ? product->ProductId() : std::string(), "", "");
    if (auto pass = Pass()) {
        pass->ListPopupRecordAutoShow(rule);
        pass->SetPreDuzeVezuMainPagePurchased();
    }
    DuzeVezuDataHelper::SaveLastProgressData();
}

void DuzeVezuArtHelper::LogDuzeVezuBuyPopupShow(const DuzeVezuBuyPopupParam& param) {
    Logic::Dictionary fields;
    fields.Set("iap_media", Logic::Object(param.IapMedia));
    fields.Set("iap_source", Logic::Object(param.IapSource));
    Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, "duze_vezu_purchase_page_show",
                                               fields);
}

// Opens the view, fills its data, then handles one click per turn of the loop until the view
// closes. The parameters are taken by value because the coroutine outlives the call that started
// it.
engine::Routine DuzeVezuArtHelper::OpenActivity(std::function<void()> popupCloseAction, std::string rule,
                                                bool isFromClick) {
    Closing closing{std::move(popupCloseAction), nullptr};
    MainView::Register();
    ::ArtActivityDuzeVezu::Art::RegisterDuzeVezuViews();
    std::shared_ptr<ArtCore::ArtOpenContext> context;
    auto opened = std::make_shared<Opened<MainView>>();
    auto open = OpenView<MainView>("ArtDuzeVezuActivity.Open", MainView::Address, context, opened);
    co_yield std::move(open);
    if (!opened->view) {
        // A view that can't open still reports its closing, otherwise a popup flow waiting on it
        // would stop here.
        closing.Run();
        co_return;
    }
    MainView* view = opened->view;
    const auto reason = isFromClick ? ActivityShowReason::IconClick : ActivityShowReason::Auto;
    DuzeVezuDataHelper::ReportPageShow(reason, ActivityPageType::InTask);

    auto rows = DuzeVezuDataHelper::GetDuzeVezuRewardListData();
    const auto& scheme = view->Scheme();
    auto& data = *view->Data();
    scheme.endTimeStamp.Set(context, data, Logic::Object(DuzeVezuDataHelper::GetCountdown()));
    // The last row's level is used as the highest, so the rows must come in rising order: levels
    // 1, 2, 3 give 3, and no rows give 0.
    scheme.maxLevel.Set(context, data, Logic::Object(rows.empty() ? 0 : rows.back()->Level));
    // Must be read before ActivityPopupInit below, which saves the present progress as the last.
    if (auto last = DuzeVezuDataHelper::GetLastProgressData())
        scheme.lastProgress.Set(context, data,
                                Logic::Object::Make<::ArtActivityDuzeVezu::Def::ProgressData>(*last));
    std::vector<::ArtActivityDuzeVezu::Def::ProgressData> list;
    for (const auto& p : DuzeVezuDataHelper::GetProgressDataList())
        if (p) list.push_back(*p);
    scheme.progressList.Set(context, data, Logic::Object::Make<decltype(list)>(std::move(list)));
    if (auto progress = DuzeVezuDataHelper::GetProgressData())
        scheme.progress.Set(context, data,
                            Logic::Object::Make<::ArtActivityDuzeVezu::Def::ProgressData>(*progress));
    scheme.datas.Set(context, data, Logic::Object::Make<decltype(rows)>(rows));
    SetPurchaseStates(view, context, true);
    ActivityPopupInit(rule);

    const ArtCore::IArtKey<>* purchaseKey = &IMainView::actionOnPurchaseClick;
    const ArtCore::IArtKey<>* closeKey = &IMainView::actionOnCloseClick;
    const ArtCore::IArtKey<>* freeKey = &IMainView::actionOnFreeItemClick;
    const ArtCore::IArtKey<>* iapKey = &IMainView::actionOnIapItemClick;
    // Clicks are observed from here on, after the data the handlers rely on has been set.
    closing.observer = view->On({purchaseKey, closeKey, freeKey, iapKey});
    engine::Ref<engine::Component> alive = opened->alive;
    // This also goes to the purchase result popup as BuySuccessClose and may run after the view is
    // gone. It therefore tests alive before using the raw pointer, and refreshes the home icons
    // either way.
    auto closeMain = [alive, view] {
        if (alive) view->OnClose();
        IconView::DuzeVezuIconHelper::UpdateIconView();
    };
    for (;;) {
        // Each wait gets a fresh record, so a key left from the previous click can't be taken for
        // a new one.
        auto arrived = std::make_shared<Arrived>();
        auto next = closing.observer->Next([arrived](const ArtCore::IArtKey<>* key) { arrived->key = key; });
        co_yield std::move(next);
        // No key, or a view destroyed during the wait, ends the loop without the saving and
        // reporting of a close click. The steps after the loop still run.
        if (!arrived->key || !alive) break;
        if (arrived->key == purchaseKey) {
            auto param = std::make_shared<DuzeVezuBuyPopupParam>();
            param->BuySuccessContinue = [alive, view, context] {
                if (alive) SetPurchaseStates(view, context, true);
            };
            param->BuySuccessClose = closeMain;
            param->IapMedia = param->IapSource = PopupSource;
            // The purchase screen runs as its own coroutine, so this loop goes straight back to
            // waiting. It needs no close callback because the result comes through the param's two
            // callbacks.
            OpenDuzeVezuBuyPopup(std::move(param), nullptr);
        } else if (arrived->key == freeKey || arrived->key == iapKey) {
            const bool isFree = arrived->key == freeKey;
            auto row = ClickedRow(
                *view, isFree ? IMainView::actionOnFreeItemClick : IMainView::actionOnIapItemClick);
            // A click whose row can't be found is ignored and the screen stays open.
            if (!row) continue;
            auto pass = Pass();
            const bool bought = pass && pass->DuzeVezuPurchased();
            const std::int32_t rewardId = static_cast<std::int32_t>(
                isFree ? Rules::Systems::PVE::PveRewardType::Free : Rules::Systems::PVE::PveRewardType::IAP);
            // The rules decide: a claim takes only a reward Available now.
            if ((isFree || bought) && ClaimReward(row->Level, rewardId)) {
                // Set after the claim has succeeded, so the view isn't told of a reward the player
                // didn't get. For the free reward of level 4 it receives {4, true}.
                scheme.rewardClaimData.Set(
                    context, data,
                    Logic::Object::Make<::ArtActivityDuzeVezu::Def::RewardClaimData>(
                        ::ArtActivityDuzeVezu::Def::RewardClaimData{row->Level, isFree}));
            } else if (!isFree && !bought && row->IapRewardData && row->IapRewardData->BoxReward.empty()) {
                // Reached for a premium reward without the pass when its BoxReward list is empty.
                // With a filled BoxReward, or after a refused claim, the click does nothing here.
                auto param = std::make_shared<DuzeVezuBuyPopupParam>();
                param->BuySuccessContinue = [alive, view, context] {
                    // Passing false leaves the earlier purchase state as the view has it, unlike
                    // the purchase button's callback.
                    if (alive) SetPurchaseStates(view, context, false);
                };
                param->BuySuccessClose = closeMain;
                param->IapMedia = param->IapSource = PopupSource;
                OpenDuzeVezuBuyPopup(std::move(param), nullptr);
            }
        } else if (arrived->key == closeKey) {
            closeMain();
            // Saves again on closing, since the save at opening doesn't cover progress made while
            // the screen was up.
            DuzeVezuDataHelper::SaveLastProgressData();
            DuzeVezuDataHelper::ReportPageClickClose(reason, ActivityPageType::InTask);
            break;
        }
    }
    // Records the purchase state again because the pass may have been bought on this screen. It
    // comes before the closing callback, which may start the next popup.
    if (auto pass = Pass()) pass->SetPreDuzeVezuMainPagePurchased();
    closing.Run();
}

engine::Routine DuzeVezuArtHelper::OpenPurchase(std::shared_ptr<DuzeVezuBuyPopupParam> param,
                                                std::function<void()> popupCloseAction) {
    Closing closing{std::move(popupCloseAction), nullptr};
    // An empty param stands in for null, so the log call below can dereference it and the purchase
    // has callbacks to copy, even if empty ones.
    if (!param) param = std::make_shared<DuzeVezuBuyPopupParam>();
    PurchaseView::Register();
    std::shared_ptr<ArtCore::ArtOpenContext> context;
    auto opened = std::make_shared<Opened<PurchaseView>>();
    auto open = OpenView<PurchaseView>("ArtDuzeVezuPurchase.Open", PurchaseViewAddress, context, opened);
    co_yield std::move(open);
    if (!opened->view) {
        closing.Run();
        co_return;
    }
    PurchaseView* view = opened->view;
    const auto& scheme = view->Scheme();
    auto& data = *view->Data();
    scheme.rewardTitle.Set(context, data, Logic::Object(DuzeVezuDataHelper::GetPurchaseRewardTitle()));
    scheme.rewardDesc.Set(context, data, Logic::Object(DuzeVezuDataHelper::GetPurchaseRewardDesc()));
    scheme.rewardDesc_1.Set(context, data, Logic::Object(DuzeVezuDataHelper::GetPurchaseRewardDesc_1()));
    scheme.rewardDesc_2.Set(context, data, Logic::Object(DuzeVezuDataHelper::GetPurchaseRewardDesc_2()));
    scheme.rewardDesc_3.Set(context, data, Logic::Object(DuzeVezuDataHelper::GetPurchaseRewardDesc_3()));
    scheme.endTimeStamp.Set(context, data, Logic::Object(DuzeVezuDataHelper::GetCountdown()));
    scheme.price.Set(context, data, Logic::Object(DuzeVezuDataHelper::GetPurchasePrice()));
    // Logged once the view has opened and been filled; a failed opening leaves no page-show
    // record.
    LogDuzeVezuBuyPopupShow(*param);

    const ArtCore::IArtKey<>* purchaseKey = &IPurchaseView::actionOnPurchaseClick;
    const ArtCore::IArtKey<>* closeKey = &IPurchaseView::actionOnCloseClick;
    closing.observer = view->On({purchaseKey, closeKey});
    engine::Ref<engine::Component> alive = opened->alive;
    for (;;) {
        auto arrived = std::make_shared<Arrived>();
        auto next = closing.observer->Next([arrived](const ArtCore::IArtKey<>* key) { arrived->key = key; });
        co_yield std::move(next);
        if (!arrived->key || !alive) break;
        if (arrived->key == purchaseKey) {
            // The purchase finishes later through callbacks. Until then the screen stays open and
            // keeps taking clicks; success closes it through this lambda, while a failure leaves
            // it open for another try.
            BuyDuzeVezuProduct(param, [alive, view] {
                if (alive) view->OnClose();
            });
            continue;
        }
        if (arrived->key == closeKey) {
            view->OnClose();
            break;
        }
    }
    closing.Run();
}

// Starts the store purchase and returns without waiting for it. onClose runs on success alone, so
// the early returns below leave the caller's screen open.
void DuzeVezuArtHelper::BuyDuzeVezuProduct(std::shared_ptr<DuzeVezuBuyPopupParam> param,
                                           std::function<void()> onClose) {
    auto pass = Pass();
    // A pass already bought is not bought again, for instance on a second click after the purchase
    // has gone through.
    if (!pass || pass->DuzeVezuPurchased()) return;
    auto product = Shop::IAPManager::Instance().GetPurchaseProductFromGroupId(ProductGroup);
    if (!product) return;
    // Set right before buying, so the purchase carries this param's source and media, not those
    // left by an earlier screen. Without a param both are empty.
    Shop::IIAPHelper::Instance().SetPurchaseSource(param ? param->IapSource : std::string(),
                                                   param ? param->IapMedia : std::string());
    Shop::IAPHelper::BuyProduct(
        product->ProductId(),
        [param, onClose](const Shop::IAPPurchase&) {
            auto success = std::make_shared<Shop::Popups::IAPResultPopupSuccessInfoParam>();
            if (param) {
                success->BuySuccessContinue = param->BuySuccessContinue;
                success->BuySuccessClose = param->BuySuccessClose;
            }
            // The result popup is pushed before the purchase screen closes. It carries the
            // opener's callbacks, so the main screen refreshes or closes by the player's choice
            // there.
            PushLogged<Shop::Popups::IAPResultPopupSuccessInfo>(success);
            if (onClose) onClose();
        },
        [] {},
        [] {
            auto fail = std::make_shared<Shop::Popups::IAPResultPopupFailInfoParam>();
            // The failure popup gets callbacks that do nothing: there is no state to undo, and the
            // purchase screen is still open beneath.
            fail->BuyFailContinue = [] {};
            fail->BuyFailClose = [] {};
            PushLogged<Shop::Popups::IAPResultPopupFailInfo>(fail);
        });
}

}  // namespace Corvane::Activity::Systems::DuzeVezu
