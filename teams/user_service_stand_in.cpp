/*
 * Answers every caller with one shared, default-built user record and drops subscribers uncalled.
 */
#include "teams/user_service_stand_in.h"

namespace Teams {

std::shared_ptr<const IMyUserBasicInfo> UserServiceStandIn::GetUserBasicInfo() {
    static const auto empty = std::make_shared<const MyUserBasicInfo>();
    return empty;
}

void UserServiceStandIn::Subscribe(BasicInfoCallback) {}

}  // namespace Teams
