#pragma once
// The toolkit's view components by name (the list, screen, sound and music ones included), so view assets
// can carry them.
namespace ArtCore {

void RegisterArtViewComponents();

}  // namespace ArtCore
