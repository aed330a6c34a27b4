#pragma once
// The ball blitz race: a win-streak collection race inside a loop of the loop service. The first
// won level of an open loop joins it; every won level adds its items times the streak step (the
// step rises with each win, a lost or quit level sets it back), toward the loop's milestones and
// a leaderboard against the bot service's opponents. A race past its end waits, Expired, until
// its final popup pays the place and clears it. Sits on the module asset after the collect
// plug-in; main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "activities/blitz_quest/ball_blitz/views/divo_varuv_view_records.h"
#include "activities/pvp/bot_data_logic.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/configs/activity_loop_service.h"
#include "modules/host/i_tile_reward.h"
#include "modules/tile_acts/zur_tile_game_acts.h"

namespace ZurActivityDivoVaruv {

class DivoVaruvCollectItemPlugin;

class DivoVaruvMainLogic final : public engine::Behaviour {
public:
    using Loop = ZurActivityLoopInterface::ActivityLoop;
    using Task = ZurActivityLoopInterface::Task;
    using Context = std::shared_ptr<Zur::IZurContext>;
    using LoopResult = std::function<void(std::exception_ptr error, std::optional<Loop> loop)>;
    using PvpRewardData = ZurActivityDivoVaruvInterface::PvpRewardData;
    using RankingData = ArtActivityDivoVaruv::Def::RankingData;

    static constexpr const char* EventActivityLoopStart = "EventActivityLoopStart";
    static constexpr const char* EventActivityRaceStart = "EventActivityRaceStart";
    static constexpr const char* EventActivityRaceEnd = "EventActivityRaceEnd";
    static constexpr std::int32_t MaxRewardRank = 10;

    bool NeedColdStartShowStartPage = false;
    // Told at the end of every race clean-up; the home icon sets it.
    std::function<void()> RefreshAction;

    // True once the start's loop lookups and state check have run.
    bool Started() const { return started_; }

    // Act handlers.
    engine::Routine OnHotStart(Context ctx);
    engine::Routine OnLevelEndAction(Context ctx, Zur::ZurActTileLevelEnd act);
    engine::Routine OnLevelIndexChange(Context ctx);
    engine::Routine OnLevelClickAction(Context ctx);

    void CheckDivoVaruv(Context ctx, const std::optional<Loop>& loop);
    void JoinToActivity(const Loop& loop);
    // Clears a finished race; a race already cleared is left alone.
    void ActivityEnd();

    const std::optional<Loop>& GetCurAvailableLoop() const { return mCurLoop; }
    const std::optional<Loop>& GetConfigLoop() const { return mConfigLoop; }
    engine::Routine GetCurAvailableLoop(LoopResult onResult, Context ctx);
    engine::Routine GetDivoVaruvLoop(LoopResult onResult, Context ctx);
    bool CheckActivityAvailable() const;
    // A joined race whose stored times say it is over; times that do not read count as over.
    bool CheckJoinedActivityFinished() const;
    QxFramework::DateTime GetActivityStartTime() const;
    QxFramework::DateTime GetActivityEndTime() const;

    // Milestones, leaderboard and rewards.
    DivoVaruvTaskState GetPveState(std::int32_t id) const;
    bool CheckHasPve() const;
    std::int32_t GetMaxTaskIndex() const;
    std::int32_t GetCompleteTaskIndex() const;
    std::shared_ptr<const Task> GetCurPveTask() const;
    std::shared_ptr<const Task> GetLastPveTask() const;
    std::vector<std::shared_ptr<const Task>> GetLastToCurPveTaskList() const;
    std::int32_t GetCurPveHasCount() const;
    bool GetEndPveTaskFinishedState() const;
    // The rank rows' reward of a place from 1 to 10; an empty row otherwise.
    PvpRewardData GetPvpRewardDataByRank(std::int32_t rank) const;
    std::vector<RankingData> GetRankingData();
    void CheckReward(Context ctx);
    void CheckPveAllTaskEndAndReport(Context ctx);

    engine::Routine GetShowPveReward();
    engine::Routine GetShowPvpReward();
    // Grants first, then shows the host's reward popup; a popup that fails still leaves it paid.
    engine::Routine ClaimReward(std::string rewardStr, std::string reason);

    void ReportActivityTaskGetReward(std::int32_t loopId, std::int32_t taskIndex, std::int32_t maxTaskIndex,
                                     std::int32_t rewardType, std::int32_t rank);

    // What the bot service asks of the race.
    std::int32_t GetUserItemNumber() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    class BotBridge;

    engine::Routine ColdStart();
    engine::Routine CheckLoopAndState(Context ctx);
    void AddCollectItem(Context ctx, const Zur::ZurActTileLevelEnd& act);
    void ClearActivityData();
    std::int32_t GetConfigAddKeyCount(Zur::LevelType levelType) const;
    std::int32_t GetPvpRatio() const;
    void HandleLuaStateChange();
    void Emit(const char* event) const;
    void Log(const std::string& eventName, Logic::Dictionary values) const;
    void SendTaskBegin(std::int32_t taskIndex, std::int32_t loopId, std::int32_t maxTaskIndex) const;
    void SendTaskEnd(std::int32_t taskIndex, std::int32_t loopId, std::int32_t reason,
                     std::int32_t maxTaskIndex, std::int32_t rank) const;
    Logic::Dictionary RaceValues(std::int32_t taskIndex) const;
    DivoVaruvCollectItemPlugin* CollectPlugin();
    static ZurActivityBot::IBotService* BotService();
    std::int32_t ActivityType() const;
    bool Enabled() const;

    std::optional<Loop> mCurLoop;
    std::optional<Loop> mConfigLoop;
    std::vector<Zur::Unsubscribe> _cancelActionList;
    std::shared_ptr<BotBridge> bots_;
    bool started_ = false;
};

}  // namespace ZurActivityDivoVaruv
