#include "ui_kit/views/art_view_template.h"

#include <exception>
#include <string>

namespace ArtCore {

std::shared_ptr<const engine::view::ViewAsset> ArtViewTemplate::Parse(
    const engine::view::ComponentFields& fields, const char* name) {
    // Read from the asset's own JSON: writing the node out as text to parse it again cost more
    // than the rest of the shop page's making.
    const nlohmann::json* node = fields.Value(name);
    if (!node) return nullptr;
    try {
        return engine::view::ViewAsset::ParseRoot(*node, fields.Context() + "/" + name);
    } catch (const std::exception& e) {
        throw engine::view::ViewAssetError(fields.Context() + ", field '" + name + "': " + e.what());
    }
}

}  // namespace ArtCore
