// A purchase whose game process is killed (SIGKILL) on its way from the store's charge to the
// store's acknowledgement: after the charge is in the store's ledger but before the game has it,
// inside the grant before the player state is saved, and after the save before the store heard
// "complete". The next start of the game on the same data folder ends with the product granted
// exactly once and the charge acknowledged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "engine/app_paths.h"
#include "engine/platform/preferences.h"
#include "engine/platform/store.h"
#include "launch/game/tests/e2e_road.h"
#include "shop/iap_manager.h"
#include "state/store/corvane_durnel.h"
#include "testing/child_process.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Set for the game processes of the test: the data folder, and where the buying one stops.
constexpr const char* kData = "CORVANE_PURCHASE_KILL_DATA";
constexpr const char* kStopAt = "CORVANE_PURCHASE_KILL_AT";

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Tells the test the point is reached and waits there for the kill.
[[noreturn]] void StopHere(const std::string& point) {
    Say("at " + point);
    for (;;) ::pause();
}

// The game's store, with a stop on the way of each purchase it delivers: before the game gets it
// ("charged") or once the game answered "complete" and before the store records that ("saved").
class StoppingStore final : public engine::IStore {
public:
    StoppingStore(std::shared_ptr<engine::IStore> store, std::string stopAt)
        : store_(std::move(store)), stopAt_(std::move(stopAt)) {}

    void Initialize(const std::vector<std::string>& productIds,
                    std::weak_ptr<engine::IStoreListener> listener) override {
        between_ = std::make_shared<Between>(std::move(listener), stopAt_);
        store_->Initialize(productIds, between_);
    }
    bool VerifyReceipt(const engine::StorePurchase& purchase) const override {
        return store_->VerifyReceipt(purchase);
    }

private:
    class Between final : public engine::IStoreListener {
    public:
        Between(std::weak_ptr<engine::IStoreListener> game, std::string stopAt)
            : game_(std::move(game)), stopAt_(std::move(stopAt)) {}
        void OnInitialized(std::shared_ptr<engine::IStoreController> controller) override {
            if (auto game = game_.lock()) game->OnInitialized(std::move(controller));
        }
        void OnInitializeFailed(engine::StoreInitFailureReason reason, const std::string& message) override {
            if (auto game = game_.lock()) game->OnInitializeFailed(reason, message);
        }
        engine::StoreProcessingResult ProcessPurchase(const engine::StorePurchase& purchase) override {
            if (stopAt_ == "charged") StopHere(stopAt_);
            auto game = game_.lock();
            if (!game) return engine::StoreProcessingResult::Pending;
            const auto result = game->ProcessPurchase(purchase);
            if (stopAt_ == "saved" && result == engine::StoreProcessingResult::Complete) StopHere(stopAt_);
            return result;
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
        std::string stopAt_;
    };

    std::shared_ptr<engine::IStore> store_;
    std::string stopAt_;
    std::shared_ptr<Between> between_;
};

std::int64_t Coins() {
    return e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin);
}

// The states of the store's ledger on disk, in order.
std::vector<std::string> LedgerStates(const fs::path& data) {
    std::ifstream in(data / "sandbox_store" / "ledger.json");
    std::vector<std::string> states;
    if (!in) return states;
    const auto ledger = nlohmann::json::parse(in, nullptr, false);
    if (!ledger.is_object() || !ledger.contains("purchases")) return {"unreadable"};
    for (const auto& row : ledger["purchases"]) states.push_back(row.value("state", "?"));
    return states;
}

// A game process of this test binary on `data`: its output lines until it ends or, when
// `killAt` is given, until it reports that point, where it is killed.
struct GameRun {
    std::vector<std::string> lines;
    bool killed = false;
    std::string Value(const std::string& key) const {
        for (const auto& line : lines)
            if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
        return "<none>";
    }
    std::string All() const {
        std::string all;
        for (const auto& line : lines) all += line + "\n";
        return all;
    }
};

GameRun StartGame(const fs::path& data, const std::string& test, const std::string& stopAt) {
    ::setenv(kData, data.c_str(), 1);
    ::setenv(kStopAt, stopAt.c_str(), 1);
    GameRun run;
    {
        corvane::testing::ChildProcess child("/proc/self/exe", {"--gtest_filter=PurchaseKill." + test});
        for (std::string line; child.ReadLine(line);) {
            run.lines.push_back(line);
            if (!stopAt.empty() && line == "at " + stopAt) {
                run.killed = child.Kill();
                break;
            }
        }
    }
    ::unsetenv(kData);
    ::unsetenv(kStopAt);
    return run;
}

TEST(PurchaseKill, AKilledPurchaseIsGrantedOnceAtTheNextStart) {
    for (const char* stopAt : {"charged", "granted", "saved"}) {
        SCOPED_TRACE(std::string("killed when ") + stopAt);
        corvane::testing::TempDir data("purchase-kill");
        const GameRun buying = StartGame(data.Path(), "BuyUntilKilled", stopAt);
        ASSERT_TRUE(buying.killed) << buying.All();
        EXPECT_EQ(LedgerStates(data.Path()), std::vector<std::string>{"charged"})
            << "charged, never acknowledged";

        const GameRun next = StartGame(data.Path(), "StartAgain", "");
        ASSERT_NE(next.Value("coins"), "<none>") << next.All();
        EXPECT_EQ(std::stoll(next.Value("coins")), std::stoll(buying.Value("coins")) + 1000) << next.All();
        EXPECT_EQ(next.Value("purchases"), "1") << next.All();
        EXPECT_EQ(LedgerStates(data.Path()), std::vector<std::string>{"acknowledged"});
    }
}

// The first game process: home, then a purchase that stops where the test asks.
TEST(PurchaseKill, BuyUntilKilled) {
    const char* data = std::getenv(kData);
    const char* stopAt = std::getenv(kStopAt);
    if (!data || !*data || !stopAt || !*stopAt) GTEST_SKIP() << "a game process of the test above";
    engine::AppPaths::SetDataPath(data);
    engine::Preferences::ResetForTests();
    engine::Engine engine;
    e2e::GameRoad road(engine);
    road.afterGameStart = [stopAt] {
        engine::Store::SetService(std::make_shared<StoppingStore>(engine::Store::Service(), stopAt));
    };
    ASSERT_NO_FATAL_FAILURE(road.StartToHome());
    Say("coins " + std::to_string(Coins()));
    if (std::string(stopAt) == "granted")
        Basic::EventBus::EventBus::AddListener("IapBuySuccess",
                                               [](Basic::EventBus::EventParam*) { StopHere("granted"); });
    Corvane::Shop::IAPHelper::BuyProduct("coin_pack_1", nullptr, nullptr);
    road.RunFor(5);
    FAIL() << "the purchase never reached " << stopAt;
}

// The next game process: home on the same folder, where the store delivers the charge again.
TEST(PurchaseKill, StartAgain) {
    const char* data = std::getenv(kData);
    if (!data || !*data) GTEST_SKIP() << "a game process of the test above";
    engine::AppPaths::SetDataPath(data);
    engine::Preferences::ResetForTests();
    engine::Engine engine;
    e2e::GameRoad road(engine);
    ASSERT_NO_FATAL_FAILURE(road.StartToHome());
    road.RunFor(1);
    Say("coins " + std::to_string(Coins()));
    auto* root = Corvane::ServerData::Durnel::RootAttr();
    ASSERT_TRUE(root);
    Say("purchases " + std::to_string(root->iap().iap_buy_records_size()));
    road.Quit();
}

}  // namespace
