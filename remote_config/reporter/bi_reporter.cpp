/*
 * Builds one dictionary per asset change and sends it to the log collector. Both events start from
 * FillCommonParam; asset_use then adds the level being played, while asset_get may also report a
 * star gain to the AB-test log. Level data is optional throughout: LevelsReady guards the level
 * manager's values and PlayData yields null when there is no board to read.
 */
#include "remote_config/reporter/bi_reporter.h"

#include <string>

#include "board/data/level_play_data.h"
#include "level/session/game_play_events_helper.h"
#include "level/session/level_manager.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/store/asset_helper.h"
#include "state/store/user_asset.h"

namespace Corvane::Reporter {
namespace {

using Home::Level::LevelManager;
using Infrastructure::ServerLogs::Platform;
using Infrastructure::ServerLogs::ServerLog;
using ServerData::Actions::AssetEnum;

bool LevelsReady() {
    return LevelManager::Instance().Inited();
}

// The level being played, or null outside a level or when its board cannot be read.
const Data::LevelPlayData* PlayData() {
    // A report must not fail because the board cannot be read, so an exception counts as being
    // outside a level.
    try {
        auto* tiles = Home::Level::GamePlayEventsHelper::Tiles();
        return tiles ? &tiles->GetLevelPlayData() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void BiReporter::FillCommonParam(AssetEnum assetEnum, std::int32_t num, std::string_view source,
                                 Logic::Dictionary& param) {
    param.Set("asset_id", static_cast<std::int32_t>(assetEnum));
    param.Set("asset_name", ServerData::Helper::AssetHelper::GetAssetName(assetEnum).value_or(""));
    param.Set("num", num);
    param.Set("source", source.empty() ? std::string(SourceDefault) : std::string(source));
    // Read from the store during this call, not worked out from `num`, so it shows the count as it
    // stands when the report is made.
    param.Set("remaining_num", ServerData::UserAsset::GetAssetCount(assetEnum));
    // Before the level manager is initialised the key is left out, not sent as 0.
    if (LevelsReady()) param.Set("level_play_count", LevelManager::Instance().GetPlayCount());
}

void BiReporter::asset_get(AssetEnum assetEnum, std::int32_t num, std::string_view source) {
    Logic::Dictionary param;
    FillCommonParam(assetEnum, num, source, param);
    ServerLog::Log(Platform::ES, "asset_get", param);
    // LevelsReady comes first, so the star asset's id is asked for only once the manager is
    // initialised.
    if (LevelsReady() && static_cast<std::int32_t>(assetEnum) == LevelManager::Instance().LevelStarAsset())
        ServerData::IAbTestLog::Instance().LogABAppAction("story_star_get", num);
}

void BiReporter::asset_use(AssetEnum assetEnum, std::int32_t num, std::string_view source) {
    Logic::Dictionary param;
    FillCommonParam(assetEnum, num, source, param);
    const Data::LevelPlayData* play = PlayData();
    if (LevelsReady()) param.Set("level_value_test", LevelManager::Instance().IsTestLevel() ? 1 : 0);
    if (play) {
        param.Set("level_id", play->ReportInfo().LevelId);
        param.Set("level_template_id", play->TemplateId());
        param.Set("level_dup_para", play->ReportInfo().DupPara);
        param.Set("level_dup_para_id", play->ReportInfo().DupParaIndex);
    } else {
        // Outside a level the four level keys are still sent, with placeholders, so each asset_use
        // event carries them.
        param.Set("level_id", SourceDefault);
        param.Set("level_template_id", SourceDefault);
        param.Set("level_dup_para", SourceDefault);
        param.Set("level_dup_para_id", 0);
    }
    ServerLog::Log(Platform::ES, "asset_use", param);
}

}  // namespace Corvane::Reporter
