/*
 * Turns ad callbacks into log records by keeping a small event history per ad unit. A request
 * opens a tracking record, later callbacks append timed events to it, and durations are worked out
 * from those times. The finished fields are laid over a copy of the cached common parameters and
 * passed to the log channel. Tracking records and common parameters are shared by all reporters,
 * while the pending click and the reward flags belong to one reporter. Callbacks other than load
 * outcomes and show chances need an existing record for the unit, or they report nothing.
 */
#include "ads/sdk/ge_ad_reporter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "ads/sdk/ad_analysis_report.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/sdk/qx_ad_utils.h"
#include "engine/platform/device_info.h"

namespace QxSdk::AdReport::GE {

namespace {

// A value outside the three formats is reported as a rewarded ad, here and in
// FormatAdTypePlacementName.
const char* FormatAdTypeFormat(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "banner";
        case AdType::Interstitial:
            return "interstitial";
        default:
            return "rewardedvideo";
    }
}

const char* FormatAdTypePlacementName(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        default:
            return "Reward";
    }
}

std::int64_t Now() {
    return QxAdUtils::GetUtcNowTimeStamp();
}

// Allocated once and never freed, so callbacks that arrive while the process is shutting down
// still find a live map.
std::map<std::string, std::shared_ptr<GEAdReporter::GEAdTrackingRecord>>& Dictionary() {
    static auto* records = new std::map<std::string, std::shared_ptr<GEAdReporter::GEAdTrackingRecord>>();
    return *records;
}

GEMap BaseMeta(const std::string& vendor, const std::string& id, float ecpm, const std::string& format,
               const std::string& maxCallbackId) {
    GEMap meta = GEMap::object();
    meta["vendor"] = vendor;
    meta["id"] = id;
    meta["ecpm"] = ecpm;
    meta["ad_format"] = format;
    // The double braces build an object with one key, not a two-element array.
    meta["extra"] = GEMap{{"max_callback_id", maxCallbackId}};
    return meta;
}

}  // namespace

// InitGEParams looks codes up with at(), which throws on a missing key, so "gaid" and "uuid" must
// stay in the table.
const std::map<std::string, int>& GEConsts::UidValue() {
    static const std::map<std::string, int> codes{{"gaid", 0}, {"imei", 1}, {"android_id", 2}, {"uuid", 3},
                                                  {"oaid", 4}, {"idfa", 5}, {"idfv", 6}};
    return codes;
}

// --- common parameters ---

GEMap& CommonGEParams::DeviceInfoDict() {
    static auto* map = new GEMap(GEMap::object());
    return *map;
}

GEMap& CommonGEParams::EventInfoDict() {
    static auto* map = new GEMap(GEMap::object());
    return *map;
}

// Emptying both maps makes the next getter call run InitGEParams again.
void CommonGEParams::ResetForTests() {
    DeviceInfoDict() = GEMap::object();
    EventInfoDict() = GEMap::object();
}

