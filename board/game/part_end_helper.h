#pragma once
// What the end of a pass means for the level, decided on the model's part status alone: play
// goes on, the next part starts, the level is won, the tray is full (the out-of-space offer), or
// nothing is left to tap (a loss without the offer). The play screen and a headless player share
// it.
#include <cstdint>

#include "board/core/part_status.h"

namespace Corvane::GamePlayer::Data::Managers {

class GameManager;

enum class PartEnd : std::int32_t { Playing = 0, NextPart = 1, Won = 2, OutOfSpace = 3, DeadEnd = 4 };

class PartEndHelper {
public:
    static PartEnd Decide(IServices::Game::PartStatus status, bool hasNextPart);
    static PartEnd Decide(const GameManager& gameManager);
    // A lost part: the tray is full or nothing is left to tap.
    static bool IsLoss(PartEnd end) { return end == PartEnd::OutOfSpace || end == PartEnd::DeadEnd; }
};

}  // namespace Corvane::GamePlayer::Data::Managers
