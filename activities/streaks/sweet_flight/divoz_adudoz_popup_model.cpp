/*
 * Turns a loop, its task states and a copy of the saved keys into plain records for the popups and
 * the home icon. The climb is one list of steps numbered through all tasks, where the last step of
 * a task carries its reward; it is built upwards from a start step and then reversed for display.
 * Functions here write nothing back, so the caller has to save the bookkeeping values found in the
 * model. A task without a saved state counts as unavailable throughout.
 */
#include "activities/streaks/sweet_flight/divoz_adudoz_popup_model.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "activities/streaks/sweet_flight/sweet_flight_data.h"
#include "core/platform/date_time_utils.h"

namespace ZurActivityDivozAdudoz {

namespace {

using ArtDivozAdudoz::Def::SFItem;
using ArtDivozAdudoz::Def::SFItemData;
using C = DivozAdudozConst;

// The whole text must be a number in range: "12" gives 12, while "", "12a", " 12" and "+12" give
// nothing.
std::optional<std::int32_t> Integer(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string StateOf(const TaskStates& states, std::int32_t id) {
    auto it = states.find(id);
    return it == states.end() ? C::TaskRewardStateUnavailable : it->second;
}

// Just the first reward of a task is shown or summed; a task without one gives an empty text.
std::string RewardTextOf(const ZurActivityLoopInterface::Task& task) {
    if (task.TaskRewards.empty() || !task.TaskRewards.front().Reward) return {};
    return task.TaskRewards.front().Reward->RewardStr;
}

// Answers 0, the place of the start step, when no reward is waiting.
std::int32_t HighestAvailable(const ArtDivozAdudoz::Def::SFItemList& items) {
    std::int32_t highest = 0;
    for (const auto& item : items)
        if (item->RewardStatus == C::TaskRewardStateAvailable) highest = std::max(highest, item->Index);
    return highest;
}

}  // namespace

MainPopupModel BuildMainPopup(const ActivityLoop& loop, const TaskStates& states, MainPopupSaved saved) {
    MainPopupModel model;
    const std::int32_t cur = saved.CurrentIndex;
    ArtDivozAdudoz::Def::SFItemList list;
    // The start step stands for position 0 and belongs to no task. It also keeps the list from
    // being empty when the loop has no usable task.
    auto start = std::make_shared<SFItemData>();
    start->Status = C::StatusFinished;
    start->RewardStatus = C::TaskRewardStateUnavailable;
    list.push_back(start);
    // Steps passed by earlier tasks. Requirements of 3 and 2 give steps 1 to 3 and 4 to 5, with
    // rewards on 3 and 5; a skipped task takes up no numbers.
    std::int32_t base = 0;
    for (const auto& task : loop.Tasks) {
        if (!task || task->Requirement < 1) continue;
        for (std::int32_t i = 1; i <= task->Requirement; ++i) {
            auto item = std::make_shared<SFItemData>();
            item->Id = task->Id;
            item->Index = base + i;
            item->Status = item->Index > cur ? C::StatusUnfinished : C::StatusFinished;
            item->RewardStatus = C::TaskRewardStateUnavailable;
            if (i == task->Requirement) {
                item->Type = 1;
                item->Reward = RewardTextOf(*task);
                item->RewardStatus = StateOf(states, task->Id);
                // The number before the bar is the box id, so "12|1_5" gives 12. Without a bar the
                // whole text is tried, and "1_50" is no number, so the id becomes 0.
                const auto bar = item->Reward.find('|');
                item->CurrencyId =
                    Integer(std::string_view(item->Reward).substr(0, std::min(bar, item->Reward.size())))
                        .value_or(0);
            }
            list.push_back(std::move(item));
        }
        base += task->Requirement;
    }
    // A settled run is never shown as a first opening, whatever the saved flag says.
    if (saved.State == C::StateSettling) saved.IsFirstOpen = false;
    if (saved.IsFirstOpen) {
        const auto size = static_cast<std::int32_t>(list.size());
        // Marks the highest steps, as the list still runs upwards and includes the top: of 40
        // entries, those from position 11 on.
        for (std::int32_t at = 0; at < size; ++at) list[at]->SpineStyle = size - at <= SpineStyleSteps;
        saved.FinishedIndex = std::max(cur, HighestAvailable(list));
    }
    // Taken before the saved value moves on, because this showing compares against what the player
    // saw last. With 2 seen and the climb now at 5, steps 3 to 5 are held back while 1, 2 and
    // those from 6 up may show their reward. The value saved back is then at least 5, so the next
    // showing holds nothing back at that position.
    const std::int32_t fin = saved.FinishedIndex;
    if (fin >= cur) {
        for (auto& item : list) item->CanShowAvailableStatus = true;
    } else {
        for (auto& item : list) item->CanShowAvailableStatus = item->Index <= fin || item->Index > cur;
        saved.FinishedIndex = std::max(cur, HighestAvailable(list));
    }
    model.FinishedIndex = saved.FinishedIndex;
    model.IsFirstOpen = saved.IsFirstOpen;
    // The top step leaves the rows and is handed over by itself; a list with just the start step
    // keeps it.
    if (list.size() > 1) {
        model.TopItem = list.back();
        list.pop_back();
    }
    std::reverse(list.begin(), list.end());
    // After the reversal step n sits in row rows - 1 - n. Five steps leave rows for 0 to 4, so
    // step 2 is row 2, and step 5 gives -1, one place above the first row, where the top was taken
    // off.
    const auto rows = static_cast<std::int32_t>(list.size());
    if (saved.LastShowIndex == cur || saved.IsFirstOpen) {
        model.CurrentIndex = rows - 1 - cur;
    } else {
        // The marker starts at the row shown last time and moves to the present one, so the arrow
        // is set only when the two differ.
        model.CurrentIndex = rows - 1 - saved.LastShowIndex;
        model.ArrowIndex = rows - 1 - cur;
    }
    model.LastShowIndex = cur;
    model.Items = std::move(list);
    if (saved.State != C::StateSettling) {
        model.ContentTextId = InGameTextId;
    } else {
        // Reached means available or claimed already; both count towards the closing text.
        std::size_t reached = 0;
        for (const auto& [id, state] : states)
            if (state != C::TaskRewardStateUnavailable) ++reached;
        model.ContentTextId = reached == loop.Tasks.size() ? AllReachedTextId : SomeUnreachedTextId;
    }
    return model;
}

std::vector<std::int32_t> AvailableTasks(const ActivityLoop& loop, const TaskStates& states) {
    std::vector<std::int32_t> ids;
    for (const auto& task : loop.Tasks)
        if (task && StateOf(states, task->Id) == C::TaskRewardStateAvailable) ids.push_back(task->Id);
    return ids;
}

// Uses the same test as AvailableTasks, so the sum shown matches the tasks that get claimed. For
// example "1_50;2_3" and "1_20" join to "1_70;2_3".
std::string SettledRewardText(const ActivityLoop& loop, const TaskStates& states) {
    // A list searched from the front instead of a map, since a map would sort the ids and lose the
    // first-seen order.
    std::vector<std::pair<std::string, std::int64_t>> totals;
    auto add = [&totals](std::string id, std::int64_t count) {
        for (auto& [seen, total] : totals)
            if (seen == id) {
                total += count;
                return;
            }
        totals.emplace_back(std::move(id), count);
    };
    for (const auto& task : loop.Tasks) {
        if (!task || StateOf(states, task->Id) != C::TaskRewardStateAvailable) continue;
        const std::string text = RewardTextOf(*task);
        // A box is granted as the box, so it shows as one of it.
        if (const auto bar = text.find('|'); bar != std::string::npos) {
            if (Integer(text.substr(0, bar))) add(text.substr(0, bar), 1);
            continue;
        }
        // The last piece ends at the end of the text, after which from passes the size and the
        // loop stops. A trailing ";" yields an empty piece, which is dropped.
        std::size_t from = 0;
        while (from <= text.size()) {
            const auto cut = std::min(text.find(';', from), text.size());
            const std::string_view piece = std::string_view(text).substr(from, cut - from);
            const auto under = piece.find('_');
            // A piece counts only as number, one underscore, number; "1_2_3" or "a_5" is left out
            // without touching the rest.
            if (under != std::string_view::npos && piece.find('_', under + 1) == std::string_view::npos)
                if (auto count = Integer(piece.substr(under + 1)); count && Integer(piece.substr(0, under)))
                    add(std::string(piece.substr(0, under)), *count);
            from = cut + 1;
        }
    }
    std::string joined;
    for (const auto& [id, total] : totals) {
        if (!joined.empty()) joined += ';';
        joined += id + "_" + std::to_string(total);
    }
    return joined;
}

// Takes the steps of finished tasks off the index. With requirements 3 and 2, index 4 gives 1 of 2
// and index 3 gives 0 of 2, as the first task is done. From 5 on no task is under way and the
// answer is 0 of 0.
IconProgress IconProgressOf(const ActivityLoop& loop, std::int32_t currentIndex, bool needCheck) {
    if (needCheck) return {5, 5};
    std::int32_t sum = 0;
    for (const auto& task : loop.Tasks) {
        if (!task) continue;
        if (currentIndex < sum + task->Requirement) return {currentIndex - sum, task->Requirement};
        sum += task->Requirement;
    }
    return {};
}

std::int32_t LoopEndWallSeconds(const ActivityLoop& loop) {
    // Ticks are 100 nanoseconds, hence ten million to the second. The stored value is used without
    // a time zone change, and the clamp keeps it within 32 bits and not below 0.
    const std::int64_t seconds =
        (loop.RealEndTime.Ticks() - QxFramework::DateTimeUtils::UnixEpoch.Ticks()) / 10'000'000;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, INT32_MAX));
}

