#pragma once
// The cache of the attribution SDK's conversion data and the fields read from it. Every
// conversion-data or app-open callback merges into the cache (entries with a null value are
// skipped) and refreshes the fields; a text that does not parse changes nothing.
//
//   AppsFlyerHelper::UpdateCache(R"({"media_source":"ads","campaign_id":"c-7"})");
//   std::string source = AppsFlyerHelper::MediaSource();            // "ads"
//
// Any thread.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Infrastructure::Analytics {

class DictionaryExtensions {
public:
    DictionaryExtensions() = delete;

    // Every member of `from` whose value is not null replaces the one of `target`.
    static void Merge(nlohmann::json& target, const nlohmann::json& from);
    // The value of `key` converted to T (texts, whole numbers, floating numbers, booleans),
    // or `def` when the key is missing or does not convert.
    template <class T>
    static T GetValueAsType(const nlohmann::json& dictionary, const std::string& key, T def);
};

class AppsFlyerHelper {
public:
    static constexpr const char* Organic = "organic";

    AppsFlyerHelper() = delete;

    static void UpdateCache(const std::string& text);

    // The attribution SDK's device id, asked until it gives one; errors while asking count as
    // none yet.
    static std::string AppsFlyerId();
    static std::string Channel();
    static std::string MediaSource();
    static std::string Campaign();
    static std::string CampaignId();
    static std::string AdSet();
    static std::string AdSetId();
    static std::string Account();
    static std::string Agency();
    static std::string AfSiteId();
    static std::string AdId();
    static std::int64_t InstallTimeInMs();
    static nlohmann::json Cache();

    template <class T>
    static T GetAttributionValue(const std::string& key, T def) {
        return DictionaryExtensions::GetValueAsType<T>(Cache(), key, std::move(def));
    }

    // "yyyy-MM-dd HH:mm:ss.fff" in the device's time zone as milliseconds since 1970 UTC; none
    // for any other text.
    static std::optional<std::int64_t> ParseInstallTime(const std::string& text);

    // Tests only: everything empty again.
    static void ResetForTests();
};

template <>
std::string DictionaryExtensions::GetValueAsType<std::string>(const nlohmann::json&, const std::string&,
                                                              std::string);
template <>
std::int64_t DictionaryExtensions::GetValueAsType<std::int64_t>(const nlohmann::json&, const std::string&,
                                                                std::int64_t);
template <>
double DictionaryExtensions::GetValueAsType<double>(const nlohmann::json&, const std::string&, double);
template <>
bool DictionaryExtensions::GetValueAsType<bool>(const nlohmann::json&, const std::string&, bool);

}  // namespace Infrastructure::Analytics
