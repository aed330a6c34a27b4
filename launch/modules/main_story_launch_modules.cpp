/*
 * Brings up the story in two modules. The first gives the story manager its collaborators and
 * subscribes to data syncs; the second has it prepare resources for a bounded time and starts the
 * activity story in its after-launch step.
 */
#include "launch/modules/main_story_launch_modules.h"

#include <memory>

#include "engine/time.h"
#include "launch/modules/core_provider.h"
#include "launch/modules/story_config.h"
#include "remote_config/account/acc_sys.h"
#include "state/config/client_config.h"
#include "story/story_data_manager.h"
#include "story/tile_activity_story.h"

namespace Corvane::Launch {
namespace {

void OnStoryUserDataSynced() {
    TileStory::StoryDataManager::Instance().OnStoryUserDataChanged();
}

}  // namespace

engine::Routine MainStoryLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    // With the switch off the module still finishes, so the launch goes on, but the manager is not
    // initialised and no sync action is added.
    if (!Config::ClientConfig::GameBoolValue(StorySwitchKey, true)) {
        Finish(callback);
        co_return;
    }
    TileStory::StoryDataManager::Instance().Init(
        std::make_shared<CoreProvider>(), std::make_shared<StoryConfig>(),
        std::make_shared<TileStory::StoryStarController>(), std::make_shared<TileStory::StoryReporter>(),
        std::make_shared<TileStory::StoryRouter>(), std::make_shared<TileStory::StoryDataHandler>());
    AccSys::AccSys::Instance().AddDurnelSyncAction(&OnStoryUserDataSynced);
    // Taken before the extra frame, so that frame is not counted in the reported time. The state
    // is already Success while the callback follows one frame later.
    const Basic::Launch::LaunchDuration elapsed = Elapsed();
    State(Basic::Launch::LaunchState::Success);
    co_yield engine::NextFrame;
    if (callback) callback(*this, elapsed);
}

engine::Routine MainStoryLaunchPrepareModule::DoLaunchCoroutine(
    Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    // Shared with the story, which may still call back after this routine has ended.
    auto prepared = std::make_shared<bool>(false);
    TileStory::StoryDataManager::Instance().PrepareResOnColdStartWithTimeout(
        PrepareStoryTimeout, [prepared] { *prepared = true; });
    // The story bounds its preparation; the launch holds to the same bound whatever it does.
    const double deadline = engine::Time::UnscaledTime() + PrepareStoryTimeout;
    while (!*prepared && engine::Time::UnscaledTime() < deadline) co_yield engine::NextFrame;
    // Reached in the same way whether the story was prepared or the deadline passed, so a slow
    // preparation doesn't fail the launch.
    Finish(callback);
}

void MainStoryLaunchPrepareModule::AfterLaunch() {
    TileStory::TileActivityStory::Start();
}

}  // namespace Corvane::Launch
