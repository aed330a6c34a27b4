// The stand-in level manager (see level_manager.h).
#include "core/log/log_manager.h"
#include "level/session/level_manager.h"
#include "state/config/client_config.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::Home::Level {

// These members have the same signatures as those in level_manager.cpp, so a program can link one
// of the two files, not both. Without player state the answer is 1, which makes the index from
// zero 0.
std::int32_t LevelManager::GetCurrentLevelIndex() const {
    const auto* root = ServerData::Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}

bool LevelManager::HasNextLevel() const {
    return true;
}

std::int32_t LevelManager::IsTestLevel() const {
    return 0;
}

std::shared_ptr<const IConfigLevelListRawMeta> LevelManager::GetLevelListRawMeta(
    std::int32_t indexFromZero) const {
    const auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigLevelListRawMeta>();
    // The null and range tests come before the subscript, which would otherwise read outside the
    // table. An empty row pointer is treated like an index past the end.
    if (!rows || indexFromZero < 0 || static_cast<std::size_t>(indexFromZero) >= rows->size() ||
        !(*rows)[static_cast<std::size_t>(indexFromZero)]) {
        Basic::Log::LogManager::LogFatal("Level index exceeds bounds", nullptr, "LevelManager", "P1");
        return nullptr;
    }
    return std::make_shared<ConfigLevelListRow>(*(*rows)[static_cast<std::size_t>(indexFromZero)]);
}

}  // namespace Corvane::Home::Level

namespace Corvane::Home::Level {

// Until the level managers land: the manager is kept but not run, and nothing is booked.
void LevelManager::Init(std::shared_ptr<LevelMgr::LevelBaseMgr> levelBaseMgr) {
    // BoundManager() hands the pointer out, but no method in this file calls through it.
    mgr_ = std::move(levelBaseMgr);
    inited_ = true;
}

// With null here, InGameService::GameStart stops at its log line and neither starts the game nor
// records a play.
std::shared_ptr<LevelInfo> LevelManager::GetCurrentLevelId() const {
    return nullptr;
}

// InGameService::ShowFinishPop then shows collected coins alone: 30 picked up gives 30.
std::shared_ptr<LevelInfo> LevelManager::GetLevelInfoByIndex(std::int32_t) const {
    return nullptr;
}

Level::LevelType LevelManager::GetLevelTypeByIndex(std::int32_t) const {
    return Level::LevelType::Normal;
}

std::shared_ptr<const IConfigLevelRawMeta> LevelManager::GetLevelRawMeta(std::int32_t) const {
    return nullptr;
}

// HasNextLevel still answers true, so do not work out one from the other.
std::int32_t LevelManager::GetTotalLevelCount() const {
    return 0;
}

void LevelManager::PreDownloadTemplateFiles(const std::string&, std::int32_t) {}

// The current level does not move here, so after a win GetCurrentLevelIndex still gives the same
// number.
void LevelManager::FinishCurrentLevel(std::int32_t, std::int32_t, std::int32_t,
                                      const ServerData::Requests::ActivityRelated::LevelPassUpdateModel&) {}

void LevelManager::FailedCurrentLevel() {}

void LevelManager::OnDurnelLevelFailed() {}

std::int32_t LevelManager::GetPlayCount() const {
    return 0;
}

void LevelManager::RecordPlayCount() {}

std::int32_t LevelManager::GetUserAvgCost() const {
    return 0;
}

std::int32_t LevelManager::LevelStarAsset() const {
    return 401;
}

}  // namespace Corvane::Home::Level
