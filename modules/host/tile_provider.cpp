/*
 * Supplies bot names from a config table and player details from the teams data services, copied
 * into FakeUserInfo objects that own their strings. The names are read once per provider and kept,
 * while the services are looked up afresh for player details. Requesting display users and reading
 * them are two separate functions joined only by the activity name: the first asks the service,
 * the second returns whatever the service holds when it is called.
 */
#include "modules/host/tile_provider.h"

#include <utility>

#include "state/config/server_config.h"
#include "state/config/server_tables.h"
#include "teams/i_fake_user_service.h"
#include "teams/i_user_service.h"
#include "teams/ui_module.h"

namespace Corvane::Launch::Modules {

TileProvider::FakeUserInfo::FakeUserInfo(std::string userId, std::string userName, std::string clanId,
                                         std::string clanName, bool isSeasonVip, std::string clanIcon)
    : userId_(std::move(userId)),
      userName_(std::move(userName)),
      clanId_(std::move(clanId)),
      clanName_(std::move(clanName)),
      isSeasonVip_(isSeasonVip),
      clanIcon_(std::move(clanIcon)) {}

const std::vector<std::string>& TileProvider::GetCmsNames() {
    // The optional tells "not read yet" from "read and empty": when no rows are found, an empty
    // list is stored and later calls return it without asking the config again.
    if (!cmsNames_) {
        std::vector<std::string> names;
        if (auto rows = Config::ServerConfig::GetRawMetas<Config::CmsNameRawMeta>())
            for (const auto& row : *rows)
                if (row) names.push_back(row->En);
        cmsNames_ = std::move(names);
    }
    return *cmsNames_;
}

std::function<void(const std::string&)> TileProvider::RequestBotFakeUsersFunc() {
    std::shared_ptr<Teams::IFakeUserService> service =
        Teams::UiModule::GetDataService<Teams::IFakeUserService>();
    // The service is looked up once, when the function is made, and the captured shared_ptr keeps
    // it alive; a function made without a service does nothing on each call.
    return [service](const std::string& activityName) {
        if (service) service->Request(activityName, nullptr, 0, nullptr);
    };
}

std::function<ZurTile::FakeUserList(const std::string&)> TileProvider::GetBotFakeUsersFunc() {
    // Unlike the request function, this one looks the service up on each call, so it can be made
    // before the service is there.
    return [](const std::string& activityName) {
        ZurTile::FakeUserList users;
        auto service = Teams::UiModule::GetDataService<Teams::IFakeUserService>();
        if (!service) return users;
        for (const Teams::FakeUserDisplayInfo& user : service->GetUserInfos(activityName))
            users.push_back(std::make_shared<FakeUserInfo>(user.UserID, user.UserName, user.ClanID,
                                                           user.ClanName, user.IsSeasonVip, user.ClanIcon));
        return users;
    };
}

std::shared_ptr<const ZurTile::IFakeUserInfo> TileProvider::GetCurrentUserInfo() {
    std::string userId, userName, clanId, clanName, clanIcon;
    if (auto users = Teams::UiModule::GetDataService<Teams::IUserService>()) {
        if (auto basic = users->GetUserBasicInfo()) {
            userId = basic->UserID();
            userName = basic->Name();
            if (auto team = basic->MyTeamBasicInfo()) {
                clanId = team->ClanID();
                clanName = team->ClanName();
                clanIcon = team->Icon();
            }
        }
    }
    bool vip = false;
    // Asked with whatever id was found above, which is an empty string when there is no user. The
    // result is a non-null object in either case, so callers test its fields, not the pointer.
    if (auto members = Teams::UiModule::GetDataService<Teams::IMemberService>()) vip = members->IsVip(userId);
    return std::make_shared<FakeUserInfo>(userId, userName, clanId, clanName, vip, clanIcon);
}

}  // namespace Corvane::Launch::Modules
