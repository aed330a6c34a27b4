#pragma once
// The vertical stack scroll view and its cell as view-asset components, by type name:
//
//   {"type": "ArtVerticalScrollView", "fields": {"scrollView": {"ref": "scroll"},
//     "topBlankHeight": 0.5, "sampleCells": [{"type": 1, "prefab": {"name": "Reward", ...}}]}}
//
// Call once at start-up.
namespace ArtCore {

void RegisterVerticalScrollComponents();

}  // namespace ArtCore
