/*
 * Turns the state of the running events into the plain integers that the play screen's top bar
 * works with. Each call looks the bounty treasure up again and falls back to a neutral value when
 * it is absent.
 */
#include "activities/contests/contest_top_bar_events.h"

#include "activities/activity_zur_helper.h"
#include "activities/contests/treasure/treasure_system.h"
#include "state/rules/request.h"

namespace Corvane::Activities::Contests {

namespace {

namespace Rules = ServerData::Requests::ActivityRelated;
using ServerData::Requests::Request;

// Null while the bounty treasure has no system; both callers below check for that.
std::shared_ptr<Rules::Systems::Treasure::TreasureSystem> TileCollectSystem() {
    return Request::GetSystem<Rules::Systems::Treasure::TreasureSystem>(Rules::ActivityType::BountyTreasure);
}

}  // namespace

std::int32_t ContestTopBarEvents::TopActivityType() {
    return ActivityZurHelper::TopActivityType();
}

std::int32_t ContestTopBarEvents::TileCollectEventState() {
    auto info = Request::GetInfo<Rules::System::Interface::IInfo>(Rules::ActivityType::BountyTreasure);
    // A missing event reports 0, so the caller needs no separate check for it.
    return info ? static_cast<std::int32_t>(info->GetState()) : 0;
}

// Null tasks are skipped, so a position in the result may differ from the position in GetAllTasks.
std::vector<std::int32_t> ContestTopBarEvents::TileCollectTaskStates() {
    std::vector<std::int32_t> states;
    if (auto system = TileCollectSystem())
        for (const auto& task : system->GetAllTasks())
            if (task) states.push_back(static_cast<std::int32_t>(task->GetTaskState()));
    return states;
}

std::int32_t ContestTopBarEvents::GetTileMultiplier(Home::Level::LevelType levelType) {
    auto system = TileCollectSystem();
    // A factor of 1 leaves the tile count unchanged when no event runs.
    return system ? system->GetTileMultiplier(static_cast<std::int32_t>(levelType)) : 1;
}

}  // namespace Corvane::Activities::Contests
