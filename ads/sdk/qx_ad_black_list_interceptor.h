/*
 * One object acts as both the load and the show interceptor. It keeps at most one row from each
 * list, as a copy, so the lists need not outlive the constructor call. A changed list takes effect
 * only through a new object.
 */
#pragma once
// Blocks loading and showing of chosen formats on listed device models and OS versions. The
// matches are found once, at construction.
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/ad_interceptors.h"

namespace QxSdk::AdLoad {

struct QxAdBlackDeviceData {
    // A row lacking the brand or the model is skipped.
    std::optional<std::string> DeviceBrand;
    // Matched as a prefix of the device's model, both normalised first.
    std::optional<std::string> DeviceModel;
    bool AdBanner = false;
    bool AdInterstitial = false;
    bool AdReward = false;
    std::string ToString() const;
};

struct QxAdBlackOsVersionData {
    // Compared in full, unlike the device model; a row without it is skipped.
    std::optional<std::string> OS;
    bool AdBanner = false;
    bool AdInterstitial = false;
    bool AdReward = false;
    std::string ToString() const;
};

class QxAdBlackListInterceptor final : public IAdLoadInterceptor, public IAdShowInterceptor {
public:
    QxAdBlackListInterceptor(const std::string& deviceBrand, const std::string& deviceModel,
                             const std::string& osVersion, const std::vector<QxAdBlackDeviceData>& deviceList,
                             const std::vector<QxAdBlackOsVersionData>& osList);

    bool OnAdLoadInterceptor(AdType adType) override;
    bool OnAdShowInterceptor(AdType adType, const std::string& adPlacement) override;
    std::string InterceptorReason() override { return "Device or Os Version Intercept"; }
    bool AdTypeInDeviceBlackList(AdType adType) const;
    bool AdTypeInOsVersionBlackList(AdType adType) const;

    // Brand and model come back normalised, the OS version exactly as it was passed in.
    const std::string& DeviceBrand() const { return deviceBrand_; }
    const std::string& DeviceModel() const { return deviceModel_; }
    const std::string& OSVersion() const { return osVersion_; }
    // Empty when no row matched, in which case this list blocks nothing.
    const std::optional<QxAdBlackDeviceData>& matchQxAdBlackDeviceData() const { return device_; }
    const std::optional<QxAdBlackOsVersionData>& matchQxAdBlackOsVersionData() const { return os_; }

private:
    std::string deviceBrand_, deviceModel_, osVersion_;
    std::optional<QxAdBlackDeviceData> device_;
    std::optional<QxAdBlackOsVersionData> os_;
};

}  // namespace QxSdk::AdLoad
