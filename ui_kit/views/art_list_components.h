#pragma once
// The toolkit's table, container, data-list and grid views as view-asset components, by type
// name. Item templates are node trees written inline:
//
//   {"type": "ArtTableView", "fields": {"itemHeight": 1.2, "key": "id",
//     "itemViews": [{"cellType": 0, "prefab": {"name": "Row", "components": [...]}}]}}
//
// Call once at start-up.
namespace ArtCore {

void RegisterArtListComponents();

}  // namespace ArtCore
