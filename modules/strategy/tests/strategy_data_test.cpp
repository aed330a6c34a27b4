// Script addresses, the game's data source for scripts and the game's up-event service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/popup_stack/flow/flow_chance_manager.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "level/session/level_manager.h"
#include "modules/act_types/activity_acts.h"
#include "modules/act_types/story_acts.h"
#include "modules/strategy/art_tile_flow_chance_outlet.h"
#include "modules/strategy/strategy.h"
#include "modules/strategy/tests/strategy_support.h"
#include "modules/strategy/tile_strategy_data_service.h"
#include "modules/strategy/zur_shop_services.h"
#include "modules/strategy/zur_up_event_service.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_manager.h"
#include "shop/purchase/store_iap_manager.h"

namespace strategytest {
namespace {

using Corvane::AppBootstrap::TileStrategyDataService;
using PiggyBank = TileStrategyDataService::PiggyBankData;

// One address and what it must split into. `pairs` is the complete set, as the test also compares
// the count.
struct UrlCase {
    std::string name;
    std::string url;
    std::string script;
    std::vector<std::pair<std::string, std::string>> pairs;
};

class ParseUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ParseUrlTest, SplitsTheScriptNameFromItsPairs) {
    const UrlCase& c = GetParam();
    std::string name;
    Logic::Object data;
    ZurStrategy::Strategy::ParseURL(c.url, name, data);
    EXPECT_EQ(name, c.script);
    const Logic::Dictionary* pairs = data.As<Logic::Dictionary>();
    // Even an address without a question mark must give a dictionary, just an empty one, as the
    // "plain" case shows.
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->Count(), c.pairs.size());
    for (const auto& [key, value] : c.pairs)
        EXPECT_EQ(RuvelConvert::Convert::StringValue(pairs->Get(key)).value_or("<none>"), value) << key;
}

// In "two%20words+more%2" both %20 and + become spaces, while the cut-off %2 stays as written.
// "k=1=2" keeps only the piece between the two equals signs, and in "q=what?" the second question
// mark belongs to the value. The case names become test names, so they hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Urls, ParseUrlTest,
    ::testing::Values(
        UrlCase{"plain", "Packages/a/b.lua", "Packages/a/b.lua", {}},
        UrlCase{"pairs", "a.lua?slot=morning&n=2", "a.lua", {{"slot", "morning"}, {"n", "2"}}},
        UrlCase{"decoded", "a.lua?text=two%20words+more%2", "a.lua", {{"text", "two words more%2"}}},
        UrlCase{"bare_key_and_empty_pieces", "a.lua?flag&&x=1&", "a.lua", {{"flag", ""}, {"x", "1"}}},
        UrlCase{"repeated_key_keeps_the_last", "a.lua?k=1&k=2", "a.lua", {{"k", "2"}}},
        UrlCase{"second_part_only", "a.lua?k=1=2", "a.lua", {{"k", "1"}}},
        UrlCase{"first_question_mark", "a.lua?q=what?", "a.lua", {{"q", "what?"}}}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return info.param.name; });

TEST(TileStrategyDataTest, PiggyBankFactsFollowTheCountsOfTheCurrentRound) {
    struct Case {
        const char* name;
        PiggyBank::Inputs in;
        bool canBuy;
        bool full;
    };
    // The sixth input is the coin count. 150 lies between open 100 and full 300, so the bank can
    // be bought; 300 reaches the full count, which makes it full and no longer buyable; 99 is one
    // short of opening. With 400 coins but "piggy_bank_full" as the last input, neither flag is
    // set.
    const Case cases[] = {
        // Loop on past the lists: the last round counts (n = 1, open 100, full 300).
        {"loops on the last round", {true, {100, 200}, {300}, true, 1, 150, ""}, true, false},
        {"full in the last round", {true, {100, 200}, {300}, true, 5, 300, ""}, false, true},
        // Loop off past the lists: open = full = 0, so it is full however few coins.
        {"past the lists", {true, {100}, {300}, false, 3, 0, ""}, false, true},
        {"already shown as full", {true, {100}, {300}, false, 0, 400, "piggy_bank_full"}, false, false},
        {"switched off", {false, {100}, {300}, false, 0, 150, ""}, false, false},
        {"below the opening count", {true, {100}, {300}, false, 0, 99, ""}, false, false},
    };
    // Each expectation carries the case name, as a failure in a loop would otherwise not tell
    // which row it came from.
    for (const Case& c : cases) {
        PiggyBank out = PiggyBank::Compute(c.in);
        EXPECT_EQ(out.CanBuy, c.canBuy) << c.name;
        EXPECT_EQ(out.IsFull, c.full) << c.name;
    }
}

