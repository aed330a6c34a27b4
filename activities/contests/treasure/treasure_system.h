#pragma once
// The two treasure events, one design: every won level adds tiles to the event's pool, the pool
// fills a track of tasks in order and each completed task makes its free reward available.
// Deduve Dirurezo (70) counts the golden tiles the player collected and places golden tiles
// into levels on an interval; Revizo Zavavuzi (5) counts every tile of the won level. What
// differs is held in TreasureTraits.
//
//   ActivityTable row -> GoldenTreasureSystem / BountyTreasureSystem (Init after the infos)
//   system.UpdateByLevelPass(model);   // the pool grows, tasks complete, 7002 / 502 is raised
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "activities/contests/pve_event_info.h"
#include "activities/core/activity_reporter.h"
#include "activities/core/pve_system.h"

namespace ArtTile::Outlet {
class IArtTileDoubleBuffPlugin;
}  // namespace ArtTile::Outlet

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::Treasure {

using PVE::IItemCollector;
using PVE::IPveSystem;
using PVE::PveTask;
using ServerLogic::ActivityRelated::BaseActivityReporter;

// The differences between the twins.
struct TreasureTraits {
    ActivityType Type = ActivityType::Unknown;
    // Counts golden tiles, applies the all-collected factor and the double buff, sends the
    // collected act and may place golden tiles; otherwise counts every tile.
    bool Golden = false;
    ActivityUpdateSource ClaimReward = ActivityUpdateSource::Unknown;
    ActivityUpdateSource LevelPass = ActivityUpdateSource::Unknown;
    ActivityUpdateSource DebugCommand = ActivityUpdateSource::Unknown;
    const char* MultiplierKey = "";

    static const TreasureTraits& Golden70();
    static const TreasureTraits& Bounty5();
};

class TreasureReporter final : public BaseActivityReporter {
public:
    explicit TreasureReporter(std::shared_ptr<System::Interface::IInfo> info)
        : BaseActivityReporter(std::move(info)) {}

protected:
    float GetDifficulty() override { return -1; }
    Logic::Dictionary GetUniqueFields() override { return _extra; }

private:
    Logic::Dictionary _extra;
};

// The pool of one treasure event: LeftTiles and TotalTiles of its record.
class TreasureRecordItems final : public IItemCollector {
public:
    explicit TreasureRecordItems(ActivityType type) : type_(type) {}
    std::int32_t LeftItemCount() override;
    std::int32_t CollectedItemCount() override;
    void ChangeItemCount(std::int32_t delta) override;

private:
    ActivityType type_;
};

class TreasureTask final : public PveTask {
public:
    TreasureTask(const ::Corvane::Config::ConfigServerActivityPveRewardRawMeta& row, ActivityType type,
                 std::shared_ptr<BaseActivityReporter> reporter, IItemCollector* record)
        : PveTask(row, static_cast<std::int32_t>(type), std::move(reporter)), _record(record) {}
    // The paid reward of a treasure row is never claimable.
    bool CanClaimIapReward() override { return false; }
    std::int32_t GetLeftCollectItems() override { return _record->LeftItemCount(); }

private:
    IItemCollector* _record;
};

// What the screens and the host read beyond the PvE track (IPveSystem).
class ITreasureSystem : public System::Interface::ISystemResourceRemain,
                        public System::Interface::ILevelGainPreview {};

class TreasureSystem : public PVE::PveSystem<TreasureSystem>,
                       public virtual ITreasureSystem,
                       public Update::ILevelPassUpdate,
                       public System::Interface::ISystemDebug {
public:
    explicit TreasureSystem(const TreasureTraits& traits);
    ~TreasureSystem() override;

    // ISystem
    bool CanReplaceTiles() override;
    void Init() override;
    void Release() override;
    // IPveSystem
    std::int32_t GetTotalKeysCount() override { return _record.CollectedItemCount(); }
    // ISystemResourceRemain
    bool CanCollect() override;
    bool IsCollectTileId(std::int32_t tileId) override;
    std::int32_t GetTileMultiplier(std::int32_t levelType) override;
    // Doubled by the plug-in's state; stores nothing on it.
    std::int32_t GetDoubleCollectNum(std::int32_t collectNum) override;
    // ITreasureSystem
    // What a won level would add, as a preview: the double-buff plug-in keeps no count.
    std::int32_t GetRealAddCount(std::int32_t collected, std::int32_t total, std::int32_t levelType) override;
    // Tiles still needed to finish the track; the gain is capped by it.
    std::int32_t GetRealCollectItemCount(std::int32_t count);
    void UpdateByLevelPass(const LevelPassUpdateModel& model) override;
    void AddItemNumber(std::int32_t number) override;

    // PveSystem
    std::int32_t ActivityType() override { return static_cast<std::int32_t>(traits_.Type); }
    Enums::ActivityState ActivityState() override;
    IItemCollector& Collector() override { return _record; }
    std::shared_ptr<PveTask> CreateTask(
        const ::Corvane::Config::ConfigServerActivityPveRewardRawMeta& row) override;

    const TreasureTraits& Traits() const { return traits_; }

protected:
    void OnInfoUpdated(ActivityUpdateSource source) override;
    void OnSystemUpdatedClaimReward() override { OnSystemUpdated(traits_.ClaimReward); }

private:
    void OnLoopFinished();
    bool TrackFinished() const;
    // `store`: the level pass, which hands the double-buff plug-in the level's count.
    std::int32_t DoubleCollect(std::int32_t collectNum, bool store);
    std::int32_t RealAddCount(std::int32_t collected, std::int32_t total, std::int32_t levelType, bool store);

    const TreasureTraits& traits_;
    std::shared_ptr<PveEvents::PveEventInfo> _activityInfo;
    std::shared_ptr<BaseActivityReporter> _reporter;
    TreasureRecordItems _record;
    ArtTile::Outlet::IArtTileDoubleBuffPlugin* _doubleBuffPlugin = nullptr;
    ActivityUpdateCallback infoCallback_;
    // Cleared at release, so a loop-finish action left on an info does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::Treasure

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::GoldenTreasure {
class IGoldenTreasureSystem : public virtual Treasure::ITreasureSystem {};
class GoldenTreasureSystem final : public Treasure::TreasureSystem, public IGoldenTreasureSystem {
public:
    GoldenTreasureSystem() : TreasureSystem(Treasure::TreasureTraits::Golden70()) {}
};
}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::GoldenTreasure

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::BountyTreasure {
class IBountyTreasureSystem : public virtual Treasure::ITreasureSystem {};
class BountyTreasureSystem final : public Treasure::TreasureSystem, public IBountyTreasureSystem {
public:
    BountyTreasureSystem() : TreasureSystem(Treasure::TreasureTraits::Bounty5()) {}
};
}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::BountyTreasure
