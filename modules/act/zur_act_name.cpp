/*
 * Builds act names from type names in one pass over the characters.
 */
#include "modules/act/zur_act_name.h"

namespace Zur {

std::string ActNameFromTypeName(std::string_view simpleName) {
    std::string name;
    name.reserve(simpleName.size() + simpleName.size() / 4);
    for (char c : simpleName) {
        if (c >= 'A' && c <= 'Z') {
            // Capitals in a row are split too: "PveUI" gives "pve.u.i".
            if (!name.empty()) name.push_back('.');
            name.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            name.push_back(c);
        }
    }
    return name;
}

}  // namespace Zur
