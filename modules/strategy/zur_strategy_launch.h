#pragma once
// The launch behaviour of the strategy host: puts the strategy service, the game's data source
// for scripts, the game's up-event service, its shop services for modules and the popup-flow
// outlet under the bootstrap root (unless the bootstrap asset brought them), mounts the
// "pm://pm.iap.strategy" scripts and makes the popup-flow and product-pick scripts ready early;
// ends once the host script has started and those two scripts' code is loaded.
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/app/launch/i_zur_launch.h"

namespace ZurStrategy {

class ZurStrategyLaunch : public engine::Behaviour, public Zur::IZurLaunch {
public:
    static constexpr const char* IapAlias = "pm://pm.iap.strategy";
    static constexpr const char* IapBaseUrl = "Packages/pm.iap.strategy/Assets/Lua/";
    static constexpr const char* PreloadedScripts[] = {"flow_action.lua", "iap_pick_rules.lua"};

    engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) override;
    engine::Routine OnZurWillZurDestroy() override;
};

}  // namespace ZurStrategy
