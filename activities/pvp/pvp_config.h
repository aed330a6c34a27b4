#pragma once
// The client race's config component: the base rows, the reward and bot rows, the bot step and
// refresh (minutes), the two difficulty lists and the bot strategy.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "activities/client/activity_core.h"

namespace ActivityCore::PVP {

// The race's part of the config; the base rows come through IConfig.
class IPvpConfig {
public:
    virtual ~IPvpConfig() = default;
    virtual const Core::Interface::IConfig& BaseConfig() const = 0;
    // Null when the launch handed no list.
    virtual const std::vector<Raw::PvpRewardRawMeta>* GetPvpRewardRawMetas() const = 0;
    virtual const std::vector<Raw::ActivityBotRawMeta>* GetBotStrategyRawMetas() const = 0;
    virtual std::int32_t GetBotCalculateDuration() const = 0;
    virtual std::int32_t GetBotRefreshDuration() const = 0;
    virtual const std::vector<float>* GetBotFirstNDifficulty() const = 0;
    virtual const std::vector<float>* GetBotDifficultyRandom() const = 0;
    virtual const std::optional<std::string>& GetBotModel() const = 0;
};

class PvpConfig : public Core::Config, public IPvpConfig {
public:
    static constexpr const char* ComponentName = "PvpConfig";

    // std::out_of_range naming the key for a missing one; std::invalid_argument for a duration
    // that is no integer. Lists of another type read as none.
    void Initialize(const Logic::Object& data) override;

    const Core::Interface::IConfig& BaseConfig() const override { return *this; }

    const std::vector<Raw::PvpRewardRawMeta>* GetPvpRewardRawMetas() const override {
        return pvpRewardRawMetas ? &*pvpRewardRawMetas : nullptr;
    }
    const std::vector<Raw::ActivityBotRawMeta>* GetBotStrategyRawMetas() const override {
        return botRawMetas ? &*botRawMetas : nullptr;
    }
    std::int32_t GetBotCalculateDuration() const override { return botCalculateDuration; }
    std::int32_t GetBotRefreshDuration() const override { return botRefreshDuration; }
    const std::vector<float>* GetBotFirstNDifficulty() const override {
        return botFirstNDifficulty ? &*botFirstNDifficulty : nullptr;
    }
    const std::vector<float>* GetBotDifficultyRandom() const override {
        return botDifficultyRandom ? &*botDifficultyRandom : nullptr;
    }
    const std::optional<std::string>& GetBotModel() const override { return botModel; }

    std::optional<std::vector<Raw::PvpRewardRawMeta>> pvpRewardRawMetas;
    std::optional<std::vector<Raw::ActivityBotRawMeta>> botRawMetas;
    std::int32_t botCalculateDuration = 0;
    std::int32_t botRefreshDuration = 0;
    std::optional<std::vector<float>> botFirstNDifficulty;
    std::optional<std::vector<float>> botDifficultyRandom;
    std::optional<std::string> botModel;
};

// Makes "PvpConfig" known to the races' view assets.
void RegisterComponents();

}  // namespace ActivityCore::PVP
