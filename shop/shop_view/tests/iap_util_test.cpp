// The cells' number, countdown and tag texts.
#include "shop/shop_view/iap_util.h"

#include <gtest/gtest.h>

#include <string>

#include "shop/purchase/iap_cell_helper.h"
#include "shop/shop_view/art/iap_records.h"
#include "shop/shop_view/iap_cell_meta.h"
#include "shop/shop_view/iap_shop_metas_creator.h"
#include "shop_fixture.h"

namespace {

using Corvane::IAP::Shop::IAPUtil;
using Corvane::IAP::Shop::Cell::IAPCellHelper;

// Text in and text out, listed as pairs so that the test can unpack them by name.
struct TextCase {
    std::string input;
    std::string expected;
};

// Groups are counted from the right, so 1234567 splits into 1, 234 and 567. A minus sign is not
// counted as a digit, which keeps "-1000" from getting a blank in the wrong place, and a text with
// a letter in it comes back unchanged.
TEST(IAPUtil, ThousandsPlusSpacePutsBlanksOnlyBetweenGroupsOfThree) {
    for (const auto& [input, expected] : std::vector<TextCase>{{"12345", "12 345"},
                                                               {"100", "100"},
                                                               {"1000", "1 000"},
                                                               {"5", "5"},
                                                               {"123456", "123 456"},
                                                               {"1234567", "1 234 567"},
                                                               {"-1000", "-1 000"},
                                                               {"", ""},
                                                               {"12a45", "12a45"}})
        EXPECT_EQ(IAPUtil::ThousandsPlusSpace(input), expected) << input;
}

// The day form needs more than 86400 seconds, so exactly one day is still a clock reading. It
// drops minutes and seconds: 3 days, 5 hours and 7 seconds become "3d5h". A negative time is shown
// as zero.
TEST(IAPUtil, CountdownTakesTheDayFormOnlyAboveOneDay) {
    struct Case {
        std::int64_t seconds;
        std::string expected;
    };
    for (const auto& [seconds, expected] : std::vector<Case>{{86401, "1d0h"},
                                                             {86400, "24:00:00"},
                                                             {59, "00:00:59"},
                                                             {3 * 86400 + 5 * 3600 + 7, "3d5h"},
                                                             {3661, "01:01:01"},
                                                             {0, "00:00:00"},
                                                             {-5, "00:00:00"}})
        EXPECT_EQ(IAPUtil::GetCountDownText(seconds), expected) << seconds;
    // The plain clock text has no day form and its hours do not wrap at 24, so 100 hours need
    // three digits.
    EXPECT_EQ(IAPUtil::GetSecondText(100 * 3600), "100:00:00");
}

// The input is in minutes: 90 / 60 is 1.5, 120 / 60 is whole and loses its decimal, and 20 / 60 =
// 0.33 is cut to "0.3".
TEST(IAPUtil, HourStrShowsOneDecimalUnlessWhole) {
    EXPECT_EQ(IAPUtil::GetHourStr(90), "1.5");
    EXPECT_EQ(IAPUtil::GetHourStr(120), "2");
    EXPECT_EQ(IAPUtil::GetHourStr(20), "0.3");
}

// The row's tag type passes through the shop tables, the model and the meta before it reaches the
// tag data, so the test covers that whole way and not just the last step. No shipped config tables
// are loaded here.
TEST(IAPCellHelper, ArtTagFollowsTheRowsTagType) {
    ShopFixture::Tables tables;
    struct Case {
        int tagType;
        std::int32_t tagTextId;
        std::string showType;
        std::string text;
    };
    // Types 1 and 3 give the same tag. Type 4 keeps the red look but takes its text from the
    // product's tag id, and types 0 and 5, outside the range of 1 to 4, give no tag.
    const std::vector<Case> cases{{1, 0, "Red", "Popular"}, {2, 0, "Purple", "Best Value"},
                                  {3, 0, "Red", "Popular"}, {4, 0, "Red", ""},
                                  {0, 0, "", ""},           {5, 0, "", ""}};
    for (const auto& c : cases) {
        tables.SetRows({{"g", 1, "Normal", 1.0f, "shop_coin_general_new", c.tagType}});
        // Must follow SetRows, which puts a new product in the map and would discard an id set
        // earlier.
        tables.shop->products["g"]->tagId = c.tagTextId;
        const auto models = Corvane::IAP::Shop::Data::IAPShopMetasCreator::GetAllIapShopProductModels(
            Corvane::IAP::Shop::Data::IAPShopMetasCreator::GetShopRawMetas());
        // Exactly one row was written, so one model is expected; front() below needs at least one.
        ASSERT_EQ(models.size(), 1u);
        const Corvane::IAP::Shop::Cell::IAPCellMeta meta(*models.front());
        const auto tag = IAPCellHelper::GetArtTagData(meta);
        EXPECT_EQ(tag.ShowType, c.showType) << c.tagType;
        EXPECT_EQ(tag.TagText, c.text) << c.tagType;
    }
}

}  // namespace