// Fills the device and event maps in one pass; `both` writes a key that the two share, while
// direct writes to `device` keep a fact out of the event records. Facts that may change later are
// rewritten by RefreshCommon.
void CommonGEParams::InitGEParams(IGEAdReportParamsProvider& provider) {
    auto& device = DeviceInfoDict();
    auto& event = EventInfoDict();
    auto both = [&](const char* key, const GEMap& value) {
        device[key] = value;
        event[key] = value;
    };
    try {
        auto host = QxAdManager::BasicAdProvider();
        both("gdpr_status", "0");
        both("customer_user_id", host ? host->GetCUID() : std::string());
        both("customer_user_id_type", host ? host->GetCUIDType() : std::string());
        const std::string gaid = provider.GetGaid();
        const std::string uuid = provider.GetUUid();
        both("gaid", gaid);
        both("uuid", uuid);
        // The uid is the gaid when there is one, else the uuid, and the type must name the same
        // choice. With an empty gaid and uuid "abc", uid is "abc" and uid_type is "3"; with a
        // gaid, uid_type is "0".
        const char* uidKind = gaid.empty() ? "uuid" : "gaid";
        both("uid", gaid.empty() ? uuid : gaid);
        both("uid_type", std::to_string(GEConsts::UidValue().at(uidKind)));
        if (uuid.empty() && host)
            host->DispatchAfter(1.0f, App::AdAction([] { AdLogger::LogFatal("UUID is empty"); }),
                                "tag-ge-uuid-empty");
        device["ram"] = provider.GetMemSizeWithMB();
        device["screen"] = std::to_string(engine::DeviceInfo::ScreenWidth()) + "x" +
                           std::to_string(engine::DeviceInfo::ScreenHeight());
        both("os_version", provider.GetOSVersion());
        std::string source;
        // This call also fills `source` through its reference, so it has to run before
        // country_source is written. An empty country is logged as "xx".
        std::string country = provider.GetCountryCode(source);
        both("country", country.empty() ? std::string("xx") : country);
        both("country_source", source);
        both("platform", "Android");
        device["device_type"] = provider.GetDeviceType();
        device["device_band"] = provider.GetDeviceBrand();
        both("device_model", provider.GetDeviceModel());
        device["language"] = provider.GetSystemLanguage();
        device["sdk_int"] = engine::DeviceInfo::OperatingSystem();
        both("time_zone", provider.GetTimeZoneOffset());
        both("apiv", GEConsts::api_version);
        both("app_bundle", engine::DeviceInfo::PackageName());
        both("app_version_name", provider.GetAppVersionName());
        both("app_version_code", provider.GetVersionCode());
        both("app_sub_version", engine::DeviceInfo::AppVersion());
    } catch (...) {
        // An exception stops the filling at that point: keys already written stay, later ones are
        // absent, and the caller carries on.
        AdLogger::LogFatal("DE-DeviceInfo fetch failed!", std::current_exception());
    }
}

namespace {

// Rewrites the facts that can change or arrive late. An empty app instance id leaves the earlier
// value alone, whereas the AppsFlyer id is overwritten even by an empty one.
void RefreshCommon(IGEAdReportParamsProvider& provider) {
    auto& device = CommonGEParams::DeviceInfoDict();
    auto& event = CommonGEParams::EventInfoDict();
    auto host = QxAdManager::BasicAdProvider();
    event["network_type"] = host ? host->GetNetworkReachabilityType() : std::string();
    const std::string appsFlyer = provider.GetAppsFlyerID();
    device["appsflyer_id"] = appsFlyer;
    event["appsflyer_id"] = appsFlyer;
    const std::string instance = provider.GetAppInstanceId();
    if (!instance.empty()) {
        device["app_instance_id"] = instance;
        event["app_instance_id"] = instance;
    }
}

}  // namespace

GEMap CommonGEParams::GetDeviceInfoDict(IGEAdReportParamsProvider& provider) {
    // A missing "uuid" key means that an earlier fill broke off before reaching it, so the fill is
    // tried again.
    if (DeviceInfoDict().empty() || !DeviceInfoDict().contains("uuid")) InitGEParams(provider);
    DeviceInfoDict()["event_time"] = Now();
    RefreshCommon(provider);
    // Returned by value, so the caller can change its copy without touching the shared map.
    return DeviceInfoDict();
}

GEMap CommonGEParams::GetEventInfoDict(IGEAdReportParamsProvider& provider) {
    if (EventInfoDict().empty()) InitGEParams(provider);
    RefreshCommon(provider);
    return EventInfoDict();
}

// --- tracking records ---

GEAdReporter::GEAdTrackingRecord::GEAdTrackingRecord(AdType type, std::int64_t time)
    : RequestId(QxAdUtils::GetGUID()), Type(type) {
    // An empty history accepts nothing but REQUEST, so every record starts with one, and its time
    // later serves as the load's start time.
    AddAdEvent(AdEvent::REQUEST, time);
}

