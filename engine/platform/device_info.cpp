/*
 * Answers questions about the machine, the locale and the build, each from an override if a test
 * has set one and otherwise from the system or a fixed default. The getters look first in one
 * shared set of overrides behind a mutex and fall through to their own source when the field is
 * empty. Language and country both derive from the locale text, so overriding the locale changes
 * them too. Only the advertising id is remembered between calls, per data folder, and it is also
 * kept in a file there.
 */
#include "engine/platform/device_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/app_paths.h"
#include "engine/log.h"
#include "engine/platform/preferences.h"
#include "engine/uuid.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The mutex guards both the overrides and the id map. It is not recursive, so code that holds it
// must not call Overridden or anything else that locks it.
struct State {
    std::mutex mutex;
    DeviceFacts overrides;
    std::map<fs::path, std::string> advertisingIds;  // per data folder
};

// The static is built once, on first use, even when several threads get here together.
State& Shared() {
    static State s;
    return s;
}

// The overridden value of one field, if a test set it.
template <class T>
std::optional<T> Overridden(std::optional<T> DeviceFacts::*field) {
    // The member pointer picks the field, so one function serves every field type. The copy is
    // made under the lock, so the caller's value does not depend on a later SetOverrides.
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.overrides.*field;
}

std::string Trim(std::string text) {
    // isspace is undefined for negative values, so a char goes through unsigned char first. Text
    // that is all blank is emptied from the back, and the result is empty.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    return text.substr(start);
}

// A file that is empty or cannot be opened gives an empty string, so callers need one test for "no
// value".
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (in) std::getline(in, line);
    return Trim(line);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "de_DE.UTF-8@euro" -> ("de", "DE").
std::pair<std::string, std::string> SplitLocale(const std::string& locale) {
    std::string_view rest = locale;
    // Without a suffix find_first_of gives npos and substr keeps the whole text. In the example
    // the cut is at 5, leaving "de_DE", and the separator at 2 splits that. Plain "C" has no
    // separator and gives "c" with an empty territory.
    rest = rest.substr(0, rest.find_first_of(".@"));
    std::size_t sep = rest.find_first_of("_-");
    std::string language(rest.substr(0, sep));
    std::string territory = sep == std::string_view::npos ? std::string() : std::string(rest.substr(sep + 1));
    return {Lower(language), territory};
}

