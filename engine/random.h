#pragma once
// The engine's global random numbers, for the few draws that need not repeat from a level's seed.
// Process-wide and main-thread only. Seeded from the clock at start; tests seed it, or put in a
// source of their own, so a run repeats.
#include <cstdint>
#include <functional>

namespace engine {

class Random {
public:
    // A source answers a number in [min, max).
    using Source = std::function<std::int32_t(std::int32_t min, std::int32_t max)>;

    // An integer in [min, max); min when max <= min.
    static std::int32_t Range(std::int32_t min, std::int32_t max);
    // Restarts the built-in generator from a seed (and drops an injected source).
    static void InitState(std::uint32_t seed);
    // Null goes back to the built-in generator.
    static void SetSource(Source source);
};

}  // namespace engine
