#pragma once
// The device facts and player fields the game hands the base layer for its fatal-error records.
#include "launch/framework/infrastructure/i_basic_dependent.h"

namespace Corvane::Launch {

class BasicDependent final : public Basic::Launch::IBasicDependent {
public:
    // Free space in megabytes as the disk check last read it: -1 after a failed read, -2 before
    // the first read.
    std::int64_t GetAvailableDisk() override;
    // A new map on every call; each field only once its source is ready: the level (level
    // manager initialised), the story scene (a current scene), the AB combinations and the
    // configuration version (remote configuration started), the user group (player state
    // loaded).
    Logic::Dictionary GetDevCommonField() override;
};

}  // namespace Corvane::Launch
