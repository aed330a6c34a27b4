/*
 * Takes a snapshot of the pass for its popup, rewinds a copy of it to what the player last saw,
 * and works out the bar fills and scroll time between the two. GetData builds the present, and
 * ReadHistoryData copies it and lets RefreshHistory undo what came after the save.
 * GetProgressSteps and ScrollSeconds then compare the two by FirstUndoIndex. SaveHistoryData
 * overwrites the stored text, so the history has to be read before the present is saved.
 */
#include "activities/streaks/duze_vezu/duze_vezu_popup_data.h"

#include <charconv>
#include <string_view>

#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "core/log/log_manager.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_preferences.h"
#include "state/rules/request.h"

namespace Corvane::Activity::Systems::DuzeVezu::Popup {

namespace {

namespace Rules = ServerData::Requests::ActivityRelated;
using Rules::Systems::DuzeVezu::IDuzeVezuSystem;
using ServerData::Requests::Request;

std::shared_ptr<IDuzeVezuSystem> Pass() {
    return Request::GetSystem<IDuzeVezuSystem>(Rules::ActivityType::DuzeVezu);
}

// A snapshot without a loop gives 0, which HistoryText also writes. The end time is marked as
// local before the conversion to seconds.
std::int64_t EndSeconds(const std::optional<Rules::Data::LoopInfo>& loop) {
    if (!loop) return 0;
    return QxFramework::DateTimeUtils::Since1970(loop->EndTime.SpecifyKind(QxFramework::DateTimeKind::Local));
}

// "a|b|c|d" as numbers; empty when a part is no number.
std::vector<std::int64_t> Numbers(std::string_view text) {
    // "7|3|1|900" gives {7, 3, 1, 900}. An empty part ("7||1"), trailing characters ("3x") or a
    // number too large for 64 bits drops the whole list, so the caller never sees half a save.
    std::vector<std::int64_t> out;
    while (true) {
        const auto bar = text.find('|');
        const auto part = text.substr(0, bar);
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (ec != std::errc{} || end != part.data() + part.size()) return {};
        out.push_back(value);
        if (bar == std::string_view::npos) return out;
        text.remove_prefix(bar + 1);
    }
}

void SetState(DuzeVezuTaskRewardData& reward, DuzeVezuTaskRewardState state) {
    reward.RewardState = state;
}

}  // namespace

DuzeVezuPopupData DuzeVezuPopupData::GetData() {
    DuzeVezuPopupData data;
    auto pass = Pass();
    if (!pass) return data;
    data.IsPurchased = pass->DuzeVezuPurchased();
    data.UnClaimedCount = pass->GetUnclaimedRewardCount();
    // Without a current task the defaults stay: 0 of 1 and task -1.
    if (auto task = pass->GetCurrentTask()) {
        std::tie(data.NowTaskProgress, data.MaxTaskProgress) = task->GetTaskProgress();
        data.CurrentTaskId = task->GetTaskId();
    }
    // Two head rows come before the tasks, so task i sits at index i + 2 of CellMetaList.
    // ShowIndex, not the list position, is what the rest of the code compares.
    for (const std::int32_t type : {-1, 0}) {
        DuzeVezuCellMeta plain;
        plain.CellType = type;
        data.CellMetaList.push_back(plain);
    }
    const auto tasks = pass->GetAllTasks();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        auto& task = *tasks[i];
        DuzeVezuCellMeta row;
        row.ShowIndex = static_cast<std::int32_t>(i);
        auto& free = task.GetFreeReward();
        auto& iap = task.GetIAPReward();
        row.FreeTaskDate =
            DuzeVezuTaskRewardData(task.GetTaskId(), static_cast<std::int32_t>(free.GetRewardId()));
        row.FreeTaskDate.SetRewardState(false, static_cast<std::int32_t>(free.GetTaskRewardState()));
        row.FreeTaskDate.SetRewardData(free.GetTaskReward());
        row.IapTaskDate =
            DuzeVezuTaskRewardData(task.GetTaskId(), static_cast<std::int32_t>(iap.GetRewardId()));
        // Until the pass is bought the premium reward is Lock, whatever state the rules report for
        // it.
        row.IapTaskDate.SetRewardState(!data.IsPurchased,
                                       static_cast<std::int32_t>(iap.GetTaskRewardState()));
        row.IapTaskDate.SetRewardData(iap.GetTaskReward());
        const auto [now, need] = task.GetTaskProgress();
        // The first unfinished task becomes current. When all are finished the last one does: with
        // three full tasks the current row is 2. The NoCurrentRow test keeps later unfinished rows
        // from taking its place.
        if (data.FirstUndoIndex == NoCurrentRow && (now < need || i + 1 == tasks.size())) {
            data.FirstUndoIndex = row.ShowIndex;
            row.IsCurrent = true;
        }
        row.MaxProcess = need;
        row.NowProcess = now;
        data.CellMetaList.push_back(std::move(row));
    }
    DuzeVezuCellMeta foot;
    foot.CellType = -2;
    data.CellMetaList.push_back(foot);
    auto info = Request::GetInfo<Rules::System::Interface::IInfo>(Rules::ActivityType::DuzeVezu);
    if (auto loop = info ? info->GetLoopInfo() : nullptr) data.TimeLoopInfo = *loop;
    return data;
}

