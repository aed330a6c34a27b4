// Purchases as the game makes them on the shipped home scene: the common managers' store
// service over the sandbox store, a module paying through the shop's pay service, the loading
// and result popups from their packaged views, the grant, the reports and the store's ledger.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/logic/convert.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/platform/connectivity.h"
#include "engine/platform/store.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/home_scene_support.h"
#include "level/session/level_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/app/sdkzelt/zur_sdkzelt_interface.h"
#include "modules/strategy/zur_shop_services.h"
#include "modules/tile_acts/zur_tile_acts.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/iap_purchase_dealer.h"
#include "shop/purchase/iap_report_helper.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "shop/purchase/store_iap_helper.h"
#include "shop/purchase/store_iap_manager.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

using Corvane::Home::Popup::PopupManager;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using Corvane::Shop::IAPFailureType;
using Corvane::Shop::StoreIAPManager;
using Corvane::Shop::Sandbox::SandboxScript;
using Corvane::Shop::Sandbox::SandboxStore;
namespace Popups = Corvane::Shop::Popups;
namespace ServerLogs = Infrastructure::ServerLogs;

// A report as it was sent, with the player's coins at that moment; the game's events and acts go
// into the same list (platform -1), so their order shows.
struct Sent {
    int platform;
    std::string name;
    Logic::Dictionary params;
    std::int64_t coins = UserAsset::GetAssetCount(AssetEnum::coin);
};

class RecordingSink final : public ServerLogs::IServerLog {
public:
    explicit RecordingSink(std::vector<Sent>* sent) : sent_(sent) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary& params) override {
        sent_->push_back({platform, name, params});
    }
    void DoLog(int platform, const std::string& name, float, Logic::Dictionary& params) override {
        DoLog(platform, name, params);
    }

private:
    std::vector<Sent>* sent_;
};

// A parameter as JSON text without the quotes of a text; "<none>" when absent.
std::string Text(const Logic::Dictionary& d, const std::string& key) {
    const Logic::Object* found = d.Find(key);
    if (!found) return "<none>";
    std::string json = RuvelConvert::Convert::ToJson(*found);
    if (json.size() >= 2 && json.front() == '"') json = json.substr(1, json.size() - 2);
    return json;
}

// The publisher's pay service as a build with its module has it under the bootstrap root: it
// writes down what it was asked and answers in the next frame with its transaction or its error.
class PayDouble final : public Zur::ZurAppService<ZurSdkZeltInterface::App>,
                        public ZurSdkZeltInterface::Gen::IPayService {
public:
    PayDouble() : ZurAppService(ZurSdkZeltInterface::App::Instance()) {}
    engine::Routine Pay(Zur::ZurResultCallback<ZurSdkZeltInterface::Gen::PayResult> cb,
                        std::shared_ptr<Zur::IZurContext>, std::string productId,
                        ZurSdkZeltInterface::PayType payType) override {
        asked.push_back(productId + (payType == ZurSdkZeltInterface::PayType::Fast ? " Fast" : " Normal"));
        for (int frame = 0; frame < frames; ++frame) co_yield engine::NextFrame;
        if (!error.empty())
            cb(std::make_exception_ptr(std::runtime_error(error)), {});
        else
            cb(nullptr, {transaction, "publisher receipt", productId});
    }

    std::vector<std::string> asked;
    std::string error;
    std::string transaction = "publisher-1";
    int frames = 1;
};

// The store with something between it and the game that changes each purchase it delivers, as a
// forger of receipts would.
class TamperingStore final : public engine::IStore {
public:
    TamperingStore(std::shared_ptr<engine::IStore> store, std::function<void(engine::StorePurchase&)> tamper)
        : store_(std::move(store)), tamper_(std::move(tamper)) {}
    void Initialize(const std::vector<std::string>& productIds,
                    std::weak_ptr<engine::IStoreListener> listener) override {
        between_ = std::make_shared<Between>(std::move(listener), tamper_);
        store_->Initialize(productIds, between_);
    }
    bool VerifyReceipt(const engine::StorePurchase& purchase) const override {
        return store_->VerifyReceipt(purchase);
    }

private:
    class Between final : public engine::IStoreListener {
    public:
        Between(std::weak_ptr<engine::IStoreListener> game,
                std::function<void(engine::StorePurchase&)> tamper)
            : game_(std::move(game)), tamper_(std::move(tamper)) {}
        void OnInitialized(std::shared_ptr<engine::IStoreController> controller) override {
            if (auto game = game_.lock()) game->OnInitialized(std::move(controller));
        }
        void OnInitializeFailed(engine::StoreInitFailureReason reason, const std::string& message) override {
            if (auto game = game_.lock()) game->OnInitializeFailed(reason, message);
        }
        engine::StoreProcessingResult ProcessPurchase(const engine::StorePurchase& purchase) override {
            auto game = game_.lock();
            if (!game) return engine::StoreProcessingResult::Pending;
            engine::StorePurchase changed = purchase;
            tamper_(changed);
            return game->ProcessPurchase(changed);
        }
        void OnPurchaseFailed(const engine::StoreProduct& product,
                              engine::StorePurchaseFailureReason reason) override {
            if (auto game = game_.lock()) game->OnPurchaseFailed(product, reason);
        }
        void OnPurchaseDeferred(const engine::StoreProduct& product) override {
            if (auto game = game_.lock()) game->OnPurchaseDeferred(product);
        }

