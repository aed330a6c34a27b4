#pragma once
// What the race screens show of a race: one head per player (colour by head type, the name's
// first letter) and the heads of a step's jump, the fallen last.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/blitz_quest/lava_quest/vizi_reruv_records.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_system.h"

namespace ActivityViziReruv {

struct HeadItemData {
    std::int32_t PlayerId = 0;
    std::string BgId;
    std::string HeadName;
    bool IsSelf = false;
};

using Head = std::shared_ptr<HeadItemData>;

struct ViziReruvJumpAnimInfo {
    std::vector<Head> Heads;
    // Entries of Heads (the same objects), the last of Heads first.
    std::vector<Head> FailHeads;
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
};

}  // namespace ActivityViziReruv
