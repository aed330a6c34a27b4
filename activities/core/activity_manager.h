#pragma once
// The on-device registry and event hub of the activities: for every activity type one info
// (where it stands in its loop), one record (its saved state) and one system (its rules), built
// from the activity table at every Init. The player-state actions drive it through the
// activities' update slot; the requests facade reads it through the activities' query slot
// (Install puts it in both).
//
//   ActivityManager::Install();
//   Request::LaunchActivitySystems(botTuning, config);     // Init, then TryUpdateInfo
//   auto info = Request::GetInfo<IInfo>(ActivityType::GoldenCup);
//
// A fan-out visits the systems in table order; an info, system or observer that throws is
// logged ("Activity", "P1") and the walk goes on, so the action that drove it stands. Main
// thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_interfaces.h"
#include "core/pattern/singleton.h"
#include "state/config/server_tables.h"
#include "state/store/root_attr.pb.h"

namespace Corvane::ServerData::Requests::ActivityRelated {

namespace Config {

// One entry of the activity table: a fresh info, record (none for an activity without one) and
// system of the type.
struct Activity {
    ActivityType Type = ActivityType::Unknown;
    std::function<std::shared_ptr<System::Interface::IInfo>()> Info;
    std::function<std::optional<Attributes::activity_record>()> Record;
    std::function<std::shared_ptr<System::Interface::ISystem>()> System;
};

// The activity table, row by row (1 to 13); each event subsystem fills its own row. Rows not
// filled are absent.
class ActivityTable {
public:
    ActivityTable() = delete;
    static constexpr int RowCount = 13;
    // Replaces whatever the row held.
    static void Register(int row, Activity activity);
    static void Unregister(int row);
    // The filled rows in row order.
    static std::vector<Activity> Rows();
};

}  // namespace Config

namespace Data {

using ::Corvane::Config::ConfigServerActivityPveRewardRawMeta;
using ::Corvane::Config::ConfigServerActivityPvpRewardRawMeta;
using System::Interface::IInfo;
using System::Interface::ISystem;

class ActivityManager : public QxLib::Basic::Pattern::Singleton<ActivityManager>,
                        public System::Interface::IActivityConfig {
public:
    using PvpRows = std::vector<std::shared_ptr<const ConfigServerActivityPvpRewardRawMeta>>;
    using PveRows = std::vector<std::shared_ptr<const ConfigServerActivityPveRewardRawMeta>>;
    static constexpr const char* DefaultTaskGroupName = "";

    ActivityManager() = default;
    ~ActivityManager() override;

    // Puts the manager in the activities' update and query slots.
    static void Install();

    void Init(std::shared_ptr<IActivityPvpBotDDA> pvpBotDDA, ActivityConfig config);
    std::shared_ptr<IActivityPvpBotDDA> PvpBotDDA() const { return pvpBotDDA_; }

    std::shared_ptr<IInfo> FindInfo(ActivityType type) const;
    std::shared_ptr<ISystem> FindSystem(ActivityType type) const;
    std::vector<ActivityType> GetAllActivityTypes() const;
    const LoopInfo& GetActivityBiweeklyLoopInfo() const;
    PvpRows GetPvpRewardMetas(ActivityType type) const;
    // The rows of the loop's reward group; the type's first group (logged) when it lacks it.
    PveRows GetPveRewardMetas(ActivityType type, std::optional<std::int32_t> loopId) const;

    void TryJoinActivity(ActivityType type);
    void TryJoinActivities();
    void TryUpdateInfo();

    void UpdateByLevelPass(const LevelPassUpdateModel& model);
    void UpdateByLevelFail(const LevelFailUpdateModel* model);
    void UpdateByLevelBegin(const LevelBeginModel& model);
    void UpdateByBuyProduct(const ProductRelated::DurnelProduct& product);
    void UpdateByOpenActivityPopup(ActivityType type);
    void UpdateByBackToHome();
    void UpdateByStorySceneFinished(std::int32_t count);
    void UpdateByUserSurveyAutoPopGuideShow();
    void UpdateBySurveyQuestionFinished(std::int32_t surveyId, std::int32_t finished, std::int32_t total);
    void UpdateBySurveyDownloadFinished(std::int32_t surveyId);
    void UpdateBySurveyError(std::int32_t surveyId);
    // The system's claim (logged and skipped when it has none), for the "claim_reward" action.
    void ClaimReward(ActivityType type, std::int32_t taskId, std::int32_t index);
    void AddItemNumber(ActivityType type, std::int32_t number);

    std::vector<std::shared_ptr<ISystem>> GetActivityEnabledSystems() const;
    bool GetActivityProductCanBuy(const std::string& productId) const;
    // The first registration of a product id wins; checks survive a new Init.
    void RegisterActivityCanBuyCheck(const std::string& productId, std::function<bool()> check);

    void AddUpdateCallback(const ActivityUpdateCallback& callback) { _updateCallback.Add(callback); }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) { _updateCallback.Remove(callback); }
    void AddAllInfoUpdateCallback(const ActivityUpdateCallback& callback);
    void RemoveAllInfoUpdateCallback(const ActivityUpdateCallback& callback);
    void AddAllSystemUpdateCallback(const ActivityUpdateCallback& callback);
    void RemoveAllSystemUpdateCallback(const ActivityUpdateCallback& callback);
    void OnSystemUpdated(ActivityUpdateSource source);

    void InitConfig(ActivityConfig config) override { _config = std::move(config); }
    Logic::Object GetConfig(ActivityType activityType, const std::string& key) const override;
    std::optional<std::string> GetStringConfig(ActivityType activityType,
                                               const std::string& key) const override;

    // The player's name in the team user service; the launch installs where it comes from.
    void SetSelfNameSource(std::function<std::string()> source) { selfName_ = std::move(source); }
    std::string GetSelfName() const { return selfName_ ? selfName_() : std::string(); }

private:
    void ReleaseAll();
    void BuildRewardMaps();
    // Runs `call`, logging what it throws.
    static void Guarded(const char* what, ActivityType type, const std::function<void()>& call);
    template <class Hook, class Call>
    void FanOut(const char* what,
                const std::vector<std::pair<ActivityType, std::shared_ptr<ISystem>>>& systems, Call call);
    std::vector<std::pair<ActivityType, std::shared_ptr<ISystem>>> AllSystems() const { return _allSystems; }
    std::vector<std::pair<ActivityType, std::shared_ptr<ISystem>>> EnabledSystems() const;

    std::vector<std::pair<ActivityType, std::shared_ptr<Meta::ActivityMeta>>> _allMetas;
    std::vector<std::pair<ActivityType, std::shared_ptr<IInfo>>> _allInfos;
    std::vector<std::pair<ActivityType, std::shared_ptr<ISystem>>> _allSystems;
    std::map<ActivityType, PvpRows> _allPvpRewardMetas;
    // type -> groups in insertion order
    std::map<ActivityType, std::vector<std::pair<std::string, PveRows>>> _allPveRewardMetas;
    std::map<std::string, std::function<bool()>> _activityCanBuyCheckDict;
    ActivityUpdateCallbacks _updateCallback;
    std::shared_ptr<IActivityPvpBotDDA> pvpBotDDA_;
    ActivityConfig _config;
    std::vector<std::shared_ptr<Meta::ActivityLoopMeta>> loopMetas_;
    std::function<std::string()> selfName_;
};

}  // namespace Data

}  // namespace Corvane::ServerData::Requests::ActivityRelated