    private:
        std::weak_ptr<engine::IStoreListener> game_;
        std::function<void(engine::StorePurchase&)> tamper_;
    };

    std::shared_ptr<engine::IStore> store_;
    std::function<void(engine::StorePurchase&)> tamper_;
    std::shared_ptr<Between> between_;
};

class PurchaseRoadTest : public ::testing::Test,
                         protected homescene::HeadlessScreen,
                         public homescene::HomeSceneHarness {
protected:
    PurchaseRoadTest() : HomeSceneHarness(ownEngine) {}
    void SetUp() override {
        ServerLogs::ServerLog::ResetForTests();
        ServerLogs::ServerLog::AddLogger(std::make_unique<RecordingSink>(&sent));
        Corvane::Shop::IAPReportHelper::ResetForTests();
        UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(OpenHome());
        Basic::EventBus::EventBus::AddListener("IapBuySuccess", {this, &PurchaseRoadTest::OnBought});
    }
    void TearDown() override {
        Basic::EventBus::EventBus::RemoveListener("IapBuySuccess", {this, &PurchaseRoadTest::OnBought});
        PopupManager::Instance().PopAll();
        engine::Connectivity::ClearOverride();
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        ServerLogs::ServerLog::ResetForTests();
    }
    void OnBought(Basic::EventBus::EventParam*) {
        sent.push_back({-1, "IapBuySuccess", {}});
        heard.push_back("IapBuySuccess coins " + std::to_string(UserAsset::GetAssetCount(AssetEnum::coin)));
    }

    // The store the game would have, the common managers' step, and the store's answer.
    // `tamper`, when given, changes each purchase on its way from the store to the game.
    void StartStore(const std::string& script, bool ready = true,
                    std::function<void(engine::StorePurchase&)> tamper = nullptr) {
        store = std::make_shared<SandboxStore>(&Corvane::Shop::Sandbox::CatalogueFromServerTable,
                                               storeDir_ / "sandbox_store", SandboxScript::Parse(script));
        if (tamper)
            engine::Store::SetService(std::make_shared<TamperingStore>(store, std::move(tamper)));
        else
            engine::Store::SetService(store);
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        manager = dynamic_cast<StoreIAPManager*>(&Corvane::Shop::IAPManager::Instance());
        ASSERT_TRUE(manager);
        RunFor(0.1);
        ASSERT_EQ(manager->IAPReady(), ready);
    }
    // A module's payment through the shop's pay service; the result once the routine ended.
    struct Payment {
        bool ended = false;
        std::string error;
        ZurShopInterface::Gen::PayResult result;
    };
    std::shared_ptr<Payment> Pay(const std::string& productId) {
        auto payment = std::make_shared<Payment>();
        auto* host = engine::GameObject::Create("PayServiceHost");
        auto* service = host->AddComponent<Corvane::AppBootstrap::ZurShopPayService>();
        auto routine = service->Pay(
            [payment](std::exception_ptr error, ZurShopInterface::Gen::PayResult result) {
                payment->error = error ? engine::ExceptionMessage(error) : "";
                payment->result = std::move(result);
            },
            nullptr, productId, {"shop_media", "buy_button"});
        QxFramework::CoroutineUtil::StartCoroutine(
            [](engine::Routine r, std::shared_ptr<Payment> p) -> engine::Routine {
                co_yield std::move(r);
                p->ended = true;
            }(std::move(routine), payment));
        return payment;
    }
    template <class T>
    bool Showing() const {
        const auto stack = PopupManager::Instance().Stack();
        return !stack.empty() && dynamic_cast<T*>(stack.back());
    }
    std::vector<std::string> EsNames() const {
        std::vector<std::string> names;
        for (const auto& s : sent)
            if (s.platform == ServerLogs::ES && s.name.rfind("iap_", 0) == 0) names.push_back(s.name);
        return names;
    }
    const Sent* Find(const std::string& name) const {
        for (const auto& s : sent)
            if (s.name == name) return &s;
        return nullptr;
    }

    std::vector<Sent> sent;
    std::vector<std::string> heard;
    std::shared_ptr<SandboxStore> store;
    StoreIAPManager* manager = nullptr;
    // Tests of this file run side by side: each store keeps its ledger apart.
    corvane::testing::TempDir storeDir_{"sandbox-store"};
};

