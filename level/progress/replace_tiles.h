#pragma once
// A tile replacement rule of a running event: the board turns some tiles of a level into the
// rule's tile ids following its strategy.
#include <cstdint>
#include <vector>

namespace Corvane::Home::Level {

class IReplaceTiles {
public:
    virtual ~IReplaceTiles() = default;
    virtual bool CanReplaceTiles() const = 0;
    virtual std::vector<std::int32_t> GetReplaceTileIds() const = 0;
    virtual std::int32_t GetReplaceTileStrategy() const = 0;
};

}  // namespace Corvane::Home::Level
