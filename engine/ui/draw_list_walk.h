#pragma once
// The canvas update keeps what a walk of the hierarchy finds (each sorting group's graphics,
// canvas groups and masks, in order) until engine::HierarchyVersion moves or a canvas changes
// its override sorting; an update in between only reads the values (alpha, clip rectangles,
// sorting). These give the draw list as a full walk finds it, for the tests that hold the kept
// one to it and for the frame benchmark's reference.
#include <vector>

#include "engine/ui/canvas.h"

namespace engine::ui {

// The draw list by a full walk of the hierarchy, as of now.
std::vector<DrawItem> WalkDrawList();
// On (the default, and again for a new engine), updates keep what the walk finds; off, every
// update walks the whole hierarchy.
void SetCachedDrawList(bool on);

}  // namespace engine::ui