// A module buys coins: the loading popup covers the screen until the grant, the reports go out
// in order with the transaction, the caller hears of it last, and the store forgets the purchase.
TEST_F(PurchaseRoadTest, AModulesPaymentIsGrantedReportedAndAcknowledged) {
    ASSERT_NO_FATAL_FAILURE(StartStore("success"));
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
    std::vector<std::string> acts;
    auto unsubscribe = Zur::IZurActService::GetInstance()->On<Zur::ZurTileActBuySuccess>(
        [this, &acts](std::shared_ptr<Zur::IZurContext>, const std::string& name,
                      const Zur::ZurTileActBuySuccess& act) {
            sent.push_back({-1, name, {}});
            acts.push_back(name + " " + RuvelConvert::Convert::ToJson(act.durnelProduct));
            return engine::Routine();
        });

    std::vector<engine::LogEntry> logged;
    std::shared_ptr<Payment> payment;
    {
        corvane::testing::LogCapture log;
        payment = Pay("coin_pack_1");
        EXPECT_TRUE(Showing<Popups::IAPLoading>());
        RunFor(0.5);
        logged = log.Entries();
    }
    ASSERT_TRUE(payment->ended);
    EXPECT_EQ(payment->error, "");
    EXPECT_FALSE(Showing<Popups::IAPLoading>());
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1000);
    EXPECT_EQ(heard, std::vector<std::string>{"IapBuySuccess coins " + std::to_string(coins + 1000)});
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_NE(acts[0].find("coin_pack_1"), std::string::npos) << acts[0];

    const std::string transaction = payment->result.TransactionId;
    EXPECT_FALSE(transaction.empty());
    EXPECT_EQ(payment->result.ProductId, "coin_pack_1");
    EXPECT_TRUE(Corvane::Shop::IAPPurchaseDealer::WasGranted(transaction));
    ASSERT_EQ(store->Ledger().size(), 1u);
    EXPECT_EQ(store->Ledger()[0].state, SandboxStore::LedgerState::Acknowledged);

    EXPECT_EQ(EsNames(),
              (std::vector<std::string>{"iap_click", "iap_request", "iap_request_succeed", "iap_succeed"}));
    // The grant comes between the request's success and the purchase's; the event and the act after.
    std::vector<std::string> order;
    for (const auto& s : sent)
        if ((s.platform == ServerLogs::ES && s.name.rfind("iap_", 0) == 0) ||
            (s.platform == ServerLogs::AF && s.name == "iap_revenue") || s.platform == -1)
            order.push_back(s.name + " +" + std::to_string(s.coins - coins));
    EXPECT_EQ(order, (std::vector<std::string>{"iap_click +0", "iap_request +0", "iap_request_succeed +0",
                                               "iap_succeed +1000", "iap_revenue +1000",
                                               "IapBuySuccess +1000", "tile.buy_success +1000"}));
    const Sent* succeed = Find("iap_succeed");
    ASSERT_TRUE(succeed);
    struct Field {
        const char* key;
        std::string value;
    };
    for (const Field& f : std::vector<Field>{{"product_id", "coin_pack_1"},
                                             {"group_id", "coin_shop"},
                                             {"iso_currency_code", "USD"},
                                             {"iap_media", "shop_media"},
                                             {"iap_source", "buy_button"},
                                             {"iap_show_type", "user_click"},
                                             {"receipt_id", transaction},
                                             {"iap_user_purchase_path", "0"}})
        EXPECT_EQ(Text(succeed->params, f.key), f.value) << f.key;
    EXPECT_EQ(Text(Find("iap_click")->params, "receipt_id"), "<none>");
    // The receipt proves the payment: it goes into no log line and no report.
    const std::string& receipt = payment->result.Receipt;
    const std::string signature = receipt.substr(receipt.find("\"Signature\":\"") + 13, 64);
    ASSERT_EQ(signature.size(), 64u) << receipt;
    for (const auto& entry : logged)
        EXPECT_EQ(entry.message.find(signature), std::string::npos) << entry.message;
    for (const auto& s : sent)
        EXPECT_EQ(RuvelConvert::Convert::ToJson(Logic::Object(s.params)).find(signature), std::string::npos)
            << s.name;
    const Sent* revenue = Find("iap_revenue");
    ASSERT_TRUE(revenue);
    EXPECT_EQ(revenue->platform, ServerLogs::AF);
    EXPECT_EQ(Text(revenue->params, "af_revenue"), "1.99");
    EXPECT_EQ(Text(revenue->params, "af_currency"), "USD");
    unsubscribe();
}

// Every way a purchase can fail reaches the caller once, with the popup the failure calls for.
TEST_F(PurchaseRoadTest, EachFailureShowsItsPopupAndTellsTheCaller) {
    struct Case {
        const char* script;
        const char* productId;
        const char* popup;
        const char* reason;  // of the "iap_fail" report; empty: none sent
    };
    for (const Case& c : std::vector<Case>{
             {"cancel", "coin_pack_1", "cancel", "UserCancelled"},
             {"fail 0", "coin_pack_1", "unavailable", "PurchasingUnavailable"},
             {"fail 1", "coin_pack_1", "fail", "ExistingPurchasePending"},
             {"fail 2", "coin_pack_1", "fail", "ProductUnavailable"},
             {"fail 3", "coin_pack_1", "fail", "SignatureInvalid"},
             {"fail 5", "coin_pack_1", "fail", "PaymentDeclined"},
             {"fail 6", "coin_pack_1", "fail", "DuplicateTransaction"},
             {"fail 7", "coin_pack_1", "fail", "Unknown"},
             {"init fail 0", "coin_pack_1", "fail", "IAP未初始化成功"},
             {"throw", "coin_pack_1", "fail", "sandbox store: the purchase could not be started (scripted)"},
             {"missing coin_pack_1", "coin_pack_1", "fail", "coin_pack_1 Inner-NotAbleToPurchase"},
             {"unavailable coin_pack_1", "coin_pack_1", "fail", "coin_pack_1 Inner-NotAvailableAnymore"},
             {"", "", "unavailable", ""},
             {"", "not_a_product", "unavailable", ""},
         }) {
        SCOPED_TRACE(std::string(c.script) + " / " + c.productId);
        sent.clear();
        ASSERT_NO_FATAL_FAILURE(StartStore(c.script, std::string(c.script).rfind("init fail", 0) != 0));
        const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
        auto payment = Pay(c.productId);
        RunFor(0.5);
        EXPECT_TRUE(payment->ended);
        EXPECT_EQ(payment->error, std::string("iap fail ") + c.productId);
        const std::string popup = Showing<Popups::IAPResultPopupCancelInfo>()        ? "cancel"
                                  : Showing<Popups::IAPResultPopupUnavailableInfo>() ? "unavailable"
                                  : Showing<Popups::IAPResultPopupFailInfo>()        ? "fail"
                                                                                     : "none";
        EXPECT_EQ(popup, c.popup);
        EXPECT_FALSE(manager->PurchaseWaiting());
        EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins);
        const Sent* fail = Find("iap_fail");
        if (*c.reason) {
            ASSERT_TRUE(fail);
            EXPECT_EQ(Text(fail->params, "iap_fail_reason"), c.reason);
            EXPECT_EQ(Text(fail->params, "iap_revenue"), "<none>");
        } else {
            EXPECT_FALSE(fail);
            EXPECT_TRUE(EsNames().empty()) << "refused before the store service";
        }
        PopupManager::Instance().PopAll();
        engine::Store::SetService(nullptr);
    }
}

