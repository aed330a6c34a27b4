#pragma once
// What the race screens show of a race: one head per player (colour by head type, the name's
// first letter) and the heads of a step's jump, the fallen last.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "activities/blitz_quest/lava_quest/views/vizi_reruv_view_records.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_records.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_system.h"

namespace ActivityViziReruv {

using ArtViziReruv::Def::Head;
using ArtViziReruv::Def::HeadItemData;
using ArtViziReruv::Def::IntroData;
using ArtViziReruv::Def::ViziReruvJumpAnimInfo;

// The event's own texts; the first five ids of its old block (153001-153005) belong to the offer
// banner, so the block moved to 153101-153118.
struct ViziReruvTextId {
    static constexpr std::int32_t Title = 153101;
    static constexpr std::int32_t SignUp = 153102;
    static constexpr std::int32_t Start = 153103;
    static constexpr std::int32_t ThroughLevel = 153104;
    static constexpr std::int32_t Fail = 153105;
    static constexpr std::int32_t RewardTitle = 153106;
    static constexpr std::int32_t OnlyWinner = 153107;
    static constexpr std::int32_t Sharing = 153108;
    static constexpr std::int32_t Win = 153109;
    static constexpr std::int32_t End = 153110;
    static constexpr std::int32_t Rule1 = 153111;
    static constexpr std::int32_t Rule2 = 153112;
    static constexpr std::int32_t Rule3 = 153113;
    static constexpr std::int32_t RuleContent = 153114;
    static constexpr std::int32_t RemainTitle = 153115;
    static constexpr std::int32_t Levels = 153116;
    static constexpr std::int32_t Players = 153117;
    static constexpr std::int32_t Available = 153118;
};

class ViziReruvDataHelper {
public:
    ViziReruvDataHelper() = delete;

    // By head type: the player 0, bots 1 to 5.
    static const std::vector<std::string>& BgColorArray();
    static std::vector<Head> GetHeadItemDataList(const RacingPlayers& players);
    // The name's first character (a whole UTF-8 sequence); empty for an empty name.
    static std::string ChangeHeadName(const std::string& headName);
    // The heads of the current step's jump. Fallen bots are found among the step's players by
    // name, which is unique within a race, never by the letter a head shows.
    static ViziReruvJumpAnimInfo GetJumpAnimInfo(const IViziReruvDetailData& detail);
    // (show label, label text): the races left of the loop's limit, shown when more than one
    // race may be won per loop.
    static std::pair<bool, std::string> GetSignUpBtnLabelInfo(const IViziReruv* race);

    static std::string ViziReruvUiTitle();
    // The end text and "Continue" while the race settles.
    static std::string ViziReruvSignUpContent(const IViziReruv* race);
    static std::string ViziReruvSignUpButtonTitle(const IViziReruv* race);
    static std::string ViziReruvEndContent();
    static std::string ViziReruvEndButtonTitle();
    static std::string ViziReruvStartContent();
    static std::string ViziReruvTapToContinue();
    static std::string ViziReruvTapToClaim();
    static std::string ViziReruvThroughLevelContent();
    static std::string ViziReruvLevelDesc();
    static std::string ViziReruvPlayerDesc();
    static std::string ViziReruvFailContent();
    static std::string ViziReruvRewardTitle();
    static std::string ViziReruvWinDesc();
    // The only-winner text for 1, else the sharing text with the other winners.
    static std::string ViziReruvRewardContent(std::int32_t nextPlayerCount);
    static std::string ViziReruvRemainTitle();
    static IntroData GetViziReruvIntroData();
    // What the race screens read of the running race; empty values without its detail data.
    static std::shared_ptr<const IViziReruvDetailData> DetailData();
    // (current progress, current players, the step's jump).
    static std::tuple<std::int32_t, std::int32_t, ViziReruvJumpAnimInfo> GetActivityDetail();
    // (next progress, next players).
    static std::pair<std::int32_t, std::int32_t> GetActivityNextDetail();
    static bool IsSuccess();
    static bool CanShowTapToContinue();
    // The player's coin share of a won race; 0 otherwise.
    static std::int32_t GetViziReruvReward();
    // The player, then the current bots; after the last computed step, the next bots.
    static std::vector<Head> GetShowHeadsItemDataList();
    static std::vector<Head> GetFinalShowHeadsItemDataList();
    // Whole seconds to the loop's end; 0 without a race or loop.
    static std::int32_t GetCountdown(const IViziReruv* race);
};

}  // namespace ActivityViziReruv
