// What the weekend deal popup shows of a product: the discount tag, the old price and the
// reward split into coins and the other items.
#include "shop/offers/weekend_deal/ui/weekend_deal_ui_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/pattern/singleton.h"
#include "engine/platform/device_info.h"
#include "launch/language/language_manager.h"
#include "shop/purchase/store_iap_helper.h"
#include "shop/purchase/store_iap_manager.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"

namespace {

using Corvane::ServerData::Actions::AssetEnum;
using Corvane::ServerData::Model::Asset2;
using Corvane::ServerData::Model::Reward2;
using Corvane::Shop::IAPProductPrice;
using Corvane::Shop::StorePurchaseProduct;
using Corvane::Shop::Offers::WeekendDealUIHelper;

// The language tables, device facts and purchase helper that WeekendDealUIHelper reads are global,
// so SetUp builds them afresh and TearDown clears them again; otherwise one test's tag texts could
// leak into the next.
class WeekendDealUIHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come first: a singleton kept from an earlier test could still hold that test's
        // tables or language.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        tables = Corvane::Config::CsvTableSource::Install();
        // The first three rows are column names, types and dashes; data starts at 7001. The zh-CN
        // column is left empty, so the expected discounts come from the en column.
        tables->SetTableText("cms_language",
                             "TextId,zh-CN,en\nint,string,string\n-,-,-\n"
                             "7001,,50%\n7002,,90\n7003,,SALE\n7004,,100%\n7005,,30%\n");
        engine::DeviceFacts english;
        english.systemLanguage = "English";
        engine::DeviceInfo::SetOverrides(english);
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        Corvane::Shop::IIAPHelper::SetInstance(std::make_shared<Corvane::Shop::StoreIAPHelper>(nullptr));
    }
    void TearDown() override {
        // Drops the helper built in SetUp before the singletons are reset.
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        engine::DeviceInfo::SetOverrides({});
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    // Builds a product in which just the tag id, the price and the reward content vary. The price
    // must be valid decimal text, because the result of Parse is dereferenced directly.
    static StorePurchaseProduct Product(std::int32_t tagId, const char* price,
                                        std::vector<Asset2> content = {}) {
        Reward2 reward;
        reward.Content = std::move(content);
        return StorePurchaseProduct("weekend_deal_pack", "weekend_deal", tagId,
                                    IAPProductPrice{*engine::Decimal::Parse(price), 4.99f, "USD"}, reward);
    }
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
};

TEST_F(WeekendDealUIHelperTest, TheOldPriceFollowsTheTagsDiscount) {
    struct Case {
        const char* name;
        std::int32_t tagId;
        const char* price;
        // Empty when the tag text has no number, which is different from the default of 90.
        std::optional<std::int32_t> discount;
        const char* prePrice;
    };
    // The old price is the price times 100 / (100 - discount): 50 doubles 4.99 to 9.98, 90 turns
    // 1.99 into ten times as much, 19.90, and 30 gives 4.99 * 1.428571 = 7.1286, shown as 7.13.
    const Case cases[] = {
        {"no tag: the default 90", 0, "4.99", 90, "$ 49.90"},
        {"50%", 7001, "4.99", 50, "$ 9.98"},
        {"a bare 90", 7002, "1.99", 90, "$ 19.90"},
        {"30%: the factor in single precision", 7005, "4.99", 30, "$ 7.13"},
        {"a tag without a number", 7003, "4.99", std::nullopt, ""},
        {"100% or more has no old price", 7004, "4.99", 100, ""},
        {"an unknown tag text: the default", 7999, "2.99", 90, "$ 29.90"},
    };
    for (const auto& c : cases) {
        const auto product = Product(c.tagId, c.price);
        const auto discount = WeekendDealUIHelper::GetDiscount(product);
        EXPECT_EQ(discount, c.discount) << c.name;
        EXPECT_EQ(WeekendDealUIHelper::GetPrePrice(product, discount), c.prePrice) << c.name;
    }
}

TEST_F(WeekendDealUIHelperTest, CoinsShowAsANumberAndTheOtherItemsAsTheRewardRow) {
    using Corvane::ServerData::Actions::AssetType;
    const auto mixed = Product(0, "4.99",
                               {{AssetType::ByCount, AssetEnum::coin, 3000},
                                {AssetType::ByCount, AssetEnum::undo, 2},
                                {AssetType::ByCount, AssetEnum::magneto, 1}});
    EXPECT_EQ(WeekendDealUIHelper::GetCoinCount(mixed), 3000);
    const auto rewards = WeekendDealUIHelper::GetRewardsWithoutCoin(mixed);
    // Stops the test here on a wrong size, since the next lines index the vector.
    ASSERT_EQ(rewards.size(), 2u);
    // Types are numeric asset ids in the order of the content: undo is 502 and magneto 503, with
    // the coin in front of them left out.
    EXPECT_EQ(rewards[0].Type, 502);
    EXPECT_EQ(rewards[0].Info->Count, 2);
    EXPECT_EQ(rewards[1].Type, 503);

    const auto coinsOnly = Product(0, "4.99", {{AssetType::ByCount, AssetEnum::coin, 500}});
    EXPECT_EQ(WeekendDealUIHelper::GetCoinCount(coinsOnly), 500);
    EXPECT_TRUE(WeekendDealUIHelper::GetRewardsWithoutCoin(coinsOnly).empty());
}

}  // namespace
