// The Space Race screens' rules apart from the views: the countdown and the box reward the popups
// show, the shopping look's box by grade, what the icon plays since it last showed, and the rank
// popup's background on tall screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/races/space_race/space_race_bg_layout.h"
#include "activities/races/space_race/space_race_icon_view.h"
#include "activities/races/space_race/space_race_popups.h"
#include "activities/races/space_race/tests/space_race_test_support.h"
#include "home/reward/assets_popup_helper.h"
#include "launch/loading/load_asset_path.h"
#include "state/config/csv_table_source.h"

namespace spacetest {

TEST_F(SpaceRaceTest, TheCountdownRunsToTheLoopsEndAndTheBoxShowsTheFirstRanksReward) {
    record->RecordGrade(2);
    Open();
    // The loop ends at midnight a day after tomorrow's start: 36 hours from noon.
    EXPECT_EQ(SpaceRaceTexts::CountdownTime(*race), 36 * 3600);
    SetNow(Start().AddMilliseconds(90500));
    EXPECT_EQ(SpaceRaceTexts::CountdownTime(*race), 36 * 3600 - 91) << "fractions are cut off";
    SetNow(LoopEnd().AddSeconds(5));
    EXPECT_EQ(SpaceRaceTexts::CountdownTime(*race), -5) << "negative once past the end";
    EXPECT_EQ(SpaceRaceTexts::CountdownFinish(), "Finished");
    EXPECT_EQ(SpaceRaceTexts::BoxReward(*race), "100_21") << "the grade's rank 1";
}

TEST_F(SpaceRaceTest, AGradeWithoutRewardRowsHasNoBoxReward) {
    rewards = {RewardRow(1, 0, 0, "", "")};
    Open();
    EXPECT_EQ(SpaceRaceTexts::BoxReward(*race), "");
}

TEST(ShoppingRaceBox, TheBoxFollowsTheGrade) {
    using Corvane::Home::Popup::Assets::BoxFlyType;
    // The box pictures' folders from the packaged table.
    auto tables = Corvane::Config::CsvTableSource::Install();
    tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
    Corvane::Assets::LoadAssetPath::ResetForTests();
    struct Case {
        std::int32_t grade;
        const char* folder;
        BoxFlyType fly;
    };
    const std::vector<Case> cases{{1, "water_race_3", BoxFlyType::WaterRaceBox3},
                                  {2, "water_race_2", BoxFlyType::WaterRaceBox2},
                                  {3, "water_race_1", BoxFlyType::WaterRaceBox1},
                                  {0, "water_race_3", BoxFlyType::WaterRaceBox3},
                                  {4, "water_race_3", BoxFlyType::WaterRaceBox3}};
    for (const auto& c : cases) {
        const auto data = ShoppingRaceBox::Data(c.grade, "100_50");
        EXPECT_TRUE(data.IsBox);
        EXPECT_EQ(data.FlyType, c.fly) << c.grade;
        EXPECT_EQ(data.StartPoint.y, 9);
        EXPECT_EQ(data.ControlPoint.y, 15);
        EXPECT_EQ(data.EndPoint.y, -9);
        ASSERT_EQ(data.Reward.Content.size(), 1u);
        EXPECT_EQ(data.Reward.Content[0].Value, 50);
        // The common atlas, "#", and the box's picture of that name.
        const auto atlas = std::string("Asset_AddressableResources_SpriteAtlas_Common.spriteatlas#");
        EXPECT_NE(data.BoxBodyPath.find(atlas), std::string::npos) << data.BoxBodyPath;
        EXPECT_NE(data.BoxBodyPath.find(c.folder), std::string::npos) << data.BoxBodyPath;
        EXPECT_NE(data.BoxBodyPath.find("imgBoxBody"), std::string::npos);
        EXPECT_NE(data.BoxOpenPath.find("imgBoxLidOpen"), std::string::npos);
        EXPECT_NE(data.BoxClosePath.find("imgBoxLidClose"), std::string::npos);
    }
    Corvane::Assets::LoadAssetPath::ResetForTests();
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
}

TEST(SpaceRaceIconChange, LeadChangesAndALostLevel) {
    struct Case {
        std::int32_t lastRank, nowRank, lastCups, nowCups;
        bool up, down, tip;
    };
    const std::vector<Case> cases{
        {3, 1, 2, 3, true, false, false},     // takes the lead
        {1, 2, 3, 3, false, true, false},     // loses it
        {2, 4, 1, 1, false, false, false},    // moves behind the leader
        {1, 1, 3, 4, false, false, false},    // keeps the lead
        {-1, 1, -1, 0, false, false, false},  // nothing shown yet
        {0, 1, 0, 0, false, false, false},    // a rank of 0 is no lead
        {2, 2, 3, 0, false, false, true},     // a lost level took the cups
        {2, 2, 0, 0, false, false, false},    // they were 0 already
        {1, 3, 3, 0, false, true, true},      // both at once
    };
    for (const auto& c : cases) {
        const auto change = SpaceRaceIconChange::Of(c.lastRank, c.nowRank, c.lastCups, c.nowCups);
        EXPECT_EQ(change.up, c.up) << c.lastRank << "->" << c.nowRank;
        EXPECT_EQ(change.down, c.down) << c.lastRank << "->" << c.nowRank;
        EXPECT_EQ(change.lostTip, c.tip) << c.lastCups << "->" << c.nowCups;
    }
}

TEST(ArtSpaceRaceBgLayout, TallScreensStretchTheBackground) {
    struct Case {
        float height, scale;
    };
    const std::vector<Case> cases{{20, 1}, {25.32f, 1}, {41.32f, 2}, {33.32f, 1.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(ArtSpaceRaceBgLayout::ScaleFor(c.height), c.scale, 1e-5) << c.height;
}

}  // namespace spacetest
