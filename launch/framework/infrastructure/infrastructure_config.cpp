/*
 * Builds the settings object from a packaged JSON file and overrides parts of it from a CSV table.
 * The Fields table of member pointers drives both: FromJson uses it to pick a reader for each
 * value's type, and SetRuntimeSettings to match table keys to text members. Loading the JSON
 * tolerates bad input, reporting errors and keeping defaults, while reading the CSV table throws.
 * SetRuntimeSettings and DeleteConfigCsv derive their folder from ConfigCsvDirName, so that has to
 * be set first.
 */
#include "launch/framework/infrastructure/infrastructure_config.h"

#include <array>
#include <cstddef>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>
#include <variant>

#include "core/platform/file_utils.h"
#include "engine/app_paths.h"
#include "engine/log.h"
#include "launch/framework/infrastructure/infrastructure_config_meta.h"

namespace Basic::Infrastructure {
namespace fs = std::filesystem;
namespace {

using Text = std::string InfrastructureConfig::*;
using Integer = std::int32_t InfrastructureConfig::*;
using Boolean = bool InfrastructureConfig::*;

// Member pointers let one table serve any config object; the variant's active type selects the
// reader.
struct Field {
    const char* name;
    const char* formerName;  // the name older settings files use, or null
    std::variant<Text, Integer, Boolean> member;
};

// The settings by member name, in declared order; ProductConfig is read on its own.
const std::array<Field, 33>& Fields() {
    using C = InfrastructureConfig;
    // The array size has to match the entries. A surplus entry does not compile, but a missing one
    // leaves a Field with a null name, which the key lookups cannot take.
    static const std::array<Field, 33> fields{{
        {"ConfigType", nullptr, &C::ConfigType},
        {"ConfigUrl", nullptr, &C::ConfigUrl},
        {"ConservativeCsvUrl", nullptr, &C::ConservativeCsvUrl},
        {"CmsUrl", nullptr, &C::CmsUrl},
        {"ABRequestUrl", nullptr, &C::ABRequestUrl},
        {"ABSendActionUrl", nullptr, &C::ABSendActionUrl},
        {"ABSecret", nullptr, &C::ABSecret},
        {"EsUrl", nullptr, &C::EsUrl},
        {"EsSecret", nullptr, &C::EsSecret},
        {"FlurryKey", nullptr, &C::FlurryKey},
        {"ConsoleLogType", nullptr, &C::ConsoleLogType},
        {"AppsFlyerKey", nullptr, &C::AppsFlyerKey},
        {"AppleId", nullptr, &C::AppleId},
        {"GameServerUrl", "GsBaseUrl", &C::GameServerUrl},
        {"GameServerMagic", nullptr, &C::GameServerMagic},
        {"GameServerAppId", "GsAppId", &C::GameServerAppId},
        {"GitCommitId", nullptr, &C::GitCommitId},
        {"SdkZeltAppId", nullptr, &C::SdkZeltAppId},
        {"SdkZeltServerId", nullptr, &C::SdkZeltServerId},
        {"PrivacyPolicy", nullptr, &C::PrivacyPolicy},
        {"TermsOfService", nullptr, &C::TermsOfService},
        {"ConfigCsvDirName", nullptr, &C::ConfigCsvDirName},
        {"BrindexTimeoutMs", nullptr, &C::BrindexTimeoutMs},
        {"StorageCryptoKey", nullptr, &C::StorageCryptoKey},
        {"StorageCryptoIv", nullptr, &C::StorageCryptoIv},
        {"LogicLoggerTcpAddress", nullptr, &C::LogicLoggerTcpAddress},
        {"AllowHttpImages", nullptr, &C::AllowHttpImages},
        {"AmazonAppId", nullptr, &C::AmazonAppId},
        {"AmazonBannerSlotId", nullptr, &C::AmazonBannerSlotId},
        {"AmazonInterstitialSlotId", nullptr, &C::AmazonInterstitialSlotId},
        {"AmazonRewardSlotId", nullptr, &C::AmazonRewardSlotId},
        {"AdSdkKey", nullptr, &C::AdSdkKey},
        {"VideoAdGameId", nullptr, &C::VideoAdGameId},
    }};
    return fields;
}

using ProductText = std::string ProductConfig::*;
constexpr std::array<std::pair<const char*, ProductText>, 4> kProductFields{{
    {"playerScene", &ProductConfig::playerScene},
    {"homeScene", &ProductConfig::homeScene},
    {"syncLoadingScene", &ProductConfig::syncLoadingScene},
    {"corePlayControllerName", &ProductConfig::corePlayControllerName},
}};

// Build-table keys to the field they set.
constexpr std::array<std::pair<std::string_view, Text>, 14> kBuildKeys{{
    {"Remote_Config_Url", &InfrastructureConfig::ConfigUrl},
    {"Remote_Conservative_Config_Url", &InfrastructureConfig::ConservativeCsvUrl},
    {"Remote_Cms_Url", &InfrastructureConfig::CmsUrl},
    {"AB_Config_Url", &InfrastructureConfig::ABRequestUrl},
    {"AB_Report_Url", &InfrastructureConfig::ABSendActionUrl},
    {"AB_Secret", &InfrastructureConfig::ABSecret},
    {"ES_Report_Url", &InfrastructureConfig::EsUrl},
    {"ES_Secret", &InfrastructureConfig::EsSecret},
    {"Flurry_Key", &InfrastructureConfig::FlurryKey},
    {"GameServerAppId", &InfrastructureConfig::GameServerAppId},
    {"GameServerMagic", &InfrastructureConfig::GameServerMagic},
    {"GameServerUrl", &InfrastructureConfig::GameServerUrl},
    {"SdkZelt_Appid", &InfrastructureConfig::SdkZeltAppId},
    {"SdkZelt_ServerId", &InfrastructureConfig::SdkZeltServerId},
}};

// Where a parse error sits, as a person counts it. The parser's own message quotes the text it
// last read, which may be part of a secret, so only the position is reported.
std::string Position(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

InfrastructureConfigError FieldError(const std::string& source, const std::string& field,
                                     const char* expected) {
    // Only builds the error, leaving the caller to collect it; the message names the field but not
    // the rejected value, which could be a secret.
    return InfrastructureConfigError(
        source, field, source + ": field \"" + field + "\" must be " + expected + "; it keeps its default");
}

void ReadText(const nlohmann::json& value, std::string& into, const std::string& source,
              const std::string& field, std::vector<InfrastructureConfigError>& errors) {
    // A JSON null or number is refused as well and leaves `into` untouched, which is what keeps
    // the default.
    if (value.is_string()) {
        into = value.get<std::string>();
    } else {
        errors.push_back(FieldError(source, field, "a text"));
    }
}

void ReadInteger(const nlohmann::json& value, std::int32_t& into, const std::string& source,
                 const std::string& field, std::vector<InfrastructureConfigError>& errors) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // those too, so this case comes first. Comparing in 64 bits before the cast prevents a wrapped
    // value: 2147483648 exceeds the limit and reaches the error below, as does 1.0, which is a
    // floating-point number.
    if (value.is_number_unsigned()) {
        if (auto v = value.get<std::uint64_t>(); v <= static_cast<std::uint64_t>(hi)) {
            into = static_cast<std::int32_t>(v);
            return;
        }
    } else if (value.is_number_integer()) {
        if (auto v = value.get<std::int64_t>(); v >= lo && v <= hi) {
            into = static_cast<std::int32_t>(v);
            return;
        }
    }
    errors.push_back(FieldError(source, field, "a whole number from -2147483648 to 2147483647"));
}

void ReadBoolean(const nlohmann::json& value, bool& into, const std::string& source, const std::string& field,
                 std::vector<InfrastructureConfigError>& errors) {
    if (value.is_boolean()) {
        into = value.get<bool>();
    } else {
        errors.push_back(FieldError(source, field, "true or false"));
    }
}

// One line of a CSV table: fields split on commas, double quotes around a field allow commas
// and doubled quotes inside it.
std::vector<std::string> SplitCsvLine(std::string_view line) {
    // Starting with one cell means an empty line gives one empty cell and a trailing comma an
    // empty last one. For A,"x,""y""" the cells are A and x,"y".
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // A doubled quote has to be tested before a single one, or the first of the pair would
            // end the quoted part.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

// Returns the rows below the header in file order, keeping duplicates. The columns are found by
// their titles, so their order is free and other columns are ignored. Reading goes line by line,
// so a quoted cell cannot hold a line break.
std::vector<InfrastructureConfigMeta> ReadBuildTable(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw InfrastructureConfigError(file.string(), "",
                                        file.string() + ": cannot open the build settings table");
    }
    std::vector<InfrastructureConfigMeta> rows;
    std::string line;
    std::ptrdiff_t keyColumn = -1, valueColumn = -1;
    bool header = true;
    while (std::getline(in, line)) {
        // The stream is binary, so a CRLF ending leaves its carriage return here; left in, it
        // would stick to the last cell, and a final header cell would not equal "Value".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A byte-order mark would otherwise become part of the first title and could hide the Key
        // column.
        if (header && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (line.empty()) continue;
        auto cells = SplitCsvLine(line);
        if (header) {
            header = false;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (cells[i] == "Key") keyColumn = static_cast<std::ptrdiff_t>(i);
                if (cells[i] == "Value") valueColumn = static_cast<std::ptrdiff_t>(i);
            }
            if (keyColumn < 0 || valueColumn < 0) {
                throw InfrastructureConfigError(
                    file.string(), "", file.string() + ": the header needs the columns Key and Value");
            }
            continue;
        }
        auto cell = [&](std::ptrdiff_t column) {
            // A row shorter than the header reads as empty text instead of running past the cells.
            return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                                   : std::string();
        };
        rows.push_back({cell(keyColumn), cell(valueColumn)});
    }
    return rows;
}

}  // namespace

std::string InfrastructureConfig::ConfigCsvDir() const {
    return "Assets/Resources/BasicModuleConfig/" + ConfigCsvDirName;
}

fs::path InfrastructureConfig::PackagedFile() {
    return engine::AppPaths::ContentPath() / (std::string(InfrastructureConfigPath) + ".json");
}

InfrastructureConfig InfrastructureConfig::LoadInfrastructureConfig() {
    return LoadInfrastructureConfig(PackagedFile());
}

InfrastructureConfig InfrastructureConfig::LoadInfrastructureConfig(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        engine::Debug::LogError("InfrastructureConfig: " + file.string() +
                                " not found; the build settings keep their defaults");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open shows up here. An empty file does not, since only `text` gets the fail bit,
    // and FromJson reports it as invalid JSON instead.
    if (!in) {
        engine::Debug::LogError("InfrastructureConfig: " + file.string() +
                                " cannot be read; the build settings keep their defaults");
        return {};
    }
    std::vector<InfrastructureConfigError> errors;
    InfrastructureConfig config = FromJson(text.str(), file.string(), errors);
    for (auto& e : errors) engine::Debug::LogError(std::string("InfrastructureConfig: ") + e.what());
    return config;
}

InfrastructureConfig InfrastructureConfig::FromJson(std::string_view text, const std::string& source,
                                                    std::vector<InfrastructureConfigError>& errors) {
    // Starts from the defaults, so an absent or rejected field simply keeps its value. A broken
    // root ends the read, while a bad field adds an error and the others are still read.
    InfrastructureConfig config;
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        errors.emplace_back(source, "",
                            source + ": not valid JSON (" + Position(text, e.byte) +
                                "); the build settings keep their defaults");
        return config;
    }
    if (!root.is_object()) {
        errors.emplace_back(source, "",
                            source + ": must hold one JSON object; the build settings keep their defaults");
        return config;
    }
    for (const Field& field : Fields()) {
        auto it = root.find(field.name);
        // The former name is tried only when the current one is absent; with both present the
        // current one wins, even if its value is then rejected.
        if (it == root.end() && field.formerName) it = root.find(field.formerName);
        if (it == root.end()) continue;
        // Taken from the file, so an error about a value under "GsBaseUrl" names that key and not
        // "GameServerUrl".
        const std::string name = it.key();
        if (auto* text = std::get_if<Text>(&field.member)) {
            ReadText(*it, config.*(*text), source, name, errors);
        } else if (auto* flag = std::get_if<Boolean>(&field.member)) {
            ReadBoolean(*it, config.*(*flag), source, name, errors);
        } else {
            // Integer is the one alternative left; a new type in the variant needs its own branch,
            // or std::get throws here.
            ReadInteger(*it, config.*std::get<Integer>(field.member), source, name, errors);
        }
    }
    if (auto it = root.find("ProductConfig"); it != root.end()) {
        if (!it->is_object()) {
            errors.push_back(FieldError(source, "ProductConfig", "an object"));
        } else {
            for (auto& [name, member] : kProductFields) {
                if (auto f = it->find(name); f != it->end()) {
                    ReadText(*f, config.ProductConfig.*member, source, std::string("ProductConfig.") + name,
                             errors);
                }
            }
        }
    }
    return config;
}

