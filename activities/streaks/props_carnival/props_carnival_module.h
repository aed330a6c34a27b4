#pragma once
// The props carnival's module object under the bootstrap root: its rule component, its query
// service and its popup-flow entries.
#include "engine/game_object.h"

namespace ZurActivityZodidAzodadev {

inline constexpr const char* ModuleObjectName = "ZurActivityZodidAzodadev";

// Made once; a root that already holds the object keeps it.
void AddModuleObject(engine::GameObject& root);

}  // namespace ZurActivityZodidAzodadev
