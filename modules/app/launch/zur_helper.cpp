/*
 * Holds the module parent by a Ref, so a destroyed parent reads as empty and the next call
 * replaces it.
 */
#include "modules/app/launch/zur_helper.h"

#include "engine/ref.h"

namespace Zur {

engine::GameObject* ZurHelper::GetParent() {
    static engine::Ref<engine::GameObject> parent;
    if (!parent) {
        engine::GameObject* made = engine::GameObject::Create("ZurParent");
        made->DontDestroyOnLoad();
        parent = engine::Ref<engine::GameObject>(made);
    }
    return parent.Get();
}

}  // namespace Zur
