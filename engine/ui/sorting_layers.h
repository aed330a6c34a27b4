#pragma once
// The sorting layers in drawing order, as Canvas::SetSortingLayers last set them: for code that
// adds a layer of its own without dropping the ones already set.
#include <string>
#include <vector>

namespace engine::ui {

const std::vector<std::string>& SortingLayerNames();

}  // namespace engine::ui
