#pragma once
// What one script may take: the memory of the host's Lua state while scripts run, and the
// instructions one synchronous step may run (coroutines it resumes included).
#include <cstddef>
#include <cstdint>

namespace ZurStrategy {

struct StrategyLimits {
    std::size_t memoryBytes = 64u << 20;
    std::int64_t instructions = 20'000'000;
};

}  // namespace ZurStrategy
