#pragma once
// The popup-flow plug-ins of feature modules and the outlet that hands them to the home popup
// flow: every plug-in component under the bootstrap root is registered once with the flow-chance
// manager, plain ones with their own condition, script-driven ones to be shown when the flow
// script ("pm://pm.iap.strategy/flow_action.lua") picks them. Main thread only.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/behaviour.h"

namespace ArtTile::Outlet {

class IArtTileFlowChancePlugin {
public:
    virtual ~IArtTileFlowChancePlugin() = default;
    virtual std::string FlowName() const = 0;
    virtual bool CanShow() const = 0;
    virtual bool NeedInteract() const = 0;
    virtual void Show(std::function<void()> onComplete) = 0;
};

class IArtTileLuaFlowChancePlugin {
public:
    virtual ~IArtTileLuaFlowChancePlugin() = default;
    virtual std::string FlowName() const = 0;
    virtual bool NeedInteract() const = 0;
    virtual void Show(std::function<void()> onComplete) = 0;
};

}  // namespace ArtTile::Outlet

namespace Corvane::AppBootstrap {

class ArtTileFlowChanceOutlet : public engine::Behaviour {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::size_t _registered = 0;
    std::size_t _registeredLua = 0;
    std::function<void()> _stopPlain;
    std::function<void()> _stopLua;
};

}  // namespace Corvane::AppBootstrap
