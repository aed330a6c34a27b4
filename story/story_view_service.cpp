#include "story/story_view_service.h"

namespace TileStory {

namespace {

std::function<std::unique_ptr<StoryViewService>()>& Maker() {
    static std::function<std::unique_ptr<StoryViewService>()> maker;
    return maker;
}

}  // namespace

std::unique_ptr<StoryViewService> StoryViewService::Create() {
    if (Maker())
        if (auto made = Maker()()) return made;
    return std::make_unique<StoryViewServiceStandIn>();
}

void StoryViewService::SetMaker(std::function<std::unique_ptr<StoryViewService>()> maker) {
    Maker() = std::move(maker);
}

bool StoryViewService::StoryIsOpen() {
    // The service made for this question is destroyed when the statement ends.
    return Create()->IsOpen();
}

}  // namespace TileStory
