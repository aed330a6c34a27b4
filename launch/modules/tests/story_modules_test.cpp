/*
 * Drives the two story launch modules and StoryConfig against a fake story installed as the shared
 * instance. The fake counts its initialisation and keeps the finish function of the cold-start
 * preparation, so a test decides when, or whether, the preparation ends. Tests about the order
 * within frames step the routine with MoveNext and RunFrames themselves, and the others leave that
 * to Run. The configuration values come from table text written per test, and StoryConfig has to
 * look them up again at each call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time.h"
#include "launch/modules/core_provider.h"
#include "launch/modules/main_story_launch_modules.h"
#include "launch/modules/story_config.h"
#include "launch/modules/tests/modules_support.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "story/story_data_manager.h"
#include "story/tile_activity_story.h"

namespace modulestest {
namespace {

using Corvane::Launch::MainStoryLaunchModule;
using Corvane::Launch::MainStoryLaunchPrepareModule;
using Corvane::Launch::StoryConfig;

// A story that records what the launch asks of it and keeps the cold-start preparation open
// until the test ends it.
class Story final : public TileStory::StoryDataManager {
public:
    bool IsActivitySceneEnable(std::int32_t) const override { return false; }
    bool IsSceneBeenBuilt(std::int32_t) const override { return false; }
    bool IsSceneCompleted(std::int32_t) const override { return false; }
    std::pair<std::int32_t, std::int32_t> GetSceneProgress(std::int32_t) const override { return {0, 0}; }
    std::int32_t GetSceneCanBeBuildCount(std::int32_t, std::int32_t) const override { return 0; }
    // The timeout is noted and not enforced here, so the bound of six seconds seen in the tests
    // has to come from the module's own wait.
    void PrepareResOnColdStartWithTimeout(float timeout, std::function<void()> onFinish) override {
        timeouts.push_back(timeout);
        prepared = std::move(onFinish);
    }

    int inits = 0;
    std::vector<float> timeouts;
    // Empty until the module asks for the preparation; calling it plays the completion.
    std::function<void()> prepared;

protected:
    // Reached through the base class when the story is initialised; the tests do not call it.
    void OnInit() override { ++inits; }
};

class Event final : public TileStory::TileActivityStory {
public:
    // Calls back within the call itself and returns an empty routine, so the caller has no step to
    // wait for.
    engine::Routine ResReady(std::int32_t, std::function<void(bool)> cb) override {
        if (cb) cb(true);
        return {};
    }
    void Init() override { ++inits; }
    int inits = 0;
};

class StoryModulesTest : public ModulesTest {
protected:
    void SetUp() override {
        ModulesTest::SetUp();
        TileStory::StoryDataManager::SetInstance(story);
    }
    void TearDown() override {
        // The instances and the maker are static and would otherwise be met by the next test.
        TileStory::StoryDataManager::SetInstance(nullptr);
        TileStory::TileActivityStory::SetMaker(nullptr);
        TileStory::TileActivityStory::SetInstance(nullptr);
        ModulesTest::TearDown();
    }
    // Sets the text of the whole game table: a header, a row of types, a row of dashes, then the
    // given rows. A row needs the key and five values, as in "movie_volume,35,35,35,35,35". The
    // tests repeat one value in all five, so the result does not depend on which column is read.
    void GameValues(const std::string& rows) {
        tables->SetTableText(
            "config_client_game",
            "Key,Value,U0_0,U1_0,U2_0,U0_2\nstring,string,string,string,string,string\n-,-,-,-,-,-\n" + rows);
    }

    std::shared_ptr<Story> story = std::make_shared<Story>();
    // Installed while the fixture is constructed, so it is in place before SetUp runs.
    std::shared_ptr<Corvane::Config::CsvTableSource> tables = Corvane::Config::CsvTableSource::Install();
};

TEST_F(StoryModulesTest, StoryOffEndsInTheSameFrameWithoutTheStory) {
    GameValues("story_switch,F,F,F,F,F\n");
    MainStoryLaunchModule module;
    EXPECT_EQ(module.Uid(), "MainStory");
    // Run moves one frame for each step that asks to wait, so an unchanged frame count means the
    // routine ended at its first step.
    const auto frame = engine::Time::FrameCount();
    Run(module);
    EXPECT_EQ(engine::Time::FrameCount(), frame);
    EXPECT_EQ(module.State(), LaunchState::Success);
    EXPECT_EQ(Calls(module), 1);
    EXPECT_EQ(story->inits, 0);
    EXPECT_EQ(story->Provider(), nullptr);
}

TEST_F(StoryModulesTest, StoryOnHandsOverTheAdaptersAndReportsAFrameLater) {
    MainStoryLaunchModule module;
    // Stepped by hand, because Run would go straight past the frame that lies between the Success
    // state and the callback.
    module.State(LaunchState::Ongoing);
    engine::Routine routine = module.DoLaunchCoroutine(Recorder());
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(module.State(), LaunchState::Success);
    EXPECT_EQ(Calls(module), 0) << "the callback waits a frame";
    EXPECT_EQ(story->inits, 1);
    // Each cast gives null for a missing adapter as well as for one of another type, so one check
    // covers both.
    EXPECT_NE(std::dynamic_pointer_cast<Corvane::Launch::CoreProvider>(story->Provider()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<StoryConfig>(story->Config()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TileStory::StoryStarController>(story->StarController()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TileStory::StoryReporter>(story->Reporter()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TileStory::StoryRouter>(story->Router()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TileStory::StoryDataHandler>(story->DataHandler()), nullptr);
    engine.RunFrames(1);
    // The second step has nothing left but to report: it ends the routine and the count goes from
    // 0 to 1.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(Calls(module), 1);
}

TEST_F(StoryModulesTest, PreparationEndsTheModuleTheFrameItIsDone) {
    MainStoryLaunchPrepareModule module;
    EXPECT_EQ(module.Uid(), "MainStoryLaunchPrepareModule");
    module.State(LaunchState::Ongoing);
    engine::Routine routine = module.DoLaunchCoroutine(Recorder());
    EXPECT_TRUE(routine.MoveNext());
    // The module passes its bound on to the story, in seconds, and asks just once.
    EXPECT_EQ(story->timeouts, (std::vector<float>{6}));
    engine.RunFrames(1);
    // Still waiting, since nothing has called the finish function yet.
    EXPECT_TRUE(routine.MoveNext());
    ASSERT_TRUE(story->prepared);
    // From here the module may take no extra frame: the very next step has to end the routine.
    story->prepared();
    engine.RunFrames(1);
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(module.State(), LaunchState::Success);
    EXPECT_EQ(Calls(module), 1);
}

TEST_F(StoryModulesTest, PreparationHoldsTheLaunchAtMostSixSeconds) {
    MainStoryLaunchPrepareModule module;
    const double started = engine::Time::UnscaledTime();
    Run(module);  // the story never calls back
    EXPECT_EQ(module.State(), LaunchState::Success);
    EXPECT_EQ(Calls(module), 1);
    const double waited = engine::Time::UnscaledTime() - started;
    EXPECT_GE(waited, 6.0);
    // The wait can only end on a frame, so two frames of 1/60 second are allowed on top, about
    // 6.033 seconds in all. Six seconds are 360 such frames, well below the 600 after which Run
    // gives up and fails the module.
    EXPECT_LT(waited, 6.0 + 2.0 / 60);
    // A completion after the bound changes nothing.
    ASSERT_TRUE(story->prepared);
    story->prepared();
    EXPECT_EQ(module.State(), LaunchState::Success);
    EXPECT_EQ(Calls(module), 1);
}

TEST_F(StoryModulesTest, TheStandInStoryIsPreparedAtOnce) {
    // Removes the fake put in by SetUp, which would keep the preparation open. The default story
    // finishes it within the first step, so no frame passes.
    TileStory::StoryDataManager::SetInstance(nullptr);
    MainStoryLaunchPrepareModule module;
    const auto frame = engine::Time::FrameCount();
    Run(module);
    EXPECT_EQ(engine::Time::FrameCount(), frame);
    EXPECT_EQ(Calls(module), 1);
}

TEST_F(StoryModulesTest, AfterLaunchStartsTheStoryEvent) {
    auto event = std::make_shared<Event>();
    // The maker hands out the test's own event, so its count can be read after the launch code has
    // started it.
    TileStory::TileActivityStory::SetMaker([event] { return event; });
    MainStoryLaunchPrepareModule module;
    module.AfterLaunch();
    EXPECT_EQ(event->inits, 1);
    bool ready = false;
    // The routine is not stepped here: the event calls back inside this call, so `ready` has to be
    // true at once.
    auto routine = TileStory::TileActivityStory::IsActivityStoryResReady(1, [&ready](bool r) { ready = r; });
    EXPECT_TRUE(ready) << "the started event answers for the story";
}

TEST_F(StoryModulesTest, StoryConfigDefaultsWithoutValues) {
    // No rows were given to the game table, so each getter has to answer with its own default.
    StoryConfig config;
    EXPECT_FALSE(config.StoryNewEditorSwitch());
    EXPECT_EQ(config.StoryActionIconClickRange(), 120);
    EXPECT_FALSE(config.StoryRedHighlightSwitch());
    EXPECT_FALSE(config.StoryVideoSwitch());
    EXPECT_TRUE(config.StoryAudioOnlyInInteractiveView());
    EXPECT_EQ(config.StoryInteractiveViewType(), 1);
    EXPECT_TRUE(config.StorySceneAnimeSwitch());
    EXPECT_FALSE(config.StoryCompleteRateSwitch());
    EXPECT_TRUE(config.StorySwitch());
    EXPECT_EQ(config.StoryActionShowNum(), 1);
    EXPECT_FLOAT_EQ(config.StoryVideoVolume(), 0.6f);
    EXPECT_FALSE(config.StoryDialogSwitch());
    EXPECT_FLOAT_EQ(config.StoryScriptSpeed(), 22);
    EXPECT_FLOAT_EQ(config.StoryScriptTitleSize(), 4.5f);
    EXPECT_FLOAT_EQ(config.StoryScriptDialogueSize(), 4.8f);
    EXPECT_FLOAT_EQ(config.StoryScriptBlackBackground(), 30);
    EXPECT_FALSE(config.StorySceneValueTestSwitch());
    EXPECT_TRUE(config.StoryValueTestScene().empty());
    EXPECT_EQ(config.StoryGameBgUrl(), "");
    EXPECT_TRUE(config.StorySceneRawMetas().empty());
    EXPECT_TRUE(config.StoryActionRawMetas().empty());
    EXPECT_TRUE(config.StoryDialogRawMetas().empty());
}

TEST_F(StoryModulesTest, StoryConfigReadsTheValuesAndTablesAfresh) {
    const char* built = std::getenv("CORVANE_CONTENT_DIR");
    // The packaged tables are required: without the variable the test fails instead of being
    // passed over.
    ASSERT_TRUE(built && *built);
    ASSERT_GT(tables->LoadFolder(fs::path(built) / "config_tables"), 0u);
    // Set after the folder is loaded, so that a packaged table of the same name cannot replace
    // these rows.
    GameValues(
        "home_story_scene_audio_switch,T,T,T,T,T\nmovie_volume,35,35,35,35,35\n"
        "story_script_title_size,5.25,5.25,5.25,5.25,5.25\nstory_value_test_scene,3|4,3|4,3|4,3|4,3|4\n"
        "story_scene_bg_release_url,https://cdn/rel,https://cdn/rel,https://cdn/rel,https://cdn/rel,https://"
        "cdn/rel\n"
        "story_scene_bg_debug_url,https://cdn/dbg,https://cdn/dbg,https://cdn/dbg,https://cdn/dbg,https://"
        "cdn/dbg\n");
    StoryConfig config;
    // The getter answers the opposite of its switch: home_story_scene_audio_switch is T, so this
    // is false, while without a row it is true.
    EXPECT_FALSE(config.StoryAudioOnlyInInteractiveView());
    // The table holds a percentage and the getter a fraction: 35 becomes 0.35, and 80 further down
    // becomes 0.8.
    EXPECT_FLOAT_EQ(config.StoryVideoVolume(), 0.35f);
    EXPECT_FLOAT_EQ(config.StoryScriptTitleSize(), 5.25f);
    // The bar separates the entries, so "3|4" gives two strings.
    EXPECT_EQ(config.StoryValueTestScene(), (std::vector<std::string>{"3", "4"}));
    // The settings written by SetUp name no ConfigType, which selects the release address; "debug"
    // selects the other one below.
    EXPECT_EQ(config.StoryGameBgUrl(), "https://cdn/rel");

    const auto scenes = config.StorySceneRawMetas();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].Id, 1);
    EXPECT_EQ(scenes[0].SceneResourceUrl, "scenes/garden");
    EXPECT_EQ(scenes[0].SceneCompleteDes, 3);
    EXPECT_EQ(scenes[0].SceneCompleteRewardId, "901|100_200");
    EXPECT_EQ(scenes[0].GameBg, "game_garden");
    EXPECT_TRUE(scenes[0].SceneSwitch);
    EXPECT_EQ(scenes[0].Type, 0);
    const auto actions = config.StoryActionRawMetas();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1].Id, 2);
    EXPECT_EQ(actions[1].StarCount, 2);
    EXPECT_EQ(actions[1].PreAction, "1");
    EXPECT_EQ(actions[1].ActionIcon, "brush");
    const auto dialogs = config.StoryDialogRawMetas();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].DialogId, "d1");
    EXPECT_EQ(dialogs[0].ScriptType, 1);
    EXPECT_EQ(dialogs[0].ScriptShow, "left");

    // A later update is read at the next call.
    Settings(R"({"ConfigType": "debug"})");
    // The same config object is asked again, so it must not hold on to an answer from before the
    // settings or the table changed.
    EXPECT_EQ(config.StoryGameBgUrl(), "https://cdn/dbg");
    GameValues("movie_volume,80,80,80,80,80\n");
    EXPECT_FLOAT_EQ(config.StoryVideoVolume(), 0.8f);
}

}  // namespace
}  // namespace modulestest
