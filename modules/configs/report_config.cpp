/*
 * Builds the per-activity facts used in reports and derives the bot label that goes with each.
 * BasicInfo walks the server's activity rows and calls BotModelStrategy for each, which turns the
 * activity name into client config keys through KeyStem. The level and cost getters pass on live
 * player values.
 */
#include "modules/configs/report_config.h"

#include <algorithm>
#include <cctype>

#include "modules/configs/activity_rows.h"
#include "state/config/client_config.h"
#include "state/config/server_config.h"
#include "state/rules/request.h"

namespace Corvane::AppBootstrap {

namespace {

// The name lower-cased with spaces as "_"; empty for a blank name.
std::string KeyStem(const std::string& name) {
    // An empty name counts as blank too, since all_of is true for an empty range. The unsigned
    // char type matters here and below because isspace and tolower are undefined for negative char
    // values.
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); })) return {};
    std::string stem;
    for (unsigned char c : name) stem.push_back(c == ' ' ? '_' : static_cast<char>(std::tolower(c)));
    return stem;
}

}  // namespace

std::map<std::int32_t, ZurActivityReportInterface::ActivityReportConfig>
TileZurActivityReportConfig::BasicInfo() const {
    std::map<std::int32_t, ZurActivityReportInterface::ActivityReportConfig> info;
    // The map is keyed by activity type, so if two rows share a type the later one replaces the
    // earlier.
    for (const auto& row : *Config::ServerConfig::GetRawMetas<Config::ConfigServerActivityRawMeta>())
        info[row->ActivityType] = {row->ActivityType, row->Name, row->Classic,
                                   BotModelStrategy(row->ActivityType, row->Name)};
    return info;
}

std::int32_t TileZurActivityReportConfig::CurLevel() const {
    return CurrentLevel();
}

std::int32_t TileZurActivityReportConfig::CurUserCost() const {
    return ServerData::Requests::Request::GetAllLevelCost().first;
}

std::optional<std::string> TileZurActivityReportConfig::BotModelStrategy(std::int32_t activityType,
                                                                         const std::string& name) {
    if (std::find(_botActivityIds.begin(), _botActivityIds.end(), activityType) == _botActivityIds.end())
        return std::nullopt;
    // The name forms the keys: "Sky Race" reads "sky_race_bot_model" and "sky_race_bot_strategy",
    // and values "m1" and "s2" give "m1_s2". Renaming an activity therefore changes which keys are
    // read.
    const std::string stem = KeyStem(name);
    const std::string model = Config::ClientConfig::GameStringValue(stem + "_bot_model", "");
    // A type without a model has no strategy row to ask for.
    if (model.empty()) return std::nullopt;
    const std::string strategy = Config::ClientConfig::GameStringValue(stem + "_bot_strategy", "");
    if (strategy.empty()) return std::nullopt;
    return model + "_" + strategy;
}

}  // namespace Corvane::AppBootstrap
