#pragma once
// What the game asks about the app, the device and the player's history on this device.
//
//   QxFAppInfo::Init();                                  // at start-up, on the main thread
//   int day = QxFAppInfo::GetLoginDaysAbsolute();        // the install day is day 1
//   std::string source;
//   std::string country = QxFAppInfo::GetOriginalCountryCodeBySimThenSettings(source);
//
// Facts that must outlive the process are kept in the preferences ("qx_default_prefs") and
// written once, when first asked; the rest are read from the engine and cached for the process.
// Times follow DateTimeUtils' clock. A fact that cannot be found is UNKNOWN.
//
// Threads: facts from the platform's Java side (version code, countries, font scale, API
// level) go through QxNativeBridge and so need the main thread (QxThreadException elsewhere,
// except GetAndroidSDKAPILevel, which answers 0); GetAppIdentifier and GetMemSize are read only
// on the recorded main thread and answer their unfilled cache elsewhere; the rest may be asked
// from any thread.
#include <cstdint>
#include <string>
#include <thread>

namespace QxFramework {

class QxFAppInfo {
public:
    QxFAppInfo() = delete;

    static constexpr const char* UNKNOWN = "unknown";
    static constexpr const char* AllZeroId = "00000000-0000-0000-0000-000000000000";

    // Records the calling thread as the main thread, whether this is the first launch on the
    // device, the first-launch facts and this launch. Again on the recorded main thread: nothing.
    static void Init();

    // The thread Init ran on; a default id until then.
    static std::thread::id MainThreadId();
    static bool BoolIsMainThread();
    // No session had ever started on this device when Init ran.
    static bool IsFirstLaunch();

    // The app's own UUID (lower-case 8-4-4-4-12), made and stored on first call.
    static std::string GetUUid();
    // The first launch's app version, UTC time ("yyyy-MM-ddTHH:mm:ssZ") and Unix ms; each is
    // stored now when absent. A stored time stamp that is not a decimal number is logged and
    // replaced by the current time.
    static std::string GetFirstLoginAppVersion();
    static std::string GetFirstLoginDateTime();
    static std::int64_t GetFirstLoginTimeStamp();

    static std::string GetAppIdentifier();
    static std::string GetAppVersion();
    // Read from the package information until it is at least 1.
    static std::int32_t GetVersionCode();

    static std::string GetCustomerUserId();
    static std::string GetGaid();
    static std::string GetIdfa();
    static std::string GetIdfv();
    // The advertising id, or the app UUID when there is none (UNKNOWN or all zero).
    static std::string GenerateCustomerUserId();
    static bool IsIdAllZero(const std::string& id);
    // UNKNOWN when there is no answer.
    static std::string GetAndroidAdvertisingId();
    static bool CanGetIDFA();

    // The operating-system text up to its first "/", lower case, without "android os " and
    // blanks ("13" for an Android 13 phone).
    static std::string GetOSVersion();
    // The last blank-separated word of the operating-system text.
    static std::string GetiOSSystemVersion();
    // Memory in MB; -1 until read on the main thread.
    static std::int32_t GetMemSize();

    // Cached GetSystemLanguageInTwoLetterCode.
    static std::string GetSystemLanguageInISOCode();
    // "en", "de", "zh-cn", ...; UNKNOWN for a language without a code.
    static std::string GetSystemLanguageInTwoLetterCode();

    // The country code found first on this device and where it came from ("sim" or
    // "setting"): stored once found; the SIM is asked first, then the settings.
    static std::string GetOriginalCountryCodeBySimThenSettings(std::string& countrySource);
    // Forgets the stored code (its source stays).
    static void RemoveOriginalCountryCode();
    static std::string GetCountryCodeFromSim();
    static std::string GetCountryCodeFromSettings();
    static std::string GetCountryCodeFromStore();
    // The territory of the current locale.
    static std::string GetCountryCodeFromRegion();
    static std::string GetCountryCodeByStoreThenSettingsThenRegion();
    static float GetFontScale();

    // From the device-model text: the first word, the rest after the first blank.
    static std::string GetDeviceBrand();
    static std::string GetDeviceModel();
    // "pad" for a screen diagonal of at least 7 inches, else "phone".
    static std::string GetDeviceType();
    static std::string GetSystemPlatform();
    // The local offset from UTC in whole hours with its sign ("+8", "-5", "+0"); cached.
    static std::string GetTimeZone();
    // The local offset from UTC now, in seconds.
    static double GetTimeZoneOffset();

    // Whole days from the UTC date of the first launch to the local time now.
    static int GetDaysAfterInstall();
    // GetDaysAfterInstall() + 1.
    static int GetLoginDaysAbsolute();
    // Local days with a launch or a focus gain.
    static int GetLoginDaysRelative();
    // Whole days between the two latest launches that were at least a day apart.
    static int GetDaysPassedSinceLastLogin();

    // 0 when it cannot be read (logged).
    static std::int32_t GetAndroidSDKAPILevel();

    // 1 local network, 0 carrier data, 2 not reachable.
    static void UpdateNetworkState();
    static std::int32_t GetNetworkReachabilityType();

    // Tests only: forgets every cache, the main thread and the first-launch flag, as a new
    // process would.
    static void ResetForTests();

private:
    static void RecordLaunch();
};

}  // namespace QxFramework
