#pragma once
// Where the view assets of the team popups are, asked by the popup manager after the game's own
// table: "Packages/art.team/Assets/UI/Addressable/Prefab/" + the popup class + ".view".
#include "launch/modules/popup_path_table.h"

namespace Corvane::Teams {

class PopupPrefabProvider final : public Launch::PopupPathTable {
public:
    static constexpr const char* PrefabRoot = "Packages/art.team/Assets/UI/Addressable/Prefab/";

    // Lists the four team popups.
    PopupPrefabProvider();
};

}  // namespace Corvane::Teams
