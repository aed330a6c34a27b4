/*
 * Declares the rows as plain structs, each followed by a column list that pairs names with members
 * and marks one member as the key through RawMetaKey. A new field therefore has to be added in
 * both places. Numbers start at 0, switches at false and texts empty, and the structs do no range
 * checks. Reward texts and joined lists stay raw in the row; two rows offer a method that parses
 * such a cell on demand. ServerConfig puts the two providers declared at the end in front of the
 * ones its caller gives.
 */
#pragma once
// The server tables: economy and event settings that the on-device rules apply. One row type
// per table; ServerSingleCsvProvider maps the table names to them.
#include <cstdint>
#include <string>
#include <vector>

#include "state/config/csv_provider.h"
#include "state/config/raw_meta.h"
#include "state/config/user_group.h"

namespace Corvane::Config {

// How an asset counts: a count kept per asset, or an end time that amounts (minutes) extend.
enum class AssetType : std::int32_t { ByCount = 0, ByTime = 1 };
// Pairs each enumerator with its text name, so a new enumerator needs a pair here as well.
LOGIC_ENUM(AssetType, {"ByCount", AssetType::ByCount}, {"ByTime", AssetType::ByTime});

// When a survey is offered; an empty cell is FixedEntrance.
enum class SurveyChance : std::int32_t {
    // The negative values lie below the default, so a zero value means FixedEntrance and not
    // Unknown.
    Unknown = -2,
    Basic = -1,
    FixedEntrance = 0,
    LevelFinish = 1,
    StoryFinish = 2
};
LOGIC_ENUM(SurveyChance, {"Unknown", SurveyChance::Unknown}, {"Basic", SurveyChance::Basic},
           {"FixedEntrance", SurveyChance::FixedEntrance}, {"LevelFinish", SurveyChance::LevelFinish},
           {"StoryFinish", SurveyChance::StoryFinish});

// "cms_name": display names by id.
struct CmsNameRawMeta : RawMeta<CmsNameRawMeta> {
    std::int32_t NameId = 0;
    std::string En;
};
// Row stands for the struct named as the first argument, which lets each list below use the same
// form.
RAW_META_COLUMNS(CmsNameRawMeta, RawMetaKey("NameId", &Row::NameId), {"En", &Row::En});

// "config_server_game": the server game values, the same for every user group.
struct ConfigServerGameRawMeta : RawMeta<ConfigServerGameRawMeta, IGroupGameConfigRawMata> {
    std::string Key;
    std::string Value;

