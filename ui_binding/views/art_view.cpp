/*
 * Turns the "ArtView" component of a view asset into a live view, through a table from view name
 * to a make and an apply function. Registering fills the table and hooks ApplyDefinition into the
 * component registry. When an asset is applied, that function looks up the name, has the view made
 * on the definition's own object and passes it the same fields. The target helpers at the end turn
 * an entry's component references into typed refs that such apply functions can store.
 */
#include "ui_binding/views/art_view.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "ui_binding/views/art_view_subclass.h"

namespace ArtCore {

namespace {

struct ViewClass {
    ArtViewClasses::Make make;
    ArtViewClasses::Apply apply;
};

// Built at the first call, so a registration made during another source file's static
// initialisation still finds a constructed table. Map iterators survive inserts, so the entry
// found in ApplyDefinition stays valid even if making the view registers another name.
std::map<std::string, ViewClass>& Classes() {
    static std::map<std::string, ViewClass> classes;
    return classes;
}

void ApplyDefinition(engine::Component& component, const engine::view::ComponentFields& fields) {
    auto& definition = dynamic_cast<ArtViewDefinition&>(component);
    definition.name = fields.String("name");
    auto found = Classes().find(definition.name);
    if (found == Classes().end())
        throw std::runtime_error("no view class is registered for \"" + definition.name + "\"");
    ArtPrefab* view = found->second.make(*component.GetGameObject());
    if (!view) throw std::runtime_error("the view \"" + definition.name + "\" cannot be made");
    found->second.apply(*view, fields);
}

// A null component fails the cast too, so it is reported as a target of the wrong kind.
template <class T>
T* As(engine::Component* component, const engine::view::ComponentFields& entry, const char* kind) {
    auto* typed = dynamic_cast<T*>(component);
    if (!typed) throw std::runtime_error(entry.Context() + ": a target is not " + kind);
    return typed;
}

}  // namespace

void ArtViewClasses::Register(const std::string& name, Make make, Apply apply) {
    Classes()[name] = ViewClass{std::move(make), std::move(apply)};
    engine::view::ComponentRegistry::Register<ArtViewDefinition>("ArtView", &ApplyDefinition);
    // A view whose targets are views inside it (a list row's books) finds them made.
    engine::view::ComponentRegistry::ApplyInnermostFirst("ArtView");
}

void RegisterViewSubclass(const std::string& name, const std::string& baseName, ArtViewClasses::Make make,
                          ArtViewClasses::Apply more) {
    // Only the base's apply is borrowed, never its make, so `make` must return an object the
    // base's apply accepts. When the base is itself a subclass entry, the calls nest and the root
    // view's targets are filled first. The two names must differ, or the lookup would find this
    // same entry.
    ArtViewClasses::Register(name, std::move(make),
                             [name, baseName, more = std::move(more)](
                                 ArtPrefab& view, const engine::view::ComponentFields& fields) {
                                 auto base = Classes().find(baseName);
                                 if (base == Classes().end())
                                     throw std::runtime_error("the view \"" + name + "\" needs \"" +
                                                              baseName + "\", which is not registered");
                                 base->second.apply(view, fields);
                                 // `more` may be empty; running last, it can replace what the base
                                 // has set.
                                 if (more) more(view, fields);
                             });
}

bool ArtViewClasses::IsRegistered(const std::string& name) {
    return Classes().contains(name);
}

std::vector<engine::Ref<engine::ui::Text>> TextTargets(const engine::view::ComponentFields& entry) {
    std::vector<engine::Ref<engine::ui::Text>> targets;
    for (auto* c : entry.Refs("targets")) targets.emplace_back(As<engine::ui::Text>(c, entry, "a text"));
    return targets;
}

std::vector<engine::Ref<engine::GameObject>> ObjectTargets(const engine::view::ComponentFields& entry) {
    std::vector<engine::Ref<engine::GameObject>> targets;
    // The component's kind doesn't matter here, since only its owning object is kept.
    for (auto* c : entry.Refs("targets")) targets.emplace_back(c->GetGameObject());
    return targets;
}

std::vector<engine::Ref<engine::Behaviour>> BehaviourTargets(const engine::view::ComponentFields& entry) {
    std::vector<engine::Ref<engine::Behaviour>> targets;
    for (auto* c : entry.Refs("targets"))
        targets.emplace_back(As<engine::Behaviour>(c, entry, "a component with an enabled flag"));
    return targets;
}

engine::Ref<engine::ui::Button> ButtonTarget(const engine::view::ComponentFields& entry) {
    engine::Component* c = entry.Ref("target");
    // A missing button gives an empty ref, while a component of another kind throws.
    if (!c) return {};
    return engine::Ref<engine::ui::Button>(As<engine::ui::Button>(c, entry, "a button"));
}

}  // namespace ArtCore
