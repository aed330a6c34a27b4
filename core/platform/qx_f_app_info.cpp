/*
 * Answers questions about the install, the app, the device and the player's days from stored
 * preferences, the engine and the Java bridge. Facts that must stay the same for an install are
 * made once and written to preferences, while several device texts are cached in memory for the
 * process. Init belongs on the main thread before the rest: it notes the thread, decides whether
 * this is the first launch, fixes the first-login facts and then moves the last-login stamp. The
 * main-thread checks and the day counts build on what it leaves.
 */
#include "core/platform/qx_f_app_info.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_ids.h"
#include "core/platform/qx_native_bridge.h"
#include "core/platform/qx_preferences.h"
#include "engine/platform/connectivity.h"
#include "engine/platform/device_info.h"
#include "engine/uuid.h"

namespace QxFramework {
namespace {

constexpr const char* kModule = "QxAppInfo";

// Installs already hold their facts under these names: a renamed key looks absent, so the fact
// would be made afresh.
constexpr const char* KeyUUID = "UserInfoKEYUUID";
constexpr const char* KeyFirstLoginAppVersion = "UserInfoKeyFirstLoginAppVersion";
constexpr const char* KeyFirstLoginDateTime = "UserInfoKeyFirstLoginDateTime";
constexpr const char* KeyFirstLoginTimeStamp = "UserInfoKeyFirstLoginTimeStamp";
constexpr const char* KeyLastLoginDate = "UserInfoKeyLastLoginDate";
constexpr const char* KeyDaysPassedSinceLastLogin = "UserInfoKeyDaysPassedSinceLastLogin";
constexpr const char* KeyOriginalCountryCode = "UserInfoKeyOriginalCountryCode";
constexpr const char* KeyOriginalCountrySource = "UserInfoKeyOriginalCountrySource";
constexpr const char* KeyColdLaunchCount = "SessionKeyColdLaunchCount";
constexpr const char* KeyTotalLoginDayCount = "SessionKeyTotalLoginDayCount";

constexpr const char* kBaseApplication = "com.qxlib.base.BaseApplication";
constexpr const char* kSystemInfo = "com.qxframework.nativebridge.SystemInfo";
constexpr const char* kAndroidUtils = "com.qxframework.nativebridge.AndroidUtils";

// The binary form of a date-time: two kind bits above 62 bits of ticks.
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr std::uint64_t kLocalMask = 0x8000000000000000ull;
constexpr std::uint64_t kUtcMask = 0x4000000000000000ull;

// Texts cached for the process, each once it is non-empty.
struct TextCaches {
    std::mutex mutex;
    std::string identifier, appVersion, osVersion, systemLanguage, deviceType, deviceBrand, deviceModel,
        timeZone;
};

TextCaches& Texts() {
    static TextCaches c;
    return c;
}

std::atomic<std::int32_t> g_versionCode{0};
std::atomic<std::int64_t> g_firstLoginTimeStamp{-1};
std::atomic<std::int32_t> g_networkType{0};
// A default id belongs to no running thread, so no thread counts as the main one before Init.
std::atomic<std::thread::id> g_mainThreadId{};
std::atomic<bool> g_isFirstLaunch{false};
std::atomic<std::int32_t> g_memSize{-1};
std::atomic<bool> g_firstTimeCheck{true};
// Makes "absent, so make and store it" one step: two callers at once get the same stored fact.
std::mutex g_factsMutex;

// Checks, reads unlocked, then checks again. Two threads may both read, but the first to store
// wins and the later one returns that stored text. An empty text is not kept, so the next call
// reads again.
template <class F>
std::string CachedText(std::string TextCaches::*field, F&& read) {
    auto& c = Texts();
    {
        std::lock_guard lock(c.mutex);
        if (!(c.*field).empty()) return c.*field;
    }
    std::string value = read();  // outside the lock: it may reach the bridge or the engine
    if (value.empty()) return value;
    std::lock_guard lock(c.mutex);
    if ((c.*field).empty()) c.*field = std::move(value);
    return c.*field;
}

// Returns a stored text even when it is empty; otherwise makes and stores one. `make` runs with
// g_factsMutex held, and that mutex is not recursive, so it must not ask for another stored fact.
template <class F>
std::string StoredOnce(const char* key, F&& make) {
    std::lock_guard lock(g_factsMutex);
    if (QxPreferences::HasKey(key)) return QxPreferences::GetString(key, "");
    std::string value = make();
    QxPreferences::SetString(key, value);
    QxPreferences::Save();  // the install's identity survives a process killed right now
    return value;
}

// Takes the text only as a whole: "-12" parses, while "12a", " 12", an empty text and a number
// beyond 64 bits give nullopt.
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::exception_ptr Unreadable(const char* key, const char* what, const std::string& text) {
    return std::make_exception_ptr(
        std::invalid_argument(std::string(key) + " holds no " + what + ": \"" + text + "\""));
}

// The stored time of the latest launch, as local time; nullopt when absent or unreadable
// (logged, since the launch record overwrites it).
std::optional<DateTime> ReadLastLoginDate() {
    if (!QxPreferences::HasKey(KeyLastLoginDate)) return std::nullopt;
    std::string text = QxPreferences::GetString(KeyLastLoginDate, "");
    std::optional<std::int64_t> binary = ParseInt64(text);
    std::uint64_t bits = binary ? static_cast<std::uint64_t>(*binary) : 0;
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (!binary || ticks > DateTime::MaxTicks) {
        Basic::Log::LogManager::LogFatal("ReadLastLoginDate Failed",
                                         Unreadable(KeyLastLoginDate, "date-time", text), kModule, "P1");
        return std::nullopt;
    }
    if (bits & kLocalMask) return DateTime::FromTicks(ticks, DateTimeKind::Utc).ToLocalTime();
    return DateTime::FromTicks(ticks, (bits & kUtcMask) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

// Setting the top bit makes the signed number negative, so the stored text starts with a minus
// sign, which ParseInt64 accepts.
std::string LastLoginDateText(const DateTime& utcNow) {
    return std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(utcNow.Ticks()) | kLocalMask));
}

// Counts full 24-hour spans, not changes of date, and drops the rest: 47 hours give 1, and 23:00
// to 01:00 the next day gives 0.
int WholeDays(const DateTime& from, const DateTime& to) {
    return static_cast<int>((to - from).count() / DateTime::TicksPerDay);
}

bool IsTwoLetters(const std::string& code) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return code.size() == 2 && letter(code[0]) && letter(code[1]);
}

std::string OrUnknown(std::string text) {
    return text.empty() ? std::string(QxFAppInfo::UNKNOWN) : text;
}

QxJavaObject CurrentActivity() {
    return QxNativeBridge::BuildAndroidJavaObject(QxNativeBridge::PlayerClassName, "currentActivity");
}

std::string SystemInfoText(const char* func, bool withActivity) {
    QxJavaArgs args;
    if (withActivity) args.emplace_back(CurrentActivity());
    return OrUnknown(QxNativeBridge::CallAndroidJavaStaticFunc<std::string>(kSystemInfo, func, args));
}

}  // namespace

