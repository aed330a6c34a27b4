#pragma once
// The device-side rules of the user survey (activity type 30): which surveys must be
// downloaded, which survey the fixed entrance offers and until when, and which survey pops up
// after a level or a story scene. Per survey the player state keeps a status and the number of
// answered questions; they change only through the four survey actions, which reach this
// system through the activity manager (row 9 of its table, RegisterUserSurveyActivity).
//
//   auto system = std::make_shared<UserSurveySystem>();
//   system->Init();
//   for (const SurveyMeta& meta : system->GetNeedDownloadSurveys()) ...
//
// Main thread only, including the tick callback.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_interfaces.h"
#include "core/timer/local_date_time.h"
#include "state/config/server_tables.h"
#include "state/rules/reward2.h"

namespace Corvane::UserSurvey {

using SurveyChance = Config::SurveyChance;
using SurveyRow = Config::ConfigServerSurveyRawMeta;
using SurveyRowPtr = std::shared_ptr<const SurveyRow>;

inline constexpr std::int32_t UserSurveyActivityType = 30;
// The update source the entrance icon listens for.
inline constexpr std::int32_t UserSurveyTaskChanged = 3000;

enum class UserSurveyStatus : std::int32_t { Unknown = 0, DownloadSuccess = 1, Finish = 2 };

struct SurveyMeta {
    std::int32_t SurveyId = 0;
    std::string SurveyJsonId;
    std::optional<ServerData::Model::Reward2> Reward;
    std::int32_t SurveyChance = 0;
    std::int32_t SurveyChanceParam = 0;
};

// The row's reward; none for the basic survey and for a text that does not parse (logged).
std::optional<ServerData::Model::Reward2> GetReward(const SurveyRow& row);

// The survey record of the player state (activity record 30). A missing id reads as 0.
class UserSurveyRecord {
public:
    UserSurveyRecord() = delete;
    static UserSurveyStatus GetStatus(std::int32_t surveyId);
    static std::int32_t GetFinishedCount(std::int32_t surveyId);
    // Tracked writes: an action that throws sets them back.
    static void SetStatus(std::int32_t surveyId, UserSurveyStatus status);
    static void SetFinishedCount(std::int32_t surveyId, std::int32_t count);
};

namespace ActivityInterface = ServerData::Requests::ActivityRelated::System::Interface;
namespace ActivityUpdate = ServerData::Requests::ActivityRelated::Update;
using ServerData::Requests::ActivityRelated::ActivityUpdateCallback;

// The activity's info: Active while its meta (the type-30 activity row) is switched on; an info
// made without the manager follows its own switch.
class UserSurveyInfo : public ActivityInterface::IInfo {
public:
    explicit UserSurveyInfo(bool switchOn = true) : switchOn_(switchOn) {}
    bool IsActive() const { return GetState() == ActivityInterface::ActivityState::Active; }
    void SetSwitchOn(bool on) { switchOn_ = on; }

