// The story event config: which story events are offered, what each answers from its rows,
// the live scene, level, purchase and art questions, and the process-wide product list.
#include "modules/configs/story_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "modules/configs/tests/configs_support.h"

namespace configstest {
namespace {

using Corvane::AppBootstrap::TileZurActivityStoryConfig;

// Event scenes by id: enabled ones, and fixed answers for the rest.
class Scenes final : public TileStory::StoryDataManager {
public:
    explicit Scenes(std::set<int> enabled) : enabled_(std::move(enabled)) {}
    // An id outside the set counts as disabled, so an empty set disables every scene.
    bool IsActivitySceneEnable(std::int32_t sceneId) const override { return enabled_.count(sceneId) > 0; }
    // Does not look at the enabled set: scene 501 stays built even when a test leaves it out, so
    // enabling and building can be checked apart.
    bool IsSceneBeenBuilt(std::int32_t sceneId) const override { return sceneId == 501; }
    bool IsSceneCompleted(std::int32_t) const override { return false; }
    std::pair<std::int32_t, std::int32_t> GetSceneProgress(std::int32_t sceneId) const override {
        return {sceneId == 501 ? 4 : 0, 9};
    }
    std::int32_t GetSceneCanBeBuildCount(std::int32_t sceneId, std::int32_t currencyType) const override {
        // Both arguments have to match, so an answer of 2 also shows that the config passed its
        // own scene id and its own currency type.
        return sceneId == 501 && currencyType == 9001 ? 2 : 0;
    }

private:
    std::set<int> enabled_;
};

// The event art check, answering at once or after 0.2 seconds.
class Art final : public TileStory::TileActivityStory {
public:
    explicit Art(bool slow) : slow_(slow) {}
    engine::Routine ResReady(std::int32_t, std::function<void(bool)> cb) override {
        // Read once: the routine may outlive this check once the wait has given up.
        const bool wait = slow_;
        // A steady clock keeps the wait at 200 ms even if the system time is changed. When the
        // check is not slow the loop is skipped and the answer comes without yielding a frame.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (wait && std::chrono::steady_clock::now() < until) co_yield engine::NextFrame;
        // The answer is true in the slow case as well, so a config that reports false there did so
        // because its wait ran out and not because of the answer.
        cb(true);
    }

private:
    bool slow_;
};

class StoryConfigTest : public ConfigsTest {
protected:
    void SetUp() override {
        ConfigsTest::SetUp();
        // Set before any config is made, because the scenes enabled at that moment decide which
        // events are offered.
        TileStory::StoryDataManager::SetInstance(std::make_shared<Scenes>(std::set<int>{501, 502}));
    }
};

TEST_F(StoryConfigTest, TheSwitchedOnEventWithAnEnabledSceneIsOfferedWithItsRows) {
    // The product list belongs to the process and may already hold entries from earlier tests. Its
    // length beforehand is the baseline, so the check does not depend on test order.
    const std::size_t listed = TileZurActivityStoryConfig::GetAllProductIds().size();
    auto& config = Make<TileZurActivityStoryConfig>();
    // 96 is switched off; its product is listed all the same.
    ASSERT_EQ(config.ActivityStoryConfigs().size(), 1u);
    const auto& ids = TileZurActivityStoryConfig::GetAllProductIds();
    // Has to be an ASSERT: the next line indexes the two new entries, at listed and listed + 1,
    // and would read past the end if they were absent.
    ASSERT_EQ(ids.size(), listed + 2);
    EXPECT_EQ(ids[listed] + "|" + ids[listed + 1], "harbour_pack|orchard_pack");

    const auto& story = *config.ActivityStoryConfigs()[0];
    EXPECT_EQ(story.ActivityId(), 95);
    EXPECT_EQ(story.Name(), "Harbour Lights");
    EXPECT_EQ(Text(std::vector<int>{static_cast<int>(story.IconLocation()), story.IconPriority()}), "1|12");
    EXPECT_EQ(story.UiType(), "harbour");
    EXPECT_EQ(Text(std::vector<int>{story.CurrencyType(), story.CurrencyUiType(), story.CurrencyName()}),
              "9001|2|154020");
    EXPECT_EQ(story.StartTime() + "-" + story.EndTime(), "20250101-20250115");
    // The anchor's number, 9001, is the same as the event's currency type checked above.
    EXPECT_EQ(story.ArtAnchorType(), ZurActivityStoryInterface::ArtAnchorType::ActivityIconStory9001);
    EXPECT_EQ(story.RemainStep1Priority(), 0);
    EXPECT_EQ(story.ProductGroupId() + "/" + story.ProductId(), "harbour/harbour_pack");
    EXPECT_EQ(Text(story.TileIds()), "101|102|103");  // "x" is no tile id
    EXPECT_EQ(story.TileStrategy(), 1);
    EXPECT_EQ(Text(story.TokenTileMultiplier()), "1|2|3|4");
    EXPECT_EQ(story.TokenTileIntervalLevel(), 3);
    EXPECT_EQ(story.SceneId(), 501);
    EXPECT_EQ(Text(story.RewardStrList()), "100_100|503_1");
}

TEST_F(StoryConfigTest, AnEventWhoseSceneIsDisabledOrThatLacksARowIsNotOffered) {
    TileStory::StoryDataManager::SetInstance(nullptr);  // the stand-in: no event scenes
    EXPECT_TRUE(Make<TileZurActivityStoryConfig>().ActivityStoryConfigs().empty());

    // Scene 501 is enabled again so that the missing entrance row is the only thing left that can
    // keep event 95 out.
    TileStory::StoryDataManager::SetInstance(std::make_shared<Scenes>(std::set<int>{501}));
    // The replacement has column names, two lines of dashes and a single row, for 96, so event 95
    // finds nothing. It must be in place before the config is made.
    Replace("config_client_activity_entrance", "ActivityType,Location,Priority\n-\n-\n96,1,1\n");
    EXPECT_TRUE(Make<TileZurActivityStoryConfig>().ActivityStoryConfigs().empty());
    // The missing row leaves the event out and is logged exactly once; making the config still
    // succeeds.
    EXPECT_EQ(Fatal("story event 95 has no entrance row").size(), 1u);
}

TEST_F(StoryConfigTest, WithoutTokenSettingsTheMultipliersAreOnes) {
    // Only an unrelated key remains, so the token settings are absent. The multiplier list keeps
    // its four entries, each 1 in place of 1|2|3|4, and the interval falls from 3 to 0.
    Replace("config_server_game", "Key,Value\n-\n-\nlife_max_count,5\n");
    const auto& story = *Make<TileZurActivityStoryConfig>().ActivityStoryConfigs().at(0);
    EXPECT_EQ(Text(story.TokenTileMultiplier()), "1|1|1|1");
    EXPECT_EQ(story.TokenTileIntervalLevel(), 0);
}

TEST_F(StoryConfigTest, SceneLevelAndPurchaseQuestionsAreAnsweredLive) {
    // This one story object serves the whole test. Scenes, level and purchases are changed after
    // it is made, so a value copied at construction would fail the later checks.
    const auto& story = *Make<TileZurActivityStoryConfig>().ActivityStoryConfigs().at(0);
    EXPECT_TRUE(story.SceneEnable());
    EXPECT_TRUE(story.SceneBeenBuilt());
    EXPECT_FALSE(story.SceneCompleted());
    EXPECT_EQ(story.SceneBuildProgress(), std::make_pair(4, 9));
    EXPECT_EQ(story.CanBeBuildActionCount(), 2);
    TileStory::StoryDataManager::SetInstance(std::make_shared<Scenes>(std::set<int>{}));
    EXPECT_FALSE(story.SceneEnable());

    EXPECT_TRUE(story.LevelEnable());
    SetLevel(9);
    EXPECT_FALSE(story.LevelEnable());
    EXPECT_EQ(story.CurLevel(), 9);

    EXPECT_EQ(story.BuyProductCount(), 0);
    (*storetest::Root().mutable_iap()->mutable_products_count())["harbour_pack"] = 2;
    // The count is looked up under the story's product id, harbour_pack, and an id with no entry
    // in the store reads as 0.
    EXPECT_EQ(story.BuyProductCount(), 2);
}

TEST_F(StoryConfigTest, TheArtIsReadyOnlyWhenTheCheckAnswersWithinTheLimit) {
    const auto& story = *Make<TileZurActivityStoryConfig>().ActivityStoryConfigs().at(0);
    EXPECT_FALSE(story.ActivityResReady());  // the stand-in: no event art yet
    TileStory::TileActivityStory::SetInstance(std::make_shared<Art>(false));
    EXPECT_TRUE(story.ActivityResReady());
    TileStory::TileActivityStory::SetInstance(std::make_shared<Art>(true));
    // Art answers true after 200 ms, so false here means the config stopped waiting before that.
    // Raising its limit beyond 0.2 seconds would turn this check around.
    EXPECT_FALSE(story.ActivityResReady());
}

}  // namespace
}  // namespace configstest
