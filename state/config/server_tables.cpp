/*
 * Turns two "|"-joined text cells into numbers and binds each server table name to its row type.
 * The row structs keep those cells as raw text, so the parsing runs again on every call. The
 * ServerSingleCsvProvider constructor hands the name-to-type map to its base class, and the
 * registrations at the end cover both enums and each row type in that map.
 */
#include "state/config/server_tables.h"

#include "state/config/value_utils.h"

namespace Corvane::Config {

// Order and duplicates are kept: "12|x|7|7" gives 12, 7, 7. An empty cell gives an empty list
// without a split.
std::vector<std::int32_t> ConfigServerActivityRawMeta::GetCollectTileIds() const {
    std::vector<std::int32_t> ids;
    if (CollectTileIds.empty()) return ids;
    for (std::string_view piece : ValueUtils::Split(CollectTileIds, '|')) {
        std::int32_t id = 0;
        if (ValueUtils::IntTryParse(piece, id)) ids.push_back(id);
    }
    return ids;
}

std::int32_t ConfigServerRewardAwardRawMeta::GetWeightByIndex(std::int32_t index) const {
    if (index < 0 || AssetWeightsList.empty()) return 0;
    std::vector<std::string_view> pieces = ValueUtils::Split(AssetWeightsList, '|');
    // A high index is clamped to the last piece: with "10|20|30", index 5 becomes min(5, 2) = 2
    // and gives 30. The negative check must come first, since -1 cast to size_t is huge and would
    // pick the last weight. The split has to return at least one piece, or size() - 1 would wrap
    // around.
    std::size_t at = std::min(static_cast<std::size_t>(index), pieces.size() - 1);
    std::int32_t weight = 0;
    return ValueUtils::IntTryParse(pieces[at], weight) ? weight : 0;
}

ServerSingleCsvProvider::ServerSingleCsvProvider() {
    // Each row type named here also has a LOGIC_REGISTER line below, so keep the two lists in step
    // when a table is added or removed.
    SetCsvTypeMapper({
        {"cms_name", &RawMetaTypeOf<CmsNameRawMeta>()},
        {"config_server_game", &RawMetaTypeOf<ConfigServerGameRawMeta>()},
        {"config_server_asset", &RawMetaTypeOf<ConfigServerAssetRawMeta>()},
        {"config_server_iap", &RawMetaTypeOf<ConfigServerIapRawMeta>()},
        {"config_server_shop", &RawMetaTypeOf<ConfigServerShopRawMeta>()},
        {"config_server_coin", &RawMetaTypeOf<ConfigServerCoinRawMeta>()},
        {"config_server_action_cost", &RawMetaTypeOf<ConfigServerActionCostRawMeta>()},
        {"config_server_activity", &RawMetaTypeOf<ConfigServerActivityRawMeta>()},
        {"config_server_activity_loop", &RawMetaTypeOf<ConfigServerActivityLoopRawMeta>()},
        {"config_server_activity_pvp_reward", &RawMetaTypeOf<ConfigServerActivityPvpRewardRawMeta>()},
        {"config_server_activity_pve_reward", &RawMetaTypeOf<ConfigServerActivityPveRewardRawMeta>()},
        {"config_server_activity_bot_strategy", &RawMetaTypeOf<ConfigServerActivityBotStrategyRawMeta>()},
        {"config_server_activity_bot_strategy_beta",
         &RawMetaTypeOf<ConfigServerActivityBotStrategyBetaRawMeta>()},
        {"config_server_user_group", &RawMetaTypeOf<ConfigServerUserGroupRawMeta>()},
        {"config_server_survey", &RawMetaTypeOf<ConfigServerSurveyRawMeta>()},
        {"config_server_reward_award", &RawMetaTypeOf<ConfigServerRewardAwardRawMeta>()},
        {"config_server_story_activity", &RawMetaTypeOf<ConfigServerStoryActivityRawMeta>()},
    });
}

LOGIC_REGISTER(AssetType);
LOGIC_REGISTER(SurveyChance);
LOGIC_REGISTER(CmsNameRawMeta);
LOGIC_REGISTER(ConfigServerGameRawMeta);
LOGIC_REGISTER(ConfigServerAssetRawMeta);
LOGIC_REGISTER(ConfigServerIapRawMeta);
LOGIC_REGISTER(ConfigServerShopRawMeta);
LOGIC_REGISTER(ConfigServerCoinRawMeta);
LOGIC_REGISTER(ConfigServerActionCostRawMeta);
LOGIC_REGISTER(ConfigServerActivityRawMeta);
LOGIC_REGISTER(ConfigServerActivityLoopRawMeta);
LOGIC_REGISTER(ConfigServerActivityPvpRewardRawMeta);
LOGIC_REGISTER(ConfigServerActivityPveRewardRawMeta);
LOGIC_REGISTER(ConfigServerActivityBotStrategyRawMeta);
LOGIC_REGISTER(ConfigServerActivityBotStrategyBetaRawMeta);
LOGIC_REGISTER(ConfigServerUserGroupRawMeta);
LOGIC_REGISTER(ConfigServerSurveyRawMeta);
LOGIC_REGISTER(ConfigServerRewardAwardRawMeta);
LOGIC_REGISTER(ConfigServerStoryActivityRawMeta);

}  // namespace Corvane::Config
