#pragma once
// Registers the home surface's components with the view registry: the tab bar, the event
// entrance icon and its progress animation, the placeholder outlet and the lead character's
// views.
namespace ArtTile {

void RegisterTileArtComponents();

}  // namespace ArtTile
