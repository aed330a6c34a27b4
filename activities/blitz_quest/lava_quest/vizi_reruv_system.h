#pragma once
// The lava race: sign up within a loop, then win seven levels in a row against a field that
// shrinks after each won level; a lost level ends the run and the winners share the coin pot.
//
// ViziReruvSystem sits on the second-generation race base; the launcher routes the level
// results, the return home, the start button and the shown popups to it. The screens read it
// through IViziReruv. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_records.h"
#include "activities/client/pvp_state_base.h"

namespace ActivityViziReruv {

using ActivityCore::Enum::ActivityStateV2;
// A uniform integer from `min` inclusive to `max` exclusive.
using RandomRange = std::function<std::int32_t(std::int32_t min, std::int32_t max)>;

class IViziReruv {
public:
    virtual ~IViziReruv() = default;
    virtual ActivityStateV2 GetCurActivityState() const = 0;
    virtual bool CanShowSignUpPopup() const = 0;
    virtual bool CanShowRacingPopup() const = 0;
    virtual bool CanShowSettlingPopup() const = 0;
    virtual bool CanShowRetainIcon() const = 0;
    virtual const ActivityCore::ActivityLoopInfo* GetCurLoopInfo() const = 0;
    virtual std::shared_ptr<const IViziReruvDetailData> GetViziReruvDetailData() const = 0;
    virtual std::int32_t GetSettlingResult() const = 0;
    virtual std::int32_t GetWonCount() const = 0;
    virtual std::int32_t GetWinCountLimit() const = 0;
};

// Where the race asks whether its art is on the device (the icon asset of "art.lava.quest").
class IViziReruvArt {
public:
    virtual ~IViziReruvArt() = default;
    // Starts the download when needed; empty when the art ships with the game.
    virtual std::string PreloadIcon() = 0;
    // Empty when the art ships with the game.
    virtual std::string IconPath() = 0;
    virtual bool IsDownloaded(const std::string& path) = 0;
    virtual void OnDownloaded(const std::string& path, std::function<void()> action) = 0;
};

// The host's art service over the game's second host API; none without it.
std::shared_ptr<IViziReruvArt> HostArt();

// The step maths of a race.
class RacingState {
public:
    using Bots = ViziReruvRaceRecord::Bots;

    RacingState(ActivityCore::V2::LifeInfoRecord& life, ActivityCore::V2::RaceCommonRecord& common,
                ViziReruvRaceRecord& race, const ViziReruvConfig& config, RandomRange random)
        : life_(life), common_(common), race_(race), config_(config), random_(std::move(random)) {}

    bool CanShowSuccessPopup() const { return race_.GetCurProgress() < race_.GetNextProgress(); }
    bool IsProgressFullAfterLevelPass() const { return race_.GetNextProgress() > 6; }

    void InitRacingInfo();
    void CalculateNextStepInfo();

