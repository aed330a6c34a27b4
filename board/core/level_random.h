#pragma once
// The level random of one game as its services see it: every reproducible choice of a part draws
// from it, in a fixed order, so the same template and seed repeat the same play.
#include <cstdint>

namespace Corvane::GamePlayer::Data::IServices::Game {

class ILevelRandom {
public:
    virtual ~ILevelRandom() = default;
    // The next number below max.
    virtual std::int32_t GetRandom(std::int32_t max) = 0;
};

}  // namespace Corvane::GamePlayer::Data::IServices::Game
