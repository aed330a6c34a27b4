#pragma once
// The game's config of the difficulty module: the remote game values, the player state and the
// level manager answer every question on every read; the two difficulty tables are kept for the
// user group they were read for.
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "level/difficulty/module/dda_level_manager.h"
#include "level/difficulty/zur_level_dda_interface_config.h"

namespace ZurLevelDda::Config {

class ZurDdaConfig final : public engine::Component,
                           public ZurLevelDdaInterface::IZurLevelDdaInterfaceConfig {
public:
    // Buffs whose ownership or unlimited time counts for the buff bucket.
    static constexpr std::int32_t DoubleBuffAsset = 810;
    static constexpr std::int32_t DoublePropAsset = 530;
    static constexpr std::int32_t SpaceBuffAsset = 708;
    static constexpr std::int32_t LifeBuffAsset = 300;

    bool DdaSwitch() const override;
    bool DdaSwitchHard() const override;
    bool DdaSwitchNormal() const override;
    std::int32_t LastNLevelCost() const override;
    std::int32_t DdaStrategyNormal() const override;
    std::int32_t DdaStrategyHard() const override;
    std::int32_t DefaultDupPara() const override;
    std::int32_t IapProtectDuration() const override;
    std::int32_t IapProtectLevel() const override;
    std::vector<ZurLevelDdaInterface::LevelDdaParam> DdaParams() override;
    std::vector<ZurLevelDdaInterface::LevelDdaThreshold> DdaThresholds() override;
    std::int32_t CurrentLevelIndex() const override;
    std::int32_t CurrentLevelIndexFromZero() const override;
    std::int32_t PlayCount() const override;
    std::int32_t WinningStreak() const override;
    ZurLevelDdaInterface::DateTime LatestIapPurchaseTime() const override;
    std::int32_t LatestIapPurchaseLevel() const override;
    std::string UserGroup() const override;
    float AllAssetWorth() const override;
    std::pair<std::int32_t, std::int32_t> AllLevelCost() const override;
    std::map<std::int32_t, std::int32_t> LevelCostInfo() const override;
    const Corvane::Home::Level::ILevelDataProvider* LevelDataProvider() const override {
        return &levelDataProvider_;
    }
    float IapProtectWeight() const override;
    float DoubleBuffWeight() const override;
    float DoublePropWeight() const override;
    float SpaceBuffWeight() const override;
    float LifeBuffWeight() const override;
    std::string ViziReruvWeight() const override;
    bool IsDoubleBuffActive() const override { return IsBuffActive(DoubleBuffAsset); }
    bool IsDoublePropActive() const override { return IsBuffActive(DoublePropAsset); }
    bool IsSpaceBuffActive() const override { return IsBuffActive(SpaceBuffAsset); }
    bool IsLifeBuffActive() const override { return IsBuffActive(LifeBuffAsset); }
    std::int32_t ViziReruvProgress() const override;

    // Owned (at least 1) or with unlimited time left.
    static bool IsBuffActive(std::int32_t asset);

private:
    template <class T>
    struct Cached {
        std::optional<std::string> userGroup;
        std::vector<T> rows;
    };

    DdaLevelManager levelDataProvider_;
    Cached<ZurLevelDdaInterface::LevelDdaParam> params_;
    Cached<ZurLevelDdaInterface::LevelDdaThreshold> thresholds_;
};

}  // namespace ZurLevelDda::Config
