/*
 * Helpers that create, parent, switch and name view objects, keeping no state between calls.
 * Parenting and switching do nothing when an object is missing. Only the SetParent overload for
 * game objects goes on to CanvasController, so only there does the sorting follow the new parent.
 */
#include "ui_kit/layout/go_enhance.h"

#include <vector>

#include "engine/ui/graphic.h"
#include "ui_kit/layout/canvas_controller.h"

namespace Infrastructure::Layout {

engine::GameObject* GOEnhance::CreateDontDestroy(const std::string& name) {
    auto* go = engine::GameObject::Create(name);
    go->DontDestroyOnLoad();
    return go;
}

bool GOEnhance::SetParent(engine::GameObject* obj, engine::GameObject* p) {
    if (!obj || !p) return false;
    obj->SetParent(p);
    auto* t = obj->GetTransform();
    t->localPosition = {};
    t->localRotation = 0;
    t->localScale = {1, 1, 1};
    // A view whose root canvas already has an order of 100 or more keeps its order and layer here.
    Qx::Art::Game::CanvasController::UpdateCanvasWhenReplacingParent(obj, p);
    return true;
}

bool GOEnhance::SetParent(engine::Component* obj, engine::GameObject* p) {
    if (!obj || !p) return false;
    obj->GetGameObject()->SetParent(p);
    auto* t = obj->GetTransform();
    t->localPosition = {};
    t->localRotation = 0;
    return true;
}

void GOEnhance::SetClickAble(engine::GameObject* obj, bool clickAble) {
    if (!obj) return;
    // Earlier flags are not remembered: switching clicks off and on again also turns on graphics
    // that were no hit targets before.
    for (auto* graphic : obj->GetComponentsInChildren<engine::ui::Graphic>())
        graphic->SetRaycastTarget(clickAble);
}

void GOEnhance::ResetPos(engine::GameObject* obj) {
    if (!obj) return;
    obj->GetTransform()->localPosition = {};
    obj->GetTransform()->localRotation = 0;
}

bool GOEnhance::SetActive(engine::GameObject* obj, bool active) {
    if (!obj) return false;
    obj->SetActive(active);
    return true;
}

bool GOEnhance::SetActive(engine::Component* obj, bool active) {
    return obj && SetActive(obj->GetGameObject(), active);
}

void GOEnhance::CheckAndSetActive(engine::GameObject* obj, bool active) {
    // Compares with the object's own flag and skips the call when it would change nothing.
    if (obj && obj->ActiveSelf() != active) obj->SetActive(active);
}

std::string GOEnhance::GetFullName(const engine::GameObject* go) {
    if (!go) return {};
    std::vector<const engine::GameObject*> chain;
    // The walk goes from go up to the root, so the names are joined in reverse: C under B under A
    // gives "/A/B/C". A null object gives an empty string.
    for (auto* at = go; at; at = at->Parent()) chain.push_back(at);
    std::string name;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) name += "/" + (*it)->Name();
    return name;
}

}  // namespace Infrastructure::Layout
