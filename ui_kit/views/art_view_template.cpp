#include "ui_kit/views/art_view_template.h"

#include <exception>
#include <string>

namespace ArtCore {

std::shared_ptr<const engine::view::ViewAsset> ArtViewTemplate::Parse(
    const engine::view::ComponentFields& fields, const char* name) {
    const std::string node = fields.Json(name);
    if (node.empty()) return nullptr;
    try {
        return engine::view::ViewAsset::Parse(R"({"format": 1, "root": )" + node + "}",
                                              fields.Context() + "/" + name);
    } catch (const std::exception& e) {
        throw engine::view::ViewAssetError(fields.Context() + ", field '" + name + "': " + e.what());
    }
}

}  // namespace ArtCore
