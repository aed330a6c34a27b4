/*
 * Reports the course of a level part to the log collector and, in short numeric form, to the
 * AB-test log. OnEnter resets the stopwatch and the dead-end count, so it has to come before the
 * other moments of a part; the later handlers read those two and add them to a fresh base map.
 * OnWillExit stops the clock and gathers the closing figures from the game, its services, the
 * session links and the player state. Any of these sources may be absent, and the field is then
 * sent with a fallback value. Background and foreground changes only pause and resume the
 * stopwatch.
 */
#include "level/session/game_play_plugin_log.h"

#include <limits>
#include <string>
#include <utility>

#include "level/session/game_play_events_helper.h"
#include "level/session/level_manager.h"
#include "level/session/level_session_links.h"
#include "remote_config/server_logs/server_log.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"
#include "state/store/reporter.h"

namespace Corvane::Home::Level {

namespace {

using PartStatus = GamePlayer::Data::IServices::Game::PartStatus;

// A steady clock never steps back, so changing the device's time cannot distort a duration.
std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Built anew for each event, so the counts are those of that moment, and the shared fields come
// before the event's own.
Logic::Dictionary BaseMap() {
    Logic::Dictionary map = GamePlayEventsHelper::GetEsLevelCommonFields();
    GamePlayEventsHelper::AddPropNums(map);
    return map;
}

void Send(const char* eventName, Logic::Dictionary& map) {
    Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, eventName, map);
}

void Ab(const char* name, std::int32_t value) {
    ServerData::IAbTestLog::Instance().LogABAppAction(name, value);
}

std::int32_t Int32(std::int64_t value) {
    return static_cast<std::int32_t>(value);  // cut to 32 bits, as the collector reads them
}

template <class Int>
std::int32_t EntryOr0(const google::protobuf::Map<Int, Int>& map, std::int32_t key) {
    auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

}  // namespace

// An empty clock is replaced here because the stopwatch calls it without checking.
GamePlayPluginLog::GamePlayPluginLog(Clock clock)
    : _stopwatch(clock ? std::move(clock) : Clock(SteadyMilliseconds)) {}

// Drops the time of an earlier part, even when the watch is still running.
void GamePlayPluginLog::Stopwatch::Restart() {
    std::lock_guard lock(mutex_);
    elapsed_ = 0;
    startedAt_ = clock_();
    running_ = true;
}

void GamePlayPluginLog::Stopwatch::Start() {
    std::lock_guard lock(mutex_);
    // A second start must not move startedAt_, or the time since the first start would be lost.
    if (running_) return;
    startedAt_ = clock_();
    running_ = true;
}

// Adds the finished stretch to elapsed_. Started at 100 and stopped at 400, it holds 300; started
// again at 1000 and read at 1200, it gives 500.
void GamePlayPluginLog::Stopwatch::Stop() {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    elapsed_ += clock_() - startedAt_;
    running_ = false;
}

std::int64_t GamePlayPluginLog::Stopwatch::ElapsedMilliseconds() {
    std::lock_guard lock(mutex_);
    // Reading leaves a running watch running, so the first-move time can be taken in mid-play.
    return running_ ? elapsed_ + clock_() - startedAt_ : elapsed_;
}

void GamePlayPluginLog::OnEnter() {
    _stopwatch.Restart();
    _deadEndTimes = 0;
    const auto& links = LevelSessionLinks::Current();
    // Each link is an optional hook; an unset one must be tested before the call and gives the
    // neutral value.
    const std::int32_t loading = links.LoadingMilliSeconds ? links.LoadingMilliSeconds() : 0;
    Logic::Dictionary map = BaseMap();
    map.Set("loading_time", loading);
    map.Set("enter_source",
            links.EnterGamePlayerSource ? links.EnterGamePlayerSource() : std::string("none"));
    map.Set("pre_prop_use_count", links.UsePreGamePropCount ? links.UsePreGamePropCount() : 0);
    map.Set("winning_streak_times", links.LevelWinningStreak ? links.LevelWinningStreak() : 0);
    Send(LevelEnter, map);
    Ab(LevelEnter, loading);
}

void GamePlayPluginLog::OnFirstClick() {
    const std::int32_t firstMove = Int32(_stopwatch.ElapsedMilliseconds());
    Logic::Dictionary map = BaseMap();
    map.Set("first_move_time", firstMove);
    Send(LevelBegin, map);
    Ab(LevelBegin, firstMove);
}

void GamePlayPluginLog::OnHighPressure(bool haveSolution) {
    // Pressure that still has a solution is no dead end and is neither counted nor sent.
    if (haveSolution) return;
    // Raised before sending, so the first dead end of a part reports 1.
    ++_deadEndTimes;
    Logic::Dictionary map = BaseMap();
    map.Set("dead_end_times", _deadEndTimes);
    map.Set("level_progress", GamePlayEventsHelper::GetLevelProgress());
    Send(LevelDeadEnd, map);
}

void GamePlayPluginLog::OnBagFull() {
    const std::int32_t progress = GamePlayEventsHelper::GetLevelProgress();
    Logic::Dictionary map = BaseMap();
    map.Set("level_progress", progress);
    Send(LevelBagFull, map);
    Ab(LevelBagFull, progress);
}

void GamePlayPluginLog::OnWillExit() {
    // Stopped first, so the work of gathering and sending below is not counted as play time.
    _stopwatch.Stop();
    // Whole seconds, rounded down: 61999 ms gives 61.
    const std::int32_t duration = Int32(_stopwatch.ElapsedMilliseconds()) / 1000;
    const PartStatus status = GamePlayEventsHelper::PartStatusNow();
    auto* game = GamePlayEventsHelper::Game();
    auto* bag = GamePlayEventsHelper::Bag();
    auto* tiles = GamePlayEventsHelper::Tiles();
    auto* revive = GamePlayEventsHelper::Revive();
    const auto* statistics = game ? game->LevelStatistics() : nullptr;
    const std::int32_t matches = bag ? bag->GetCorvaneCount() : 0;
    const std::int32_t propUses = game ? game->GetPropUseCount() : 0;
    const bool failed = status == PartStatus::Failed || status == PartStatus::Disaster;
    const auto& links = LevelSessionLinks::Current();

    Logic::Dictionary map = BaseMap();
    // Whatever is neither a success nor one of the two failures is an exit, including the OnGoing
    // reported without a game.
    map.Set("level_status", status == PartStatus::Success ? "pass" : failed ? "fail" : "exit");
    map.Set("level_duration", duration);
    map.Set("level_revive_count", revive ? revive->GetReviveCount() : 0);
    map.Set("bag_tile_change_curve", bag ? bag->GetBagHistory() : std::string());
    map.Set("surface_normal_tile_change_curve", tiles ? tiles->GetNormalTileHistory() : std::string());
    map.Set("bag_tile_dangerous_count", bag ? bag->GetBagTileDangerousCount() : 0);
    map.Set("level_progress", GamePlayEventsHelper::GetLevelProgress());
    map.Set("level_match_count", matches);
    map.Set("prop_use_count", propUses);
    map.Set("golden_tile_get_count", statistics ? statistics->GoldenTileCollect : 0);
    map.Set("golden_tile_total_count", statistics ? statistics->GoldenTileTotal : 0);
    map.Set("coin_get_count", statistics ? statistics->CoinCollectCount : 0);
    const auto* report = tiles ? &tiles->GetLevelPlayData().ReportInfo() : nullptr;
    map.Set("tower_easy_count", report ? report->TowerHelpCount : 0);
    map.Set("tower_hard_count", report ? report->TowerNotHelpCount : 0);
    map.Set("tower_easy_success_count", report ? report->TowerHelpSuccessCount : 0);
    map.Set("tower_hard_success_count", report ? report->TowerNotHelpSuccessCount : 0);
    // The fallback is -1 because 0 would read as a dead end at the very start.
    map.Set("first_dead_end_level_progress",
            links.FirstDeadEndLevelProgress ? links.FirstDeadEndLevelProgress() : -1);
    map.Set("tower_left_percent", GamePlayEventsHelper::GetSurplusTileRatioInTower());
    Send(LevelEnd, map);

    Ab("level_end", duration);
    Ab("level_end_result", status == PartStatus::Success ? 1 : 0);
    Ab("level_end_matches", matches);
    if (failed) {
        Ab("level_fail", 1);
    } else if (status == PartStatus::Success && game && game->CurPartIndex() + 1 == game->GetLevelsCount()) {
        Ab("level_pass", 1);
        const std::int32_t level = LevelManager::Instance().GetCurrentLevelIndex();
        const auto costs = ServerData::Requests::Request::GetLevelCostInfo();
        const auto cost = costs.find(level);
        // A level without a recorded cost reports 0, as do the three figures below when the player
        // state has not started.
        Ab("level_pass_cost", cost == costs.end() ? 0 : cost->second);
        const auto* root = ServerData::Durnel::RootAttr();
        Ab("level_pass_cost_revive", root ? EntryOr0(root->level().per_level_revive(), level) : 0);
        Ab("level_pass_cost_prop", root ? EntryOr0(root->level().per_level_prop_use(), level) : 0);
        Ab("level_pass_cost_life", root ? EntryOr0(root->level().per_level_life_cost_times(), level) : 0);
    }

    const auto* level = game ? game->GetLevelInfo() : nullptr;
    // Sent in addition to level_end, and only for a won coin level.
    if (status == PartStatus::Success && level && level->LevelType() == Level::LevelType::Coin) {
        const char* passType = "other";
        // The first reason that holds wins, so clearing all tiles counts as that even if the tray
        // is full or the time is up. If none holds, "other" stays.
        if (links.LeftTileCount && links.LeftTileCount() == 0)
            passType = collect_all_tile;
        else if (game->IsBagFull())
            passType = bag_full;
        else if (links.IsTimeout && links.IsTimeout())
            passType = timeout;
        Logic::Dictionary bonus{{"level_pass_type", passType}};
        Send(BonusLevelEnd, bonus);
    }
}

void GamePlayPluginLog::ToBackground() {
    _stopwatch.Stop();
}

void GamePlayPluginLog::ToForeground() {
    // Does nothing if the watch is already running, so a foreground report without an earlier
    // background one costs no time.
    _stopwatch.Start();
}

}  // namespace Corvane::Home::Level
