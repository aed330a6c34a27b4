// The provider, config and event host APIs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modules/host/tests/host_support.h"
#include "modules/host/tile_game_config.h"
#include "modules/host/tile_game_event.h"
#include "modules/host/tile_provider.h"

namespace {

using Corvane::Activities::ActivityMeta;
using Corvane::Activities::ActivityState;
using Corvane::Launch::Modules::TileGameConfig;
using Corvane::Launch::Modules::TileGameEvent;
using Corvane::Launch::Modules::TileProvider;

// An activity whose state and meta a test can change after the config has read them.
class Info final : public Corvane::Activities::IInfo {
public:
    ActivityState state = ActivityState::Active;
    ActivityMeta meta;
    ActivityState GetState() const override { return state; }
    const ActivityMeta& GetMeta() const override { return meta; }
};

// Knows type 3 alone and answers null for other types, which lets one fixture serve both the found
// and the not-found path.
class OneActivity final : public Corvane::Activities::IActivityLookup {
public:
    std::shared_ptr<Info> info = std::make_shared<Info>();
    std::shared_ptr<const Corvane::Activities::IInfo> GetInfo(std::int32_t type) override {
        return type == 3 ? info : nullptr;
    }
    std::shared_ptr<Corvane::Activities::ISystem> GetSystem(std::int32_t) override { return nullptr; }
    Corvane::Activities::IActivityLogicScript* GetActivityLogicScript(std::int32_t) override {
        return nullptr;
    }
    std::int32_t TopActivityType() override { return 0; }
};

class TileConfigTest : public hosttest::HostTest {};

TEST_F(TileConfigTest, CmsNamesAreReadOnceInTableOrder) {
    // The lines of dashes under the header are not data. The ids run 2 then 1, so the expected
    // Zed, Amy shows table order rather than id order.
    tables->SetTableText("cms_name", "NameId,En\n-,-\n-,-\n2,Zed\n1,Amy\n");
    TileProvider provider;
    const auto& first = provider.GetCmsNames();
    EXPECT_EQ(first, (std::vector<std::string>{"Zed", "Amy"}));
    // Emptying the table shows whether the provider reads it again: the same vector, by address,
    // must come back with both names.
    tables->SetTableText("cms_name", "NameId,En\n-,-\n-,-\n");
    EXPECT_EQ(&provider.GetCmsNames(), &first);
    EXPECT_EQ(provider.GetCmsNames().size(), 2u);
    // The cache belongs to the instance, so a new provider sees the emptied table.
    TileProvider empty;
    EXPECT_TRUE(empty.GetCmsNames().empty());
}

TEST_F(TileConfigTest, WithoutTeamsThereAreNoDisplayUsersAndAnEmptyPlayer) {
    TileProvider provider;
    // Each getter returns a callable, invoked at once with the event name; with no teams set up
    // the request must simply not throw.
    provider.RequestBotFakeUsersFunc()("SpaceRace");
    EXPECT_TRUE(provider.GetBotFakeUsersFunc()("SpaceRace").empty());
    auto self = provider.GetCurrentUserInfo();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->UserID(), "");
    EXPECT_FALSE(self->IsSeasonVip());
}

TEST_F(TileConfigTest, ActivityInfoIsBuiltOnceAndOnlyItsActiveFlagFollows) {
    auto lookup = std::make_shared<OneActivity>();
    lookup->info->meta.Name = "flowers";
    lookup->info->meta.StartLevel = 12;
    lookup->info->meta.CollectTileIds = std::vector<std::int32_t>{4, 5};
    lookup->info->meta.Switch = true;
    Corvane::Activities::ActivityZurHelper::SetLookup(lookup);
    // Type 3 has priorities 6 and 1, and the expected Order is 6. The 9 belongs to type 4 and must
    // not be picked up.
    tables->SetTableText("config_client_activity_entrance",
                         "ActivityType,Location,Priority\n-,-,-\n-,-,-\n4,1,9\n3,2,6\n3,1,1\n");
    TileGameConfig config;
    auto first = config.GetActivityInfo(ZurTile::Data::ActivityType::FlowerFestival);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->InActive);
    EXPECT_EQ(first->Name, "flowers");
    EXPECT_EQ(first->StartLevel, 12);
    EXPECT_EQ(first->CollectTileIds, (std::vector<std::int32_t>{4, 5}));
    EXPECT_TRUE(first->Switch);
    EXPECT_EQ(first->Order, 6);

    // Both the state and the name change, but just InActive may follow: the second call returns
    // the same object, still named "flowers".
    lookup->info->state = ActivityState::Expired;
    lookup->info->meta.Name = "renamed";
    auto second = config.GetActivityInfo(ZurTile::Data::ActivityType::FlowerFestival);
    EXPECT_EQ(second, first);
    EXPECT_FALSE(second->InActive);
    EXPECT_EQ(second->Name, "flowers");
    // The lookup has no info for this type, so the result is null rather than an empty entry.
    EXPECT_EQ(config.GetActivityInfo(ZurTile::Data::ActivityType::GoldenCup), nullptr);
}

TEST_F(TileConfigTest, GameValuesComeFromTheTablesTheCallerNames) {
    SetGameValues("module_value,7\n");
    TileGameConfig config;
    // The flag selects the tables: with true the stored 7 is found, with false the same key is
    // missing and the default 1 comes back.
    EXPECT_EQ(config.GameIntValue(true, "module_value", 1), 7);
    EXPECT_EQ(config.GameIntValue(false, "module_value", 1), 1);
    EXPECT_EQ(config.GetAppInfo(), config.GetAppInfo());
    EXPECT_EQ(config.Language(5, "fallback"), "fallback");
}

TEST_F(TileConfigTest, LogFatalPutsTheExceptionFirstWithTheTripleTag) {
    TileGameEvent events;
    // The exception's text goes before the message, giving "boomx". The last argument picks the
    // level, P1 for true and P2 for false, and a null exception is accepted.
    events.LogFatal("x", std::make_exception_ptr(std::runtime_error("boom")), true);
    events.LogFatal("quiet", nullptr, false);
    ASSERT_EQ(Fatal("boomx").size(), 1u);
    // Both start false, so a line that never appears fails the test just as a wrong level or
    // module does.
    bool p1 = false, p2 = false;
    for (const auto& line : lines) {
        if (line.msg.find("boomx") != std::string::npos) p1 = line.level == "P1" && line.module == "Triple";
        if (line.msg.find("quiet") != std::string::npos) p2 = line.level == "P2" && line.module == "Triple";
    }
    EXPECT_TRUE(p1);
    EXPECT_TRUE(p2);
    events.LogAB("ab_action", 3);
    EXPECT_EQ(abLog->calls, std::vector<std::string>{"ab_action 3"});
}

}  // namespace
