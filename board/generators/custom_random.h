#pragma once
// The seeded generator behind every reproducible choice of the board model: a two-lane
// multiply-with-carry generator. The same seed always gives the same sequence, on every platform,
// so a level variant, a placement or a re-deal repeats exactly.
#include <cstdint>

namespace Corvane::Data::LevelGenerator {

class CustomRandom {
public:
    static constexpr std::uint32_t ConstMz = 362436069u;
    static constexpr std::uint32_t StartMw = 521288629u;

    // The next number in [0, max) for a positive max; with max 0 the raw 32-bit draw, read as signed.
    std::int32_t GetRandom(std::int32_t max);
    // Restarts the sequence from a seed (its bits taken as unsigned).
    void SetSeed(std::int32_t seed);
    // Seeds from the clock: the low 32 bits of the time in 100 ns units since 1601-01-01 UTC.
    void SetSeedWithSystemTime();

    std::uint32_t W() const { return _mW; }
    std::uint32_t Z() const { return _mZ; }
    // Sets both state words, as the generators that derive their own seed do.
    void SetState(std::uint32_t w, std::uint32_t z) {
        _mW = w;
        _mZ = z;
    }

private:
    std::uint32_t _mW = StartMw;
    std::uint32_t _mZ = ConstMz;
};

}  // namespace Corvane::Data::LevelGenerator
