#include "launch/modules/basic_launch_module.h"

#include <memory>

#include "core/log/console_logger.h"
#include "core/log/file_logger.h"
#include "core/log/log_manager.h"
#include "core/platform/device_id_info.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_f_session_mgr.h"
#include "core/platform/qx_ids.h"
#include "core/timer/grand_tick_timer.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "remote_config/ab/ab_event.h"
#include "remote_config/analytics/apps_flyer_tracker_callbacks.h"
#include "remote_config/analytics/attribution_sdk.h"
#include "remote_config/analytics/firebase_initializer.h"
#include "remote_config/analytics/ids.h"
#include "remote_config/analytics/social_sdk.h"
#include "remote_config/drosk/dk_loop_thread.h"
#include "remote_config/drosk/es_logger.h"
#include "remote_config/drosk/mock_config_provider.h"
#include "remote_config/server_logs/server_log.h"

namespace Basic::Launch {

namespace {

using Basic::Infrastructure::InfrastructureConfigMgr;
using Basic::Log::LogManager;

}  // namespace

engine::Routine BasicLaunchModule::DoLaunchCoroutine(LaunchModuleFinishCallback callback) {
    Begin();
    QxFramework::QxIDs::SetComponent(ids::IDs::Shared());
    QxFramework::QxIDs::Init();
    QxFramework::QxFAppInfo::Init();
    QxFramework::DeviceIdInfo::Init();
    // The engine's main-thread queue runs from the first frame on: nothing to set up for it.
    AddLoggers();
    InitAnalytics();
    // No session manager is made once the game is quitting (a signal in the launch's first frames).
    if (auto* sessions = QxFramework::QxFSessionMgr::Instance()) sessions->Init();
    ::GrandTickTimer::Instance();
    Finish(callback);
    co_return;
}

void BasicLaunchModule::AddLoggers() {
    auto& logs = LogManager::Instance();
    // The host may have put a console logger in already; lines must not reach the console twice.
    if (!logs.HasLogger<Basic::Log::Implementation::ConsoleLogger>())
        logs.AddLogger(std::make_unique<Basic::Log::Implementation::ConsoleLogger>(
            InfrastructureConfigMgr::Instance().ConsoleLogType()));
    logs.AddLogger(std::make_unique<Basic::Log::Implementation::FileLogger>());
}

void BasicLaunchModule::InitAnalytics() {
    namespace Analytics = ::Infrastructure::Analytics;
    auto settings = std::make_shared<::Infrastructure::Drosk::TmpMock::MockConfigProvider>();

    auto& attribution = Analytics::AttributionSdk::Instance();
    attribution.SetHost("", attribution.DefaultHost());
    attribution.InitSDK(settings->GetAppsFlyerKey(), InfrastructureConfigMgr::Instance().AppleId(),
                        Analytics::AppsFlyerTrackerCallbacks::Instance());

    auto& uploads = ::Infrastructure::Drosk::ArchCode::DKLoopThread::Instance();
    uploads.Init(settings);
    uploads.NeedPause = true;
    // The AB action kit registers itself with the loop thread when the AB client applies.
    ::Infrastructure::Brindex::ArchCode::ABTest::AbActionKit::SetRecorder(
        std::make_shared<::Infrastructure::Brindex::ArchCode::ABTest::LoopThreadAbActionRecorder>());
    auto esLogger = std::make_unique<::Infrastructure::Drosk::EsLogger>(BasicDependent);
    esLogger->DoInit();
    LogManager::Instance().AddLogger(std::move(esLogger));

    ::Infrastructure::ServerLogs::ServerLog::ConnectSdks();
    InitSocialSdk();
    ::Infrastructure::FirebaseRelated::FirebaseInitializer::InitFirebase();
}

void BasicLaunchModule::InitSocialSdk() {
    namespace Analytics = ::Infrastructure::Analytics;
    auto& social = Analytics::SocialSdk::Instance();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init(
        [] {
            auto& sdk = Analytics::SocialSdk::Instance();
            if (!sdk.IsInitialized()) return;
            sdk.ActivateApp();
            sdk.SetAutoLogAppEventsEnabled(false);
            sdk.SetAdvertiserIDCollectionEnabled(true);
        },
        [](bool) {});
}

}  // namespace Basic::Launch
