// The offers of the banner chances on the packaged banner and chance tables, with a store that
// sells every group, and the rule texts of the banner rows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "launch/language/language_manager.h"
#include "shop/banner/iap_banner_const.h"
#include "shop/banner/iap_banner_manager.h"
#include "shop/banner/iap_banner_rule_handler.h"
#include "shop/iap_manager.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "state/store/asset_enum.h"
#include "state/store/corvane_durnel.h"
#include "state/store/user_asset.h"
#include "testing/log/log_recorder.h"

namespace {

using Corvane::Config::ConfigClientIapBannerRawMeta;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using Corvane::Shop::IAPBannerManager;
using Corvane::Shop::IAPBannerMeta;
using Corvane::Shop::IAPBannerMetas;
using Corvane::Shop::IAPBannerRuleHandler;
using Corvane::Shop::IAPBannerViewData;

// Whether it can be bought is fixed at construction, so a product already handed out does not
// follow later changes to the store's soldOut set.
class Product final : public Corvane::Shop::PurchaseProduct {
public:
    Product(std::string group, bool canBuy) : group_(std::move(group)), canBuy_(canBuy) {}
    std::string ProductId() const override { return group_ + "_1"; }
    std::int32_t TagId() const override { return 0; }
    std::string GetLocalizedPrice() const override { return "$1.99"; }
    std::string GroupId() const override { return group_; }
    bool CanBuy() const override { return canBuy_; }

private:
    std::string group_;
    bool canBuy_;
};

// A store that offers every group, except those it is told are sold out.
class Store final : public Corvane::Shop::IAPManager {
public:
    std::optional<Corvane::Shop::IAPProduct> GetIAPProduct(const std::string&) const override {
        return std::nullopt;
    }
    std::shared_ptr<const Corvane::Shop::PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string& group) override {
        // A new product is made for each lookup, so a change to soldOut takes effect the next time
        // offers are requested.
        return std::make_shared<Product>(group, !soldOut.contains(group));
    }
    // There is a single slot: a later callback replaces the earlier one, and removing clears it
    // whichever callback is passed. That is enough for one subscriber, the banner manager.
    void AddShopProductsUpdateCallback(const core::Delegate<void()>& callback) override { update = callback; }
    void RemoveShopProductsUpdateCallback(const core::Delegate<void()>&) override { update = nullptr; }
    std::set<std::string> soldOut;
    core::Delegate<void()> update;
};

// Runs the banner manager on the packaged tables, so the expected row ids, counts and texts in
// these tests depend on that data and have to change along with it.
class Banner : public ::testing::Test {
protected:
    // Singletons are reset before anything is installed, since a reset after that point could
    // discard what this method sets up. Clearing the banner manager's instance makes each test
    // start with a new one that has no listeners from an earlier test.
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Corvane::Shop::IAPManager::SetInstance(store);
        IAPBannerManager::SetInstance(nullptr);
        // The recorder is given a pointer to logged, so the logger must not be used once the
        // fixture's members are gone.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        tables = Corvane::Config::CsvTableSource::Install();
        tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        // The provider is a function that reads the language rows when it is called, instead of a
        // copy taken here.
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        Corvane::ServerData::Durnel::SetupProtoHierarchy();
        auto& inner = Infrastructure::Durnel::DurnelInner::Instance();
        inner.SetRootAttr(
            Infrastructure::Durnel::DurnelInner::NewRootAttr(Corvane::ServerData::Durnel::RootAttrType()),
            Corvane::ServerData::Durnel::RootAttrType());
    }
    // Drops the store and the banner manager, so that a following test does not find objects set
    // up by this one.
    void TearDown() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        IAPBannerManager::SetInstance(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
    }
    static void Coins(int count) { UserAsset::SetAssetByCount(AssetEnum::coin, count, "test"); }
    // Returns the row ids in the order the manager gives them, so comparisons check the order of
    // the banners as well as the choice. The default asset, 510, is the one the no_more_space
    // cases use.
    static std::vector<std::string> Offers(const std::string& chance, std::int32_t asset = 510) {
        std::vector<std::string> ids;
        for (const auto& meta :
             IAPBannerManager::Instance().GetBannerMetasByChance(chance, IAPBannerViewData(asset)))
            ids.push_back(meta->RawMeta->Id);
        return ids;
    }
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::vector<corvane::testing::LoggedLine> logged;
};