std::int32_t DuzeVezuPopupData::FirstTaskId() const {
    for (const auto& meta : CellMetaList)
        if (meta.CellType == DuzeVezuCellMeta::TaskCell) return meta.FreeTaskDate.TaskId;
    return -1;
}

void DuzeVezuPopupData::RefreshHistory(std::int32_t taskId, std::int32_t nowProgress, bool isPay) {
    IsPurchased = isPay;
    CurrentTaskId = taskId;
    // The list size is larger than any ShowIndex, so rows before the match fail the "later row"
    // test below. With 5 tasks the list holds 8 rows; if the saved task is row 2, rows 0 and 1
    // keep their present free state, row 2 becomes current and rows 3 and 4 turn Unmet. If no row
    // matches, the index stays 8 and GetProgressSteps returns no fills.
    FirstUndoIndex = static_cast<std::int32_t>(CellMetaList.size());
    for (auto& row : CellMetaList) {
        if (row.CellType != DuzeVezuCellMeta::TaskCell) continue;
        row.IsCurrent = false;
        if (!isPay) SetState(row.IapTaskDate, DuzeVezuTaskRewardState::Lock);
        if (row.FreeTaskDate.TaskId == taskId) {
            FirstUndoIndex = row.ShowIndex;
            row.NowProcess = nowProgress;
            NowTaskProgress = nowProgress;
            MaxTaskProgress = row.MaxProcess;
            // A full row keeps its present reward states, because its rewards could already be
            // claimed at that point.
            if (nowProgress < row.MaxProcess) {
                SetState(row.FreeTaskDate, DuzeVezuTaskRewardState::Unmet);
                if (isPay) SetState(row.IapTaskDate, DuzeVezuTaskRewardState::Unmet);
            }
            row.IsCurrent = true;
        } else if (FirstUndoIndex < row.ShowIndex) {
            // Rows after the saved current one were not reached then.
            SetState(row.FreeTaskDate, DuzeVezuTaskRewardState::Unmet);
            if (isPay) SetState(row.IapTaskDate, DuzeVezuTaskRewardState::Unmet);
        }
    }
}

std::string DuzeVezuPopupData::HistoryText() const {
    // Numbers and ReadHistoryData rely on this order of four parts: task 7 with 3 keys, bought, in
    // a loop ending at 900 gives "7|3|1|900".
    return std::to_string(CurrentTaskId) + "|" + std::to_string(NowTaskProgress) + "|" +
           (IsPurchased ? "1" : "0") + "|" + std::to_string(EndSeconds(TimeLoopInfo));
}

