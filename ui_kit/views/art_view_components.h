#pragma once
// The toolkit's view components by name (the list and screen ones included), so view assets
// can carry them.
namespace ArtCore {

void RegisterArtViewComponents();

}  // namespace ArtCore
