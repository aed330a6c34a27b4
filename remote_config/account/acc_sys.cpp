/*
 * Fetches the server's tree into _serverRootAttr, and that copy gates everything else: without it
 * there is neither upload nor sync. While its level is above the local one, uploads are held back
 * and DoSyncAction merges it into the local store. Uploads are triggered by the tick and by failed
 * saves, each spaced by its own strategy's interval. A base file records the tree the server last
 * held, so that a merge can tell local changes from old state. Init must run before the other
 * triggers have any effect.
 */
#include "remote_config/account/acc_sys.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/value.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_lifecycle_manager.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/app_paths.h"
#include "engine/atomic_file.h"
#include "engine/exception_text.h"
#include "engine/platform/connectivity.h"
#include "net/gs/gs.h"
#include "net/gs/gs_rn_net_request.h"
#include "remote_config/account/local_gains.h"
#include "state/store/corvane_durnel.h"
#include "state/store/server_merge.h"

namespace AccSys {
namespace {

using Corvane::ServerData::RootAttrJsonHelper;
using Corvane::ServerData::UploadRootAttr;

// A pointer rather than a static object, so ResetForTests can destroy the instance and the next
// Instance call builds a new one.
AccSys*& Held() {
    static AccSys* instance = nullptr;
    return instance;
}

void Log(const std::string& what) {
    std::string line = "[AccSys] ";
    line += what;
    Basic::Log::LogManager::LogInfo(line);
}

// Level 0 stands for a store with no tree yet, so any server copy above level 0 then asks for a
// sync.
std::int32_t LocalLevel() {
    const auto* root = Corvane::ServerData::Durnel::RootAttr();
    return root ? root->level().current_level() : 0;
}

// The route's answer is the reply's "data" object; its own "data" member is the tree.
UploadRootAttr ServerCopyOf(const Logic::Object& value) {
    const auto* answer = value.As<Logic::Dictionary>();
    // Throws for a missing or null tree instead of returning an empty one, which would otherwise
    // count as a valid server copy and open the way for uploads.
    const Logic::Object* tree = answer ? answer->Find("data") : nullptr;
    if (!tree || tree->IsNull()) throw std::runtime_error("the sync answer carries no data");
    const nlohmann::json json = Logic::Gs::GsRnNetRequest::ToJsonNode(*tree);
    if (!json.is_object()) throw std::runtime_error("the sync answer's data is not an object");
    UploadRootAttr server = RootAttrJsonHelper::FromJson(json.dump());
    RootAttrJsonHelper::ReCompoundRemoteRootAttr(server);
    return server;
}

// The tree the server is known to hold: the last upload it took, or the last copy synced from
// it. What the device changed since then is its own and survives a sync.
std::filesystem::path BasePath() {
    return engine::AppPaths::DataPath() / "AccSysServerBase.pb";
}

// Empty both when no base was ever saved and when the file does not parse; only the second is
// logged. DoSyncAction then merges without keeping local gains.
std::optional<Corvane::ServerData::Attributes::RootAttr> LoadBase() {
    std::error_code ec;
    if (!std::filesystem::exists(BasePath(), ec)) return std::nullopt;
    std::ifstream in(BasePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    Corvane::ServerData::Attributes::RootAttr base;
    if (!in || !base.ParseFromString(bytes.str())) {
        Log("the last server tree does not read; the server copy is taken whole");
        return std::nullopt;
    }
    return base;
}

// A failed write is only logged, so neither an upload nor a sync fails because of it.
void SaveBase(const Corvane::ServerData::Attributes::RootAttr& base) {
    std::error_code ec;
    std::filesystem::create_directories(BasePath().parent_path(), ec);
    if (auto failure = engine::TryWriteFileAtomically(BasePath(), base.SerializeAsString()))
        Log("the last server tree is not kept: " + failure->step + ": " + failure->error.message());
}

std::function<void()>& NoConnectionNotice() {
    // Allocated once and never freed, so it stays usable while other statics are being destroyed
    // at exit.
    static auto* notice = new std::function<void()>();
    return *notice;
}

// True means the request was posted, not that it succeeded; the outcome goes to onResult. When it
// returns false onResult is not called, so callers must not wait for it.
bool Send(const char* path, Logic::Object data, Logic::Pb::ResultCallback onResult) {
    if (!engine::Connectivity::IsReachable()) {
        Log(std::string("no connection: ") + path + " not sent");
        if (auto& notice = NoConnectionNotice()) notice();
        return false;
    }
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) return false;
    std::string uri = Logic::Gs::Gs::Pattern;
    uri += path;
    boot->Post(boot->NewContext("AccSys")->Send(std::move(uri), std::move(data), std::move(onResult)));
    return true;
}

}  // namespace

AccSys& AccSys::Instance() {
    AccSys*& held = Held();
    if (!held) held = new AccSys;  // lives for the process, like the link it talks over
    return *held;
}

void AccSys::SetNoConnectionNotice(std::function<void()> notice) {
    NoConnectionNotice() = std::move(notice);
}

void AccSys::ResetForTests() {
    AccSys*& held = Held();
    delete held;
    held = nullptr;
}

AccSys::AccSys()
    : _userDataReportStrategyTime(std::make_unique<UserDataReportStrategyTime>(-1)),
      _userDataReportStrategyEx(std::make_unique<UserDataReportStrategyEx>(false)) {}

AccSys::~AccSys() {
    // OnNetwork clears the flag when it unsubscribes, so only a wait that never ended is undone
    // here.
    if (listeningNetwork_)
        if (auto boot = Logic::Pb::IBoot::GetInstance())
            boot->Off(Logic::Gs::Gs::EventNetwork, {this, &AccSys::OnNetwork});
    // Mirrors what Init registered, as those callbacks hold a plain pointer to this object.
    if (registered_) {
        QxFramework::QxLifecycleManager::Instance().RemoveApplicationToForegroundOnMainThreadAction(
            {this, &AccSys::OnForeground});
        GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, {this, &AccSys::OnTick});
        Corvane::ServerData::Durnel::SetReportToServerWhenEx(nullptr);
    }
}

