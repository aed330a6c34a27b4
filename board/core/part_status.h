#pragma once
#include <cstdint>

namespace Corvane::GamePlayer::Data::IServices::Game {

// How the current level part stands after a pass. The level session treats Disaster (nothing
// left to tap) as a loss, like Failed (a full tray).
enum class PartStatus : std::int32_t { OnGoing = 0, Success = 1, Failed = 2, Disaster = 3 };

}  // namespace Corvane::GamePlayer::Data::IServices::Game
