#include "launch/modules/art_assets_launch_module.h"

#include <exception>
#include <memory>
#include <vector>

#include "core/log/log_manager.h"
#include "engine/log.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_binding/assets/art_default_assets_service.h"
#include "ui_binding/assets/art_http_assets_service.h"
#include "ui_binding/assets/i_art_assets_service.h"

namespace Corvane::Launch {

void ArtAssetsLaunchModule::InstallAssetsService() {
    ArtCore::ArtHttpAssetsService::Options images;
    images.allowHttp = Basic::Infrastructure::InfrastructureConfigMgr::Instance().AllowHttpImages();
    std::vector<std::shared_ptr<ArtCore::IArtAssetsService>> services{
        std::make_shared<ArtCore::ArtHttpAssetsService>(images),
        std::make_shared<ArtCore::ArtAddressableAssetsService>()};
    ArtCore::IArtAssetsService::Instance(
        std::make_shared<ArtCore::ArtDefaultAssetsService>(std::move(services)));
}

engine::Routine ArtAssetsLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    engine::Debug::Log("[Logic] [ArtAddressableAssetsService]");
    InstallAssetsService();
    // A failed set-up is only logged: screens that need the catalogs fail to load their assets.
    auto initializing = Corvane::Assets::SnapAddressable::InitializeAsync([](std::exception_ptr exception) {
        if (exception)
            Basic::Log::LogManager::LogFatal("SnapAddressable.InitializeAsync.Failed", exception, "Launch",
                                             "P0");
    });
    co_yield std::move(initializing);
    Finish(callback);
}

}  // namespace Corvane::Launch