// Decides which event may follow the history so far. An ended record takes nothing more; a banner
// already ends at DISPLAYED, the other formats at HIDDEN or at a failure. Right after REQUEST only
// a load outcome fits. For an interstitial, REQUEST, LOADED, DISPLAYED, CLICK, CLICK is accepted
// in full, but a second DISPLAYED is refused.
bool GEAdReporter::GEAdTrackingRecord::CanAddEvent(AdEvent kind) const {
    std::lock_guard lock(mutex_);
    if (_records.empty()) return kind == AdEvent::REQUEST;
    const AdEvent last = _records.back().Event;
    const bool ended = last == AdEvent::LOAD_FAILED || last == AdEvent::DISPLAY_FAILED ||
                       last == AdEvent::HIDDEN || (Type == AdType::Banner && last == AdEvent::DISPLAYED);
    if (ended) return false;
    const bool seen =
        std::any_of(_records.begin(), _records.end(), [kind](const auto& r) { return r.Event == kind; });
    // CLICK is the one kind that may repeat.
    if (seen) return kind == AdEvent::CLICK;
    if (last == AdEvent::REQUEST) return kind == AdEvent::LOADED || kind == AdEvent::LOAD_FAILED;
    return true;
}

bool GEAdReporter::GEAdTrackingRecord::AddAdEvent(AdEvent kind, std::int64_t time) {
    // CanAddEvent locks the same non-recursive mutex, so the lock below may be taken only after it
    // has returned; taking it first would hang or worse.
    if (!CanAddEvent(kind)) return false;
    std::lock_guard lock(mutex_);
    _records.push_back({kind, time});
    return true;
}

// Uses the same set of closing events as CanAddEvent, and the two must change together:
// OnAdRequest relies on this to replace a record that can take no more events.
bool GEAdReporter::GEAdTrackingRecord::IsEnd() const {
    std::lock_guard lock(mutex_);
    if (_records.empty()) return false;
    const AdEvent last = _records.back().Event;
    return last == AdEvent::LOAD_FAILED || last == AdEvent::DISPLAY_FAILED || last == AdEvent::HIDDEN ||
           (Type == AdType::Banner && last == AdEvent::DISPLAYED);
}

// Gives the earliest time for the kind: with clicks at 500 and 900 the answer is 500. Zero stands
// for "not recorded", and callers test for it before computing durations.
std::int64_t GEAdReporter::GEAdTrackingRecord::GetTimestamps(AdEvent kind) const {
    std::lock_guard lock(mutex_);
    for (const auto& r : _records)
        if (r.Event == kind) return r.TimeMills;
    return 0;
}

AdEvent GEAdReporter::GEAdTrackingRecord::GetLastAdEvent() const {
    std::lock_guard lock(mutex_);
    return _records.empty() ? AdEvent::REQUEST : _records.back().Event;
}

// --- the reporter ---

GEAdReporter::GEAdReporter(std::shared_ptr<IGEAdReportParamsProvider> provider,
                           std::shared_ptr<IGEAdLogKitReporter> reporter)
    : _geAdReportParamsProvider(std::move(provider)), _reporter(std::move(reporter)) {
    // Without a provider the common parameters are left out and log records carry only their own
    // fields.
    if (_geAdReportParamsProvider) CommonGEParams::InitGEParams(*_geAdReportParamsProvider);
}

std::shared_ptr<GEAdReporter::GEAdTrackingRecord> GEAdReporter::TrackingRecord(const std::string& adUnitId) {
    auto it = Dictionary().find(adUnitId);
    return it == Dictionary().end() ? nullptr : it->second;
}

void GEAdReporter::ResetForTests() {
    Dictionary().clear();
    CommonGEParams::ResetForTests();
}

