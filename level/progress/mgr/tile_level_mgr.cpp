/*
 * Loads the level tables into memory and answers level questions from them. InitBasicInfo copies
 * the rows and hands them to the value tests, the info provider and the pre-downloader, so it has
 * to run before the lookups. Those take a list position counted from 0, while the player's level
 * number counts from 1.
 */
#include "level/progress/mgr/tile_level_mgr.h"

#include "level/difficulty/level_select_helper.h"
#include "state/config/client_config.h"
#include "state/config/server_config.h"

namespace Corvane::Home::Level::LevelMgr {

void TileLevelMgr::InitBasicInfo() {
    levelRawMetas_.clear();
    levelListRawMetas_.clear();
    if (const auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigLevelRawMeta>())
        for (const auto& row : *rows)
            if (row) levelRawMetas_.insert_or_assign(row->LevelId, std::make_shared<ConfigLevelRow>(*row));
    if (const auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigLevelListRawMeta>())
        for (const auto& row : *rows)
            if (row) levelListRawMetas_.push_back(std::make_shared<ConfigLevelListRow>(*row));
    // Must follow both loops, since the helpers get the tables as they stand at this point. The
    // provider also gets a pointer to the value test member of this same object.
    valueTestManager_.Init(levelListRawMetas_, levelRawMetas_);
    levelInfoProvider_.Init(&valueTestManager_, levelListRawMetas_, levelRawMetas_);
    levelPreDownloader_.Init(levelListRawMetas_, levelRawMetas_);
}

// The row and the history index both come from the current level, so this has to run before the
// level number moves on.
void TileLevelMgr::ValueTestRecordFinish() {
    const auto listRow = levelInfoProvider_.GetLevelListRawMeta(GetCurrentLevelIndexFromZero());
    valueTestManager_.AddHistoryLevelId(ZurLevelDda::LevelSelectHelper::GetLevelIdInfo(listRow));
}

// The given count goes to the ordinary levels only; the value tests read their own from the client
// values.
void TileLevelMgr::PreDownloadTemplateFiles(const std::string& reason, std::int32_t preDownloadCount) {
    levelPreDownloader_.PreDownloadTemplateFiles(reason, preDownloadCount, GetCurrentLevelIndexFromZero());
    valueTestManager_.PreDownLoadTemplateFiles(reason);
}

std::int32_t TileLevelMgr::TotalLevelCount() const {
    return static_cast<std::int32_t>(levelListRawMetas_.size());
}

// True while the current level itself is still in the list: with 50 rows, level 50 gives 49 < 50
// and level 51 fails. The 64-bit step keeps the subtraction from overflowing.
bool TileLevelMgr::HasNextLevel() const {
    return std::int64_t{GetCurrentLevelIndex()} - 1 < static_cast<std::int64_t>(levelListRawMetas_.size());
}

bool TileLevelMgr::IsTestLevel() const {
    return valueTestManager_.IsTestLevel();
}

std::shared_ptr<LevelInfo> TileLevelMgr::GetLevelInfoByIndex(std::int32_t indexFromZero) const {
    return levelInfoProvider_.GetLevelInfoByIndex(indexFromZero);
}

Level::LevelType TileLevelMgr::GetLevelTypeByIndex(std::int32_t indexFromZero) const {
    return levelInfoProvider_.GetLevelTypeByIndex(indexFromZero);
}

std::shared_ptr<const IConfigLevelListRawMeta> TileLevelMgr::GetLevelListRawMeta(
    std::int32_t indexFromZero) const {
    return levelInfoProvider_.GetLevelListRawMeta(indexFromZero);
}

std::shared_ptr<const IConfigLevelRawMeta> TileLevelMgr::GetLevelRawMeta(std::int32_t indexFromZero) const {
    return levelInfoProvider_.GetLevelRawMeta(indexFromZero);
}

std::int32_t TileLevelMgr::GetLevelRewardStarAsset() const {
    return Config::ServerConfig::GameIntValue("level_star_asset", 401);
}

}  // namespace Corvane::Home::Level::LevelMgr
