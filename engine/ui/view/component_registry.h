#pragma once
// Component types by name, so data files can say which components an object has. The engine's
// own UI components are registered on first use; later layers add theirs at start-up.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"

namespace engine::view {

// One component's "fields", as read by its type's apply function. A field of the wrong kind
// throws ViewAssetError naming the asset, the node, the component and the field.
class ComponentFields {
public:
    // Finds the component a {"ref": "<id>"} names; null when there is none.
    using Resolver = std::function<Component*(const std::string& id)>;

    ComponentFields(const nlohmann::json& fields, std::string context, Resolver resolver = {});

    bool Has(std::string_view name) const;
    std::string String(std::string_view name, std::string fallback = {}) const;
    double Number(std::string_view name, double fallback = 0) const;
    int Int(std::string_view name, int fallback = 0) const;
    bool Bool(std::string_view name, bool fallback = false) const;
    std::vector<std::string> Strings(std::string_view name) const;
    // A list of numbers ([r,g,b,a], [x,y]); empty when absent.
    std::vector<double> Numbers(std::string_view name) const;
    // Null when absent.
    Component* Ref(std::string_view name) const;
    // The referenced component as T; null when absent, ViewAssetError when it is of another kind.
    template <class T>
    T* RefAs(std::string_view name) const {
        Component* c = Ref(name);
        if (!c) return nullptr;
        auto* t = dynamic_cast<T*>(c);
        if (!t) FailKind(name);
        return t;
    }
    // The referenced component's object; null when absent.
    GameObject* RefObject(std::string_view name) const;
    std::vector<Component*> Refs(std::string_view name) const;
    // A list of objects, each read like a component's fields (refs resolve the same way); empty
    // when absent. They read the asset's data, so they live only as long as this.
    std::vector<ComponentFields> Items(std::string_view name) const;
    // The raw JSON text of a field, for types with richer fields; empty when absent.
    std::string Json(std::string_view name) const;
    // The field's JSON value itself, or null when absent; it lives as long as the asset's data.
    const nlohmann::json* Value(std::string_view name) const { return Find(name); }

    const std::string& Context() const { return context_; }

private:
    const nlohmann::json* Find(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view name, std::string_view wanted) const;
    [[noreturn]] void FailKind(std::string_view name) const;

    const nlohmann::json& fields_;
    std::string context_;
    Resolver resolver_;
};

class ComponentRegistry {
public:
    using Create = std::function<Component*(GameObject&)>;
    using Apply = std::function<void(Component&, const ComponentFields&)>;

    // A later registration of the same name replaces the earlier one.
    static void Register(std::string typeName, Create create, Apply apply);

    template <class T>
    static void Register(std::string typeName, Apply apply) {
        Register(
            std::move(typeName), [](GameObject& go) -> Component* { return go.AddComponent<T>(); },
            std::move(apply));
    }

    static bool IsRegistered(std::string_view typeName);
    // A type whose apply takes components that the apply of other components of the same type
    // makes (a view holding the views inside it) is applied after every other component of an
    // asset, the last made first, so the inner ones are ready before those around them.
    // Registering the type again keeps the mark.
    static void ApplyInnermostFirst(std::string_view typeName);

    // A registered type: how a component of it is made and its fields applied.
    struct Type {
        Create create;
        Apply apply;
        bool innermostFirst = false;
    };
    // Null when the name is unknown. Registering the name again changes the type in place.
    static const Type* Find(std::string_view typeName);

    // Back to the engine's own registrations.
    static void ResetForTests();
};

}  // namespace engine::view
