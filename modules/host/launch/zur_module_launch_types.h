#pragma once
// The launch behaviours of the module groups, in launch order: the race statistics module, the
// activity modules, the card module, then the bot data and activity report modules, each on a
// child of "ZurParent" named after it.
#include <vector>

#include "modules/app/launch/zur_launch_module.h"

namespace Corvane::Launch::Modules {

std::vector<Zur::ZurLaunchType> ZurModuleLaunchTypes();

// What the "Zur" launch registers before the modules launch: the activities' field of the
// analytics reports, and the teams data module as the activities' team-service lookup.
void ZurLaunchSetUp();

}  // namespace Corvane::Launch::Modules
