#pragma once
// The records the ball blitz views show: the streak ladder, a leaderboard row and a milestone
// row, with the progress record of the bars. Held by value in the views' data.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/fields.h"

namespace ArtActivityDivoVaruv::Def {

// The package's own reward records: two other records of the program already share the name
// ArtReward::Def::RewardData with different members.
struct CurrencyInfo {
    std::int64_t Count = 0;
};

struct RewardData {
    std::int32_t Type = 0;  // asset id
    std::optional<CurrencyInfo> Info;
};

using RewardPtr = std::shared_ptr<RewardData>;

struct ProgressData {
    std::int32_t Level = 0;
    std::int32_t Progress = 0;
    std::int32_t MaxProgress = 0;
};

struct MultiplyData {
    std::int32_t CurMultiply = 0;
    std::vector<std::int32_t> MultiplyList;
};

struct RankingData {
    static constexpr const char* FixedBottom = "bottom";
    static constexpr const char* FixedTop = "top";

    std::int32_t Ranking = 0;
    std::string TeamLogoId;
    std::string PlayerName;
    std::string TeamName;
    std::string TeamId;
    bool IsVip = false;
    RewardPtr RewardData;
    std::string RewardInfo;
    std::string CollectCount;
    std::int32_t CellType = 0;  // 1: the player's own row
    std::string FixedType;
    RewardPtr AnimRewardData;
    bool AnimState = false;
    bool ShowState = false;
    // The player's row, kept apart from a bot of the same name.
    bool IsMySelf = false;
};

struct RewardItemData {
    static constexpr const char* StateLock = "lock";
    static constexpr const char* StateNext = "next";
    static constexpr const char* StateComplete = "complete";

    std::int32_t RewardLevel = 0;
    std::string State;
    bool IsFirst = false;
    bool IsEnd = false;
    RewardPtr RewardData;
    std::string BoxReward;
};

// The members the tables and the rows' bindings read by their serialised names (the rewards are
// read from the record itself).
LOGIC_FIELDS(RankingData, {"Ranking", &RankingData::Ranking, "ranking"},
             {"TeamLogoId", &RankingData::TeamLogoId, "teamLogoId"},
             {"PlayerName", &RankingData::PlayerName, "playerName"},
             {"TeamName", &RankingData::TeamName, "teamName"}, {"TeamId", &RankingData::TeamId, "teamId"},
             {"IsVip", &RankingData::IsVip, "isVip"}, {"RewardInfo", &RankingData::RewardInfo, "rewardInfo"},
             {"CollectCount", &RankingData::CollectCount, "collectCount"},
             {"CellType", &RankingData::CellType, "cellType"},
             {"FixedType", &RankingData::FixedType, "fixedType"},
             {"AnimState", &RankingData::AnimState, "animState"},
             {"ShowState", &RankingData::ShowState, "showState"});
LOGIC_FIELDS(RewardItemData, {"RewardLevel", &RewardItemData::RewardLevel, "rewardLevel"},
             {"State", &RewardItemData::State, "state"}, {"IsFirst", &RewardItemData::IsFirst, "isFirst"},
             {"IsEnd", &RewardItemData::IsEnd, "isEnd"},
             {"BoxReward", &RewardItemData::BoxReward, "boxReward"});

using RankingList = std::vector<RankingData>;
using RewardItemList = std::vector<RewardItemData>;
using ProgressList = std::vector<ProgressData>;
using RewardList = std::vector<RewardData>;

}  // namespace ArtActivityDivoVaruv::Def
