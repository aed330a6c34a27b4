#pragma once
// The game's answers to the launch layer's provider: no extra modules, popup paths or tables
// beyond the game's own client tables; the play screen's pooled views; a TileLevelMgr.
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "launch/modules/launch_graph.h"

namespace Corvane::Launch {

class TileLaunchModulesProvider final : public engine::Behaviour,
                                        public Basic::Launch::ILaunchModulesProvider {
public:
    TileLaunchModulesProvider();

    std::vector<Basic::Launch::LaunchModulePtr> GetLaunchModules(
        const std::vector<Basic::Launch::LaunchModulePtr>& modules) override;
    // The strategy host's launch, which the feature modules' own list does not carry.
    std::vector<Zur::ZurLaunchType> GetIZurLaunchBehaviourTypes() override;
    std::vector<std::shared_ptr<Home::Popup::IPrefabPathProvider>> GetPrefabPathProviders() override;
    std::vector<Assets::LoadAssetMeta> GetPoolAssetMetas() override { return poolAssets_; }
    // A new one on every call.
    std::shared_ptr<Home::Level::LevelMgr::LevelBaseMgr> GetLevelBaseMgr() override;
    std::vector<std::unique_ptr<Config::ISingleCsvProvider>> ClientSingleCsvProviders() override;
    std::vector<std::unique_ptr<Config::ISingleCsvProvider>> ServerSingleCsvProviders() override;

private:
    std::vector<Assets::LoadAssetMeta> poolAssets_;
};

}  // namespace Corvane::Launch
