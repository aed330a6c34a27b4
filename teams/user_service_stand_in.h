#pragma once
// The user service until teams is built: no user is known and nothing is ever published.
#include <memory>

#include "teams/i_user_service.h"

namespace Teams {

class UserServiceStandIn final : public IUserService {
public:
    std::shared_ptr<const IMyUserBasicInfo> GetUserBasicInfo() override;
    void Subscribe(BasicInfoCallback callback) override;
};

}  // namespace Teams
