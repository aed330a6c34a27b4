#pragma once
// What sets the golden cup's screens apart from the flower festival's: the event, its texts,
// sounds, update sources and flow names, and the few rules that differ (the pinned own row,
// three badges or one, counts shown as they are or raised to the next multiple of 3, the result's
// client switch). The screens are one design read through one of these rows.
#include <cstdint>
#include <functional>
#include <string>

#include "state/rules/request_activities.h"
#include "ui_binding/views/act_type.h"

namespace Corvane::Activity::Systems::Contests {

using ServerData::Requests::ActivityRelated::ActivityType;
using ServerData::Requests::ActivityRelated::ActivityUpdateSource;

struct RankingScreenTraits {
    ActivityType Type = ActivityType::Unknown;
    ActivityUpdateSource StateChange{}, ClaimReward{}, OpenPopup{};
    ArtConst::ArtAnchorType Anchor = ArtConst::ArtAnchorType::None;
    // Texts: the tap's tips, the join-reward popup, the ranking popup.
    std::int32_t JoinTipId = 0, NoNetworkTipId = 0;
    const char* JoinTip = "";
    std::int32_t JoinTitleId = 0, JoinTipLineId = 0;
    std::int32_t TitleId = 0, RankId = 0, RewardId = 0, FinishId = 0;
    const char* Title = "";
    const char* Reason = "";
    // The home screen's source of the next level (`PreGamePopupSource`).
    std::int32_t NextLevelSource = 0;
    const char* EmptyFieldLog = "all players is empty";
    bool PinnedRow = true;
    bool ClaimSounds = true;
    bool BoxSound = true;
    // Places 1 to 3 carry badges; false: only place 1 does.
    bool ThreeBadges = true;
    bool CountsByThree = false;
    // The client switch the result popup needs; null: none.
    const char* AutoConfirmSwitch = nullptr;
    const char* AutoConfirmCount = "";
    const char* IntroFlow = "";
    const char* ResultFlow = "";
    // The icon's acts when a fly-in touches it without an animator (none: no act).
    ArtConst::ActType CollectAppearAct{}, CollectAct{};
    // Pushes the event's own popup class; closeAction runs when it has closed.
    void (*PushPopup)(bool isFromClick, std::function<void()> closeAction) = nullptr;
};

const RankingScreenTraits& GoldenCupScreens();
const RankingScreenTraits& FlowerFestivalScreens();

inline constexpr const char* JoinRewardSound = "common_begin_reward_life";
inline constexpr const char* SpecialClaimSound = "golden_cup_special_reward_claim";
inline constexpr const char* CommonClaimSound = "golden_cup_common_reward_claim";
// The audio table's key ends in a tab.
inline constexpr const char* BoxTipsSound = "golden_cup_common_treasure_tips\t";
inline constexpr std::int32_t ClaimTextId = 151010;
inline constexpr std::int32_t ContinueTextId = 151011;
inline constexpr float TipSeconds = 3;

// The rules the screens share, free of views.
struct RankingRules {
    // The sound of a claim at a place counted from 1.
    static const char* ClaimSound(std::int32_t place) {
        return place < 4 ? SpecialClaimSound : CommonClaimSound;
    }
    // The count a row shows: as it is, or raised to the next multiple of 3.
    static std::int32_t ShownCount(std::int32_t count, bool byThree) {
        if (!byThree || count % 3 == 0) return count;
        return count / 3 * 3 + 3;
    }
    // Whether the ended event's result popup comes by itself.
    static bool ResultDue(bool switchOn, std::int32_t currentLevel, std::int32_t levelAtEnd,
                          std::int32_t count, std::int32_t state) {
        return switchOn && currentLevel - levelAtEnd >= count && (state == 30 || state == 40);
    }
    // The visible badge for a place: 1 to 3, or 0 for the number.
    static std::int32_t Badge(std::int32_t place, bool threeBadges) {
        if (place == 1) return 1;
        if (threeBadges && (place == 2 || place == 3)) return place;
        return 0;
    }
};

// Sounds go through here so that the road can be heard in tests.
class RankingSounds {
public:
    static void Play(const std::string& key);
    using Sink = void (*)(const std::string& key);
    // Null: the audio manager.
    static void SetSinkForTests(Sink sink);
};

}  // namespace Corvane::Activity::Systems::Contests
