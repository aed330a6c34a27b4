#pragma once
// The launch behaviours of the module groups, in launch order: the race statistics module, the
// activity modules and the card module, each on a child of "ZurParent" named after it.
#include <vector>

#include "modules/app/launch/zur_launch_module.h"

namespace Corvane::Launch::Modules {

std::vector<Zur::ZurLaunchType> ZurModuleLaunchTypes();

}  // namespace Corvane::Launch::Modules