// --- start-up and the main thread ------------------------------------------------------------

void QxFAppInfo::Init() {
    std::thread::id self = std::this_thread::get_id();
    // A repeated call on the same thread stops here, so it does not record the launch twice.
    if (g_mainThreadId.load() == self) return;
    g_mainThreadId.store(self);
    g_isFirstLaunch.store(!QxPreferences::HasKey(KeyColdLaunchCount));
    GetFirstLoginAppVersion();
    GetFirstLoginDateTime();
    GetFirstLoginTimeStamp();
    RecordLaunch();
    // The first launch's facts survive a process killed right after it; later launches leave
    // theirs to the writer.
    if (g_isFirstLaunch.load()) QxPreferences::Save();
}

// Measures the gap from the previous stamp before overwriting it; the other order would measure
// from this launch itself.
void QxFAppInfo::RecordLaunch() {
    DateTime utcNow = DateTime::UtcNow();
    if (QxPreferences::HasKey(KeyLastLoginDate)) {
        // An unreadable record counts as no previous launch for the days, which keep their value.
        if (std::optional<DateTime> last = ReadLastLoginDate()) {
            int days = WholeDays(*last, utcNow.ToLocalTime());
            // A relaunch within 24 hours leaves the last recorded gap in place: after gaps of 3
            // days and then 5 hours the stored value is still 3.
            if (days > 0) QxPreferences::SetInt(KeyDaysPassedSinceLastLogin, days);
        }
        QxPreferences::SetString(KeyLastLoginDate, LastLoginDateText(utcNow));
    } else {
        QxPreferences::SetString(KeyLastLoginDate, LastLoginDateText(utcNow));
        QxPreferences::SetInt(KeyDaysPassedSinceLastLogin, 0);
    }
}

