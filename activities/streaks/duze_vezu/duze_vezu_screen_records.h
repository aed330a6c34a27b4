#pragma once
// The small records every pass screen shares: one task reward as the screens draw it, the
// request of the premium purchase, and the home icon's should-show-open flag with the living
// icons' refresh callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/core/activity_interfaces.h"
#include "core/delegate.h"
#include "state/rules/reward2.h"

namespace Corvane::Activity::Systems::DuzeVezu::DuzeVezuTaskReward {

enum class DuzeVezuTaskRewardState : std::int32_t {
    None = 0,
    Lock = 1,
    Unmet = 2,
    CanClaim = 3,
    Claimed = 4
};

struct DuzeVezuTaskRewardData {
    DuzeVezuTaskRewardData(std::int32_t taskId, std::int32_t taskRewardId)
        : TaskId(taskId), TaskRewardId(taskRewardId) {}

    void SetRewardData(ServerData::Model::Reward2 reward) { Reward2Data = std::move(reward); }
    // Lock while locked; otherwise the rules' Unavailable, Available, Claimed as Unmet, CanClaim,
    // Claimed; another value keeps the state.
    void SetRewardState(bool locked, std::int32_t rulesState) {
        if (locked) {
            RewardState = DuzeVezuTaskRewardState::Lock;
        } else if (rulesState >= 0 && rulesState <= 2) {
            RewardState = static_cast<DuzeVezuTaskRewardState>(rulesState + 2);
        }
    }

    std::int32_t TaskId = 0;
    // The reward type: free 1, premium 2.
    std::int32_t TaskRewardId = 0;
    ServerData::Model::Reward2 Reward2Data;
    DuzeVezuTaskRewardState RewardState = DuzeVezuTaskRewardState::None;
};

}  // namespace Corvane::Activity::Systems::DuzeVezu::DuzeVezuTaskReward

namespace Corvane::Activity::Systems::DuzeVezu::Popup {

struct DuzeVezuBuyPopupParam {
    std::function<void()> BuySuccessContinue;
    std::function<void()> BuySuccessClose;
    std::string IapMedia;
    std::string IapSource;
};

}  // namespace Corvane::Activity::Systems::DuzeVezu::Popup

namespace Corvane::Activity::Systems::DuzeVezu::IconView {

// Lives for the run of the app; never saved.
class DuzeVezuIconHelper {
public:
    using UpdateAction = core::Delegate<void()>;
    DuzeVezuIconHelper() = delete;

    static void SetShouldShowOpen(bool value);
    static bool ShouldShowOpen();
    static void AddUpdateIconViewAction(const UpdateAction& action);
    static void RemoveUpdateIconViewAction(const UpdateAction& action);
    static void UpdateIconView();
};

}  // namespace Corvane::Activity::Systems::DuzeVezu::IconView
