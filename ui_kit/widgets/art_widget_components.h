#pragma once
// The toolkit's widgets by name, so view assets can carry them.
namespace ArtCore {

void RegisterArtWidgetComponents();

}  // namespace ArtCore
