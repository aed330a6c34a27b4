/*
 * Runs the sandbox store on scripted outcomes and compares, line by line, what its listener hears.
 * Start builds a store from a script text and lets two frames pass; a test then buys through the
 * controller the listener was given, and Frames ticks the engine so that the answers arrive. The
 * directory lasts for the whole test, so a second Start acts as the next launch of the same
 * install, with the ledger and receipt key of the first.
 */
#include "shop/purchase/sandbox/sandbox_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "testing/temp_dir.h"

namespace {

using Corvane::Shop::Sandbox::SandboxScript;
using Corvane::Shop::Sandbox::SandboxStore;
using engine::Decimal;
using engine::StorePurchaseFailureReason;

// Writes down every call the store makes, one line each, and answers purchases as told.
class Listener final : public engine::IStoreListener {
public:
    // Purchases go through this controller, so a test may buy only after this call; after a failed
    // initialisation the pointer stays null.
    void OnInitialized(std::shared_ptr<engine::IStoreController> c) override {
        controller = std::move(c);
        calls.push_back("initialised");
    }
    void OnInitializeFailed(engine::StoreInitFailureReason reason, const std::string&) override {
        calls.push_back(std::string("init failed ") + engine::ToString(reason));
    }
    // `answer` is read at the moment of delivery, so a test sets it before the frames that bring
    // the purchase.
    engine::StoreProcessingResult ProcessPurchase(const engine::StorePurchase& p) override {
        calls.push_back("purchase " + p.product.id);
        purchases.push_back(p);
        return answer;
    }
    void OnPurchaseFailed(const engine::StoreProduct& product, StorePurchaseFailureReason reason) override {
        calls.push_back("failed " + product.id + " " + engine::ToString(reason));
    }
    void OnPurchaseDeferred(const engine::StoreProduct& product) override {
        calls.push_back("deferred " + product.id);
    }

    std::shared_ptr<engine::IStoreController> controller;
    std::vector<std::string> calls;
    std::vector<engine::StorePurchase> purchases;
    engine::StoreProcessingResult answer = engine::StoreProcessingResult::Complete;
};

class SandboxStoreTest : public ::testing::Test {
protected:
    // The listener is new at each Start, so its calls begin empty and its answer is Complete
    // again. The earlier store is still alive while the new one is constructed on the same
    // directory, since the assignment releases it afterwards.
    std::shared_ptr<SandboxStore> Start(const std::string& script) {
        store = std::make_shared<SandboxStore>(
            std::vector<Corvane::Shop::Sandbox::SandboxCatalogueEntry>{
                {"coin_pack_1", Decimal::FromFloat(1.99f)},
                {"no_ads", Decimal::FromFloat(3.99f)},
                {"big", Decimal::FromFloat(1234.5f)}},
            dir / "sandbox_store", SandboxScript::Parse(script));
        listener = std::make_shared<Listener>();
        store->Initialize({"coin_pack_1", "no_ads", "big", "not_sold"}, listener);
        Frames(2);
        return store;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_.Tick(1 / 60.0);
    }

