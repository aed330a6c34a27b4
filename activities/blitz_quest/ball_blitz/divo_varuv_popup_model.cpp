/*
 * Turns race records into what the popups draw and keeps no state between calls. The leaderboard
 * functions work on one list and one pair of 0-based indexes: HasClimb decides whether a climb is
 * shown, GetLastRankingData copies the player's row with its old place, SetAnimData marks the
 * passed rows, and GetSelfRankingData marks and copies the current row. The last two change the
 * caller's list, so a copy taken before them lacks their marks.
 */
#include "activities/blitz_quest/ball_blitz/divo_varuv_popup_model.h"

#include <algorithm>

namespace ZurActivityDivoVaruv {

// Shifts the list so that the current multiplier lands in slot n / 2, n being the list's length.
// With {1, 2, 3, 4, 5} and five slots, a current 5 gives 3, 4, 5, none, none, and a current 1
// gives none, none, 1, 2, 3.
std::vector<std::optional<std::int32_t>> MultiplySlots(const MultiplyData& data, std::size_t slots) {
    std::vector<std::optional<std::int32_t>> shown(slots);
    const auto& list = data.MultiplyList;
    const auto n = static_cast<std::int64_t>(list.size());
    const std::int64_t half = n / 2;
    std::int64_t current = -1;
    // A value listed twice counts at its last position; one not found leaves -1, and the list then
    // starts at slot 0.
    for (std::int64_t i = 0; i < n; ++i)
        if (list[i] == data.CurMultiply) current = i;
    const auto slotCount = static_cast<std::int64_t>(slots);
    if (current >= 0 && current >= half) {
        const std::int64_t offset = current - half;
        for (std::int64_t j = 0; offset + j < n && j < slotCount; ++j) shown[j] = list[offset + j];
    } else {
        const std::int64_t offset = current >= 0 ? half - current : 0;
        for (std::int64_t j = 0; offset + j < slotCount && j < n; ++j) shown[offset + j] = list[j];
    }
    return shown;
}

// Neither index is checked against a list here, so callers that read rows test both with InList.
bool HasClimb(std::int32_t last, std::int32_t cur, bool effectOn) {
    return cur < last && last != 0 && effectOn;
}

namespace {
bool InList(const RankingList& list, std::int32_t index) {
    return index >= 0 && index < static_cast<std::int32_t>(list.size());
}
}  // namespace

void SetAnimData(RankingList& list, std::int32_t last, std::int32_t cur, bool finished, bool effectOn) {
    if (!HasClimb(last, cur, effectOn) || finished || !InList(list, last) || !InList(list, cur)) {
        for (auto& row : list) row.ShowState = true;
        return;
    }
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(list.size()); ++i) {
        auto& row = list[i];
        row.ShowState = i != cur;
        row.AnimState = false;
        // Each passed row gets the reward of the row above, the place it held before the climb.
        // With last 4 and cur 1, rows 2, 3 and 4 take the rewards of rows 1, 2 and 3.
        if (i > cur && i <= last) {
            row.AnimState = true;
            row.AnimRewardData = list[i - 1].RewardData;
        }
    }
}

// FixedType is not copied and stays at the record's default.
RankingData CloneRankingData(const RankingData& row) {
    RankingData copy;
    copy.Ranking = row.Ranking;
    copy.TeamLogoId = row.TeamLogoId;
    copy.PlayerName = row.PlayerName;
    copy.TeamName = row.TeamName;
    copy.IsVip = row.IsVip;
    copy.RewardData = row.RewardData;
    copy.RewardInfo = row.RewardInfo;
    copy.CollectCount = row.CollectCount;
    copy.CellType = row.CellType;
    copy.AnimRewardData = row.AnimRewardData;
    copy.AnimState = row.AnimState;
    copy.ShowState = row.ShowState;
    copy.IsMySelf = row.IsMySelf;
    return copy;
}

std::optional<RankingData> GetLastRankingData(const RankingList& list, std::int32_t last, std::int32_t cur,
                                              bool effectOn) {
    if (!HasClimb(last, cur, effectOn) || !InList(list, last) || !InList(list, cur)) return std::nullopt;
    // The player now sits at `cur`, so name and count come from there; only place and reward come
    // from row `last`.
    RankingData row = CloneRankingData(list[cur]);
    row.Ranking = list[last].Ranking;
    row.RewardData = list[last].RewardData;
    row.ShowState = true;
    return row;
}

std::optional<RankingData> GetSelfRankingData(RankingList& list, std::int32_t cur, bool finished) {
    if (!InList(list, cur)) return std::nullopt;
    list[cur].CellType = 1;
    if (!finished) list[cur].FixedType = RankingData::FixedBottom;
    RankingData copy = CloneRankingData(list[cur]);
    // SetAnimData may have hidden this row in the list, so its copy is made visible again.
    copy.ShowState = true;
    return copy;
}

std::shared_ptr<ArtActivityDivoVaruv::Def::RewardData> FirstReward(
    const ZurActivityLoopInterface::Task& task) {
    if (task.TaskRewards.empty() || !task.TaskRewards.front().Reward) return nullptr;
    const auto& items = task.TaskRewards.front().Reward->RewardItems;
    if (items.empty()) return nullptr;
    auto reward = std::make_shared<ArtActivityDivoVaruv::Def::RewardData>();
    reward->Type = items.front().CurrencyType;
    reward->Info = ArtActivityDivoVaruv::Def::CurrencyInfo{items.front().Count};
    return reward;
}

RewardItemList MilestoneItems(const std::vector<std::shared_ptr<const ZurActivityLoopInterface::Task>>& tasks,
                              const std::function<DivoVaruvTaskState(std::int32_t)>& stateOf) {
    RewardItemList items;
    std::vector<std::shared_ptr<const ZurActivityLoopInterface::Task>> present;
    // Null tasks are dropped first, so that levels, IsFirst and IsEnd count present milestones
    // only.
    for (const auto& task : tasks)
        if (task) present.push_back(task);
    bool nextMet = false;
    for (std::size_t i = 0; i < present.size(); ++i) {
        const auto& task = *present[i];
        RewardItemData item;
        switch (stateOf(task.Id)) {
            case DivoVaruvTaskState::Received:
                item.State = RewardItemData::StateComplete;
                break;
            case DivoVaruvTaskState::Complete:
                break;
            // Relies on the tasks' order: Received, UnComplete, UnComplete become StateComplete,
            // StateNext, StateLock.
            case DivoVaruvTaskState::UnComplete:
                item.State = nextMet ? RewardItemData::StateLock : RewardItemData::StateNext;
                nextMet = true;
                break;
        }
        item.RewardLevel = static_cast<std::int32_t>(i + 1);
        item.IsFirst = i == 0;
        item.IsEnd = i + 1 == present.size();
        item.RewardData = FirstReward(task);
        if (!task.TaskRewards.empty() && task.TaskRewards.front().Reward) {
            const auto& reward = *task.TaskRewards.front().Reward;
            if (!reward.RewardItems.empty() && !reward.RewardItems.front().Items.empty())
                item.BoxReward = reward.RewardStr;
        }
        items.push_back(std::move(item));
    }
    // Levels and states were worked out in task order, so the reversal has to come last.
    std::reverse(items.begin(), items.end());
    return items;
}

}  // namespace ZurActivityDivoVaruv
