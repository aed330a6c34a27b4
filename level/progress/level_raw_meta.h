#pragma once
// The level rows as the level logic and the board read them: the list row (one per level number)
// and the level row (one per playable board, with its template and ten variant parameter texts),
// over the rows of the "config_level_list" and "config_level" tables.
#include <cstdint>
#include <memory>
#include <string>

#include "state/config/client_tables.h"

namespace Corvane::Home::Level {

class IConfigLevelListRawMeta {
public:
    virtual ~IConfigLevelListRawMeta() = default;
    virtual std::int32_t LevelIndex() const = 0;
    virtual const std::string& LevelId() const = 0;  // part ids joined by "|"
    virtual std::int32_t LevelType() const = 0;
    virtual std::int32_t LevelCoin() const = 0;
    virtual std::int32_t RewardCoinMultiple() const = 0;
};

class IConfigLevelRawMeta {
public:
    virtual ~IConfigLevelRawMeta() = default;
    virtual const std::string& LevelId() const = 0;
    virtual const std::string& TemplateId() const = 0;
    virtual std::int32_t RandomType() const = 0;
    // Index 0 to 8 gives DupPara1 to DupPara9; every other index gives DupPara10.
    virtual const std::string& GetDupPara(std::int32_t index) const = 0;
};

class ILevelDataProvider {
public:
    virtual ~ILevelDataProvider() = default;
    virtual std::shared_ptr<const IConfigLevelListRawMeta> GetLevelListRawMeta(
        std::int32_t indexFromZero) const = 0;
    virtual std::shared_ptr<const IConfigLevelRawMeta> GetLevelRawMeta(std::int32_t indexFromZero) const = 0;
};

// A "config_level_list" row.
class ConfigLevelListRow : public IConfigLevelListRawMeta {
public:
    ConfigLevelListRow() = default;
    explicit ConfigLevelListRow(Config::ConfigLevelListRawMeta row) : row_(std::move(row)) {}

    std::int32_t LevelIndex() const override { return row_.LevelIndex; }
    const std::string& LevelId() const override { return row_.LevelId; }
    std::int32_t LevelType() const override { return row_.LevelType; }
    std::int32_t LevelCoin() const override { return row_.LevelCoin; }
    std::int32_t RewardCoinMultiple() const override { return row_.RewardCoinMultiple; }
    std::int32_t LevelDuration() const { return row_.LevelDuration; }
    std::int32_t LevelCoinPercentage() const { return row_.LevelCoinPercentage; }

    const Config::ConfigLevelListRawMeta& Row() const { return row_; }

private:
    Config::ConfigLevelListRawMeta row_;
};

// A "config_level" row.
class ConfigLevelRow : public IConfigLevelRawMeta {
public:
    ConfigLevelRow() = default;
    explicit ConfigLevelRow(Config::ConfigLevelRawMeta row) : row_(std::move(row)) {}

    const std::string& LevelId() const override { return row_.LevelId; }
    const std::string& TemplateId() const override { return row_.TemplateId; }
    std::int32_t RandomType() const override { return row_.RandomType; }
    const std::string& GetDupPara(std::int32_t index) const override;

    // Sets the ids and, for dupIndex 0 to 9, DupPara<dupIndex + 1>; another index leaves the
    // parameter texts alone.
    void UpdateEditorData(std::string levelId, std::string templateId, std::string dupPara,
                          std::int32_t dupIndex);

    const Config::ConfigLevelRawMeta& Row() const { return row_; }

private:
    Config::ConfigLevelRawMeta row_;
};

}  // namespace Corvane::Home::Level
