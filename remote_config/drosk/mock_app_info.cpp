/*
 * Collects device and installation facts and puts them into one dictionary for the head of a
 * report. Platform reads go through Fact, which turns an exception into UNKNOWN. Country and
 * device model are also kept in a process-wide cache under a lock, while the user segment is kept
 * in the preferences.
 */
#include "remote_config/drosk/mock_app_info.h"

#include <cctype>
#include <exception>
#include <functional>
#include <mutex>
#include <random>

#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"

namespace Infrastructure::Drosk::TmpMock {
namespace {

using QxFramework::QxFAppInfo;

// An empty string means not computed yet; the lock guards both strings.
struct Cache {
    std::mutex lock;
    std::string countryCodeInLower;
    std::string esDeviceModel;
};

Cache& TheCache() {
    static auto* cache = new Cache();  // outlives every thread that reports at exit
    return *cache;
}

// Facts that come from the platform side fail off the main thread or without a platform;
// a batch head then says so rather than failing.
std::string Fact(const std::function<std::string()>& read) {
    try {
        return read();
    } catch (...) {
        return QxFAppInfo::UNKNOWN;
    }
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Known(const std::string& code) {
    return !code.empty() && code != QxFAppInfo::UNKNOWN;
}

}  // namespace

std::string MockAppInfo::GetAppVersion() {
    return Fact(&QxFAppInfo::GetAppVersion);
}

std::string MockAppInfo::GetCountryCountryInLower() {
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    // The lock is held through the platform reads, so a second thread waits and then finds the
    // result. UNKNOWN is kept as well, so a failed lookup is not repeated.
    if (cache.countryCodeInLower.empty()) {
        std::string code = Fact(&QxFAppInfo::GetCountryCodeFromSim);
        if (!Known(code)) code = Fact(&QxFAppInfo::GetCountryCodeFromSettings);
        cache.countryCodeInLower = Known(code) ? Lower(code) : QxFAppInfo::UNKNOWN;
    }
    return cache.countryCodeInLower;
}

std::string MockAppInfo::GetEsDeviceModel() {
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    // The blank keeps the joined text non-empty whatever the two reads give, so this runs once.
    if (cache.esDeviceModel.empty())
        cache.esDeviceModel = Fact(&QxFAppInfo::GetDeviceBrand) + " " + Fact(&QxFAppInfo::GetDeviceModel);
    return cache.esDeviceModel;
}

std::int32_t MockAppInfo::GetUserSegment() {
    using QxFramework::QxPreferences;
    // HasKey decides, not the value, because 0 is a valid segment.
    if (QxPreferences::HasKey(KeyUserSegment)) return QxPreferences::GetInt(KeyUserSegment, 0);
    std::random_device seed;
    std::uniform_int_distribution<std::int32_t> draw(0, 9999);
    const std::int32_t segment = draw(seed);
    QxPreferences::SetInt(KeyUserSegment, segment);
    return segment;
}

// Must not hold the cache lock itself: the country and model getters each take it, and std::mutex
// is not recursive.
Logic::Dictionary MockAppInfo::GetReportEsCommonFields() {
    Logic::Dictionary head;
    head.Set("platform", Fact(&QxFAppInfo::GetSystemPlatform));
    head.Set("app_version", GetAppVersion());
    head.Set("os_version", Fact(&QxFAppInfo::GetOSVersion));
    head.Set("country", GetCountryCountryInLower());
    head.Set("device_model", GetEsDeviceModel());
    head.Set("device_type", Fact(&QxFAppInfo::GetDeviceType));
    head.Set("first_login_app_version", Fact(&QxFAppInfo::GetFirstLoginAppVersion));
    head.Set("first_login_time", Fact(&QxFAppInfo::GetFirstLoginDateTime));
    head.Set("uid", Fact(&QxFAppInfo::GetUUid));
    head.Set("user_segment", GetUserSegment());
    return head;
}

void MockAppInfo::ResetForTests() {
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    cache.countryCodeInLower.clear();
    cache.esDeviceModel.clear();
}

}  // namespace Infrastructure::Drosk::TmpMock
