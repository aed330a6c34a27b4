/*
 * Converts theme periods to and from the JSON text that ThemeManager stores for the loading theme
 * and ThemeConfigManager reads back. Both directions share one date format, so a change to it
 * affects texts already stored. The register does not survive the trip: it is written as null and
 * ignored on reading.
 */
#include "ui_kit/theme/theme_data.h"

#include <nlohmann/json.hpp>

#include "state/config/value_utils.h"

namespace Infrastructure::Theme {

namespace {

// This gives 19 characters, as in "2024-12-01T00:00:00", which is why the reader cuts there:
// "2024-12-01T00:00:00.000+08:00" is reduced to the same text.
constexpr const char* kIsoFormat = "yyyy-MM-dd'T'HH:mm:ss";

std::string Iso(const QxFramework::DateTime& time) {
    return Corvane::Config::ValueUtils::DateTimeToString(time, kIsoFormat);
}

}  // namespace

std::string ThemeDataListToJson(const std::vector<ThemeData>& periods) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : periods)
        list.push_back({{"Id", p.Id},
                        {"StartTime", Iso(p.StartTime)},
                        {"EndTime", Iso(p.EndTime)},
                        {"IsLocal", p.IsLocal},
                        {"ThemeRegister", nullptr}});
    return list.dump();
}

std::optional<std::vector<ThemeData>> ThemeDataListFromJson(const std::string& json) {
    // Parsing runs without exceptions, so malformed text comes back as a discarded value. An empty
    // array is valid and gives an empty list, not none.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    std::vector<ThemeData> out;
    for (const auto& entry : doc) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("Id");
        const auto start = entry.find("StartTime");
        const auto end = entry.find("EndTime");
        // The types are checked first because the typed reads below would throw on a mismatch.
        if (id == entry.end() || !id->is_number_integer() || start == entry.end() || !start->is_string() ||
            end == entry.end() || !end->is_string())
            continue;
        ThemeData data;
        data.Id = id->get<std::int32_t>();
        // A writer may add fractions or a zone; the first 19 characters are the local time.
        if (!Corvane::Config::ValueUtils::StringToDateTime(start->get<std::string>().substr(0, 19),
                                                           data.StartTime, kIsoFormat) ||
            !Corvane::Config::ValueUtils::StringToDateTime(end->get<std::string>().substr(0, 19),
                                                           data.EndTime, kIsoFormat))
            continue;
        // Unlike the other members, a missing or non-boolean flag does not drop the entry; it
        // reads as false.
        const auto local = entry.find("IsLocal");
        data.IsLocal = local != entry.end() && local->is_boolean() && local->get<bool>();
        out.push_back(std::move(data));
    }
    return out;
}

}  // namespace Infrastructure::Theme
