// The shop list built from the client shop table: the fixed rows, the cell types, and the
// recommended selection.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shop/shop_view/iap_cell_meta.h"
#include "shop/shop_view/iap_shop_metas_creator.h"
#include "shop_fixture.h"

namespace {

using Corvane::IAP::Shop::Cell::IAPCellMeta;
using Corvane::IAP::Shop::Data::CellMetas;
using Corvane::IAP::Shop::Data::IAPShopMetasCreator;
using Row = ShopFixture::Tables::Row;

// The list as text: fixed rows by their cell type, product cells by their group.
std::vector<std::string> Names(const CellMetas& metas) {
    std::vector<std::string> names;
    for (const auto& meta : metas) {
        if (auto* cell = dynamic_cast<const IAPCellMeta*>(meta.get()))
            names.push_back(cell->ShopRawMeta->GroupId);
        else
            names.push_back(std::to_string(meta->CellType()));
    }
    return names;
}

struct RecommendCase {
    const char* name;
    std::vector<Row> rows;
    float purchased;
    int maxCount;
    int strategy;
    std::vector<std::string> expected;  // between the header and the "more" row
};

void PrintTo(const RecommendCase& c, std::ostream* os) {
    *os << c.name;
}

class Recommended : public ::testing::TestWithParam<RecommendCase> {};

TEST_P(Recommended, PicksInTheFiltersOrder) {
    const auto& c = GetParam();
    ShopFixture::Tables tables;
    tables.SetRows(c.rows);
    tables.shop->purchased = c.purchased;
    if (c.maxCount >= 0) tables.values->values["shop_recommend_max_count"] = c.maxCount;
    if (c.strategy >= 0) tables.values->values["shop_recommend_normal_strategy"] = c.strategy;
    IAPShopMetasCreator creator;
    std::vector<std::string> expected{"-1"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    expected.push_back("-3");
    expected.push_back("-2");
    EXPECT_EQ(Names(creator.GetCellMetas(true)), expected);
}

const std::vector<Row> kMixed{{"hot_a", 1, "Hot", 9.99f},       {"normal_1", 2, "Normal", 0.99f},
                              {"normal_5", 3, "Normal", 4.99f}, {"normal_9", 4, "Normal", 9.99f},
                              {"anchor_1", 5, "Anchor", 1.99f}, {"anchor_2", 6, "Anchor", 19.99f},
                              {"anchor_3", 7, "Anchor", 6.99f}};

INSTANTIATE_TEST_SUITE_P(
    Shop, Recommended,
    ::testing::Values(
        // Without "shop_recommend_max_count" no product is recommended.
        RecommendCase{"NoMaxCount", kMixed, 0, -1, -1, {}},
        RecommendCase{"MaxCountZero", kMixed, 0, 0, -1, {}},
        // Hot first, no NormalPlus, the Normal nearest above the purchase, the two nearest anchors.
        RecommendCase{"HotPresent", kMixed, 3.0f, 9, -1, {"hot_a", "normal_5", "anchor_3", "anchor_1"}},
        RecommendCase{"HotPresentCut", kMixed, 3.0f, 2, -1, {"hot_a", "normal_5"}},
        // A purchase at exactly a Normal's price: eligible with strategy 1, the next dearer with 0.
        RecommendCase{"EqualPriceStrategy1",
                      {{"normal_1", 1, "Normal", 0.99f},
                       {"normal_5", 2, "Normal", 4.99f},
                       {"normal_9", 3, "Normal", 9.99f}},
                      4.99f,
                      9,
                      1,
                      {"normal_9", "normal_5"}},
        RecommendCase{"EqualPriceStrategy0",
                      {{"normal_1", 1, "Normal", 0.99f},
                       {"normal_5", 2, "Normal", 4.99f},
                       {"normal_9", 3, "Normal", 9.99f}},
                      4.99f,
                      9,
                      0,
                      {"normal_9"}},
        // Every Normal cheaper than the purchase: the dearest Normal, never the Hot of the same
        // price that is listed already.
        RecommendCase{
            "AllNormalsCheaper",
            {{"hot_a", 1, "Hot", 4.99f}, {"normal_1", 2, "Normal", 0.99f}, {"normal_5", 3, "Normal", 4.99f}},
            50.0f,
            9,
            -1,
            {"hot_a", "normal_5"}},
        // Two anchors equally far from the Normal keep their table order; a third, farther, is cut.
        RecommendCase{"EquallyFarAnchors",
                      {{"normal_5", 1, "Normal", 5.0f},
                       {"anchor_far", 2, "Anchor", 20.0f},
                       {"anchor_up", 3, "Anchor", 7.0f},
                       {"anchor_down", 4, "Anchor", 3.0f}},
                      0,
                      9,
                      -1,
                      {"normal_5", "anchor_up", "anchor_down"}},
        // Without a Normal there are no anchors either.
        RecommendCase{"NoNormal", {{"anchor_1", 1, "Anchor", 1.0f}}, 0, 9, -1, {}},
        // A Disabled row is never recommended.
        RecommendCase{"DisabledRow",
                      {{"off", 1, "Disabled", 4.99f}, {"normal_5", 2, "Normal", 5.99f}},
                      4.99f,
                      9,
                      -1,
                      {"normal_5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShopList, FullListKeepsPriorityOrderAndLeavesOutWhatCannotShow) {
    ShopFixture::Tables tables;
    tables.SetRows({{"off", 4, "Disabled", 4.99f},
                    {"coins", 1, "Hot", 0.99f},
                    {"unknown_ui", 2, "Normal", 1.99f, "shop"},
                    {"sold_out", 3, "Normal", 2.99f},
                    {"pack", 3, "Normal", 3.99f, "shop_pack_general_new"},
                    {"missing", 0, "Normal", 1.0f}});
    tables.shop->products["sold_out"]->canBuy = false;
    tables.shop->products.erase("missing");
    IAPShopMetasCreator creator;
    const auto metas = creator.GetCellMetas(false);
    // No "more" row; the Disabled row shows in the full list; an unknown UI type, a group that
    // cannot be bought and one without a product are left out.
    EXPECT_EQ(Names(metas), (std::vector<std::string>{"-1", "coins", "pack", "off", "-2"}));
    EXPECT_EQ(metas[1]->CellType(), 101);
    EXPECT_EQ(metas[2]->CellType(), 102);
}

TEST(ShopList, TheSecondMoreRowDesignFollowsTheClientValue) {
    ShopFixture::Tables tables;
    tables.SetRows({{"coins", 1, "Hot", 0.99f}});
    tables.values->values["shop_recommend_max_count"] = 3;
    tables.values->values["ui_standard_shop"] = 2;
    IAPShopMetasCreator creator;
    EXPECT_EQ(Names(creator.GetCellMetas(true)), (std::vector<std::string>{"-1", "coins", "-4", "-2"}));
}

TEST(ShopList, EachBuildResolvesEveryGroupOnce) {
    ShopFixture::Tables tables;
    tables.SetRows(kMixed);
    tables.values->values["shop_recommend_max_count"] = 3;
    IAPShopMetasCreator creator;
    creator.GetCellMetas(true);
    for (const auto& row : kMixed) EXPECT_EQ(tables.shop->asked[row.group], 1) << row.group;
    creator.GetCellMetas(false);
    for (const auto& row : kMixed) EXPECT_EQ(tables.shop->asked[row.group], 2) << row.group;
}

}  // namespace
