#pragma once
// The offer banner that module popups show in their placeholder slots: for a slot of the types
// "no more space" (1) and "time out" (2) about an asset, the shop's banner of that chance. Lives
// under the bootstrap root with the game's other module services. Main thread only.
#include <cstdint>
#include <memory>

#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "modules/app/zur_service.h"

namespace Corvane::AppBootstrap {

class ArtTilePlaceholderShopBannerPlugin final : public Zur::ZurService,
                                                 public ArtTile::Outlet::IArtTilePlaceholderPlugin {
public:
    // Answers (the banner's object, the banner) or (null, null): another slot type, no asset id
    // in env, no entry for the chance, or a banner view that cannot be loaded.
    engine::Routine GetZurTilePlaceholder(ArtTile::Outlet::PlaceholderResult result,
                                          std::shared_ptr<Zur::IZurContext> ctx, std::int32_t placeholderType,
                                          engine::GameObject* parent, Logic::Dictionary env) override;
};

}  // namespace Corvane::AppBootstrap