    engine::Engine engine_;
    corvane::testing::TempDir dir;
    std::shared_ptr<SandboxStore> store;
    std::shared_ptr<Listener> listener;
};

TEST(SandboxScriptTest, BadLinesAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The second case has its mistake on the second line, which shows that lines are counted from
    // 1 and that a good line before it is passed over.
    for (const Case& c :
         std::vector<Case>{{"init maybe", "line 1: init needs ok, fail or late"},
                           {"success\nfail 8", "line 2: expects a number from 0 to 7"},
                           {"price x EURO 1", "line 1: the currency is not a three-letter code"},
                           {"price x EUR 1.234567", "line 1: the amount is not a price"},
                           {"pending", "line 1: expects one number"},
                           {"refund", "line 1: unknown directive"}}) {
        try {
            SandboxScript::Parse(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    const auto script =
        SandboxScript::Parse("# a comment\ninit late 3\nmissing a\nsuccess  # trailing\nfail 0\n");
    EXPECT_EQ(script.init, SandboxScript::Init::Late);
    EXPECT_EQ(script.lateFrames, 3);
    // "success" and "fail 0" are the two purchase outcomes; the comment, the init line and
    // "missing a" add none.
    EXPECT_EQ(script.purchases.size(), 2u);
}

TEST_F(SandboxStoreTest, TheCatalogueHasTheTablesPricesAndTheScriptsChanges) {
    Start("missing coin_pack_1\nunavailable no_ads\nprice big EUR 1234.5\n");
    ASSERT_EQ(listener->calls, std::vector<std::string>{"initialised"});
    const auto products = listener->controller->Products();
    ASSERT_EQ(products.size(), 2u) << "neither the missing product nor one the table lacks";
    // With coin_pack_1 taken out, no_ads moves to the front: the catalogue's order is kept, and an
    // unavailable product is still listed.
    EXPECT_EQ(products[0].id, "no_ads");
    EXPECT_FALSE(products[0].availableToPurchase);
    EXPECT_EQ(products[0].localizedPriceString, "$ 3.99");
    // The decimal keeps the script's digits, 1234.5; the grouping and the second decimal appear in
    // the price string.
    EXPECT_EQ(products[1].localizedPrice.ToString(), "1234.5");
    EXPECT_EQ(products[1].localizedPriceString, "EUR 1,234.50");
}

TEST_F(SandboxStoreTest, InitialisationAnswersInALaterFrameOrFails) {
    store = std::make_shared<SandboxStore>(std::vector<Corvane::Shop::Sandbox::SandboxCatalogueEntry>{},
                                           dir / "s", SandboxScript::Parse("init late 5"));
    listener = std::make_shared<Listener>();
    store->Initialize({}, listener);
    // With "late 5" the first four frames stay silent and the fifth brings the answer, so the
    // count is exact.
    Frames(4);
    EXPECT_TRUE(listener->calls.empty());
    Frames(1);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"initialised"});

    Start("init fail 1");
    EXPECT_EQ(listener->calls, std::vector<std::string>{"init failed NoProductsAvailable"});
}

// Each scripted outcome, as the listener hears it; none inside the call except "sync".
TEST_F(SandboxStoreTest, EveryOutcomeReachesTheListener) {
    struct Case {
        const char* outcome;
        std::vector<std::string> inCall;
        // Counted from the same clear as inCall, so it repeats what came inside the call: for
        // "sync" the one purchase stands in both lists, which shows that it is not delivered
        // twice.
        std::vector<std::string> after;
    };
    for (const Case& c : std::vector<Case>{
             {"success", {}, {"purchase coin_pack_1"}},
             {"sync", {"purchase coin_pack_1"}, {"purchase coin_pack_1"}},
             {"cancel", {}, {"failed coin_pack_1 UserCancelled"}},
             {"fail 5", {}, {"failed coin_pack_1 PaymentDeclined"}},
             {"fail 0", {}, {"failed coin_pack_1 PurchasingUnavailable"}},
             {"pending 3", {}, {"deferred coin_pack_1", "purchase coin_pack_1"}},
             {"silent", {}, {}},
         }) {
        SCOPED_TRACE(c.outcome);
        // Each outcome gets a new install; a purchase left open by the case before would otherwise
        // still be in the ledger and could come again here.
        std::filesystem::remove_all(dir / "sandbox_store");
        Start(c.outcome);
        listener->calls.clear();
        listener->controller->InitiatePurchase("coin_pack_1");
        EXPECT_EQ(listener->calls, c.inCall);
        Frames(6);
        EXPECT_EQ(listener->calls, c.after);
    }
    std::filesystem::remove_all(dir / "sandbox_store");
    Start("throw");
    EXPECT_THROW(listener->controller->InitiatePurchase("coin_pack_1"), std::runtime_error);
}

// The script's one outcome, "pending 5", goes to coin_pack_1 although no_ads was asked for first:
// a refusal uses up no outcome. The open coin_pack_1 purchase then makes the store refuse big. One
// frame is enough for the three answers, in the order of the calls.
TEST_F(SandboxStoreTest, RefusalsOfTheStoreItself) {
    Start("unavailable no_ads\npending 5");
    listener->calls.clear();
    listener->controller->InitiatePurchase("no_ads");
    listener->controller->InitiatePurchase("coin_pack_1");
    listener->controller->InitiatePurchase("big");
    Frames(1);
    EXPECT_EQ(listener->calls,
              (std::vector<std::string>{"failed no_ads ProductUnavailable", "deferred coin_pack_1",
                                        "failed big ExistingPurchasePending"}));
    EXPECT_THROW(listener->controller->InitiatePurchase("not_sold"), std::invalid_argument);
}

// Receipts verify only for the product, transaction and install they were issued for.
TEST_F(SandboxStoreTest, ReceiptsAreSignedForTheirPurchase) {
    Start("success");
    listener->controller->InitiatePurchase("coin_pack_1");
    Frames(2);
    ASSERT_EQ(listener->purchases.size(), 1u);
    auto purchase = listener->purchases[0];
    EXPECT_TRUE(store->VerifyReceipt(purchase));
    auto forged = purchase;
    forged.product.id = "big";
    EXPECT_FALSE(store->VerifyReceipt(forged));
    forged = purchase;
    forged.transactionId += "0";
    EXPECT_FALSE(store->VerifyReceipt(forged));
    forged = purchase;
    forged.receipt = "{\"Store\":\"sandbox\"}";
    EXPECT_FALSE(store->VerifyReceipt(forged));

    corvane::testing::TempDir other;
    // The same product in another directory: this store has its own receipt key, so it must reject
    // a receipt that the first one accepted.
    SandboxStore elsewhere({{"coin_pack_1", Decimal::FromFloat(1.99f)}}, other / "s");
    auto otherListener = std::make_shared<Listener>();
    elsewhere.Initialize({"coin_pack_1"}, otherListener);
    EXPECT_FALSE(elsewhere.VerifyReceipt(purchase)) << "another install's key";
    // The masked mode must be exactly owner read and write, 0600; one further bit fails the
    // comparison.
    EXPECT_EQ(std::filesystem::status(dir / "sandbox_store" / "receipt.key").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// What the game answered Pending (or never answered) comes again at the next start; with
// "redeliver" the acknowledged ones too.
TEST_F(SandboxStoreTest, TheLedgerRedeliversWhatWasNotAcknowledged) {
    // Two outcomes for two purchases: the first is answered Pending and stays open in the ledger,
    // the second is answered Complete.
    Start("success\nsuccess");
    listener->answer = engine::StoreProcessingResult::Pending;
    listener->controller->InitiatePurchase("coin_pack_1");
    Frames(2);
    listener->answer = engine::StoreProcessingResult::Complete;
    listener->controller->InitiatePurchase("no_ads");
    Frames(2);
    const std::string pending = listener->purchases.at(0).transactionId;
    EXPECT_NE(pending, listener->purchases.at(1).transactionId);

    // An empty script orders nothing, so the purchase heard here comes from the ledger. The new
    // listener answers Complete, which closes it before the next Start.
    Start("");
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"initialised", "purchase coin_pack_1"}));
    EXPECT_EQ(listener->purchases.at(0).transactionId, pending);
    EXPECT_TRUE(store->VerifyReceipt(listener->purchases.at(0))) << "the key stays with the install";

    Start("");
    EXPECT_EQ(listener->calls, std::vector<std::string>{"initialised"}) << "completed at the redelivery";

    // Both purchases are acknowledged by now; "redeliver" brings them in the order they were
    // bought, and "deliver big" follows as a purchase the test never initiated.
    Start("redeliver\ndeliver big");
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"initialised", "purchase coin_pack_1",
                                                         "purchase no_ads", "purchase big"}));
}

TEST_F(SandboxStoreTest, ADamagedLedgerIsKeptAsideAndANewOneStarts) {
    // The directory has to exist before the stream can create the file. The temporary stream
    // closes at the end of its statement, so the cut-off JSON is on disk before the store reads
    // it.
    std::filesystem::create_directories(dir / "sandbox_store");
    std::ofstream(dir / "sandbox_store" / "ledger.json") << "{\"install\": 5";
    Start("success");
    EXPECT_TRUE(std::filesystem::exists(dir / "sandbox_store" / "ledger.json.bad"));
    listener->controller->InitiatePurchase("coin_pack_1");
    Frames(2);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"initialised", "purchase coin_pack_1"}));
    EXPECT_EQ(store->Ledger().size(), 1u);
}

}  // namespace
