/*
 * Passes story requests on to TileActivityStory and works out what a player has spent on levels.
 * The three routines each make one call, report through the callback and finish without
 * suspending. GetCurLevelCost reads the player's data and leaves the summing to LevelCost, which
 * depends only on its arguments.
 */
#include "modules/configs/story_services.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "state/store/corvane_durnel.h"
#include "story/tile_activity_story.h"

namespace Corvane::AppBootstrap {

engine::Routine ZurStoryService::DownloadActivityRes(Zur::ZurResultCallback<Logic::Object> cb,
                                                     std::int32_t sceneId) {
    TileStory::TileActivityStory::AddNeedDownloadScene(sceneId);
    // The callback runs right after the scene is handed over, with a null first argument and an
    // empty object. Nothing here awaits a download, so the call does not mean that one has
    // finished.
    if (cb) cb(nullptr, Logic::Object());
    co_return;
}

engine::Routine ZurStoryService::PrepareActivityRes(Zur::ZurResultCallback<Logic::Object> cb,
                                                    std::int32_t sceneId) {
    TileStory::TileActivityStory::AddNeedPrepareScene(sceneId);
    if (cb) cb(nullptr, Logic::Object());
    co_return;
}

engine::Routine ZurStoryService::RegisterCurrencyType(Zur::ZurResultCallback<Logic::Object> cb,
                                                      std::int32_t currencyId, std::int32_t uiType) {
    TileStory::TileActivityStory::RegisterCurrencyType(currencyId, uiType);
    if (cb) cb(nullptr, Logic::Object());
    co_return;
}

std::int32_t TileActivityStoryGameService::GetCurLevelCost(std::int32_t startLevel, std::int32_t) const {
    const auto* root = ServerData::Durnel::RootAttr();
    if (!root) return 0;
    const auto& level = root->level();
    // The copy into an ordered map is what lets LevelCost use upper_bound and stop at the current
    // level.
    const std::map<std::int32_t, std::int32_t> costs(level.per_level_cost().begin(),
                                                     level.per_level_cost().end());
    return LevelCost(level.current_level(), costs, startLevel);
}

std::int32_t TileActivityStoryGameService::LevelCost(std::int32_t current,
                                                     const std::map<std::int32_t, std::int32_t>& costs,
                                                     std::int32_t startLevel) {
    if (startLevel >= current) return 0;
    std::int64_t sum = 0;
    // The start level is excluded and the current one included. With start 10, current 13 and
    // costs 10:100, 11:50, 13:70, 14:30, the sum is 50 + 70 = 120; level 12 has no entry and adds
    // nothing.
    for (auto it = costs.upper_bound(startLevel); it != costs.end() && it->first <= current; ++it)
        sum += it->second;
    // Coins spent never exceed what a 32-bit count holds in a sane store; clamp a corrupt one.
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
}

}  // namespace Corvane::AppBootstrap
