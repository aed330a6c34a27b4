#include "ads/events/event_factory.h"

#include <sstream>
#include <stdexcept>

#include "ads/events/ad_helper.h"
#include "ads/events/ad_helper_log.h"
#include "ads/events/device_utils.h"
#include "remote_config/analytics/ids.h"

namespace com::plovra::helper {

namespace {

using EventV1::GEvent;
using EventV1::GEventMeta;
using EventV1::GVendor;

// The SDK's revenue never goes negative into a record.
double EcpmOf(double revenue) {
    return (revenue < 0 ? 0 : revenue) * 1000.0;
}

const char* Bool(bool on) {
    return on ? "True" : "False";
}

void Start(GEvent& e, EventName name, std::int64_t eventTime) {
    e.set_event_name(ToString(name));
    e.set_event_type(EventParamUtils::GetEventType(name));
    EventFactory::BuildDeviceInfo(e, eventTime);
}

void Debug(const std::string& label, const std::string& value) {
    if (AdHelperLog::CanDebugLog()) AdHelperLog::D(label + value);
}

// The per-network extra key of a vendor entry or an ad event.
void NetworkExtra(const std::string& vendor, const std::string& adUnitId, const AdHelperConfigParam& config,
                  google::protobuf::Map<std::string, std::string>& extra) {
    if (vendor == AdNetworkName::MINTEGRAL) {
        extra["mintegral_app_id"] = config.MintegralAppId;
        Debug("Extras : mintegral_app_id", "");
    } else if (vendor == AdNetworkName::PUBNATIVE) {
        extra["verve_app_name"] = config.VerveAppName;
        Debug("Extras : verve_app_name", "");
    } else if (vendor == AdNetworkName::UNITY) {
        extra["unity_game_id"] = AttributionUtils::GetUnityGameId();
        Debug("Extras : unity_game_id", "");
    } else if (vendor == AdNetworkName::AMAZON) {
        extra["amazon_slot_uuid"] = config.GetAmazonSlotId(adUnitId);
        Debug("Extras : amazon_slot_uuid", "");
    }
}

void DiagnosticKeys(const MaxAdInfo& info, google::protobuf::Map<std::string, std::string>& extra) {
    if (!AdHelper::IsTestModeEnabled()) return;
    std::ostringstream revenue;
    revenue << info.revenue;
    extra["adInfo.AdUnitIdentifier"] = info.adUnitIdentifier;
    extra["adInfo.AdFormat"] = info.adFormat;
    extra["adInfo.NetworkName"] = info.networkName;
    extra["adInfo.NetworkPlacement"] = info.networkPlacement;
    extra["adInfo.Placement"] = info.placement;
    extra["adInfo.CreativeIdentifier"] = info.creativeIdentifier;
    extra["adInfo.Revenue"] = revenue.str();
    extra["adInfo.RevenuePrecision"] = info.revenuePrecision;
    extra["adInfo.WaterfallInfo.Count"] =
        std::to_string(info.waterfallInfo ? info.waterfallInfo->networkResponses.size() : 0);
}

// One vendor entry. `loadedEcpm` is set in a loaded ad's summary; `amazonSlotFromConfig` only
// there too (a failed load reads amazon's placement id like any other network).
void AddVendor(GEventMeta& meta, const MaxNetworkResponse& response, AdFormat adFormat,
               const std::string& adUnitId, const AdHelperConfigParam& config, const double* loadedEcpm) {
    GVendor& v = *meta.add_request_list();
    const auto vendor = EventParamUtils::ConvertNetworkName(response.mediatedNetworkName);
    v.set_vendor(vendor);
    v.set_ad_format(ToString(adFormat));
    if (vendor == AdNetworkName::APPLOVIN) {
        v.set_id(adUnitId);
    } else if (vendor == AdNetworkName::AMAZON && loadedEcpm) {
        v.set_id(config.GetAmazonSlotId(adUnitId));
    } else if (auto it = response.credentials.find("placement_id"); it != response.credentials.end()) {
        v.set_id(it->second);
    }
    switch (response.loadState) {
        case MaxNetworkResponse::AdLoadState::AdLoadNotAttempted:
            v.set_load_result("unload");
            break;
        case MaxNetworkResponse::AdLoadState::AdLoaded:
            v.set_load_result("match");
            if (loadedEcpm) v.set_ecpm(*loadedEcpm);
            break;
        case MaxNetworkResponse::AdLoadState::FailedToLoad: {
            const auto code = EventParamUtils::ErrorCodeName(response.errorCode);
            v.set_load_result(code + "#" + response.errorMessage);
            v.set_vendor_result_code(code);
            v.set_vendor_result_msg(response.errorMessage);
            break;
        }
    }
    v.set_adapter_version(response.adapterVersion);
    v.set_duration(response.latencyMillis);
    if (vendor == AdNetworkName::UNITY) {
        if (auto it = response.credentials.find("game_id"); it != response.credentials.end())
            AttributionUtils::SaveUnityGameId(it->second);
    }
    NetworkExtra(vendor, adUnitId, config, *v.mutable_extra());
    Debug("networkResponse: ", response.mediatedNetworkName);
    Debug("Vendor :", vendor);
    Debug("LoadResult :", v.load_result());
}

const MaxWaterfallInfo& WaterfallOf(const std::optional<MaxWaterfallInfo>& waterfall) {
    if (!waterfall) throw std::invalid_argument("ad information without a waterfall");
    return *waterfall;
}

}  // namespace

void EventFactory::BuildDeviceInfo(GEvent& e, std::int64_t eventTime) {
    e.set_gdpr_status(EventParamUtils::GetGdprStatus());
    e.set_event_time(
        static_cast<std::uint64_t>(eventTime < 1 ? EventParamUtils::GetCurrentTimestamp() : eventTime));
    e.set_time_zone(DeviceUtils::GetTimezone());
    const auto cuid = AttributionUtils::GetCuid();
    e.set_uuid(cuid);
    e.set_customer_user_id(cuid);
    e.set_customer_user_id_type(AttributionUtils::GetCuidType());
    e.set_idfa(DeviceUtils::GetIdfa());
    e.set_idfv(DeviceUtils::GetIdfv());
    e.set_gaid(DeviceUtils::GetGaid());
    e.set_appsflyer_id(AttributionUtils::GetAppsflyerId());
    e.set_app_instance_id(AttributionUtils::GetAppInstanceId());
    e.set_app_bundle(DeviceUtils::GetAppBundle());
    e.set_app_version_name(DeviceUtils::GetAppVersionName());
    e.set_app_version_code(DeviceUtils::GetAppVersionCode());
    e.set_device_type(DeviceUtils::GetDeviceType());
    e.set_device_brand(DeviceUtils::GetDeviceBrand());
    e.set_device_model(DeviceUtils::GetDeviceModel());
    e.set_language(DeviceUtils::GetLanguage());
    e.set_os_version(DeviceUtils::GetOsVersion());
    e.set_country(DeviceUtils::GetCountryCode());
    e.set_country_source(DeviceUtils::GetCountrySource());
    e.set_platform(DeviceUtils::GetPlatform());
    e.set_sdk_version(DeviceUtils::GetSdkVersion());
    e.set_channel(ids::IDs::GetAFChannel());
    e.set_media(ids::IDs::GetAFMediaSource());
    e.set_campaign(ids::IDs::GetAFCampaignId());
    e.set_adset(ids::IDs::GetAFAdSet());
    e.set_creative(ids::IDs::GetAFAdId());
    e.set_activating_time(ids::IDs::GetAFInstallTimeInMs());
    e.set_account(ids::IDs::GetAFAccount());
    e.set_apiv(EventParamUtils::APIV);
    if (AdHelperLog::CanDebugLog()) {
        AdHelperLog::D("Cuid :" + AdHelperLog::MaskId(cuid));
        AdHelperLog::D("CuidType :" + e.customer_user_id_type());
        AdHelperLog::D("Gaid :" + AdHelperLog::MaskId(e.gaid()));
        AdHelperLog::D("AppsflyerId :" + AdHelperLog::MaskId(e.appsflyer_id()));
        AdHelperLog::D("CountrySource :" + e.country_source());
    }
}

GEvent EventFactory::BuildRequestEvent(const WrapAd& geAd, AdFormat adFormat, std::int64_t eventTime) {
    const auto& info = geAd.GetAdInfo();
    const auto& waterfall = WaterfallOf(info.waterfallInfo);
    const auto config = AdHelper::GetConfigParam();
    GEvent e;
    Start(e, EventName::request_summary, eventTime);
    e.set_request_id(geAd.GetRequestId());
    auto& meta = *e.mutable_event_meta();
    meta.set_placement_name(info.placement);
    meta.set_placement_tagid(info.adUnitIdentifier);
    meta.set_ad_format(ToString(adFormat));
    const double ecpm = EcpmOf(info.revenue);
    meta.set_ecpm(ecpm);
    Debug("RequestId :", geAd.GetRequestId());
    Debug("PlacementName :", info.placement);
    Debug("PlacementTagid :", info.adUnitIdentifier);
    for (const auto& response : waterfall.networkResponses)
        AddVendor(meta, response, adFormat, info.adUnitIdentifier, config, &ecpm);
    auto& extra = *meta.mutable_extra();
    extra["IsManualMode"] = Bool(AdHelper::IsManualMode());
    if (auto id = GetMaxCallBackId(info); !id.empty()) extra["MaxCallBackId"] = id;
    extra["buildFrom"] = geAd.BuildFrom();
    DiagnosticKeys(info, extra);
    Debug("BuildRequestEvent complete :", e.event_name());
    return e;
}

GEvent EventFactory::BuildRequestFailedEvent(const std::string& adUnitId, AdFormat adFormat,
                                             const MaxErrorInfo& errorInfo, std::int64_t eventTime) {
    const auto& waterfall = WaterfallOf(errorInfo.waterfallInfo);
    const auto config = AdHelper::GetConfigParam();
    GEvent e;
    Start(e, EventName::request_summary, eventTime);
    e.set_request_id(WrapAd::GenerateRequestId());
    auto& meta = *e.mutable_event_meta();
    meta.set_placement_tagid(adUnitId);
    meta.set_ad_format(ToString(adFormat));
    meta.set_ecpm(-1);
    for (const auto& response : waterfall.networkResponses)
        AddVendor(meta, response, adFormat, adUnitId, config, nullptr);
    (*meta.mutable_extra())["IsManualMode"] = Bool(AdHelper::IsManualMode());
    return e;
}

GEvent EventFactory::BuildAdEvent(EventName eventName, WrapAd& geAd, AdFormat adFormat,
                                  std::int64_t eventTime) {
    const MaxAdInfo info = geAd.GetAdInfo();
    const auto config = AdHelper::GetConfigParam();
    Debug("eventName: " + ToString(eventName) + ", RequestId :", geAd.GetRequestId());
    GEvent e;
    Start(e, eventName, eventTime);
    e.set_request_id(geAd.GetRequestId());
    auto& meta = *e.mutable_event_meta();
    meta.set_placement_name(info.placement);
    meta.set_placement_tagid(info.adUnitIdentifier);
    meta.set_ad_chance_name(AdHeplerChanceUtils::GetAdChance(info.placement));
    meta.set_ad_format(ToString(adFormat));
    meta.set_ecpm(EcpmOf(info.revenue));
    const auto vendor = EventParamUtils::ConvertNetworkName(info.networkName);
    meta.set_vendor(vendor);
    if (vendor == AdNetworkName::APPLOVIN)
        meta.set_id(info.adUnitIdentifier);
    else if (vendor == AdNetworkName::AMAZON)
        meta.set_id(config.GetAmazonSlotId(info.adUnitIdentifier));
    else
        meta.set_id(info.networkPlacement);
    auto& extra = *meta.mutable_extra();
    NetworkExtra(vendor, info.adUnitIdentifier, config, extra);
    meta.set_start_time(geAd.GetLoadedTime());
    meta.set_end_time(eventTime < 1 ? EventParamUtils::GetCurrentTimestamp() : eventTime);
    meta.set_ad_finish(adFormat == AdFormat::rewardedvideo && geAd.GetRewardedTime() > 0 ? 1 : 0);
    meta.set_duration(GetAdDuration(eventName, geAd));
    extra["buildFrom"] = geAd.BuildFrom();
    extra["IsManualMode"] = Bool(AdHelper::IsManualMode());
    if (auto id = GetMaxCallBackId(info); !id.empty()) extra["MaxCallBackId"] = id;
    DiagnosticKeys(info, extra);
    Debug("BuildAdEvent :", ToString(eventName));
    return e;
}

GEvent EventFactory::BuildAdChance(EventName eventName, const std::string& adChanceName,
                                   const std::string& adPlacement, const std::string& adPlacementId,
                                   AdFormat adFormat, std::int64_t eventTime) {
    GEvent e;
    Start(e, eventName, eventTime);
    auto& meta = *e.mutable_event_meta();
    meta.set_ad_chance_name(adChanceName);
    meta.set_placement_name(adPlacement);
    meta.set_placement_tagid(adPlacementId);
    meta.set_ad_format(ToString(adFormat));
    return e;
}

GEvent EventFactory::BuildSlotEvent(std::int32_t slotId, float value, std::int64_t eventTime) {
    GEvent e;
    Start(e, EventName::slot_event, eventTime);
    auto& meta = *e.mutable_event_meta();
    meta.set_slot_id(slotId);
    meta.set_value(static_cast<double>(value));
    return e;
}

GEvent EventFactory::BuildDeviceInfoEvent() {
    GEvent e;
    Start(e, EventName::device_event, EventParamUtils::GetCurrentTimestamp());
    e.mutable_event_meta();
    return e;
}

GEvent EventFactory::BuildSessionDurationEvent(double duration, std::int64_t eventTime) {
    GEvent e;
    Start(e, EventName::session_duration_event, eventTime);
    e.mutable_event_meta()->set_value(duration);
    return e;
}

std::int64_t EventFactory::GetAdDuration(EventName eventName, WrapAd& geAd) {
    switch (eventName) {
        case EventName::ad_impression:
            return geAd.GetClickedTime() != 0 ? -1 : 0;
        // Without a display there is nothing to measure from.
        case EventName::ad_click:
            return geAd.GetDisplayedTime() == 0 ? -1 : geAd.GetClickedTime() - geAd.GetDisplayedTime();
        case EventName::ad_return:
            return geAd.GetAdReturnDuration();
        case EventName::ad_reward:
            return geAd.GetDisplayedTime() == 0 ? -1 : geAd.GetRewardedTime() - geAd.GetDisplayedTime();
        default:
            return 0;
    }
}

std::string EventFactory::GetMaxCallBackId(const MaxAdInfo& info) {
    const auto parser = AdHelper::GetParseMaxCallBackIdDelegate();
    return parser ? parser(info) : std::string();
}

}  // namespace com::plovra::helper
