/*
 * Keeps popup addresses in a map keyed by short class name, with lookups by type reduced to
 * lookups by name.
 */
#include "launch/modules/popup_path_table.h"

namespace Corvane::Launch {

void PopupPathTable::Register(const std::string& className, const std::string& path) {
    paths_[className] = path;
}

std::optional<std::string> PopupPathTable::GetPrefabPath(const Home::Popup::PopupType& popupType) {
    return PathOf(core::ShortTypeName(popupType));
}

// Returns nothing for an unlisted class, which differs from a listed empty path.
std::optional<std::string> PopupPathTable::PathOf(const std::string& className) const {
    auto found = paths_.find(className);
    if (found == paths_.end()) return std::nullopt;
    return found->second;
}

}  // namespace Corvane::Launch