void AccSys::Init(std::shared_ptr<IUserDataOutsideDurnel> userDataOutsideDurnel, bool syncSwitch,
                  std::int32_t intervalByTime, bool canReportWhenEx) {
    _userDataOutsideDurnel = std::move(userDataOutsideDurnel);
    _switch = syncSwitch;
    // With the sync switch off the interval becomes -1, and Switch() is true only above 0, so the
    // strategy is off too.
    _userDataReportStrategyTime =
        std::make_unique<UserDataReportStrategyTime>(syncSwitch ? intervalByTime : -1);
    _userDataReportStrategyEx = std::make_unique<UserDataReportStrategyEx>(syncSwitch && canReportWhenEx);
    // A repeated Init replaces the keeper and strategies but does not register the callbacks a
    // second time.
    if (!_switch || registered_) return;
    registered_ = true;
    FetchAtColdStart();
    QxFramework::QxLifecycleManager::Instance().AddApplicationToForegroundOnMainThreadAction(
        {this, &AccSys::OnForeground});
    if (_userDataReportStrategyTime->Switch()) {
        ReportUserData(_userDataReportStrategyTime.get());
        GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, {this, &AccSys::OnTick});
    }
    // The store keeps this callback beyond our control, so it checks the token before touching
    // this object.
    std::weak_ptr<char> alive = alive_;
    Corvane::ServerData::Durnel::SetReportToServerWhenEx([this, alive] {
        if (!alive.expired()) OnSaveFailed();
    });
}

// Requests at once on an open link, otherwise waits for a network event that finds it open.
void AccSys::FetchAtColdStart() {
    if (Logic::Gs::Gs::GetNetworkState() == Logic::Gs::Gs::NetworkStateOpen) {
        RequestUserData("coldStart");
        return;
    }
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) return;
    boot->On(Logic::Gs::Gs::EventNetwork, {this, &AccSys::OnNetwork});
    listeningNetwork_ = true;
}