// With the server's publisher path (1 normal, 2 fast) and the publisher's pay service present, the
// payment goes to that service instead of the store and is granted from its answer; without the
// service the store takes it. A refused payment or a transaction granted before reaches the caller
// as a failure, with its report.
TEST_F(PurchaseRoadTest, ThePublisherPathPaysThroughThePayServiceWhenThereIsOne) {
    struct Case {
        int path;
        bool withService;
        const char* payError;     // the service's refusal; empty: it pays
        const char* transaction;  // the service's transaction; "publisher-1" is granted by the first row
        const char* asked;        // what the service was asked; empty: not asked
        bool succeeded;
        const char* failReason;  // of the "iap_fail" report; empty: none sent
    };
    for (const Case& c : std::vector<Case>{
             {1, true, "", "publisher-1", "coin_pack_1 Normal", true, ""},
             {2, true, "", "publisher-2", "coin_pack_1 Fast", true, ""},
             {1, false, "", "", "", true, ""},
             {2, false, "", "", "", true, ""},
             {1, true, "declined by the player", "", "coin_pack_1 Normal", false,
              "IAP开始购买 ZeltSdk payType:Normal 支付错误 declined by the player"},
             {2, true, "", "publisher-1", "coin_pack_1 Fast", false, "DuplicateTransaction"},
         }) {
        SCOPED_TRACE("path " + std::to_string(c.path) + (c.withService ? " with " : " without ") +
                     "the pay service, " + c.transaction + " " + c.payError);
        sent.clear();
        AddTableRows("config_server_game", {"iap_user_purchase_path," + std::to_string(c.path)});
        engine::GameObject* holder = nullptr;
        PayDouble* service = nullptr;
        if (c.withService) {
            holder = engine::GameObject::Create("PublisherPay", Corvane::Assets::Bootstrap::RootObject());
            service = holder->AddComponent<PayDouble>();
            service->error = c.payError;
            service->transaction = c.transaction;
        }
        ASSERT_NO_FATAL_FAILURE(StartStore(""));
        const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
        const auto charges = store->Ledger().size();
        auto payment = Pay("coin_pack_1");
        RunFor(0.5);
        ASSERT_TRUE(payment->ended);
        EXPECT_FALSE(manager->PurchaseWaiting());
        EXPECT_EQ(service ? service->asked : std::vector<std::string>{},
                  *c.asked ? std::vector<std::string>{c.asked} : std::vector<std::string>{});
        EXPECT_EQ(store->Ledger().size() - charges, c.withService ? 0u : 1u)
            << "the store charges only without the service";
        EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + (c.succeeded ? 1000 : 0));
        const Sent* fail = Find("iap_fail");
        if (c.succeeded) {
            EXPECT_EQ(payment->error, "");
            if (c.withService) {
                EXPECT_EQ(payment->result.TransactionId, c.transaction);
            }
            EXPECT_FALSE(fail);
            const Sent* succeed = Find("iap_succeed");
            ASSERT_TRUE(succeed);
            EXPECT_EQ(Text(succeed->params, "iap_user_purchase_path"), std::to_string(c.path));
            EXPECT_EQ(Text(succeed->params, "receipt_id"), payment->result.TransactionId);
        } else {
            EXPECT_EQ(payment->error, "iap fail coin_pack_1");
            EXPECT_TRUE(Showing<Popups::IAPResultPopupFailInfo>());
            ASSERT_TRUE(fail);
            EXPECT_EQ(Text(fail->params, "iap_fail_reason"), c.failReason);
            EXPECT_FALSE(Find("iap_succeed"));
        }
        PopupManager::Instance().PopAll();
        engine::Store::SetService(nullptr);
        if (holder) engine::Object::Destroy(holder);
        RunFor(0.1);
    }
}

