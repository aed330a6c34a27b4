/*
 * Creates or takes over the launch modules, tells each which others it depends on, and returns
 * them as one list. The links are made from raw pointers, so the returned list is what keeps the
 * modules created here alive once the function ends.
 */
#include "launch/modules/launch_graph.h"

#include <utility>

#include "activities/activity_launch_module.h"
#include "activities/races/water_race/water_race_activity.h"
#include "activities/streaks/duze_vezu/duze_vezu_activity.h"
#include "launch/modules/ad_launch_modules.h"
#include "launch/modules/basic_launch_module.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/modules/data_launch_modules.h"

namespace Corvane::Launch {

using Basic::Launch::ILaunchModule;
using Basic::Launch::LaunchModulePtr;

// The inputs are taken by value and moved from. The Brindex and DurnelSync modules must not be
// null, as both are dereferenced at once.
std::vector<LaunchModulePtr> BuildLaunchModules(LaunchGraphInputs inputs) {
    auto basic = std::make_shared<Basic::Launch::BasicLaunchModule>();
    basic->BasicDependent = std::move(inputs.basicDependent);
    auto brindex = std::move(inputs.brindex);
    brindex->DependentModules({basic.get()});
    auto durnelSync = std::move(inputs.durnelSync);
    durnelSync->DependentModules({brindex.get()});
    auto gdpr = std::make_shared<Basic::Launch::GdprLaunchModule>(std::move(inputs.configBool));
    gdpr->DependentModules({brindex.get(), durnelSync.get()});
    // The log uploads carry the device's id: they stay paused until the player has answered.
    auto enableDk = std::make_shared<EnableDkThreadLoopModule>();
    enableDk->DependentModules({brindex.get(), gdpr.get()});
    auto upgrade = std::make_shared<UpgradeLaunchModule>();
    upgrade->DependentModules({durnelSync.get()});
    auto ready = std::make_shared<ConfigAndDurnelReadyLaunchModule>();
    // Upgrade already implies the other two through its own links; naming them keeps the order if
    // that chain changes.
    ready->DependentModules({durnelSync.get(), brindex.get(), upgrade.get()});
    auto bonus = std::make_shared<BonusSystemLaunchModule>();
    bonus->DependentModules({ready.get()});
    auto common = std::make_shared<CommonManagerLaunchModule>(std::move(inputs.levelBaseMgr));
    common->DependentModules({bonus.get()});
    // The event rows of the activity table, filled before the activities' launch step reads it.
    ServerData::Requests::ActivityRelated::Systems::DuzeVezu::RegisterDuzeVezuActivity();
    ServerData::Requests::ActivityRelated::Systems::WaterRace::RegisterWaterRaceActivity();
    // Gets no links here; the caller adds them.
    auto activity = std::make_shared<Activities::ActivityLaunchModule>();
    auto ads = std::make_shared<QxAdSDKLaunchModule>();
    // Waiting for Gdpr holds the ads back until consent is settled, and attribution and tracking
    // with them, since both depend on this module.
    ads->DependentModules({gdpr.get(), ready.get(), activity.get()});
    auto appsFlyer = std::make_shared<AppsFlyerLaunchModule>();
    appsFlyer->DependentModules({ads.get()});
    auto tracking = std::make_shared<AppTrackingRequestLaunchModule>();
    tracking->DependentModules({brindex.get(), ads.get()});

    // The position in the list doesn't express the dependencies: gdpr stands first yet depends on
    // brindex and durnelSync further along.
    return {gdpr,  basic,  brindex,  enableDk, tracking,  durnelSync, upgrade,
            bonus, common, activity, ads,      appsFlyer, ready};
}

// Returns the first match and skips null entries. The result shares ownership with the list.
LaunchModulePtr FindLaunchModule(const std::vector<LaunchModulePtr>& modules, const std::string& uid) {
    for (const auto& module : modules)
        if (module && module->Uid() == uid) return module;
    return nullptr;
}

}  // namespace Corvane::Launch
