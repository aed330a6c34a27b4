// How a pass reward's screen state follows the rules' state and the lock of an unbought pass.
#include "activities/streaks/duze_vezu/duze_vezu_screen_records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Corvane::Activity::Systems::DuzeVezu::DuzeVezuTaskReward::DuzeVezuTaskRewardData;
using Corvane::Activity::Systems::DuzeVezu::DuzeVezuTaskReward::DuzeVezuTaskRewardState;

// Each row runs on a fresh record, so no state carries over from one row to the next.
TEST(DuzeVezuTaskRewardData, TheStateFollowsTheRulesUnlessLocked) {
    struct Case {
        bool locked;
        std::int32_t rules;
        DuzeVezuTaskRewardState before, after;
    };
    // The lock wins over the rules: value 1 gives Lock when locked but CanClaim when not.
    // Unlocked, 0, 1 and 2 map to Unmet, CanClaim and Claimed, while 5 and -1 fall outside that
    // range and leave the state as it was.
    const Case cases[] = {
        {true, 1, DuzeVezuTaskRewardState::None, DuzeVezuTaskRewardState::Lock},
        {false, 0, DuzeVezuTaskRewardState::None, DuzeVezuTaskRewardState::Unmet},
        {false, 1, DuzeVezuTaskRewardState::Lock, DuzeVezuTaskRewardState::CanClaim},
        {false, 2, DuzeVezuTaskRewardState::None, DuzeVezuTaskRewardState::Claimed},
        {false, 5, DuzeVezuTaskRewardState::Unmet, DuzeVezuTaskRewardState::Unmet},
        {false, -1, DuzeVezuTaskRewardState::CanClaim, DuzeVezuTaskRewardState::CanClaim},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.locked) + "/" + std::to_string(c.rules));
        DuzeVezuTaskRewardData data(3, 2);
        // The two out-of-range rows start from different states, so a fixed fallback state could
        // not pass both.
        data.RewardState = c.before;
        data.SetRewardState(c.locked, c.rules);
        EXPECT_EQ(data.RewardState, c.after);
    }
}

}  // namespace