std::thread::id QxFAppInfo::MainThreadId() {
    return g_mainThreadId.load();
}

bool QxFAppInfo::BoolIsMainThread() {
    std::thread::id main = g_mainThreadId.load();
    return main != std::thread::id() && main == std::this_thread::get_id();
}

bool QxFAppInfo::IsFirstLaunch() {
    return g_isFirstLaunch.load();
}

// --- stored facts ----------------------------------------------------------------------------

std::string QxFAppInfo::GetUUid() {
    return StoredOnce(KeyUUID, [] { return engine::NewUuid(true); });
}

std::string QxFAppInfo::GetFirstLoginAppVersion() {
    // GetAppVersion takes the text cache's mutex while g_factsMutex is held, so nothing holding
    // the cache mutex may ask for a stored fact: the two could deadlock.
    return StoredOnce(KeyFirstLoginAppVersion, [] { return GetAppVersion(); });
}

std::string QxFAppInfo::GetFirstLoginDateTime() {
    return StoredOnce(KeyFirstLoginDateTime, [] { return DateTimeUtils::ToEsString(DateTime::UtcNow()); });
}

std::int64_t QxFAppInfo::GetFirstLoginTimeStamp() {
    std::int64_t cached = g_firstLoginTimeStamp.load();
    // A stamp below 1 is returned but not served from here, so the next call reads the preference
    // again.
    if (cached >= 1) return cached;
    std::exception_ptr corrupt;
    std::int64_t value = 0;
    {
        std::lock_guard lock(g_factsMutex);
        std::optional<std::int64_t> stored;
        if (QxPreferences::HasKey(KeyFirstLoginTimeStamp)) {
            std::string text = QxPreferences::GetString(KeyFirstLoginTimeStamp, "0");
            stored = ParseInt64(text);
            if (!stored) corrupt = Unreadable(KeyFirstLoginTimeStamp, "decimal number", text);
        }
        // A corrupt stamp counts as none: failing here would fail the whole start-up each launch.
        if (stored) {
            value = *stored;
        } else {
            value = DateTimeUtils::GetUtcTimestamp();
            QxPreferences::SetString(KeyFirstLoginTimeStamp, std::to_string(value));
        }
        g_firstLoginTimeStamp.store(value);
    }
    // Outside the lock: a logger may ask for app facts itself.
    if (corrupt) Basic::Log::LogManager::LogFatal("GetFirstLoginTimeStamp Failed", corrupt, kModule, "P1");
    return value;
}

// --- the app ---------------------------------------------------------------------------------

std::string QxFAppInfo::GetAppIdentifier() {
    // Off the main thread the engine is not asked: the caller gets what the main thread cached, or
    // an empty text when it has not asked yet.
    if (!BoolIsMainThread()) {
        auto& c = Texts();
        std::lock_guard lock(c.mutex);
        return c.identifier;
    }
    return CachedText(&TextCaches::identifier, [] { return engine::DeviceInfo::PackageName(); });
}

std::string QxFAppInfo::GetAppVersion() {
    return CachedText(&TextCaches::appVersion, [] { return engine::DeviceInfo::AppVersion(); });
}

// Asks Android's package manager about this app's own package. A code below 1 is returned but not
// cached, so the next call asks again.
std::int32_t QxFAppInfo::GetVersionCode() {
    std::int32_t cached = g_versionCode.load();
    if (cached >= 1) return cached;
    auto context = QxNativeBridge::CallAndroidJavaStaticFunc<QxJavaObject>(kBaseApplication, "getContext");
    auto packageManager = context.Call<QxJavaObject>("getPackageManager");
    auto packageName = context.Call<std::string>("getPackageName");
    auto info = packageManager.Call<QxJavaObject>("getPackageInfo", {packageName, std::int32_t{0}});
    auto code = info.Get<std::int32_t>("versionCode");
    if (code >= 1) g_versionCode.store(code);
    return code;
}

// --- identifiers -----------------------------------------------------------------------------

std::string QxFAppInfo::GetCustomerUserId() {
    return QxIDs::GetCUID();
}
std::string QxFAppInfo::GetGaid() {
    return QxIDs::GetGAID();
}
std::string QxFAppInfo::GetIdfa() {
    return QxIDs::GetIDFA();
}
std::string QxFAppInfo::GetIdfv() {
    return QxIDs::GetIDFV();
}