// A store purchase that arrives while the publisher's pay service has the waiting request (one the
// player made in the store itself) is granted and announced, but the request waits for the
// service's own answer.
TEST_F(PurchaseRoadTest, AStorePurchaseDuringAPublisherPaymentIsNotItsAnswer) {
    AddTableRows("config_server_game", {"iap_user_purchase_path,1"});
    auto* holder = engine::GameObject::Create("PublisherPay", Corvane::Assets::Bootstrap::RootObject());
    auto* service = holder->AddComponent<PayDouble>();
    service->frames = 30;
    ASSERT_NO_FATAL_FAILURE(StartStore(""));
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
    auto payment = Pay("coin_pack_1");
    RunFor(0.1);
    store->InitiatePurchase("coin_pack_1");
    RunFor(0.1);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1000) << "the store's purchase is granted";
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(store->Ledger().at(0).state, SandboxStore::LedgerState::Acknowledged);
    EXPECT_FALSE(payment->ended) << "the payment waits for the service";
    EXPECT_TRUE(Showing<Popups::IAPLoading>());
    RunFor(0.5);
    ASSERT_TRUE(payment->ended);
    EXPECT_EQ(payment->error, "");
    EXPECT_EQ(payment->result.TransactionId, "publisher-1");
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 2000);
    EXPECT_EQ(heard.size(), 2u);
    engine::Object::Destroy(holder);
}

// A purchase the store defers or answers inside the call still reaches its own request, once; a
// second purchase while one waits is refused with its own popup and the first one goes on.
TEST_F(PurchaseRoadTest, EachAnswerReachesOnlyTheRequestThatWaitsForIt) {
    struct Case {
        const char* script;
        bool secondWhileWaiting;  // a second purchase starts while the first one waits
    };
    for (const Case& c : std::vector<Case>{{"pending 30", true}, {"sync", false}}) {
        SCOPED_TRACE(c.script);
        sent.clear();
        heard.clear();
        ASSERT_NO_FATAL_FAILURE(StartStore(c.script));
        const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
        auto first = Pay("coin_pack_1");
        if (c.secondWhileWaiting) {
            auto second = Pay("coin_pack_2");
            RunFor(0.1);
            EXPECT_FALSE(first->ended);
            EXPECT_TRUE(second->ended);
            EXPECT_EQ(second->error, "iap fail coin_pack_2");
            const Sent* refused = Find("iap_fail");
            ASSERT_TRUE(refused);
            EXPECT_EQ(Text(refused->params, "product_id"), "coin_pack_2");
            EXPECT_EQ(Text(refused->params, "iap_fail_reason"), "ExistingPurchasePending");
        }
        RunFor(1);
        ASSERT_TRUE(first->ended);
        EXPECT_EQ(first->error, "");
        EXPECT_EQ(first->result.ProductId, "coin_pack_1");
        EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1000);
        EXPECT_EQ(heard.size(), 1u);
        EXPECT_FALSE(manager->PurchaseWaiting());
        for (auto* popup : PopupManager::Instance().Stack())
            EXPECT_FALSE(dynamic_cast<Popups::IAPLoading*>(popup)) << "no loading cover is left";
        EXPECT_EQ(store->Ledger().back().state, SandboxStore::LedgerState::Acknowledged);
        EXPECT_EQ(store->Ledger().back().productId, "coin_pack_1");
        PopupManager::Instance().PopAll();
        engine::Store::SetService(nullptr);
    }
}

// A receipt changed on its way is refused as forged: the store hears "complete", nothing is granted
// and the caller is told.
TEST_F(PurchaseRoadTest, AForgedReceiptIsRefusedAndNotGranted) {
    struct Case {
        const char* name;
        std::function<void(engine::StorePurchase&)> tamper;
    };
    for (const Case& c : std::vector<Case>{
             {"signature",
              [](engine::StorePurchase& p) {
                  const std::string key = "\"Signature\":\"";
                  char& digit = p.receipt.at(p.receipt.find(key) + key.size());
                  digit = digit == '0' ? '1' : '0';
              }},
             {"another transaction", [](engine::StorePurchase& p) { p.transactionId += "9"; }},
             {"no receipt", [](engine::StorePurchase& p) { p.receipt.clear(); }},
         }) {
        SCOPED_TRACE(c.name);
        sent.clear();
        ASSERT_NO_FATAL_FAILURE(StartStore("", true, c.tamper));
        const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
        auto payment = Pay("coin_pack_1");
        RunFor(0.5);
        ASSERT_TRUE(payment->ended);
        EXPECT_EQ(payment->error, "iap fail coin_pack_1");
        EXPECT_TRUE(Showing<Popups::IAPResultPopupFailInfo>());
        EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins);
        const Sent* fail = Find("iap_fail");
        ASSERT_TRUE(fail);
        EXPECT_EQ(Text(fail->params, "iap_fail_reason"), "SignatureInvalid");
        EXPECT_FALSE(Find("iap_succeed"));
        EXPECT_FALSE(Corvane::Shop::IAPPurchaseDealer::WasGranted(store->Ledger().back().transactionId));
        EXPECT_EQ(store->Ledger().back().state, SandboxStore::LedgerState::Acknowledged);
        PopupManager::Instance().PopAll();
        engine::Store::SetService(nullptr);
    }
}

