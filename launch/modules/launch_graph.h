#pragma once
// The part of the game's launch graph made of the base, data, common-manager, ads, attribution
// and tracking modules, with their dependencies, in the order the game lists them:
//
//   Gdpr, Basic, Brindex, EnableDkThreadLoopModule, AppTrackingRequest, DurnelSync, Upgrade,
//   BonusSystem, CommonManager, Activity, QxAdSDK, AppsFlyerLaunchModule, ConfigAndDurnelReady
//
// Basic → Brindex → DurnelSync (so the store never reads the early empty tables), Gdpr after
// Brindex and DurnelSync; EnableDkThreadLoopModule after Brindex and Gdpr (the log uploads carry
// the device's id); Upgrade after DurnelSync;
// ConfigAndDurnelReady after DurnelSync, Brindex and Upgrade; BonusSystem after
// ConfigAndDurnelReady; CommonManager after BonusSystem; QxAdSDK after Gdpr,
// ConfigAndDurnelReady and Activity; AppsFlyerLaunchModule after QxAdSDK; AppTrackingRequest
// after Brindex and QxAdSDK. The caller adds the other modules and their links (Activity's
// among them).
#include <memory>
#include <string>
#include <vector>

#include "home/popup_stack/popup/i_popup.h"
#include "launch/framework/infrastructure/i_basic_dependent.h"
#include "launch/framework/manager/i_launch_module.h"
#include "launch/loading/load_asset_meta.h"
#include "launch/modules/brindex_module.h"
#include "launch/modules/durnel_launch_module_sync.h"
#include "launch/modules/gdpr_launch_module.h"
#include "level/progress/mgr/level_base_mgr.h"
#include "modules/app/launch/zur_launch_module.h"
#include "state/config/csv_provider.h"

namespace Basic::Launch {

// What differs between games built on this launch: a behaviour on the launch object answers it.
class ILaunchModulesProvider {
public:
    virtual ~ILaunchModulesProvider() = default;
    // Extra modules, appended after the game's own; they may depend only on modules of `modules`.
    virtual std::vector<LaunchModulePtr> GetLaunchModules(const std::vector<LaunchModulePtr>& modules) = 0;
    // Extra launch behaviours of the feature modules.
    virtual std::vector<Zur::ZurLaunchType> GetIZurLaunchBehaviourTypes() = 0;
    virtual std::vector<std::shared_ptr<Corvane::Home::Popup::IPrefabPathProvider>>
    GetPrefabPathProviders() = 0;
    virtual std::vector<Corvane::Assets::LoadAssetMeta> GetPoolAssetMetas() = 0;
    virtual std::shared_ptr<Corvane::Home::Level::LevelMgr::LevelBaseMgr> GetLevelBaseMgr() = 0;
    virtual std::vector<std::unique_ptr<Corvane::Config::ISingleCsvProvider>> ClientSingleCsvProviders() = 0;
    virtual std::vector<std::unique_ptr<Corvane::Config::ISingleCsvProvider>> ServerSingleCsvProviders() = 0;
};

}  // namespace Basic::Launch

namespace Corvane::Launch {

struct LaunchGraphInputs {
    std::shared_ptr<Basic::Launch::IBasicDependent> basicDependent;
    std::shared_ptr<Basic::Launch::BrindexModule> brindex;
    std::shared_ptr<Basic::Launch::DurnelLaunchModule_Sync> durnelSync;
    Basic::Launch::GdprLaunchModule::ConfigBool configBool;
    // The common managers' level manager; a new TileLevelMgr when null.
    std::shared_ptr<Corvane::Home::Level::LevelMgr::LevelBaseMgr> levelBaseMgr;
};

std::vector<Basic::Launch::LaunchModulePtr> BuildLaunchModules(LaunchGraphInputs inputs);

// The module of that Uid in the list, or null.
Basic::Launch::LaunchModulePtr FindLaunchModule(const std::vector<Basic::Launch::LaunchModulePtr>& modules,
                                                const std::string& uid);

}  // namespace Corvane::Launch
