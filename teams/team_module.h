#pragma once
// The start of teams: the game's host services, handed over once at launch.
//
//   Teams::TeamModule::Initialize(service, configClient, configServer);
//   Teams::TeamModule::CorvaneService()->GetUserCoin();
//
// Until teams is built, only the services are kept (the team screens that will call them are not
// there yet); the lookups answer null before Initialize. Main thread only.
#include <memory>

#include "core/logic/object.h"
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
    // The team fields of every log-collector event, read once from the preferences the team
    // screens keep: "team_id" and "team_job" ("unjoined" before the player joined one) and
    // "free_lives_num" (0).
    static const Logic::Dictionary& EsCommonFields();
    static void ResetForTests();
};

}  // namespace Teams