void GEAdReporter::Init() {
    if (!_geAdReportParamsProvider) return;
    // The reporter owns the provider, so a strong capture in callbacks the provider keeps would
    // form a cycle and neither would be freed. The weak pointer works only if the reporter is
    // already held by a shared_ptr; otherwise it is empty and the callbacks do nothing.
    std::weak_ptr<GEAdReporter> self = weak_from_this();
    _geAdReportParamsProvider->OnAdReturn([self] {
        if (auto r = self.lock()) r->OnAdReturn();
    });
    _geAdReportParamsProvider->OnDeviceInfoLog([self] {
        if (auto r = self.lock()) r->LogDevicesInfo();
    });
}

void GEAdReporter::OnAdRequest(const std::string&, const std::string& adUnitId, AdType adType) {
    auto& records = Dictionary();
    auto it = records.find(adUnitId);
    // A record still in progress is kept with its request id, so asking again for the same unit
    // does not restart its timing.
    if (it == records.end() || it->second->IsEnd())
        records[adUnitId] = std::make_shared<GEAdTrackingRecord>(adType, Now());
}

// Records a load's result and reports it as one request_summary. `info` is null for a failed load;
// the report then uses ad facts kept from earlier, if any, or else empty texts, a zero ecpm and
// the record's own request id as callback id.
void GEAdReporter::OnLoadOutcome(const std::string& unit, AdType, std::int64_t time, AdEvent kind,
                                 const Ad::QxAdInfo* info) {
    auto& records = Dictionary();
    auto it = records.find(unit);
    if (it == records.end()) {
        // A banner reloads by itself, with no request of ours.
        it = records.insert_or_assign(unit, std::make_shared<GEAdTrackingRecord>(AdType::Banner, time)).first;
    } else if (it->second->Type == AdType::Banner && it->second->GetLastAdEvent() != AdEvent::REQUEST) {
        // A banner that has moved past REQUEST is being reloaded, so it gets a new record and
        // request id. If that load ends at 9000, REQUEST and the outcome both carry 9000, and so
        // does start_time.
        it->second = std::make_shared<GEAdTrackingRecord>(AdType::Banner, time);
    }
    auto& record = *it->second;
    if (info) record.AdInfo = *info;
    record.AddAdEvent(kind, time);

    const Ad::QxAdInfo* known = record.AdInfo ? &*record.AdInfo : nullptr;
    // The format comes from the record, not from the callback's type argument, which is ignored.
    const std::string format = FormatAdTypeFormat(record.Type);
    GEReportData data;
    data.event_time = Now();
    data.event_name = "request_summary";
    data.event_type = 0;
    data.request_id = record.RequestId;
    data.placement_name = FormatAdTypePlacementName(record.Type);
    data.placement_tagid = known ? known->AdUnitId : std::string();
    data.event_meta = BaseMeta({}, {}, known ? QxAdExtened::Ecpm(*known) : 0.0f, format,
                               known ? known->MaxCallbackId : record.RequestId);
    GEMap item = GEMap::object();
    item["vendor"] = known ? QxAdExtened::FormatNetwork(known) : std::string();
    item["ad_format"] = format;
    item["id"] = QxAdUtils::FormatAdUnitId(known);
    item["load_result"] = kind == AdEvent::LOADED ? "match" : "error";
    item["start_time"] = record.GetTimestamps(AdEvent::REQUEST);
    item["end_time"] = Now();
    data.event_meta["request_list"] = GEMap::array({item});
    Report(data);
}

void GEAdReporter::OnAdLoaded(const Ad::QxAdInfo& info) {
    OnLoadOutcome(info.AdUnitId, info.AdType, info.EventTime, AdEvent::LOADED, &info);
}

void GEAdReporter::OnAdLoadFailed(const std::string&, const Ad::QxAdError& error) {
    OnLoadOutcome(error.adUnitId, error.AdType, error.EventTime, AdEvent::LOAD_FAILED, nullptr);
}

