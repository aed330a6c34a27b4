#pragma once
// The view system's components by name, so scene and view assets can carry logic:
//
//   {"type": "UiLogic", "id": "logic", "fields": {
//     "dataBind": [{"format": "{count:add(1)}", "property": "text", "targets": [{"ref": "label"}]}],
//     "storage": [{"source": "user.coins", "target": "coins"}],
//     "prefab": [{"name": "tips", "prefab": {"name": "Tips", "components": [{"type": "UiLogic"}]}}],
//     "sceneActiveObjects": [{"ref": "banner"}], "parent": {"ref": "outer"},
//     "disabledAutoParent": false}}
//
// A target is named by the id of any component on it; a child view that OnPrefab opens by its
// name is its node tree written inline. Call once at start-up.
namespace Logic::Ui {

void RegisterUiLogicComponents();

}  // namespace Logic::Ui
