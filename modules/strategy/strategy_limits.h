#pragma once
// What one script may take: the memory of the host's Lua state while scripts run, and the
// instructions and the time one synchronous step may run (coroutines it resumes included). One
// library call runs inside C, where neither is counted, so the host checks the calls that could
// run long (patterns, repetitions, table shifts) against these limits before they start.
#include <cstddef>
#include <cstdint>

namespace ZurStrategy {

struct StrategyLimits {
    std::size_t memoryBytes = 64u << 20;
    std::int64_t instructions = 20'000'000;
    std::int64_t milliseconds = 1000;
    // The most steps of Lua's backtracking pattern matcher one call may need in the worst case
    // (about a third of a second).
    std::int64_t patternWork = 100'000'000;
};

}  // namespace ZurStrategy
