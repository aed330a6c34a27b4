#pragma once
// The records the host APIs hand the feature modules.
#include <cstdint>
#include <string>
#include <vector>

#include "modules/host/zur_tile_enums.h"

namespace ZurTile {

struct ActivityInfo {
    Data::ActivityType ActivityType = Data::ActivityType::Unknown;
    std::string Name;
    std::int32_t Classic = 0;
    std::int32_t StartLevel = 0;
    bool Switch = false;
    // Empty when the activity collects no tiles.
    std::vector<std::int32_t> CollectTileIds;
    bool InActive = false;
    std::int32_t Order = 0;
};

struct AppInfo {
    bool FirstLaunch = false;
    std::int64_t FirstLoginTimeStamp = 0;
    std::int32_t DayAfterInstall = 0;
    std::string AppVersion;
    std::int32_t AppVersionCode = 0;
    std::string FirstLoginVersion;
    std::string UUID;
};

// Another player (a simulated one, or the player themself) as the events show them.
class IFakeUserInfo {
public:
    virtual ~IFakeUserInfo() = default;
    virtual const std::string& UserID() const = 0;
    virtual const std::string& UserName() const = 0;
    virtual const std::string& ClanID() const = 0;
    virtual const std::string& ClanName() const = 0;
    virtual bool IsSeasonVip() const = 0;
    virtual const std::string& ClanIcon() const = 0;
};

}  // namespace ZurTile
