#pragma once
// A ranking event in the home screen's popup flow: the join-reward popup once the player has
// joined ("Show…Intro", its claim pays the join reward once) and the ranking popup after the
// event's end once the player has gone on for the configured number of levels ("Show…Result").
//
//   ActivityViewFlowHelper::RegisterPopupFlow(4, [] { return std::make_unique<GoldenCupPopupFlow>(); });
//
// Main thread only.
#include <functional>
#include <vector>

#include "activities/contests/golden_cup/screens/ranking_screen_traits.h"
#include "activities/entrance/activity_view_flow_helper.h"

namespace Corvane::Activity::Systems::Contests {

class RankingJoinRewardPopupHelper {
public:
    static bool CanShow(const RankingScreenTraits& traits);
    // finishCb once the reward popup has finished, or at once with nothing waiting.
    static void DoShow(const RankingScreenTraits& traits, std::function<void()> finishCb);
    // Pays the join reward while it is Available and records it in the same turn.
    static void OnClickClaim(const RankingScreenTraits& traits);
};

class RankingResultPopupHelper {
public:
    static bool CanShow(const RankingScreenTraits& traits);
    static void DoShow(const RankingScreenTraits& traits, std::function<void()> finishCb);
};

// Pushes the event's ranking popup; a popup that cannot open ends the road at once.
void PushRankingPopup(const RankingScreenTraits& traits, bool isFromClick, std::function<void()> closeAction);

class RankingPopupFlow : public IActivityPopupFlow {
public:
    explicit RankingPopupFlow(const RankingScreenTraits& traits) : traits_(traits) {}
    std::vector<ActivityFlowItem> GetFlowItems() override;

private:
    const RankingScreenTraits& traits_;
};

}  // namespace Corvane::Activity::Systems::Contests

namespace Corvane::Activity::Systems::GoldenCup {

class GoldenCupPopupFlow final : public Contests::RankingPopupFlow {
public:
    GoldenCupPopupFlow() : RankingPopupFlow(Contests::GoldenCupScreens()) {}
};

// The icon, popup and list components, the popup's pusher and the flow. Once, at start-up.
void RegisterGoldenCupScreens();

}  // namespace Corvane::Activity::Systems::GoldenCup
