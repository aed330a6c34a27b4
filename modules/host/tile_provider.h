#pragma once
// The game's ITileProvider: the bot names of the "cms_name" table and the players the events
// show, from the data services of teams. Without those services the events get no display
// users and an empty player.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/host/tile_host_apis.h"

namespace Corvane::Launch::Modules {

class TileProvider final : public ZurTile::ITileProvider {
public:
    class FakeUserInfo final : public ZurTile::IFakeUserInfo {
    public:
        FakeUserInfo(std::string userId, std::string userName, std::string clanId, std::string clanName,
                     bool isSeasonVip, std::string clanIcon);
        const std::string& UserID() const override { return userId_; }
        const std::string& UserName() const override { return userName_; }
        const std::string& ClanID() const override { return clanId_; }
        const std::string& ClanName() const override { return clanName_; }
        bool IsSeasonVip() const override { return isSeasonVip_; }
        const std::string& ClanIcon() const override { return clanIcon_; }

    private:
        std::string userId_, userName_, clanId_, clanName_;
        bool isSeasonVip_ = false;
        std::string clanIcon_;
    };

    // The En texts of "cms_name" in table order, read on the first call and kept.
    const std::vector<std::string>& GetCmsNames() override;
    std::function<void(const std::string& activityName)> RequestBotFakeUsersFunc() override;
    std::function<ZurTile::FakeUserList(const std::string& activityName)> GetBotFakeUsersFunc() override;
    std::shared_ptr<const ZurTile::IFakeUserInfo> GetCurrentUserInfo() override;

private:
    std::optional<std::vector<std::string>> cmsNames_;
};

}  // namespace Corvane::Launch::Modules
