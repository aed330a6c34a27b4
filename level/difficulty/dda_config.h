#pragma once
// The difficulty selection's view of its configuration and of the player: the module config read
// afresh on every access, and the two replaceable sources of player and level facts.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level/difficulty/zur_level_dda_interface_config.h"
#include "level/progress/level_raw_meta.h"

namespace ZurLevelDda {

class ILevelStorage {
public:
    virtual ~ILevelStorage() = default;
    virtual std::map<std::int32_t, std::int32_t> GetLevelCostInfo() const = 0;
    virtual std::pair<std::int32_t, std::int32_t> GetAllLevelCost() const = 0;  // (total, average)
    virtual float GetAllAssetWorth() const = 0;
    virtual std::string GetUserGroup() const = 0;
};

class ILevelManager : public Corvane::Home::Level::ILevelDataProvider {
public:
    virtual std::int32_t GetCurrentLevelIndex() const = 0;  // from 1
    virtual std::int32_t GetCurrentLevelIndexFromZero() const = 0;
    virtual std::int32_t GetPlayCount() const = 0;
    virtual std::int32_t GetWinningStreak() const = 0;
    virtual ZurLevelDdaInterface::DateTime GetIapLatestTime() const = 0;
    virtual std::int32_t GetLatestIapPurchaseLevel() const = 0;
};

// Both forward to the module config.
class LevelStorage final : public ILevelStorage {
public:
    std::map<std::int32_t, std::int32_t> GetLevelCostInfo() const override;
    std::pair<std::int32_t, std::int32_t> GetAllLevelCost() const override;
    float GetAllAssetWorth() const override;
    std::string GetUserGroup() const override;
};

class LevelManager final : public ILevelManager {
public:
    std::int32_t GetCurrentLevelIndex() const override;
    std::int32_t GetCurrentLevelIndexFromZero() const override;
    std::int32_t GetPlayCount() const override;
    std::int32_t GetWinningStreak() const override;
    ZurLevelDdaInterface::DateTime GetIapLatestTime() const override;
    std::int32_t GetLatestIapPurchaseLevel() const override;
    std::shared_ptr<const Corvane::Home::Level::IConfigLevelListRawMeta> GetLevelListRawMeta(
        std::int32_t indexFromZero) const override;
    std::shared_ptr<const Corvane::Home::Level::IConfigLevelRawMeta> GetLevelRawMeta(
        std::int32_t indexFromZero) const override;
};

class DDAConfig {
public:
    DDAConfig() = delete;

    using ConfigSource = std::function<ZurLevelDdaInterface::IZurLevelDdaInterfaceConfig*()>;

    // Where the module config comes from (the module's App at start-up). Without a source, or
    // while it answers null, the stored defaults answer.
    static void SetConfigSource(ConfigSource source);
    static ZurLevelDdaInterface::IZurLevelDdaInterfaceConfig& Config();

    // Null goes back to the default.
    static void SetLevelStorage(std::shared_ptr<ILevelStorage> storage);
    static ILevelStorage& GetLevelStorage();
    static void SetLevelManager(std::shared_ptr<ILevelManager> manager);
    static ILevelManager& GetLevelManager();

    static bool DdaSwitch() { return Config().DdaSwitch(); }
    static bool DdaSwitchHard() { return Config().DdaSwitchHard(); }
    static bool DdaSwitchNormal() { return Config().DdaSwitchNormal(); }
    static std::int32_t LastNLevelCost() { return Config().LastNLevelCost(); }
    static std::int32_t DefaultDupPara() { return Config().DefaultDupPara(); }
    static std::vector<ZurLevelDdaInterface::LevelDdaThreshold> LevelDdaThresholds() {
        return Config().DdaThresholds();
    }
    static std::vector<ZurLevelDdaInterface::LevelDdaParam> LevelDdaParams() { return Config().DdaParams(); }
    static std::int32_t DdaStrategyNormal() { return Config().DdaStrategyNormal(); }
    static std::int32_t DdaStrategyHard() { return Config().DdaStrategyHard(); }
    static std::int32_t IapProtectDuration() { return Config().IapProtectDuration(); }
    static std::int32_t IapProtectLevel() { return Config().IapProtectLevel(); }

    static std::int32_t GetMaxDupParaIndex() { return 9; }
    // Uniform over 0 to 9.
    static std::int32_t GetRandomDupParaIndex();

    // Tests: the default source, storage and manager again.
    static void ResetForTests();
};

}  // namespace ZurLevelDda
