#pragma once
// The race statistics module: per activity, the races started, won and lost over the player's
// lifetime and in the current loop, and the current streak of equal results. The module asset
// "Packages/zur.activity.race.stats/Assets/Prefab/ActivityRaceStats.prefab" carries the logic
// script; its open adds the saver and the two systems to its data object. Every update marks the
// record changed, so the saver writes it at the end of that frame. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "activities/i_activity_race_stats_logic_script.h"
#include "activities/race_stats/race_stats_data.pb.h"
#include "engine/behaviour.h"
#include "engine/component.h"
#include "modules/host/auto_saver.h"

namespace engine {
class GameObject;
}

namespace ActivityRaceStats {

struct Const {
    static constexpr const char* StartupParamTileDurnelComponentType = "tile_durnel_type";
    static constexpr const char* SaveKey = "ZurKey_ActivityRaceStatsData";
};

// One activity's statistics, as read at the time it was asked for.
class RaceRecord final : public Corvane::Activities::IRaceRecordGetter {
public:
    static constexpr std::int32_t StatusWin = 1;
    static constexpr std::int32_t StatusFail = 0;

    explicit RaceRecord(Pb::RaceRecord data) : _data(std::move(data)) {}
    std::int32_t ActivityId() const override { return _data.activityid(); }
    std::int32_t LtRaceCount() const override { return _data.ltracecount(); }
    std::int32_t LtWinCount() const override { return _data.ltwincount(); }
    std::int32_t LtFailCount() const override { return _data.ltfailcount(); }
    std::int32_t LoopRaceCount() const override { return _data.loopracecount(); }
    std::int32_t LoopWinCount() const override { return _data.loopwincount(); }
    std::int32_t LoopFailCount() const override { return _data.loopfailcount(); }
    std::int32_t LtContinuousStatus() const override { return _data.ltcontinuousstatus(); }
    std::int32_t LtContinuousCount() const override { return _data.ltcontinuouscount(); }
    bool IsInRace() const override { return _data.isinrace(); }

private:
    Pb::RaceRecord _data;
};

// The saved statistics: one record per activity id.
class UserData final : public ZurTile::DataSave::ProtoRecord<Pb::UserData> {
public:
    // Fills the members a stored record lacks, so every member is written again.
    void Init() override;
    // The activity's record, made with every count 0 (and the data marked changed) when missing.
    Pb::RaceRecord& GetOrCreate(std::int32_t activityId);
};

class DataSaver final : public ZurTile::DataSave::AutoSaver<UserData> {
public:
    std::string SaveKey() const override { return Const::SaveKey; }
};

// The one writer of the statistics. Activity ids of 0 or less are ignored.
class DataManageSystem final : public engine::Component,
                               public Corvane::Activities::IActivityRaceChangeObserver {
public:
    void Bind(UserData& userData) { _userData = &userData; }
    void OnLoopStart(std::int32_t activityId) override;
    void OnRaceStart(std::int32_t activityId) override;
    void OnRaceEnd(std::int32_t activityId, bool win) override;

private:
    UserData* _userData = nullptr;
};

class DataQueryService final : public engine::Component, public Corvane::Activities::IDataQueryService {
public:
    void Bind(UserData& userData) { _userData = &userData; }
    std::vector<std::shared_ptr<const Corvane::Activities::IRaceRecordGetter>> GetAllRecords() const override;
    // Creates the record when missing; (false, 0) for an activity id of 0 or less.
    std::pair<bool, std::int32_t> GetRecentlyRaceInfo(std::int32_t activityId) const override;
    // Creates the record when missing; none for an activity id of 0 or less.
    std::shared_ptr<const Corvane::Activities::IRaceRecordGetter> GetRecord(
        std::int32_t activityId) const override;

private:
    UserData* _userData = nullptr;
};

class ActivityRaceStatsLogicScript final : public engine::Behaviour,
                                           public Corvane::Activities::IActivityRaceStatsLogicScript {
public:
    // The component's type name in the module asset.
    static constexpr const char* ComponentName = "ActivityRaceStatsLogicScript";
    // Makes the component known to view assets.
    static void Register();

    // The children, by name, that take the handed attribute store and the data components;
    // made when the asset lacks them.
    std::string dependenceGoName = "Dependence";
    std::string dataLogicGoName = "DataLogic";

    // Adds the attribute store of the type under "tile_durnel_type" (std::invalid_argument
    // without one), loads the saver through it and binds the two systems; yields once.
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
    Corvane::Activities::IActivityRaceChangeObserver* RaceChangeObserver() override { return _dataManage; }
    Corvane::Activities::IDataQueryService* GetStatsService() override { return _dataQueryService; }

private:
    engine::GameObject& Child(const std::string& name);

    DataQueryService* _dataQueryService = nullptr;
    DataManageSystem* _dataManage = nullptr;
};

}  // namespace ActivityRaceStats
