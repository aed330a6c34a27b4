#pragma once
// Where an event's icon sits on the home screen.
#include <cstdint>

namespace Zur {

enum class ActivityIconLocation : std::int32_t { Top = 1, Left = 2, Right = 3 };
// The view packages' name for the same places.
using ArtTileHomeActivityLocation = ActivityIconLocation;

}  // namespace Zur
