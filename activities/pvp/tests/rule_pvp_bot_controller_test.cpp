/*
 * Checks two sides of a rule-driven race: bots that take over the identity of borrowed users, and
 * the player's own team values. Both tests register a function that hands out fake services by
 * type, and both clear it at the end because the registration is global. In the bot test the
 * controller asks for users when it is built, makes bots from the strategy table, and dresses them
 * when an update callback finds the race joinable. In the player test one object is asked again
 * after each change of the services.
 */
#include "activities/pvp/rule_pvp_bot_controller.h"

#include <gtest/gtest.h>

#include <set>

#include "activities/activity_module.h"
#include "activities/core/activity_calendar.h"
#include "pvp_test_support.h"
#include "state/config/csv_table_source.h"
#include "teams/i_fake_user_service.h"
#include "teams/i_user_service.h"

namespace pvptest {
namespace {

namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
using Rules::Systems::PVP::PvpBotController;

// Records what was asked for and drops the callback, so users never arrive by themselves; the test
// triggers the dressing through the activity's update callbacks.
struct FakeUsers final : Teams::IFakeUserService {
    void Request(const std::string& name, Callback, std::int32_t, engine::Object*) override {
        requested.push_back(name);
    }
    // Ignores the name and returns a copy of the list, so the answer is the same for any activity.
    std::vector<Teams::FakeUserDisplayInfo> GetUserInfos(const std::string&) override { return users; }
    std::vector<std::string> requested;
    std::vector<Teams::FakeUserDisplayInfo> users;
};

// A hand-driven activity: the test sets the state and calls the stored callbacks itself, so it
// decides exactly when the controller sees a change.
struct RuleInfo final : Rules::System::Interface::IInfo {
    void Init(std::shared_ptr<const Rules::Data::Meta::ActivityMeta> m) override { meta = std::move(m); }
    std::shared_ptr<const Rules::Data::Meta::ActivityMeta> GetMeta() const override { return meta; }
    // No loop is running, so the code under test has to cope with null here.
    std::shared_ptr<Rules::Data::LoopInfo> GetLoopInfo() const override { return nullptr; }
    Rules::Enums::ActivityState GetState() const override { return state; }
    void AddUpdateCallback(const Rules::ActivityUpdateCallback& c) override { callbacks.push_back(c); }
    void RemoveUpdateCallback(const Rules::ActivityUpdateCallback& c) override {
        // Removes each entry equal to the given callback, so adding one twice and removing it once
        // leaves none.
        callbacks.erase(std::remove(callbacks.begin(), callbacks.end(), c), callbacks.end());
    }
    std::int32_t GetRepeatJoinCount() const override { return 1; }
    std::shared_ptr<const Rules::Data::Meta::ActivityMeta> meta;
    // Starts out not joinable, which keeps the bots undressed until the test changes it.
    Rules::Enums::ActivityState state = Rules::Enums::ActivityState::NotEnable;
    std::vector<Rules::ActivityUpdateCallback> callbacks;
};

TEST_F(PvpTest, RuleRaceBotsAreDressedFreshNamedUsersFirstOnceTheRaceIsJoinable) {
    auto tables = Corvane::Config::CsvTableSource::Install();
    // Bots 1 to 3 belong to activity type 6. Bot 4 has type 4 and must be left out, which is why
    // three bots are expected below.
    tables->SetTableText("config_server_activity_bot_strategy",
                         "BotUserId,ActivityType,InitialValue,TargetCost,NormalV,QuickV,VerySlowV,SlowV,"
                         "CustomParameters\n-\n-\n"
                         "1,6,0,10,1,2,0.5,0.75,\n2,6,0,10,1,2,0.5,0.75,\n3,6,0,10,1,2,0.5,0.75,\n"
                         "4,4,0,10,1,2,0.5,0.75,\n");
    tables->SetTableText("cms_name", "NameId,En\n-\n-\n1,Ada\n2,Bo\n");
    auto users = std::make_shared<FakeUsers>();
    // One user without a name, one with a generated-looking name and one with a real name, listed
    // last so that list order cannot explain the result.
    users->users = {{"e", "", "", "", false, ""},
                    {"p", "Player_3", "", "", false, ""},
                    {"n", "Nia", "c", "Crew", true, "i"}};
    // Has to be registered before the controller is built, because its constructor already looks
    // up the service.
    Corvane::Activities::ActivityModule::RegisterTeamDataServiceGetFunc(
        [users](std::type_index type) -> std::shared_ptr<void> {
            return type == typeid(Teams::IFakeUserService) ? users : nullptr;
        });
    Corvane::Config::ConfigServerActivityRawMeta row;
    row.ActivityType = 6;
    row.Name = "Water Race";
    row.Switch = true;
    auto info = std::make_shared<RuleInfo>();
    info->meta = std::make_shared<Rules::Data::Meta::ActivityMeta>(
        row, std::vector<std::shared_ptr<Rules::Data::Meta::ActivityLoopMeta>>{});

    PvpBotController bots(info);
    EXPECT_EQ(users->requested, std::vector<std::string>{"6"});
    // Kept as a reference: the callback below changes these same bots, and the later checks read
    // the new values through it.
    const auto& made = bots.InitBotInfos(1);
    ASSERT_EQ(made.size(), 3u);
    // Three bots, two names: the pool starts again rather than running dry.
    for (const auto& bot : made) EXPECT_TRUE(bot.Name() == "Ada" || bot.Name() == "Bo") << bot.Name();

    info->state = Rules::Enums::ActivityState::CanJoin;
    // The state is set first, since the callback carries only a source and the controller has to
    // read the state from the info.
    for (auto& callback : info->callbacks) callback(Rules::ActivityUpdateSource::Unknown);
    // The real name wins the first bot, and the bot shows that name in place of Ada or Bo.
    EXPECT_EQ(made[0].Fields().fakeuserid() + ":" + made[0].Name(), "n:Nia");
    // Which of the other two users comes first is left open, so the ids are compared as a set.
    EXPECT_EQ(std::set<std::string>({made[1].Fields().fakeuserid(), made[2].Fields().fakeuserid()}),
              std::set<std::string>({"p", "e"}));
    // The player view takes the team name and the VIP mark from the borrowed user, not from the
    // strategy row.
    Rules::Systems::PVP::PvpPlayerBot first(made[0]);
    EXPECT_EQ(first.GetTeamName(), "Crew");
    EXPECT_TRUE(first.IsVip());
    Corvane::Activities::ActivityModule::RegisterTeamDataServiceGetFunc(nullptr);
}

struct SelfUsers final : Teams::IUserService {
    std::shared_ptr<const Teams::IMyUserBasicInfo> GetUserBasicInfo() override { return basic; }
    void Subscribe(BasicInfoCallback) override {}
    std::shared_ptr<const Teams::IMyUserBasicInfo> basic;
};

struct Members final : Teams::IMemberService {
    // Only u7 is a VIP, so the cases with u7 and u8 show that the player's own id is passed on.
    bool IsVip(const std::string& userId) override { return userId == "u7"; }
};

TEST(RuleRacePlayerSelf, TheTeamValuesComeFromTheTeamsServicesWhenAsked) {
    auto users = std::make_shared<SelfUsers>();
    auto members = std::make_shared<Members>();
    bool withServices = false;
    Corvane::Activities::ActivityModule::RegisterTeamDataServiceGetFunc(
        [&](std::type_index type) -> std::shared_ptr<void> {
            if (!withServices) return nullptr;
            if (type == typeid(Teams::IUserService)) return users;
            if (type == typeid(Teams::IMemberService)) return members;
            return nullptr;
        });
    Teams::MyUserBasicInfo::Values teamless;
    teamless.UserID = "u7";
    teamless.Name = "Ada";
    Teams::MyTeamBasicInfo::Values team;
    team.ClanID = "c9";
    team.ClanName = "Crew";
    team.Icon = "logo_3";
    // Copied from the teamless values before the team is added, so those stay without a team. The
    // u8 values are copied afterwards and share it.
    Teams::MyUserBasicInfo::Values member = teamless;
    member.Team = std::make_shared<Teams::MyTeamBasicInfo>(team);
    Teams::MyUserBasicInfo::Values other = member;
    other.UserID = "u8";
    struct Case {
        const char* what;
        bool services;
        std::optional<Teams::MyUserBasicInfo::Values> basic;
        std::string shown;  // name|logo|id|vip
    };
    // Without services or basic info the texts are empty and VIP is 0, since there is no user id
    // to ask about. Without a team only the three texts are empty: u7 still counts as a VIP,
    // giving "|||1".
    const Case cases[] = {
        {"no services", false, member, "|||0"},
        {"no basic info yet", true, std::nullopt, "|||0"},
        {"no team", true, teamless, "|||1"},
        {"in a team, a VIP", true, member, "Crew|logo_3|c9|1"},
        {"in a team, no VIP", true, other, "Crew|logo_3|c9|0"},
    };
    // Each race's player adds the cups.
    struct RacePlayer final : Rules::Systems::PVP::PvpPlayerSelf {
        std::int32_t GetCupCount() override { return 0; }
    } self;
    // The same player object serves all the cases, so an answer remembered from one case would
    // show up as an error in the next.
    for (const Case& c : cases) {
        withServices = c.services;
        users->basic = c.basic ? std::make_shared<Teams::MyUserBasicInfo>(*c.basic) : nullptr;
        EXPECT_EQ(self.GetTeamName() + "|" + self.GetTeamLogo() + "|" + self.GetTeamId() + "|" +
                      (self.IsVip() ? "1" : "0"),
                  c.shown)
            << c.what;
        // Holds in each case, even without services: being the current user does not depend on the
        // team data.
        EXPECT_TRUE(self.IsCurrentUser());
    }
    // The registered function refers to locals of this test, so it must be gone before they are
    // destroyed.
    Corvane::Activities::ActivityModule::RegisterTeamDataServiceGetFunc(nullptr);
}

}  // namespace
}  // namespace pvptest
