#pragma once
// The device, app and attribution facts of the ad-event records, gathered once on the main
// thread (PrepareFieldsAsync) and read from any thread afterwards. Each fact is read whole: a
// reader sees it before or after a change, never half of one. On this platform the phone's
// facts come from the engine's device facts: the version code and package, the SIM country
// (none on a desktop, so the locale's, source "setting"), brand, model, build id and release.
#include <cstdint>
#include <functional>
#include <string>

namespace com::plovra::helper {

class DeviceUtils {
public:
    static constexpr const char* kZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";

    static bool HasPreparedFields();
    // Runs once the facts are prepared (at once when they already are), then is forgotten.
    static void AddOnDeviceIdPreparedAction(std::function<void()> action);

    // Queues the gathering on the main thread (inline when already there).
    static void PrepareFieldsAsync();
    static void FinishPreparedFields();

    static void LoadGaid();
    static void LoadDeviceType();
    static void LoadAndroidAttrTogether();
    static void LoadAndroidAttr2Together();
    static void LoadCarrierId();
    static void LoadUserAgent();
    // Asks the address-echo service (a build setting; none when empty) for the public address,
    // then calls `completeAction` (when given) on the HTTP worker.
    static void RefreshGlobalIP(std::function<void()> completeAction);

    // "Phone" below a 7-inch diagonal, else "Pad".
    static std::string DeviceTypeOf(std::int32_t width, std::int32_t height, float dpi);
    static std::string CreateFakeAndroidUA();

    static std::string GetGaid();
    static std::string GetIdfa();
    static std::string GetIdfv();
    static bool HasValidGaid();
    static bool HasValidIdfa();
    static std::string GetAppVersionName();
    static std::int32_t GetAppVersionCode();
    static std::string GetAppBundle();
    static std::string GetProductName();
    static std::string GetCountryCode();
    static std::string GetCountrySource();
    static std::string GetDeviceModel();
    static std::string GetDeviceType();
    static std::string GetDeviceBrand();
    static std::string GetBuildModel();
    static std::string GetBuildId();
    static std::string GetOsVersion();
    static std::string GetPlatform();
    static std::string GetLanguage();
    static std::string GetCarrierId();
    static std::string GetUserAgent();
    static std::string GetSdkVersion();
    static std::string GetGlobalIP();
    static std::string GetAppId() { return {}; }
    // The local zone's standard offset from UTC in seconds (daylight saving left out).
    static std::int32_t GetTimezone();

    // The address-echo service asked by RefreshGlobalIP; empty asks nothing.
    static void SetGlobalIpEchoUrl(std::string url);
    // Tests only: every fact back to its default.
    static void ResetForTests();
    // Tests only: one fact set directly.
    static void SetOsVersionForTests(std::string os, std::string buildModel, std::string buildId);

    DeviceUtils() = delete;
};

class AttributionUtils {
public:
    // Starts a load when still empty; returns what is known now.
    static std::string GetCuid();
    static void LoadCuidAndType();
    static std::string GetCuidType();
    static std::string GetAppsflyerId();
    static void LoadAppsflyerID();
    static std::string GetAppInstanceId();
    static void SaveUnityGameId(std::string gameId);
    static std::string GetUnityGameId();

    // Tests only.
    static void ResetForTests();
    static bool IsLoadingCuidForTests();

    AttributionUtils() = delete;
};

}  // namespace com::plovra::helper
