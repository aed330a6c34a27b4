/*
 * Declares table rows as plain structs and, after each, a column list that ties the fields to the
 * table's columns. An entry names the field, then the member; a third string gives the column's
 * name where it differs from the field's, and RawMetaKey marks the key column. The providers at
 * the end hand the row types to the facade under their table names, so a new table needs the
 * struct, its column list and a provider entry. Cells that pack several values stay text, and a
 * few rows have methods that cut them.
 */
#pragma once
// The client tables. One row type per table (the shop and difficulty-parameter tables exist once
// per user group with one row type); ClientSingleCsvProvider, TileClientSingleCsvProvider and
// ClientMultiCsvProvider map the table names to them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/config/csv_provider.h"
#include "state/config/raw_meta.h"
#include "state/config/user_group.h"

namespace Corvane::Config {

// Numbering starts at 1, so a value-initialised PushType is 0 and equals neither enumerator.
enum class PushType : std::int32_t { Common = 1, Life = 2 };
// The names are listed by hand; an enumerator added above needs its pair here too.
LOGIC_ENUM(PushType, {"Common", PushType::Common}, {"Life", PushType::Life});

// Unknown is 0 and the default of the shop row's RecommendType, so a row that sets nothing is
// Unknown and not Hot.
enum class ProductRecommendType : std::int32_t { Unknown = 0, Hot = 1, Normal = 2, Anchor = 3, Disabled = 4 };
LOGIC_ENUM(ProductRecommendType, {"Unknown", ProductRecommendType::Unknown},
           {"Hot", ProductRecommendType::Hot}, {"Normal", ProductRecommendType::Normal},
           {"Anchor", ProductRecommendType::Anchor}, {"Disabled", ProductRecommendType::Disabled});

// "config_client_game": the client game values, one value column per user group.
struct ConfigClientGameRawMeta : RawMeta<ConfigClientGameRawMeta, IGroupGameConfigRawMata> {
    // The name of a game value, such as "user_group_shop", whose text names the shop table to use.
    std::string Key;
    std::string Value;
    // The group columns are text because one table holds switches and table names alike; the
    // conversion comes with the read. A further group needs a field here, an entry in the list
    // below and a case in Predicate.
    std::string U0_0;
    std::string U1_0;
    std::string U2_0;
    std::string U0_2;

    // The group's column; `Value` only for a number that is no defined group.
    const std::string& Predicate(ServerData::Actions::UserGroupEnum group) const override;
};
RAW_META_COLUMNS(ConfigClientGameRawMeta, RawMetaKey("Key", &Row::Key), {"Value", &Row::Value},
                 {"U0_0", &Row::U0_0}, {"U1_0", &Row::U1_0}, {"U2_0", &Row::U2_0}, {"U0_2", &Row::U0_2});

// One text in several languages, found by its number. `ko_new` and `jp_new` are columns of their
// own beside `ko` and `jp`; the row does not choose between them.
struct CmsLanguageRawMeta : RawMeta<CmsLanguageRawMeta> {
    std::int32_t TextId = 0;
    std::string ChineseSimplified;
    std::string en;
    std::string jp;
    std::string idn;
    std::string pt;
    std::string es;
    std::string th;
    std::string vi;
    std::string ru;
    std::string fr;
    std::string de;
    std::string it;
    std::string ko;
    std::string ko_new;
    std::string jp_new;
};
// "zh-CN" holds a hyphen, which a C++ name cannot, so that column is bound to ChineseSimplified by
// its third string.
RAW_META_COLUMNS(CmsLanguageRawMeta, RawMetaKey("TextId", &Row::TextId),
                 {"ChineseSimplified", &Row::ChineseSimplified, "zh-CN"}, {"en", &Row::en}, {"jp", &Row::jp},
                 {"idn", &Row::idn}, {"pt", &Row::pt}, {"es", &Row::es}, {"th", &Row::th}, {"vi", &Row::vi},
                 {"ru", &Row::ru}, {"fr", &Row::fr}, {"de", &Row::de}, {"it", &Row::it}, {"ko", &Row::ko},
                 {"ko_new", &Row::ko_new}, {"jp_new", &Row::jp_new});

// The two lists stay as cell text and are cut when asked for, so a caller that needs a list
// repeatedly does better to keep the result.
struct ConfigClientLevelTileRawMeta : RawMeta<ConfigClientLevelTileRawMeta> {
    std::int32_t Id = 0;
    std::int32_t StartLevel = 0;
    std::string TileList1;  // texts joined by "|"
    std::string TileList2;

