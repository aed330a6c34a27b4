/*
 * Sets the activity systems up at launch and lets them start over later. The launch coroutine runs
 * the set-up once, then hooks Relaunch to the account sync. The first launch and the later ones go
 * through that same function, so both get a new bot tuner and bot models read at that moment.
 */
#include "activities/activity_launch_module.h"

#include "activities/activity_module.h"
#include "activities/activity_pvp_bot_dda.h"
#include "activities/core/activity_manager.h"
#include "home/survey/user_survey_system.h"
#include "remote_config/account/acc_sys.h"
#include "shop/offers/weekend_deal/weekend_deal_system.h"
#include "state/config/client_config.h"
#include "state/rules/request.h"
#include "teams/i_user_service.h"

namespace Corvane::Activities {

namespace {

using ServerData::Requests::Request;
using ServerData::Requests::ActivityRelated::ActivityConfig;
using ServerData::Requests::ActivityRelated::ActivityType;

// A plain function, so its address can name the sync action when the launch step removes it and
// adds it again; a repeated step then does not leave it registered twice. The tuner holds no
// state, so a new one per launch loses nothing.
void Relaunch() {
    Request::LaunchActivitySystems(std::make_shared<ActivityPvpBotDDA>(),
                                   ActivityLaunchModule::BotModelConfig());
}

}  // namespace

ActivityConfig ActivityLaunchModule::BotModelConfig() {
    struct Race {
        ActivityType type;
        const char* key;
    };
    // A race type without a row here gets no "botModel" entry in the launch configuration.
    static constexpr Race kRaces[] = {{ActivityType::GoldenCup, "golden_cup_bot_model"},
                                      {ActivityType::FlowerFestival, "flower_festival_bot_model"},
                                      {ActivityType::WaterRace, "water_race_bot_model"},
                                      {ActivityType::WeeklyContest, "weekly_contest_bot_model"}};
    ActivityConfig config;
    for (const auto& race : kRaces)
        config[race.type]["botModel"] = Logic::Object(Config::ClientConfig::GameStringValue(race.key, ""));
    return config;
}

void ActivityLaunchModule::LaunchActivities() {
    UserSurvey::RegisterUserSurveyActivity();
    ServerData::Requests::ActivityRelated::System::RegisterWeekendDealActivity();
    auto& manager = ServerData::Requests::ActivityRelated::Data::ActivityManager::Instance();
    // The lambda looks the user service up each time it is called, so that service may be
    // registered after this point. Without the service or its user info the name is empty.
    manager.SetSelfNameSource([] {
        auto users = ActivityModule::GetTeamModuleService<Teams::IUserService>();
        auto info = users ? users->GetUserBasicInfo() : nullptr;
        return info ? info->Name() : std::string();
    });
    ServerData::Requests::ActivityRelated::Data::ActivityManager::Install();
    // Only this step repeats after a sync; the registrations and the install above it do not.
    Relaunch();
}

engine::Routine ActivityLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    // Comes before the sync action is added, so on the first run a sync cannot relaunch activities
    // whose table and manager are not set up yet.
    LaunchActivities();
    // A merged server copy replaces the records: every activity starts again from it.
    ::AccSys::AccSys::Instance().RemoveDurnelSyncAction(&Relaunch);
    ::AccSys::AccSys::Instance().AddDurnelSyncAction(&Relaunch);
    // Nothing is awaited before this, so the step finishes in the same run that began it.
    Finish(callback);
    co_return;
}

}  // namespace Corvane::Activities
