#include "story/tile_activity_story.h"

#include <utility>

namespace TileStory {

namespace {

std::shared_ptr<TileActivityStory>& Slot() {
    static std::shared_ptr<TileActivityStory> story;
    return story;
}

}  // namespace

engine::Routine TileActivityStory::IsActivityStoryResReady(std::int32_t activityId,
                                                           std::function<void(bool ready)> cb) {
    if (!Slot()) Slot() = std::make_shared<TileActivityStoryStandIn>();
    return Slot()->ResReady(activityId, std::move(cb));
}

void TileActivityStory::SetInstance(std::shared_ptr<TileActivityStory> story) {
    Slot() = std::move(story);
}

engine::Routine TileActivityStoryStandIn::ResReady(std::int32_t /*activityId*/,
                                                   std::function<void(bool ready)> cb) {
    if (cb) cb(false);
    co_return;
}

}  // namespace TileStory