    void Init(std::shared_ptr<const ActivityInterface::ActivityMeta> meta) override {
        meta_ = std::move(meta);
    }
    std::shared_ptr<const ActivityInterface::ActivityMeta> GetMeta() const override { return meta_; }
    std::shared_ptr<ActivityInterface::LoopInfo> GetLoopInfo() const override { return nullptr; }
    ActivityInterface::ActivityState GetState() const override;
    void AddUpdateCallback(const ActivityUpdateCallback&) override {}
    void RemoveUpdateCallback(const ActivityUpdateCallback&) override {}
    std::int32_t GetRepeatJoinCount() const override { return 1; }

private:
    bool switchOn_;
    std::shared_ptr<const ActivityInterface::ActivityMeta> meta_;
};

// The window of a FixedEntrance row; none for an empty StartTime. A StartTime that is not eight
// digits of a real date is logged and starts on 2023-01-01.
struct SurveyWindow {
    core::LocalDateTime Start;
    core::LocalDateTime End;
    bool Holds(core::LocalDateTime moment) const { return Start <= moment && moment < End; }
};
std::optional<SurveyWindow> WindowOf(const SurveyRow& row);

class ISurveyTask {
public:
    virtual ~ISurveyTask() = default;
    virtual std::optional<SurveyMeta> GetValidSurvey() = 0;
    virtual std::vector<SurveyMeta> GetNeedDownloadSurveys() = 0;
};

class IFixedEntranceSurveyTask : public ISurveyTask {
public:
    // The end of the current survey's window; now without one.
    virtual core::LocalDateTime GetEndTime() = 0;
    virtual std::int32_t GetFinishedQuestionCount(std::int32_t surveyId) = 0;
    // Replaces the earlier change action.
    virtual void AddSurveyChanged(std::function<void()> action) = 0;
    virtual void RemoveSurveyChanged() = 0;
};

class IFixedEntranceSurveyTaskUpdate {
public:
    virtual ~IFixedEntranceSurveyTaskUpdate() = default;
    virtual void UpdateValidSurvey() = 0;
};

class IAutoPopSurveyTaskUpdate {
public:
    virtual ~IAutoPopSurveyTaskUpdate() = default;
    virtual void UpdateByLevelFinish() = 0;
    virtual void UpdateByStoryFinish(std::int32_t finishedStorySceneCount) = 0;
    virtual void UpdateByGuideShow() = 0;
};

using ChanceTable = std::map<SurveyChance, std::vector<SurveyRowPtr>>;

// The enabled rows by chance, each list in its offer order.
ChanceTable BuildChanceTable(const std::vector<SurveyRowPtr>& rows);

class FixedEntranceSurveyTask final : public IFixedEntranceSurveyTask, public IFixedEntranceSurveyTaskUpdate {
public:
    // Runs the search at once.
    FixedEntranceSurveyTask(std::shared_ptr<UserSurveyInfo> info, std::vector<SurveyRowPtr> rows);
    ~FixedEntranceSurveyTask() override;
    FixedEntranceSurveyTask(const FixedEntranceSurveyTask&) = delete;
    FixedEntranceSurveyTask& operator=(const FixedEntranceSurveyTask&) = delete;

    std::optional<SurveyMeta> GetValidSurvey() override;
    std::vector<SurveyMeta> GetNeedDownloadSurveys() override;
    core::LocalDateTime GetEndTime() override;
    std::int32_t GetFinishedQuestionCount(std::int32_t surveyId) override;
    void AddSurveyChanged(std::function<void()> action) override { changed_ = std::move(action); }
    void RemoveSurveyChanged() override { changed_ = nullptr; }
    void UpdateValidSurvey() override { FindOutValidSurvey(); }

    void FindOutValidSurvey();
    void TimerTick(core::LocalDateTime now);

private:
    void StopTick();

    std::shared_ptr<UserSurveyInfo> info_;
    std::vector<SurveyRowPtr> rows_;
    SurveyRowPtr current_;
    std::function<void()> changed_;
    bool ticking_ = false;
};

class AutoPopSurveyTaskUpdate final : public ISurveyTask, public IAutoPopSurveyTaskUpdate {
public:
    explicit AutoPopSurveyTaskUpdate(ChanceTable table) : table_(std::move(table)) {}

    std::optional<SurveyMeta> GetValidSurvey() override;
    std::vector<SurveyMeta> GetNeedDownloadSurveys() override;
    void UpdateByLevelFinish() override { pending_ = SurveyChance::LevelFinish; }
    void UpdateByStoryFinish(std::int32_t count) override {
        pending_ = SurveyChance::StoryFinish;
        storyCount_ = count;
    }
    void UpdateByGuideShow() override { pending_ = SurveyChance::Basic; }
    SurveyChance PendingChance() const { return pending_; }

private:
    bool ValidAtChance(const SurveyRow& row) const;