    // Every group gets the same string. The result refers to the row's own member, so it is valid
    // only while the row lives and Value is unchanged.
    const std::string& Predicate(ServerData::Actions::UserGroupEnum) const override { return Value; }
};
RAW_META_COLUMNS(ConfigServerGameRawMeta, RawMetaKey("Key", &Row::Key), {"Value", &Row::Value});

struct ConfigServerAssetRawMeta : RawMeta<ConfigServerAssetRawMeta> {
    std::int32_t AssetId = 0;
    // Decides how an amount is read: 30 means thirty pieces under ByCount, but thirty more minutes
    // under ByTime. A row starts as ByCount.
    AssetType Type = AssetType::ByCount;
    std::string Name;
    std::int32_t UnlockLevel = 0;
    std::int32_t TargetCount = 0;
    std::int32_t GuideOpportunity = 0;
    std::int32_t InitialValue = 0;
    std::int32_t DDAAssetValue = 0;
};
RAW_META_COLUMNS(ConfigServerAssetRawMeta, RawMetaKey("AssetId", &Row::AssetId), {"Type", &Row::Type},
                 {"Name", &Row::Name}, {"UnlockLevel", &Row::UnlockLevel}, {"TargetCount", &Row::TargetCount},
                 {"GuideOpportunity", &Row::GuideOpportunity}, {"InitialValue", &Row::InitialValue},
                 {"DDAAssetValue", &Row::DDAAssetValue});

// ProductId is the key and GroupId is an ordinary column, so several products can share one group.
struct ConfigServerIapRawMeta : RawMeta<ConfigServerIapRawMeta> {
    std::string ProductId;
    std::string GroupId;
    std::int32_t IapType = 0;
    std::string AssetListStr;  // a reward text
    // A float holds a price such as 4.99 only approximately, so do not compare it with ==. The
    // BuyPrice of ConfigServerCoinRawMeta is a whole number instead.
    float BuyPrice = 0;
    std::int32_t TagID = 0;
};
// AssetListStr has a third string, "AssetList", a second name beside the member's own. Keep it
// when the member is renamed.
RAW_META_COLUMNS(ConfigServerIapRawMeta, RawMetaKey("ProductId", &Row::ProductId), {"GroupId", &Row::GroupId},
                 {"IapType", &Row::IapType}, {"AssetListStr", &Row::AssetListStr, "AssetList"},
                 {"BuyPrice", &Row::BuyPrice}, {"TagID", &Row::TagID});

// Here GroupId is the key, while in ConfigServerIapRawMeta it is an ordinary column that may
// repeat.
struct ConfigServerShopRawMeta : RawMeta<ConfigServerShopRawMeta> {
    std::string GroupId;
    // Starts as false, so a row whose switch is not set counts as off.
    bool Switch = false;
    std::int32_t StartLevel = 0;
    std::int32_t LtCount = 0;
    // The digits run from year down to day at a fixed width, so comparing two such texts also
    // orders them by date.
    std::string StartTime;  // "yyyyMMdd"
    std::int32_t Duration = 0;
    std::int32_t DurationCount = 0;
    std::int32_t ResetCd = 0;
    std::string IapUiType;
    // Held as raw text; the row offers no method that parses it.
    std::string ProductIdPickRules;
};
// ResetCd is the one member here with a second name, and it differs only in case: "ResetCD".
RAW_META_COLUMNS(ConfigServerShopRawMeta, RawMetaKey("GroupId", &Row::GroupId), {"Switch", &Row::Switch},
                 {"StartLevel", &Row::StartLevel}, {"LtCount", &Row::LtCount}, {"StartTime", &Row::StartTime},
                 {"Duration", &Row::Duration}, {"DurationCount", &Row::DurationCount},
                 {"ResetCd", &Row::ResetCd, "ResetCD"}, {"IapUiType", &Row::IapUiType},
                 {"ProductIdPickRules", &Row::ProductIdPickRules});

struct ConfigServerCoinRawMeta : RawMeta<ConfigServerCoinRawMeta> {
    std::string CoinProductId;
    std::int32_t RewardId = 0;
    // A whole number, so it cannot carry a fraction as the float price of an IAP row can.
    std::int32_t BuyPrice = 0;
    std::string AssetListStr;  // a reward text
};
RAW_META_COLUMNS(ConfigServerCoinRawMeta, RawMetaKey("CoinProductId", &Row::CoinProductId),
                 {"RewardId", &Row::RewardId}, {"BuyPrice", &Row::BuyPrice},
                 {"AssetListStr", &Row::AssetListStr, "AssetList"});

// The key is text, so a lookup has to spell the action as the table does.
struct ConfigServerActionCostRawMeta : RawMeta<ConfigServerActionCostRawMeta> {
    std::string Action;
    std::string Des;
    std::int32_t Cost = 0;
};
RAW_META_COLUMNS(ConfigServerActionCostRawMeta, RawMetaKey("Action", &Row::Action), {"Des", &Row::Des},
                 {"Cost", &Row::Cost});

// ActivityType is the key of this table only. The loop, reward and bot tables hold it as an
// ordinary column, so many of their rows can name the same activity.
struct ConfigServerActivityRawMeta : RawMeta<ConfigServerActivityRawMeta> {
    std::int32_t ActivityType = 0;
    std::int32_t TemplateId = 0;
    std::string Name;
    std::int32_t Classic = 0;
    std::string Des;
    std::int32_t StartLevel = 0;
    bool Switch = false;
    // Stays text in the row; GetCollectTileIds builds a new vector from it on each call, so keep
    // the result when it is needed in a loop.
    std::string CollectTileIds;  // tile ids joined by "|"
    std::int32_t TileReplaceStrategy = 0;
    std::string UiType;
    bool ResLocation = false;

