/*
 * Answers two questions about a single tile from the live events: whether the flower festival
 * collects it and which currency the story event gives for it. Nothing is cached, so an answer can
 * change as soon as an event's state does.
 */
#include "activities/contests/contest_bag_collect_events.h"

#include "activities/contests/flower_festival/flower_festival_system.h"
#include "state/rules/request.h"
#include "story/tile_activity_story.h"

namespace Corvane::Activities::Contests {

namespace {

namespace Rules = ServerData::Requests::ActivityRelated;
using ServerData::Requests::Request;

}  // namespace

bool ContestBagCollectEvents::FlowerFestivalCollects(std::int32_t tileId) {
    // The event runs only while the manager holds both its info and its system.
    if (!Request::GetInfo<Rules::System::Interface::IInfo>(Rules::ActivityType::FlowerFestival)) return false;
    auto flowers = Request::GetSystem<Rules::Systems::FlowerFestival::FlowerFestivalSystem>(
        Rules::ActivityType::FlowerFestival);
    // The null check has to come first. A listed flower tile still gives false once the event can
    // no longer collect.
    return flowers && flowers->CanCollect() && flowers->IsCollectTileId(tileId);
}

std::int32_t ContestBagCollectEvents::StoryTileCurrency(std::int32_t tileId) {
    return TileStory::TileActivityStory::CanShowTileAnim(tileId);
}

}  // namespace Corvane::Activities::Contests
