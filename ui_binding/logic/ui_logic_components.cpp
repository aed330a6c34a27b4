/*
 * Lets view assets carry logic components: one registration ties a type name to a function that
 * copies an entry's fields onto the component. Bindings, storage pairs and child views are
 * appended to the component's lists as data; nothing is bound or opened here. Inline child views
 * are parsed in the same pass, so a malformed one fails while the outer fields are being applied.
 */
#include "ui_binding/logic/ui_logic_components.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_binding/logic/ui_logic.h"

namespace Logic::Ui {

namespace {

using engine::view::ComponentFields;

std::vector<engine::Ref<engine::GameObject>> ObjectsOf(const ComponentFields& fields, const char* name) {
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (engine::Component* component : fields.Refs(name)) objects.emplace_back(component->GetGameObject());
    return objects;
}

// A child view written inline: its "prefab" node tree, parsed once with the asset.
std::shared_ptr<const engine::view::ViewAsset> ChildView(const ComponentFields& entry) {
    const std::string node = entry.Json("prefab");
    if (entry.String("name").empty() || node.empty())
        throw engine::view::ViewAssetError(entry.Context() +
                                           ", field 'prefab': wants a name and a node tree");
    try {
        // The node text is spliced into a complete document, so {"name": "Tips"} becomes
        // {"format": 1, "root": {"name": "Tips"}}. The second argument extends the outer context
        // with the child's name.
        return engine::view::ViewAsset::Parse(R"({"format": 1, "root": )" + node + "}",
                                              entry.Context() + "/" + entry.String("name"));
    } catch (const std::exception& e) {
        // Rethrown under the outer entry's context, so the message leads to the field that holds
        // the broken tree.
        throw engine::view::ViewAssetError(entry.Context() + ", field 'prefab': " + e.what());
    }
}

void ApplyUiLogic(engine::Component& component, const ComponentFields& fields) {
    auto& logic = dynamic_cast<UiLogic&>(component);
    for (const ComponentFields& bind : fields.Items("dataBind"))
        logic.dataBind.push_back(
            {bind.String("format"), bind.String("property"), ObjectsOf(bind, "targets")});
    for (const ComponentFields& entry : fields.Items("storage"))
        logic.storage.push_back({entry.String("source"), entry.String("target")});
    for (const ComponentFields& entry : fields.Items("prefab"))
        logic.prefab.push_back({entry.String("name"), ChildView(entry)});
    logic.sceneActiveObjects = ObjectsOf(fields, "sceneActiveObjects");
    if (engine::Component* parent = fields.Ref("parent")) {
        // The pointer form of the cast gives null for another component type, which allows an
        // error naming the field instead of a bare std::bad_cast.
        auto* parentLogic = dynamic_cast<UiLogic*>(parent);
        if (!parentLogic)
            throw engine::view::ViewAssetError(fields.Context() + ", field 'parent': wants a UiLogic");
        logic.parent = parentLogic;
    }
    logic.disabledAutoParent = fields.Bool("disabledAutoParent");
}

}  // namespace

void RegisterUiLogicComponents() {
    engine::view::ComponentRegistry::Register<UiLogic>("UiLogic", ApplyUiLogic);
}

}  // namespace Logic::Ui
