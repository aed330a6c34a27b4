#pragma once
// The game's services for the story event module: scene downloads, preparation and the token
// currency through the story's art, and the coins the player spent on levels for its report.
// Both sit under the bootstrap root, where the module finds them by interface. Main thread only.
#include <cstdint>
#include <map>

#include "core/logic/object.h"
#include "engine/routine.h"
#include "modules/app/zur_callback.h"
#include "modules/app/zur_service.h"

namespace ZurActivityStory::StoryService {

class IStoryService {
public:
    virtual ~IStoryService() = default;
    virtual engine::Routine DownloadActivityRes(Zur::ZurResultCallback<Logic::Object> cb,
                                                std::int32_t sceneId) = 0;
    virtual engine::Routine PrepareActivityRes(Zur::ZurResultCallback<Logic::Object> cb,
                                               std::int32_t sceneId) = 0;
    virtual engine::Routine RegisterCurrencyType(Zur::ZurResultCallback<Logic::Object> cb,
                                                 std::int32_t currencyId, std::int32_t uiType) = 0;
};

class IZurActivityStoryGameService {
public:
    virtual ~IZurActivityStoryGameService() = default;
    // The coins spent on the levels after startLevel up to the current one.
    virtual std::int32_t GetCurLevelCost(std::int32_t startLevel, std::int32_t endLevel) const = 0;
};

}  // namespace ZurActivityStory::StoryService

namespace Corvane::AppBootstrap {

class ZurStoryService final : public Zur::ZurService, public ZurActivityStory::StoryService::IStoryService {
public:
    engine::Routine DownloadActivityRes(Zur::ZurResultCallback<Logic::Object> cb,
                                        std::int32_t sceneId) override;
    engine::Routine PrepareActivityRes(Zur::ZurResultCallback<Logic::Object> cb,
                                       std::int32_t sceneId) override;
    engine::Routine RegisterCurrencyType(Zur::ZurResultCallback<Logic::Object> cb, std::int32_t currencyId,
                                         std::int32_t uiType) override;
};

class TileActivityStoryGameService final
    : public Zur::ZurService,
      public ZurActivityStory::StoryService::IZurActivityStoryGameService {
public:
    // From "level.current_level" and "level.per_level_cost"; endLevel does not enter the sum (the
    // event passes its configured level). 0 before the store is up.
    std::int32_t GetCurLevelCost(std::int32_t startLevel, std::int32_t endLevel) const override;

    // The sum of the costs of every level L with startLevel < L <= current.
    static std::int32_t LevelCost(std::int32_t current, const std::map<std::int32_t, std::int32_t>& costs,
                                  std::int32_t startLevel);
};

}  // namespace Corvane::AppBootstrap
