/*
 * Supplies the parts in which the flower festival differs from the shared ranking contest: a
 * personal clock, stored points and the flowers counted per level. Joining saves the personal
 * start and end and puts that end into the loop, from which later reads take it. Points and the
 * spending baseline share one stored user record, which is loaded, changed and written back on
 * each update. The tile ids and multipliers are loaded in Init, so level points are right only
 * after it has run.
 */
#include "activities/contests/flower_festival/flower_festival_system.h"

#include <algorithm>

#include "activities/core/persist_helper.h"
#include "state/config/server_config.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::FlowerFestival {

namespace {

using ::Corvane::Config::ServerConfig;
using Helper::PersistHelper;
using QxFramework::DateTime;

constexpr auto kType = ActivityType::FlowerFestival;

Contests::ContestTraits FlowerFestivalTraits() {
    Contests::ContestTraits traits;
    traits.Type = kType;
    traits.Claim = ActivityUpdateSource::FlowerFestivalClaimReward;
    traits.Popup = ActivityUpdateSource::FlowerFestivalOpenPopup;
    traits.LevelPass = ActivityUpdateSource::FlowerFestivalLevelPass;
    traits.Home = ActivityUpdateSource::FlowerFestivalBackToHome;
    traits.DoubleBuffActivityId = 3;
    traits.GrantReason = "activity_flower_festival";
    return traits;
}

// Returns a copy, so a change counts only once it is recorded again. A player without a record
// starts with 0 points and a baseline of -1, which UpdateLevelCost reads as not yet set.
ServerData::Attributes::ActivityRankingUserInfo UserInfo() {
    auto info = PersistHelper::LoadUserInfo(kType);
    if (info) return *info;
    ServerData::Attributes::ActivityRankingUserInfo fresh;
    fresh.set_useritem(0);
    fresh.set_usercostbeforesystem(-1);
    return fresh;
}

}  // namespace

std::int32_t FlowerFestivalInfo::Duration() {
    const std::int32_t minutes = ServerConfig::GameIntValue("flower_festival_duration", 60);
    // A configured 0 or -5 gives 60, so the personal end always lies after the join.
    return minutes < 1 ? 60 : minutes;
}

void FlowerFestivalInfo::TryJoin() {
    auto loop = GetLoopInfo();
    // Outside these conditions the call does nothing, so a second join cannot restart the clock
    // once the state is Active.
    if (GetState() != Enums::ActivityState::CanJoin || !InLoop() || !loop) return;
    const DateTime now = DateTime::Now().SpecifyKind(QxFramework::DateTimeKind::Unspecified);
    // Minutes become seconds, so 60 gives 3600. The cast comes before the multiplication, which
    // keeps a large configured value from overflowing 32 bits.
    const DateTime end = now.AddSeconds(static_cast<std::int64_t>(Duration()) * 60);
    Attributes::activity_state_time_record times;
    *times.mutable_activitystartdatetime() = Helper::ToRecord(now);
    *times.mutable_activityenddatetime() = Helper::ToRecord(end);
    PersistHelper::RecordActivityStateTime(kType, times);
    // The personal end replaces the calendar's: a late join keeps its whole time.
    loop->UpdateEndTime(end);
    // The state changes last, so code that reacts to Active already finds the saved times and the
    // personal end.
    ChangeToState(Enums::ActivityState::Active);
}

DateTime FlowerFestivalInfo::GetActivityEndTime() const {
    auto loop = GetLoopInfo();
    // After a join the loop already carries the personal end. The saved times serve when there is
    // no loop, and a default DateTime when nothing was saved either.
    if (loop) return loop->EndTime;
    const auto times = PersistHelper::LoadActivityStateTime(kType);
    return times ? Helper::FromRecord(times->activityenddatetime()) : DateTime();
}

FlowerFestivalSystem::FlowerFestivalSystem() : RankingContestSystem(FlowerFestivalTraits()) {}

void FlowerFestivalSystem::Init() {
    // Read once: a changed configuration takes effect at the next start.
    _collectMultiple = ServerConfig::GameIntArrayValue("flower_festival_level_get_multiple", {});
    _collectTileIds = ServerConfig::GameIntArrayValue("flower_festival_collect_tile_id", {});
    // Runs after the lists are filled, so anything the base does here already sees them.
    RankingContestSystem::Init();
}

std::int32_t FlowerFestivalSystem::UserPoints() {
    return UserInfo().useritem();
}

void FlowerFestivalSystem::AddUserPoints(std::int32_t points) {
    auto info = UserInfo();
    info.set_useritem(info.useritem() + points);
    PersistHelper::RecordUserInfo(kType, info);
}

void FlowerFestivalSystem::UpdateLevelCost(std::int32_t allLevelCost) {
    auto info = UserInfo();
    // The first total becomes the baseline and later ones are measured from it. With a first total
    // of 500 the cost is 0; a later total of 650 gives 150.
    if (info.usercostbeforesystem() < 0) info.set_usercostbeforesystem(allLevelCost);
    _userCost = allLevelCost - info.usercostbeforesystem();
    PersistHelper::RecordUserInfo(kType, info);
}

// Sums the level's tiles over the configured ids, then multiplies once. With ids 7 and 9, three
// and two such tiles and a multiplier of 2, the level gives (3 + 2) * 2 = 10. Ids the level did
// not hold add nothing, and an id configured twice counts twice.
std::int32_t FlowerFestivalSystem::LevelPoints(const LevelPassUpdateModel& model) {
    std::int32_t tiles = 0;
    for (auto id : _collectTileIds)
        if (auto it = model.LevelTilesInfo.find(id); it != model.LevelTilesInfo.end()) tiles += it->second;
    return tiles * GetTileMultiplier(model.LevelType);
}

bool FlowerFestivalSystem::CanCollect() {
    const auto state = State();
    return state == Enums::ActivityState::CanJoin || state == Enums::ActivityState::Active;
}

bool FlowerFestivalSystem::IsCollectTileId(std::int32_t tileId) {
    return std::find(_collectTileIds.begin(), _collectTileIds.end(), tileId) != _collectTileIds.end();
}

// The level type is the index into the configured list. With {1, 2, 3}, type 2 gives 3, while -1
// or 5 falls back to the first entry, 1. An empty list gives 1, which also keeps the fallback to
// entry 0 from reading past the end.
std::int32_t FlowerFestivalSystem::GetTileMultiplier(std::int32_t levelType) {
    if (_collectMultiple.empty()) return 1;
    const bool inside = levelType >= 0 && levelType < static_cast<std::int32_t>(_collectMultiple.size());
    return _collectMultiple[inside ? static_cast<std::size_t>(levelType) : 0];
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::FlowerFestival
