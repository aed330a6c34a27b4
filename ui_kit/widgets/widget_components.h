#pragma once
// The bubble, path, fly and tool components by name (RegisterArtWidgetComponents includes them).
namespace ArtCore {

void RegisterWidgetComponents();

}  // namespace ArtCore
