#pragma once
// Mocked config cells for developers: (table, row key, column title) → value text, kept in memory
// and in "/config_mock.json" under the persistent data folder, listed, and written into the live
// rows of the remote configuration when a row is shown or the table's rows are asked for.
// Only in debug builds (CORVANE_DEBUG_TOOLS) run as test environments (the build settings'
// ConfigType "debug"); elsewhere every call does nothing and answers false, empty or "Not Found".
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "state/config/raw_meta.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

struct ConfigMockValue {
    std::string name;  // "title"
    std::string value;
};
struct ConfigMockItem {
    std::string itemName;
    std::vector<ConfigMockValue> values;
};
struct ConfigMockTable {
    std::vector<ConfigMockItem> items;
    std::string tableName;
};
struct ConfigMockData {
    std::vector<ConfigMockTable> configs;
};

// One table as the config panel lists it.
struct ConfigContent {
    std::string name;
    std::vector<std::string> items;   // primary-key texts of the live rows
    std::vector<std::string> titles;  // column titles of the row type
};

class DebugBrindexMock {
public:
    DebugBrindexMock() = delete;

    static constexpr const char* NotFound = "Not Found";

    // Whether the build carries the developers' tools at all: never a release build.
    static bool Built();
    static bool Enabled();
    // Merges into memory and writes the file; false (nothing changed) for text that is not mock
    // data.
    static bool MergeDebugData(std::string_view debugJson);
    static bool MergeDebugData(const ConfigMockData& debugData);
    static void AddToMemoryCache(const std::string& tableName, const std::string& itemName,
                                 const std::string& key, const std::string& value);
    static void AddToLocalCache(const std::string& tableName, const std::string& itemName,
                                const std::string& key, const std::string& value);
    static void ClearAllCache();
    static std::string GetAllMemoryContentInfo();
    static std::vector<ConfigContent> GetAllConfigValues();
    // Writes the row's mock into it and answers the cell as text.
    static std::string GetConfigItemValue(const std::string& config, const std::string& item,
                                          const std::string& title);
    static void MockMetaNoneGeneric(Corvane::Config::IPrimaryKey& source, const std::string& metaKey,
                                    const std::string& csvName);
    // The table's live rows, each with its mock written in.
    static std::vector<std::shared_ptr<Corvane::Config::IPrimaryKey>> MockDawMetas(
        const Corvane::Config::RawMetaType& type, const std::string& csvName);
    static void MockDebugData();
    static bool ContainTable(std::string_view tableName);
    static std::string GetTypeConfigName(const Corvane::Config::RawMetaType& type);
    static const ConfigMockData& MemoryData();

    static std::string ToJson(const ConfigMockData& data);
    // Throws std::runtime_error for text that is not mock data.
    static ConfigMockData FromJson(std::string_view json);

    // Tests: read again on next use.
    static void ResetForTests();
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