    // Players left after `nextStep`: between 1 and the count before the step.
    static std::int32_t GetNextPlayerCount(std::int32_t nextStep, float difficulty,
                                           std::int32_t totalLevelCost,
                                           const std::vector<std::int32_t>& stepPlayerCountList,
                                           const ViziReruvConfig& config, const RandomRange& random);
    static float GetTempA(std::int32_t totalLevelCost, float difficulty);
    // The difficulty of the n-th race started (n counts this race).
    static float GetCurDifficulty(std::int32_t raceCount, const ViziReruvConfig& config);
    // 30 bots with distinct names, numbered ("Sam 2") when the names run short.
    static Bots CreateStartViziReruvBots(const std::vector<std::string>& localNames,
                                         const RandomRange& random);
    // (fail bots, survivors)
    static std::pair<Bots, Bots> CalculateNextStepBots(std::int32_t curStepBotCount,
                                                       std::int32_t nextStepBotCount, const Bots& curStepBots,
                                                       const RandomRange& random);

private:
    ActivityCore::V2::LifeInfoRecord& life_;
    ActivityCore::V2::RaceCommonRecord& common_;
    ViziReruvRaceRecord& race_;
    const ViziReruvConfig& config_;
    RandomRange random_;
};

class ViziReruvSystem final : public ActivityCore::V2::PvpStateBase,
                              public Corvane::Activities::ILevelTrigger,
                              public Corvane::Activities::IBackToHomeTrigger,
                              public Corvane::Activities::IPopupShowTrigger,
                              public Corvane::Activities::IStartClickTrigger,
                              public IViziReruv {
public:
    ViziReruvSystem();

    // Tests: the race's one random source.
    void SetRandom(RandomRange random) { random_ = std::move(random); }
    // Tests: the art service every race asks; none puts the host's back.
    static void SetArtForTests(std::shared_ptr<IViziReruvArt> art);

    void UpdateByLevelBegin() override {}
    void UpdateByLevelPass() override;
    void UpdateByLevelFail() override;
    void UpdateByBackHome() override;
    void OnStartClick() override;
    void OnPopupShown(const std::string& popupName) override;

    ActivityStateV2 GetCurActivityState() const override { return State(); }
    bool CanShowSignUpPopup() const override;
    bool CanShowRacingPopup() const override;
    bool CanShowSettlingPopup() const override { return State() == ActivityStateV2::Settling; }
    bool CanShowRetainIcon() const override { return State() == ActivityStateV2::Racing; }
    const ActivityCore::ActivityLoopInfo* GetCurLoopInfo() const override;
    std::shared_ptr<const IViziReruvDetailData> GetViziReruvDetailData() const override;
    std::int32_t GetSettlingResult() const override;
    std::int32_t GetWonCount() const override;
    std::int32_t GetWinCountLimit() const override;

    // What the level screens and the difficulty pick read: (current progress, current players).
    bool HasDetailData() const override;
    std::pair<std::int32_t, std::int32_t> GetCurrentProgress() const override;

    const ViziReruvRecord* Record() const { return record_; }
    ViziReruvRecord* Record() { return record_; }

protected:
    void OnStateDidChangeFromClosingToEnrolling() override;
    void OnStateWillChangeFromEnrollingToClosing() override;
    void OnStateWillChangeFromEnrollingToRacing() override;
    void OnStateDidChangeFromEnrollingToRacing() override;
    void OnStateWillChangeFromRacingToSettling(const std::string& source) override;
    void OnStateDidChangedFromRacingToSettling(const std::string& source) override;
    void OnStateWillChangeFromSettlingToClosing() override;
    void OnStateWillChangeFromSettlingToEnrolling() override;
    void OnStateDidChangeFromSettlingToEnrolling() override;
    void InitConfigAndRecord(ActivityCore::Core::Interface::IConfig& config,
                             ActivityCore::IZurSerializable& record) override;
    bool IsConfigValid() const override;
    void OnStateLoadedWhenColdStart() override;
    void InitFinish() override;
    const ActivityCore::Core::Config& GetConfig() const override;
    ActivityCore::V2::StateRecord& StateRecorder() override { return record_->StateRecord; }
    ActivityCore::V2::TimeRecord& TimeRecorder() override { return record_->TimeRecord; }
    ActivityCore::V2::LifeInfoRecord& LifeTimeRecorder() override { return record_->LifeInfoRecord; }
    ActivityCore::V2::SingleLoopRecord& SingleLoopRecorder() override { return record_->SingleLoopRecord; }
    void OnLoopTimeOver() override;

private:
    enum class ArtUse { Preload, Path };
    // Runs `update` when the art is on the device; a level result starts its download.
    void WhenArtReady(ArtUse use, void (ViziReruvSystem::*update)());
    void UpdateStateByLevelPass();
    void UpdateStateByLevelFail();
    void UpdateStateByBackHome();
    void MakeRacingState();
    std::int32_t LoopId() const;
    void EmitRootEvent(const char* name, std::optional<bool> isWin) const;
    void ReportRaceStart() const;
    void ReportRaceEnd(const std::string& source) const;

    ViziReruvConfig* config_ = nullptr;
    ViziReruvRecord* record_ = nullptr;
    bool enrolling_ = false;
    std::unique_ptr<RacingState> racing_;
    bool settling_ = false;
    RandomRange random_;
    ActivityCore::Core::Config emptyConfig_;
};

class ViziReruvLogicScript final : public ActivityCore::Core::LogicScript<ViziReruvRecord, ViziReruvSystem> {
};

// The event's system as IViziReruv; null while none runs.
std::shared_ptr<IViziReruv> GetViziReruv();

// Makes the logic script and the config component known to view assets and adds the event's
// register row (its module asset and its six tuning keys).
void RegisterViziReruv();

}  // namespace ActivityViziReruv
