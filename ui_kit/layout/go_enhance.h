#pragma once
// Small operations on view objects that every screen uses.
#include <string>

#include "engine/game_object.h"

namespace Infrastructure::Layout {

class GOEnhance {
public:
    GOEnhance() = delete;

    // A new empty object that survives scene changes.
    static engine::GameObject* CreateDontDestroy(const std::string& name);
    // Parents obj under p at the local origin, unrotated, at scale one, and moves it into p's
    // page canvas. False when either is missing.
    static bool SetParent(engine::GameObject* obj, engine::GameObject* p);
    // The same without the scale reset and without the canvas update.
    static bool SetParent(engine::Component* obj, engine::GameObject* p);
    // Switches every hit target of obj and its active descendants.
    static void SetClickAble(engine::GameObject* obj, bool clickAble);
    static void ResetPos(engine::GameObject* obj);
    static bool SetActive(engine::GameObject* obj, bool active);
    static bool SetActive(engine::Component* obj, bool active);
    static void CheckAndSetActive(engine::GameObject* obj, bool active);
    // A new persistent object (CreateDontDestroy) with a new T on it.
    template <class T>
    static engine::GameObject* CreateDontDestroy(const std::string& name) {
        return CreateMono<T>(name)->GetGameObject();
    }
    template <class T>
    static T* CreateMono(const std::string& name) {
        return CreateDontDestroy(name)->AddComponent<T>();
    }
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* obj) {
        if (!obj) return nullptr;
        if (auto* found = obj->GetComponent<T>()) return found;
        return obj->AddComponent<T>();
    }
    template <class T>
    static T* GetOrAddComponent(engine::Component* obj) {
        return obj ? GetOrAddComponent<T>(obj->GetGameObject()) : nullptr;
    }
    // "/" and each name from the root down to go, joined by "/".
    static std::string GetFullName(const engine::GameObject* go);
};

}  // namespace Infrastructure::Layout
