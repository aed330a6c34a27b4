/*
 * Decides whether a format is blocked on this device. The constructor normalises the brand and
 * model and copies the first matching row of each list; later checks only read the format's flag
 * in those copies. A flag set in either row is enough to block.
 */
#include "ads/sdk/qx_ad_black_list_interceptor.h"

namespace QxSdk::AdLoad {

namespace {

// Removes blanks and line breaks and lowers ASCII letters only, whatever the locale: "Model X 10"
// becomes "modelx10".
std::string Normalise(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}

std::string B(bool v) {
    return v ? "True" : "False";
}

template <class Row>
bool Flag(const Row& row, AdType adType) {
    switch (adType) {
        case AdType::Banner:
            return row.AdBanner;
        case AdType::Interstitial:
            return row.AdInterstitial;
        case AdType::Reward:
            return row.AdReward;
    }
    // A value outside the three formats is not blocked.
    return false;
}

}  // namespace

std::string QxAdBlackDeviceData::ToString() const {
    return "DeviceBrand: " + DeviceBrand.value_or("") + ", DeviceModel: " + DeviceModel.value_or("") +
           ", AdBanner: " + B(AdBanner) + ", AdInterstitial: " + B(AdInterstitial) +
           ", AdReward: " + B(AdReward);
}

std::string QxAdBlackOsVersionData::ToString() const {
    return "OS: " + OS.value_or("") + ", AdBanner: " + B(AdBanner) +
           ", AdInterstitial: " + B(AdInterstitial) + ", AdReward: " + B(AdReward);
}

QxAdBlackListInterceptor::QxAdBlackListInterceptor(const std::string& deviceBrand,
                                                   const std::string& deviceModel,
                                                   const std::string& osVersion,
                                                   const std::vector<QxAdBlackDeviceData>& deviceList,
                                                   const std::vector<QxAdBlackOsVersionData>& osList)
    : deviceBrand_(Normalise(deviceBrand)), deviceModel_(Normalise(deviceModel)), osVersion_(osVersion) {
    // An unknown brand or model gets no row; otherwise an empty brand would equal a row whose
    // brand is empty.
    if (!deviceBrand_.empty() && !deviceModel_.empty()) {
        for (const auto& row : deviceList) {
            if (!row.DeviceBrand || !row.DeviceModel) continue;
            if (Normalise(*row.DeviceBrand) != deviceBrand_) continue;
            // The row's model is a prefix: "ab1" covers "ab1" and "ab12x" but not "xab1", and an
            // empty one covers the whole brand.
            if (deviceModel_.rfind(Normalise(*row.DeviceModel), 0) != 0) continue;
            device_ = row;
            // The first match wins: flags of later rows are not merged in, even if their model
            // fits more exactly.
            break;
        }
    }
    // A version of "-1" is not looked up at all.
    if (osVersion_ != "-1") {
        for (const auto& row : osList) {
            if (row.OS && Normalise(*row.OS) == osVersion_) {
                os_ = row;
                break;
            }
        }
    }
}

bool QxAdBlackListInterceptor::AdTypeInDeviceBlackList(AdType adType) const {
    return device_ && Flag(*device_, adType);
}

bool QxAdBlackListInterceptor::AdTypeInOsVersionBlackList(AdType adType) const {
    return os_ && Flag(*os_, adType);
}

bool QxAdBlackListInterceptor::OnAdLoadInterceptor(AdType adType) {
    return AdTypeInDeviceBlackList(adType) || AdTypeInOsVersionBlackList(adType);
}

bool QxAdBlackListInterceptor::OnAdShowInterceptor(AdType adType, const std::string&) {
    // The placement plays no part: a blocked format is blocked everywhere.
    return OnAdLoadInterceptor(adType);
}

}  // namespace QxSdk::AdLoad
