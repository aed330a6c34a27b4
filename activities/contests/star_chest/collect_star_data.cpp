/*
 * Turns stars into filled chests, writing the lasting results to a record it points to but does
 * not own. The constructor builds the chain once; CurrentTask then derives the chest being filled
 * from the last completed entry, so no separate position is stored. OnCollectStarNum appends
 * completed chests, UnclaimedTasks reads those beyond the claimed count, and MarkClaimed should be
 * given that same list.
 */
#include "activities/contests/star_chest/collect_star_data.h"

#include <algorithm>

#include "core/log/log_manager.h"

namespace ActivityCollectStar {

namespace {

// Takes 64-bit values so callers can add two 32-bit numbers without overflow, and raises a high
// bound that lies below low, which std::clamp does not allow.
std::int32_t Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
    return static_cast<std::int32_t>(std::clamp(value, low, std::max(low, high)));
}

}  // namespace

CollectStarData::CollectStarData(Pb::CollectStarRecord* record, std::vector<Row> rows) : _record(record) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.taskIndex < b.taskIndex; });
    for (const auto& row : rows) {
        // A requirement of 0 would never shrink the pool in OnCollectStarNum. The row is dropped
        // before the gap test, so indexes 1, 2, 3 with a bad row 2 leave a chain of just 1.
        if (row.requirement <= 0) {
            Basic::Log::LogManager::LogFatal(
                "CollectStar row " + std::to_string(row.id) + " needs no stars; left out", nullptr,
                "Activity", "P1");
            continue;
        }
        // A gap ends the chain: every index from the first to the last must have its chest.
        if (!_sortedAllReward.empty() && row.taskIndex > _sortedAllReward.back().taskIndex + 1) {
            Basic::Log::LogManager::LogFatal(
                "CollectStar task index gap before " + std::to_string(row.taskIndex), nullptr, "Activity",
                "P1");
            break;
        }
        // The stable sort keeps equal indexes in their given order, so the first row given wins.
        if (!_sortedAllReward.empty() && row.taskIndex == _sortedAllReward.back().taskIndex) continue;
        _sortedAllReward.push_back(row);
    }
}

const CollectStarData::Row* CollectStarData::RowOf(std::int32_t taskIndex) const {
    for (const auto& row : _sortedAllReward)
        if (row.taskIndex == taskIndex) return &row;
    return nullptr;
}

// With chests 1 to 3, a last completed entry of 1 gives 2, while 3 gives 4, which is clamped back
// to 3. Without chests the result is 0, which RowOf does not find.
std::int32_t CollectStarData::CurrentTask() const {
    std::int32_t done = 0;
    if (_record->completetask_size() > 0)
        if (const auto* row = RowOf(_record->completetask(_record->completetask_size() - 1)))
            done = row->taskIndex;
    return Clamp(std::int64_t{done} + 1, FirstTask(), LastTask());
}

std::int32_t CollectStarData::GetTargetProgress() const {
    const auto* row = RowOf(CurrentTask());
    return row ? row->requirement : 0;
}

// With requirements 10 and 20, 4 stars in progress and 40 added, the pool is 44: chest 1 takes 10,
// chest 2 takes 20, and 14 remain toward chest 2 again. AddProgress then holds (10,10), (20,20),
// (14,20).
void CollectStarData::OnCollectStarNum(std::int32_t stars) {
    _record->set_collectstarnum(Clamp(std::int64_t{_record->collectstarnum()} + stars, 0, INT32_MAX));
    _record->set_usestarnum(Clamp(std::int64_t{_record->usestarnum()} + stars, 0, _record->collectstarnum()));
    AddProgress.clear();
    if (!HasChests()) return;
    std::int64_t pool = _record->usestarnum();
    std::int32_t cur = CurrentTask();
    while (pool > 0) {
        const auto* row = RowOf(cur);
        if (!row) break;
        const std::int32_t req = row->requirement;
        if (pool < req) {
            AddProgress.emplace_back(static_cast<std::int32_t>(pool), req);
        } else {
            _record->set_usestarnum(
                Clamp(std::int64_t{_record->usestarnum()} - req, 0, _record->collectstarnum()));
            _record->add_completetask(row->taskIndex);
            AddProgress.emplace_back(req, req);
            cur = Clamp(std::int64_t{cur} + 1, FirstTask(), LastTask());
        }
        // After a partial step this takes the pool below zero, which ends the loop; usestarnum
        // keeps the remainder.
        pool -= req;
    }
}

// Compares counts, not values, because the last chest can be completed repeatedly: completed 1, 2,
// 3, 3 with two claimed gives 3, 3.
std::vector<std::int32_t> CollectStarData::UnclaimedTasks() const {
    std::vector<std::int32_t> tasks;
    for (int i = _record->claimtask_size(); i < _record->completetask_size(); ++i)
        tasks.push_back(_record->completetask(i));
    return tasks;
}

std::string CollectStarData::RewardOf(std::int32_t taskIndex) const {
    const auto* row = RowOf(taskIndex);
    return row ? row->assetListFree : std::string();
}

void CollectStarData::MarkClaimed(const std::vector<std::int32_t>& tasks) {
    for (auto task : tasks) _record->add_claimtask(task);
}

}  // namespace ActivityCollectStar