    // The cell cut at "|" (empty pieces kept); empty for an empty cell. A new list every call.
    std::vector<std::string> GetTileList1() const;
    // Cut the same way from TileList2: "a||b" gives "a", an empty text and "b".
    std::vector<std::string> GetTileList2() const;
};
RAW_META_COLUMNS(ConfigClientLevelTileRawMeta, RawMetaKey("Id", &Row::Id), {"StartLevel", &Row::StartLevel},
                 {"TileList1", &Row::TileList1}, {"TileList2", &Row::TileList2});

// Keyed by the opportunity's text. ConfigClientAudioOpportunityRawMeta has an Opportunity column
// as well, but there the key is a number.
struct ConfigClientAudioRawMeta : RawMeta<ConfigClientAudioRawMeta> {
    std::string Opportunity;
    std::string Filename;
    bool OpportunitySwitch = false;
    // A number here, while the `Des` of the audio opportunity and minigame rows is text.
    std::int32_t Des = 0;
};
RAW_META_COLUMNS(ConfigClientAudioRawMeta, RawMetaKey("Opportunity", &Row::Opportunity),
                 {"Filename", &Row::Filename}, {"OpportunitySwitch", &Row::OpportunitySwitch},
                 {"Des", &Row::Des});

struct ConfigClientLevelTipsRawMeta : RawMeta<ConfigClientLevelTipsRawMeta> {
    std::int32_t TipsId = 0;
    std::int32_t LevelIndex = 0;
    std::int32_t TipsType = 0;
    std::string ItemPic;
    std::int32_t TitleId = 0;
    std::int32_t SubtitleId = 0;
    std::int32_t TextId = 0;
};
RAW_META_COLUMNS(ConfigClientLevelTipsRawMeta, RawMetaKey("TipsId", &Row::TipsId),
                 {"LevelIndex", &Row::LevelIndex}, {"TipsType", &Row::TipsType}, {"ItemPic", &Row::ItemPic},
                 {"TitleId", &Row::TitleId}, {"SubtitleId", &Row::SubtitleId}, {"TextId", &Row::TextId});

// Chance, Action and ActionGroup are plain text that the row itself does not check, so a misspelt
// name shows up where it is used.
struct ConfigClientFlowChanceRawMeta : RawMeta<ConfigClientFlowChanceRawMeta> {
    std::int32_t Id = 0;
    std::string Chance;
    std::string Action;
    std::string ActionGroup;
    std::int32_t Priority = 0;
};
RAW_META_COLUMNS(ConfigClientFlowChanceRawMeta, RawMetaKey("Id", &Row::Id), {"Chance", &Row::Chance},
                 {"Action", &Row::Action}, {"ActionGroup", &Row::ActionGroup}, {"Priority", &Row::Priority});

// The three ad columns are text and not bool, so a reader has to compare them with "T" and cannot
// test them directly.
struct ConfigDeviceBlacklistRawMeta : RawMeta<ConfigDeviceBlacklistRawMeta> {
    std::int32_t ID = 0;
    std::string DeviceBrand;
    std::string DeviceModel;
    std::string AdBanner;  // "T" black-lists the format
    std::string AdInterstitial;
    std::string AdReward;
};
RAW_META_COLUMNS(ConfigDeviceBlacklistRawMeta, RawMetaKey("ID", &Row::ID), {"DeviceBrand", &Row::DeviceBrand},
                 {"DeviceModel", &Row::DeviceModel}, {"AdBanner", &Row::AdBanner},
                 {"AdInterstitial", &Row::AdInterstitial}, {"AdReward", &Row::AdReward});

// Keyed by country. The number fields leave out the `bound_` prefix of their columns, so a search
// for a column name finds the list below and not the field.
struct ConfigAdunitEcpmRawMeta : RawMeta<ConfigAdunitEcpmRawMeta> {
    std::string Country;
    std::string EcpmInterstitial;  // integers joined by "|"
    std::string EcpmReward;
    // One integer to a column, where EcpmInterstitial and EcpmReward pack several into a text.
    std::int32_t EcpmLowInterstitial = 0;
    std::int32_t EcpmMidInterstitial = 0;
    std::int32_t EcpmLowReward = 0;
    std::int32_t EcpmMidReward = 0;
};
RAW_META_COLUMNS(ConfigAdunitEcpmRawMeta, RawMetaKey("Country", &Row::Country, "country"),
                 {"EcpmInterstitial", &Row::EcpmInterstitial, "bound_ecpm_interstitial"},
                 {"EcpmReward", &Row::EcpmReward, "bound_ecpm_reward"},
                 {"EcpmLowInterstitial", &Row::EcpmLowInterstitial, "bound_ecpm_low_interstitial"},
                 {"EcpmMidInterstitial", &Row::EcpmMidInterstitial, "bound_ecpm_mid_interstitial"},
                 {"EcpmLowReward", &Row::EcpmLowReward, "bound_ecpm_low_reward"},
                 {"EcpmMidReward", &Row::EcpmMidReward, "bound_ecpm_mid_reward"});

// Six parameters for each of three ad formats, 18 floats beside the key. The interstitial fields
// start in lower case and the others with a capital; the columns are lower case throughout.
struct ConfigClientRequestEcpmRawMeta : RawMeta<ConfigClientRequestEcpmRawMeta> {
    std::string Country;
    float interstitialRequestMiddle = 0;
    float interstitialRequestMin = 0;
    float interstitialRequestMax = 0;
    float interstitialFloorLength = 0;
    float interstitialCeilingLength = 0;
    float interstitialRequestDownInterval = 0;
    float RewardRequestMiddle = 0;
    float RewardRequestMin = 0;
    float RewardRequestMax = 0;
    float RewardFloorLength = 0;
    float RewardCeilingLength = 0;
    float RewardRequestDownInterval = 0;
    float BannerRequestMiddle = 0;
    float BannerRequestMin = 0;
    float BannerRequestMax = 0;
    float BannerFloorLength = 0;
    float BannerCeilingLength = 0;
    float BannerRequestDownInterval = 0;
};
// The entries repeat the same six patterns and the 18 members are floats alike, so an entry with
// the wrong member would still compile.
RAW_META_COLUMNS(
    ConfigClientRequestEcpmRawMeta, RawMetaKey("Country", &Row::Country, "country"),
    {"interstitialRequestMiddle", &Row::interstitialRequestMiddle, "interstitial_request_middle"},
    {"interstitialRequestMin", &Row::interstitialRequestMin, "interstitial_request_min"},
    {"interstitialRequestMax", &Row::interstitialRequestMax, "interstitial_request_max"},
    {"interstitialFloorLength", &Row::interstitialFloorLength, "interstitial_floor_length"},
    {"interstitialCeilingLength", &Row::interstitialCeilingLength, "interstitial_ceiling_length"},
    {"interstitialRequestDownInterval", &Row::interstitialRequestDownInterval,
     "interstitial_request_down_interval"},
    {"RewardRequestMiddle", &Row::RewardRequestMiddle, "reward_request_middle"},
    {"RewardRequestMin", &Row::RewardRequestMin, "reward_request_min"},
    {"RewardRequestMax", &Row::RewardRequestMax, "reward_request_max"},
    {"RewardFloorLength", &Row::RewardFloorLength, "reward_floor_length"},
    {"RewardCeilingLength", &Row::RewardCeilingLength, "reward_ceiling_length"},
    {"RewardRequestDownInterval", &Row::RewardRequestDownInterval, "reward_request_down_interval"},
    {"BannerRequestMiddle", &Row::BannerRequestMiddle, "banner_request_middle"},
    {"BannerRequestMin", &Row::BannerRequestMin, "banner_request_min"},
    {"BannerRequestMax", &Row::BannerRequestMax, "banner_request_max"},
    {"BannerFloorLength", &Row::BannerFloorLength, "banner_floor_length"},
    {"BannerCeilingLength", &Row::BannerCeilingLength, "banner_ceiling_length"},
    {"BannerRequestDownInterval", &Row::BannerRequestDownInterval, "banner_request_down_interval"});

// The counterpart of the device list, with one OS text in place of brand and model; the ad columns
// are text marks here too.
struct ConfigOsBlacklistRawMeta : RawMeta<ConfigOsBlacklistRawMeta> {
    std::int32_t ID = 0;
    std::string OS;
    std::string AdBanner;  // "T" black-lists the format
    std::string AdInterstitial;
    std::string AdReward;
};
RAW_META_COLUMNS(ConfigOsBlacklistRawMeta, RawMetaKey("ID", &Row::ID), {"OS", &Row::OS},
                 {"AdBanner", &Row::AdBanner}, {"AdInterstitial", &Row::AdInterstitial},
                 {"AdReward", &Row::AdReward});

// The activity type is the key, so a type leads straight to its location and priority.
struct ConfigClientActivityEntranceRawMeta : RawMeta<ConfigClientActivityEntranceRawMeta> {
    std::int32_t ActivityType = 0;
    std::int32_t Location = 0;
    std::int32_t Priority = 0;
};
RAW_META_COLUMNS(ConfigClientActivityEntranceRawMeta, RawMetaKey("ActivityType", &Row::ActivityType),
                 {"Location", &Row::Location}, {"Priority", &Row::Priority});

// ShowName and ShowSummary are numbers, read from "ShowNameId" and "ShowSummaryId": they hold ids
// and not the texts themselves.
struct ConfigClientAssetShowRawMeta : RawMeta<ConfigClientAssetShowRawMeta> {
    std::int32_t AssetId = 0;
    std::string ResourceFolder;
    std::int32_t ShowType = 0;
    std::int32_t ShowName = 0;
    std::int32_t ShowSummary = 0;
};
RAW_META_COLUMNS(ConfigClientAssetShowRawMeta, RawMetaKey("AssetId", &Row::AssetId),
                 {"ResourceFolder", &Row::ResourceFolder}, {"ShowType", &Row::ShowType},
                 {"ShowName", &Row::ShowName, "ShowNameId"},
                 {"ShowSummary", &Row::ShowSummary, "ShowSummaryId"});

// Id is the key, with Scene and Order as ordinary columns, so a key lookup gives one action and
// not a scene's sequence.
struct ConfigStoryActionRawMeta : RawMeta<ConfigStoryActionRawMeta> {
    std::int32_t Id = 0;
    std::int32_t Scene = 0;
    std::int32_t Order = 0;
    std::int32_t BuildId = 0;
    std::int32_t StarCount = 0;
    std::int32_t TestStarCount = 0;
    std::int32_t TextId = 0;
    std::string RepairAnimType;
    std::string PreAction;
    std::string ActionIcon;
};
// The columns are in snake case, so every entry carries the third string. RepairAnimType is bound
// to "repair_animi_type"; the string has to match the table letter by letter.
RAW_META_COLUMNS(ConfigStoryActionRawMeta, RawMetaKey("Id", &Row::Id, "id"), {"Scene", &Row::Scene, "scene"},
                 {"Order", &Row::Order, "order"}, {"BuildId", &Row::BuildId, "build_id"},
                 {"StarCount", &Row::StarCount, "star_count"},
                 {"TestStarCount", &Row::TestStarCount, "test_star_count"},
                 {"TextId", &Row::TextId, "text_id"},
                 {"RepairAnimType", &Row::RepairAnimType, "repair_animi_type"},
                 {"PreAction", &Row::PreAction, "pre_action"},
                 {"ActionIcon", &Row::ActionIcon, "action_icon"});

// Title, Button and SceneCompleteDes are numbers, while pictures, icons and backgrounds are texts.
// SceneCompleteRewardId and NewEditorId are text as well, despite the numeric Id.
struct ConfigStorySceneRawMeta : RawMeta<ConfigStorySceneRawMeta> {
    std::int32_t Id = 0;
    std::int32_t Title = 0;
    std::int32_t Button = 0;
    std::int32_t Order = 0;
    std::string SceneResourceUrl;
    std::string SceneIcon;
    std::string SceneOngoingPic;
    std::string SceneCompletePic;
    std::int32_t SceneCompleteDes = 0;
    std::string SceneCompleteIcon;
    std::int32_t Level = 0;
    std::string SceneCompleteRewardId;
    std::string HomeBg;
    std::string GameBg;
    bool SceneSwitch = false;
    std::string NewEditorId;
    std::int32_t SceneType = 0;
};
// SceneCompleteRewardId is read from "complete_reward", without the "scene_" that its neighbours'
// columns start with.
RAW_META_COLUMNS(ConfigStorySceneRawMeta, RawMetaKey("Id", &Row::Id, "id"), {"Title", &Row::Title, "title"},
                 {"Button", &Row::Button, "button"}, {"Order", &Row::Order, "order"},
                 {"SceneResourceUrl", &Row::SceneResourceUrl, "scene_resource_url"},
                 {"SceneIcon", &Row::SceneIcon, "scene_icon"},
                 {"SceneOngoingPic", &Row::SceneOngoingPic, "scene_ongoing_pic"},
                 {"SceneCompletePic", &Row::SceneCompletePic, "scene_complete_pic"},
                 {"SceneCompleteDes", &Row::SceneCompleteDes, "scene_complete_des"},
                 {"SceneCompleteIcon", &Row::SceneCompleteIcon, "scene_complete_icon"},
                 {"Level", &Row::Level, "level"},
                 {"SceneCompleteRewardId", &Row::SceneCompleteRewardId, "complete_reward"},
                 {"HomeBg", &Row::HomeBg, "home_bg"}, {"GameBg", &Row::GameBg, "game_bg"},
                 {"SceneSwitch", &Row::SceneSwitch, "scene_switch"},
                 {"NewEditorId", &Row::NewEditorId, "new_editor_id"},
                 {"SceneType", &Row::SceneType, "scene_type"});

// LevelIdList stays one text; the row has no method to cut it, unlike
// ConfigClientLevelTileRawMeta.
struct ConfigLevelValueTestRawMeta : RawMeta<ConfigLevelValueTestRawMeta> {
    std::int32_t TestLevelIndex = 0;
    std::int32_t TestLevelIndexProb = 0;
    std::string LevelIdList;
};
RAW_META_COLUMNS(ConfigLevelValueTestRawMeta, RawMetaKey("TestLevelIndex", &Row::TestLevelIndex),
                 {"TestLevelIndexProb", &Row::TestLevelIndexProb}, {"LevelIdList", &Row::LevelIdList});

// CurrentAsset, LastLevelCost, WinningStreak and Buffer are text here and integers in
// ConfigClientLevelDdaParamRawMeta, so values of the two tables cannot be compared without
// converting.
struct ConfigClientLevelDdaThresholdRawMeta : RawMeta<ConfigClientLevelDdaThresholdRawMeta> {
    std::string ID;
    std::int32_t StartLevel = 0;
    std::string CurrentAsset;
    std::string LastLevelCost;
    std::string WinningStreak;
    std::string Buffer;
};
RAW_META_COLUMNS(ConfigClientLevelDdaThresholdRawMeta, RawMetaKey("ID", &Row::ID),
                 {"StartLevel", &Row::StartLevel}, {"CurrentAsset", &Row::CurrentAsset},
                 {"LastLevelCost", &Row::LastLevelCost}, {"WinningStreak", &Row::WinningStreak},
                 {"Buffer", &Row::Buffer});

// Keyed by its own Id, with GroupId as an ordinary column, so several banners can belong to one
// group; the popup and shop rows are keyed by the group itself.
struct ConfigClientIapBannerRawMeta : RawMeta<ConfigClientIapBannerRawMeta> {
    std::string Id;
    std::string GroupId;
    std::string Chance;
    std::string Rule;
    std::int32_t BannerId = 0;
    // The title, button, description and tag ids are text, unlike BannerId above and the numeric
    // Title and DescriptionId of the popup row.
    std::string TitleId;
    std::string ButtonId;
    std::string DescriptionId;
    std::int32_t TagType = 0;
    std::int32_t UiType = 0;
    std::int32_t Priority = 0;
    std::int32_t CountdownType = 0;
    // No longer in use; still bound.
    std::int32_t Interval = 0;
    std::int32_t StartLevel = 0;
    // An integer and not a bool as in the popup controller row, so a reader compares it with a
    // number.
    std::int32_t Switch = 0;
    std::string TagId;
};
RAW_META_COLUMNS(ConfigClientIapBannerRawMeta, RawMetaKey("Id", &Row::Id), {"GroupId", &Row::GroupId},
                 {"Chance", &Row::Chance}, {"Rule", &Row::Rule}, {"BannerId", &Row::BannerId},
                 {"TitleId", &Row::TitleId}, {"ButtonId", &Row::ButtonId},
                 {"DescriptionId", &Row::DescriptionId}, {"TagType", &Row::TagType}, {"UiType", &Row::UiType},
                 {"Priority", &Row::Priority}, {"CountdownType", &Row::CountdownType},
                 {"Interval", &Row::Interval}, {"StartLevel", &Row::StartLevel}, {"Switch", &Row::Switch},
                 {"TagId", &Row::TagId});

// Reward is parsed on demand, so a malformed cell throws at the first getter call and leaves the
// other columns readable.
struct ConfigClientIapChanceRawMeta : RawMeta<ConfigClientIapChanceRawMeta> {
    std::int32_t Id = 0;
    std::int32_t Type = 0;
    std::string Chance;
    std::string Reward;  // asset id "_" count