    // "CollectTileIds" as integers; pieces that are no integer are skipped.
    std::vector<std::int32_t> GetCollectTileIds() const;
};
RAW_META_COLUMNS(ConfigServerActivityRawMeta, RawMetaKey("ActivityType", &Row::ActivityType),
                 {"TemplateId", &Row::TemplateId}, {"Name", &Row::Name}, {"Classic", &Row::Classic},
                 {"Des", &Row::Des}, {"StartLevel", &Row::StartLevel}, {"Switch", &Row::Switch},
                 {"CollectTileIds", &Row::CollectTileIds}, {"TileReplaceStrategy", &Row::TileReplaceStrategy},
                 {"UiType", &Row::UiType}, {"ResLocation", &Row::ResLocation});

// LoopId is the key, so several loops can name the same ActivityType, each with its own start,
// duration and reward group.
struct ConfigServerActivityLoopRawMeta : RawMeta<ConfigServerActivityLoopRawMeta> {
    std::int32_t LoopId = 0;
    std::string Name;
    std::string Des;
    std::int32_t ActivityType = 0;
    bool Switch = false;
    std::int32_t StartDay = 0;
    // An integer here, while the shop, survey and story rows hold StartTime as text. Values from
    // those tables cannot be compared with this one directly.
    std::int32_t StartTime = 0;
    std::int32_t Duration = 0;
    std::string RewardGroupId;
};
RAW_META_COLUMNS(ConfigServerActivityLoopRawMeta, RawMetaKey("LoopId", &Row::LoopId, "LoopID"),
                 {"Name", &Row::Name}, {"Des", &Row::Des}, {"ActivityType", &Row::ActivityType},
                 {"Switch", &Row::Switch}, {"StartDay", &Row::StartDay}, {"StartTime", &Row::StartTime},
                 {"Duration", &Row::Duration}, {"RewardGroupId", &Row::RewardGroupId});

// Id alone is the key. ActivityType, TaskIndex and Rank are ordinary columns, so nothing in the
// row type stops two rows from having the same three values.
struct ConfigServerActivityPvpRewardRawMeta : RawMeta<ConfigServerActivityPvpRewardRawMeta> {
    std::int32_t Id = 0;
    std::int32_t ActivityType = 0;
    std::string Name;
    std::int32_t TaskIndex = 0;
    std::int32_t Rank = 0;
    std::string AssetList;  // a reward text
    std::string CustomParameters;
};
RAW_META_COLUMNS(ConfigServerActivityPvpRewardRawMeta, RawMetaKey("Id", &Row::Id),
                 {"ActivityType", &Row::ActivityType}, {"Name", &Row::Name}, {"TaskIndex", &Row::TaskIndex},
                 {"Rank", &Row::Rank}, {"AssetList", &Row::AssetList},
                 {"CustomParameters", &Row::CustomParameters});

// Differs from the PvP reward row in having a Requirement in place of a Rank, and two reward texts
// in place of one.
struct ConfigServerActivityPveRewardRawMeta : RawMeta<ConfigServerActivityPveRewardRawMeta> {
    std::int32_t Id = 0;
    std::int32_t ActivityType = 0;
    std::string Name;
    std::int32_t TaskIndex = 0;
    std::int32_t Requirement = 0;
    // The two texts are separate columns and neither falls back to the other, so an empty one
    // stays empty.
    std::string AssetListFree;  // reward texts
    std::string AssetListIAP;
    std::string RewardGroupId;
};
RAW_META_COLUMNS(ConfigServerActivityPveRewardRawMeta, RawMetaKey("Id", &Row::Id),
                 {"ActivityType", &Row::ActivityType}, {"Name", &Row::Name}, {"TaskIndex", &Row::TaskIndex},
                 {"Requirement", &Row::Requirement}, {"AssetListFree", &Row::AssetListFree},
                 {"AssetListIAP", &Row::AssetListIAP}, {"RewardGroupId", &Row::RewardGroupId});

// Keyed by BotUserId, so one bot id stands for one strategy row, and ActivityType may repeat
// across bots.
struct ConfigServerActivityBotStrategyRawMeta : RawMeta<ConfigServerActivityBotStrategyRawMeta> {
    std::int32_t BotUserId = 0;
    std::int32_t ActivityType = 0;
    std::int32_t InitialValue = 0;
    std::int32_t TargetCost = 0;
    // The four speeds are not declared in order of size, so address them by name and not by
    // position.
    float NormalV = 0;
    float QuickV = 0;
    float VerySlowV = 0;
    float SlowV = 0;
    std::string CustomParameters;
};
// The four speed members are all float, so a name paired with the wrong one would still compile.
// Check each pair by eye when editing.
RAW_META_COLUMNS(ConfigServerActivityBotStrategyRawMeta, RawMetaKey("BotUserId", &Row::BotUserId),
                 {"ActivityType", &Row::ActivityType}, {"InitialValue", &Row::InitialValue},
                 {"TargetCost", &Row::TargetCost}, {"NormalV", &Row::NormalV}, {"QuickV", &Row::QuickV},
                 {"VerySlowV", &Row::VerySlowV}, {"SlowV", &Row::SlowV},
                 {"CustomParameters", &Row::CustomParameters});

// Keyed by its own Id and not by BotUserId, so an id from the other bot table does not select a
// row here.
struct ConfigServerActivityBotStrategyBetaRawMeta : RawMeta<ConfigServerActivityBotStrategyBetaRawMeta> {
    std::int32_t Id = 0;
    std::int32_t ActivityType = 0;
    std::string Name;
    std::int32_t Target = 0;
    std::int32_t TargetType = 0;
    float CurTargetPara = 0;
    float CurTargetBias = 0;
    float ProgressRankPara = 0;
    // This and BotSpeed are text although the fields around them are numbers; whoever uses them
    // has to parse them.
    std::string RankRandomInterval;
    std::string BotSpeed;
    float SpeedCorrect = 0;
    std::int32_t InitialPoints = 0;
    std::int32_t UserBotMaxGap = 0;
};
RAW_META_COLUMNS(ConfigServerActivityBotStrategyBetaRawMeta, RawMetaKey("Id", &Row::Id),
                 {"ActivityType", &Row::ActivityType}, {"Name", &Row::Name}, {"Target", &Row::Target},
                 {"TargetType", &Row::TargetType}, {"CurTargetPara", &Row::CurTargetPara},
                 {"CurTargetBias", &Row::CurTargetBias}, {"ProgressRankPara", &Row::ProgressRankPara},
                 {"RankRandomInterval", &Row::RankRandomInterval}, {"BotSpeed", &Row::BotSpeed},
                 {"SpeedCorrect", &Row::SpeedCorrect}, {"InitialPoints", &Row::InitialPoints},
                 {"UserBotMaxGap", &Row::UserBotMaxGap});

struct ConfigServerUserGroupRawMeta : RawMeta<ConfigServerUserGroupRawMeta> {
    std::int32_t ID = 0;
    std::string UserGroupTag;
    std::string Des;
    std::string CampaignTag;
    std::int32_t LT = 0;
    // A float, so large sums lose precision: above 16777216 not every whole number can be held.
    float IAPRevenue = 0;
};
RAW_META_COLUMNS(ConfigServerUserGroupRawMeta, RawMetaKey("ID", &Row::ID),
                 {"UserGroupTag", &Row::UserGroupTag}, {"Des", &Row::Des}, {"CampaignTag", &Row::CampaignTag},
                 {"LT", &Row::LT}, {"IAPRevenue", &Row::IAPRevenue});

struct ConfigServerSurveyRawMeta : RawMeta<ConfigServerSurveyRawMeta> {
    std::int32_t SurveyId = 0;
    bool SurveySwitch = false;
    std::string SurveyAssetList;  // a reward text
    std::string SurveyJsonId;
    // The member has the same name as the enum, so the type is written with Config:: in front.
    // Without it the name would change its meaning inside the struct.
    Config::SurveyChance SurveyChance = Config::SurveyChance::FixedEntrance;
    // A plain integer beside SurveyChance; the row does not check that the two fit together.
    std::int32_t SurveyChanceParam = 0;
    std::string StartTime;
    std::int32_t Duration = 0;
    std::int32_t Priority = 0;
};
RAW_META_COLUMNS(ConfigServerSurveyRawMeta, RawMetaKey("SurveyId", &Row::SurveyId),
                 {"SurveySwitch", &Row::SurveySwitch}, {"SurveyAssetList", &Row::SurveyAssetList},
                 {"SurveyJsonId", &Row::SurveyJsonId}, {"SurveyChance", &Row::SurveyChance},
                 {"SurveyChanceParam", &Row::SurveyChanceParam}, {"StartTime", &Row::StartTime},
                 {"Duration", &Row::Duration}, {"Priority", &Row::Priority});

// AssetList and AssetWeightsList are separate texts, and nothing here checks that they have the
// same number of entries.
struct ConfigServerRewardAwardRawMeta : RawMeta<ConfigServerRewardAwardRawMeta> {
    std::int32_t ID = 0;
    std::string AssetList;
    // A short list repeats its last weight: "5|3" gives 5, 3, 3 for the indexes 0, 1, 2. Adding
    // those up counts the last weight twice, so stop at the real number of entries when a total is
    // needed.
    std::string AssetWeightsList;  // weights joined by "|"

