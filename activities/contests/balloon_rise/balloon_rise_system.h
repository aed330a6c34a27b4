#pragma once
// Rerired Edor (activity 7): a win streak up a ladder of tasks. While it runs every won level
// adds one key (never more than the ladder still needs), a lost level wipes the keys gathered
// toward the task under way, and each completed task makes its free reward claimable. Claiming
// the last reward of a finished ladder completes the event.
//
//   system.UpdateByLevelPass(model);      // snapshot, one key, ladder update, 702
//   auto shown = system.GetLevelShowTask(); // what the level popups show (before the result)
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "activities/contests/pve_event_info.h"
#include "activities/core/activity_reporter.h"
#include "activities/core/pve_system.h"
#include "state/rules/reward2.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::BalloonRise {

using PVE::IItemCollector;
using PVE::PveTask;
using ServerLogic::ActivityRelated::BaseActivityReporter;

// The task under way as the level popups show it, taken before a level's result is applied.
struct BalloonRiseClientTaskData {
    std::int32_t NoxProgress = 0;
    std::int32_t MaxProgress = 0;
    Model::Reward2 ShowReward;
    bool Claimed = false;
};

class BalloonRiseReporter final : public BaseActivityReporter {
public:
    explicit BalloonRiseReporter(std::shared_ptr<System::Interface::IInfo> info)
        : BaseActivityReporter(std::move(info)) {}

protected:
    float GetDifficulty() override { return -1; }
    Logic::Dictionary GetUniqueFields() override { return {}; }
};

// LeftKeys and TotalKeys of the record.
class BalloonRiseRecordKeys final : public IItemCollector {
public:
    std::int32_t LeftItemCount() override;
    std::int32_t CollectedItemCount() override;
    void ChangeItemCount(std::int32_t delta) override;
};

class BalloonRiseTask final : public PveTask {
public:
    BalloonRiseTask(const ::Corvane::Config::ConfigServerActivityPveRewardRawMeta& row,
                    std::shared_ptr<BaseActivityReporter> reporter, IItemCollector* record)
        : PveTask(row, static_cast<std::int32_t>(ActivityType::BalloonRise), std::move(reporter)),
          _record(record) {}
    bool CanClaimIapReward() override { return false; }
    std::int32_t GetLeftCollectItems() override { return _record->LeftItemCount(); }

private:
    IItemCollector* _record;
};

class IBalloonRiseSystem : public System::Interface::ILevelGainPreview {
public:
    virtual bool ListPopupHasAutoShowed() = 0;
    virtual void ListPopupRecordAutoShow() = 0;
    // None unless the event is Active.
    virtual std::optional<BalloonRiseClientTaskData> GetLevelShowTask() = 0;
};

class BalloonRiseSystem final : public PVE::PveSystem<BalloonRiseSystem>,
                                public IBalloonRiseSystem,
                                public Update::ILevelPassUpdate,
                                public Update::ILevelFailUpdate,
                                public Update::IBackToHomeUpdate {
public:
    ~BalloonRiseSystem() override;

    bool ListPopupHasAutoShowed() override;
    void ListPopupRecordAutoShow() override;
    std::int32_t GetPassLevelKeyCount(std::int32_t levelType) override;
    std::optional<BalloonRiseClientTaskData> GetLevelShowTask() override;
    std::int32_t GetTotalKeysCount() override { return _record.CollectedItemCount(); }

    void Init() override;
    void Release() override;
    void ClaimReward(std::int32_t taskId, std::int32_t rewardId) override;
    void UpdateByLevelPass(const LevelPassUpdateModel& model) override;
    void UpdateByLevelFail(const LevelFailUpdateModel* model) override;
    void UpdateByBackToHome() override;

    std::int32_t ActivityType() override {
        return static_cast<std::int32_t>(ActivityRelated::ActivityType::BalloonRise);
    }
    Enums::ActivityState ActivityState() override;
    IItemCollector& Collector() override { return _record; }
    std::shared_ptr<PveTask> CreateTask(
        const ::Corvane::Config::ConfigServerActivityPveRewardRawMeta& row) override;

protected:
    void OnInfoUpdated(ActivityUpdateSource source) override;
    void OnSystemUpdatedClaimReward() override {
        OnSystemUpdated(ActivityUpdateSource::BalloonRiseClaimReward);
    }

private:
    void ResetLastLevelShowTask();
    void OnLoopFinished();

    std::shared_ptr<BalloonRiseInfo> _info;
    std::shared_ptr<BaseActivityReporter> _reporter;
    BalloonRiseRecordKeys _record;
    std::optional<BalloonRiseClientTaskData> _lastShowTask;
    ActivityUpdateCallback infoCallback_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::BalloonRise
