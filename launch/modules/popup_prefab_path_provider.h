#pragma once
// The game's popup view addresses by popup class, asked by the popup manager after the
// application's own providers. Every address is a catalog address
// ("Packages/art.addressable.image/Assets/Prefab/" + folder + asset + ".view").
#include "launch/modules/popup_path_table.h"

namespace Corvane::Launch {

class PopupPrefabPathProvider final : public PopupPathTable {
public:
    static constexpr const char* PrefabRoot = "Packages/art.addressable.image/Assets/Prefab/";

    // Fills the whole table.
    PopupPrefabPathProvider();
};

}  // namespace Corvane::Launch
