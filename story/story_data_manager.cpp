#include "story/story_data_manager.h"

namespace TileStory {

namespace {

std::shared_ptr<StoryDataManager>& Slot() {
    static std::shared_ptr<StoryDataManager> manager;
    return manager;
}

}  // namespace

StoryDataManager& StoryDataManager::Instance() {
    if (!Slot()) Slot() = std::make_shared<StoryDataManagerStandIn>();
    return *Slot();
}

void StoryDataManager::SetInstance(std::shared_ptr<StoryDataManager> manager) {
    Slot() = std::move(manager);
}

}  // namespace TileStory
