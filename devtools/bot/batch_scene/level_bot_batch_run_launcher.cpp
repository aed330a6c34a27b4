/*
 * Launches just enough of the game for bot runs. BeforeLaunch readies the infrastructure, the
 * store's types and the table source; SetupLaunchModulesAndTheirDependency then takes the table
 * providers from the launcher's own object, initializes the client and server configuration with
 * them and builds four modules. Each module names the ones it depends on, from the base module up
 * to the common managers.
 */
#include "devtools/bot/batch_scene/level_bot_batch_run_launcher.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/modules/basic_launch_module.h"
#include "launch/modules/brindex_module.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/modules/durnel_launch_module_sync.h"
#include "remote_config/brindex/brindex_table_source.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/config/server_config.h"
#include "state/rules/game_actions.h"
#include "state/store/corvane_durnel.h"
#include "state/store/tile_root_attr_loaded.h"

namespace Corvane::LevelBot {

namespace {

using Config::ClientConfig;
using Config::CsvMapper;
using Config::ServerConfig;

}  // namespace

std::vector<std::unique_ptr<Config::ISingleCsvProvider>>
LevelBotLaunchModulesProvider::ClientSingleCsvProviders() {
    std::vector<std::unique_ptr<Config::ISingleCsvProvider>> providers;
    providers.push_back(std::make_unique<Config::TileClientSingleCsvProvider>());
    return providers;
}

std::vector<std::unique_ptr<Config::ISingleCsvProvider>>
LevelBotLaunchModulesProvider::ServerSingleCsvProviders() {
    return {};
}

void LevelBotBatchRunLauncher::BeforeLaunch() {
    LaunchManager::BeforeLaunch();
    Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
    // What the store and the tables need before their modules start, as in the game's launch.
    ServerData::Durnel::SetupProtoHierarchy();
    ::Infrastructure::Brindex::ArchCode::Brindex::InstallBrindexTableSource();
}

void LevelBotBatchRunLauncher::SetupLaunchModulesAndTheirDependency() {
    if (Logger()) Logger()->LogInfo("Launch Manager Setup");
    const auto providers = GetGameObject()->GetComponents<Basic::Launch::ILaunchModulesProvider>();
    // Reports through the launcher's own logger if it has one, otherwise through the global
    // LogManager. The two take the module and the exception in a different order.
    const auto fatal = [this](std::string_view msg) {
        if (Logger())
            Logger()->LogFatal(msg, "Launch", nullptr, "P0");
        else
            Basic::Log::LogManager::LogFatal(msg, nullptr, "Launch", "P0");
    };
    if (providers.empty()) {
        fatal("No ILaunchModulesProvider found");
        // Going on is impossible here: the tables come from the provider, and front() on an empty
        // list is undefined.
        throw std::logic_error("No ILaunchModulesProvider found");
    }
    // More than one provider is reported but does not end the launch; the first one is used.
    if (providers.size() > 1) fatal("Multiple ILaunchModulesProvider found ");
    auto* provider = providers.front();
    // Both configurations must be initialized before their mappers are joined for the brindex
    // module below.
    ClientConfig::Initialize({}, provider->ClientSingleCsvProviders());
    ServerConfig::Initialize({}, provider->ServerSingleCsvProviders());

    auto basic = std::make_shared<Basic::Launch::BasicLaunchModule>();
    // As in the game's launch: no audience provider, so every user group is answered alike.
    auto brindex = std::make_shared<Basic::Launch::BrindexModule>(
        Config::JoinCsvMappers(ClientConfig::GetConfigMapper(), ServerConfig::GetConfigMapper(),
                               "configuration"),
        Config::JoinCsvMappers(ClientConfig::GetCmsMapper(), ServerConfig::GetCmsMapper(), "text"), nullptr);
    // Dependencies are given as raw pointers; the shared pointers stored in Modules() at the end
    // keep those modules alive.
    brindex->DependentModules({basic.get()});
    auto durnel = std::make_shared<Basic::Launch::DurnelLaunchModule_Sync>(
        std::make_shared<ServerData::Durnel>(), ServerData::Durnel::RootAttrType(),
        [] { return std::make_unique<ServerData::Actions::ActionCollection>(); },
        std::make_shared<ServerData::TileRootAttrLoaded>(), nullptr);
    durnel->DependentModules({basic.get(), brindex.get()});
    auto common = std::make_shared<Launch::CommonManagerLaunchModule>();
    common->DependentModules({basic.get(), brindex.get(), durnel.get()});
    // Assigned last, so an exception from the steps above leaves the module list untouched.
    Modules() = {basic, brindex, durnel, common};
}

}  // namespace Corvane::LevelBot
