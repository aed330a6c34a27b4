/*
 * Checks what the BonusInfo constructor sets from its flow action, and that BonusSourceMap keeps
 * its order.
 */
#include "level/bonus/bonus_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Corvane::Home::BonusSystem::BonusInfo;
using Corvane::Home::BonusSystem::BonusSourceMap;

TEST(BonusInfo, OneSourceShownWithAnimationAndKeptAtColdStartOnlyForStoryRewards) {
    const BonusInfo level("100_20", "level_pass", "ShowLevelFinishReward", "home_page_show");
    ASSERT_EQ(level.BonusMap().size(), 1u);
    EXPECT_EQ(*level.BonusMap().Find("level_pass"), "100_20");
    EXPECT_TRUE(level.NeedAnimation());
    EXPECT_FALSE(level.NeedAnimationWhenColdStart());
    EXPECT_TRUE(BonusInfo("401_1", "story_complete_reward", "ShowMainStoryReward", "home_page_show")
                    .NeedAnimationWhenColdStart());

    // Setting "b" again changes its text from 1 to 3 in its first place, so the order stays b, a:
    // it is neither sorted nor moved to the end.
    BonusSourceMap map;
    map.Set("b", "1");
    map.Set("a", "2");
    map.Set("b", "3");
    std::vector<std::string> order;
    for (const auto& [source, reward] : map) order.push_back(source + reward);
    EXPECT_EQ(order, (std::vector<std::string>{"b3", "a2"}));
}

}  // namespace