// Despite its sign, ">" accepts the value itself, while "<" is strict: "coin<500&coin>100" shows
// from 100 to 499. A part about anything but coins does not block, so "level>5" passes with 0
// coins, and the gap left by "&&" does not block either.
TEST_F(Banner, RulesReadCoinsAtLeastOrBelowAndAllPartsMustHold) {
    struct Case {
        const char* rule;
        int coins;
        bool shown;
    };
    const Case cases[] = {
        {"", 0, true},
        {"coin>500", 499, false},
        {"coin>500", 500, true},
        {"coin<500", 499, true},
        {"coin<500", 500, false},
        {"coin<500&coin>100", 99, false},
        {"coin<500&coin>100", 100, true},
        {"coin<500&coin>100", 499, true},
        {"coin<500&coin>100", 500, false},
        {"level>5", 0, true},
        {"level>5&&coin>100", 99, false},
        {"level>5&&coin>100", 100, true},
        // Both signs: read with ">", the value between the first and the second sign.
        {"coin<600>300", 299, false},
        {"coin<600>300", 700, true},
        {"coin> 200 ", 200, true},
        // Value texts that are not integers fail whatever the coins.
        {"coin>=500", 0, false},
        {"coin>=500", 1000, false},
        {"500<coin", 0, false},
        {"500<coin", 1000, false},
        {"coin>", 1000, false},
        {"level>5&coin<abc", 0, false},
    };
    for (const Case& c : cases) {
        Coins(c.coins);
        IAPBannerMeta meta;
        auto row = std::make_shared<ConfigClientIapBannerRawMeta>();
        row->Rule = c.rule;
        meta.RawMeta = row;
        EXPECT_EQ(IAPBannerRuleHandler::MeetingRules(meta), c.shown) << c.rule << " at " << c.coins;
    }
    // Each malformed value was reported, the readable ones were not.
    int reports = 0;
    // Only unreadable coin values count: "coin>=500" twice, "500<coin" twice, "coin>" once and
    // "coin<abc" once make 6. A report is made at each evaluation, not once per rule text, so
    // adding a malformed case above changes this total.
    for (const auto& line : logged)
        if (line.fatal && line.module == "IAP" && line.level == "P2") ++reports;
    EXPECT_EQ(reports, 6);
}

