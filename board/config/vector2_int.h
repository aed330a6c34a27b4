#pragma once
// A pair of 32-bit integers: a grid cell (x, y) or a footprint size.
#include <cstdint>

namespace Corvane {

struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

}  // namespace Corvane
