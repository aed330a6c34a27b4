#pragma once
// What the ball blitz popups show, worked out from the race alone: the ladder's slots, the
// leaderboard's climb marks (the rows the player passed since the last showing, the player's row
// as it stood then and as it stands now) and the milestone rows. Plain functions of their inputs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "activities/blitz_quest/ball_blitz/views/divo_varuv_view_records.h"
#include "modules/configs/activity_loop_service.h"

namespace ZurActivityDivoVaruv {

using ArtActivityDivoVaruv::Def::MultiplyData;
using ArtActivityDivoVaruv::Def::RankingData;
using ArtActivityDivoVaruv::Def::RankingList;
using ArtActivityDivoVaruv::Def::RewardItemData;
using ArtActivityDivoVaruv::Def::RewardItemList;

// The multiplier shown in each of `slots` slots, none for a hidden slot: the current multiplier
// stands in the middle slot, its neighbours on either side.
std::vector<std::optional<std::int32_t>> MultiplySlots(const MultiplyData& data, std::size_t slots);

// A climb is replayed when the place rose since the last showing (both 0-based indexes into the
// list; `last` −1 for a first showing), the effect is on and the race runs.
bool HasClimb(std::int32_t last, std::int32_t cur, bool effectOn);

// Marks the rows for the climb, or shows every row when there is none.
void SetAnimData(RankingList& list, std::int32_t last, std::int32_t cur, bool finished, bool effectOn);
// The player's row as it stood when last shown; none without a climb.
std::optional<RankingData> GetLastRankingData(const RankingList& list, std::int32_t last, std::int32_t cur,
                                              bool effectOn);
// Marks the player's own row and gives its copy for the fixed overlay; none when `cur` lies
// outside the list.
std::optional<RankingData> GetSelfRankingData(RankingList& list, std::int32_t cur, bool finished);
RankingData CloneRankingData(const RankingData& row);

// The milestone rows of the loop's tasks, the last milestone first.
RewardItemList MilestoneItems(const std::vector<std::shared_ptr<const ZurActivityLoopInterface::Task>>& tasks,
                              const std::function<DivoVaruvTaskState(std::int32_t)>& stateOf);

// The first reward item of a task's first reward row, as a view's reward record; none without one.
std::shared_ptr<ArtActivityDivoVaruv::Def::RewardData> FirstReward(
    const ZurActivityLoopInterface::Task& task);

}  // namespace ZurActivityDivoVaruv
