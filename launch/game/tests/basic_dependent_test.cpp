/*
 * Checks what BasicDependent reports from its surroundings: the developer fields that join a fatal
 * record, and the free disk figure. The tests put a fake source in place through a static setter,
 * then ask BasicDependent and compare. Those setters change state shared by the whole process, so
 * the fixture undoes them after each test and points the data path at a temporary directory while
 * it runs.
 */
#include "launch/game/basic_dependent.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "core/pattern/singleton_registry.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/platform/preferences.h"
#include "home/view/disk_utils.h"
#include "story/story_data_manager.h"
#include "testing/temp_dir.h"

namespace {

using Corvane::Home::View::DiskUtils;
using Corvane::Launch::BasicDependent;

// Answers no or zero to each progress question; only currentSceneData can vary. It hands out the
// public scene pointer, which starts null, so a test can install the story first and give it a
// scene later.
class Story final : public TileStory::StoryDataManager {
public:
    bool IsActivitySceneEnable(std::int32_t) const override { return false; }
    bool IsSceneBeenBuilt(std::int32_t) const override { return false; }
    bool IsSceneCompleted(std::int32_t) const override { return false; }
    std::pair<std::int32_t, std::int32_t> GetSceneProgress(std::int32_t) const override { return {0, 0}; }
    std::int32_t GetSceneCanBeBuildCount(std::int32_t, std::int32_t) const override { return 0; }
    std::shared_ptr<const TileStory::SceneData> currentSceneData() const override { return scene; }
    std::shared_ptr<const TileStory::SceneData> scene;
};

class BasicDependentTest : public ::testing::Test {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::AppPaths::SetDataPath(temp / "data");
    }
    void TearDown() override {
        TileStory::StoryDataManager::SetInstance(nullptr);
        DiskUtils::SetReaderForTests(nullptr);
        QxFramework::QxFAppInfo::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }

    // Members are destroyed in reverse order after TearDown, so the engine goes before the
    // directory the data path pointed at.
    corvane::testing::TempDir temp{"basic-dependent"};
    engine::Engine engine;
};

// Before the level manager, the story, the remote configuration and the player state are up,
// a fatal record carries no developer fields at all.
TEST_F(BasicDependentTest, LeavesOutEveryFieldWhoseSourceIsNotReady) {
    BasicDependent dependent;
    const Logic::Dictionary fields = dependent.GetDevCommonField();
    EXPECT_FALSE(fields.ContainsKey("user_level_index"));
    EXPECT_FALSE(fields.ContainsKey("story_current_scene"));
    EXPECT_FALSE(fields.ContainsKey("ab_case_id_list"));
    EXPECT_FALSE(fields.ContainsKey("config_version_code"));
    EXPECT_FALSE(fields.ContainsKey("user_group_tag"));
}

TEST_F(BasicDependentTest, AddsTheStorySceneOnlyWhileThereIsOne) {
    auto story = std::make_shared<Story>();
    TileStory::StoryDataManager::SetInstance(story);
    BasicDependent dependent;
    // An installed story without a scene adds no key, rather than a key holding 0.
    EXPECT_FALSE(dependent.GetDevCommonField().ContainsKey("story_current_scene"));
    auto scene = std::make_shared<TileStory::SceneData>();
    scene->ID = 12;
    story->scene = scene;
    const Logic::Dictionary fields = dependent.GetDevCommonField();
    ASSERT_TRUE(fields.ContainsKey("story_current_scene"));
    const auto* id = fields.Get("story_current_scene").As<std::int32_t>();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(*id, 12);
}

TEST_F(BasicDependentTest, PassesOnTheDiskCheckFigures) {
    DiskUtils::SetReaderForTests([](const std::filesystem::path&) {
        // The first figure is the one reported: 300 * 1024 * 1024 bytes come back as 300.
        return Corvane::Home::View::DiskSpace{std::int64_t{300} * 1024 * 1024,
                                              std::int64_t{900} * 1024 * 1024};
    });
    BasicDependent dependent;
    // Off the main thread nothing is read: the figure says "not read yet".
    EXPECT_EQ(dependent.GetAvailableDisk(), DiskUtils::UnInitSpace);
    QxFramework::QxFAppInfo::Init();  // this thread is the main thread
    EXPECT_EQ(dependent.GetAvailableDisk(), 300);

    // The return type is written out because a body that only throws would deduce void. The
    // failing reader follows a good reading of 300, so ExceptionSpace also shows that the old
    // figure is not reused.
    DiskUtils::SetReaderForTests([](const std::filesystem::path&) -> Corvane::Home::View::DiskSpace {
        throw std::runtime_error("no file system");
    });
    EXPECT_EQ(dependent.GetAvailableDisk(), DiskUtils::ExceptionSpace);
}

}  // namespace
