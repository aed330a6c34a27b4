/*
 * Connects the logic layer to the game. Init registers the HTTP, storage, app and game-server
 * services on the boot, which must already be published, along with the analytics sink and the
 * page-system interceptor. Events for the game server pass through one shared queue, and their
 * inserts wait until its table exists. User changes arrive through two callbacks and meet in
 * OnUpdateUserInfo, which merges them with the info already held before storing. OnBootstrap sets
 * the tags, subscribes to user updates and begins publishing the network state.
 */
#include "launch/routes/logic_bootstrap.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "core/logic/pb/route_context.h"
#include "core/logic/storage/storage.h"
#include "core/logic/storage/storage_service.h"
#include "core/logic/value.h"
#include "core/pattern/guarded.h"
#include "core/platform/data_migrate_util.h"
#include "core/platform/device_id_info.h"
#include "core/platform/file_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "core/regex.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "home/popup_stack/popup/i_popup.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "net/gs/gs.h"
#include "net/gs/gs_event_table.h"
#include "net/gs/gs_event_uploader.h"
#include "net/gs/gs_service.h"
#include "net/gs/gs_ws_client.h"
#include "net/http/http.h"
#include "net/http/http_service.h"
#include "pull_pins/flow/tile_pull_pins_entry.h"
#include "remote_config/analytics/apps_flyer_info.h"
#include "remote_config/server_logs/es_app_common_fields.h"
#include "remote_config/server_logs/server_log.h"
#include "story/tile_story_list.h"
#include "teams/ui_module.h"
#include "ui_binding/app.h"
#include "ui_binding/app_service.h"
#include "ui_binding/logic/ui_logic.h"

