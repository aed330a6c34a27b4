#pragma once
// What the home's placeholder slots ask of the plug-ins that modules and the game place under
// the bootstrap root: a view for a slot of a popup, or none. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/logic/object.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}

namespace Zur {
class IZurContext;
}

namespace ArtTile::Outlet {

// A view a plug-in placed into a slot.
class IPluginView {
public:
    virtual ~IPluginView() = default;
    // The view was placed and may now show itself.
    virtual void Display() = 0;
    virtual void Close() = 0;
};

// (the view's object, the view), or (null, null) when the plug-in has nothing for the slot.
using PlaceholderResult = std::function<void(engine::GameObject* view, IPluginView* pluginView)>;

class IArtTilePlaceholderPlugin {
public:
    // The asset id (an integer) the slot is about.
    static constexpr const char* EnvKeyAssetId = "env_key_asset_id";
    // An event (an Object holding a std::function<void()>) the plug-in raises when the player
    // takes what its view offers, so that the popup can close.
    static constexpr const char* EnvKeyPluginEventClaim = "env_key_user_action_claim";

    virtual ~IArtTilePlaceholderPlugin() = default;
    virtual engine::Routine GetZurTilePlaceholder(PlaceholderResult result,
                                                  std::shared_ptr<Zur::IZurContext> ctx,
                                                  std::int32_t placeholderType, engine::GameObject* parent,
                                                  Logic::Dictionary env) = 0;
};

}  // namespace ArtTile::Outlet
