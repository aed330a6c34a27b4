/*
 * Maps the part status to the level's next step; only a success also depends on whether another
 * part follows.
 */
#include "board/game/part_end_helper.h"

#include "board/game/game_manager.h"

namespace Corvane::GamePlayer::Data::Managers {

using IServices::Game::PartStatus;

PartEnd PartEndHelper::Decide(PartStatus status, bool hasNextPart) {
    switch (status) {
        case PartStatus::Success:
            return hasNextPart ? PartEnd::NextPart : PartEnd::Won;
        case PartStatus::Failed:
            return PartEnd::OutOfSpace;
        case PartStatus::Disaster:
            return PartEnd::DeadEnd;
        case PartStatus::OnGoing:
            break;
    }
    // Reached for a part still going on, and for a status value that no case names.
    return PartEnd::Playing;
}

PartEnd PartEndHelper::Decide(const GameManager& gameManager) {
    return Decide(gameManager.GetPartStatus(), gameManager.HasNextPart());
}

}  // namespace Corvane::GamePlayer::Data::Managers