void InfrastructureConfig::SetRuntimeSettings(bool isDebug, std::int32_t consoleLogType,
                                              std::string_view platformString,
                                              const fs::path& workingFolder) {
    ConsoleLogType = consoleLogType;
    // With ConfigCsvDirName "X", platform "Android" and isDebug true, this is
    // Assets/Resources/BasicModuleConfig/X/Android/basic_config_debug.csv under the working
    // folder.
    fs::path table = workingFolder / (ConfigCsvDir() + "/" + std::string(platformString) + "/basic_config_" +
                                      (isDebug ? "debug" : "release") + ".csv");
    // The whole table is read before the first row applies, so a missing file or bad header throws
    // with only ConsoleLogType changed. Rows apply in order: a later one for the same member wins,
    // and an empty value clears it.
    for (const InfrastructureConfigMeta& row : ReadBuildTable(table)) {
        engine::Debug::Log("InfrastructureConfig.SetRuntimeSettings: " + row.Key);
        for (const Field& field : Fields()) {
            // Keys match the current names of text settings; integer and boolean members and
            // former names are passed over.
            auto* text = std::get_if<Text>(&field.member);
            if (text && row.Key == field.name) this->*(*text) = row.Value;
        }
        // A second set of names for some of the same members, so CmsUrl and Remote_Cms_Url both
        // set CmsUrl. A key in both sets, such as GameServerUrl, points to the same member, so the
        // repeat changes nothing. A key in neither is logged and otherwise ignored.
        for (auto& [key, member] : kBuildKeys) {
            if (row.Key == key) this->*member = row.Value;
        }
    }
}

void InfrastructureConfig::SetGitCommitID(std::string commitId) {
    GitCommitId = std::move(commitId);
}

void InfrastructureConfig::DeleteConfigCsv(const fs::path& workingFolder) const {
    if (ConfigCsvDirName.empty()) {
        throw std::logic_error(
            "InfrastructureConfig.DeleteConfigCsv: ConfigCsvDirName is empty, which names the whole "
            "BasicModuleConfig folder; nothing deleted");
    }
    // Covers the tables of every platform, debug and release alike, as they lie in subfolders of
    // this one.
    QxFramework::FileUtils::DeleteFolder((workingFolder / ConfigCsvDir()).string());
}

}  // namespace Basic::Infrastructure