// A grant the player state refuses (here it has no game actions to run) fails the caller with no
// success report and leaves the purchase with the store, which delivers it again at the next start.
TEST_F(PurchaseRoadTest, AFailedGrantIsDeliveredAgainAndGrantedThen) {
    ASSERT_NO_FATAL_FAILURE(StartStore(""));
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
    auto& actions = Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor();
    auto gameActions = std::move(actions.ActionCollection);
    auto payment = Pay("coin_pack_1");
    RunFor(0.5);
    actions.ActionCollection = std::move(gameActions);
    ASSERT_TRUE(payment->ended);
    EXPECT_EQ(payment->error, "iap fail coin_pack_1");
    EXPECT_TRUE(Showing<Popups::IAPResultPopupFailInfo>());
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins);
    const Sent* fail = Find("iap_fail");
    ASSERT_TRUE(fail);
    EXPECT_EQ(Text(fail->params, "iap_fail_reason"), "Other");
    EXPECT_FALSE(Find("iap_succeed"));
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(store->Ledger().size(), 1u);
    EXPECT_EQ(store->Ledger()[0].state, SandboxStore::LedgerState::Charged);
    PopupManager::Instance().PopAll();

    ASSERT_NO_FATAL_FAILURE(StartStore(""));
    RunFor(0.2);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1000);
    EXPECT_EQ(store->Ledger()[0].state, SandboxStore::LedgerState::Acknowledged);
    EXPECT_EQ(heard.size(), 1u);
}

// A purchase the game never acknowledged comes again at the next start and is granted there, once;
// one that was granted but not acknowledged is acknowledged without a second grant.
TEST_F(PurchaseRoadTest, ARedeliveredPurchaseIsGrantedOnce) {
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
    // A charge the store made and delivered with no purchase asked for (one completed elsewhere).
    ASSERT_NO_FATAL_FAILURE(StartStore("deliver coin_pack_1"));
    RunFor(0.2);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1000)
        << "an unsolicited purchase is granted";
    ASSERT_EQ(store->Ledger().size(), 1u);
    const std::string transaction = store->Ledger()[0].transactionId;
    EXPECT_TRUE(Corvane::Shop::IAPPurchaseDealer::WasGranted(transaction));

    sent.clear();
    ASSERT_NO_FATAL_FAILURE(StartStore("redeliver"));
    RunFor(0.2);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1000) << "not granted twice";
    const Sent* fail = Find("iap_fail");
    ASSERT_TRUE(fail);
    EXPECT_EQ(Text(fail->params, "iap_fail_reason"), "DuplicateTransaction");
    EXPECT_EQ(heard.size(), 1u);
}

// The game stops after the store charged but before the purchase reached it (the store's own
// ledger has the charge): the next start gets it and grants it once, calling nobody.
TEST_F(PurchaseRoadTest, AChargeCutOffBeforeItsDeliveryIsGrantedAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StartStore("success"));
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
    auto payment = Pay("coin_pack_1");
    // Gone before the next frame delivers the charge.
    engine::Store::SetService(nullptr);
    Corvane::Shop::IAPManager::SetInstance(nullptr);
    Corvane::Shop::IIAPHelper::SetInstance(nullptr);
    store.reset();
    PopupManager::Instance().PopAll();
    RunFor(0.2);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins);

    ASSERT_NO_FATAL_FAILURE(StartStore(""));
    RunFor(0.2);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1000);
    ASSERT_EQ(store->Ledger().size(), 1u);
    EXPECT_EQ(store->Ledger()[0].state, SandboxStore::LedgerState::Acknowledged);
    ASSERT_NO_FATAL_FAILURE(StartStore(""));
    RunFor(0.2);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1000);
}

// No answer within the configured time: the caller is told and the loading popup goes; the late
// success is still granted, to nobody's callback.
TEST_F(PurchaseRoadTest, APurchaseWithoutAnAnswerTimesOutAndALateOneIsStillGranted) {
    ASSERT_NO_FATAL_FAILURE(StartStore("pending 2000"));
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
    int acts = 0;
    auto unsubscribe = Zur::IZurActService::GetInstance()->On<Zur::ZurTileActBuySuccess>(
        [&acts](std::shared_ptr<Zur::IZurContext>, const std::string&, const Zur::ZurTileActBuySuccess&) {
            ++acts;
            return engine::Routine();
        });
    auto payment = Pay("coin_pack_1");
    RunFor(29);
    EXPECT_FALSE(payment->ended);
    EXPECT_TRUE(Showing<Popups::IAPLoading>());
    RunFor(1.5);
    ASSERT_TRUE(payment->ended);
    EXPECT_EQ(payment->error, "iap fail coin_pack_1");
    EXPECT_TRUE(Showing<Popups::IAPResultPopupFailInfo>());
    EXPECT_TRUE(Find("iap_timeout"));
    RunFor(12);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1000);
    EXPECT_EQ(heard.size(), 1u) << "announced";
    EXPECT_EQ(acts, 0) << "no caller's success road runs";
    EXPECT_TRUE(Showing<Popups::IAPResultPopupFailInfo>());
    EXPECT_EQ(store->Ledger().at(0).state, SandboxStore::LedgerState::Acknowledged);
    unsubscribe();
}

