#pragma once
// What the generated view classes (tools/view_gen) stand on at run time. A view asset's root
// carries an "ArtView" component, the view's definition; applying it makes the view class
// registered under the definition's name beside it and hands it the targets named there.
//
//   LevelFailedPopupPrefab::Register();            // at start-up, once per generated view
//   LevelFailedPopupPrefab::Register<MyPopup>();   // or a hand-written subclass in its place
//
// Registrations are by name and survive the component registry's reset: the next one registers
// "ArtView" again. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/pb/route_context.h"
#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_binding/views/art_key.h"
#include "ui_binding/views/art_prefab.h"

namespace ArtCore {

// A button's event: the click's context (null when it was no route context) and the value then
// at the button's action key.
using ArtButtonEvent = engine::Signal<const std::shared_ptr<Logic::Pb::IRouteContext>&, const Logic::Object&>;

// The "ArtView" definition on a view asset's root; it keeps only the name of the view it made.
class ArtViewDefinition final : public engine::Component {
public:
    std::string name;
};

class ArtViewClasses {
public:
    using Make = std::function<ArtPrefab*(engine::GameObject& object)>;
    // Fills the view's targets from the definition's fields.
    using Apply = std::function<void(ArtPrefab& view, const engine::view::ComponentFields& fields)>;

    // A later registration of the same name replaces the earlier one.
    static void Register(const std::string& name, Make make, Apply apply);
    static bool IsRegistered(const std::string& name);
};

// The target lists of one "bindings" or "buttons" entry ("targets", "target"); a component of
// the wrong kind throws, naming the entry.
std::vector<engine::Ref<engine::ui::Text>> TextTargets(const engine::view::ComponentFields& entry);
std::vector<engine::Ref<engine::GameObject>> ObjectTargets(const engine::view::ComponentFields& entry);
std::vector<engine::Ref<engine::Behaviour>> BehaviourTargets(const engine::view::ComponentFields& entry);
engine::Ref<engine::ui::Button> ButtonTarget(const engine::view::ComponentFields& entry);

// The "targets" of an entry as components of the package's own type T; a target naming the
// "ArtView" definition of an inner view stands for the view it made.
template <class T>
std::vector<engine::Ref<T>> Targets(const engine::view::ComponentFields& entry, const char* kind) {
    std::vector<engine::Ref<T>> targets;
    for (auto* c : entry.Refs("targets")) {
        auto* typed = dynamic_cast<T*>(c);
        if (!typed && dynamic_cast<ArtViewDefinition*>(c)) typed = c->GetGameObject()->GetComponent<T>();
        if (!typed) throw engine::view::ViewAssetError(entry.Context() + ": a target is not " + kind);
        targets.emplace_back(typed);
    }
    return targets;
}

// The key's value in the view's data; the key type's default without data.
template <class T>
T ReadKey(const IArtKey<T>& key, const std::shared_ptr<IDataObserver>& data) {
    return data ? key.As(*data) : T{};
}

}  // namespace ArtCore
