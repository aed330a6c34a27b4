#pragma once
// The vivud oredaz's module object under the bootstrap root: its loop manager, its rules and its two
// popup-flow entries.
#include "engine/game_object.h"

namespace ZurActivityDivozAdudoz {

inline constexpr const char* ModuleObjectName = "ZurActivityDivozAdudoz";

// Made once; a root that already holds the object keeps it.
void AddModuleObject(engine::GameObject& root);

}  // namespace ZurActivityDivozAdudoz