// The reports carry the whole seconds since the click and the report context: a popup scene
// "default" without its rule, the show type of a banner's medium and of the home flow.
TEST_F(PurchaseRoadTest, ReportsCarryTheTimeSinceTheClickAndTheirContext) {
    QxFramework::DateTimeUtils::SetUtcNowForTests(1767225600000);
    ASSERT_NO_FATAL_FAILURE(StartStore("fail 5\nfail 5\nfail 5\nfail 5"));
    using Corvane::Shop::IAPReportConst;
    Corvane::Shop::IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPPopupScene, "default");
    Corvane::Shop::IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPPopupSceneRule, "rule_7");
    auto payment = Pay("coin_pack_1");
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(2500);
    RunFor(0.1);
    ASSERT_TRUE(payment->ended);
    const Sent* fail = Find("iap_fail");
    ASSERT_TRUE(fail);
    EXPECT_EQ(Text(fail->params, "iap_time"), "2");
    EXPECT_EQ(Text(fail->params, "iap_popup_scene"), "default");
    EXPECT_EQ(Text(fail->params, "iap_popup_scene_rule"), "<none>");
    EXPECT_EQ(Text(fail->params, "iap_show_type"), "user_click");
    PopupManager::Instance().PopAll();

    struct Case {
        const char* media;
        bool inFlow;
        const char* showType;
    };
    for (const Case& c : std::vector<Case>{{"banner_out_of_lives", false, "system_auto"},
                                           {"shop", true, "system_auto"},
                                           {"shop", false, "user_click"}}) {
        SCOPED_TRACE(std::string(c.media) + (c.inFlow ? " in the flow" : ""));
        sent.clear();
        Basic::EventBus::EventBus::Trigger(c.inFlow ? "NotificationFlowStart" : "NotificationFlowFinish");
        Corvane::Shop::IIAPHelper::Instance().SetPurchaseSource("cell", c.media);
        Corvane::Shop::IAPHelper::BuyProduct("coin_pack_1", nullptr, nullptr);
        RunFor(0.1);
        ASSERT_TRUE(Find("iap_click"));
        EXPECT_EQ(Text(Find("iap_click")->params, "iap_show_type"), c.showType);
        PopupManager::Instance().PopAll();
    }
    Basic::EventBus::EventBus::Trigger("NotificationFlowFinish");
}

// Without a network the purchase is refused before the loading cover, with the no-network popup;
// the module's routine ends at its first check.
TEST_F(PurchaseRoadTest, WithoutANetworkTheNoNetworkPopupShowsAndNothingIsAsked) {
    ASSERT_NO_FATAL_FAILURE(StartStore("success"));
    engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
    auto payment = Pay("coin_pack_1");
    EXPECT_EQ(payment->error, "iap fail coin_pack_1") << "told at once";
    EXPECT_TRUE(Showing<Popups::IAPResultPopupNoWifiInfo>());
    RunFor(0.5);
    engine::Connectivity::ClearOverride();
    EXPECT_TRUE(payment->ended);
    EXPECT_TRUE(EsNames().empty()) << "the store service was not asked";
    EXPECT_TRUE(store->Ledger().empty());
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins);
}

