/*
 * Copies and compares the player's check-in fields and profile, and merges a newly received info
 * with the held one.
 */
#include "net/gs/gs_user_info.h"

namespace Logic::Gs {

void GsCheckin::Set(const GsCheckin& other) {
    Id = other.Id;
    Config = other.Config;
    LuaFuncConfig = other.LuaFuncConfig;
    AppAdjustfuuu = other.AppAdjustfuuu;
    AppInternalControl = other.AppInternalControl;
    Time = other.Time;
    Region = other.Region;
    FirstRegion = other.FirstRegion;
    EnFc = other.EnFc;
    // A held secret "a" survives an answer with an empty one; copying the empty value would lose
    // it for good.
    if (!other.SessionSecret.empty()) SessionSecret = other.SessionSecret;
}

bool GsCheckin::Equals(const GsCheckin* other) const {
    // Config is compared by reference, so two dictionaries with equal contents but separate
    // objects count as different.
    return other && Id == other->Id && Object::ReferenceEquals(Config, other->Config) &&
           LuaFuncConfig == other->LuaFuncConfig && AppAdjustfuuu == other->AppAdjustfuuu &&
           AppInternalControl == other->AppInternalControl && Time == other->Time &&
           Region == other->Region && FirstRegion == other->FirstRegion && EnFc == other->EnFc &&
           SessionSecret == other->SessionSecret;
}

bool GsUserInfo::Equals(const GsUserInfo* other) const {
    // The base comparison comes first because it is false for null, which keeps the dereferences
    // after it from being reached.
    return GsCheckin::Equals(other) && Name == other->Name && ClanId == other->ClanId &&
           ClanName == other->ClanName && ClanRegion == other->ClanRegion && Job == other->Job &&
           Icon == other->Icon && EnabledChat == other->EnabledChat &&
           ChatRequireLevel == other->ChatRequireLevel && EnabledRank == other->EnabledRank &&
           RankRequireLevel == other->RankRequireLevel && MainLevel == other->MainLevel &&
           OnlineNum == other->OnlineNum;
}

bool GsUserInfo::Merge(const GsUserInfo* held) {
    if (!held) return true;
    // After this the check-in fields match, except a secret that only this info has. With a held
    // Name "A" and "B" here the answer is true; with the same profile it is false.
    Set(*held);
    return !Equals(held);
}

LOGIC_REGISTER(GsCheckin);
LOGIC_REGISTER(GsUserInfo);

}  // namespace Logic::Gs
