#pragma once
// What the game tells the base layer about the device for its fatal-error records.
#include <cstdint>

#include "core/logic/object.h"

namespace Basic::Launch {

class IBasicDependent {
public:
    virtual ~IBasicDependent() = default;
    // Free disk space in megabytes.
    virtual std::int64_t GetAvailableDisk() = 0;
    // Developer fields of every record; called off the main thread.
    virtual Logic::Dictionary GetDevCommonField() = 0;
};

}  // namespace Basic::Launch
