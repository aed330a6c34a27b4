#pragma once
// The running Duze Vezu pass (activity type 2), as teams and the home read it: when the
// player's pass ends and when its purchase changes.
//
//   auto pass =
//   std::dynamic_pointer_cast<IDuzeVezuSystem>(ActivityZurHelper::GetSystem(IDuzeVezuSystem::ActivityType));
#include <cstdint>

#include "activities/activity_zur_helper.h"
#include "core/delegate.h"

namespace Corvane::Activities {

class IDuzeVezuSystem : public ISystem {
public:
    static constexpr std::int32_t ActivityType = 2;
    using PurchaseChange = core::Delegate<void()>;

    // Seconds since 1970 (UTC) of the season's end; 0 while the player holds no valid pass.
    virtual std::int64_t GetDuzeVezuExpirationUtcTime() const = 0;
    virtual void AddPurchaseChangeCallback(PurchaseChange callback) = 0;
};

}  // namespace Corvane::Activities
