#pragma once
// What the vivud oredaz's popups and icon show, worked out from the current loop and the saved
// keys without touching either: the climb's steps with the show bookkeeping, the summed rewards of
// a settled run, and the home icon's record.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "activities/streaks/sweet_flight/views/sf_item_data.h"
#include "home/tile_art/icon_data.h"
#include "modules/configs/activity_loop_service.h"

namespace ZurActivityDivozAdudoz {

using TaskStates = std::map<std::int32_t, std::string>;
using ActivityLoop = ZurActivityLoopInterface::ActivityLoop;

// The saved keys a showing of the climb reads.
struct MainPopupSaved {
    std::int32_t State = 0;
    std::int32_t CurrentIndex = 0;
    bool IsFirstOpen = false;
    std::int32_t FinishedIndex = 0;
    std::int32_t LastShowIndex = 0;
};

// One showing of the climb: what the main view gets and what is saved back.
struct MainPopupModel {
    ArtDivozAdudoz::Def::SFItemList Items;  // highest step first, without the top item
    ArtDivozAdudoz::Def::SFItem TopItem;    // the last task's paying step, none without tasks
    bool IsFirstOpen = false;               // as the view shows it
    std::int32_t CurrentIndex = 0;
    std::optional<std::int32_t> ArrowIndex;  // the row the marker moves to, when it moves
    std::int32_t FinishedIndex = 0;          // saved back
    std::int32_t LastShowIndex = 0;          // saved back
    std::int32_t ContentTextId = 0;
};

inline constexpr std::int32_t TitleTextId = 152401;
inline constexpr std::int32_t InGameTextId = 152402;
inline constexpr std::int32_t AllReachedTextId = 152403;
inline constexpr std::int32_t SomeUnreachedTextId = 152411;
inline constexpr int SpineStyleSteps = 29;

MainPopupModel BuildMainPopup(const ActivityLoop& loop, const TaskStates& states, MainPopupSaved saved);

// The rewards every "Available" task pays, summed per asset in first-seen order ("id_count"
// pieces joined by ";"); a box reward counts as one of its box. Empty when nothing is due.
std::string SettledRewardText(const ActivityLoop& loop, const TaskStates& states);
// The "Available" tasks in loop order.
std::vector<std::int32_t> AvailableTasks(const ActivityLoop& loop, const TaskStates& states);

// The home icon's progress: the step within the task under way, 5 of 5 while a task check is due.
struct IconProgress {
    std::int32_t Progress = 0;
    std::int32_t Total = 0;
};
IconProgress IconProgressOf(const ActivityLoop& loop, std::int32_t currentIndex, bool needCheck);

struct IconSaved {
    std::int32_t State = 0;
    std::int32_t CurrentIndex = 0;
    bool NeedCheckTaskFinished = false;
    std::int32_t IconLocation = 0;  // configured: 2 left, 3 right, else top
};
// Texts by id with their defaults.
using TextOf = std::string (*)(std::int32_t id, const char* fallback);
ArtTile::ArtActivityIcon::IconData IconDataOf(std::int32_t activityId,
                                              const std::optional<ActivityLoop>& loop,
                                              const TaskStates& states, const IconSaved& saved, TextOf text);

// The loop's end as whole seconds after 1970 on the stored value's own clock (the icon counts on
// the device's wall clock), and the seconds left until then.
std::int32_t LoopEndWallSeconds(const ActivityLoop& loop);
std::int32_t SecondsLeft(const ActivityLoop& loop);

}  // namespace ZurActivityDivozAdudoz
