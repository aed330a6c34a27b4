#include "ui_binding/logic/ui_logic_components.h"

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

void ApplyUiLogic(engine::Component& component, const ComponentFields& fields) {
    auto& logic = dynamic_cast<UiLogic&>(component);
    for (const ComponentFields& bind : fields.Items("dataBind"))
        logic.dataBind.push_back(
            {bind.String("format"), bind.String("property"), ObjectsOf(bind, "targets")});
    for (const ComponentFields& entry : fields.Items("storage"))
        logic.storage.push_back({entry.String("source"), entry.String("target")});
    logic.sceneActiveObjects = ObjectsOf(fields, "sceneActiveObjects");
    if (engine::Component* parent = fields.Ref("parent")) {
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
