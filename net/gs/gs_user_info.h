#pragma once
// The player as the game server knows them: the check-in answer and the profile sent with it.
#include <cstdint>
#include <string>

#include "core/logic/fields.h"
#include "core/logic/object.h"

namespace Logic::Gs {

// The check-in answer.
class GsCheckin {
public:
    std::string Id;  // the user id
    Object Config;   // a string-keyed dictionary, compared by identity
    std::string LuaFuncConfig;
    std::string AppAdjustfuuu;
    std::string AppInternalControl;
    std::int64_t Time = 0;
    std::string Region;
    std::string FirstRegion;
    bool EnFc = false;
    // Issued by the game server at the user's first check-in and proved at every later one. A
    // credential: kept with the user info in the store, never written to a log.
    std::string SessionSecret;

    // Copies the check-in fields of `other`; a secret only when `other` carries one, since the
    // server issues it once.
    void Set(const GsCheckin& other);
    // The check-in fields are the same; false for none.
    bool Equals(const GsCheckin* other) const;
};

class GsUserInfo : public GsCheckin {
public:
    std::string Name;
    std::string ClanId;
    std::string ClanName;
    std::string ClanRegion;
    std::int32_t Job = 0;
    std::string Icon;
    bool EnabledChat = false;
    std::int32_t ChatRequireLevel = 0;
    bool EnabledRank = false;
    std::int32_t RankRequireLevel = 0;
    std::int32_t MainLevel = 0;
    std::int32_t OnlineNum = 0;

    // The check-in fields and the profile are the same; false for none.
    bool Equals(const GsUserInfo* other) const;
    // Takes the check-in fields of the held info and answers whether this one now differs from
    // it: only a changed profile makes a new one worth holding. True when none is held.
    bool Merge(const GsUserInfo* held);
};

LOGIC_FIELDS(GsCheckin, {"Id", &GsCheckin::Id, "user_id"}, {"Config", &GsCheckin::Config, "config"},
             {"LuaFuncConfig", &GsCheckin::LuaFuncConfig, "lua_func_config"},
             {"AppAdjustfuuu", &GsCheckin::AppAdjustfuuu, "app_adjustfuuu"},
             {"AppInternalControl", &GsCheckin::AppInternalControl, "app_internal_control"},
             {"Time", &GsCheckin::Time, "time"}, {"Region", &GsCheckin::Region, "region"},
             {"FirstRegion", &GsCheckin::FirstRegion, "first_region"}, {"EnFc", &GsCheckin::EnFc, "en_fc"},
             {"SessionSecret", &GsCheckin::SessionSecret, "session_secret"});

namespace detail {
// The inherited members as members of the user info, so that its table reads them on its own box.
template <class M>
constexpr M GsUserInfo::*Own(M GsCheckin::*member) {
    return static_cast<M GsUserInfo::*>(member);
}
}  // namespace detail

LOGIC_FIELDS(GsUserInfo, {"Id", detail::Own(&GsCheckin::Id), "user_id"},
             {"Config", detail::Own(&GsCheckin::Config), "config"},
             {"LuaFuncConfig", detail::Own(&GsCheckin::LuaFuncConfig), "lua_func_config"},
             {"AppAdjustfuuu", detail::Own(&GsCheckin::AppAdjustfuuu), "app_adjustfuuu"},
             {"AppInternalControl", detail::Own(&GsCheckin::AppInternalControl), "app_internal_control"},
             {"Time", detail::Own(&GsCheckin::Time), "time"},
             {"Region", detail::Own(&GsCheckin::Region), "region"},
             {"FirstRegion", detail::Own(&GsCheckin::FirstRegion), "first_region"},
             {"EnFc", detail::Own(&GsCheckin::EnFc), "en_fc"},
             {"SessionSecret", detail::Own(&GsCheckin::SessionSecret), "session_secret"},
             {"Name", &GsUserInfo::Name, "name"}, {"ClanId", &GsUserInfo::ClanId, "clan_id"},
             {"ClanName", &GsUserInfo::ClanName, "clan_name"},
             {"ClanRegion", &GsUserInfo::ClanRegion, "clan_region"}, {"Job", &GsUserInfo::Job, "job"},
             {"Icon", &GsUserInfo::Icon, "icon"}, {"EnabledChat", &GsUserInfo::EnabledChat, "enabledChat"},
             {"ChatRequireLevel", &GsUserInfo::ChatRequireLevel, "chat_require_level"},
             {"EnabledRank", &GsUserInfo::EnabledRank, "enabledRank"},
             {"RankRequireLevel", &GsUserInfo::RankRequireLevel, "rank_require_level"},
             {"MainLevel", &GsUserInfo::MainLevel, "mainLevel"},
             {"OnlineNum", &GsUserInfo::OnlineNum, "online_num"});

}  // namespace Logic::Gs
