/*
 * Keeps one process-wide JSON cache of attribution data and the fields derived from it, all behind
 * a single mutex. UpdateCache parses a text, merges it and reads the fields again from the whole
 * cache, so a key absent from a later text keeps its earlier value. The getters return copies
 * taken under the lock. The device id takes a separate path: it is requested on demand and kept
 * once it is not empty.
 */
#include "remote_config/analytics/apps_flyer_helper.h"

#include <cctype>
#include <mutex>
#include <utility>

#include "core/platform/date_time_utils.h"
#include "remote_config/analytics/attribution_sdk.h"

namespace Infrastructure::Analytics {
namespace {

// The attribution texts follow `cache` and are rewritten together with it under `lock`;
// `installTimeInMs` keeps the last time that parsed.
struct Fields {
    std::mutex lock;
    std::string appsFlyerId;
    std::string channel, mediaSource, campaign, campaignId, adSet, adSetId, account, agency, afSiteId, adId;
    std::int64_t installTimeInMs = 0;
    nlohmann::json cache = nlohmann::json::object();
};

Fields& TheFields() {
    static auto* fields = new Fields;  // left alive: SDK callbacks may come during exit
    return *fields;
}

std::string Text(const nlohmann::json& cache, const char* key) {
    return DictionaryExtensions::GetValueAsType<std::string>(cache, key, "");
}

// Returns by value, so nothing refers to the shared fields once the lock is gone.
template <class T>
T Read(T Fields::*member) {
    Fields& f = TheFields();
    std::lock_guard guard(f.lock);
    return f.*member;
}

// The caller must have checked that the range lies inside `text`. The cast matters because isdigit
// is undefined for negative char values.
bool Digits(const std::string& text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Runs only on ranges that passed Digits, at most four long, so stoi neither throws nor overflows.
int Number(const std::string& text, std::size_t from, std::size_t count) {
    return std::stoi(text.substr(from, count));
}

}  // namespace

// The merge is shallow: a nested object replaces the old one whole. A target that is not an object
// becomes an empty one, even when `from` brings nothing.
void DictionaryExtensions::Merge(nlohmann::json& target, const nlohmann::json& from) {
    if (!target.is_object()) target = nlohmann::json::object();
    if (!from.is_object()) return;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (!it.value().is_null()) target[it.key()] = it.value();
}

template <>
std::string DictionaryExtensions::GetValueAsType<std::string>(const nlohmann::json& dictionary,
                                                              const std::string& key, std::string def) {
    if (!dictionary.is_object()) return def;
    const auto it = dictionary.find(key);
    if (it == dictionary.end() || it->is_null()) return def;
    // Strings are taken before dump, which would put quotes around them. Numbers and booleans do
    // use dump, giving "7" or "true"; arrays and objects fall back to `def`.
    if (it->is_string()) return it->get<std::string>();
    if (it->is_primitive()) return it->dump();
    return def;
}

template <>
std::int64_t DictionaryExtensions::GetValueAsType<std::int64_t>(const nlohmann::json& dictionary,
                                                                const std::string& key, std::int64_t def) {
    if (!dictionary.is_object()) return def;
    const auto it = dictionary.find(key);
    if (it == dictionary.end()) return def;
    // A floating number such as 7.0 is not an integer to the JSON library and gives `def`.
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        try {
            std::size_t used = 0;
            const long long value = std::stoll(text, &used);
            // The whole text must be used up: "42" gives 42, but "42x" stops after two characters
            // and gives `def`. Texts without digits or out of range make stoll throw, which ends
            // in `def` too.
            if (used == text.size()) return value;
        } catch (...) {
        }
    }
    return def;
}

template <>
double DictionaryExtensions::GetValueAsType<double>(const nlohmann::json& dictionary, const std::string& key,
                                                    double def) {
    if (!dictionary.is_object()) return def;
    const auto it = dictionary.find(key);
    if (it == dictionary.end()) return def;
    // Whole numbers are accepted here as well, so 3 reads as 3.0.
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        try {
            std::size_t used = 0;
            const double value = std::stod(text, &used);
            if (used == text.size()) return value;
        } catch (...) {
        }
    }
    return def;
}

template <>
bool DictionaryExtensions::GetValueAsType<bool>(const nlohmann::json& dictionary, const std::string& key,
                                                bool def) {
    if (!dictionary.is_object()) return def;
    const auto it = dictionary.find(key);
    if (it == dictionary.end()) return def;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_string()) {
        std::string text = it->get<std::string>();
        // Case is ignored, so "True" is true. Other texts, and numbers such as 1, give `def`.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (text == "true") return true;
        if (text == "false") return false;
    }
    return def;
}

