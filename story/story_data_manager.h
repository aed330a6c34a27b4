#pragma once
// The story's data: its host adapters, the scenes of the story and of the story events, and the
// resources a cold start needs. Story mode is not built yet: until it is,
// StoryDataManagerStandIn answers as a story without scenes (no current scene, nothing to
// prepare, so the cold-start preparation ends at once).
//
//   TileStory::StoryDataManager::Instance().Init(provider, config, stars, reporter, router, data);
//   bool open = TileStory::StoryDataManager::Instance().IsActivitySceneEnable(sceneId);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "story/i_core_provider.h"
#include "story/i_story_config.h"
#include "story/story_adapters.h"

namespace TileStory {

struct SceneData {
    virtual ~SceneData() = default;
    // Build actions of the scene that the player can finish with `stars`; none until story
    // mode is built.
    virtual std::int32_t GetCanFinishCount(std::int32_t /*stars*/) const { return 0; }
    // The scene's finished build actions and all of them.
    virtual std::int32_t FinishedActionCount() const { return 0; }
    virtual std::int32_t ActionCount() const { return 0; }
    // The player has opened this scene's build view.
    virtual bool IsSceneEntered() const { return false; }

    std::int32_t ID = 0;
    // The scene has been drawn behind the home page.
    bool isSceneShown = false;
};

class StoryDataManager {
public:
    virtual ~StoryDataManager() = default;

    // Keeps the host adapters, then builds the scene lists (OnInit).
    void Init(std::shared_ptr<ICoreProvider> provider, std::shared_ptr<IStoryConfig> storyConfig,
              std::shared_ptr<IStoryStarController> starController,
              std::shared_ptr<IStoryReporter> storyReporter, std::shared_ptr<IStoryRouter> storyRouter,
              std::shared_ptr<IStoryDataHandler> storyDataHandler);
    const std::shared_ptr<ICoreProvider>& Provider() const { return provider_; }
    const std::shared_ptr<IStoryConfig>& Config() const { return storyConfig_; }
    const std::shared_ptr<IStoryStarController>& StarController() const { return starController_; }
    const std::shared_ptr<IStoryReporter>& Reporter() const { return storyReporter_; }
    const std::shared_ptr<IStoryRouter>& Router() const { return storyRouter_; }
    const std::shared_ptr<IStoryDataHandler>& DataHandler() const { return storyDataHandler_; }

    // Rebuilds the scene lists from the player state (after the server copy replaced it).
    virtual void OnStoryUserDataChanged() {}
    // Calls `onFinish` once: at the end of the preparation or after `timeout` seconds, whichever
    // comes first; at once when the story is off or has nothing to prepare.
    virtual void PrepareResOnColdStartWithTimeout(float /*timeout*/, std::function<void()> onFinish) {
        if (onFinish) onFinish();
    }
    // The current story scene; null when there is none.
    virtual std::shared_ptr<const SceneData> currentSceneData() const { return nullptr; }
    // Every main scene, in story order.
    virtual std::vector<std::shared_ptr<const SceneData>> GetAllScenes() const { return {}; }
    // Every main scene is finished; true for a story without scenes.
    virtual bool IsAllSceneFinished() const { return true; }
    // The current scene is finished and the next one waits to be unlocked; never once all are.
    virtual bool NextSceneNeedUnlock() const { return false; }

    // An event scene with that id exists and its scene row is switched on.
    virtual bool IsActivitySceneEnable(std::int32_t sceneId) const = 0;
    // The event scene exists and is finished or has at least one build action done.
    virtual bool IsSceneBeenBuilt(std::int32_t sceneId) const = 0;
    // The event scene exists and is finished.
    virtual bool IsSceneCompleted(std::int32_t sceneId) const = 0;
    // Finished build actions and all build actions; (0, 0) for a scene that does not exist.
    virtual std::pair<std::int32_t, std::int32_t> GetSceneProgress(std::int32_t sceneId) const = 0;
    // Build actions the player can finish with the current count of that currency.
    virtual std::int32_t GetSceneCanBeBuildCount(std::int32_t sceneId, std::int32_t currencyType) const = 0;

    // The story data; a StoryDataManagerStandIn until one is set.
    static StoryDataManager& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<StoryDataManager> manager);

protected:
    virtual void OnInit() {}

private:
    std::shared_ptr<ICoreProvider> provider_;
    std::shared_ptr<IStoryConfig> storyConfig_;
    std::shared_ptr<IStoryStarController> starController_;
    std::shared_ptr<IStoryReporter> storyReporter_;
    std::shared_ptr<IStoryRouter> storyRouter_;
    std::shared_ptr<IStoryDataHandler> storyDataHandler_;
};

class StoryDataManagerStandIn final : public StoryDataManager {
public:
    bool IsActivitySceneEnable(std::int32_t) const override { return false; }
    bool IsSceneBeenBuilt(std::int32_t) const override { return false; }
    bool IsSceneCompleted(std::int32_t) const override { return false; }
    std::pair<std::int32_t, std::int32_t> GetSceneProgress(std::int32_t) const override { return {0, 0}; }
    std::int32_t GetSceneCanBeBuildCount(std::int32_t, std::int32_t) const override { return 0; }
};

}  // namespace TileStory