// Subtracts in 64 bits from the current time, which comes in milliseconds; a loop already over
// gives 0.
std::int32_t SecondsLeft(const ActivityLoop& loop) {
    const std::int64_t left = std::int64_t{QxFramework::DateTimeUtils::Since1970(loop.RealEndTime)} -
                              QxFramework::DateTimeUtils::GetUtcNowTimeStamp() / 1000;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
}

// Without a loop, progress and countdown keep their defaults, while rewards are still counted from
// the states.
ArtTile::ArtActivityIcon::IconData IconDataOf(std::int32_t activityId,
                                              const std::optional<ActivityLoop>& loop,
                                              const TaskStates& states, const IconSaved& saved, TextOf text) {
    using Icon = ArtTile::ArtActivityIcon::IconData;
    Icon icon;
    icon.Id = activityId;
    icon.ProgressState = true;
    const bool needCheck = saved.NeedCheckTaskFinished;
    if (loop) {
        const IconProgress progress = IconProgressOf(*loop, saved.CurrentIndex, needCheck);
        icon.Progress = progress.Progress;
        icon.Total = progress.Total;
        icon.CountdownTime = LoopEndWallSeconds(*loop);
    }
    for (const auto& [id, state] : states)
        if (state == C::TaskRewardStateAvailable) ++icon.RewardNumber;
    if (saved.State != C::StateSettling) {
        icon.StatusText = needCheck ? text(151101, "Open") : "";
    } else {
        // Claimed tasks count as reached too. With no loop nothing proves the climb complete, so
        // the text is the "Finished" one.
        bool everyReached = loop.has_value();
        if (loop)
            for (const auto& task : loop->Tasks)
                if (task && StateOf(states, task->Id) == C::TaskRewardStateUnavailable) everyReached = false;
        icon.StatusText = everyReached ? text(151102, "Completed") : text(151103, "Finished");
    }
    // Settling comes before a due check, so an ended run does not show as open.
    icon.StatusUiType = saved.State == C::StateSettling ? Icon::StatusUiTypeActivity
                        : needCheck                     ? Icon::StatusUiTypeOpen
                                                        : Icon::StatusUiTypeCountdown;
    icon.AngleMaskDirection = saved.IconLocation == 2   ? Icon::AngleMaskDirectionLeft
                              : saved.IconLocation == 3 ? Icon::AngleMaskDirectionRight
                                                        : Icon::AngleMaskDirectionTop;
    icon.AngleMaskType = icon.RewardNumber > 0 ? Icon::AngleMaskTypeReward : Icon::AngleMaskTypeNoReward;
    return icon;
}

}  // namespace ZurActivityDivozAdudoz