    ChanceTable table_;
    SurveyChance pending_ = SurveyChance::Unknown;
    std::int32_t storyCount_ = 0;
};

class IUserSurveySystem {
public:
    virtual ~IUserSurveySystem() = default;
    virtual std::vector<SurveyMeta> GetNeedDownloadSurveys() = 0;
    virtual IFixedEntranceSurveyTask* GetFixedEntranceSurveyTask() = 0;
    virtual ISurveyTask* GetAutoPopSurveyTask() = 0;
};

class UserSurveySystem final : public IUserSurveySystem,
                               public ActivityInterface::ISystem,
                               public ActivityUpdate::ILevelPassUpdate,
                               public ActivityUpdate::IBackToHomeUpdate,
                               public ActivityUpdate::IStorySceneFinishedUpdate,
                               public ActivityUpdate::IUserSurveyAutoPopGuideShowUpdate,
                               public ActivityUpdate::IUserSurveyDownloadFinishUpdate,
                               public ActivityUpdate::IUserSurveyJsonParseErrorUpdate,
                               public ActivityUpdate::IUserSurveyQuestionFinishUpdate {
public:
    using UpdateCallback = std::function<void(std::int32_t source)>;

    explicit UserSurveySystem(std::shared_ptr<UserSurveyInfo> info = std::make_shared<UserSurveyInfo>())
        : info_(std::move(info)) {}

    std::vector<SurveyMeta> GetNeedDownloadSurveys() override;
    IFixedEntranceSurveyTask* GetFixedEntranceSurveyTask() override { return fixed_.get(); }
    ISurveyTask* GetAutoPopSurveyTask() override { return auto_.get(); }
    std::int32_t GetUnclaimedRewardCount() override { return 0; }
    // Returns a token for RemoveUpdateCallback.
    int AddUpdateCallback(UpdateCallback callback);
    void RemoveUpdateCallback(int token);
    void AddUpdateCallback(const ActivityUpdateCallback& callback) override {
        activityCallbacks_.Add(callback);
    }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) override {
        activityCallbacks_.Remove(callback);
    }
    bool CanReplaceTiles() override { return false; }

    // Reads "config_server_survey" and the record; call once. Under the activity manager it
    // takes the manager's survey info.
    void Init() override;
    void UpdateByLevelPass();
    void UpdateByLevelPass(const ServerData::Requests::ActivityRelated::LevelPassUpdateModel&) override {
        UpdateByLevelPass();
    }
    void UpdateByBackToHome() override;
    void UpdateByStoryFinished(std::int32_t finishedStorySceneCount) override;
    void UpdateByQuestionFinished(std::int32_t surveyId, std::int32_t finished, std::int32_t total) override;
    void UpdateByUserSurveyDownloadFinish(std::int32_t surveyId) override;
    void UpdateByUserSurveyError(std::int32_t surveyId) override;
    void UpdateByUserSurveyAutoPopGuideShow() override;

    UserSurveyStatus GetSurveyStatus(std::int32_t surveyId) const {
        return UserSurveyRecord::GetStatus(surveyId);
    }
    void RecordSurveyStatus(std::int32_t surveyId, UserSurveyStatus status) {
        UserSurveyRecord::SetStatus(surveyId, status);
    }
    std::int32_t GetSurveyQuestionFinishCount(std::int32_t surveyId) const {
        return UserSurveyRecord::GetFinishedCount(surveyId);
    }
    bool SwitchOn() const { return switch_; }
    const UserSurveyInfo& Info() const { return *info_; }
    AutoPopSurveyTaskUpdate* AutoTask() const { return auto_.get(); }
    FixedEntranceSurveyTask* FixedTask() const { return fixed_.get(); }

private:
    void RaiseUpdate(std::int32_t source);

    std::shared_ptr<UserSurveyInfo> info_;
    ChanceTable table_;
    std::unique_ptr<FixedEntranceSurveyTask> fixed_;
    std::unique_ptr<AutoPopSurveyTaskUpdate> auto_;
    bool switch_ = false;
    std::map<int, UpdateCallback> callbacks_;
    int nextToken_ = 1;
    ServerData::Requests::ActivityRelated::ActivityUpdateCallbacks activityCallbacks_;
};

// Fills row 9 of the activity table with the survey's info, record and system.
void RegisterUserSurveyActivity();

}  // namespace Corvane::UserSurvey
