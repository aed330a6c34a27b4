#pragma once
// The game's level manager: the level tables ("config_level" by LevelId, "config_level_list" in
// table order), read once at Init, with the value tests, the level info provider and the
// template pre-downloader over them.
#include "level/progress/mgr/level_base_mgr.h"
#include "level/progress/mgr/level_info_provider.h"
#include "level/progress/mgr/value_test_manager.h"
#include "level/progress/templates/template_files.h"

namespace Corvane::Home::Level::LevelMgr {

class TileLevelMgr : public LevelBaseMgr {
public:
    using ListRows = LevelInfoProvider::ListRows;
    using LevelRows = LevelInfoProvider::LevelRows;

    void InitBasicInfo() override;
    void ValueTestRecordFinish() override;
    void PreDownloadTemplateFiles(const std::string& reason, std::int32_t preDownloadCount) override;
    std::int32_t TotalLevelCount() const override;
    bool HasNextLevel() const override;
    bool IsTestLevel() const override;
    std::shared_ptr<LevelInfo> GetLevelInfoByIndex(std::int32_t indexFromZero) const override;
    Level::LevelType GetLevelTypeByIndex(std::int32_t indexFromZero) const override;
    std::shared_ptr<const IConfigLevelListRawMeta> GetLevelListRawMeta(
        std::int32_t indexFromZero) const override;
    std::shared_ptr<const IConfigLevelRawMeta> GetLevelRawMeta(std::int32_t indexFromZero) const override;
    std::int32_t GetLevelRewardStarAsset() const override;

    ValueTest::ValueTestManager& ValueTests() { return valueTestManager_; }

private:
    LevelRows levelRawMetas_;
    ListRows levelListRawMetas_;
    ValueTest::ValueTestManager valueTestManager_;
    LevelInfoProvider levelInfoProvider_;
    Templates::LevelPreDownloader levelPreDownloader_;
};

}  // namespace Corvane::Home::Level::LevelMgr
