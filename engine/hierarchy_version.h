#pragma once
// A count of the changes to the scene graph that can change what a walk of it finds: objects
// made, destroyed, moved or (de)activated, children reordered, components added or removed,
// drawing components enabled, disabled or marked for destruction, scenes loaded or unloaded.
// Whatever caches the result of a walk (the canvas's draw structure) keeps it while the count
// stands still. Main thread only.
#include <cstdint>

namespace engine {

std::uint64_t HierarchyVersion();
// For state a layer above reads in its walks (a canvas's own sorting, say).
void MarkHierarchyChanged();

}  // namespace engine
