#pragma once
// The weekend deal popup's row of reward items other than coins: one currency icon with its
// number per item, side by side. An empty list hides the row.
#include <vector>

#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "home/rewards/reward_data.h"

namespace ArtActivityWeekendDeal::View {

class ArtRewardLayoutView : public engine::Behaviour {
public:
    // Icon size and gap, in canvas units.
    float cellSize = 130;
    float spacing = 20;

    // The loose list the view's "rewards" key holds ({"type", "info": {"count"}} entries).
    void SetRewards(const Logic::Object& rewards);
    void SetRewards(const std::vector<ArtReward::Def::RewardData>& rewards);
};

}  // namespace ArtActivityWeekendDeal::View
