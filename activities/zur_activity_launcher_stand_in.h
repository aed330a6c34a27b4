#pragma once
// The launch behaviour of the activity modules. Until the activity framework is built no
// activity module exists, so there is nothing to launch or tear down.
#include "engine/component.h"
#include "modules/app/launch/i_zur_launch.h"

namespace Corvane::Activities {

class ZurActivityLauncherStandIn final : public engine::Component, public Zur::IZurLaunch {
public:
    engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) override;
    engine::Routine OnZurWillZurDestroy() override;
};

}  // namespace Corvane::Activities
