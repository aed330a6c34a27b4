/*
 * Answers requests made inside the game by passing them to the game-server client, after adding
 * what the server is told of the device and the user. The constructor registers three routes,
 * whose handlers are free coroutines sharing one Core. OnSendRoutine copies the data, has
 * OnCommonData add the fields the task type asks for, lets the task finish the dictionary, and
 * sends it. OnCommonData may need the user id from GetUserInfoRoutine, which in turn uses
 * OnSendRoutine for a first check-in, so the three form a loop that the gettingUserInfo flag keeps
 * to one look-up at a time.
 */
#include "net/gs/gs_service.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/context.h"
#include "core/logic/logic_exception.h"
#include "core/logic/pb/boot.h"
#include "core/logic/storage/storage.h"
#include "core/logic/value.h"
#include "core/platform/qx_f_app_info.h"
#include "core/regex.h"
#include "engine/platform/device_info.h"
#include "engine/waits.h"
#include "launch/language/system_language.h"
#include "net/gs/gs_language.h"
#include "net/gs/gs_task.h"

namespace Logic::Gs {

// State shared by the service, its route handlers and the running routines, each holding it by
// shared pointer. It has no lock, so it must stay on the main thread.
struct GsService::Core {
    GsService* owner = nullptr;  // null once the service is gone
    std::shared_ptr<IGsClient> client;
    CommonData common;
    EventSink sink;
    GsDeviceFacts facts;
    Dictionary factEntries;  // the facts by JSON name
    // One user-info look-up at a time, so that a first install checks in for one user only.
    bool gettingUserInfo = false;
};

namespace {

using CorePtr = std::shared_ptr<GsService::Core>;

constexpr const char* kUserInfoKeyPath = "gs.userinfo";

// The character is taken as unsigned because std::toupper is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The first run of digits and dots.
std::string VersionIn(const std::string& text) {
    // "Android OS 8.1.0 / API-27" gives "8.1.0". Without a digit both iterators are at the end and
    // the result is empty, which GsDeviceFacts::Read replaces.
    const auto first =
        std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    const auto last =
        std::find_if(first, text.end(), [](unsigned char c) { return !std::isdigit(c) && c != '.'; });
    return std::string(first, last);
}

// The kernel gives the frequency in kHz, so 2841600 becomes 2841. A missing or unreadable file
// gives 0.
std::int32_t CpuMaxFreqMHz() {
    std::ifstream file("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long long kHz = 0;
    if (file >> kHz && kHz > 0) return static_cast<std::int32_t>(kHz / 1000);
    return 0;
}

// Prefers the caller's context, and makes a new one from the boot when that is null or cannot
// route.
std::shared_ptr<Pb::IRouteContext> RouteContextOf(const std::shared_ptr<Pb::IContext>& ctx) {
    if (ctx)
        if (auto routed = ctx->As<Pb::IRouteContext>()) return routed;
    auto boot = Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("GsService: the boot is not published");
    return boot->NewContext("gs");
}

// Gives the look-up turn back however the coroutine ends: by return, by exception, or by its frame
// being destroyed while suspended. Otherwise later look-ups would wait for ever.
struct UserInfoTurn {
    CorePtr core;
    ~UserInfoTurn() {
        if (core) core->gettingUserInfo = false;
    }
};

// Declared early because GetUserInfoRoutine sends the check-in through it, while it reaches
// GetUserInfoRoutine through OnCommonData.
engine::Routine OnSendRoutine(CorePtr core, std::shared_ptr<Pb::IContext> ctx, std::string path, Object data,
                              Pb::ResultCallback onResult);

// Callers queue here frame by frame. Those that waited through a successful look-up find the user
// info held and send nothing; after a failed one, the next in line tries again.
engine::Routine GetUserInfoRoutine(CorePtr core, std::shared_ptr<Pb::IContext> ctx,
                                   Gs::Result<GsUserInfo> result) {
    while (core->gettingUserInfo) co_yield engine::WaitForEndOfFrame();
    // Nothing suspends between the loop's last test and this line, so two waiters on the main
    // thread cannot both take the turn.
    core->gettingUserInfo = true;
    UserInfoTurn turn{core};
    auto routed = RouteContextOf(ctx);

    if (!Gs::GetUserInfo()) {
        auto stored = std::make_shared<Object>();
        // A failed read is not reported: the stored value just stays null, and the look-up goes on
        // to the check-in.
        Pb::ResultCallback onStored = [stored](const Object& value, std::exception_ptr ex) {
            if (!ex) *stored = value;
        };
        engine::Routine read = Storage::Storage::Get(routed, kUserInfoKeyPath, std::move(onStored));
        co_yield std::move(read);
        // Asked again because the info may have been set elsewhere while the read was suspended,
        // and that must not be overwritten. A stored record with an empty id counts as none.
        if (!Gs::GetUserInfo())
            if (auto info = Value::GetObject<GsUserInfo>(*stored); info && !info->Id.empty())
                Gs::SetUserInfo(std::make_shared<GsUserInfo>(*info));
    }
    if (auto held = Gs::GetUserInfo()) {
        if (result) result(held, nullptr);
        co_return;
    }

    struct CheckedIn {
        std::shared_ptr<GsUserInfo> answer;
        std::exception_ptr error;
        bool called = false;
    };
    auto outcome = std::make_shared<CheckedIn>();
    // OnSendRoutine finds a task's key set and its OnData hook by type, so the type must be
    // registered before the send.
    GsTaskTypes::Register<GsLoginCheckinTask>();
    Pb::ResultCallback onCheckin = [outcome](const Object& answer, std::exception_ptr ex) {
        outcome->called = true;
        if (ex) {
            outcome->error = ex;
            return;
        }
        outcome->answer = Value::GetValue(answer, TypeOf<GsUserInfo>()).Share<GsUserInfo>();
    };
    // The turn is still held during this send. The check-in task's key set must therefore not name
    // "user_id": OnCommonData would start a second look-up that waits for this one, and neither
    // would end.
    engine::Routine send = OnSendRoutine(core, ctx, GsLoginCheckinTask::GsPathProperty,
                                         Object::Make<GsLoginCheckinTask>(), std::move(onCheckin));
    co_yield std::move(send);
    // Covers both an answer that yields no user info and a callback that was not called.
    if (!outcome->error && !outcome->answer)
        outcome->error = std::make_exception_ptr(
            LogicException("gs: the check-in gave no user info", LogicException::ErrnoInternalServerError));
    if (outcome->error) {
        if (result) result(nullptr, outcome->error);
        co_return;
    }
    auto held = Gs::GetUserInfo();
    if (held) {
        // The client's own check-in came first: this answer only refreshes it.
        held->Set(*outcome->answer);
    } else {
        held = std::make_shared<GsUserInfo>(*outcome->answer);
        // Set before the event goes out, so that a listener finds the new user already held. The
        // refresh branch above emits no event.
        Gs::SetUserInfo(held);
        if (auto boot = Pb::IBoot::GetInstance())
            boot->Emit(boot->NewContext("GsService.GetUserInfo"), Gs::EventNewUser, Object());
    }
    // Writes what is held in memory, not the raw answer, so that the two agree. The result is
    // called only after the write has ended.
    engine::Routine write = Storage::Storage::Set(routed, kUserInfoKeyPath, Object::Make<GsUserInfo>(*held));
    co_yield std::move(write);
    if (result) result(held, nullptr);
}

bool Wants(const std::vector<std::string>& keySet, const std::string& key) {
    return std::find(keySet.begin(), keySet.end(), key) != keySet.end();
}

// Copies into data just the fields named in keySet. Later sources win: device facts, then the
// common callback, then the user id, all over the caller's own members. With the keys "v" and
// "user_id", only the app version is taken from the facts. An error goes into the shared failure
// slot, which OnSendRoutine checks once this routine has ended.
engine::Routine OnCommonData(CorePtr core, std::shared_ptr<Pb::IContext> ctx,
                             std::shared_ptr<Dictionary> data, std::vector<std::string> keySet,
                             std::shared_ptr<std::exception_ptr> failure) {
    if (keySet.empty()) co_return;
    for (const auto& fact : core->factEntries)
        if (Wants(keySet, fact.key)) data->Set(fact.key, fact.value);
    if (core->common) {
        Dictionary common;
        try {
            common = core->common(ctx);
        } catch (...) {
            *failure = std::current_exception();
            co_return;
        }
        for (const auto& entry : common)
            if (Wants(keySet, entry.key)) data->Set(entry.key, entry.value);
    }
    // A task that does not ask for the user id stops here, and so cannot set off a check-in.
    if (!Wants(keySet, "user_id")) co_return;
    Gs::Result<GsUserInfo> onUser = [data, failure](std::shared_ptr<GsUserInfo> info, std::exception_ptr ex) {
        if (ex) {
            *failure = ex;
            return;
        }
        if (info) data->Set("user_id", info->Id);
    };
    engine::Routine user = GetUserInfoRoutine(core, ctx, std::move(onUser));
    co_yield std::move(user);
}

// The order of steps decides who wins: the caller's members come first, the common fields go over
// them, and the task's OnData sees the result and has the last word before the send.
engine::Routine OnSendRoutine(CorePtr core, std::shared_ptr<Pb::IContext> parent, std::string path,
                              Object data, Pb::ResultCallback onResult) {
    // Calling an empty std::function would throw, so a missing callback is replaced at once.
    if (!onResult) onResult = Pb::IRouter::Done;
    std::shared_ptr<Pb::IContext> ctx = parent ? parent->NewContext("gs") : RouteContextOf(nullptr);
    ctx->SetTag("path", [path] { return path; });
    // Given as a function, so that it can still show the right id when a check-in sets the user
    // after this line.
    ctx->SetTag("uid", [] {
        auto held = Gs::GetUserInfo();
        return held ? held->Id : std::string();
    });

    auto dictionary = std::make_shared<Dictionary>();
    // A copy: the caller's dictionary stays as it was.
    const Object members = Value::GetDictionary(data);
    if (const Dictionary* given = members.As<Dictionary>()) *dictionary = *given;
    if (!data.IsNull()) {
        // Data whose type is not registered, such as a plain dictionary, goes out without common
        // fields.
        auto type = GsTaskTypes::Find(data.Type());
        if (type && type->KeySet) {
            auto failure = std::make_shared<std::exception_ptr>();
            engine::Routine common = OnCommonData(core, ctx, dictionary, *type->KeySet, failure);
            co_yield std::move(common);
            // Without its common fields the request is not sent; the caller gets the error
            // instead.
            if (*failure) {
                onResult(Object(), *failure);
                co_return;
            }
        }
        // The owner is read after the waits above and is null if the service went in the meantime,
        // so OnData must accept a null service.
        if (type && type->AsTask)
            if (IGsTask* task = type->AsTask(data)) task->OnData(*dictionary, core->owner);
    }
    // A null answer without an error becomes an empty dictionary, so success hands the caller an
    // object in every case.
    IGsClient::Result onAnswer = [onResult](std::shared_ptr<Dictionary> answer, std::exception_ptr ex) {
        if (ex)
            onResult(Object(), ex);
        else
            onResult(answer ? Object(*answer) : Object(Dictionary()), nullptr);
    };
    engine::Routine send = core->client->Send(ctx, path, *dictionary, std::move(onAnswer));
    co_yield std::move(send);
}

engine::Routine OnAutologinRoutine(CorePtr core, std::shared_ptr<Pb::IContext> ctx,
                                   Pb::ResultCallback onResult) {
    if (!onResult) onResult = Pb::IRouter::Done;
    // GetUserInfoRoutine passes a non-null info whenever there is no error, which the dereference
    // relies on. The caller gets a copy, so changing it leaves the held info alone.
    Gs::Result<GsUserInfo> onUser = [onResult](std::shared_ptr<GsUserInfo> info, std::exception_ptr ex) {
        if (ex)
            onResult(Object(), ex);
        else
            onResult(Object::Make<GsUserInfo>(*info), nullptr);
    };
    engine::Routine user = GetUserInfoRoutine(core, ctx, std::move(onUser));
    co_yield std::move(user);
}

engine::Routine OnEventRoutine(CorePtr core, std::shared_ptr<Pb::IContext> ctx, std::string path,
                               Object data) {
    // "/event/level_up" gives "level_up". The route's pattern ensures the prefix; a path shorter
    // than it would make substr throw.
    const std::string type = path.substr(std::string_view(GsService::EventPath).size());
    std::string json;
    try {
        json = Value::ToJson(data);
    } catch (const std::exception& e) {
        if (ctx)
            ctx->Log(std::string("[GS] event ") + type + " dropped: its data cannot be written: " + e.what());
        co_return;
    }
    // The sink is looked up for each event, so one set later through SetEventSink serves the
    // events that follow.
    if (!core->sink) {
        if (ctx) ctx->Log("[GS] event " + type + " dropped: no event queue");
        co_return;
    }
    core->sink(type, json);
}

}  // namespace

GsDeviceFacts GsDeviceFacts::Read() {
    using engine::DeviceInfo;
    GsDeviceFacts facts;
    facts.AppId = "corvane";
    facts.AppVersion = QxFramework::QxFAppInfo::GetAppVersion();
    facts.CountryCode = Upper(DeviceInfo::SettingsCountryCode());
    facts.Model = DeviceInfo::DeviceModel();
    facts.OSVersion = VersionIn(DeviceInfo::OperatingSystem());
    // Reached when the system's description holds no digit, so that the version is not sent empty.
    if (facts.OSVersion.empty()) facts.OSVersion = DeviceInfo::kAppVersion;
    // A language number outside the table gives an empty code.
    facts.Language =
        std::string(GsLanguage::Code(static_cast<int>(Basic::Language::CurrentSystemLanguage())));
    // Whole hours only: an offset of 19800 seconds, which is 5:30, gives 5.
    facts.Timezone = static_cast<std::int32_t>(DeviceInfo::UtcOffsetSeconds() / 3600);
    // The platform's default text size, in scaled points.
    facts.FontSize =
        static_cast<std::int32_t>(14.0f * (DeviceInfo::FontScale() > 0 ? DeviceInfo::FontScale() : 1.0f));
    facts.Locale = DeviceInfo::Locale();
    facts.CPUMaxFreq = CpuMaxFreqMHz();
    // The standard library may return 0 here when the number of cores is unknown.
    facts.CPUCores = static_cast<std::int32_t>(std::thread::hardware_concurrency());
    facts.MemSize = DeviceInfo::SystemMemorySize();
    facts.AppPackage = DeviceInfo::PackageName();
    return facts;
}

GsService::GsService(std::shared_ptr<IGsClient> gsClient, CommonData getCommonData, EventSink eventSink)
    : core_(std::make_shared<Core>()) {
    if (!gsClient) throw std::invalid_argument("GsService: no game-server client");
    core_->owner = this;
    core_->client = std::move(gsClient);
    core_->common = std::move(getCommonData);
    core_->sink = std::move(eventSink);
    core_->facts = GsDeviceFacts::Read();
    // Flattened once by JSON name, so that OnCommonData can match the facts against a key set
    // without walking the fields for each request.
    Value::EachObject(Object::Make<GsDeviceFacts>(core_->facts),
                      [this](const std::string& key, const Object& value) {
                          core_->factEntries.Set(key, value);
                          return true;
                      });

    // The handlers keep the core: a pending request may outlive the service.
    Use(core::Regex("^/autologin"), [core = core_](std::shared_ptr<Pb::IContext> ctx, const std::string&,
                                                   const Object&, Pb::ResultCallback onResult) {
        return OnAutologinRoutine(core, std::move(ctx), std::move(onResult));
    });
    // An event has no answer, so the result callback is not passed on.
    Use(core::Regex("^/event/"),
        [core = core_](std::shared_ptr<Pb::IContext> ctx, const std::string& uri, const Object& data,
                       Pb::ResultCallback) { return OnEventRoutine(core, std::move(ctx), uri, data); });
    // This pattern also matches the autologin and event paths, so keep it after their routes.
    Use(core::Regex("^/"), [core = core_](std::shared_ptr<Pb::IContext> ctx, const std::string& uri,
                                          const Object& data, Pb::ResultCallback onResult) {
        return OnSendRoutine(core, std::move(ctx), uri, data, std::move(onResult));
    });
}

GsService::~GsService() {
    // Routines still running keep the core alive and learn from this that the service is gone.
    core_->owner = nullptr;
}

IGsClient& GsService::GSClient() const {
    return *core_->client;
}

const GsDeviceFacts& GsService::DeviceFacts() const {
    return core_->facts;
}

// Follows the wall clock, which can be set back, so differences between two calls may be negative.
std::int64_t GsService::Ts() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void GsService::SetEventSink(EventSink sink) {
    core_->sink = std::move(sink);
}

// The routine gets its own share of the core and does not touch the service, so it can finish
// after the service is destroyed.
engine::Routine GsService::GetUserInfo(std::shared_ptr<Pb::IContext> ctx, Gs::Result<GsUserInfo> result) {
    return GetUserInfoRoutine(core_, std::move(ctx), std::move(result));
}

engine::Routine GsService::OnSend(std::shared_ptr<Pb::IContext> ctx, std::string path, Object data,
                                  Pb::ResultCallback onResult) {
    return OnSendRoutine(core_, std::move(ctx), std::move(path), std::move(data), std::move(onResult));
}

LOGIC_REGISTER(GsDeviceFacts);

}  // namespace Logic::Gs