    // The two numbers of "Reward", parsed at the first call and kept. A piece that is no integer
    // throws std::invalid_argument; a missing piece throws std::out_of_range.
    std::int32_t GetRewardAssetId() const;
    // For "101_5" the asset id is 101 and the count 5.
    std::int32_t GetRewardCount() const;

private:
    const std::vector<std::int32_t>& RewardArray() const;
    // Not a column: it is absent from the list below and filled by RewardArray through const
    // access. A copy of the row takes the parsed numbers along, and a change to Reward after
    // parsing is not noticed.
    mutable std::optional<std::vector<std::int32_t>> rewardArray;
};
RAW_META_COLUMNS(ConfigClientIapChanceRawMeta, RawMetaKey("Id", &Row::Id), {"Type", &Row::Type},
                 {"Chance", &Row::Chance}, {"Reward", &Row::Reward});

struct ConfigClientPushRawMeta : RawMeta<ConfigClientPushRawMeta> {
    std::int32_t PushId = 0;
    // The namespace is written out because the field takes the type's own name. The braces give 0,
    // which is neither Common nor Life, so a row not yet filled can be told apart.
    Config::PushType PushType{};
    std::int32_t PushTitle = 0;  // text ids
    std::int32_t PushDescription = 0;
};
RAW_META_COLUMNS(ConfigClientPushRawMeta, RawMetaKey("PushId", &Row::PushId), {"PushType", &Row::PushType},
                 {"PushTitle", &Row::PushTitle}, {"PushDescription", &Row::PushDescription});

// AvatarL and AvatarR each have a matching Change column. Avatars, changes and speaker are text,
// while the title and the spoken line are numbers.
struct ConfigClientStoryScriptRawMeta : RawMeta<ConfigClientStoryScriptRawMeta> {
    std::int32_t ScriptId = 0;
    std::int32_t ScriptOrder = 0;
    std::int32_t ScriptType = 0;
    std::string ScriptShow;
    std::string AvatarL;
    std::string AvatarLChange;
    std::string AvatarR;
    std::string AvatarRChange;
    std::string Speaker;
    std::int32_t DialogueTitle = 0;  // text ids
    std::int32_t DialogueText = 0;
    std::int32_t ChangeAction = 0;
};
// Fields and columns differ in capitals and underscores, as AvatarLChange and "avatar_l_change"
// do, so the third string has to be kept when a member is renamed.
RAW_META_COLUMNS(ConfigClientStoryScriptRawMeta, RawMetaKey("ScriptId", &Row::ScriptId, "script_id"),
                 {"ScriptOrder", &Row::ScriptOrder, "script_order"},
                 {"ScriptType", &Row::ScriptType, "script_type"},
                 {"ScriptShow", &Row::ScriptShow, "script_show"}, {"AvatarL", &Row::AvatarL, "avatar_l"},
                 {"AvatarLChange", &Row::AvatarLChange, "avatar_l_change"},
                 {"AvatarR", &Row::AvatarR, "avatar_r"},
                 {"AvatarRChange", &Row::AvatarRChange, "avatar_r_change"},
                 {"Speaker", &Row::Speaker, "speaker"},
                 {"DialogueTitle", &Row::DialogueTitle, "dialogue_title"},
                 {"DialogueText", &Row::DialogueText, "dialogue_text"},
                 {"ChangeAction", &Row::ChangeAction, "change_action"});

// Keyed by a text id, while the script row's key is a number. ScriptType and ScriptShow have the
// same types and column names in both rows.
struct ConfigClientStoryDialogRawMeta : RawMeta<ConfigClientStoryDialogRawMeta> {
    std::string DialogId;
    std::string DialogDuplicateId;
    std::int32_t ScriptType = 0;
    std::string ScriptShow;
};
RAW_META_COLUMNS(ConfigClientStoryDialogRawMeta, RawMetaKey("DialogId", &Row::DialogId, "dialog_id"),
                 {"DialogDuplicateId", &Row::DialogDuplicateId, "dialog_duplicate_id"},
                 {"ScriptType", &Row::ScriptType, "script_type"},
                 {"ScriptShow", &Row::ScriptShow, "script_show"});

// MiniGameLevelID is text and MiniGameLevel a number; the names differ by their last two letters
// and belong to separate columns.
struct ConfigMinigameSceneRawMeta : RawMeta<ConfigMinigameSceneRawMeta> {
    std::int32_t ID = 0;
    std::string MiniGameLevelID;
    std::int32_t ValueTestProb = 0;
    std::string ValueTestLevelIDList;  // scene ids joined by "|"
    std::string Des;
    std::int32_t MiniGameLevel = 0;
    std::int32_t CoinReward = 0;
};
// "minigame" is one word in the columns although the fields write MiniGame, so a column name
// cannot be derived from its field by rule.
RAW_META_COLUMNS(ConfigMinigameSceneRawMeta, RawMetaKey("ID", &Row::ID, "id"),
                 {"MiniGameLevelID", &Row::MiniGameLevelID, "minigame_level_id"},
                 {"ValueTestProb", &Row::ValueTestProb, "value_test_prob"},
                 {"ValueTestLevelIDList", &Row::ValueTestLevelIDList, "value_test_level_id_list"},
                 {"Des", &Row::Des, "des"}, {"MiniGameLevel", &Row::MiniGameLevel, "minigame_level"},
                 {"CoinReward", &Row::CoinReward, "coin_reward"});

struct ConfigClientAudioOpportunityRawMeta : RawMeta<ConfigClientAudioOpportunityRawMeta> {
    // The two named values of AudioType below; its default 0 is neither of them.
    static constexpr std::int32_t AudioTypeMusic = 1;
    static constexpr std::int32_t AudioTypeSound = 2;

