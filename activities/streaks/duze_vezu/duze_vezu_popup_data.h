#pragma once
// What the pass's popup draws: a snapshot of the pass (the current task and its keys, the
// bought pass, one row per task between the track's head and foot rows) and the replay from the
// snapshot the player saw last to the present one. The seen snapshot is kept as the preference
// "duze_vezu_popup_ani", "{task id}|{keys}|{1 or 0 bought}|{loop end, seconds since 1970}".
//
//   auto now = DuzeVezuPopupData::GetData();
//   auto seen = DuzeVezuPopupData::ReadHistoryData(now);   // rewound to what was saved
//   for (const auto& step : GetProgressSteps(seen, now)) ...
//   SaveHistoryData(now);
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/streaks/duze_vezu/duze_vezu_screen_records.h"
#include "state/rules/activity_loop_info.h"

namespace Corvane::Activity::Systems::DuzeVezu::Popup {

using DuzeVezuTaskReward::DuzeVezuTaskRewardData;
using DuzeVezuTaskReward::DuzeVezuTaskRewardState;

// One row of the track: cell type 1 for a task; -1, 0 (head) and -2 (foot) carry nothing.
struct DuzeVezuCellMeta {
    static constexpr std::int32_t TaskCell = 1;

    std::int32_t CellType = TaskCell;
    std::int32_t ShowIndex = 0;
    DuzeVezuTaskRewardData FreeTaskDate{0, 1};
    DuzeVezuTaskRewardData IapTaskDate{0, 2};
    bool IsCurrent = false;
    std::int32_t MaxProcess = 1;
    std::int32_t NowProcess = 0;
};

struct DuzeVezuPopupData {
    static constexpr std::int32_t NoCurrentRow = -1;
    static constexpr const char* LastDataKey = "duze_vezu_popup_ani";

    std::int32_t CurrentTaskId = -1;
    // The current row's task index; NoCurrentRow before one is found, so row 0 can be current.
    std::int32_t FirstUndoIndex = NoCurrentRow;
    std::int32_t NowTaskProgress = 0;
    std::int32_t MaxTaskProgress = 1;
    bool IsPurchased = false;
    std::int32_t UnClaimedCount = 0;
    std::vector<DuzeVezuCellMeta> CellMetaList;
    std::optional<ServerData::Requests::ActivityRelated::Data::LoopInfo> TimeLoopInfo;

    // The pass now; an empty snapshot (0 of 1, task -1, no rows) without it.
    static DuzeVezuPopupData GetData();
    // The id of the first task; -1 without tasks.
    std::int32_t FirstTaskId() const;
    // The snapshot as it was at (taskId, keys, bought): later rows unmet again, the premium ones
    // locked unless bought. A task no row carries leaves no current row.
    void RefreshHistory(std::int32_t taskId, std::int32_t nowProgress, bool isPay);
    // The saved snapshot rewound from `now`; a save of another loop (or of none) rewinds to the
    // first task with no keys and no pass; an empty or unreadable preference is `now` itself.
    static DuzeVezuPopupData ReadHistoryData(const DuzeVezuPopupData& now);
    // The preference's text of a snapshot.
    std::string HistoryText() const;
};

// Writes the preference and hands the rules "{task id}|{keys needed}|{keys}".
void SaveHistoryData(const DuzeVezuPopupData& data);

// One fill of the popup's bar: from `start` to `end` keys out of `max`; the bar's index text
// shows `nextIndex` when a full fill ends.
struct ProgressStep {
    std::int32_t start = 0, end = 0, max = 1, nextIndex = 0;
    bool operator==(const ProgressStep&) const = default;
};

// The bar's fills from what was seen to the present: none when nothing moved on.
std::vector<ProgressStep> GetProgressSteps(const DuzeVezuPopupData& old, const DuzeVezuPopupData& now);

// The track's scroll: seconds per row passed.
inline constexpr float ScrollSecondsPerRow = 0.23f;
float ScrollSeconds(const DuzeVezuPopupData& old, const DuzeVezuPopupData& now);

}  // namespace Corvane::Activity::Systems::DuzeVezu::Popup
