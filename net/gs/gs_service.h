#pragma once
// The "gs://" service: the rest of the game's way to the game server. A request to "gs://" and a
// path of the request table becomes a request data dictionary (the caller's task or dictionary,
// the common properties its task type asks for, the user id, the task's own additions) and goes
// out through the game-server client. "gs:///autologin" answers with the user info, checking in
// once when none is known; "gs:///event/<type>" hands the event to the event sink.
//
//   boot->Use(Gs::Pattern, std::make_shared<GsService>(std::make_shared<GsWsClient>(url, magic), common));
//
// Main thread. Requests still pending when the service goes keep what they need.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/logic/fields.h"
#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "core/logic/router.h"
#include "engine/routine.h"
#include "net/gs/gs.h"
#include "net/gs/gs_user_info.h"
#include "net/gs/i_gs_client.h"

namespace Logic::Gs {

// The device as the game server is told of it, read once; members by their JSON names.
struct GsDeviceFacts {
    std::string AppId;
    std::string DeviceType = "android";
    std::string AppVersion;
    std::string CountryCode;
    std::string Model;
    std::string OSVersion;
    std::string Language;
    std::string Source;
    std::int32_t Timezone = 0;
    std::int32_t FontSize = 0;
    std::string SIM;
    std::string Locale;
    std::int32_t CPUMaxFreq = 0;
    std::int32_t CPUCores = 0;
    std::int32_t MemSize = 0;
    std::string AppPackage;
    std::string Uuid;
    std::string Cuid;
    std::string Gaid;
    std::string Idfa;
    std::string Idfv;
    std::string Afid;
    std::string CuidType;
    std::string AppInstanceId;

    // The facts of this device and build.
    static GsDeviceFacts Read();
};

LOGIC_FIELDS(
    GsDeviceFacts, {"AppId", &GsDeviceFacts::AppId, "app_id"},
    {"DeviceType", &GsDeviceFacts::DeviceType, "device"}, {"AppVersion", &GsDeviceFacts::AppVersion, "v"},
    {"CountryCode", &GsDeviceFacts::CountryCode, "region"}, {"Model", &GsDeviceFacts::Model, "model"},
    {"OSVersion", &GsDeviceFacts::OSVersion, "os_v"}, {"Language", &GsDeviceFacts::Language, "language"},
    {"Source", &GsDeviceFacts::Source, "source"}, {"Timezone", &GsDeviceFacts::Timezone, "time_zone"},
    {"FontSize", &GsDeviceFacts::FontSize, "font"}, {"SIM", &GsDeviceFacts::SIM, "sim"},
    {"Locale", &GsDeviceFacts::Locale, "locale"}, {"CPUMaxFreq", &GsDeviceFacts::CPUMaxFreq, "cpu_max_freq"},
    {"CPUCores", &GsDeviceFacts::CPUCores, "cpu_cores"}, {"MemSize", &GsDeviceFacts::MemSize, "mem_size"},
    {"AppPackage", &GsDeviceFacts::AppPackage, "pkg"}, {"Uuid", &GsDeviceFacts::Uuid, "uuid"},
    {"Cuid", &GsDeviceFacts::Cuid, "cuid"}, {"Gaid", &GsDeviceFacts::Gaid, "gaid"},
    {"Idfa", &GsDeviceFacts::Idfa, "idfa"}, {"Idfv", &GsDeviceFacts::Idfv, "idfv"},
    {"Afid", &GsDeviceFacts::Afid, "afid"}, {"CuidType", &GsDeviceFacts::CuidType, "cuid_type"},
    {"AppInstanceId", &GsDeviceFacts::AppInstanceId, "app_instance_id"});

class GsService : public Router {
public:
    // The fields every task's request may carry (device ids, app id), by key.
    using CommonData = std::function<Dictionary(std::shared_ptr<Pb::IContext> ctx)>;
    // Queues one event for upload: its type and its data as JSON text.
    using EventSink = std::function<void(const std::string& type, const std::string& json)>;

    static constexpr const char* EventPath = "/event/";

    // Make it with std::make_shared (routers need it). Without a sink, events are dropped with a
    // log line.
    GsService(std::shared_ptr<IGsClient> gsClient, CommonData getCommonData, EventSink eventSink = nullptr);
    ~GsService() override;

    IGsClient& GSClient() const;
    const GsDeviceFacts& DeviceFacts() const;
    // The current Unix time in whole seconds.
    static std::int64_t Ts();
    void SetEventSink(EventSink sink);

    // The held user info; else the stored one; else one check-in (one at a time).
    engine::Routine GetUserInfo(std::shared_ptr<Pb::IContext> ctx, Gs::Result<GsUserInfo> result);
    // Sends a task straight to OnSend, without the router.
    template <class TTask, class TResult>
    engine::Routine SendTask(std::shared_ptr<Pb::IContext> ctx, TTask task, Gs::Result<TResult> result);
    // The "^/" route: ends after calling onResult once.
    engine::Routine OnSend(std::shared_ptr<Pb::IContext> ctx, std::string path, Object data,
                           Pb::ResultCallback onResult);

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

template <class TTask, class TResult>
engine::Routine GsService::SendTask(std::shared_ptr<Pb::IContext> ctx, TTask task,
                                    Gs::Result<TResult> result) {
    const auto path = Gs::TaskPathOrFail(task, result);
    if (!path) co_return;
    GsTaskTypes::Register<TTask>();
    Pb::ResultCallback onResult = Gs::TypedResult<TResult>(std::move(result));
    engine::Routine send =
        OnSend(std::move(ctx), *path, Object::Make<TTask>(std::move(task)), std::move(onResult));
    co_yield std::move(send);
}

}  // namespace Logic::Gs
