#pragma once
// The toolkit's view components by name, so view assets can carry them.
namespace ArtCore {

void RegisterArtViewComponents();

}  // namespace ArtCore
