/*
 * Fills the process-wide TileService with its host objects, then makes sure an IZurTileTemp
 * component sits under the bootstrap. Each step looks for an existing one first, so a repeated
 * launch does not replace it.
 */
#include "modules/host/launch/zur_tile_launch_module.h"

#include <memory>

#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/host/tile_data_base.h"
#include "modules/host/tile_durnel.h"
#include "modules/host/tile_game_config.h"
#include "modules/host/tile_game_event.h"
#include "modules/host/tile_home.h"
#include "modules/host/tile_prefs.h"
#include "modules/host/tile_provider.h"
#include "modules/host/tile_service.h"
#include "modules/host/zur_tile_temp.h"

namespace Corvane::Launch::Modules {

engine::Routine ZurTileLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    // The service is filled once a process; a second launch (tests, a second graph) keeps it.
    if (!ZurTile::TileService::Instance())
        ZurTile::TileService::Init(std::make_unique<TileHome>(), std::make_unique<TileDurnel>(),
                                   std::make_unique<TileProvider>(), std::make_unique<TileGameConfig>(),
                                   std::make_unique<TileGameEvent>(), std::make_unique<TileDataBase>(),
                                   std::make_unique<TilePrefs>());
    // The search is by interface, so another implementation already under the bootstrap keeps
    // ZurTileTemp from being added.
    if (!Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>())
        Assets::Bootstrap::RootObject()->AddComponent<Zur::ZurTileTemp>();
    // Reached only when nothing above threw. The body never suspends; co_return is what makes it a
    // coroutine.
    Finish(callback);
    co_return;
}

}  // namespace Corvane::Launch::Modules
