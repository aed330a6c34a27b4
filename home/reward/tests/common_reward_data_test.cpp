/*
 * Checks how a reward's item list is merged, how its coins and card packs are read, how an item is
 * classed by its id, and how parsed reward text becomes display data with a box and a bubble. The
 * merge cases run on hand-built lists without a fixture, while the display tests need the packaged
 * tables that RewardTest loads first. Both compare lists in one text form, so a mismatch shows
 * ids, amounts and order together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/reward/tests/reward_support.h"

namespace rewardtest {
namespace {

using Corvane::Config::CommonRewardManager;
using Corvane::Data::BoxBubbleShowType;
using Corvane::Data::CommonRewardData;
using Corvane::Data::CommonRewardItemData;

// Items as "id:num" joined by blanks.
std::string Shape(const std::vector<CommonRewardItemData>& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += " ";
        text += std::to_string(item.AssetId);
        text += ":";
        text += std::to_string(item.Num);
    }
    return text;
}

// Keeps the given order and any duplicate ids, so that merging is left entirely to the code under
// test.
CommonRewardData Items(std::vector<std::pair<int, int>> items) {
    CommonRewardData data;
    for (auto [id, num] : items) data.ItemDataList.emplace_back(id, num);
    return data;
}

struct MergeCase {
    // Becomes the suffix of the test's name, so googletest needs it non-empty, unique in the suite
    // and made of letters, digits or underscores.
    const char* name;
    std::vector<std::pair<int, int>> items;
    // Ids stand in order of first appearance, and an amount of zero is kept, as in "1002:0".
    const char* merged;
    const char* coin;  // "" when there is no coin item
    // One entry per pack unit: {1001, 3} and {1001, 1} give four times 1001, while 1002 with
    // amount 0 adds none.
    std::vector<int> packs;
};

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

// Coins and packs are read before MergeItemData runs, so both reads must cope with duplicates
// themselves: 100:50 and 100:30 already have to read as 100:80.
TEST_P(MergeTest, MergesSumsAndCountsPacks) {
    CommonRewardData data = Items(GetParam().items);
    const auto coin = data.GetCoinItemData();
    EXPECT_EQ(coin ? Shape({*coin}) : std::string(), GetParam().coin);
    EXPECT_EQ(data.GetAllCardPackId(), GetParam().packs);
    EXPECT_EQ(data.HasCardPack(), !GetParam().packs.empty());
    const std::string before = Shape(data.ItemDataList);
    data.GetCoinItemData();
    EXPECT_EQ(Shape(data.ItemDataList), before) << "reading the coins leaves the list";
    data.MergeItemData();
    EXPECT_EQ(Shape(data.ItemDataList), GetParam().merged);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MergeTest,
    ::testing::Values(MergeCase{"TwoCoinItems", {{100, 50}, {100, 30}}, "100:80", "100:80", {}},
                      MergeCase{
                          "FirstAppearanceOrder", {{501, 1}, {100, 5}, {501, 2}}, "501:3 100:5", "100:5", {}},
                      MergeCase{"PackUnits",
                                {{1001, 3}, {1000, 2}, {1002, 0}, {1001, 1}},
                                "1001:4 1000:2 1002:0",
                                "",
                                {1001, 1001, 1001, 1001}},
                      MergeCase{"Empty", {}, "", "", {}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// The classes overlap: 708 is a time asset, an extra space prop and a prop, yet not a normal prop.
// The boundary between star and pack lies between 1000 and 1001.
TEST(CommonRewardItemTest, ClassesFollowTheId) {
    const CommonRewardItemData extraSpaceTime(708, 30);
    EXPECT_TRUE(extraSpaceTime.IsTimeAsset());
    EXPECT_TRUE(extraSpaceTime.IsExtraSpaceProp());
    EXPECT_TRUE(extraSpaceTime.IsProp());
    EXPECT_FALSE(extraSpaceTime.IsNormalProp());
    const CommonRewardItemData star(1000, 1);
    EXPECT_TRUE(star.IsCardStar());
    EXPECT_FALSE(star.IsCardPack());
    EXPECT_TRUE(CommonRewardItemData(1001, 1).IsCardPack());
    EXPECT_EQ(static_cast<int>(CommonRewardItemData(1401, 1).Type), 14);
    EXPECT_FALSE(Items({}).GetFirstRewardData());
    EXPECT_EQ(Items({}).GetFirstCardPack(), 0);
    // The first pack is the first in list order, not the lowest id, so 1002 wins over the later
    // 1001; 0 stands for no pack.
    EXPECT_EQ(Items({{100, 1}, {1002, 1}, {1001, 1}}).GetFirstCardPack(), 1002);
}

class DisplayDataTest : public RewardTest {};

TEST_F(DisplayDataTest, ABoxTakesItsBubbleFromTheTable) {
    // The number before the bar is the box id, and the items after it are "id_num" pairs split by
    // semicolons.
    const CommonRewardData box = CommonRewardManager::Instance().TransRewardData(Parse("901|100_50;502_1"));
    EXPECT_EQ(box.BoxId, 901);
    EXPECT_TRUE(box.IsBoxReward());
    EXPECT_EQ(Shape(box.ItemDataList), "100:50 502:1");
    EXPECT_EQ(box.BubbleShowType, BoxBubbleShowType::BubbleWithText);
    EXPECT_EQ(box.BubbleDescLanguageId, 106000);

    // A box first named by an extra reward shows no bubble.
    const CommonRewardData extra =
        CommonRewardManager::Instance().TransRewardData(Parse("100_5"), {Parse("901|200_1")});
    // The main reward names no box, so 901 comes from the extra one, whose items are added behind
    // the main items.
    EXPECT_EQ(extra.BoxId, 901);
    EXPECT_EQ(extra.BubbleShowType, BoxBubbleShowType::None);
    EXPECT_EQ(Shape(extra.ItemDataList), "100:5 200:1");
    EXPECT_FALSE(Logged("has no config_client_asset_show row"));
}

TEST_F(DisplayDataTest, ABoxWithoutItsShowRowIsShownWithoutABubbleAndLogged) {
    // The shipped table less the story box's row, as a remote table might come.
    tables->SetTableText("config_client_asset_show",
                         "AssetId,ResourceFolder,ShowType,ShowNameId,ShowSummaryId\n"
                         "int,string,int,int,int\n-,-,-,-,-\n"
                         "100,icons/coin,1,1,2\n");
    // Reset after the table text is replaced, so that the manager does not answer from rows it
    // read earlier.
    CommonRewardManager::ResetForTests();
    const CommonRewardData box = CommonRewardManager::Instance().TransRewardData(Parse("901|100_50;502_1"));
    EXPECT_EQ(box.BoxId, 901);
    EXPECT_EQ(Shape(box.ItemDataList), "100:50 502:1");
    EXPECT_EQ(box.BubbleShowType, BoxBubbleShowType::None);
    EXPECT_TRUE(Logged("CommonReward box 901 has no config_client_asset_show row"));
}

}  // namespace
}  // namespace rewardtest