    // The number is the key; Opportunity and StopOpportunity are ordinary text columns, so finding
    // a row by an opportunity's name is a search and not a key lookup.
    std::int32_t OpportunityId = 0;
    std::string Opportunity;
    std::string StopOpportunity;
    std::string AudioId;
    bool OpportunitySwitch = false;
    std::int32_t AudioDelayTime = 0;
    std::int32_t AudioType = 0;
    std::int32_t AudioFadeIn = 0;
    std::int32_t AudioFadeOut = 0;
    std::string Des;
};
RAW_META_COLUMNS(ConfigClientAudioOpportunityRawMeta, RawMetaKey("OpportunityId", &Row::OpportunityId),
                 {"Opportunity", &Row::Opportunity}, {"StopOpportunity", &Row::StopOpportunity},
                 {"AudioId", &Row::AudioId}, {"OpportunitySwitch", &Row::OpportunitySwitch},
                 {"AudioDelayTime", &Row::AudioDelayTime}, {"AudioType", &Row::AudioType},
                 {"AudioFadeIn", &Row::AudioFadeIn}, {"AudioFadeOut", &Row::AudioFadeOut},
                 {"Des", &Row::Des});

// A card points to its book by CardBookId, the key of ConfigCardBookRawMeta; nothing in the row
// checks that the book exists.
struct ConfigCardRawMeta : RawMeta<ConfigCardRawMeta> {
    std::int32_t CardId = 0;
    std::int32_t CardBookId = 0;
    std::int32_t StarLevel = 0;
    std::int32_t NameId = 0;
    std::string Icon;
    std::int32_t Order = 0;
    std::int32_t ExchangeBlueStar = 0;
};
RAW_META_COLUMNS(ConfigCardRawMeta, RawMetaKey("CardId", &Row::CardId), {"CardBookId", &Row::CardBookId},
                 {"StarLevel", &Row::StarLevel}, {"NameId", &Row::NameId}, {"Icon", &Row::Icon},
                 {"Order", &Row::Order}, {"ExchangeBlueStar", &Row::ExchangeBlueStar});

// The book's row does not list its cards: they are found from the card side, by CardBookId.
struct ConfigCardBookRawMeta : RawMeta<ConfigCardBookRawMeta> {
    std::int32_t CardBookId = 0;
    std::int32_t Order = 0;
    std::int32_t NameId = 0;
    std::string Icon;
    std::int32_t UnlockLevel = 0;
    std::string CompleteReward;  // a reward text
    std::int32_t CollectDifficulty = 0;
};
RAW_META_COLUMNS(ConfigCardBookRawMeta, RawMetaKey("CardBookId", &Row::CardBookId), {"Order", &Row::Order},
                 {"NameId", &Row::NameId}, {"Icon", &Row::Icon}, {"UnlockLevel", &Row::UnlockLevel},
                 {"CompleteReward", &Row::CompleteReward}, {"CollectDifficulty", &Row::CollectDifficulty});

// Ties a card to a pack with a weight. The key is Id and not the pair, so one pack can spread over
// many rows.
struct ConfigCardDropWeightRawMeta : RawMeta<ConfigCardDropWeightRawMeta> {
    std::int32_t Id = 0;
    std::int32_t CardPackId = 0;
    std::int32_t CardId = 0;
    std::int32_t DropWeight = 0;
};
RAW_META_COLUMNS(ConfigCardDropWeightRawMeta, RawMetaKey("Id", &Row::Id), {"CardPackId", &Row::CardPackId},
                 {"CardId", &Row::CardId}, {"DropWeight", &Row::DropWeight});

// Start and end stay as the cell's text and have to be parsed before they can be compared with a
// clock. Key is a number here and a text in the game value row.
struct ConfigClientThemeRawMeta : RawMeta<ConfigClientThemeRawMeta> {
    std::int32_t Key = 0;
    std::string ThemeName;
    bool ThemeSwitch = false;
    std::string ThemeStartTime;
    std::string ThemeEndTime;
    bool ThemeLocal = false;
};
RAW_META_COLUMNS(ConfigClientThemeRawMeta, RawMetaKey("Key", &Row::Key), {"ThemeName", &Row::ThemeName},
                 {"ThemeSwitch", &Row::ThemeSwitch}, {"ThemeStartTime", &Row::ThemeStartTime},
                 {"ThemeEndTime", &Row::ThemeEndTime}, {"ThemeLocal", &Row::ThemeLocal});

// Ten numbered fields, since a column is bound to a single member; code that goes through the
// parameters has to name them one by one.
struct ConfigLevelRawMeta : RawMeta<ConfigLevelRawMeta> {
    std::string LevelId;
    std::string TemplateId;
    std::int32_t RandomType = 0;
    std::string DupPara1;  // variant parameter texts
    std::string DupPara2;
    std::string DupPara3;
    std::string DupPara4;
    std::string DupPara5;
    std::string DupPara6;
    std::string DupPara7;
    std::string DupPara8;
    std::string DupPara9;
    std::string DupPara10;
};
RAW_META_COLUMNS(ConfigLevelRawMeta, RawMetaKey("LevelId", &Row::LevelId), {"TemplateId", &Row::TemplateId},
                 {"RandomType", &Row::RandomType}, {"DupPara1", &Row::DupPara1}, {"DupPara2", &Row::DupPara2},
                 {"DupPara3", &Row::DupPara3}, {"DupPara4", &Row::DupPara4}, {"DupPara5", &Row::DupPara5},
                 {"DupPara6", &Row::DupPara6}, {"DupPara7", &Row::DupPara7}, {"DupPara8", &Row::DupPara8},
                 {"DupPara9", &Row::DupPara9}, {"DupPara10", &Row::DupPara10});

// The key is the level's index, and LevelId leads on to the content: "a|b" names two parts, so the
// cell has to be cut before a single part can be looked up.
struct ConfigLevelListRawMeta : RawMeta<ConfigLevelListRawMeta> {
    std::int32_t LevelIndex = 0;
    std::string LevelId;  // part ids joined by "|"
    std::string DDALevelId1;
    std::string DDALevelId2;
    std::string DDALevelId3;
    std::string DDAMatrix;
    std::int32_t DDAType = 0;
    std::int32_t LevelType = 0;
    std::int32_t LevelCoin = 0;
    std::int32_t RewardCoinMultiple = 0;
    std::int32_t LevelDuration = 0;
    std::int32_t LevelCoinPercentage = 0;
};
RAW_META_COLUMNS(ConfigLevelListRawMeta, RawMetaKey("LevelIndex", &Row::LevelIndex),
                 {"LevelId", &Row::LevelId}, {"DDALevelId1", &Row::DDALevelId1},
                 {"DDALevelId2", &Row::DDALevelId2}, {"DDALevelId3", &Row::DDALevelId3},
                 {"DDAMatrix", &Row::DDAMatrix}, {"DDAType", &Row::DDAType}, {"LevelType", &Row::LevelType},
                 {"LevelCoin", &Row::LevelCoin}, {"RewardCoinMultiple", &Row::RewardCoinMultiple},
                 {"LevelDuration", &Row::LevelDuration}, {"LevelCoinPercentage", &Row::LevelCoinPercentage});

// TileId is a number, while GetTileList1 and GetTileList2 return texts; a piece would need
// converting to be compared with it.
struct ConfigClientTileRawMeta : RawMeta<ConfigClientTileRawMeta> {
    std::int32_t TileId = 0;
    std::string Board;
    std::string Icon;
    std::int32_t IconType = 0;
};
RAW_META_COLUMNS(ConfigClientTileRawMeta, RawMetaKey("TileId", &Row::TileId), {"Board", &Row::Board},
                 {"Icon", &Row::Icon}, {"IconType", &Row::IconType});

// PopupRule and PopupRuleParam are separate texts, and the row does not check that one fits the
// other.
struct ConfigClientPopupControllerRawMeta : RawMeta<ConfigClientPopupControllerRawMeta> {
    std::string PopupScene;
    std::string PopupSceneDes;
    std::string Action;
    std::string Chance;
    bool Switch = false;
    std::string PopupRule;
    std::string PopupRuleParam;
    std::string GroupPickRule;
};
RAW_META_COLUMNS(ConfigClientPopupControllerRawMeta, RawMetaKey("PopupScene", &Row::PopupScene),
                 {"PopupSceneDes", &Row::PopupSceneDes}, {"Action", &Row::Action}, {"Chance", &Row::Chance},
                 {"Switch", &Row::Switch}, {"PopupRule", &Row::PopupRule},
                 {"PopupRuleParam", &Row::PopupRuleParam}, {"GroupPickRule", &Row::GroupPickRule});

// Has the same key column, GroupId, as the shop row, so one group id can be looked up in both
// tables.
struct ConfigClientIapPopupRawMeta : RawMeta<ConfigClientIapPopupRawMeta> {
    std::string GroupId;
    std::int32_t Title = 0;
    std::int32_t DescriptionId = 0;
    std::int32_t TagType = 0;
    std::int32_t DisposableSign = 0;
};
RAW_META_COLUMNS(ConfigClientIapPopupRawMeta, RawMetaKey("GroupId", &Row::GroupId), {"Title", &Row::Title},
                 {"DescriptionId", &Row::DescriptionId}, {"TagType", &Row::TagType},
                 {"DisposableSign", &Row::DisposableSign});

// Stored once per user group ("config_client_shop_u0_0" ...).
struct ConfigClientShopRawMeta : RawMeta<ConfigClientShopRawMeta> {
    std::string GroupId;
    std::int32_t Priority = 0;
    std::int32_t UiType = 0;
    std::int32_t TagType = 0;
    std::int32_t CountdownType = 0;
    std::int32_t Title = 0;
    ProductRecommendType RecommendType = ProductRecommendType::Unknown;
};
RAW_META_COLUMNS(ConfigClientShopRawMeta, RawMetaKey("GroupId", &Row::GroupId), {"Priority", &Row::Priority},
                 {"UiType", &Row::UiType}, {"TagType", &Row::TagType}, {"CountdownType", &Row::CountdownType},
                 {"Title", &Row::Title}, {"RecommendType", &Row::RecommendType});

// Stored once per user group ("config_client_level_dda_param_u0_0" ...).
struct ConfigClientLevelDdaParamRawMeta : RawMeta<ConfigClientLevelDdaParamRawMeta> {
    std::string ID;
    std::int32_t LevelType = 0;
    std::int32_t IapStatus = 0;
    std::int32_t CurrentAsset = 0;
    std::int32_t LastLevelCost = 0;
    std::int32_t WinningStreak = 0;
    std::int32_t Buffer = 0;
    std::int32_t DDAParam = 0;
    std::int32_t DdaParamDelta = 0;
};
// DDAParam is bound to "DdaParam", while DdaParamDelta has its column's own spelling; the third
// string covers the difference in capitals.
RAW_META_COLUMNS(ConfigClientLevelDdaParamRawMeta, RawMetaKey("ID", &Row::ID), {"LevelType", &Row::LevelType},
                 {"IapStatus", &Row::IapStatus}, {"CurrentAsset", &Row::CurrentAsset},
                 {"LastLevelCost", &Row::LastLevelCost}, {"WinningStreak", &Row::WinningStreak},
                 {"Buffer", &Row::Buffer}, {"DDAParam", &Row::DDAParam, "DdaParam"},
                 {"DdaParamDelta", &Row::DdaParamDelta});

// The client's single tables.
class ClientSingleCsvProvider : public SingleCsvProvider {
public:
    ClientSingleCsvProvider();
};

// The game's extra client tables: levels, the tile table, the popup controller and the offer
// popups.
class TileClientSingleCsvProvider : public SingleCsvProvider {
public:
    TileClientSingleCsvProvider();
};

// One row type in one table per user group, the table chosen by a client game value naming it
// (".csv" removed), `defaultName` when the value is absent.
class ClientGroupMultiCsv : public IMultiCsv {
public:
    // `defaultName` is one of `names` in both uses, and `selectorKey` is a key of
    // "config_client_game". The row type is held by address, not owned, and must outlive the
    // entry.
    ClientGroupMultiCsv(const RawMetaType& rowType, std::vector<std::string> names, std::string defaultName,
                        std::string selectorKey);

    const RawMetaType& GetRawMetaType() const override { return *rowType_; }
    std::vector<std::string> GetAllCsvNames() const override { return names_; }
    // The fixed fall-back, independent of the player; GetRealCsvName gives the table chosen for
    // the current group.
    std::string GetDefaultCsvName() const override { return defaultName_; }
    std::string GetRealCsvName() const override;

private:
    const RawMetaType* rowType_;
    std::vector<std::string> names_;
    std::string defaultName_;
    std::string selectorKey_;
};

// The shop ("user_group_shop") and difficulty-parameter ("user_group_level_dda_param") variants.
class ClientMultiCsvProvider : public MultiCsvProvider {
public:
    // Builds the two entries without reading a game value. Which table an entry stands for is
    // decided later, when GetRealCsvName is called, so the provider can be made before the facade
    // exists.
    ClientMultiCsvProvider();
};

}  // namespace Corvane::Config
