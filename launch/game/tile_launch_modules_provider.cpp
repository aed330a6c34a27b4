/*
 * Supplies the launch layer with this game's own choices. The pooled views are taken once, at
 * construction, from the play screen's list, while the other answers are built anew on each call.
 * The extra modules, the popup paths and the server tables come back as empty lists.
 */
#include "launch/game/tile_launch_modules_provider.h"

#include "level/progress/mgr/tile_level_mgr.h"
#include "modules/strategy/zur_strategy_launch.h"
#include "play/entry/game_player.h"
#include "state/config/client_tables.h"

namespace Corvane::Launch {

// The play screen's own list, so that the launch warms exactly what the board recycles.
TileLaunchModulesProvider::TileLaunchModulesProvider()
    : poolAssets_(Corvane::GamePlayer::Service::GamePlayer::PoolAssets()) {}

// The list passed in is not handed back: the answer is empty whatever it holds.
std::vector<Basic::Launch::LaunchModulePtr> TileLaunchModulesProvider::GetLaunchModules(
    const std::vector<Basic::Launch::LaunchModulePtr>&) {
    return {};
}

std::vector<Zur::ZurLaunchType> TileLaunchModulesProvider::GetIZurLaunchBehaviourTypes() {
    return {Zur::ZurLaunchType::Of<ZurStrategy::ZurStrategyLaunch>("ZurStrategy")};
}

std::vector<std::shared_ptr<Home::Popup::IPrefabPathProvider>>
TileLaunchModulesProvider::GetPrefabPathProviders() {
    return {};
}

std::shared_ptr<Home::Level::LevelMgr::LevelBaseMgr> TileLaunchModulesProvider::GetLevelBaseMgr() {
    return std::make_shared<Home::Level::LevelMgr::TileLevelMgr>();
}

std::vector<std::unique_ptr<Config::ISingleCsvProvider>>
TileLaunchModulesProvider::ClientSingleCsvProviders() {
    // An initializer list can only copy its elements and a unique_ptr cannot be copied, so the
    // list is filled by push_back.
    std::vector<std::unique_ptr<Config::ISingleCsvProvider>> providers;
    providers.push_back(std::make_unique<Config::TileClientSingleCsvProvider>());
    return providers;
}

std::vector<std::unique_ptr<Config::ISingleCsvProvider>>
TileLaunchModulesProvider::ServerSingleCsvProviders() {
    return {};
}

}  // namespace Corvane::Launch