void AccSys::OnNetwork(const std::shared_ptr<Logic::Pb::IContext>&, const std::string&,
                       const Logic::Object&) {
    // Events for other link states are ignored and the subscription stays until the link opens.
    if (!listeningNetwork_ || Logic::Gs::Gs::GetNetworkState() != Logic::Gs::Gs::NetworkStateOpen) return;
    listeningNetwork_ = false;
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Off(Logic::Gs::Gs::EventNetwork, {this, &AccSys::OnNetwork});
    RequestUserData("coldStart");
}

void AccSys::OnForeground(bool) {
    RequestUserData("hotStart");
}

void AccSys::OnTick(core::LocalDateTime) {
    ReportUserData(_userDataReportStrategyTime.get());
}

void AccSys::OnSaveFailed() {
    if (_userDataReportStrategyEx->Switch()) ReportUserData(_userDataReportStrategyEx.get());
}

void AccSys::RequestUserData(const std::string& source) {
    // One fetch at a time and none after a success. A failed fetch clears fetching_, so the next
    // return to the foreground tries again.
    if (!_switch || _serverRootAttr || fetching_) return;
    std::weak_ptr<char> alive = alive_;
    fetching_ = Send(RequestModel::UserDataSyncReqData::Path, Logic::Object(Logic::Dictionary{}),
                     [this, alive](const Logic::Object& value, std::exception_ptr error) {
                         if (!alive.expired()) OnFetched(value, std::move(error));
                     });
    if (fetching_) Log("fetch (" + source + ")");
}

void AccSys::OnFetched(const Logic::Object& value, std::exception_ptr error) {
    // Cleared before the error check, so failure also allows another attempt.
    fetching_ = false;
    if (error) {
        Log("fetch failed: " + engine::ExceptionMessage(error));
        return;
    }
    try {
        _serverRootAttr = ServerCopyOf(value);
    } catch (...) {
        // A malformed copy is refused: no server copy, so no uploads and no sync this time.
        Basic::Log::LogManager::LogFatal("[AccSys] server copy refused", std::current_exception());
    }
}

bool AccSys::NeedSync() const {
    // Strictly above: server 12 against local 10 asks for a sync, 12 against 12 does not.
    return _serverRootAttr && LocalLevel() < _serverRootAttr->Root.level().current_level();
}

void AccSys::ReportUserData(const IUserDataReportStrategy* strategy) {
    // While the server is ahead an upload would replace its higher-level tree with the older local
    // one, so nothing goes out until the sync is done.
    if (!strategy || !_serverRootAttr || NeedSync()) return;
    const std::int64_t now = QxFramework::DateTimeUtils::GetCurrentTimestamp();
    const auto last = _lastReportTimeDict.find(strategy->Source());
    if (last != _lastReportTimeDict.end() &&
        now - last->second < static_cast<std::int64_t>(strategy->IntervalMin()) * 60000)
        return;
    const auto* root = Corvane::ServerData::Durnel::RootAttr();
    if (!root) return;
    // Stamped before sending, so an upload that fails or finds no connection also uses up the
    // interval.
    _lastReportTimeDict[strategy->Source()] = now;
    // Has to precede building the upload, which reads the live value back through LiveZur().
    if (_userDataOutsideDurnel) RootAttrJsonHelper::SetLiveZur(_userDataOutsideDurnel->GetNeedUploadData());
    UploadRootAttr upload{*root, {}, RootAttrJsonHelper::LiveZur()};
    RootAttrJsonHelper::GetCompoundedRootAttr(upload);
    const nlohmann::json tree = nlohmann::json::parse(RootAttrJsonHelper::ToJson(upload));
    // A copy of the tree as sent, because the live one can change before the answer arrives. The
    // base must hold what the server took, or later changes would look already uploaded.
    auto sent = std::make_shared<Corvane::ServerData::Attributes::RootAttr>(*root);
    Send(RequestModel::UserDataReportReqData::Path,
         Logic::Object(Logic::Dictionary{{"data", Logic::Gs::GsRnNetRequest::FromJsonNode(tree)}}),
         [sent](const Logic::Object&, std::exception_ptr error) {
             if (error) {
                 Log("upload failed: " + engine::ExceptionMessage(error));
                 return;
             }
             // Reached only on success; after a failure the previous base still describes the
             // server.
             SaveBase(*sent);
         });
}

