#include "launch/modules/data_launch_modules.h"

#include <memory>

#include "activities/core/ranking_bot_info.h"
#include "core/ruvel_storage/storage.h"
#include "engine/log.h"
#include "launch/modules/bonus_claimer.h"
#include "level/bonus/bonus_manager.h"
#include "level/pregame/flow/pre_game_start_flow.h"
#include "remote_config/drosk/dk_loop_thread.h"
#include "state/store/data_upgrade.h"

namespace Corvane::Launch {

engine::Routine EnableDkThreadLoopModule::DoLaunchCoroutine(LaunchModuleFinishCallback callback) {
    Begin();
    ::Infrastructure::Drosk::ArchCode::DKLoopThread::Instance().ResumeLoopThread();
    Finish(callback);
    co_return;
}

void UpgradeLaunchModule::DoUpgrade() {
    ServerData::UpgraderMgr upgrader;
    upgrader.AddUpgradeModule(std::make_unique<ServerData::DurnelUpgradeModule>(
        std::make_shared<ServerData::Requests::ActivityRelated::Attributes::ActivityRankingBots>()));
    upgrader.DoUpgrade();
}

engine::Routine UpgradeLaunchModule::DoLaunchCoroutine(LaunchModuleFinishCallback callback) {
    Begin();
    DoUpgrade();
    Finish(callback);
    co_return;
}

engine::Routine ConfigAndDurnelReadyLaunchModule::DoLaunchCoroutine(LaunchModuleFinishCallback callback) {
    Begin();
    // The first touch makes the default store and starts its load, ahead of every dependant.
    auto& store = RuvelStorage::Storage::Default();
    engine::Debug::Log(std::string("RuvelStorage.Storage.Default ") +
                       (store.IsReady() ? "ready" : "loading"));
    Finish(callback);
    co_return;
}

engine::Routine BonusSystemLaunchModule::DoLaunchCoroutine(LaunchModuleFinishCallback callback) {
    Begin();
    // Only the list and the claimer: what the last run left is paid after the launch, once the
    // analytics reporter is up, and the level manager is the common managers' to start.
    Home::BonusSystem::BonusManager::Instance().Init(std::make_unique<BonusClaimer>());
    Home::PreGame::InstallPreGameStartFlow();
    Finish(callback);
    co_return;
}

}  // namespace Corvane::Launch
