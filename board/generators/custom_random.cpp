/*
 * Steps both lanes once per draw and joins them into one number; seeding sets the W lane and puts
 * the Z lane back to its constant, so nothing of the earlier sequence remains.
 */
#include "board/generators/custom_random.h"

#include <chrono>

namespace Corvane::Data::LevelGenerator {

std::int32_t CustomRandom::GetRandom(std::int32_t max) {
    _mW = 18000u * (_mW & 0xFFFFu) + (_mW >> 16);
    _mZ = 36969u * (_mZ & 0xFFFFu) + (_mZ >> 16);
    const std::uint32_t u = (_mZ << 16) + _mW;
    // The modulo is taken unsigned, so a positive max gives 0 to max - 1 even when the top bit of
    // u is set.
    if (max != 0) return static_cast<std::int32_t>(u % static_cast<std::uint32_t>(max));
    return static_cast<std::int32_t>(u);
}

void CustomRandom::SetSeed(std::int32_t seed) {
    _mW = static_cast<std::uint32_t>(seed);
    _mZ = ConstMz;
}

void CustomRandom::SetSeedWithSystemTime() {
    // 100 ns ticks between 1601-01-01 and 1970-01-01.
    constexpr std::uint64_t kEpochOffset = 116444736000000000ull;
    auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::uint64_t ticks = kEpochOffset + static_cast<std::uint64_t>(since1970 / 100);
    _mW = static_cast<std::uint32_t>(ticks & 0xFFFFFFFFu);
    _mZ = ConstMz;
}

}  // namespace Corvane::Data::LevelGenerator