class TileStrategyDataServiceTest : public StrategyTest {};

// Runs one script that reads facts through its context and returns them in a table, so a single
// run covers the env, the game's data, the stored data and the config lookup.
TEST_F(TileStrategyDataServiceTest, ScriptsReadTheGamesFactsAndFallBackToTheStoreForOtherKeys) {
    const std::string script = kScripts + "facts.lua";
    Start({{script, R"(
        return function(input, ctx)
            local activity = ctx:getData("user.data.activity")
            return {
                group = ctx:getEnv().userGroupKey,
                passActive = activity.duzeVezuIsActive,
                passExpire = activity.duzeVezuExpireTime,
                rules = #activity.duzeVezuShowedRules,
                weekend = activity.WeekendDeal_ProductId,
                replay = ctx:getData("user.data.play").ReplayTime,
                records = #ctx:getData("user.data.iap.records"),
                shown = ctx:getData("user.data.iap.popup.shown.ShowRemoveAd.after_interstitial.predate"),
                unknownTable = #ctx:getConfig("config_no_such_table"),
            }
        end)"}});
    // The fixture's own source goes first, so that the facts come from the game's service added
    // next.
    engine::Object::Destroy(source);
    Corvane::Assets::Bootstrap::RootObject()->AddComponent<TileStrategyDataService>();
    // The game's level manager, and the current level entered twice, as the play screen
    // counts each entry.
    auto& levels = Corvane::Home::Level::LevelManager::Instance();
    levels.Init(std::make_shared<Corvane::Home::Level::LevelMgr::TileLevelMgr>());
    // These two calls are what the script later reads as a ReplayTime of 2.
    levels.RecordPlayCount();
    levels.RecordPlayCount();
    Frame();
    // The path is the script's key split at its dots. The game's service has no fact under this
    // key, so the value must come from the store.
    RuvelStorage::Storage::Default().Data()->Set(
        nullptr, {"user", "data", "iap", "popup", "shown", "ShowRemoveAd", "after_interstitial", "predate"},
        Logic::Object("2026-03-14 10:00:00"));
    // The data sources are found again when the service starts; a new one joins at the next.
    engine::Object::Destroy(service->GetGameObject());
    Frame();
    engine::GameObject* object =
        engine::GameObject::Create("strategy", Corvane::Assets::Bootstrap::RootObject());
    // The fixture's pointer still named the destroyed service, so it must be replaced before
    // anything uses it again.
    service = object->AddComponent<ZurStrategy::StrategyService>();
    // The new service needs some frames before scripts can run, so the test pumps until it reports
    // ready.
    ASSERT_TRUE(Pump([this] { return service->IsZurInit(); }));
    Outcome out = ExecToEnd(script);
    // Checked first, since the members below mean nothing after a failed run. It also proves that
    // the three values measured with # are not nil: Lua raises an error for the length of nil, so
    // missing lists and unknown tables must arrive as empty tables.
    ASSERT_EQ(out.error, "");
    EXPECT_EQ(Text(Member(out.result, "group")), "U0_0");
    // With no activity set up, the facts come as plain defaults: false, 0 and empty text.
    EXPECT_FALSE(RuvelConvert::Convert::BooleanValue(Member(out.result, "passActive")));
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(out.result, "passExpire")), 0);
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(out.result, "rules")), 0);
    EXPECT_EQ(Text(Member(out.result, "weekend")), "");
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(out.result, "replay")), 2);
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(out.result, "records")), 0);
    EXPECT_EQ(Text(Member(out.result, "shown")), "2026-03-14 10:00:00");
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(out.result, "unknownTable")), 0);
}

struct RecordedEvent {
    std::string name;
    Logic::Dictionary param;
};

