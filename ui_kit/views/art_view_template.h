#pragma once
// Item templates of list views written inline in a view asset: a field holding one node tree
// ({"name": ..., "components": [...], "children": [...]}) that each copy is instantiated from.
#include <memory>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"

namespace ArtCore {

class ArtViewTemplate {
public:
    // The field's node tree parsed once; null when the field is absent. A broken tree throws
    // ViewAssetError naming the field, which fails the whole asset.
    static std::shared_ptr<const engine::view::ViewAsset> Parse(const engine::view::ComponentFields& fields,
                                                                const char* name);
};

}  // namespace ArtCore
