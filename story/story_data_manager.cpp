/*
 * Holds the one process-wide manager and gives it the host adapters. Instance() fills an empty
 * slot on demand, so it has an object to return even before SetInstance.
 */
#include "story/story_data_manager.h"

namespace TileStory {

namespace {

std::shared_ptr<StoryDataManager>& Slot() {
    static std::shared_ptr<StoryDataManager> manager;
    return manager;
}

}  // namespace

void StoryDataManager::Init(std::shared_ptr<ICoreProvider> provider,
                            std::shared_ptr<IStoryConfig> storyConfig,
                            std::shared_ptr<IStoryStarController> starController,
                            std::shared_ptr<IStoryReporter> storyReporter,
                            std::shared_ptr<IStoryRouter> storyRouter,
                            std::shared_ptr<IStoryDataHandler> storyDataHandler) {
    provider_ = std::move(provider);
    storyConfig_ = std::move(storyConfig);
    starController_ = std::move(starController);
    storyReporter_ = std::move(storyReporter);
    storyRouter_ = std::move(storyRouter);
    storyDataHandler_ = std::move(storyDataHandler);
    // Runs after the adapters are stored, so an OnInit override can read them through Provider(),
    // Config() and the rest.
    OnInit();
}

StoryDataManager& StoryDataManager::Instance() {
    if (!Slot()) Slot() = std::make_shared<StoryDataManagerStandIn>();
    return *Slot();
}

void StoryDataManager::SetInstance(std::shared_ptr<StoryDataManager> manager) {
    // Adapters stay with the old manager: a new one needs its own Init.
    Slot() = std::move(manager);
}

}  // namespace TileStory