// A log target that keeps events in a list owned by the test. The pointer is raw, so the list must
// outlive the sink.
class RecordingSink : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit RecordingSink(std::vector<RecordedEvent>* events) : events_(events) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        // `platform` is a set of bits; an event is kept when the ES bit is among them, whatever
        // else is set.
        if (platform & Infrastructure::ServerLogs::ES) events_->push_back({eventName, param});
    }
    // Events sent with a float value are dropped, so they would not show up in the list.
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<RecordedEvent>* events_;
};

class UpEventServiceTest : public StrategyTest {
protected:
    void SetUp() override {
        StrategyTest::SetUp();
        // Must come before AddLogger, so that the reset cannot touch the sink just added.
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<RecordingSink>(&events));
    }
    void TearDown() override {
        // Resets the log while `events` still exists, because the sink writes into it.
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        StrategyTest::TearDown();
    }
    std::vector<RecordedEvent> events;
};

TEST_F(UpEventServiceTest, FatalErrorsGoToTheErrorLogAndOtherEventsToTheCollector) {
    auto* up =
        Corvane::Assets::Bootstrap::RootObject()->AddComponent<Corvane::AppBootstrap::ZurUpEventService>();
    // The text before the colon becomes the module of the error, here "LuaFatal". The next message
    // has no such prefix and so gets no module.
    up->UpEvent("fatal_error",
                Logic::Dictionary{{"msg", "LuaFatal: flow script failed"}, {"fatal_level", "P1"}});
    up->UpEvent("fatal_error", Logic::Dictionary{{"msg", "offer view missing"}, {"fatal_level", "P2"}});
    // Without a level the event goes nowhere: the checks below find two errors and one collected
    // event for four calls.
    up->UpEvent("fatal_error", Logic::Dictionary{{"msg", "no level given"}});
    up->UpEvent("offer_shown", Logic::Dictionary{{"rule", "no_purchase"}});
    ASSERT_EQ(fatal_.size(), 2u);
    EXPECT_EQ(fatal_[0].module, std::optional<std::string>("LuaFatal"));
    EXPECT_EQ(fatal_[0].level, "P1");
    EXPECT_EQ(fatal_[1].module, std::nullopt);
    EXPECT_EQ(fatal_[1].level, "P2");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "offer_shown");

    // The PvE task acts become events while the service lives.
    Zur::IZurActService::GetInstance()->Act(Zur::ZurActActivityPveTaskComplete{"Lava Quest", 3, 2, 5});
    // The condition is never true, so Pump runs to its limit of 3, which gives the act time to
    // arrive as an event.
    Pump([] { return false; }, 3);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].name, "activity_pve_task_complete");
    // The 5 is the last value of the act above, so this also checks that the fields were not mixed
    // up.
    EXPECT_EQ(RuvelConvert::Convert::IntValue(events[1].param.Get("max_task_index")), 5);
}

// A store that knows one product.
class OneProductStore final : public Corvane::Shop::IAPManager {
public:
    explicit OneProductStore(Corvane::Shop::IAPProduct product) : product_(std::move(product)) {}
    std::optional<Corvane::Shop::IAPProduct> GetIAPProduct(const std::string& id) const override {
        // Any other id gets an empty optional, which stands for a product the store does not know.
        if (id == product_.ProductId) return product_;
        return std::nullopt;
    }
    std::shared_ptr<const Corvane::Shop::PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string&) override {
        return nullptr;
    }

private:
    Corvane::Shop::IAPProduct product_;
};

TEST(ZurShopProductTest, EveryPriceInCentsReadsAsItsHundredths) {
    using Corvane::AppBootstrap::ZurShopProductService;
    // Many prices are a hair below their value in binary (19.99 is 19.98999...).
    std::int64_t wrong = 0;
    // Tries every price from 0.00 to 1000.00. Cutting off instead of rounding would fail here:
    // 19.99 times 100 is slightly below 1999 in binary and would read as 1998.
    for (std::int64_t cents = 0; cents <= 100'000; ++cents) {
        const std::int64_t read =
            ZurShopProductService::MakeProduct("p", static_cast<double>(cents) / 100, "EUR").Amount;
        // The count goes up only on a mismatch, and only the first five are reported in detail, so
        // a general failure does not flood the output.
        if (read != cents && ++wrong <= 5) ADD_FAILURE() << cents << " cents read as " << read;
    }
    EXPECT_EQ(wrong, 0);
    // Amount counts hundredths, so 1234.5 gives 123450, while the text groups thousands and pads
    // to two decimals.
    auto eur = ZurShopProductService::MakeProduct("gem_large", 1234.5, "EUR");
    EXPECT_EQ(eur.Amount, 123450);
    EXPECT_EQ(eur.ShowAmount, "EUR 1,234.50");
}

