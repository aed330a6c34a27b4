#pragma once
// The story switched on, with a scene in progress whose build points cost ten stars each, for
// the home page's story button tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/routine.h"
#include "story/star_data_control.h"
#include "story/story_data_manager.h"
#include "story/story_view_service.h"

namespace homestory {

// The story switched on; its scenes and stars are the test's.
struct OpenStory final : TileStory::StoryViewService {
    bool IsOpen() const override { return true; }
    void InitParam(engine::GameObject*, engine::GameObject*, std::function<void(bool)>, std::function<void()>,
                   std::function<void(bool)>) override {}
    void InitStoryModeView(engine::Transform*, std::function<void()>) override {}
    void ShowStory() override {}
    void ReleaseStoryView() override {}
    engine::Routine OnActStoryTriggerEnter() override {
        ++storyTaps;
        return {};
    }
    static inline int storyTaps = 0;
};

// Every build action costs ten stars; three of its eight are done.
struct TenStarScene final : TileStory::SceneData {
    TenStarScene() { isSceneShown = true; }
    std::int32_t GetCanFinishCount(std::int32_t stars) const override { return stars / 10; }
    std::int32_t FinishedActionCount() const override { return 3; }
    std::int32_t ActionCount() const override { return 8; }
    bool IsSceneEntered() const override { return entered; }
    bool entered = false;
};

// A story in progress unless the test says otherwise: its current scene and one more.
struct StoryWithScene final : TileStory::StoryDataManager {
    std::shared_ptr<const TileStory::SceneData> currentSceneData() const override { return scene; }
    std::vector<std::shared_ptr<const TileStory::SceneData>> GetAllScenes() const override {
        return {scene, next};
    }
    bool IsAllSceneFinished() const override { return allDone; }
    bool NextSceneNeedUnlock() const override { return needUnlock; }
    bool IsActivitySceneEnable(std::int32_t) const override { return false; }
    bool IsSceneBeenBuilt(std::int32_t) const override { return false; }
    bool IsSceneCompleted(std::int32_t) const override { return false; }
    std::pair<std::int32_t, std::int32_t> GetSceneProgress(std::int32_t) const override { return {0, 0}; }
    std::int32_t GetSceneCanBeBuildCount(std::int32_t, std::int32_t) const override { return 0; }

    std::shared_ptr<TenStarScene> scene = std::make_shared<TenStarScene>();
    std::shared_ptr<TenStarScene> next = std::make_shared<TenStarScene>();
    bool allDone = false;
    bool needUnlock = false;
};

// Opens the story with `stars` story stars until the guard goes.
struct StoryOpened {
    StoryOpened(std::shared_ptr<StoryWithScene> story, std::int32_t stars) {
        TileStory::StoryViewService::SetMaker([] { return std::make_unique<OpenStory>(); });
        TileStory::StoryDataManager::SetInstance(std::move(story));
        TileStory::StarDataControl::SetSource([stars] { return stars; });
    }
    ~StoryOpened() {
        TileStory::StoryViewService::SetMaker(nullptr);
        TileStory::StoryDataManager::SetInstance(nullptr);
        TileStory::StarDataControl::SetSource(nullptr);
    }
    StoryOpened(const StoryOpened&) = delete;
    StoryOpened& operator=(const StoryOpened&) = delete;
};

}  // namespace homestory