namespace Corvane::Launch {
namespace {

using Basic::Infrastructure::InfrastructureConfigMgr;
using Infrastructure::ServerLogs::Platform;
using Infrastructure::ServerLogs::ServerLog;
using Infrastructure::ServerLogs::Platforms::EsAppCommonFields;
using Logic::Dictionary;
using Logic::Object;
using Logic::Gs::Gs;
using Logic::Gs::GsUserInfo;
using QxFramework::QxFAppInfo;
using QxLib::appsflyer::AppsFlyerInfo;

// A function-local static, made on first use, so the logger's getter and setter share one slot
// whatever the order of static initialisation.
QxLib::Basic::Pattern::Guarded<std::shared_ptr<Logic::Pb::IContext>>& EsContext() {
    static QxLib::Basic::Pattern::Guarded<std::shared_ptr<Logic::Pb::IContext>> context;
    return context;
}

// For code that cannot go on without a boot. The event sink and PostUpdate ask IBoot::GetInstance
// themselves and do nothing when it is null.
std::shared_ptr<Logic::Pb::IBoot> TheBoot() {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("LogicBootstrap: the boot is not published");
    return boot;
}

// The queue of events bound for the game server: its table is made first, then the uploader
// drains it for the life of the process; events sent meanwhile wait for the table.
struct EventQueue {
    // The sink passes this to each QueueEvent, so Init fills it before the service that owns the
    // sink is registered.
    std::shared_ptr<Logic::Pb::IRouteContext> context;
    std::unique_ptr<Logic::Gs::GsEventUploader> uploader;
    // Set by StartEventQueue once the table has been made, and polled by QueueEvent once a frame.
    bool tableReady = false;
};

// Kept to the end of the process and never destroyed at exit: it holds the client, whose
// destructor would reach the networking facade after that is gone.
std::shared_ptr<EventQueue>& TheEventQueue() {
    // Handed out by reference so that Init can replace the queue in place. The old one is
    // destroyed as soon as no routine holds a lock on it.
    static auto* queue = new std::shared_ptr<EventQueue>();
    return *queue;
}

engine::Routine StartEventQueue(std::weak_ptr<EventQueue> weak,
                                std::shared_ptr<Logic::Pb::IRouteContext> ctx) {
    auto create = Logic::Gs::GsEventTable::CreateTable(ctx);
    co_yield std::move(create);
    // Locked only after the table is made: a queue replaced during the wait is not kept alive by
    // this routine, and its uploader is not started.
    auto queue = weak.lock();
    if (!queue) co_return;
    queue->tableReady = true;
    if (queue->uploader) queue->uploader->Start(ctx);
}

// The queue is held by the set-up alone: the service's sink and these routines only look it up,
// so the uploader's context never keeps the service that holds the sink alive.
engine::Routine QueueEvent(std::weak_ptr<EventQueue> weak, std::shared_ptr<Logic::Pb::IRouteContext> ctx,
                           std::string type, std::string json) {
    // Waits frame by frame for the table. If the queue goes away meanwhile, the event is dropped
    // without a log entry.
    for (;;) {
        auto queue = weak.lock();
        if (!queue) co_return;
        if (queue->tableReady) break;
        // Released before the yield, because a pointer kept in the suspended coroutine would hold
        // a replaced queue alive for another frame.
        queue.reset();
        co_yield engine::NextFrame;
    }
    // Copies the type now, since the original is moved into Insert just below and the message
    // still needs it. A null error means that the insert succeeded.
    auto done = [ctx, type](std::exception_ptr error) {
        if (error) ctx->Log("gs: the event " + type + " was not queued: " + engine::ExceptionMessage(error));
    };
    auto insert = Logic::Gs::GsEventTable::Insert(ctx, std::move(type), std::move(json), std::move(done));
    co_yield std::move(insert);
}

// The build settings' game server, unless the environment names another for local play
// (`scripts/play --game-server`). A magic that does not read keeps the build's.
std::pair<std::string, std::uint16_t> GameServerAddress() {
    auto& settings = InfrastructureConfigMgr::Instance();
    std::string url = settings.GameServerUrl();
    std::uint16_t magic = settings.GameServerMagic();
    // A variable that is set but empty counts as unset. The magic is looked at only inside this
    // branch, so setting it without a URL changes nothing.
    if (const char* local = std::getenv(LogicBootstrap::GameServerUrlVariable); local && *local) {
        url = local;
        if (const char* text = std::getenv(LogicBootstrap::GameServerMagicVariable); text && *text) {
            char* end = nullptr;
            // Read as hexadecimal: "1F" gives 31. "1G" is refused because reading stops at the G,
            // and "10000" because 65536 is above 0xFFFF. Empty text would read as 0, which is why
            // it is ruled out beforehand.
            const unsigned long value = std::strtoul(text, &end, 16);
            if (end && *end == '\0' && value <= 0xFFFF)
                magic = static_cast<std::uint16_t>(value);
            else
                engine::Debug::LogError(std::string("LogicBootstrap: ") +
                                        LogicBootstrap::GameServerMagicVariable +
                                        " is not a 16-bit hexadecimal number");
        }
    }
    return {url, magic};
}

}  // namespace

// --- the analytics sink and the common field ---------------------------------------------------

std::shared_ptr<Logic::Pb::IContext> LogicBootstrap::LogicServerLog::Context() {
    return EsContext().Get();
}

// Stores a new "es" context made from the given one, not the given one itself. Passing null clears
// the slot, and DoLog then writes nothing.
void LogicBootstrap::LogicServerLog::Context(const std::shared_ptr<Logic::Pb::IContext>& context) {
    EsContext().Set(context ? context->NewContext("es") : nullptr);
}

void LogicBootstrap::LogicServerLog::DoLog(int platform, const std::string& eventName, Dictionary& param) {
    // Only ES events whose name begins with "iap_" get through: "iap_open" is logged, while
    // "open_iap_" is not, nor is either one on another platform.
    if (platform != Platform::ES || !eventName.starts_with("iap_")) return;
    if (auto context = Context())
        context->Log("[act:" + eventName + "] " + Logic::Value::ToJson(Object(param)));
}

// The number is ignored; the event is logged just as in the overload without it.
void LogicBootstrap::LogicServerLog::DoLog(int platform, const std::string& eventName, float,
                                           Dictionary& param) {
    DoLog(platform, eventName, param);
}

Dictionary LogicBootstrap::LogicEsCommonFieldsProvider::EsCommonFields() {
    auto info = Gs::GetUserInfo();
    // Before any user info is held the field is still present, with an empty string as its value.
    return Dictionary{{"qn_user_id", info ? info->Id : std::string()}};
}

// --- set-up --------------------------------------------------------------------------------

void LogicBootstrap::Init() {
    engine::Debug::Log("[Logic] [LogicBootstrap] Start");
    // Fetched before anything is registered, so a missing boot throws without leaving a logger,
    // provider or interceptor behind.
    auto boot = TheBoot();
    ServerLog::AddLogger(std::make_unique<LogicServerLog>());
    EsAppCommonFields::RegisterProvider(std::make_unique<LogicEsCommonFieldsProvider>());
    AddUiLogicInterceptor();
    // Adds the app's common fields through the pointer to the event's dictionary; data of another
    // kind passes unchanged.
    Gs::AddEventDataSetter([](const Object& data) {
        if (Dictionary* fields = data.As<Dictionary>())
            EsAppCommonFields::GetParamAfterAddAppCommonFields(*fields);
    });

    auto http = std::make_shared<Logic::Http::HttpService>();
    // Older installs kept the store beside the engine's files; the store opens the internal copy.
    QxFramework::DataMigrateUtil::MigrateDataToInternalStorage(std::string(StorageName) + ".json");
    // The files moved are StorageName plus ".json" and ".db", whereas the storage service below is
    // given the name without a suffix.
    QxFramework::DataMigrateUtil::MigrateDataToInternalStorage(std::string(StorageName) + ".db");

    // Registered under a regular expression, so one service can take many addresses; the game
    // server's service is registered under a plain string.
    boot->Use(core::Regex(Logic::Http::Http::Pattern), http);
    const std::filesystem::path internal(QxFramework::FileUtils::InternalPersistentDataPath());
    // Without its folder the store would run in memory only and lose every write at exit.
    std::error_code madeFolder;
    // This overload reports through the error code and does not throw, so a failure is logged and
    // set-up goes on. A folder that already exists is no error, which is why the code is tested
    // and not the return value.
    std::filesystem::create_directories(internal, madeFolder);
    if (madeFolder)
        engine::Debug::LogError("LogicBootstrap: cannot make the internal data folder: " +
                                madeFolder.message());
    const std::filesystem::path database = internal / StorageName;
    boot->Use(Logic::Storage::Storage::Pattern,
              std::make_shared<Logic::Storage::StorageService>(database.string()));
    AttachAppService(*boot);
    const auto [url, magic] = GameServerAddress();
    // One client is shared by the event uploader and the game-server service.
    auto client = std::make_shared<Logic::Gs::GsWsClient>(url, magic);
    // A second set-up (tests) stops the earlier queue's uploader.
    auto queue = TheEventQueue() = std::make_shared<EventQueue>();
    // Only made here. StartEventQueue starts it later, once there is a table to drain.
    queue->uploader = std::make_unique<Logic::Gs::GsEventUploader>(client);
    auto eventsContext = boot->NewContext("GsEvents");
    std::weak_ptr<EventQueue> weakQueue = queue;
    queue->context = eventsContext;
    // Looks up both the boot and the queue for each event and drops the event if either is gone.
    // The lock lasts only for this call; the posted routine gets the weak pointer and the context.
    auto sink = [weakQueue](const std::string& type, const std::string& json) {
        auto published = Logic::Pb::IBoot::GetInstance();
        auto held = weakQueue.lock();
        if (published && held) published->Post(QueueEvent(weakQueue, held->context, type, json));
    };
    boot->Use(std::string(Gs::Pattern),
              std::make_shared<Logic::Gs::GsService>(client, &GetCommonDataDict, std::move(sink)));
    // Events may be sent before this routine has finished, because QueueEvent waits for
    // tableReady.
    boot->Post(StartEventQueue(weakQueue, eventsContext));

    boot->On(Gs::EventNewUser, &LogicBootstrap::OnNewUser);
    engine::Debug::Log("[Logic] [LogicBootstrap] Done");
}

engine::Routine LogicBootstrap::OnBootstrap() {
    auto boot = TheBoot();
    const std::string version = QxFAppInfo::GetAppVersion();
    const std::string uuid = QxFAppInfo::GetUUid();
    // The tag functions outlive this routine, so they capture copies of values read once; later
    // changes to the version or uuid source do not reach the tags.
    boot->SetTag("v", [version] { return version; });
    boot->SetTag("uuid", [uuid] { return uuid; });
    auto ctx = boot->NewContext("OnBootstrap");

    TileStory::TileStoryList::Init();
    TilePullPins::TilePullPinsEntry::Init();
    // Without a user service there is no subscription, but OnNewUser looks the service up again
    // for itself.
    if (auto users = Teams::UiModule::GetDataService<Teams::IUserService>())
        users->Subscribe(&LogicBootstrap::OnUserBasicInfo);

    ctx->Log("[Logic] [LogicBootstrap] OnBootstrap");
    ctx->Log("[Logic] [LogicBootstrap] OnBootstrap Done");
    FollowNetworkState(ctx);
    // The only yield, and it comes after the work, so everything above runs in one go on the first
    // resume. It is also what makes this function a coroutine.
    co_yield engine::NextFrame;
}

engine::Routine LogicBootstrap::OnUpdateUserInfo(std::shared_ptr<GsUserInfo> info) {
    auto ctx = TheBoot()->NewContext("LogicBootstrap.OnUpdateUserInfo");
    if (!info) co_return;
    auto held = Gs::GetUserInfo();
    // The new info absorbs what is already held, which is null the first time. A false result ends
    // the routine before either memory or storage is touched.
    if (!info->Merge(held.get())) co_return;
    // Set in memory before the write is awaited, so Gs::GetUserInfo gives the new info even while
    // storage is still busy. The store receives a copy of the object.
    Gs::SetUserInfo(info);
    co_yield Logic::Storage::Storage::Set(ctx, UserInfoKeyPath, Object::Make<GsUserInfo>(*info));
}

// --- builders ------------------------------------------------------------------------------

std::shared_ptr<GsUserInfo> LogicBootstrap::CreateGsUserInfo(const Teams::IMyUserBasicInfo& info) {
    // The user's Id is not filled in here; OnUpdateUserInfo merges with the held info before the
    // result is used.
    auto made = std::make_shared<GsUserInfo>();
    made->Name = info.Name();
    // For a user without a team, the clan fields, Job, Icon and OnlineNum keep their defaults.
    if (auto team = info.MyTeamBasicInfo()) {
        made->ClanId = team->ClanID();
        made->ClanName = team->ClanName();
        made->ClanRegion = team->ClanRegion();
        made->Job = team->Job();
        made->Icon = team->Icon();
        made->OnlineNum = team->OnlineNum();
    }
    made->EnabledChat = info.TeamUnlocked();
    made->EnabledRank = info.LeaderBoardUnlocked();
    made->MainLevel = info.MainLevel();
    made->ChatRequireLevel = info.TeamRequireLevel();
    made->RankRequireLevel = info.LeaderBoardRequireLevel();
    return made;
}

Dictionary LogicBootstrap::GetCommonDataDict(std::shared_ptr<Logic::Pb::IContext>) {
    Dictionary data;
    // Matches the nine Set calls below, so adding a field means raising the number too. The
    // dictionary is built afresh on each call, so identifiers that become known later are picked
    // up by later calls.
    data.Reserve(9);
    data.Set("region", QxFAppInfo::GetCountryCodeByStoreThenSettingsThenRegion());
    data.Set("uuid", QxFramework::DeviceIdInfo::GetUniDeviceId());
    data.Set("afid", AppsFlyerInfo::flyerId());
    data.Set("v", QxFAppInfo::GetAppVersion());
    data.Set("cuid", QxFAppInfo::GetCustomerUserId());
    data.Set("gaid", QxFAppInfo::GetGaid());
    data.Set("idfa", QxFAppInfo::GetIdfa());
    data.Set("idfv", QxFAppInfo::GetIdfv());
    data.Set("app_id", InfrastructureConfigMgr::Instance().GameServerAppId());
    return data;
}

// --- user info updates ---------------------------------------------------------------------

void LogicBootstrap::PostUpdate(const Teams::IMyUserBasicInfo& basic) {
    // Called back by other libraries, which are no place for a missing boot's error.
    if (auto boot = Logic::Pb::IBoot::GetInstance()) boot->Post(OnUpdateUserInfo(CreateGsUserInfo(basic)));
}

// Uses the event only as a signal and reads the profile from the user service. A missing service
// or profile ends it quietly, and unlike OnUserBasicInfo it does not ask for complete team data.
void LogicBootstrap::OnNewUser(const std::shared_ptr<Logic::Pb::IContext>&, const std::string&,
                               const Object&) {
    auto users = Teams::UiModule::GetDataService<Teams::IUserService>();
    if (!users) return;
    if (auto basic = users->GetUserBasicInfo()) PostUpdate(*basic);
}

void LogicBootstrap::OnUserBasicInfo(const Teams::Response<Teams::IMyUserBasicInfo>& response) {
    const auto& basic = response.Data;
    // An answer without data or without a user id has nothing to identify the user by, so it is
    // dropped.
    if (!basic || basic->UserID().empty()) return;
    auto team = basic->MyTeamBasicInfo();
    // Team data has to be present and complete on this path; otherwise CreateGsUserInfo would
    // bring default or partial clan fields into the merge.
    if (!team || !team->IsDataComplete()) return;
    PostUpdate(*basic);
}

// --- parts that come with the page system --------------------------------------------------

// --- the page system ------------------------------------------------------------------------

bool LogicBootstrap::UiLogicInterceptor::OnPrefabWillOpen(Logic::Ui::UiLogic*,
                                                          const std::shared_ptr<Logic::Pb::IContext>&,
                                                          const Logic::Ui::Event&) {
    return true;
}

void LogicBootstrap::UiLogicInterceptor::OnPrefabDidOpen(Logic::Ui::UiLogic*,
                                                         const std::shared_ptr<Logic::Pb::IContext>&,
                                                         engine::GameObject& view) {
    // Only views with a popup component go to the popup manager; other pages are left alone.
    if (view.GetComponent<Corvane::Home::Popup::IPopupInternal>())
        Corvane::Home::Popup::PopupManager::Instance().Show(view);
}

// Nothing to do at load: the popup manager gets the view in OnPrefabDidOpen.
void LogicBootstrap::UiLogicInterceptor::OnPrefabDidLoad(Logic::Ui::UiLogic*,
                                                         const std::shared_ptr<Logic::Pb::IContext>&,
                                                         engine::GameObject&) {}

bool LogicBootstrap::UiLogicInterceptor::OnPrefabWillClose(Logic::Ui::UiLogic*,
                                                           const std::shared_ptr<Logic::Pb::IContext>&,
                                                           engine::GameObject& view) {
    // The counterpart of OnPrefabDidOpen: takes the popup off the manager's stack when the page
    // system closes its view.
    if (auto* popup = view.GetComponent<Corvane::Home::Popup::IPopup>())
        Corvane::Home::Popup::PopupManager::Instance().Pop(*popup);
    // The answer is false for popups and plain pages alike.
    return false;
}

bool LogicBootstrap::UiLogicInterceptor::OnWillAction(Logic::Ui::UiLogic&,
                                                      const std::shared_ptr<Logic::Pb::IContext>&,
                                                      const Logic::Ui::Event&) {
    return true;
}

void LogicBootstrap::UiLogicInterceptor::OnDidAction(Logic::Ui::UiLogic&,
                                                     const std::shared_ptr<Logic::Pb::IContext>&,
                                                     const Logic::Ui::Event&) {}

void LogicBootstrap::AddUiLogicInterceptor() {
    Logic::Ui::UiLogic::AddInterceptor(std::make_shared<UiLogicInterceptor>());
}

void LogicBootstrap::AttachAppService(Logic::Pb::IBoot& boot) {
    boot.Use(Logic::Ui::AppService::Alias, std::make_shared<Logic::Ui::AppService>());
}

void LogicBootstrap::FollowNetworkState(const std::shared_ptr<Logic::Pb::IContext>& ctx) {
    // Static because the handler below runs long after this call has returned; it can use the path
    // without capturing it.
    static const Logic::Data::KeyPath path{"gs", "network"};
    // The event's own data is ignored. The handler reads the state again from Gs, so what it
    // publishes is the value at that moment.
    TheBoot()->On(Gs::EventNetwork,
                  [](const std::shared_ptr<Logic::Pb::IContext>& event, const std::string&, const Object&) {
                      Logic::Ui::App::SetAndChange(event, path, Object(Gs::GetNetworkState()));
                  });
    // Publishes the present state once, so the path has a value before the first event. Coming
    // after the subscription, it leaves no gap in which a change could go unnoticed.
    Logic::Ui::App::SetAndChange(ctx, path, Object(Gs::GetNetworkState()));
}

}  // namespace Corvane::Launch
