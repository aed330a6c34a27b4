#pragma once
// What differs between the screens of the two treasure events: Deduve Dirurezo (70) and Revizo
// Zavavuzi (5) share one icon, one progress bar and one set of popups.
#include <cstdint>

#include "state/rules/request_activities.h"
#include "ui_binding/views/act_type.h"

namespace Corvane::Activity::Systems::Treasure {

using ServerData::Requests::ActivityRelated::ActivityType;
using ServerData::Requests::ActivityRelated::ActivityUpdateSource;

struct TreasureScreenTraits {
    ActivityType Type = ActivityType::Unknown;
    ActivityUpdateSource ClaimReward = ActivityUpdateSource::Unknown;
    ActivityUpdateSource StateChange = ActivityUpdateSource::Unknown;
    ActivityUpdateSource DebugCommand = ActivityUpdateSource::Unknown;
    const char* CollectFlowName = "";
    // The fly-in shows the golden collect plug-in's base count; else the tiles new since last shown.
    bool FlyPluginCount = false;
    ArtConst::ActType CollectAppearAct = ArtConst::ActType::None;
    ArtConst::ActType CollectCollectAct = ArtConst::ActType::None;
    // The bar's run: frames for a whole task, eased (else linear steps), and the width at 0.
    float ProgressFrame = 60;
    bool Eased = true;
    float StartWidth = 0;
    std::int32_t TitleId = 0;
    const char* TitleDefault = "";
    const char* PrizeFlowName = "";
    std::int32_t PrizeManyTitleId = 0;
    // The reward popup builds its list again when it shows.
    bool PrizeListRebuilt = false;
    const char* GrantSource = "";
    bool PageActs = false;
    // The track's content goes back to the scroll view's edge before it is placed.
    bool ScrollToEdgeFirst = false;
    std::int32_t LockedTipId = 0;
    // A locked reward whose first item is the double buff says so instead.
    std::int32_t DoubleBuffTipId = 0;
    bool PressFeedback = false;
    std::int32_t GuideSource = 0;

    std::int32_t TypeValue() const { return static_cast<std::int32_t>(Type); }
    static const TreasureScreenTraits& Golden();
    static const TreasureScreenTraits& Bounty();
};

inline constexpr std::int32_t kNoNetworkTextId = 151012;
inline constexpr std::int32_t kFinishedTextId = 151103;
inline constexpr std::int32_t kSingleRewardTitleId = 151119;
inline constexpr std::int32_t kRewardTipId = 104005;
inline constexpr std::int32_t kDoubleBuffAsset = 810;

}  // namespace Corvane::Activity::Systems::Treasure
