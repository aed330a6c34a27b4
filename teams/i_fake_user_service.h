#pragma once
// The display users of teams that the events show as opponents, by activity name. Until teams
// is built no service is registered (UiModule answers null), so the events get none.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace Teams {

struct FakeUserDisplayInfo {
    std::string UserID;
    std::string UserName;
    std::string ClanID;
    std::string ClanName;
    bool IsSeasonVip = false;
    std::string ClanIcon;
};

class IFakeUserService {
public:
    using Callback = std::function<void()>;

    virtual ~IFakeUserService() = default;
    // Fetches the display users of an activity, at most once per `intervalMinutes`; `owner`
    // (may be null) bounds the callback's life.
    virtual void Request(const std::string& activityName, Callback callback, std::int32_t intervalMinutes,
                         engine::Object* owner) = 0;
    virtual std::vector<FakeUserDisplayInfo> GetUserInfos(const std::string& activityName) = 0;
};

// The member service: which players have the season's VIP.
class IMemberService {
public:
    virtual ~IMemberService() = default;
    virtual bool IsVip(const std::string& userId) = 0;
};

}  // namespace Teams