void AccSys::DoSyncAction() {
    if (!NeedSync()) return;
    // Runs while the store still holds the local state, before the merge changes it.
    RunAll(_onWillDurnelSyncAction);
    // The optional still counts as filled after the move, so each path below must either reset it
    // or put the copy back.
    UploadRootAttr server = std::move(*_serverRootAttr);
    try {
        // Local gains are written into this second copy; the untouched server tree is needed
        // afterwards for the base and the outside data.
        UploadRootAttr merged = server;
        const auto* local = Corvane::ServerData::Durnel::RootAttr();
        // Gains can be worked out only with both trees at hand: the local one and the base it grew
        // from. The old base must be read before SaveBase replaces it.
        if (auto base = LoadBase(); base && local) {
            const auto* level = merged.Root.GetDescriptor()->FindFieldByName("level");
            KeepLocalGains(merged.Root, *local, *base,
                           level->message_type()->FindFieldByName("current_level"));
        }
        Corvane::ServerData::ServerMerge::UpdateDurnelRootAttr(merged);
        // Saves the server's own tree rather than the merged one, since the server has not yet
        // received the local gains. They still count as local changes until an upload succeeds.
        SaveBase(server.Root);
    } catch (...) {
        // The store refused the copy and kept the local state; it is not offered again.
        _serverRootAttr.reset();
        Basic::Log::LogManager::LogFatal("[AccSys] server copy not merged", std::current_exception());
        return;
    }
    if (_userDataOutsideDurnel) _userDataOutsideDurnel->OnRemoteDataSynced(server.zur);
    // Back in place before the sync actions run, so they see a server copy and uploads can resume.
    _serverRootAttr = std::move(server);
    RunAll(_durnelSyncAction);
}

void AccSys::SendUiChange() {
    RunAll(_durnelSyncUiAction);
}

void AccSys::RunAll(const std::vector<Action>& actions) {
    const std::vector<Action> copy = actions;  // an action may add or remove others
    for (const auto& action : copy)
        if (action) action();
}

void AccSys::AddDurnelSyncAction(Action action) {
    _durnelSyncAction.push_back(std::move(action));
}

void AccSys::RemoveDurnelSyncAction(const Action& action) {
    // Searches from the end, so of equal actions the one added last goes. In A, B, A the last A is
    // found, and std::next(it).base() turns the reverse iterator into a forward one to that same
    // element, leaving A, B. An unknown action changes nothing.
    const auto it = std::find(_durnelSyncAction.rbegin(), _durnelSyncAction.rend(), action);
    if (it != _durnelSyncAction.rend()) _durnelSyncAction.erase(std::next(it).base());
}

void AccSys::AddDurnelUiSyncAction(Action action) {
    _durnelSyncUiAction.push_back(std::move(action));
}

void AccSys::RemoveDurnelUiSyncAction(const Action& action) {
    const auto it = std::find(_durnelSyncUiAction.rbegin(), _durnelSyncUiAction.rend(), action);
    if (it != _durnelSyncUiAction.rend()) _durnelSyncUiAction.erase(std::next(it).base());
}

void AccSys::AddOnWillDurnelSyncAction(Action action) {
    _onWillDurnelSyncAction.push_back(std::move(action));
}

void AccSys::RemoveOnWillDurnelSyncAction(const Action& action) {
    const auto it = std::find(_onWillDurnelSyncAction.rbegin(), _onWillDurnelSyncAction.rend(), action);
    if (it != _onWillDurnelSyncAction.rend()) _onWillDurnelSyncAction.erase(std::next(it).base());
}

}  // namespace AccSys
