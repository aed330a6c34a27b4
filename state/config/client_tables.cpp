/*
 * Connects table names to row types and computes what rows derive from their cells. Two providers
 * map names to row types one to one; the third holds entries where several tables share a row type
 * and a client game value names the one in use. That value is itself a row of
 * "config_client_game", read through ClientConfig in the player's group column, so choosing a
 * variant depends on a single table. Rows with composite cells cut them on request, not while
 * loading.
 */
#include "state/config/client_tables.h"

#include <stdexcept>

#include "state/config/client_config.h"
#include "state/config/csv_parser.h"
#include "state/config/value_utils.h"

namespace Corvane::Config {

using ServerData::Actions::UserGroupEnum;

namespace {

// The parser answers with a variant; a result that is not a text list becomes an empty list.
std::vector<std::string> TextList(const std::string& cell) {
    CsvValue value = CsvParser::ParseValueFromStr(cell, {CellKind::TextList});
    auto* list = std::get_if<std::vector<std::string>>(&value);
    return list ? std::move(*list) : std::vector<std::string>{};
}

// The search resumes at the cut, so "a.csv.csv" becomes "a.csv" and then "a". `what` must not be
// empty: an empty text would be found at the same place again and the loop would not end.
void RemoveAll(std::string& text, std::string_view what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

const std::string& ConfigClientGameRawMeta::Predicate(UserGroupEnum group) const {
    // Without a default label a compiler can warn when a new group has no case here. An empty
    // group cell is returned as it is, with no fall-back to `Value`.
    switch (group) {
        case UserGroupEnum::u0_0:
            return U0_0;
        case UserGroupEnum::u1_0:
            return U1_0;
        case UserGroupEnum::u2_0:
            return U2_0;
        case UserGroupEnum::u0_2:
            return U0_2;
    }
    return Value;
}

std::vector<std::string> ConfigClientLevelTileRawMeta::GetTileList1() const {
    return TextList(TileList1);
}
std::vector<std::string> ConfigClientLevelTileRawMeta::GetTileList2() const {
    return TextList(TileList2);
}

const std::vector<std::int32_t>& ConfigClientIapChanceRawMeta::RewardArray() const {
    // The optional tells "not parsed yet" from a parsed list. The cache is written in a const
    // method without a lock, so a row has to stay on one thread.
    if (!rewardArray) {
        // Filled aside and stored after the last piece: when a piece throws, the cache stays unset
        // and the next call parses and throws again. "101_5" gives {101, 5}.
        std::vector<std::int32_t> numbers;
        for (std::string_view piece : ValueUtils::Split(Reward, '_')) {
            std::int32_t number = 0;
            if (!ValueUtils::IntTryParse(piece, number))
                throw std::invalid_argument("reward \"" + Reward + "\" of iap chance " + std::to_string(Id) +
                                            " is not asset id _ count");
            numbers.push_back(number);
        }
        rewardArray = std::move(numbers);
    }
    return *rewardArray;
}

std::int32_t ConfigClientIapChanceRawMeta::GetRewardAssetId() const {
    return RewardArray().at(0);
}
std::int32_t ConfigClientIapChanceRawMeta::GetRewardCount() const {
    // With "101" the list has one number: the asset id can be read and the count throws. In
    // "101_5_7" the 7 must be an integer too, but neither getter returns it.
    return RewardArray().at(1);
}

ClientSingleCsvProvider::ClientSingleCsvProvider() {
    // The shop and difficulty-parameter tables are not in this map: they exist once per group, and
    // ClientMultiCsvProvider lists them.
    SetCsvTypeMapper({
        {"cms_language", &RawMetaTypeOf<CmsLanguageRawMeta>()},
        {"config_client_game", &RawMetaTypeOf<ConfigClientGameRawMeta>()},
        {"config_client_level_tile", &RawMetaTypeOf<ConfigClientLevelTileRawMeta>()},
        {"config_client_audio", &RawMetaTypeOf<ConfigClientAudioRawMeta>()},
        {"config_client_level_tips", &RawMetaTypeOf<ConfigClientLevelTipsRawMeta>()},
        {"config_client_flow_chance", &RawMetaTypeOf<ConfigClientFlowChanceRawMeta>()},
        {"config_device_blacklist", &RawMetaTypeOf<ConfigDeviceBlacklistRawMeta>()},
        {"config_adunit_ecpm", &RawMetaTypeOf<ConfigAdunitEcpmRawMeta>()},
        {"config_client_request_ecpm", &RawMetaTypeOf<ConfigClientRequestEcpmRawMeta>()},
        {"config_os_blacklist", &RawMetaTypeOf<ConfigOsBlacklistRawMeta>()},
        {"config_client_activity_entrance", &RawMetaTypeOf<ConfigClientActivityEntranceRawMeta>()},
        {"config_client_asset_show", &RawMetaTypeOf<ConfigClientAssetShowRawMeta>()},
        {"config_story_action", &RawMetaTypeOf<ConfigStoryActionRawMeta>()},
        {"config_story_scene", &RawMetaTypeOf<ConfigStorySceneRawMeta>()},
        {"config_level_value_test", &RawMetaTypeOf<ConfigLevelValueTestRawMeta>()},
        {"config_client_level_dda_threshold", &RawMetaTypeOf<ConfigClientLevelDdaThresholdRawMeta>()},
        {"config_client_iap_banner", &RawMetaTypeOf<ConfigClientIapBannerRawMeta>()},
        {"config_client_iap_chance", &RawMetaTypeOf<ConfigClientIapChanceRawMeta>()},
        {"config_client_push", &RawMetaTypeOf<ConfigClientPushRawMeta>()},
        {"config_client_story_script", &RawMetaTypeOf<ConfigClientStoryScriptRawMeta>()},
        {"config_client_story_dialog", &RawMetaTypeOf<ConfigClientStoryDialogRawMeta>()},
        {"config_minigame_scene", &RawMetaTypeOf<ConfigMinigameSceneRawMeta>()},
        {"config_client_audio_opportunity", &RawMetaTypeOf<ConfigClientAudioOpportunityRawMeta>()},
        {"config_card", &RawMetaTypeOf<ConfigCardRawMeta>()},
        {"config_card_book", &RawMetaTypeOf<ConfigCardBookRawMeta>()},
        {"config_card_drop_weight", &RawMetaTypeOf<ConfigCardDropWeightRawMeta>()},
        {"config_client_theme", &RawMetaTypeOf<ConfigClientThemeRawMeta>()},
    });
}

TileClientSingleCsvProvider::TileClientSingleCsvProvider() {
    // None of these names is in ClientSingleCsvProvider's map, so the two providers can serve one
    // facade side by side, as ClientConfig::Instance sets them up.
    SetCsvTypeMapper({
        {"config_level", &RawMetaTypeOf<ConfigLevelRawMeta>()},
        {"config_level_list", &RawMetaTypeOf<ConfigLevelListRawMeta>()},
        {"config_client_tile", &RawMetaTypeOf<ConfigClientTileRawMeta>()},
        {"config_client_popup_controller", &RawMetaTypeOf<ConfigClientPopupControllerRawMeta>()},
        {"config_client_iap_popup", &RawMetaTypeOf<ConfigClientIapPopupRawMeta>()},
    });
}

ClientGroupMultiCsv::ClientGroupMultiCsv(const RawMetaType& rowType, std::vector<std::string> names,
                                         std::string defaultName, std::string selectorKey)
    : rowType_(&rowType),
      names_(std::move(names)),
      defaultName_(std::move(defaultName)),
      selectorKey_(std::move(selectorKey)) {}

std::string ClientGroupMultiCsv::GetRealCsvName() const {
    // Read at each call and not in the constructor, so the answer follows the player's current
    // group. The value "config_client_shop_u1_0.csv" gives "config_client_shop_u1_0"; the name is
    // not compared with names_ here.
    std::string name = ClientConfig::GameStringValue(selectorKey_, defaultName_);
    RemoveAll(name, ".csv");
    return name;
}

ClientMultiCsvProvider::ClientMultiCsvProvider() {
    // Pushed one by one because an initializer list copies its elements and a unique_ptr cannot be
    // copied.
    std::vector<std::unique_ptr<IMultiCsv>> entries;
    // The shop has no u0_2 table of its own, unlike the difficulty parameters below; the U0_2
    // column of "user_group_shop" decides which one that group gets.
    entries.push_back(std::make_unique<ClientGroupMultiCsv>(
        RawMetaTypeOf<ConfigClientShopRawMeta>(),
        std::vector<std::string>{"config_client_shop_u0_0", "config_client_shop_u1_0",
                                 "config_client_shop_u2_0"},
        "config_client_shop_u0_0", "user_group_shop"));
    entries.push_back(std::make_unique<ClientGroupMultiCsv>(
        RawMetaTypeOf<ConfigClientLevelDdaParamRawMeta>(),
        std::vector<std::string>{"config_client_level_dda_param_u0_0", "config_client_level_dda_param_u0_2",
                                 "config_client_level_dda_param_u1_0", "config_client_level_dda_param_u2_0"},
        "config_client_level_dda_param_u0_0", "user_group_level_dda_param"));
    SetAllMultiCsvInfo(std::move(entries));
}

// Each enum and row type declared in the header has one line here, so a new one is added in both
// places.
LOGIC_REGISTER(PushType);
LOGIC_REGISTER(ProductRecommendType);
LOGIC_REGISTER(ConfigClientGameRawMeta);
LOGIC_REGISTER(CmsLanguageRawMeta);
LOGIC_REGISTER(ConfigClientLevelTileRawMeta);
LOGIC_REGISTER(ConfigClientAudioRawMeta);
LOGIC_REGISTER(ConfigClientLevelTipsRawMeta);
LOGIC_REGISTER(ConfigClientFlowChanceRawMeta);
LOGIC_REGISTER(ConfigDeviceBlacklistRawMeta);
LOGIC_REGISTER(ConfigAdunitEcpmRawMeta);
LOGIC_REGISTER(ConfigClientRequestEcpmRawMeta);
LOGIC_REGISTER(ConfigOsBlacklistRawMeta);
LOGIC_REGISTER(ConfigClientActivityEntranceRawMeta);
LOGIC_REGISTER(ConfigClientAssetShowRawMeta);
LOGIC_REGISTER(ConfigStoryActionRawMeta);
LOGIC_REGISTER(ConfigStorySceneRawMeta);
LOGIC_REGISTER(ConfigLevelValueTestRawMeta);
LOGIC_REGISTER(ConfigClientLevelDdaThresholdRawMeta);
LOGIC_REGISTER(ConfigClientIapBannerRawMeta);
LOGIC_REGISTER(ConfigClientIapChanceRawMeta);
LOGIC_REGISTER(ConfigClientPushRawMeta);
LOGIC_REGISTER(ConfigClientStoryScriptRawMeta);
LOGIC_REGISTER(ConfigClientStoryDialogRawMeta);
LOGIC_REGISTER(ConfigMinigameSceneRawMeta);
LOGIC_REGISTER(ConfigClientAudioOpportunityRawMeta);
LOGIC_REGISTER(ConfigCardRawMeta);
LOGIC_REGISTER(ConfigCardBookRawMeta);
LOGIC_REGISTER(ConfigCardDropWeightRawMeta);
LOGIC_REGISTER(ConfigClientThemeRawMeta);
LOGIC_REGISTER(ConfigLevelRawMeta);
LOGIC_REGISTER(ConfigLevelListRawMeta);
LOGIC_REGISTER(ConfigClientTileRawMeta);
LOGIC_REGISTER(ConfigClientPopupControllerRawMeta);
LOGIC_REGISTER(ConfigClientIapPopupRawMeta);
LOGIC_REGISTER(ConfigClientShopRawMeta);
LOGIC_REGISTER(ConfigClientLevelDdaParamRawMeta);

}  // namespace Corvane::Config