// The module's price text is the shop's: the same exact decimal, rounded half away from zero, also
// for prices between cents that binary numbers hold a hair below (2.675) or exactly (0.125).
TEST(ZurShopProductTest, ThePriceTextIsTheShopsPriceText) {
    using Corvane::AppBootstrap::ZurShopProductService;
    struct Case {
        const char* code;
        const char* price;
        const char* text;
    };
    // Prices are kept as text so that both sides start from the same digits: std::stod makes the
    // double for the product, and Decimal::Parse makes the exact value for the shop. 2.675 is
    // stored as slightly less than itself, so rounding the raw double would give 2.67 instead of
    // 2.68. USD is shown as a sign, EUR and JPY as their codes.
    for (const Case& c : std::vector<Case>{{"USD", "0.125", "$ 0.13"},
                                           {"EUR", "2.675", "EUR 2.68"},
                                           {"USD", "1234567.891", "$ 1,234,567.89"},
                                           {"JPY", "0", "JPY 0.00"}}) {
        SCOPED_TRACE(std::string(c.code) + " " + c.price);
        const auto product = ZurShopProductService::MakeProduct("p", std::stod(c.price), c.code);
        EXPECT_EQ(product.ShowAmount, c.text);
        // The fixed text above pins the format; this comparison makes sure that the module and the
        // shop cannot drift apart.
        EXPECT_EQ(product.ShowAmount,
                  Corvane::Shop::ToPriceStr({*engine::Decimal::Parse(c.price), 0, c.code},
                                            engine::Decimal::FromUnits(engine::Decimal::kScale)));
    }
}

class ZurShopServicesTest : public StrategyTest {
protected:
    void TearDown() override {
        // The store is a static instance, so one left behind would serve the following tests,
        // including the one that expects no store.
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        StrategyTest::TearDown();
    }
};

TEST_F(ZurShopServicesTest, AStoreProductAnswersItsPriceInHundredthsAndInTheStoresCurrency) {
    Corvane::Shop::IAPManager::SetInstance(
        std::make_shared<OneProductStore>(Corvane::Shop::IAPProduct{"gem_small", 19.99, "USD"}));
    auto* products = Corvane::Assets::Bootstrap::RootObject()
                         ->AddComponent<Corvane::AppBootstrap::ZurShopProductService>();
    ZurShopInterface::Gen::Product answered;
    // Starts with a text that no success leaves behind: if the callback never ran, the check for
    // an empty error would fail.
    std::string error = "not called";
    ASSERT_TRUE(Run(products->Get(
        [&](std::exception_ptr e, ZurShopInterface::Gen::Product product) {
            error = MessageOf(e);
            answered = std::move(product);
        },
        nullptr, "gem_small")));
    EXPECT_EQ(error, "");
    EXPECT_EQ(answered.ProductId, "gem_small");
    EXPECT_EQ(answered.Amount, 1999);
    EXPECT_EQ(answered.ShowAmount, "$ 19.99");
    EXPECT_EQ(answered.Symbol, "USD");
}

// No store is set here, so both services must report an error through their callbacks instead of
// leaving the caller waiting.
TEST_F(ZurShopServicesTest, WithoutAStoreProductsAreNotFoundAndPurchasesFail) {
    engine::GameObject* root = Corvane::Assets::Bootstrap::RootObject();
    auto* products = root->AddComponent<Corvane::AppBootstrap::ZurShopProductService>();
    auto* pay = root->AddComponent<Corvane::AppBootstrap::ZurShopPayService>();
    std::string productError;
    ASSERT_TRUE(Run(products->Get(
        [&productError](std::exception_ptr e, auto) { productError = MessageOf(e); }, nullptr, "gem_small")));
    EXPECT_EQ(productError, "not found iap product gem_small");
    std::string payError;
    ASSERT_TRUE(Run(pay->Pay([&payError](std::exception_ptr e, auto) { payError = MessageOf(e); }, nullptr,
                             "gem_small", {"push", "piggy_bank"})));
    EXPECT_EQ(payError, "iap fail gem_small");
    // The source of the purchase is noted on the manager even though the purchase failed: the
    // first of the two values becomes IapMedia, the second UiSource.
    EXPECT_EQ(Corvane::Shop::IAPManager::Instance().IapMedia, "push");
    EXPECT_EQ(Corvane::Shop::IAPManager::Instance().UiSource, "piggy_bank");
}

