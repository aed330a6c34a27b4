#pragma once
// The device facts the game hands the base layer for its fatal-error records.
#include "launch/infrastructure/i_basic_dependent.h"

namespace Corvane::Launch {

class BasicDependent final : public Basic::Launch::IBasicDependent {
public:
    // Free space of the data folder's disk in megabytes; -1 when it cannot be read.
    std::int64_t GetAvailableDisk() override;
    // No developer fields in this build.
    Logic::Dictionary GetDevCommonField() override { return {}; }
};

}  // namespace Corvane::Launch
