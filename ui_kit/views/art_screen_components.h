#pragma once
// The screen component, the screen layout and its fitters by name, so scene and view assets can
// carry them.
namespace ArtCore {

void RegisterArtScreenComponents();

}  // namespace ArtCore
