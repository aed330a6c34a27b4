#pragma once
// The batch-run scene's launch: the base module, the configuration, the player-state store and
// the common managers, nothing of the home screen, the ads or the feature modules. The tables
// come from the one ILaunchModulesProvider on the launcher's own object.
#include <memory>
#include <vector>

#include "launch/framework/manager/launch_manager.h"
#include "launch/modules/launch_graph.h"
#include "state/config/csv_provider.h"

namespace Corvane::LevelBot {

// The game's client tables; no server tables of its own. The launcher reads nothing else of it.
class LevelBotLaunchModulesProvider final : public engine::Behaviour,
                                            public Basic::Launch::ILaunchModulesProvider {
public:
    std::vector<Basic::Launch::LaunchModulePtr> GetLaunchModules(
        const std::vector<Basic::Launch::LaunchModulePtr>&) override {
        return {};
    }
    std::vector<Zur::ZurLaunchType> GetIZurLaunchBehaviourTypes() override { return {}; }
    std::vector<std::shared_ptr<Home::Popup::IPrefabPathProvider>> GetPrefabPathProviders() override {
        return {};
    }
    std::vector<Assets::LoadAssetMeta> GetPoolAssetMetas() override { return {}; }
    std::shared_ptr<Home::Level::LevelMgr::LevelBaseMgr> GetLevelBaseMgr() override { return nullptr; }
    std::vector<std::unique_ptr<Config::ISingleCsvProvider>> ClientSingleCsvProviders() override;
    std::vector<std::unique_ptr<Config::ISingleCsvProvider>> ServerSingleCsvProviders() override;
};

class LevelBotBatchRunLauncher : public Basic::Launch::LaunchManager {
protected:
    void BeforeLaunch() override;
    // Throws std::logic_error without a provider (logged) or when a table name is both a client
    // and a server table; the launch then does not complete.
    void SetupLaunchModulesAndTheirDependency() override;
};

}  // namespace Corvane::LevelBot
