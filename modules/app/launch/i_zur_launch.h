#pragma once
// A launch behaviour of the feature modules: one group of modules, brought up under the module
// parent and torn down before the account sync brings it up again.
#include "engine/component.h"
#include "engine/routine.h"

namespace Zur {

class IZurLaunch {
public:
    virtual ~IZurLaunch() = default;

    virtual engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) = 0;
    // Runs before the behaviour's object is destroyed.
    virtual engine::Routine OnZurWillZurDestroy() = 0;
};

}  // namespace Zur
