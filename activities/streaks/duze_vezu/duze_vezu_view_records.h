#pragma once
// The records the pass's screens show, as the logic fills them.
#include <cstdint>
#include <memory>
#include <string>

#include "home/currency/currency_info.h"

namespace ArtActivityDuzeVezu::Def {

struct ProgressData {
    std::int32_t Level = 0;
    std::int32_t Progress = 0;
    std::int32_t MaxProgress = 0;

    friend bool operator==(const ProgressData&, const ProgressData&) = default;
};

struct RewardClaimData {
    std::int32_t Level = 0;
    bool IsFree = false;
};

struct DuzeVezuRewardData {
    // Premium reward of a pass not bought.
    static constexpr const char* StateLock = "lock";
    // Reached and claimable.
    static constexpr const char* StateClaim = "claim";
    // Claimed.
    static constexpr const char* StateComplete = "complete";

    std::int32_t CurrencyType = 0;
    std::shared_ptr<ArtCurrency::Def::CurrencyInfo> Info;
    // Empty: beyond the player's progress.
    std::string State;
    std::string LockAnimation;
    std::string ClaimAnimation;
    std::string CompleteAnimation;
    std::string BoxReward;
    std::string Reward;
};

struct DuzeVezuRewardListData {
    std::shared_ptr<DuzeVezuRewardData> RewardData;
    std::shared_ptr<DuzeVezuRewardData> IapRewardData;
    std::int32_t Level = 0;
    std::string ShowAnimation;
    bool IsSign = false;
    // 0 reward row, -1 header row.
    std::int32_t CellType = 0;
    float HeightType = 0;
};

}  // namespace ArtActivityDuzeVezu::Def
