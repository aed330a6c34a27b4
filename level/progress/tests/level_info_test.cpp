// The level types: rows as the board reads them, the stars of a level type and the replacement
// rules a new level info takes.
#include "level/progress/level_info.h"

#include <gtest/gtest.h>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "state/config/csv_table_source.h"
#include "testing/log/log_recorder.h"

namespace {

using namespace Corvane::Home::Level;

// Both the star table and the replacement source outlive a single test, so the fixture clears the
// singletons before and after each one and installs an empty recorder and table source in between.
class LevelInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged_));
        tables_ = Corvane::Config::CsvTableSource::Install();
    }
    void TearDown() override {
        // The source is static on LevelInfo, so a rule left in place would show up in infos that
        // later tests build.
        LevelInfo::SetReplaceTilesSource(nullptr);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    void SetStars(const std::string& value) {
        // Two filler rows sit between the column names and the one data row.
        tables_->SetTableText("config_server_game",
                              "Key,Value\n-,-\n-,-\nstory_star_level_get_count," + value + "\n");
    }
    // Matches by substring, so a shorter text counts several different messages together.
    int Fatals(const std::string& msg) const {
        int n = 0;
        for (const auto& line : logged_) n += line.fatal && line.msg.find(msg) != std::string::npos;
        return n;
    }

    std::vector<corvane::testing::LoggedLine> logged_;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
};

TEST_F(LevelInfoTest, StarsFollowTheLevelTypeAndBadCountsAreLogged) {
    EXPECT_EQ(LevelInfo::GetLevelStarByLevelType(LevelType::Hard), 1);  // the default {1, 1, 1, 1}
    // One count per level type, split by bars: Hard reads the second (0) and Coin the fourth (2).
    SetStars("3|0|5|2");
    // A count below 1 is logged but still returned as it stands.
    EXPECT_EQ(LevelInfo::GetLevelStarByLevelType(LevelType::Hard), 0);
    EXPECT_EQ(Fatals("Config error: story_star_level_get_count less than 1"), 1);
    EXPECT_EQ(LevelInfo::GetLevelStarByLevelType(LevelType::Coin), 2);
    // MiniGame has no entry of its own in the four and gets 1.
    EXPECT_EQ(LevelInfo::GetLevelStarByLevelType(LevelType::MiniGame), 1);
    SetStars("3|4");
    // With only two counts the list is not used at all: Normal gets 1, not the 3 in its place.
    EXPECT_EQ(LevelInfo::GetLevelStarByLevelType(LevelType::Normal), 1);
    // The shared prefix catches both messages. The 0 is logged on each read of the list, even when
    // the type asked for has a good count.
    EXPECT_EQ(Fatals("Config error: story_star_level_get_count"), 4);  // three low-count reads, one short
}

class FixedRule : public IReplaceTiles {
public:
    bool CanReplaceTiles() const override { return true; }
    std::vector<std::int32_t> GetReplaceTileIds() const override { return {5001}; }
    std::int32_t GetReplaceTileStrategy() const override { return 2; }
};

TEST_F(LevelInfoTest, ANewInfoTakesItsStarsAndTheReplacementsInForce) {
    SetStars("2|3|4|5");
    Corvane::Config::ConfigLevelRawMeta row;
    row.LevelId = "L7";
    row.TemplateId = "T7";
    auto part = std::make_shared<ConfigLevelRow>(row);
    LevelInfo plain(LevelType::SuperHard, {LevelPartInfo(part, 1)}, 0, "k1", 20, 6);
    // SuperHard takes the third count of "2|3|4|5".
    EXPECT_EQ(plain.LevelStar(), 4);
    EXPECT_TRUE(plain.ReplaceTiles().empty());
    ASSERT_EQ(plain.PartInfos().size(), 1u);
    EXPECT_EQ(plain.PartInfos()[0].PartRawMeta()->TemplateId(), "T7");
    EXPECT_EQ(plain.DDALevelStatus(), "k1");

    LevelInfo::SetReplaceTilesSource([] { return ReplaceTilesList{std::make_shared<FixedRule>()}; });
    LevelInfo replaced(LevelType::Normal, {}, 0, "", 20, 6);
    // Asserted, not expected, because the next line indexes the first rule.
    ASSERT_EQ(replaced.ReplaceTiles().size(), 1u);
    EXPECT_EQ(replaced.ReplaceTiles()[0]->GetReplaceTileIds(), std::vector<std::int32_t>{5001});
}

TEST(LevelRowTest, VariantTextsByIndexAndEditorUpdates) {
    Corvane::Config::ConfigLevelRawMeta meta;
    meta.DupPara1 = "one";
    meta.DupPara9 = "nine";
    meta.DupPara10 = "ten";
    ConfigLevelRow row(meta);
    EXPECT_EQ(row.GetDupPara(0), "one");
    EXPECT_EQ(row.GetDupPara(8), "nine");
    // Index 9 is the tenth text itself; indexes outside 0 to 9 fall back to it.
    for (int index : {9, -1, 10, 42}) EXPECT_EQ(row.GetDupPara(index), "ten") << index;
    row.UpdateEditorData("L2", "T2", "4|77|50|6", 3);
    EXPECT_EQ(row.LevelId(), "L2");
    EXPECT_EQ(row.GetDupPara(3), "4|77|50|6");
    // Index 10 has no slot, so the text is dropped while both ids are still updated.
    row.UpdateEditorData("L3", "T3", "lost", 10);
    EXPECT_EQ(row.TemplateId(), "T3");
    EXPECT_EQ(row.GetDupPara(9), "ten");
}

TEST(LevelTypeTest, AnIntegerThatNamesNoTypeIsNormal) {
    EXPECT_EQ(LevelTypeFromInt(3), LevelType::Coin);
    EXPECT_EQ(LevelTypeFromInt(7), LevelType::Normal);
    EXPECT_EQ(LevelTypeFromInt(-1), LevelType::Normal);
}

}  // namespace
