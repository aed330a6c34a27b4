#pragma once
// Facts about this machine and this build, as the game asks for them on a phone.
//
// Each fact is read from the system when asked (Linux: DMI, uname, statvfs, the locale
// variables, sysconf), unless a test has overridden it:
//
//   engine::DeviceFacts facts;
//   facts.deviceModel = "Maker X1";
//   facts.simCountryCode = "FR";
//   engine::DeviceInfo::SetOverrides(facts);   // unset fields keep their system answer
//   ...
//   engine::DeviceInfo::ClearOverrides();
//
// Any thread.
#include <cstdint>
#include <optional>
#include <string>

// Build settings: the build may set them with compile definitions.
#ifndef CORVANE_APP_VERSION
#define CORVANE_APP_VERSION "1.0.0"
#endif
#ifndef CORVANE_APP_VERSION_CODE
#define CORVANE_APP_VERSION_CODE 1
#endif
#ifndef CORVANE_PACKAGE_NAME
#define CORVANE_PACKAGE_NAME "com.corvane.app"
#endif

namespace engine {

struct DeviceFacts {
    std::optional<std::string> deviceModel;
    std::optional<std::string> operatingSystem;
    std::optional<std::string> osVersion;
    std::optional<std::int64_t> freeDiskSpace;
    std::optional<std::string> locale;
    std::optional<std::string> systemLanguage;
    std::optional<std::string> settingsCountryCode;
    std::optional<std::string> simCountryCode;
    std::optional<std::string> storeCountryCode;
    std::optional<std::string> appVersion;
    std::optional<std::int32_t> versionCode;
    std::optional<std::string> packageName;
    std::optional<std::string> advertisingId;
    std::optional<std::string> deviceUniqueIdentifier;
    std::optional<std::int32_t> systemMemorySize;
    std::optional<std::int32_t> screenWidth;
    std::optional<std::int32_t> screenHeight;
    std::optional<float> screenDpi;
    std::optional<float> fontScale;
    std::optional<std::int32_t> apiLevel;
    std::optional<std::int64_t> utcOffsetSeconds;
};

class DeviceInfo {
public:
    static constexpr const char* kAppVersion = CORVANE_APP_VERSION;
    static constexpr std::int32_t kAppVersionCode = CORVANE_APP_VERSION_CODE;
    static constexpr const char* kPackageName = CORVANE_PACKAGE_NAME;
    // The file in the data folder that keeps the advertising id.
    static constexpr const char* kAdvertisingIdFile = "advertising_id";

    // The device-model text: the DMI product name, else "Linux".
    static std::string DeviceModel();
    // The operating-system text: kernel name and release ("Linux 6.1.0-13-amd64").
    static std::string OperatingSystem();
    // The kernel release ("6.1.0-13-amd64").
    static std::string OSVersion();
    // Bytes free for this user in the data folder; -1 when unknown.
    static std::int64_t FreeDiskSpace();
    // The locale text of LC_ALL, else LC_MESSAGES, else LANG ("de_DE.UTF-8"); "C" when unset.
    static std::string Locale();
    // The language of Locale() by name: "English", "German", "Chinese", "ChineseSimplified",
    // "ChineseTraditional", "SerboCroatian", ...; "Unknown" for any other.
    static std::string SystemLanguage();
    // Two-letter country code of the locale's territory ("DE"); empty when the locale has none.
    static std::string SettingsCountryCode();
    // A desktop has no SIM and no store account: empty unless overridden.
    static std::string SimCountryCode();
    static std::string StoreCountryCode();
    static std::string AppVersion();
    static std::int32_t VersionCode();
    static std::string PackageName();
    // A random UUID (lower-case, 8-4-4-4-12) made on first use and kept in the data folder.
    static std::string AdvertisingId();
    // No hardware identifier is handed out on a desktop: empty unless overridden.
    static std::string DeviceUniqueIdentifier();
    // Physical memory in MB; -1 when unknown.
    static std::int32_t SystemMemorySize();
    // The game's screen in pixels and its dots per inch (a portrait window at desktop density
    // unless overridden).
    static std::int32_t ScreenWidth();
    static std::int32_t ScreenHeight();
    static float ScreenDpi();
    static float FontScale();
    // The phone OS's API level; 0 on a desktop.
    static std::int32_t ApiLevel();
    // The local offset from UTC now, in seconds (east positive).
    static std::int64_t UtcOffsetSeconds();

    static void SetOverrides(DeviceFacts facts);
    static DeviceFacts Overrides();
    static void ClearOverrides();
};

}  // namespace engine