// Prefers the advertising id and falls back to the stored UUID when there is no id or IsIdAllZero
// recognises it. The choice is not stored, so the result can change when the advertising id does.
std::string QxFAppInfo::GenerateCustomerUserId() {
    std::string id = GetAndroidAdvertisingId();
    return id == UNKNOWN || IsIdAllZero(id) ? GetUUid() : id;
}

bool QxFAppInfo::IsIdAllZero(const std::string& id) {
    return id == AllZeroId;
}

std::string QxFAppInfo::GetAndroidAdvertisingId() {
    try {
        return OrUnknown(engine::DeviceInfo::AdvertisingId());
    } catch (...) {
        return UNKNOWN;
    }
}

bool QxFAppInfo::CanGetIDFA() {
    return false;
}

// --- the system ------------------------------------------------------------------------------

std::string QxFAppInfo::GetOSVersion() {
    return CachedText(&TextCaches::osVersion, [] {
        // For "Android OS 13 / API-33" the cut at the slash leaves "Android OS 13 ", lower-casing
        // and dropping the prefix leave "13 ", and removing blanks leaves "13". Lower-casing must
        // precede the search because the prefix is lower case, and blanks go last because the
        // prefix contains them.
        std::string text = engine::DeviceInfo::OperatingSystem();
        text = text.substr(0, text.find('/'));
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        static constexpr std::string_view kPrefix = "android os ";
        for (std::size_t at; (at = text.find(kPrefix)) != std::string::npos;) text.erase(at, kPrefix.size());
        std::erase(text, ' ');
        // UNKNOWN is not empty, so CachedText keeps it and the engine is not asked again.
        return OrUnknown(std::move(text));
    });
}

