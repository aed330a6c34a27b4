/*
 * Collects the simulated opponents and the settings of their event groups into two maps that the
 * getters hand out as copies. Rebuild does all the reading, from the server and client configs,
 * and runs in the constructor and again on each user group change. Between those moments the maps
 * stay as they are, even if the tables are updated.
 */
#include "modules/configs/bot_config.h"

#include <array>

#include "state/config/client_config.h"
#include "state/config/server_config.h"
#include "state/store/durnel.h"

namespace Corvane::AppBootstrap {

namespace {

// The game values of one event's opponent group.
struct GroupKeys {
    // Identifies the event and becomes the key of its group in _groupInfos, so two entries with
    // the same type would leave only the later one.
    std::int32_t activityType;
    const char* difficultyFirstn;
    const char* difficultyRandom;
    const char* duration;
    const char* model;
};

// The keys are spelled out because they do not follow one pattern: types 12 and 11 have "progress"
// in the difficulty and duration keys but not in the model key. The array size must grow with a
// new entry, and a size larger than the list would add entries with null keys.
constexpr std::array<GroupKeys, 7> KGroups{{
    {4, "golden_cup_difficulty_firstn", "golden_cup_difficulty_random", "golden_cup_bot_calculate_duration",
     "golden_cup_bot_model"},
    {3, "flower_festival_difficulty_firstn", "flower_festival_difficulty_random",
     "flower_festival_bot_calculate_duration", "flower_festival_bot_model"},
    {6, "water_race_difficulty_firstn", "water_race_difficulty_random", "water_race_bot_calculate_duration",
     "water_race_bot_model"},
    {8, "weekly_contest_difficulty_firstn", "weekly_contest_difficulty_random",
     "weekly_contest_bot_calculate_duration", "weekly_contest_bot_model"},
    {12, "bumper_duel_progress_difficulty_firstn", "bumper_duel_progress_difficulty_random",
     "bumper_duel_progress_bot_calculate_duration", "bumper_duel_bot_model"},
    {11, "space_race_progress_difficulty_firstn", "space_race_progress_difficulty_random",
     "space_race_progress_bot_calculate_duration", "space_race_bot_model"},
    {41, "ball_blitz_difficulty_firstn", "ball_blitz_difficulty_random", "ball_blitz_bot_calculate_duration",
     "ball_blitz_bot_model"},
}};

std::string FirstActivityName(std::int32_t activityType) {
    // The first row of that type in table order gives the name; without one the name is empty.
    for (const auto& row : *Config::ServerConfig::GetRawMetas<Config::ConfigServerActivityRawMeta>())
        if (row->ActivityType == activityType) return row->Name;
    return {};
}

}  // namespace

TileZurActivityBotInterfaceConfig::TileZurActivityBotInterfaceConfig() {
    // The destructor removes the observer with this same path and method, so change both together.
    Infrastructure::Durnel::Durnel::AddObserver(
        KUserGroupKeyPath, {this, &TileZurActivityBotInterfaceConfig::OnUserGroupChanged});
    Rebuild();
}

// The observer holds this component; it goes with it. A store already gone at exit has no
// observers left to remove.
TileZurActivityBotInterfaceConfig::~TileZurActivityBotInterfaceConfig() {
    // Nothing may escape a destructor, as that would end the process.
    try {
        Infrastructure::Durnel::Durnel::RemoveObserver(
            KUserGroupKeyPath, {this, &TileZurActivityBotInterfaceConfig::OnUserGroupChanged});
    } catch (...) {
    }
}

void TileZurActivityBotInterfaceConfig::OnUserGroupChanged(const std::string&, const std::string&,
                                                           const Infrastructure::Durnel::Attr::AttrValue&,
                                                           const Infrastructure::Durnel::Attr::AttrValue&) {
    Rebuild();
}

void TileZurActivityBotInterfaceConfig::Rebuild() {
    // Both maps are built as locals, so an exception while reading leaves the previous bots and
    // groups untouched.
    std::map<std::int32_t, ZurBotInterface::BotConfig> bots;
    // A bot user id that occurs twice keeps its later row. The braces fill BotConfig by position,
    // so this order must follow the struct's own: NormalV and QuickV stand before VerySlowV and
    // SlowV.
    for (const auto& row :
         *Config::ServerConfig::GetRawMetas<Config::ConfigServerActivityBotStrategyRawMeta>())
        bots[row->BotUserId] = {row->BotUserId,  row->ActivityType, row->InitialValue,
                                row->TargetCost, row->NormalV,      row->QuickV,
                                row->VerySlowV,  row->SlowV,        row->CustomParameters};

    std::map<std::int32_t, ZurBotInterface::BotGroupConfig> groups;
    // Each listed event gets a group even when its values are not configured; the interval is then
    // 0 and the model text empty.
    for (const GroupKeys& keys : KGroups) {
        ZurBotInterface::BotGroupConfig group;
        group.ActivityId = keys.activityType;
        group.TimeInterval = static_cast<float>(Config::ServerConfig::GameIntValue(keys.duration, 0));
        group.DifficultyFirstn = Config::ServerConfig::GameFloatArrayValue(keys.difficultyFirstn);
        group.DifficultyRandom = Config::ServerConfig::GameFloatArrayValue(keys.difficultyRandom);
        group.ActivityName = FirstActivityName(keys.activityType);
        group.BotModel = Config::ClientConfig::GameStringValue(keys.model, "");
        groups[keys.activityType] = std::move(group);
    }
    // Replaced only after both are complete, so bots and groups come from the same rebuild.
    _bots = std::move(bots);
    _groupInfos = std::move(groups);
}

}  // namespace Corvane::AppBootstrap
