/*
 * Marks the owning object to outlive scene loads whenever this component is enabled.
 */
#include "launch/scene/event_system_singleton.h"

#include "engine/game_object.h"

namespace Corvane::Launch {

void EventSystemSingleton::OnEnable() {
    if (auto* object = GetGameObject()) object->DontDestroyOnLoad();
}

}  // namespace Corvane::Launch
