#pragma once
// What the GE ad reporter asks of its host: the device, app and user facts, and the channel its
// log records go to.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace QxSdk::AdReport::GE {

// A record's map: text keys in the order they were written.
using GEMap = nlohmann::ordered_json;

class IGEAdReportParamsProvider {
public:
    virtual ~IGEAdReportParamsProvider() = default;
    virtual std::string GetUUid() = 0;
    virtual std::string GetCountryCode(std::string& countrySource) = 0;
    virtual std::int64_t GetTimeZoneOffset() = 0;
    virtual std::string GetAppVersionName() = 0;
    virtual int GetVersionCode() = 0;
    virtual std::string GetAppInstanceId() = 0;
    virtual std::string GetAppsFlyerID() = 0;
    virtual std::string GetIdfa() = 0;
    virtual std::string GetIdfv() = 0;
    virtual std::string GetGaid() = 0;
    virtual std::string GetAppIdFromAppAppStore() = 0;
    virtual std::string GetMemSizeWithMB() = 0;
    virtual std::string GetOSVersion() = 0;
    virtual std::string GetDeviceType() = 0;
    virtual std::string GetDeviceBrand() = 0;
    virtual std::string GetDeviceModel() = 0;
    virtual std::string GetSystemLanguage() = 0;
    // Run `action` whenever the app comes back to the foreground.
    virtual void OnAdReturn(std::function<void()> action) = 0;
    // Run `action` now and again on later focus changes.
    virtual void OnDeviceInfoLog(std::function<void()> action) = 0;
};

class IGEAdLogKitReporter {
public:
    virtual ~IGEAdLogKitReporter() = default;
    virtual void ReportAdEvent(const GEMap& map) = 0;
    virtual void LogDeviceInfo(const GEMap& map) = 0;
};

}  // namespace QxSdk::AdReport::GE
