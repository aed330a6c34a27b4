#pragma once
// The client race as the home entrance's icons read it: the player's rank and cups, the race's
// info and its unclaimed rewards. The races implement it.
#include <cstdint>
#include <memory>

#include "activities/activity_zur_helper.h"

namespace Corvane::Activities {

class IPvpPlayer {
public:
    virtual ~IPvpPlayer() = default;
    virtual std::int32_t GetRank() = 0;
    virtual std::int32_t GetCupCount() = 0;
};

class IPvpSystem : public ISystemBase {
public:
    virtual std::shared_ptr<const IInfo> GetInfo() const = 0;
    virtual std::shared_ptr<IPvpPlayer> GetCurrentPlayer() = 0;
};

}  // namespace Corvane::Activities