std::string LanguageName(const std::string& language, const std::string& territory) {
    // The keys are views of string literals, which live as long as the program. The match is
    // exact, so the language must already be lower case, as SplitLocale leaves it.
    static const std::map<std::string_view, std::string_view> kNames = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
        {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
        {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
        {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
        {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
        {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"no", "Norwegian"},
        {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
        {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"sh", "SerboCroatian"},
        {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},       {"sv", "Swedish"},
        {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
    };
    // Chinese is settled by territory or script, before the table, which has no "zh" entry:
    // "zh_TW" and "zh-Hant" both give ChineseTraditional, while "zh" alone stays Chinese.
    if (language == "zh") {
        std::string t = Lower(territory);
        if (t == "cn" || t == "sg" || t == "hans") return "ChineseSimplified";
        if (t == "tw" || t == "hk" || t == "mo" || t == "hant") return "ChineseTraditional";
        return "Chinese";
    }
    auto it = kNames.find(language);
    return it == kNames.end() ? "Unknown" : std::string(it->second);
}

bool IsUuid(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // The 36 characters are 32 hex digits and these four dashes. Upper-case digits are
        // refused.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = id[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

void DeviceInfo::SetOverrides(DeviceFacts facts) {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    // The whole set is replaced, not merged: a field set by an earlier call and left empty in this
    // one goes back to its usual answer.
    s.overrides = std::move(facts);
}

DeviceFacts DeviceInfo::Overrides() {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.overrides;
}

void DeviceInfo::ClearOverrides() {
    SetOverrides({});
}

std::string DeviceInfo::DeviceModel() {
    if (auto v = Overridden(&DeviceFacts::deviceModel)) return *v;
    // This file comes from the firmware's tables and may be absent or blank; both give an empty
    // name here.
    std::string name = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return name.empty() ? "Linux" : name;
}

std::string DeviceInfo::OperatingSystem() {
    if (auto v = Overridden(&DeviceFacts::operatingSystem)) return *v;
    utsname u{};
    if (::uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string DeviceInfo::OSVersion() {
    if (auto v = Overridden(&DeviceFacts::osVersion)) return *v;
    utsname u{};
    if (::uname(&u) != 0) return {};
    return u.release;
}

std::int64_t DeviceInfo::FreeDiskSpace() {
    if (auto v = Overridden(&DeviceFacts::freeDiskSpace)) return *v;
    std::error_code ec;
    // With an error_code the call reports failure in ec instead of throwing. The available figure
    // is what an unprivileged process may use, which can be less than all the free space.
    auto space = fs::space(AppPaths::DataPath(), ec);
    if (ec) return -1;
    return static_cast<std::int64_t>(space.available);
}

std::string DeviceInfo::Locale() {
    if (auto v = Overridden(&DeviceFacts::locale)) return *v;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to an empty string counts as unset: with LC_ALL empty and LANG
        // "de_DE.UTF-8", the answer is "de_DE.UTF-8".
        if (const char* v = std::getenv(name); v && *v) return v;
    }
    return "C";
}

std::string DeviceInfo::SystemLanguage() {
    if (auto v = Overridden(&DeviceFacts::systemLanguage)) return *v;
    auto [language, territory] = SplitLocale(Locale());
    return LanguageName(language, territory);
}

std::string DeviceInfo::SettingsCountryCode() {
    if (auto v = Overridden(&DeviceFacts::settingsCountryCode)) return *v;
    std::string territory = SplitLocale(Locale()).second;
    // Exactly two letters pass, so "es_419", "zh-Hant" and "C" give an empty code, while "de_de"
    // comes out as "DE".
    if (territory.size() != 2 || !std::isalpha(static_cast<unsigned char>(territory[0])) ||
        !std::isalpha(static_cast<unsigned char>(territory[1])))
        return {};
    for (char& c : territory) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return territory;
}

std::string DeviceInfo::SimCountryCode() {
    return Overridden(&DeviceFacts::simCountryCode).value_or("");
}
std::string DeviceInfo::StoreCountryCode() {
    return Overridden(&DeviceFacts::storeCountryCode).value_or("");
}
std::string DeviceInfo::AppVersion() {
    return Overridden(&DeviceFacts::appVersion).value_or(kAppVersion);
}
std::int32_t DeviceInfo::VersionCode() {
    return Overridden(&DeviceFacts::versionCode).value_or(kAppVersionCode);
}
std::string DeviceInfo::PackageName() {
    return Overridden(&DeviceFacts::packageName).value_or(kPackageName);
}

std::string DeviceInfo::AdvertisingId() {
    // Overridden locks and releases the mutex itself, so it has to come before the lock taken
    // below.
    if (auto v = Overridden(&DeviceFacts::advertisingId)) return *v;
    fs::path file = AppPaths::DataPath() / kAdvertisingIdFile;
    auto& s = Shared();
    // Held over the lookup, the read and the write, so that two threads asking for the first time
    // cannot make two different ids.
    std::lock_guard lock(s.mutex);
    if (auto it = s.advertisingIds.find(file); it != s.advertisingIds.end()) return it->second;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::string stored = FirstLine(file);
        // A stored id is checked before use, so a damaged or empty file leads to a new id rather
        // than being passed on.
        if (IsUuid(stored)) return s.advertisingIds[file] = stored;
        Debug::LogWarning("device info: " + file.string() + " holds no advertising id; making a new one");
    }
    std::string id = NewUuid();
    std::string error;
    // FirstLine strips the newline when the file is read back. If the write fails, the id still
    // goes into the map, so later calls in this run agree.
    if (!detail::WriteFileAtomically(file, id + "\n", error))
        Debug::LogError("device info: cannot keep the advertising id in " + file.string() + " (" + error +
                        "); it lasts for this run only");
    return s.advertisingIds[file] = id;
}

std::string DeviceInfo::DeviceUniqueIdentifier() {
    return Overridden(&DeviceFacts::deviceUniqueIdentifier).value_or("");
}

std::int32_t DeviceInfo::SystemMemorySize() {
    if (auto v = Overridden(&DeviceFacts::systemMemorySize)) return *v;
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return -1;
    // The product is formed in 64 bits before the division: 4194304 pages of 4096 bytes are
    // 17179869184 bytes, or 16384 MB.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024));
}

std::int32_t DeviceInfo::ScreenWidth() {
    return Overridden(&DeviceFacts::screenWidth).value_or(1080);
}
std::int32_t DeviceInfo::ScreenHeight() {
    return Overridden(&DeviceFacts::screenHeight).value_or(1920);
}
float DeviceInfo::ScreenDpi() {
    return Overridden(&DeviceFacts::screenDpi).value_or(96.0f);
}
float DeviceInfo::FontScale() {
    return Overridden(&DeviceFacts::fontScale).value_or(1.0f);
}
std::int32_t DeviceInfo::ApiLevel() {
    return Overridden(&DeviceFacts::apiLevel).value_or(0);
}

std::int64_t DeviceInfo::UtcOffsetSeconds() {
    if (auto v = Overridden(&DeviceFacts::utcOffsetSeconds)) return *v;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local)) return 0;
    // The offset includes daylight saving time in force now, so it can change during a run: Berlin
    // gives 3600 in winter and 7200 in summer.
    return local.tm_gmtoff;
}

}  // namespace engine
