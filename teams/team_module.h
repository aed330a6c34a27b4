#pragma once
// The start of teams: the game's host services, handed over once at launch.
//
//   Teams::TeamModule::Initialize(service, configClient, configServer);
//   Teams::TeamModule::CorvaneService()->GetUserCoin();
//
// Until teams is built, only the services are kept (the team screens that will call them are not
// there yet); the lookups answer null before Initialize. Main thread only.
#include <memory>

#include "teams/i_corvane_service.h"

namespace Teams {

class TeamModule {
public:
    TeamModule() = delete;

    static void Initialize(std::shared_ptr<ICorvaneService> corvaneService,
                           std::shared_ptr<IConfigClient> configClient,
                           std::shared_ptr<IConfigServer> configServer);

    static std::shared_ptr<ICorvaneService> CorvaneService();
    static std::shared_ptr<IConfigClient> ConfigClient();
    static std::shared_ptr<IConfigServer> ConfigServer();
    static void ResetForTests();
};

}  // namespace Teams