class OfferPlugin : public engine::Component, public ArtTile::Outlet::IArtTileLuaFlowChancePlugin {
public:
    std::string FlowName() const override { return "ShowPiggyBankInfo"; }
    bool NeedInteract() const override { return true; }
    void Show(std::function<void()> onComplete) override {
        // Read during Show, because the flow clears the report context once it completes and the
        // test could not see it afterwards.
        shownWith = Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene_rule");
        // Held back so that the test decides when the offer closes.
        pending = std::move(onComplete);
    }
    std::string shownWith;
    std::function<void()> pending;
};

// The opposite of the plug-in above: it completes within Show, and a test can switch whether it
// may be shown.
class PlainPlugin : public engine::Component, public ArtTile::Outlet::IArtTileFlowChancePlugin {
public:
    std::string FlowName() const override { return "daily_bonus"; }
    bool CanShow() const override { return canShow; }
    bool NeedInteract() const override { return false; }
    void Show(std::function<void()> onComplete) override { onComplete(); }
    bool canShow = true;
};

class FlowChanceOutletTest : public StrategyTest {};

TEST_F(FlowChanceOutletTest, ScriptPickedOffersRaiseThePiggyBankActAndClearTheReportContextAfter) {
    using Corvane::FlowChance::FlowChanceManager;
    engine::GameObject* root = Corvane::Assets::Bootstrap::RootObject();
    auto* offer = root->AddComponent<OfferPlugin>();
    auto* plain = root->AddComponent<PlainPlugin>();
    // No frame runs between this and the lookup below, so the flows must be findable as soon as
    // the component has been added.
    root->AddComponent<Corvane::AppBootstrap::ArtTileFlowChanceOutlet>();
    std::vector<std::string> acts;
    // Notes each act as its name and rule, joined by a colon. The empty routine it returns gives
    // the act service nothing to wait for.
    Zur::IZurActService::GetInstance()->On<Zur::PiggyBankParam>(Zur::ActFunction<Zur::PiggyBankParam>(
        [&acts](auto, const std::string& name, const Zur::PiggyBankParam& p) {
            acts.push_back(name + ":" + p.ShowRule);
            return engine::Routine();
        }));

    const auto* scripted = FlowChanceManager::Instance().FindLuaFlowItem("ShowPiggyBankInfo");
    ASSERT_NE(scripted, nullptr);
    EXPECT_TRUE(scripted->needInteract);
    bool finished = false;
    // The third value is the rule. It must turn up twice: as ShowRule in the act and as the report
    // reason seen by the offer.
    scripted->action({"home", "ShowPiggyBankInfo", "piggy_bank_full", {}}, [&finished] { finished = true; });
    Frame();
    // The act name from its type name.
    EXPECT_EQ(acts, std::vector<std::string>{"piggy.bank.param:piggy_bank_full"});
    EXPECT_EQ(offer->shownWith, "piggy_bank_full");
    // Showing the offer is not the end of the flow; it finishes only when the plug-in calls its
    // completion.
    EXPECT_FALSE(finished);
    offer->pending();
    EXPECT_TRUE(finished);
    // Both reasons must be empty after completion, or a later purchase would be reported under
    // this offer's rule.
    EXPECT_EQ(Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene"), "");
    EXPECT_EQ(Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene_rule"), "");

    const auto* daily = FlowChanceManager::Instance().FindFlowItem("daily_bonus");
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->canShow());
    // The flow item was fetched before this change and must still notice it, so it has to ask the
    // plug-in each time instead of keeping the first answer.
    plain->canShow = false;
    EXPECT_FALSE(daily->canShow());
}

}  // namespace
}  // namespace strategytest
