#include "launch/modules/art_assets_launch_module.h"

#include <exception>

#include "core/log/log_manager.h"
#include "engine/log.h"
#include "launch/assets/snap_addressable.h"

namespace Corvane::Launch {

engine::Routine ArtAssetsLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    engine::Debug::Log("[Logic] [ArtAddressableAssetsService]");
    // A failed set-up is only logged: screens that need the catalogs fail to load their assets.
    co_yield Corvane::Assets::SnapAddressable::InitializeAsync([](std::exception_ptr exception) {
        if (exception)
            Basic::Log::LogManager::LogFatal("SnapAddressable.InitializeAsync.Failed", exception, "Launch",
                                             "P0");
    });
    Finish(callback);
}

}  // namespace Corvane::Launch
