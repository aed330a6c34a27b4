/*
 * Adapts the game's TileProvider and TileDurnel to the host interfaces of the client activities.
 * Plain calls are forwarded as they are; user records are wrapped in the activities' own
 * interface, and stored bytes that are absent become an empty string. MakeActivityHosts builds a
 * new pair on each call, and each adapter owns its inner object.
 */
#include "modules/host/launch/zur_activity_hosts.h"

#include <memory>

#include "modules/host/tile_durnel.h"
#include "modules/host/tile_provider.h"

namespace Corvane::Launch::Modules {

namespace {

// The getters use inner_ without a check, so it must not be null; Wrap sees to that. Shared
// ownership keeps the user alive as long as its wrapper, which matters because the strings are
// returned by reference.
class FakeUser final : public ActivityCore::IFakeUserInfo {
public:
    explicit FakeUser(std::shared_ptr<const ZurTile::IFakeUserInfo> inner) : inner_(std::move(inner)) {}
    const std::string& UserID() const override { return inner_->UserID(); }
    const std::string& UserName() const override { return inner_->UserName(); }
    const std::string& ClanID() const override { return inner_->ClanID(); }
    const std::string& ClanName() const override { return inner_->ClanName(); }
    bool IsSeasonVip() const override { return inner_->IsSeasonVip(); }
    const std::string& ClanIcon() const override { return inner_->ClanIcon(); }

private:
    std::shared_ptr<const ZurTile::IFakeUserInfo> inner_;
};

std::shared_ptr<const ActivityCore::IFakeUserInfo> Wrap(std::shared_ptr<const ZurTile::IFakeUserInfo> user) {
    // A null user stays null, so a caller's null check still works.
    return user ? std::make_shared<FakeUser>(std::move(user)) : nullptr;
}

class ActivityTileProvider final : public ActivityCore::ITileProvider {
public:
    const std::vector<std::string>& GetCmsNames() override { return inner_.GetCmsNames(); }
    std::function<void(const std::string&)> RequestBotFakeUsersFunc() override {
        return inner_.RequestBotFakeUsersFunc();
    }
    std::function<ActivityCore::FakeUserList(const std::string&)> GetBotFakeUsersFunc() override {
        // The inner function is fetched once, here, and kept in the returned one. If it is empty,
        // the result can still be called and gives an empty list.
        return [get = inner_.GetBotFakeUsersFunc()](const std::string& key) {
            ActivityCore::FakeUserList users;
            if (!get) return users;
            // Null entries are passed on as null, so the list keeps its length and order.
            for (auto& user : get(key)) users.push_back(Wrap(user));
            return users;
        };
    }
    std::shared_ptr<const ActivityCore::IFakeUserInfo> GetCurrentUserInfo() override {
        return Wrap(inner_.GetCurrentUserInfo());
    }

private:
    TileProvider inner_;
};

class ActivityTileDurnel final : public ActivityCore::ITileDurnel {
public:
    std::int32_t GetCurrentLevel() override { return inner_.GetCurrentLevel(); }
    std::int32_t GetLevelCost() override { return inner_.GetLevelCost(); }
    std::map<std::int32_t, std::int32_t> GetLevelCostDict() override { return inner_.GetLevelCostDict(); }
    void SaveBytes(const std::string& key, const std::string& bytes) override {
        inner_.SaveBytes(key, bytes);
    }
    // The activities' interface has no "absent" value: a key without bytes and a key with empty
    // bytes look the same to them.
    std::string LoadBytes(const std::string& key) override { return inner_.LoadBytes(key).value_or(""); }

private:
    TileDurnel inner_;
};

}  // namespace

Activities::ActivityHosts MakeActivityHosts() {
    return {std::make_shared<ActivityTileProvider>(), std::make_shared<ActivityTileDurnel>()};
}

}  // namespace Corvane::Launch::Modules
