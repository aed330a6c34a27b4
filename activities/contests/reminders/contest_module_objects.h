#pragma once
// The contest events' module objects under the bootstrap root: each event's home collect and
// quit-level reminder plug-ins (with the configs set on the object), and the reminder plug-ins of
// the two streak events on their own module objects, made before this runs.
#include "engine/game_object.h"

namespace Corvane::Activities::Contests {

inline constexpr const char* ModuleObjectsName = "ZurContestModules";

// Registers the reminder views too. Twice adds nothing.
void AddContestModuleObjects(engine::GameObject& root);

}  // namespace Corvane::Activities::Contests
