#pragma once
// The batch-run scene's launch: the base module, the configuration, the player-state store and
// the common managers, nothing of the home screen, the ads or the feature modules. The tables
// come from the one ILaunchModulesProvider on the launcher's own object.
#include <memory>
#include <vector>

#include "launch/manager/launch_manager.h"
#include "state/config/csv_provider.h"

namespace Basic::Launch {

class ILaunchModulesProvider {
public:
    virtual ~ILaunchModulesProvider() = default;
    virtual std::vector<std::unique_ptr<Corvane::Config::ISingleCsvProvider>> ClientSingleCsvProviders() = 0;
    virtual std::vector<std::unique_ptr<Corvane::Config::ISingleCsvProvider>> ServerSingleCsvProviders() = 0;
};

}  // namespace Basic::Launch

namespace Corvane::LevelBot {

// The game's client tables; no server tables of its own.
class LevelBotLaunchModulesProvider final : public engine::Behaviour,
                                            public Basic::Launch::ILaunchModulesProvider {
public:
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
