#pragma once
// Run-time replacements of an asset's icon: a sprite loaded by address and given to every
// currency view service under the asset id. A sprite that does not load leaves the default icon.
//
//   CurrencyAbManager::Register("920", "Packages/art.activity.story/Assets/Prefab/Image/920_2.png");
//
// Main thread only.
#include <memory>
#include <string>

#include "engine/routine.h"
#include "engine/ui/sprite.h"

namespace ArtCurrency::View {

class CurrencyAbManager {
public:
    static constexpr const char* LoadContextName = "CurrencyAbManager.LoadSprite";

    CurrencyAbManager() = delete;

    // Starts the load on the shared routine host.
    static void Register(const std::string& assetId, const std::string& spritePath);
    // Puts the sprite into every service's overrides under the id.
    static void Apply(const std::string& assetId, std::shared_ptr<engine::ui::Sprite> sprite);
    static engine::Routine LoadSprite(std::string assetId, std::string spritePath);
};

}  // namespace ArtCurrency::View
