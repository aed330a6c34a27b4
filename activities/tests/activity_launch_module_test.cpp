/*
 * Launches the activities from table text and checks what can be reached afterwards: the survey's
 * system and info, string settings and bot parameters by activity type, and the player's own name.
 * The tables have to be set before the launch that reads them. The name comes through a static
 * team service lookup, which the test fills and empties again.
 */
#include "activities/activity_launch_module.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activities/activity_module.h"
#include "activities/core/tests/activity_test_support.h"
#include "home/survey/user_survey_system.h"
#include "teams/i_my_user_basic_info.h"
#include "teams/i_user_service.h"

namespace {

using activitytest::ActivityTest;
using activitytest::ActivityType;
using activitytest::Request;
using Corvane::Activities::ActivityLaunchModule;

class ActivityLaunchModuleTest : public ActivityTest {};

TEST_F(ActivityLaunchModuleTest, TheLaunchRunsTheSurveyAsRowNineWithTheRacesBotModels) {
    SetActivities("30,30,User Survey,0,,1,T,,0,default,F\n");
    // Three head lines (keys, types, dashes) stand before the data row.
    tables->SetTableText(
        "config_client_game",
        "Key,Value,U0_0,U1_0,U2_0,U0_2\nstring,string,string,string,string,string\n-,-,-,-,-,-\n"
        "golden_cup_bot_model,cup_m,cup_m,cup_m,cup_m,cup_m\n");
    ActivityLaunchModule::LaunchActivities();
    auto system = Request::GetSystem<Corvane::UserSurvey::UserSurveySystem>(ActivityType::UserSurvey);
    ASSERT_TRUE(system);
    auto info = Request::GetInfo<Corvane::UserSurvey::UserSurveyInfo>(ActivityType::UserSurvey);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IsActive());
    // Comparing addresses proves it is one shared object, not an equal copy.
    EXPECT_EQ(&system->Info(), info.get()) << "the system follows the manager's info";
    EXPECT_EQ(Request::GetAllActivityTypes(), std::vector<ActivityType>{ActivityType::UserSurvey});

    auto& manager = activitytest::ActivityManager::Instance();
    EXPECT_EQ(manager.GetStringConfig(ActivityType::GoldenCup, "botModel"), "cup_m");
    // The table has a bot model key for the golden cup only, so the water race reads as an empty
    // text.
    EXPECT_EQ(manager.GetStringConfig(ActivityType::WaterRace, "botModel"), "");
    EXPECT_EQ(manager.PvpBotDDA()->GetDynamicParam(ActivityType::WaterRace), std::make_tuple(0, 1.0f, 1.0f));

    // The player's name comes from the team user service, "You" without one.
    EXPECT_EQ(Request::GetPvpActivitySelfDefaultName(), "You");
    // `info` starts null, which lets the test have a service without a player first.
    struct Users final : Teams::IUserService {
        std::shared_ptr<const Teams::IMyUserBasicInfo> GetUserBasicInfo() override { return info; }
        std::shared_ptr<const Teams::IMyUserBasicInfo> info;
        void Subscribe(BasicInfoCallback) override {}
    };
    auto users = std::make_shared<Users>();
    Corvane::Activities::ActivityModule::RegisterTeamDataServiceGetFunc(
        [users](std::type_index type) -> std::shared_ptr<void> {
            return type == typeid(Teams::IUserService) ? users : nullptr;
        });
    EXPECT_EQ(Request::GetPvpActivitySelfDefaultName(), "You") << "no basic info yet";
    Teams::MyUserBasicInfo::Values values;
    values.Name = "Ada";
    // The service was registered before this change, so the next call must ask it again and not
    // reuse the earlier "You".
    users->info = std::make_shared<Teams::MyUserBasicInfo>(values);
    EXPECT_EQ(Request::GetPvpActivitySelfDefaultName(), "Ada");
    // The static lookup would otherwise keep answering "Ada" in later tests.
    Corvane::Activities::ActivityModule::RegisterTeamDataServiceGetFunc({});

    // A launch again builds a new survey system.
    ActivityLaunchModule::LaunchActivities();
    // `system` still holds the old object, so the new one can't reuse its address and the
    // comparison is sound.
    EXPECT_NE(Request::GetSystem<Corvane::UserSurvey::UserSurveySystem>(ActivityType::UserSurvey), system);
}

}  // namespace