DuzeVezuPopupData DuzeVezuPopupData::ReadHistoryData(const DuzeVezuPopupData& now) {
    const auto text = QxFramework::QxPreferences::GetString(LastDataKey, "");
    if (text.empty()) return now;
    const auto parts = Numbers(text);
    if (parts.size() != 4) {
        Basic::Log::LogManager::LogFatal(std::string("DuzeVezu ") + LastDataKey + " unreadable: " + text,
                                         nullptr, "Activity", "P1");
        return now;
    }
    DuzeVezuPopupData old = now;
    // The loop has to be present as well as equal: EndSeconds gives 0 for a missing loop, and a
    // save made without one also holds 0, so the two would otherwise match.
    if (now.TimeLoopInfo && parts[3] == EndSeconds(now.TimeLoopInfo))
        old.RefreshHistory(static_cast<std::int32_t>(parts[0]), static_cast<std::int32_t>(parts[1]),
                           parts[2] == 1);
    else
        old.RefreshHistory(now.FirstTaskId(), 0, false);
    return old;
}

void SaveHistoryData(const DuzeVezuPopupData& data) {
    // The two texts order their numbers differently. For 3 of 5 keys on task 7 the preference
    // starts "7|3", while the rules get "7|5|3". The preference is written even when the pass is
    // gone.
    QxFramework::QxPreferences::SetString(DuzeVezuPopupData::LastDataKey, data.HistoryText());
    if (auto pass = Pass())
        pass->UpdateLastProgress(std::to_string(data.CurrentTaskId) + "|" +
                                 std::to_string(data.MaxTaskProgress) + "|" +
                                 std::to_string(data.NowTaskProgress));
}

// With the old snapshot on row 1 at 2 of 3, the present on row 4 at 1 of 5, and rows 2 and 3
// needing 4 and 6 keys, the steps are {2,3,3,2}, {0,4,4,3}, {0,6,6,4} and {0,1,5,4}.
std::vector<ProgressStep> GetProgressSteps(const DuzeVezuPopupData& old, const DuzeVezuPopupData& now) {
    std::vector<ProgressStep> steps;
    // This also covers a saved task that no row carries, whose index is the list size.
    if (now.FirstUndoIndex < old.FirstUndoIndex) return steps;
    if (now.FirstUndoIndex == old.FirstUndoIndex) {
        if (old.NowTaskProgress >= now.NowTaskProgress) return steps;
        steps.push_back({old.NowTaskProgress, now.NowTaskProgress, now.MaxTaskProgress, now.FirstUndoIndex});
        return steps;
    }
    steps.push_back({old.NowTaskProgress, old.MaxTaskProgress, old.MaxTaskProgress, old.FirstUndoIndex + 1});
    for (const auto& row : now.CellMetaList)
        if (row.CellType == DuzeVezuCellMeta::TaskCell && row.ShowIndex > old.FirstUndoIndex &&
            row.ShowIndex < now.FirstUndoIndex)
            steps.push_back({0, row.MaxProcess, row.MaxProcess, row.ShowIndex + 1});
    // A new row without keys gets no step, so the replay doesn't end on an empty fill.
    if (now.NowTaskProgress != 0)
        steps.push_back({0, now.NowTaskProgress, now.MaxTaskProgress, now.FirstUndoIndex});
    return steps;
}

float ScrollSeconds(const DuzeVezuPopupData& old, const DuzeVezuPopupData& now) {
    // Time grows with the distance, so the speed stays the same: three rows take 0.69 seconds. A
    // step back or no move takes 0.
    const auto rows = now.FirstUndoIndex - old.FirstUndoIndex;
    return rows > 0 ? static_cast<float>(rows) * ScrollSecondsPerRow : 0.f;
}

}  // namespace Corvane::Activity::Systems::DuzeVezu::Popup
