/*
 * Keeps the elements in one flat vector, the y values of one x side by side, so a loop with y
 * inside reads memory in order. Both lookups go through Index, which checks the bounds before it
 * works out a position.
 */
#pragma once
// A fixed 2-D array indexed [x][y], as the board's cell and tower arrays are.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Data {

template <class T>
class Array2D {
public:
    Array2D() = default;
    // Negative sides become 0. The sides are declared before items_ and so are set first; the
    // product therefore uses the clamped values.
    Array2D(std::int32_t width, std::int32_t height)
        : width_(width < 0 ? 0 : width),
          height_(height < 0 ? 0 : height),
          items_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool InBounds(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    // Outside the array: std::out_of_range.
    T& At(std::int32_t x, std::int32_t y) { return items_[Index(x, y)]; }
    const T& At(std::int32_t x, std::int32_t y) const { return items_[Index(x, y)]; }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        if (!InBounds(x, y)) Outside(x, y);
        // Each x takes height_ places: in a 3 x 4 array, (2, 1) is item 2 * 4 + 1 = 9.
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(y);
    }
    // Apart, so that the lookup itself stays small enough to inline.
    [[noreturn, gnu::cold, gnu::noinline]] void Outside(std::int32_t x, std::int32_t y) const {
        std::string message = "cell (";
        message.append(std::to_string(x)).append(", ").append(std::to_string(y)).append(") outside ");
        message.append(std::to_string(width_)).append(" x ").append(std::to_string(height_));
        throw std::out_of_range(message);
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<T> items_;
};

}  // namespace Corvane::Data