// The success popup, which callers push themselves, pictures a coins-only reward with the coin and
// anything else with all the assets; its button closes it before the caller hears of it.
TEST_F(PurchaseRoadTest, TheSuccessPopupPicturesItsReward) {
    ASSERT_NO_FATAL_FAILURE(StartStore(""));
    using Corvane::ServerData::Model::Reward2;
    struct Case {
        const char* name;
        std::optional<Reward2> reward;
        bool onlyCoin;
    };
    Reward2 coins;
    coins.Content.push_back({Corvane::ServerData::Actions::AssetType::ByCount, AssetEnum::coin, 1000});
    Reward2 many = coins;
    many.Type = Corvane::ServerData::Model::RewardType::Multi;
    many.Content.push_back({Corvane::ServerData::Actions::AssetType::ByCount, AssetEnum::undo, 2});
    for (const Case& c : std::vector<Case>{{"coins only", coins, true},
                                           {"coins and more", many, false},
                                           {"no reward", std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        auto param = std::make_shared<Popups::IAPResultPopupSuccessInfoParam>();
        param->Reward = c.reward;
        int continued = 0;
        param->BuySuccessContinue = [&continued] {
            EXPECT_EQ(PopupManager::Instance().PopupCount(), 0) << "closed first";
            ++continued;
        };
        auto* popup = PopupManager::Instance().Push<Popups::IAPResultPopupSuccessInfo>(param);
        ASSERT_TRUE(popup);
        RunFor(0.5);
        ASSERT_TRUE(popup->_iconOnlyCoin && popup->_iconAllAssets);
        EXPECT_EQ(popup->_iconOnlyCoin->ActiveSelf(), c.onlyCoin);
        EXPECT_EQ(popup->_iconAllAssets->ActiveSelf(), !c.onlyCoin);
        EXPECT_EQ(popup->titleText->GetText(), "Purchase Successful");
        engine::GameObject* button = nullptr;
        for (auto* t : popup->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == "ContinueButton") button = t->GetGameObject();
        ASSERT_TRUE(button);
        const auto at = ArtCore::WorldSpace::Position(button->GetTransform());
        press({at.x, at.y});
        RunFor(0.5);
        EXPECT_EQ(continued, 1);
    }
}

// The catalogue takes the store's prices and currencies; a product the store lacks keeps its
// configured price in US dollars. The shop's price texts and the modules' product service read the
// same catalogue.
TEST_F(PurchaseRoadTest, TheCatalogueTakesTheStoresPricesAndKeepsWhatTheStoreLacks) {
    ASSERT_NO_FATAL_FAILURE(StartStore("missing coin_pack_2\nprice coin_pack_1 EUR 1234.5"));
    const auto lacking = manager->GetIAPProduct("coin_pack_2");
    ASSERT_TRUE(lacking);
    EXPECT_DOUBLE_EQ(lacking->LocalizedPrice, 4.99);
    EXPECT_EQ(lacking->IsoCurrencyCode, "USD");
    struct Case {
        const char* productId;
        const char* multi;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{"coin_pack_1", "1", "EUR 1,234.50"},
                                           {"coin_pack_1", "2", "EUR 2,469.00"},
                                           {"coin_pack_2", "1", "$ 4.99"}}) {
        SCOPED_TRACE(std::string(c.productId) + " x " + c.multi);
        const auto product = manager->GetPurchaseProduct("coin_shop", c.productId);
        ASSERT_TRUE(product);
        EXPECT_EQ(product->GetLocalizedMultiplePrice(*engine::Decimal::Parse(c.multi)), c.text);
    }
    EXPECT_EQ(manager->GetPurchaseProduct("coin_shop", "not_a_product"), nullptr);
    EXPECT_EQ(manager->GetGroupTimeSwitchState("no_such_group"), Corvane::Shop::TimerState::None);

    auto* host = engine::GameObject::Create("ProductServiceHost");
    auto* products = host->AddComponent<Corvane::AppBootstrap::ZurShopProductService>();
    ZurShopInterface::Gen::Product answered;
    bool ended = false;
    QxFramework::CoroutineUtil::StartCoroutine(products->Get(
        [&](std::exception_ptr error, ZurShopInterface::Gen::Product product) {
            EXPECT_FALSE(error);
            answered = std::move(product);
            ended = true;
        },
        nullptr, "coin_pack_1"));
    RunFor(0.1);
    ASSERT_TRUE(ended);
    EXPECT_EQ(answered.ShowAmount,
              manager->GetPurchaseProduct("coin_shop", "coin_pack_1")->GetLocalizedPrice());
    EXPECT_EQ(answered.Amount, 123450);
    EXPECT_EQ(answered.Symbol, "EUR");
}

// The first purchase keeps the level, the login day and the price it was made at; later ones leave
// them as they were.
TEST_F(PurchaseRoadTest, TheFirstPurchaseIsRememberedOnce) {
    using Corvane::Shop::StoreIAPManager;
    for (const char* key :
         {StoreIAPManager::LevelWhenFirstBuyProduct, StoreIAPManager::LoginDaysWhenFirstBuyProduct,
          StoreIAPManager::PriceWhenFirstBuyProduct})
        QxFramework::QxPreferences::DeleteKey(key);
    ASSERT_NO_FATAL_FAILURE(StartStore(""));
    EXPECT_FALSE(manager->IsSavedFirstBuyProduct());
    const auto level = Corvane::Home::Level::LevelManager::Instance().GetCurrentLevelIndex();
    ASSERT_NE(level, 0);
    auto first = Pay("coin_pack_1");
    RunFor(0.5);
    ASSERT_TRUE(first->ended);
    EXPECT_TRUE(manager->IsSavedFirstBuyProduct());
    EXPECT_EQ(manager->GetLevelWhenFirstBuyProduct(), level);
    EXPECT_FLOAT_EQ(manager->GetPriceWhenFirstBuyProduct(), 1.99f);
    const auto days = manager->GetLoginDaysWhenFirstBuyProduct();
    auto second = Pay("coin_pack_2");
    RunFor(0.5);
    ASSERT_TRUE(second->ended);
    EXPECT_EQ(second->error, "");
    EXPECT_FLOAT_EQ(manager->GetPriceWhenFirstBuyProduct(), 1.99f);
    EXPECT_EQ(manager->GetLevelWhenFirstBuyProduct(), level);
    EXPECT_EQ(manager->GetLoginDaysWhenFirstBuyProduct(), days);
}

TEST(PurchaseHelpersTest, UiTypesAndBannerDiscounts) {
    using Corvane::Shop::StoreIAPHelper;
    struct Case {
        const char* uiType;
        int number;
    };
    for (const Case& c : std::vector<Case>{{"shop_coin_general", 1},
                                           {"banner_general", -1},
                                           {"banner_general_new", 102},
                                           {"shop_pack_general_new", 102},
                                           {"story_activity_901", 9001},
                                           {"Shop_coin_general", -1},
                                           {"", -1}})
        EXPECT_EQ(StoreIAPHelper::ConvertStringUITypeToInt(c.uiType), c.number) << c.uiType;
    StoreIAPHelper helper(nullptr);
    EXPECT_EQ(helper.GetBannerDiscount(0), 90);
    EXPECT_EQ(helper.GetBannerDiscount(987654321), 90) << "a tag without a text";
}

}  // namespace
