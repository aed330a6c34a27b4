/*
 * Starts the atlas loader and the pooled asset load, then returns; the module finishes later, from
 * the load's callback.
 */
#include "launch/modules/resources_load_launch_module.h"

#include <exception>
#include <utility>

#include "launch/loading/load_assets_manager.h"
#include "launch/loading/sprite_atlas_loader.h"

namespace Corvane::Launch {

engine::Routine ResourcesLoadLaunchModule::DoLaunchCoroutine(
    Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    callback_ = std::move(callback);
    Assets::SpriteAtlasLoader::Instance().Init();
    std::weak_ptr<char> alive = alive_;
    Assets::LoadAssetsManager::Instance().Init(poolAssets_, [this, alive](std::exception_ptr) {
        // The expiry test must come first, because State() reads the module itself; an already
        // ended module is not finished twice.
        if (alive.expired() || Basic::Launch::IsEnded(State())) return;
        Finish(callback_);
    });
    co_return;
}

}  // namespace Corvane::Launch
