#pragma once
// The user data service of teams.
#include <cstdint>
#include <memory>

#include "core/delegate.h"
#include "teams/i_my_user_basic_info.h"

namespace Teams {

// One publication of a service; Data is null when the service has nothing to give.
template <class T>
struct Response {
    std::shared_ptr<const T> Data;
};

class IUserService {
public:
    using BasicInfoCallback = core::Delegate<void(const Response<IMyUserBasicInfo>& response)>;

    virtual ~IUserService() = default;
    virtual std::shared_ptr<const IMyUserBasicInfo> GetUserBasicInfo() = 0;
    // Calls back with each basic-info response from now on.
    virtual void Subscribe(BasicInfoCallback callback) = 0;
    // The end of the player's Duze Vezu pass (seconds since 1970, UTC; 0 for none), for the team
    // screens' pass marks. Nothing to tell while teams keeps no pass marks.
    virtual void ReportDuzeVezuState(std::int64_t /*expirationUtcTime*/) {}
};

}  // namespace Teams
