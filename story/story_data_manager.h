#pragma once
// What the story event reads of the story's event scenes. Story mode is not built yet: until it
// is, StoryDataManagerStandIn answers as a story without event scenes.
//
//   bool open = TileStory::StoryDataManager::Instance().IsActivitySceneEnable(sceneId);
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <utility>

namespace TileStory {

class StoryDataManager {
public:
    virtual ~StoryDataManager() = default;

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
