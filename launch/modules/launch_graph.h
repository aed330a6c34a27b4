#pragma once
// The part of the game's launch graph made of the base, data, common-manager, ads, attribution
// and tracking modules, with their dependencies, in the order the game lists them:
//
//   Gdpr, Basic, Brindex, EnableDkThreadLoopModule, AppTrackingRequest, DurnelSync, Upgrade,
//   BonusSystem, CommonManager, Activity, QxAdSDK, AppsFlyerLaunchModule, ConfigAndDurnelReady
//
// Basic → Brindex → DurnelSync (so the store never reads the early empty tables), Gdpr after
// Brindex and DurnelSync; EnableDkThreadLoopModule after Brindex; Upgrade after DurnelSync;
// ConfigAndDurnelReady after DurnelSync, Brindex and Upgrade; BonusSystem after
// ConfigAndDurnelReady; CommonManager after BonusSystem; QxAdSDK after Gdpr,
// ConfigAndDurnelReady and Activity; AppsFlyerLaunchModule after QxAdSDK; AppTrackingRequest
// after Brindex and QxAdSDK. The caller adds the other modules and their links (Activity's
// among them).
#include <memory>
#include <string>
#include <vector>

#include "launch/infrastructure/i_basic_dependent.h"
#include "launch/manager/i_launch_module.h"
#include "launch/modules/brindex_module.h"
#include "launch/modules/durnel_launch_module_sync.h"
#include "launch/modules/gdpr_launch_module.h"

namespace Corvane::Launch {

struct LaunchGraphInputs {
    std::shared_ptr<Basic::Launch::IBasicDependent> basicDependent;
    Corvane::Config::CsvMapper configTables;
    Corvane::Config::CsvMapper cmsTables;
    std::shared_ptr<Basic::Launch::BrindexModule::AudienceProvider> audienceProvider;
    std::shared_ptr<::Infrastructure::Durnel::Durnel> durnel;
    const google::protobuf::FieldDescriptor* rootAttrType = nullptr;
    Basic::Launch::DurnelLaunchModule_Sync::ActionCollectionType actionCollectionType;
    std::shared_ptr<::Infrastructure::Durnel::IRootAttrLoaded> rootAttrLoaded;
    Basic::Launch::DurnelLaunchModule_Sync::SaveConfigFunction saveConfig;
    Basic::Launch::GdprLaunchModule::ConfigBool configBool;
};

std::vector<Basic::Launch::LaunchModulePtr> BuildLaunchModules(LaunchGraphInputs inputs);

// The module of that Uid in the list, or null.
Basic::Launch::LaunchModulePtr FindLaunchModule(const std::vector<Basic::Launch::LaunchModulePtr>& modules,
                                                const std::string& uid);

}  // namespace Corvane::Launch
