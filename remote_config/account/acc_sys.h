#pragma once
// Keeps a copy of the player-state tree on the game server: the server's copy is fetched once
// per run; the local tree is uploaded at a configured interval and after a failed save, but
// only once the server copy has been seen and is not ahead; when the server copy is ahead (a
// higher `level.current_level`) the sync loading scene replaces the local state with it.
//
//   AccSys::Instance().Init(keeper, syncSwitch, intervalMinutes, reportWhenSaveFails);
//   if (AccSys::Instance().NeedSync()) SceneActions::GotoSycLoadingScene();
//
// Requests go over the game-server link as "gs:///game/progress/sync" (10047) and
// "gs:///game/progress/report" (10046). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/logic/object.h"
#include "core/logic/pb/event_emitter.h"
#include "core/timer/local_date_time.h"
#include "state/store/root_attr_json_helper.h"

namespace AccSys {

// The keeper of the player data that lives outside the attribute store.
class IUserDataOutsideDurnel {
public:
    virtual ~IUserDataOutsideDurnel() = default;
    virtual Logic::Object GetNeedUploadData() = 0;
    virtual void OnRemoteDataSynced(const Logic::Object& data) = 0;
};

class IUserDataReportStrategy {
public:
    virtual ~IUserDataReportStrategy() = default;
    virtual bool Switch() const = 0;
    // Keys the strategy's last upload time.
    virtual std::string Source() const = 0;
    // The least number of minutes between two uploads of this strategy.
    virtual std::int32_t IntervalMin() const = 0;
};

class UserDataReportStrategyTime final : public IUserDataReportStrategy {
public:
    explicit UserDataReportStrategyTime(std::int32_t minutes) : minutes_(minutes) {}
    bool Switch() const override { return minutes_ > 0; }
    std::string Source() const override { return "Time"; }
    std::int32_t IntervalMin() const override { return minutes_; }

private:
    std::int32_t minutes_;
};

class UserDataReportStrategyEx final : public IUserDataReportStrategy {
public:
    explicit UserDataReportStrategyEx(bool on) : on_(on) {}
    bool Switch() const override { return on_; }
    std::string Source() const override { return "Exception"; }
    std::int32_t IntervalMin() const override { return 5; }

private:
    bool on_;
};

namespace RequestModel {

struct UserDataReportReqData {
    static constexpr std::int32_t Code = 10046;
    static constexpr const char* Path = "/game/progress/report";
};
struct UserDataSyncReqData {
    static constexpr std::int32_t Code = 10047;
    static constexpr const char* Path = "/game/progress/sync";
};

}  // namespace RequestModel

class AccSys {
public:
    using Action = core::Delegate<void()>;

    static AccSys& Instance();

    // Once at start, with the three client game values "user_data_sync_by_server",
    // "user_data_report_by_time" (minutes) and "user_data_report_by_ex". With the switch off
    // nothing is ever sent.
    void Init(std::shared_ptr<IUserDataOutsideDurnel> userDataOutsideDurnel, bool syncSwitch,
              std::int32_t intervalByTime, bool canReportWhenEx);

    // The server copy is present and its level is above the local one.
    bool NeedSync() const;
    // When NeedSync holds: the will-sync actions, the merge (saved at once), the outside data
    // written back, the sync actions. A server copy the store refuses is dropped and logged,
    // and the local state is left as it was.
    void DoSyncAction();
    void SendUiChange();

    void AddDurnelSyncAction(Action action);
    void RemoveDurnelSyncAction(const Action& action);
    void AddDurnelUiSyncAction(Action action);
    // Views that go away take their refresh back.
    void RemoveDurnelUiSyncAction(const Action& action);
    void AddOnWillDurnelSyncAction(Action action);
    void RemoveOnWillDurnelSyncAction(const Action& action);

    // The fetch with its call-site label; nothing once a fetch has succeeded in this run.
    void RequestUserData(const std::string& source);
    // One upload with the strategy, when its switch and interval and the server copy allow.
    void ReportUserData(const IUserDataReportStrategy* strategy);

    const IUserDataReportStrategy& TimeStrategy() const { return *_userDataReportStrategyTime; }
    const IUserDataReportStrategy& ExStrategy() const { return *_userDataReportStrategyEx; }
    bool HasServerCopy() const { return _serverRootAttr.has_value(); }

    // Shown when a fetch or an upload finds no connection and is not sent; the launch gives it
    // the game's toast.
    static void SetNoConnectionNotice(std::function<void()> notice);

    // Tests only: a new, idle instance.
    static void ResetForTests();

    AccSys();
    ~AccSys();
    AccSys(const AccSys&) = delete;
    AccSys& operator=(const AccSys&) = delete;

private:
    void FetchAtColdStart();
    void OnNetwork(const std::shared_ptr<Logic::Pb::IContext>& ctx, const std::string& name,
                   const Logic::Object& data);
    void OnForeground(bool isInGameScene);
    void OnTick(core::LocalDateTime now);
    void OnSaveFailed();
    void OnFetched(const Logic::Object& value, std::exception_ptr error);
    static void RunAll(const std::vector<Action>& actions);

    std::optional<Corvane::ServerData::UploadRootAttr> _serverRootAttr;
    std::shared_ptr<IUserDataOutsideDurnel> _userDataOutsideDurnel;
    std::unique_ptr<IUserDataReportStrategy> _userDataReportStrategyTime;
    std::unique_ptr<IUserDataReportStrategy> _userDataReportStrategyEx;
    std::map<std::string, std::int64_t> _lastReportTimeDict;  // local ms of the last upload
    std::vector<Action> _onWillDurnelSyncAction;
    std::vector<Action> _durnelSyncAction;
    std::vector<Action> _durnelSyncUiAction;
    bool _switch = false;
    bool listeningNetwork_ = false;
    bool fetching_ = false;
    bool registered_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace AccSys