// No ad unit is chosen at this point, so no tracking record is consulted: request_id stays empty
// and placement_tagid is left out.
void GEAdReporter::OnAdWillShow(const std::string& adPlacement, AdType adType) {
    const std::int64_t now = Now();
    GEReportData data;
    data.event_time = now;
    data.event_name = "ad_chance";
    data.event_type = 1;
    data.placement_name = FormatAdTypePlacementName(adType);
    data.event_meta = BaseMeta({}, {}, 0.0f, FormatAdTypeFormat(adType), {});
    data.event_meta["ad_chance_name"] = adPlacement;
    data.event_meta["start_time"] = now;
    Report(data);
}

// Appends the event if the history allows it, but replaces the ad facts even when the event is
// refused, so later reports use the latest ones. A unit without a record is ignored.
void GEAdReporter::HandleAdEvent(const std::string& unit, AdEvent kind, const Ad::QxAdInfo& info) {
    auto record = TrackingRecord(unit);
    if (!record) return;
    record->AddAdEvent(kind, info.EventTime);
    record->AdInfo = info;
}

// Fills the fields that impression, click, return and reward records have in common; the caller
// must still set the event's time, name and type. `reward` forces the rewarded format whatever the
// record's type.
GEReportData GEAdReporter::BuildAdLogModal(const GEAdTrackingRecord& record, std::int64_t duration,
                                           bool reward) {
    const Ad::QxAdInfo* info = record.AdInfo ? &*record.AdInfo : nullptr;
    const AdType type = reward ? AdType::Reward : record.Type;
    GEReportData data;
    data.placement_tagid = info ? info->AdUnitId : std::string();
    data.placement_name = FormatAdTypePlacementName(type);
    data.request_id = record.RequestId;
    data.event_meta = BaseMeta(info ? QxAdExtened::FormatNetwork(info) : std::string(),
                               QxAdUtils::FormatAdUnitId(info), info ? QxAdExtened::Ecpm(*info) : 0.0f,
                               FormatAdTypeFormat(type), info ? info->MaxCallbackId : record.RequestId);
    data.event_meta["ad_chance_name"] = info ? info->Placement : std::string();
    data.event_meta["duration"] = duration;
    return data;
}

void GEAdReporter::OnAdDisplayed(const Ad::QxAdInfo& info) {
    HandleAdEvent(info.AdUnitId, AdEvent::DISPLAYED, info);
    // Clears the flag left from the unit's previous showing, so an old reward cannot count for
    // this one.
    if (info.AdType == AdType::Reward) _rewardStatusMap[info.AdUnitId] = false;
    auto record = TrackingRecord(info.AdUnitId);
    if (!record) return;
    const std::int64_t displayed = record->GetTimestamps(AdEvent::DISPLAYED);
    const std::int64_t click = record->GetTimestamps(AdEvent::CLICK);
    auto data = BuildAdLogModal(*record, click != 0 ? displayed - click : 0, false);
    data.event_time = displayed;
    data.event_name = "ad_impression";
    data.event_type = 2;
    Report(data);
}

// Sends no log record, but the event closes the history, so the next request starts a new one.
void GEAdReporter::OnDisplayFailed(const Ad::QxAdInfo& info, const Ad::QxAdError&) {
    HandleAdEvent(info.AdUnitId, AdEvent::DISPLAY_FAILED, info);
}

void GEAdReporter::onAdRevenuePaid(const Ad::QxAdInfo& info) {
    HandleAdEvent(info.AdUnitId, AdEvent::REVENUE_PAID, info);
}

void GEAdReporter::OnUserRewarded(const Ad::QxAdInfo& info, const Ad::QxReward&) {
    HandleAdEvent(info.AdUnitId, AdEvent::USER_REWARDED, info);
    // OnAdHidden reads this flag, so the reward must arrive before the close to be counted.
    if (info.AdType == AdType::Reward) _rewardStatusMap[info.AdUnitId] = true;
}

