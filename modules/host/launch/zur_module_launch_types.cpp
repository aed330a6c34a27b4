#include "modules/host/launch/zur_module_launch_types.h"

#include "activities/zur_activity_launcher_stand_in.h"
#include "modules/host/launch/zur_activity_race_stats_launch_module.h"
#include "modules/host/launch/zur_card_launch_module.h"

namespace Corvane::Launch::Modules {

std::vector<Zur::ZurLaunchType> ZurModuleLaunchTypes() {
    return {Zur::ZurLaunchType::Of<ZurActivityRaceStatsLaunchModule>("ZurActivityRaceStatsLaunchModule"),
            Zur::ZurLaunchType::Of<Activities::ZurActivityLauncherStandIn>("ZurActivityLauncher"),
            Zur::ZurLaunchType::Of<ZurCardLaunchModule>("ZurCardLaunchModule")};
}

}  // namespace Corvane::Launch::Modules
