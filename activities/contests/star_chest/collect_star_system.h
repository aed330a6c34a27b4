/*
 * Declares the star chest activity from its constants to its register row. CollectStarLogicScript
 * pairs the record type with the system type, CollectStarConfig supplies the chest rows, and
 * CollectStarSystem joins them behind two faces: the activity framework's trigger interfaces and
 * ICollectStar, which the game calls. The system's answers come from three sources: the state, the
 * last level's figures in _data, and the saved record.
 */
#pragma once
// The star chests (client activity 101, module "zur.activity.collect-star"): active whenever its
// switch is on and the player has reached its start level; the game feeds it the stars of every
// won level (SyncCollectStarData) and claims all filled chests together.
//
//   auto star = std::dynamic_pointer_cast<ICollectStar>(ActivityZurHelper::GetSystemBase(101));
//   star->SyncCollectStarData({level, timeLeft, duration, stars});
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activities/client/activity_core.h"
#include "activities/client/zur_serializable.h"
#include "activities/contests/star_chest/collect_star_data.h"

namespace ActivityCollectStar {

struct CollectStarConst {
    static constexpr std::int32_t CollectStarActivityId = 101;
    // Must equal the name carried by the settlement's popup event, since OnPopupShown compares
    // against it before it clears the last level's stars.
    static constexpr const char* SettlementPopupName = "ArtActivityCollectStarSettlementPrefab";
    // Passed as the second argument of the "gain_assets" action for each chest that has a reward.
    static constexpr const char* ClaimReason = "star_chest";
    static constexpr const char* Address =
        "Packages/zur.activity.collect-star/Assets/Prefab/CollectStar.prefab";
};

// The saved part of the activity, reached through Data. Code that changes it must call MarkDirty
// afterwards, as SyncCollectStarData and ClaimReward do.
class CollectStarRecord final : public ActivityCore::ProtoSerializable<Pb::CollectStarRecord> {};

// The config component: the framework's rows and the chests' PvE rows.
class CollectStarConfig final : public ActivityCore::Core::Config {
public:
    static constexpr const char* ComponentName = "CollectStarConfig";
    void Initialize(const Logic::Object& data) override;
    // Refilled by each Initialize. CollectStarSystem hands the list to its CollectStarData when it
    // starts, so rows are expected to be loaded before that.
    std::vector<ActivityCore::Raw::PveRewardRawMeta> pveRewardRawMetas;
};

// The game's view of the system. The figures of the last level (added stars, progress steps, time,
// duration) last until ClaimReward clears them, and the added stars go earlier, when the
// settlement is shown.
class ICollectStar {
public:
    virtual ~ICollectStar() = default;
    virtual void SyncCollectStarData(const InputDataLevel& input) = 0;
    virtual void Refresh() = 0;
    // None unless Active.
    virtual const ICollectStarData* GetCollectStarData() const = 0;
    virtual Corvane::Activities::ActivityState GetCurActivityState() const = 0;
    virtual bool IsSwitchOn() const = 0;
    // True while Active and the last synced level's stars have not been cleared yet.
    virtual bool IsCollectStar() const = 0;
    virtual bool IsReward() const = 0;
    virtual std::int32_t GetAddStarNum() const = 0;
    virtual std::vector<std::pair<std::int32_t, std::int32_t>> GetAddProgress() const = 0;
    virtual void ClaimReward() = 0;
    // One entry for each filled, unclaimed chest in claim order; it does not look at the state,
    // while IsReward also requires Active.
    virtual std::vector<std::string> GetRewards() const = 0;
    virtual std::int32_t GetTime() const = 0;
    virtual std::int32_t GetLevelDuration() const = 0;
    virtual std::int32_t GetCollectStarNum() const = 0;
};

// Level begin, pass and fail do nothing here: the state is recomputed on coming home, on Refresh
// and with each synced level, and stars come in only through SyncCollectStarData.
class CollectStarSystem final : public ActivityCore::Core::Interface::ISystemBase,
                                public Corvane::Activities::ILevelTrigger,
                                public Corvane::Activities::IBackToHomeTrigger,
                                public Corvane::Activities::IHomeIconClickTrigger,
                                public Corvane::Activities::IPopupShowTrigger,
                                public ICollectStar {
public:
    void Initialize(ActivityCore::Core::Interface::IConfig& config,
                    ActivityCore::IZurSerializable& record) override;
    std::int32_t GetActivityId() const override;
    const ActivityCore::Raw::ActivityBasicRawMeta* GetActivityBasicRawMeta() const override { return basic_; }
    Corvane::Activities::ActivityState GetState() const override { return _state; }
    void AddUpdateCallback(const UpdateCallback& updated) override { _onStateChanged = updated; }
    void RemoveUpdateCallback(const UpdateCallback&) override { _onStateChanged = nullptr; }
    std::int32_t GetUnclaimedRewardCount() const override;

    void UpdateByLevelBegin() override {}
    void UpdateByLevelPass() override {}
    void UpdateByLevelFail() override {}
    void UpdateByBackHome() override { UpdateState(CurrentLevel()); }
    void UpdateByIconPressed() override {}
    void OnPopupShown(const std::string& popupName) override;

    void SyncCollectStarData(const InputDataLevel& input) override;
    void Refresh() override { UpdateState(CurrentLevel()); }
    const ICollectStarData* GetCollectStarData() const override;
    Corvane::Activities::ActivityState GetCurActivityState() const override { return _state; }
    // Also the null check for basic_, on which UpdateState relies before it reads the start level.
    bool IsSwitchOn() const override { return basic_ && basic_->activitySwitch; }
    bool IsCollectStar() const override;
    bool IsReward() const override;
    std::int32_t GetAddStarNum() const override { return _data ? _data->AddStarNum : 0; }
    std::vector<std::pair<std::int32_t, std::int32_t>> GetAddProgress() const override {
        return _data ? _data->AddProgress : std::vector<std::pair<std::int32_t, std::int32_t>>{};
    }
    void ClaimReward() override;
    std::vector<std::string> GetRewards() const override;
    std::int32_t GetTime() const override { return _data ? _data->RemainingTime : 0; }
    std::int32_t GetLevelDuration() const override { return _data ? _data->LevelDuration : 0; }
    // Read straight from the saved record, so the total is available in any state once Initialize
    // has accepted the record.
    std::int32_t GetCollectStarNum() const override { return record_ ? record_->Data.collectstarnum() : 0; }

private:
    void UpdateState(std::int32_t level);
    void ReportActivityComplete(std::int32_t taskIndex, std::int32_t maxTaskIndex) const;
    static std::int32_t CurrentLevel();

    Corvane::Activities::ActivityState _state = Corvane::Activities::ActivityState::NotEnable;
    // Holds a pointer into record_->Data, so the record has to outlive it.
    std::unique_ptr<CollectStarData> _data;
    // Not owned: the object passed to Initialize, kept for marking changes and reading the total.
    CollectStarRecord* record_ = nullptr;
    // Not owned and null until Initialize; it comes from the config, which therefore has to stay
    // alive as long as the system.
    const ActivityCore::Raw::ActivityBasicRawMeta* basic_ = nullptr;
    // Turned on at the end of a start with the switch on; until then ReportActivityComplete sends
    // nothing.
    bool reporting_ = false;
    UpdateCallback _onStateChanged;
};

class CollectStarLogicScript final
    : public ActivityCore::Core::LogicScript<CollectStarRecord, CollectStarSystem> {};

// The module's row of the activity register and its components for view assets.
void RegisterCollectStar();

}  // namespace ActivityCollectStar
