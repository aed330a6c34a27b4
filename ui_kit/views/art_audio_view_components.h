#pragma once
// Puts the sound and music views in the component registry, so view assets can carry them.
namespace ArtCore {

// "ArtSoundView": "volume" (1), "vibration" (true), "vibrationType" (0 light, 1 heavy).
// "ArtMusicView": "items", each with "src" and "volume" (1).
void RegisterArtAudioViews();

}  // namespace ArtCore
