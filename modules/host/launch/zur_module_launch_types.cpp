/*
 * Lists the module launch behaviours and wires up the services they rely on. The two functions are
 * separate steps: ZurLaunchSetUp installs providers, factories and component registrations, and
 * has to run before the behaviours in the list are launched.
 */
#include "modules/host/launch/zur_module_launch_types.h"

#include "activities/activity_es_common_field.h"
#include "activities/activity_module.h"
#include "activities/client/activity_core.h"
#include "activities/pvp/bot_data_logic.h"
#include "activities/pvp/pvp_config.h"
#include "activities/report/zur_activity_reporter.h"
#include "activities/zur_activity_launcher.h"
#include "modules/host/launch/zur_activity_hosts.h"
#include "modules/host/launch/zur_activity_race_stats_launch_module.h"
#include "modules/host/launch/zur_activity_support_launch_modules.h"
#include "modules/host/launch/zur_card_launch_module.h"
#include "remote_config/server_logs/es_app_common_fields.h"
#include "teams/data_module.h"

namespace Corvane::Launch::Modules {

std::vector<Zur::ZurLaunchType> ZurModuleLaunchTypes() {
    // The order of the entries is the launch order, and each string must stay in step with its
    // type because it names the module's child object.
    return {Zur::ZurLaunchType::Of<ZurActivityRaceStatsLaunchModule>("ZurActivityRaceStatsLaunchModule"),
            Zur::ZurLaunchType::Of<Activities::ZurActivityLauncher>("ZurActivityLauncher"),
            Zur::ZurLaunchType::Of<ZurCardLaunchModule>("ZurCardLaunchModule"),
            Zur::ZurLaunchType::Of<ZurBotLaunchModule>("ZurBotLaunchModule"),
            Zur::ZurLaunchType::Of<ZurActivityReportLaunchModule>("ZurActivityReportLaunchModule")};
}

void ZurLaunchSetUp() {
    Infrastructure::ServerLogs::Platforms::EsAppCommonFields::RegisterProvider(
        std::make_unique<Activities::ActivityEsCommonField>());
    // The lambda puts off the teams lookup until a service is asked for, so nothing is fetched
    // during set-up.
    Activities::ActivityModule::RegisterTeamDataServiceGetFunc(
        [](std::type_index type) { return Teams::DataModule::GetService(type); });
    // Hands over the function's address; no host is made at this point.
    Activities::ZurActivityLauncher::SetHostFactory(&MakeActivityHosts);
    ActivityCore::RegisterComponents();
    ActivityCore::PVP::RegisterComponents();
    ZurActivityBot::RegisterBotComponents();
    ZurActivityReport::ZurActivityReporter::Register();
}

}  // namespace Corvane::Launch::Modules