// In the mixed case, banner ids 1, 2 and 3 give b, c and then a. Rows a and d share banner 3 and
// priority 0, so the earlier a wins; b comes first in spite of its priority of 5, because priority
// only decides within one banner id.
TEST_F(Banner, OneOfferPerBannerIdTheSmallestPriorityFirstComerOnTies) {
    auto meta = [](const char* id, int bannerId, int priority) {
        auto m = std::make_shared<IAPBannerMeta>();
        auto row = std::make_shared<ConfigClientIapBannerRawMeta>();
        row->Id = id;
        row->BannerId = bannerId;
        row->Priority = priority;
        m->RawMeta = row;
        return m;
    };
    struct Case {
        IAPBannerMetas in;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {{meta("a", 1, 1), meta("b", 1, 1)}, {"a"}},
        {{meta("a", 1, 2), meta("b", 1, 1)}, {"b"}},
        {{meta("a", 1, 1), meta("b", 1, 2)}, {"a"}},
        // Banner-id order, not priority order.
        {{meta("a", 3, 0), meta("b", 1, 5), meta("c", 2, 1), meta("d", 3, 0)}, {"b", "c", "a"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const auto& m : IAPBannerManager::PickOnePerBannerId(c.in)) got.push_back(m->RawMeta->Id);
        EXPECT_EQ(got, c.out);
    }
}

// Walks through balances and sold-out groups in sequence. Both the coin count and soldOut stay in
// force until they are set again, so the order of the steps matters.
TEST_F(Banner, ShippedChancesOfferBuyableRowsThatMeetTheirRules) {
    // Outside the weekend deal and before the pass opens.
    const std::set<std::string> closed{"weekend_deal", "duze_vezu"};
    store->soldOut = closed;
    Coins(100);
    // Below 500 coins the bigger pack takes the first banner.
    EXPECT_EQ(Offers("no_more_space"), (std::vector<std::string>{"nms_2", "nms_3"}));
    Coins(500);
    EXPECT_EQ(Offers("no_more_space"), (std::vector<std::string>{"nms_1", "nms_3"}));
    // At this balance nms_3 no longer meets its rule, and its banner disappears instead of being
    // filled by another row.
    Coins(5000);
    EXPECT_EQ(Offers("no_more_space"), (std::vector<std::string>{"nms_1"}));
    Coins(0);
    // With the bigger pack sold out, nms_1 returns to the first banner even at 0 coins. So at low
    // balances it is nms_2 outranking it, not a rule of its own, that hides nms_1. Rows that
    // cannot be bought must therefore be dropped before one is picked per banner.
    store->soldOut = {"banner_pack_m", "weekend_deal", "duze_vezu"};
    EXPECT_EQ(Offers("no_more_space"), (std::vector<std::string>{"nms_1", "nms_3"}));
    store->soldOut = {"banner_pack_s", "banner_pack_m", "banner_red_s", "weekend_deal", "duze_vezu"};
    EXPECT_TRUE(Offers("no_more_space").empty());
    store->soldOut = closed;
    EXPECT_EQ(Offers("coin_buy_life", 200), (std::vector<std::string>{"life_1", "life_2"}));
    EXPECT_EQ(Offers("coin_buy_prop", 502), (std::vector<std::string>{"prop_1", "prop_2"}));
    EXPECT_EQ(Offers("time_out"), (std::vector<std::string>{"to_1", "to_2"}));
    // A chance without rows yields an empty list, not an error.
    EXPECT_TRUE(Offers("unknown").empty());
    // While they sell, the deal's pack takes the out-of-space banner's third page and the pass
    // the out-of-lives banner's, each on its art cell.
    store->soldOut = {};
    // The balance is still 0 from the step above, so nms_2 keeps the first banner and the deal's
    // row is added at the end.
    EXPECT_EQ(Offers("no_more_space"), (std::vector<std::string>{"nms_2", "nms_3", "nms_4"}));
    EXPECT_EQ(Offers("coin_buy_life", 200), (std::vector<std::string>{"life_1", "life_2", "life_3"}));
    EXPECT_EQ(IAPBannerManager::Instance()
                  .GetBannerMetasByChance("no_more_space", IAPBannerViewData(510))
                  .back()
                  ->PrefabPath,
              IAPBannerManager::CellPrefabPath(104));
    EXPECT_EQ(IAPBannerManager::Instance()
                  .GetBannerMetasByChance("coin_buy_life", IAPBannerViewData(200))
                  .back()
                  ->PrefabPath,
              IAPBannerManager::CellPrefabPath(103));
    // Closing the two groups again brings the list back to nms_2 and nms_3, which the checks by
    // index below rely on.
    store->soldOut = closed;

    // Each offer: its cell asset by the group's UI type, the chance's media and the view data.
    const auto metas =
        IAPBannerManager::Instance().GetBannerMetasByChance("no_more_space", IAPBannerViewData(510));
    // Fatal on purpose: with fewer offers the indexing below would read past the end.
    ASSERT_EQ(metas.size(), 2u);
    EXPECT_EQ(metas[0]->PrefabPath, IAPBannerManager::CellPrefabPath(102));
    EXPECT_EQ(metas[1]->PrefabPath, IAPBannerManager::CellPrefabPath(31));
    for (const auto& m : metas) {
        EXPECT_EQ(m->IapMedia, "banner_no_more_space");
        ASSERT_TRUE(m->ViewData);
        EXPECT_EQ(m->ViewData->ViewAssetEnum, 510);
        // One unit is the reward count of asset 510, the same number the chance reward test
        // expects.
        EXPECT_EQ(m->ViewData->AssetCount, 1);
        EXPECT_EQ(m->ViewData->Des.find("{0}"), std::string::npos) << m->ViewData->Des;
    }
    // The caller passes a single view data object, yet each offer must hold its own, so that
    // filling in one offer's description cannot change another's.
    EXPECT_NE(metas[0]->ViewData, metas[1]->ViewData) << "each offer has its own copy";
    EXPECT_TRUE(Corvane::Shop::IAPBannerConst::IsBannerMedia(metas[0]->IapMedia));
    EXPECT_FALSE(Corvane::Shop::IAPBannerConst::IsBannerMedia("shop"));
}

TEST_F(Banner, ChanceRewardCountComesFromTheFirstRowOfTheAsset) {
    // The map sorts its keys, so the checks run from asset 100 up to 9999. Several assets share a
    // count of 1, which is why a failure prints the asset.
    const std::map<std::int32_t, std::int32_t> counts = {{510, 1}, {200, 5},   {502, 3}, {506, 3},
                                                         {503, 1}, {100, 100}, {517, 1}, {9999, 1}};
    for (const auto& [asset, count] : counts)
        EXPECT_EQ(IAPBannerManager::Instance().ChanceRewardAssetCount(asset), count) << asset;
}

// For coin_buy_life the description id is ignored: "153004" and "x" give the same text. For
// coin_buy_prop with asset 510, "0" and an id padded with spaces also lead to one text. The other
// two chances take their text from the id they are given.
TEST_F(Banner, DescriptionFollowsTheChance) {
    struct Case {
        const char* chance;
        const char* descriptionId;
        std::int32_t asset;
        const char* text;
    };
    const Case cases[] = {
        {"coin_buy_life", "153004", 200, "Free life refill!"},
        {"coin_buy_life", "x", 200, "Free life refill!"},
        {"coin_buy_prop", "0", 510, "Free extra space!"},
        {"coin_buy_prop", " 153003 ", 510, "Free extra space!"},
        {"no_more_space", "153002", 510, "Get +3 slots and keep playing!"},
        {"no_more_space", "", 510, ""},
        {"time_out", "", 510, "Unknown"},
        {"time_out", "153005", 510, "Free extra time!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IAPBannerManager::GetDescription(c.chance, c.descriptionId, c.asset), c.text)
            << c.chance << " " << c.descriptionId;
}

// Listener a runs first and removes b during the notification. The manager must therefore check
// that a listener is still registered just before calling it; looping over a plain copy would
// still call b and make second 1.
TEST_F(Banner, ProductChangesReachListenersStillRegistered) {
    auto& manager = IAPBannerManager::Instance();
    int first = 0, second = 0;
    struct Listener {
        int* count;
        IAPBannerManager* manager;
        Listener* other;
        void Changed() {
            ++*count;
            // The delegate is built anew here, so removal has to match by object and method, not
            // by the identity of the delegate that was added.
            if (other) manager->RemoveBannerChangeListener({other, &Listener::Changed});
        }
    };
    Listener b{&second, &manager, nullptr};
    Listener a{&first, &manager, &b};
    manager.AddBannerChangeListener({&a, &Listener::Changed});
    manager.AddBannerChangeListener({&a, &Listener::Changed});
    manager.AddBannerChangeListener({&b, &Listener::Changed});
    // The store's slot is filled only if the banner manager has subscribed to it; calling an empty
    // delegate is avoided by stopping here.
    ASSERT_TRUE(store->update);
    store->update();
    EXPECT_EQ(first, 1) << "added twice, called once";
    EXPECT_EQ(second, 0) << "removed while the others ran";
    // The listener is a local of this test, so it is removed before it goes out of scope. b needs
    // no removal, as a has already taken it out.
    manager.RemoveBannerChangeListener({&a, &Listener::Changed});
}

}  // namespace
