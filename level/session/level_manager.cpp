// The level facade: forwards to the bound level manager; before one is bound it answers from the
// player state and the client level list, with no level infos and no booking.
#include "level/session/level_manager.h"

#include <exception>

#include "core/log/log_manager.h"
#include "level/progress/mgr/current_level.h"
#include "level/progress/mgr/level_base_mgr.h"
#include "state/config/client_config.h"

namespace Corvane::Home::Level {

// The manager is stored before its own Init runs, so code called from there already reaches it
// through this facade. Inited() turns true even for a null manager or an Init that throws, so it
// does not prove that start-up succeeded; BoundManager() tells whether one is bound.
void LevelManager::Init(std::shared_ptr<LevelMgr::LevelBaseMgr> levelBaseMgr) {
    mgr_ = std::move(levelBaseMgr);
    inited_ = true;
    // A start-up that fails here still leaves the tables it read; the launch must go on.
    try {
        if (mgr_) mgr_->Init();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("LevelManager Init failed", std::current_exception(), "LevelManager",
                                         "P0");
    }
}

std::int32_t LevelManager::GetCurrentLevelIndex() const {
    // Both sources must count from 1, since GetCurrentLevelIndexFromZero subtracts 1 from this
    // result.
    return mgr_ ? mgr_->GetCurrentLevelIndex() : CurrentLevelNumber();
}

bool LevelManager::HasNextLevel() const {
    return mgr_ ? mgr_->HasNextLevel() : true;
}

std::int32_t LevelManager::IsTestLevel() const {
    return mgr_ && mgr_->IsTestLevel() ? 1 : 0;
}

std::shared_ptr<const IConfigLevelListRawMeta> LevelManager::GetLevelListRawMeta(
    std::int32_t indexFromZero) const {
    if (mgr_) return mgr_->GetLevelListRawMeta(indexFromZero);
    const auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigLevelListRawMeta>();
    // The checks run left to right: the table must exist before its size is read, and the index
    // must be in range before the row pointer is tested. With 3 rows, 0 to 2 pass, while -1, 3 and
    // an empty row pointer are logged and give null.
    if (!rows || indexFromZero < 0 || static_cast<std::size_t>(indexFromZero) >= rows->size() ||
        !(*rows)[static_cast<std::size_t>(indexFromZero)]) {
        Basic::Log::LogManager::LogFatal("Level index exceeds bounds", nullptr, "LevelManager", "P1");
        return nullptr;
    }
    // Builds a new wrapper on each call, so two results for the same index are different objects;
    // compare their contents, not their pointers.
    return std::make_shared<ConfigLevelListRow>(*(*rows)[static_cast<std::size_t>(indexFromZero)]);
}

// Callers must expect null: InGameService::GameStart logs it and does not start the game.
std::shared_ptr<LevelInfo> LevelManager::GetCurrentLevelId() const {
    return mgr_ ? mgr_->GetCurrentLevelId() : nullptr;
}

std::shared_ptr<LevelInfo> LevelManager::GetLevelInfoByIndex(std::int32_t indexFromZero) const {
    return mgr_ ? mgr_->GetLevelInfoByIndex(indexFromZero) : nullptr;
}

Level::LevelType LevelManager::GetLevelTypeByIndex(std::int32_t indexFromZero) const {
    return mgr_ ? mgr_->GetLevelTypeByIndex(indexFromZero) : Level::LevelType::Normal;
}

std::shared_ptr<const IConfigLevelRawMeta> LevelManager::GetLevelRawMeta(std::int32_t indexFromZero) const {
    return mgr_ ? mgr_->GetLevelRawMeta(indexFromZero) : nullptr;
}

std::int32_t LevelManager::GetTotalLevelCount() const {
    return mgr_ ? mgr_->TotalLevelCount() : 0;
}

void LevelManager::PreDownloadTemplateFiles(const std::string& reason, std::int32_t preDownloadCount) {
    if (mgr_) mgr_->PreDownloadTemplateFiles(reason, preDownloadCount);
}

// Without a bound manager the win is dropped silently, and nothing is kept to book later.
void LevelManager::FinishCurrentLevel(
    std::int32_t collectCoin, std::int32_t levelCoin, std::int32_t levelStar,
    const ServerData::Requests::ActivityRelated::LevelPassUpdateModel& updateModel) {
    if (mgr_) mgr_->FinishCurrentLevel(collectCoin, levelCoin, levelStar, updateModel);
}

void LevelManager::FailedCurrentLevel() {
    if (mgr_) mgr_->FailedCurrentLevel();
}

void LevelManager::OnDurnelLevelFailed() {
    if (mgr_) mgr_->OnDurnelLevelFailed();
}

std::int32_t LevelManager::GetPlayCount() const {
    return mgr_ ? mgr_->GetPlayCount() : 0;
}

void LevelManager::RecordPlayCount() {
    if (mgr_) mgr_->RecordPlayCount();
}

std::int32_t LevelManager::GetUserAvgCost() const {
    return mgr_ ? mgr_->GetUserAvgCost() : 0;
}

// The fallback matches the one in level_manager_stand_in.cpp; change both together.
std::int32_t LevelManager::LevelStarAsset() const {
    return mgr_ ? mgr_->GetLevelRewardStarAsset() : 401;
}

}  // namespace Corvane::Home::Level