// Takes what follows the last blank: "iOS 17.2" gives "17.2", and a text without a blank comes
// back whole.
std::string QxFAppInfo::GetiOSSystemVersion() {
    std::string text = engine::DeviceInfo::OperatingSystem();
    std::size_t blank = text.rfind(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

// Other threads get -1 until the main thread has asked once.
std::int32_t QxFAppInfo::GetMemSize() {
    if (BoolIsMainThread() && g_memSize.load() == -1) g_memSize.store(engine::DeviceInfo::SystemMemorySize());
    return g_memSize.load();
}

std::string QxFAppInfo::GetSystemLanguageInISOCode() {
    return CachedText(&TextCaches::systemLanguage, [] { return GetSystemLanguageInTwoLetterCode(); });
}

std::string QxFAppInfo::GetSystemLanguageInTwoLetterCode() {
    static const std::map<std::string_view, const char*> kCodes = {
        {"Afrikaans", "af"},
        {"Arabic", "ar"},
        {"Basque", "eu"},
        {"Belarusian", "be"},
        {"Bulgarian", "bg"},
        {"Catalan", "ca"},
        {"Chinese", "zh"},
        {"Czech", "cs"},
        {"Danish", "da"},
        {"Dutch", "nl"},
        {"English", "en"},
        {"Estonian", "et"},
        {"Faroese", "fo"},
        {"Finnish", "fi"},
        {"French", "fr"},
        {"German", "de"},
        {"Greek", "el"},
        {"Hebrew", "he"},
        {"Hungarian", "hu"},
        {"Icelandic", "is"},
        {"Indonesian", "id"},
        {"Italian", "it"},
        {"Japanese", "ja"},
        {"Korean", "ko"},
        {"Latvian", "lv"},
        {"Lithuanian", "lt"},
        {"Norwegian", "no"},
        {"Polish", "pl"},
        {"Portuguese", "pt"},
        {"Romanian", "ro"},
        {"Russian", "ru"},
        {"SerboCroatian", "sr"},
        {"Slovak", "sk"},
        {"Slovenian", "sl"},
        {"Spanish", "es"},
        {"Swedish", "sv"},
        {"Thai", "th"},
        {"Turkish", "tr"},
        {"Ukrainian", "uk"},
        {"Vietnamese", "vi"},
        {"ChineseSimplified", "zh-cn"},
        {"ChineseTraditional", "zh-hk"},
    };
    // Names match exactly, case included; one outside the table gives UNKNOWN, which
    // GetSystemLanguageInISOCode then caches.
    auto it = kCodes.find(engine::DeviceInfo::SystemLanguage());
    return it == kCodes.end() ? UNKNOWN : it->second;
}

// --- country ---------------------------------------------------------------------------------

std::string QxFAppInfo::GetOriginalCountryCodeBySimThenSettings(std::string& countrySource) {
    // The first call clears the flag whether or not a code is stored. A stored code that is not
    // two letters is deleted, which sends this call on to a fresh lookup.
    if (g_firstTimeCheck.exchange(false) && QxPreferences::HasKey(KeyOriginalCountryCode) &&
        !IsTwoLetters(QxPreferences::GetString(KeyOriginalCountryCode, "")))
        QxPreferences::DeleteKey(KeyOriginalCountryCode);
    // A stored code wins over the present SIM and settings, so the answer stays put when the
    // player changes either.
    if (QxPreferences::HasKey(KeyOriginalCountryCode)) {
        countrySource = QxPreferences::GetString(KeyOriginalCountrySource, UNKNOWN);
        return QxPreferences::GetString(KeyOriginalCountryCode, "");
    }
    std::string code = GetCountryCodeFromSim();
    countrySource = "sim";
    if (code == UNKNOWN || !IsTwoLetters(code)) {
        code = GetCountryCodeFromSettings();
        countrySource = "setting";
    }
    // UNKNOWN is not stored, so a later call can still find the country.
    if (code != UNKNOWN) {
        QxPreferences::SetString(KeyOriginalCountryCode, code);
        QxPreferences::SetString(KeyOriginalCountrySource, countrySource);
    }
    return code;
}

// Leaves the source key behind; it is read only beside a stored code, and the next successful
// lookup writes both.
void QxFAppInfo::RemoveOriginalCountryCode() {
    QxPreferences::DeleteKey(KeyOriginalCountryCode);
}

std::string QxFAppInfo::GetCountryCodeFromSim() {
    return SystemInfoText("getSimCountryCode", true);
}
std::string QxFAppInfo::GetCountryCodeFromSettings() {
    return SystemInfoText("getSettingCountryCode", false);
}
std::string QxFAppInfo::GetCountryCodeFromStore() {
    return SystemInfoText("getStoreCountryCode", false);
}

std::string QxFAppInfo::GetCountryCodeFromRegion() {
    return OrUnknown(engine::DeviceInfo::SettingsCountryCode());
}

// Asks each source only when the one before gave UNKNOWN. Nothing is stored, so unlike the
// original country the answer can change between calls.
std::string QxFAppInfo::GetCountryCodeByStoreThenSettingsThenRegion() {
    std::string code = GetCountryCodeFromStore();
    if (code != UNKNOWN) return code;
    code = GetCountryCodeFromSettings();
    if (code != UNKNOWN) return code;
    return GetCountryCodeFromRegion();
}

float QxFAppInfo::GetFontScale() {
    return QxNativeBridge::CallAndroidJavaStaticFunc<float>(kSystemInfo, "getFontScale", {CurrentActivity()});
}

// --- the device ------------------------------------------------------------------------------

std::string QxFAppInfo::GetDeviceBrand() {
    return CachedText(&TextCaches::deviceBrand, [] {
        std::string model = engine::DeviceInfo::DeviceModel();
        // Cuts at the first comma, blank or hyphen: "Acme X-100" gives "Acme". With no separator
        // the search returns npos and the whole text is kept.
        return model.substr(0, model.find_first_of(", -"));
    });
}

std::string QxFAppInfo::GetDeviceModel() {
    return CachedText(&TextCaches::deviceModel, [] {
        std::string model = engine::DeviceInfo::DeviceModel();
        // Splits at the first blank only, unlike the brand: "Acme X-100" gives "X-100", while
        // "Acme-X100" gives UNKNOWN.
        std::size_t blank = model.find(' ');
        return blank == std::string::npos ? std::string(UNKNOWN) : OrUnknown(model.substr(blank + 1));
    });
}

std::string QxFAppInfo::GetDeviceType() {
    return CachedText(&TextCaches::deviceType, [] {
        double w = engine::DeviceInfo::ScreenWidth(), h = engine::DeviceInfo::ScreenHeight();
        // The diagonal in pixels over the pixels per inch: 1080 by 2400 at 400 dpi is about 2632 /
        // 400 = 6.6 inches, a phone; 1600 by 2560 at 320 dpi is about 3019 / 320 = 9.4, a pad.
        double inches = std::sqrt(w * w + h * h) / engine::DeviceInfo::ScreenDpi();
        return std::string(inches >= 7 ? "pad" : "phone");
    });
}

std::string QxFAppInfo::GetSystemPlatform() {
    return "android";
}

std::string QxFAppInfo::GetTimeZone() {
    return CachedText(&TextCaches::timeZone, [] {
        // Whole hours, cut toward zero: an offset of 19800 seconds gives "+5" and -18000 gives
        // "-5". The sign is written apart because std::to_string adds no plus. The text is cached,
        // so a later change of offset does not show in this process.
        auto hours = DateTimeUtils::LocalOffsetAt(DateTime::UtcNow()).count() / 3600;
        return (hours < 0 ? "-" : "+") + std::to_string(hours < 0 ? -hours : hours);
    });
}

// In seconds and read at each call, so unlike GetTimeZone it follows a change of offset and keeps
// part hours: 5:30 ahead gives 19800.
double QxFAppInfo::GetTimeZoneOffset() {
    return static_cast<double>(DateTimeUtils::LocalOffsetAt(DateTime::UtcNow()).count());
}

// --- the player's days -----------------------------------------------------------------------

int QxFAppInfo::GetDaysAfterInstall() {
    // Dropping the time of day makes the count rise at midnight: for an install on 5 March at
    // 23:00, 6 March at 01:00 gives 1, where counting from the moment itself would give 0.
    DateTime installDay = DateTimeUtils::ConvertLongToDateTime(GetFirstLoginTimeStamp()).Date();
    return WholeDays(installDay, DateTime::Now());
}

int QxFAppInfo::GetLoginDaysAbsolute() {
    return GetDaysAfterInstall() + 1;
}

int QxFAppInfo::GetLoginDaysRelative() {
    return QxPreferences::GetInt(KeyTotalLoginDayCount, 0);
}

int QxFAppInfo::GetDaysPassedSinceLastLogin() {
    DateTime now = DateTime::Now();
    // After Init the stamp is this launch's, so the gap found here is positive only once a full
    // day has passed since the launch; it then replaces the stored one. Otherwise, or without a
    // readable stamp, the gap recorded earlier is returned.
    int days = WholeDays(ReadLastLoginDate().value_or(now), now);
    if (days > 0) QxPreferences::SetInt(KeyDaysPassedSinceLastLogin, days);
    return QxPreferences::GetInt(KeyDaysPassedSinceLastLogin, 0);
}

// --- platform levels -------------------------------------------------------------------------

std::int32_t QxFAppInfo::GetAndroidSDKAPILevel() {
    try {
        return QxNativeBridge::CallAndroidJavaStaticFunc<std::int32_t>(kAndroidUtils, "GetAndroidVersion");
    } catch (...) {
        // The failure is logged and answered with 0, so a caller's check for a minimum level fails
        // instead of throwing.
        Basic::Log::LogManager::LogFatal("GetAndroidSDKAPILevel Failed", std::current_exception(), kModule,
                                         "P2");
        return 0;
    }
}

// Maps a local network to 1, carrier data to 0 and anything else, unreachable included, to 2.
// Since 0 is also the value before any update, GetNetworkReachabilityType updates first and then
// reads.
void QxFAppInfo::UpdateNetworkState() {
    switch (engine::Connectivity::Reachability()) {
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            g_networkType.store(1);
            break;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            g_networkType.store(0);
            break;
        default:
            g_networkType.store(2);
            break;
    }
}

std::int32_t QxFAppInfo::GetNetworkReachabilityType() {
    UpdateNetworkState();
    return g_networkType.load();
}

// Clears only what this process remembers. Preferences stay, so the next Init finds the facts
// stored earlier unless a test clears them too.
void QxFAppInfo::ResetForTests() {
    {
        auto& c = Texts();
        std::lock_guard lock(c.mutex);
        c.identifier.clear();
        c.appVersion.clear();
        c.osVersion.clear();
        c.systemLanguage.clear();
        c.deviceType.clear();
        c.deviceBrand.clear();
        c.deviceModel.clear();
        c.timeZone.clear();
    }
    g_versionCode.store(0);
    g_firstLoginTimeStamp.store(-1);
    g_networkType.store(0);
    g_mainThreadId.store(std::thread::id());
    g_isFirstLaunch.store(false);
    g_memSize.store(-1);
    g_firstTimeCheck.store(true);
}

}  // namespace QxFramework
