/*
 * Registers the team popups under addresses built from their own class names, so each name must
 * equal its asset's name.
 */
#include "launch/modules/popup_prefab_provider.h"

#include <string>

#include "engine/content/catalog_types.h"

namespace Corvane::Teams {

PopupPrefabProvider::PopupPrefabProvider() {
    for (const char* popup :
         {"TeamAppointPopup", "FreeLivesPopup", "TeamGuideHomePopup", "TeamGuideJoinPopup"})
        Register(popup, std::string(PrefabRoot) + popup + std::string(engine::catalog::kViewAssetExtension));
}

}  // namespace Corvane::Teams