// The length is tested first, which makes the fixed positions below valid. Separators, digits and
// ranges follow, and only then is the local reading turned into UTC.
std::optional<std::int64_t> AppsFlyerHelper::ParseInstallTime(const std::string& text) {
    // yyyy-MM-dd HH:mm:ss.fff
    if (text.size() != 23 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.')
        return std::nullopt;
    if (!Digits(text, 0, 4) || !Digits(text, 5, 2) || !Digits(text, 8, 2) || !Digits(text, 11, 2) ||
        !Digits(text, 14, 2) || !Digits(text, 17, 2) || !Digits(text, 20, 3))
        return std::nullopt;
    using QxFramework::DateTime;
    using QxFramework::DateTimeUtils;
    const int year = Number(text, 0, 4), month = Number(text, 5, 2), day = Number(text, 8, 2);
    const int hour = Number(text, 11, 2), minute = Number(text, 14, 2), second = Number(text, 17, 2);
    const int ms = Number(text, 20, 3);
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month was checked above, so the index stays within the table. February has 29 days in
    // 2024 and 2000 but 28 in 1900.
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    // Days from 1970-01-01 of the civil date (proleptic Gregorian).
    const int y = year - (month <= 2 ? 1 : 0);
    // `y` starts its year in March, which puts the leap day last. January and February belong to
    // the year before.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // 1 March gives 0 and 1 January gives 306.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
    const std::int64_t localMs = ((days * 24 + hour) * 60 + minute) * 60000LL + second * 1000LL + ms;
    // The offset in force at that moment: taken at the local reading, then once more at the
    // UTC time it gives, which settles the hours around a daylight-saving change.
    const auto offsetAt = [](std::int64_t utcMs) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   DateTimeUtils::LocalOffsetAt(DateTimeUtils::UnixMsToDateTime(utcMs)))
            .count();
    };
    std::int64_t utcMs = localMs - offsetAt(localMs);
    // Subtracts from `localMs` again, not from the first result. If the offset goes from +1 h to
    // +2 h at 01:00 UTC, a local 01:30 first gives 23:30 the day before; the offset there is +1 h,
    // so the result is 00:30 UTC.
    utcMs = localMs - offsetAt(utcMs);
    return utcMs;
}

void AppsFlyerHelper::UpdateCache(const std::string& text) {
    // Parsing without exceptions yields a discarded value for malformed text, and doing it before
    // the lock keeps readers from waiting.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return;
    Fields& f = TheFields();
    std::lock_guard guard(f.lock);
    DictionaryExtensions::Merge(f.cache, parsed);
    const nlohmann::json& c = f.cache;
    // A missing or malformed time leaves the previous one in place.
    if (const auto ms = ParseInstallTime(Text(c, "install_time"))) f.installTimeInMs = *ms;
    f.account = Text(c, "network_account_id");
    f.channel = Text(c, "af_channel");
    f.agency = Text(c, "agency");
    f.adSetId = Text(c, "adset_id");
    // A missing key reads as Organic, yet the field itself is empty until the first successful
    // update.
    f.mediaSource = DictionaryExtensions::GetValueAsType<std::string>(c, "media_source", Organic);
    f.adId = Text(c, "af_ad_id");
    f.adSet = Text(c, "af_adset");
    // The fallback is used only while the cache has no "campaign_id". Once that key has arrived,
    // even as an empty text, a later "af_c_id" is ignored.
    f.campaignId = c.contains("campaign_id") ? Text(c, "campaign_id") : Text(c, "af_c_id");
    f.campaign = Text(c, "campaign");
    f.afSiteId = Text(c, "af_siteid");
}

std::string AppsFlyerHelper::AppsFlyerId() {
    {
        Fields& f = TheFields();
        std::lock_guard guard(f.lock);
        if (!f.appsFlyerId.empty()) return f.appsFlyerId;
    }
    std::string id;
    try {
        // Asked without holding the lock, so a slow SDK does not block the other getters and one
        // that calls back into this class does not deadlock.
        id = AttributionSdk::Instance().GetAppsFlyerId();
    } catch (...) {
        return {};
    }
    Fields& f = TheFields();
    std::lock_guard guard(f.lock);
    // Two threads may both have asked; the first non-empty id stored wins and both return it. An
    // empty answer leaves the field empty, so the next call asks again.
    if (f.appsFlyerId.empty()) f.appsFlyerId = std::move(id);
    return f.appsFlyerId;
}

std::string AppsFlyerHelper::Channel() {
    return Read(&Fields::channel);
}
std::string AppsFlyerHelper::MediaSource() {
    return Read(&Fields::mediaSource);
}
std::string AppsFlyerHelper::Campaign() {
    return Read(&Fields::campaign);
}
std::string AppsFlyerHelper::CampaignId() {
    return Read(&Fields::campaignId);
}
std::string AppsFlyerHelper::AdSet() {
    return Read(&Fields::adSet);
}
std::string AppsFlyerHelper::AdSetId() {
    return Read(&Fields::adSetId);
}
std::string AppsFlyerHelper::Account() {
    return Read(&Fields::account);
}
std::string AppsFlyerHelper::Agency() {
    return Read(&Fields::agency);
}
std::string AppsFlyerHelper::AfSiteId() {
    return Read(&Fields::afSiteId);
}
std::string AppsFlyerHelper::AdId() {
    return Read(&Fields::adId);
}
// Stays 0 until an install time has parsed.
std::int64_t AppsFlyerHelper::InstallTimeInMs() {
    return Read(&Fields::installTimeInMs);
}
// Copies the whole cache, so GetAttributionValue pays for a full copy on each read.
nlohmann::json AppsFlyerHelper::Cache() {
    return Read(&Fields::cache);
}

void AppsFlyerHelper::ResetForTests() {
    Fields& f = TheFields();
    std::lock_guard guard(f.lock);
    f.appsFlyerId.clear();
    f.channel = f.mediaSource = f.campaign = f.campaignId = f.adSet = f.adSetId = f.account = f.agency =
        f.afSiteId = f.adId = std::string();
    f.installTimeInMs = 0;
    f.cache = nlohmann::json::object();
}

}  // namespace Infrastructure::Analytics