void GEAdReporter::OnAdClick(const Ad::QxAdInfo& info) {
    HandleAdEvent(info.AdUnitId, AdEvent::CLICK, info);
    auto record = TrackingRecord(info.AdUnitId);
    if (!record) return;
    // Kept for OnAdReturn; a newer click replaces an older one still waiting.
    latestClickAdTrackingRecord = record;
    const std::int64_t click = record->GetTimestamps(AdEvent::CLICK);
    const std::int64_t from =
        record->GetTimestamps(record->Type == AdType::Banner ? AdEvent::LOADED : AdEvent::DISPLAYED);
    // An interstitial shown at 1000 and clicked at 4500 gives 3500; -1 marks a missing start time.
    auto data = BuildAdLogModal(*record, from == 0 ? -1 : click - from, false);
    data.event_time = click;
    data.event_name = "ad_click";
    data.event_type = 3;
    Report(data);
}

void GEAdReporter::OnAdHidden(const Ad::QxAdInfo& info) {
    HandleAdEvent(info.AdUnitId, AdEvent::HIDDEN, info);
    auto record = TrackingRecord(info.AdUnitId);
    if (!record) return;
    // Closing an ad also counts as coming back from a click, so a pending ad_return goes out
    // before the ad_reward record.
    OnAdReturn();
    if (info.AdType != AdType::Reward) return;
    const std::int64_t now = Now();
    const std::int64_t displayed = record->GetTimestamps(AdEvent::DISPLAYED);
    // Displayed at 1000 and closed at 31000 gives a duration of 30000, or -1 when no display was
    // recorded.
    auto data = BuildAdLogModal(*record, displayed == 0 ? -1 : now - displayed, true);
    data.event_time = now;
    data.event_name = "ad_reward";
    data.event_type = 5;
    auto status = _rewardStatusMap.find(info.AdUnitId);
    // True only if OnUserRewarded came after the unit's latest display; a unit with no entry
    // counts as unfinished.
    data.event_meta["ad_finish"] = status != _rewardStatusMap.end() && status->second;
    Report(data);
}

void GEAdReporter::OnAdReturn() {
    // Taking the record and clearing the member in one step means a click yields at most one
    // ad_return, whether the foreground callback or OnAdHidden gets here first.
    auto record = std::exchange(latestClickAdTrackingRecord, nullptr);
    if (!record) return;
    const std::int64_t click = record->GetTimestamps(AdEvent::CLICK);
    if (click == 0) return;
    const std::int64_t now = Now();
    auto data = BuildAdLogModal(*record, now - click, false);
    data.event_time = now;
    data.event_name = "ad_return";
    data.event_type = 4;
    Report(data);
}

void GEAdReporter::LogDevicesInfo() {
    if (!_geAdReportParamsProvider || !_reporter) return;
    _reporter->LogDeviceInfo(CommonGEParams::GetDeviceInfoDict(*_geAdReportParamsProvider));
    if (auto* report = QxAdManager::AdAnalysisReport())
        if (auto* es = report->GetEsAdReporter()) es->ReportEs("ge_device_info", {});
}

// Lays the event's own fields over a copy of the common ones, so they win where keys match. An
// unset event_time is written as null, an unset placement_tagid is omitted, and an empty one is
// still written.
GEMap GEAdReporter::GetGEAdLogDict(const GEReportData& data) {
    GEMap map = _geAdReportParamsProvider ? CommonGEParams::GetEventInfoDict(*_geAdReportParamsProvider)
                                          : GEMap::object();
    map["event_time"] = data.event_time ? GEMap(*data.event_time) : GEMap(nullptr);
    map["event_name"] = data.event_name;
    map["event_type"] = data.event_type;
    map["request_id"] = data.request_id;
    map["placement_name"] = data.placement_name;
    if (data.placement_tagid) map["placement_tagid"] = *data.placement_tagid;
    map["event_meta"] = data.event_meta;
    return map;
}

void GEAdReporter::Report(const GEReportData& data) {
    // Without a log channel the map is not even built, so the common parameters are not refreshed
    // either.
    if (_reporter) _reporter->ReportAdEvent(GetGEAdLogDict(data));
}

}  // namespace QxSdk::AdReport::GE
