#pragma once
// What the home asks of the plug-ins that modules and the game place under the bootstrap root:
// entrance icons, collect animations with their double-reward rule, and a view for a slot of a
// popup, or none. (The popup-flow plug-ins are declared with their outlet in modules/strategy.)
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}

namespace Zur {
class IZurContext;
}

namespace ArtTile::Outlet {

// Where an event's entrance sits on the home screen.
enum class ArtTileHomeActivityLocation : int { Top = 1, Left = 2, Right = 3 };

// Which slot asks a placeholder plug-in for a view.
enum class ArtTilePlaceholderType : int { Normal = 0, OutOfSpace = 1, TimeIsUp = 2 };

// An event's entrance icon on the home screen; the home keys its icon plug-ins by ActivityId.
class IArtTileHomeActivityIconPlugin {
public:
    virtual ~IArtTileHomeActivityIconPlugin() = default;
    virtual std::int32_t ActivityId() const = 0;
    virtual std::string Title() const = 0;
    virtual ArtTileHomeActivityLocation Location() const = 0;
    // The order within its side.
    virtual std::int32_t LocationIndex() const = 0;
    // Whether the entrance shows now.
    virtual bool ActivityEnabled() const = 0;
    // Builds the entrance view under `parent` and passes its root object to onResult.
    virtual void CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                                  engine::GameObject* parent) = 0;
    // Refreshes an entrance view built earlier.
    virtual void UpdateGameObject(engine::GameObject* viewGameObject) = 0;
    // The home adds its own callback here to hear when ActivityEnabled changes.
    virtual std::function<void()> ActiveChangeHandler() const = 0;
    virtual void SetActiveChangeHandler(std::function<void()> handler) = 0;
};

// A plug-in lives on its module's object, which a module relaunch destroys: the handle reads null
// from then on, where a plain pointer would dangle. A plug-in that is no engine object is kept as
// it is.
template <class T>
class PluginHandle {
public:
    PluginHandle() = default;
    explicit PluginHandle(T* plugin)
        : plugin_(plugin), owner_(dynamic_cast<engine::Object*>(plugin)), tracked_(owner_ != nullptr) {}
    T* Get() const { return tracked_ && !owner_ ? nullptr : plugin_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* plugin_ = nullptr;
    engine::Ref<engine::Object> owner_;
    bool tracked_ = false;
};

// An event's collect animation: the items the player won fly to its entrance.
class IArtTileHomeActivityCollectPlugin {
public:
    virtual ~IArtTileHomeActivityCollectPlugin() = default;
    // The event's activity type id.
    virtual std::int32_t ActivityId() const = 0;
    // Order in which the collect animations play.
    virtual ArtTileHomeActivityLocation Location() const = 0;
    virtual std::int32_t LocationIndex() const = 0;
    // Seconds after this animation starts before the next plug-in's starts.
    virtual float Interval() const = 0;
    // Prepares the animation; calls finishCb when ready.
    virtual engine::Routine Load(std::function<void()> finishCb) = 0;
    // Flies the items in after `delay` seconds; calls finishCb at the end.
    virtual engine::Routine Play(float delay, std::function<void()> finishCb) = 0;
    // Items to fly; 0 or less: nothing to play.
    virtual std::int32_t GetCollectNumber() = 0;
};

// The double-reward rule beside a collect plug-in.
class IArtTileDoubleBuffPlugin {
public:
    virtual ~IArtTileDoubleBuffPlugin() = default;
    virtual bool DoubleBuffState() const = 0;
    virtual void SetDoubleBuffState(bool state) = 0;
    // Twice the count while the buff applies, else the count.
    virtual std::int32_t CalculateDoubleBuffCollect(std::int32_t normalCollectNum) = 0;
    virtual std::int32_t GetBaseCollectNumber() = 0;
};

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
    // The slot (`parent`) may be gone before the routine ends: a plug-in that waits holds it as
    // an engine::Ref and answers (null, null) when it went.
    virtual engine::Routine GetZurTilePlaceholder(PlaceholderResult result,
                                                  std::shared_ptr<Zur::IZurContext> ctx,
                                                  std::int32_t placeholderType, engine::GameObject* parent,
                                                  Logic::Dictionary env) = 0;
};

}  // namespace ArtTile::Outlet
