/*
 * Finds the module context for a scene object by walking from it up through its parents, and hands
 * back a new child of the context it finds, so callers do not share one context object.
 */
#include "modules/context/i_zur_get_context.h"

#include "engine/game_object.h"

namespace Zur {

std::shared_ptr<IZurContext> IZurGetContext::GetZurContextInGameObject(const engine::GameObject* object) {
    for (; object; object = object->Parent()) {
        auto* supplier = object->GetComponent<IZurGetContext>();
        if (!supplier) continue;
        std::shared_ptr<IZurContext> context = supplier->GetZurContext();
        if (!context) return nullptr;
        // NewContext returns the general IContext type; the cast brings back the module type and
        // gives null if the child is not an IZurContext.
        return std::dynamic_pointer_cast<IZurContext>(context->NewContext());
    }
    return nullptr;
}

std::shared_ptr<IZurContext> ZurMonoBehaviour::GetZurContext(const engine::Component* target) {
    return target ? IZurGetContext::GetZurContextInGameObject(target->GetGameObject()) : nullptr;
}

}  // namespace Zur