    // The weight at `index` (the last one past the end); 0 for a negative index, an empty list or
    // a piece that is no integer.
    std::int32_t GetWeightByIndex(std::int32_t index) const;
};
RAW_META_COLUMNS(ConfigServerRewardAwardRawMeta, RawMetaKey("ID", &Row::ID), {"AssetList", &Row::AssetList},
                 {"AssetWeightsList", &Row::AssetWeightsList});

// Holds a start and an end as text, where the shop and survey rows have a start and a Duration.
// The row does not check that the end comes after the start.
struct ConfigServerStoryActivityRawMeta : RawMeta<ConfigServerStoryActivityRawMeta> {
    std::int32_t ActivityId = 0;
    std::int32_t SceneId = 0;
    std::string StartTime;
    std::string EndTime;
    std::int32_t AssetId = 0;
    std::int32_t CurrencyUiType = 0;
    std::string ProductId;
    std::string GroupId;
};
RAW_META_COLUMNS(ConfigServerStoryActivityRawMeta, RawMetaKey("ActivityId", &Row::ActivityId),
                 {"SceneId", &Row::SceneId}, {"StartTime", &Row::StartTime}, {"EndTime", &Row::EndTime},
                 {"AssetId", &Row::AssetId}, {"CurrencyUiType", &Row::CurrencyUiType},
                 {"ProductId", &Row::ProductId}, {"GroupId", &Row::GroupId});

// Every server table.
class ServerSingleCsvProvider : public SingleCsvProvider {
public:
    // Takes no arguments, since the set of tables is fixed in the constructor.
    // ServerConfig::Initialize makes this provider first and appends the caller's single providers
    // after it.
    ServerSingleCsvProvider();
};

// The server facade has no variant tables.
class ServerMultiCsvProvider : public MultiCsvProvider {};

}  // namespace Corvane::Config
