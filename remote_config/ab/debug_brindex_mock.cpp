/*
 * Keeps a tree of mocked cell texts (table, item, column title, value), and writes them over
 * config rows in a debug test environment. One lazily built state holds the tree, the map from
 * table names to row types and the path of the mock file; Get loads it on first use. The merge and
 * add methods change the tree, some of them also saving it, while MockMetaNoneGeneric is where a
 * stored text reaches a row. The row and cell queries go through it, so what they return already
 * carries the mocks. Public entry points that touch the state test Enabled first, which keeps the
 * state unbuilt when mocking is off.
 */
#include "remote_config/ab/debug_brindex_mock.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "core/logic/convert.h"
#include "core/platform/file_utils.h"
#include "engine/atomic_file.h"
#include "engine/log.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "remote_config/brindex/qx_brindex.h"
#include "state/config/csv_utils.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace {

namespace fs = std::filesystem;
using Corvane::Config::IPrimaryKey;
using Corvane::Config::RawMetaType;
using Json = nlohmann::ordered_json;

struct State {
    ConfigMockData memoryData;
    Corvane::Config::CsvMapper allConfigType;
    std::string localPath;
};

// The optional is allocated once and not freed, so it stays usable while other statics are
// destroyed at exit. Emptying it makes the next Get load everything again.
std::optional<State>& Slot() {
    static auto* state = new std::optional<State>();
    return *state;
}

// A missing or null member reads as empty text; a number or other kind throws, which makes
// FromJson refuse the whole document.
std::string Text(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string(name) + " is not a text");
    return it->get<std::string>();
}

// Returns a reference into the given object, or to a shared empty array, so the object must
// outlive the loop over the result.
const Json& List(const Json& object, const char* name) {
    static const Json empty = Json::array();
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return empty;
    if (!it->is_array()) throw std::runtime_error(std::string(name) + " is not a list");
    return *it;
}

// Saves the whole tree, so mocks added through AddToMemoryCache alone also reach the file at the
// next save. ToJson runs inside the try because dump throws on text that is not valid UTF-8. After
// a failure the mocks in memory remain.
void WriteLocal(const State& state) {
    try {
        fs::create_directories(fs::path(state.localPath).parent_path());
        engine::WriteFileAtomically(state.localPath, DebugBrindexMock::ToJson(state.memoryData));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("config mock not written: ") + e.what());
    }
}

// The state is completed in a local and moved into the slot last, so an exception from the mapper
// leaves the slot empty and the next call starts over. The returned reference holds until
// ResetForTests.
State& Get() {
    auto& slot = Slot();
    if (!slot) {
        State state;
        state.localPath = QxFramework::FileUtils::RootPersistentDataPath() + "/config_mock.json";
        std::error_code ec;
        if (fs::exists(state.localPath, ec)) {
            try {
                std::ifstream in(state.localPath, std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                state.memoryData = DebugBrindexMock::FromJson(text.str());
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("config mock file ignored: ") + e.what());
                // An unreadable mock file counts as no mocks; the file itself stays on disk until
                // the next save or clear.
                state.memoryData = {};
            }
        }
        // The table map is taken once, so tables that appear afterwards are unknown here until the
        // state is rebuilt.
        state.allConfigType = QxBrindex::DebugGetAllMapper();
        slot = std::move(state);
    }
    return *slot;
}

// Turns either kind of key into the text form used as itemName: the number 7 becomes "7", and a
// text key stays as it is.
std::string KeyText(const IPrimaryKey& row) {
    auto key = row.GetKey();
    if (const auto* number = std::get_if<std::int32_t>(&key)) return std::to_string(*number);
    return std::get<std::string>(key);
}

const RawMetaType* TypeOf(const State& state, std::string_view table) {
    auto found = state.allConfigType.find(table);
    return found == state.allConfigType.end() ? nullptr : found->second;
}

// Sets one cell, creating what is missing. With item "5" holding a=1, setting a to 2 replaces the
// value, setting b appends to the item, and an unknown item or table is appended with that single
// value. Names may repeat in a loaded file, so each matching entry is updated, not just the first.
void SetMemoryDataCache(State& state, const std::string& tableName, const std::string& itemName,
                        const std::string& key, const std::string& value) {
    bool matched = false;
    bool tableExists = false;
    for (ConfigMockTable& table : state.memoryData.configs) {
        if (table.tableName != tableName) continue;
        tableExists = true;
        for (ConfigMockItem& item : table.items) {
            if (item.itemName != itemName) continue;
            matched = true;
            bool set = false;
            for (ConfigMockValue& entry : item.values)
                if (entry.name == key) {
                    entry.value = value;
                    set = true;
                }
            if (!set) item.values.push_back({key, value});
        }
    }
    if (matched) return;
    if (tableExists) {
        for (ConfigMockTable& table : state.memoryData.configs)
            if (table.tableName == tableName) table.items.push_back({itemName, {{key, value}}});
        // Reached when the table exists but lacks the item, which has just been added to each
        // entry of that name.
        return;
    }
    state.memoryData.configs.push_back({{{itemName, {{key, value}}}}, tableName});
}

// Reduces the values to one pair per title before conversion. The last value wins but keeps the
// first position: a=1, b=2, a=3 becomes a=3, b=2.
void SetItemValues(IPrimaryKey& row, const RawMetaType& type, const std::vector<ConfigMockValue>& values) {
    if (values.empty()) return;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const ConfigMockValue& entry : values) {
        bool replaced = false;
        for (auto& pair : pairs)
            if (pair.first == entry.name) {
                pair.second = entry.value;
                replaced = true;
            }
        if (!replaced) pairs.emplace_back(entry.name, entry.value);
    }
    try {
        Corvane::Config::CSVUtils::ResetPropertyValues(row, type, pairs);
    } catch (const std::exception& e) {
        // A mocked text that does not convert stops the row's mock where it stands.
        engine::Debug::LogError(std::string("config mock not applied: ") + e.what());
    }
}

// Reads a cell through the column's field reflection. Text comes back unquoted, other types as
// JSON, and a null value as an empty string.
std::string CellText(const IPrimaryKey& row, const Corvane::Config::RawMetaColumn& column) {
    // A dynamic_cast to a void pointer yields the address of the most derived object. The record
    // pairs it with typeid(row), the dynamic type, so a plain pointer to the base part would be
    // wrong wherever that part is not at the start.
    auto* address = dynamic_cast<const void*>(&row);
    Logic::Object record = Logic::Object::Make<Logic::InPlaceRecord>(
        Logic::InPlaceRecord{const_cast<void*>(address), &typeid(row)});
    Logic::Object value = column.Field().Get(record);
    if (value.IsNull()) return {};
    if (const auto* text = value.As<std::string>()) return *text;
    return RuvelConvert::Convert::ToJson(value);
}

}  // namespace

bool DebugBrindexMock::Built() {
    return CORVANE_DEBUG_TOOLS != 0;
}

// Needs both the build switch and settings that name a test environment. Settings that throw while
// loading count as not enabled, so callers need no handling of their own.
bool DebugBrindexMock::Enabled() {
    if (!Built()) return false;
    try {
        auto& settings = Basic::Infrastructure::InfrastructureConfigMgr::Instance();
        settings.Init();
        return settings.IsTestEnv();
    } catch (const std::exception&) {
        return false;
    }
}

// The ordered JSON type writes members in the order given here. A value a=1 is stored as
// {"title":"a","value":"1"}; the field called name in memory is title in the file, and FromJson
// relies on the same names.
std::string DebugBrindexMock::ToJson(const ConfigMockData& data) {
    Json configs = Json::array();
    for (const ConfigMockTable& table : data.configs) {
        Json items = Json::array();
        for (const ConfigMockItem& item : table.items) {
            Json values = Json::array();
            for (const ConfigMockValue& entry : item.values)
                values.push_back(Json{{"title", entry.name}, {"value", entry.value}});
            items.push_back(Json{{"itemName", item.itemName}, {"values", std::move(values)}});
        }
        configs.push_back(Json{{"items", std::move(items)}, {"tableName", table.tableName}});
    }
    return Json{{"configs", std::move(configs)}}.dump();
}

ConfigMockData DebugBrindexMock::FromJson(std::string_view json) {
    Json root = Json::parse(json.begin(), json.end());
    if (!root.is_object()) throw std::runtime_error("mock data is not an object");
    // The member must be present, yet null is accepted and gives an empty set of mocks.
    if (!root.contains("configs")) throw std::runtime_error("mock data without configs");
    ConfigMockData data;
    for (const Json& table : List(root, "configs")) {
        if (!table.is_object()) throw std::runtime_error("a mock table is not an object");
        ConfigMockTable mockTable;
        mockTable.tableName = Text(table, "tableName");
        for (const Json& item : List(table, "items")) {
            if (!item.is_object()) throw std::runtime_error("a mock item is not an object");
            ConfigMockItem mockItem;
            mockItem.itemName = Text(item, "itemName");
            for (const Json& value : List(item, "values")) {
                if (!value.is_object()) throw std::runtime_error("a mock value is not an object");
                mockItem.values.push_back({Text(value, "title"), Text(value, "value")});
            }
            mockTable.items.push_back(std::move(mockItem));
        }
        data.configs.push_back(std::move(mockTable));
    }
    return data;
}

// The text is parsed completely before merging starts, so malformed data leaves the existing mocks
// untouched.
bool DebugBrindexMock::MergeDebugData(std::string_view debugJson) {
    if (!Enabled()) return false;
    try {
        return MergeDebugData(FromJson(debugJson));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("config mock data refused: ") + e.what());
        return false;
    }
}

// Merges level by level with the incoming value winning: existing a=1, b=2 and incoming b=3, c=4
// give a=1, b=3, c=4. Tables and items not known yet are copied whole. The file is written once,
// after everything is merged.
bool DebugBrindexMock::MergeDebugData(const ConfigMockData& debugData) {
    if (!Enabled()) return false;
    State& state = Get();
    for (const ConfigMockTable& incoming : debugData.configs) {
        auto table = std::find_if(state.memoryData.configs.begin(), state.memoryData.configs.end(),
                                  [&](const auto& t) { return t.tableName == incoming.tableName; });
        if (table == state.memoryData.configs.end()) {
            state.memoryData.configs.push_back(incoming);
            continue;
        }
        for (const ConfigMockItem& item : incoming.items) {
            auto mine = std::find_if(table->items.begin(), table->items.end(),
                                     [&](const auto& i) { return i.itemName == item.itemName; });
            if (mine == table->items.end()) {
                table->items.push_back(item);
                continue;
            }
            for (const ConfigMockValue& entry : item.values) {
                auto value = std::find_if(mine->values.begin(), mine->values.end(),
                                          [&](const auto& v) { return v.name == entry.name; });
                if (value == mine->values.end())
                    mine->values.push_back(entry);
                else
                    value->value = entry.value;
            }
        }
    }
    WriteLocal(state);
    return true;
}

void DebugBrindexMock::AddToMemoryCache(const std::string& tableName, const std::string& itemName,
                                        const std::string& key, const std::string& value) {
    if (!Enabled()) return;
    SetMemoryDataCache(Get(), tableName, itemName, key, value);
}

void DebugBrindexMock::AddToLocalCache(const std::string& tableName, const std::string& itemName,
                                       const std::string& key, const std::string& value) {
    if (!Enabled()) return;
    State& state = Get();
    SetMemoryDataCache(state, tableName, itemName, key, value);
    WriteLocal(state);
}

// Drops the mocks and their file but keeps the table map. Rows that already took a mocked value
// are not touched here.
void DebugBrindexMock::ClearAllCache() {
    if (!Enabled()) return;
    State& state = Get();
    state.memoryData = {};
    std::error_code ec;
    fs::remove(state.localPath, ec);
}

std::string DebugBrindexMock::GetAllMemoryContentInfo() {
    if (!Enabled()) return {};
    std::string text = "configs:\n";
    for (const ConfigMockTable& table : Get().memoryData.configs) {
        text += "table:" + table.tableName + "\n";
        for (const ConfigMockItem& item : table.items) {
            text += "  item:" + item.itemName + "\n";
            for (const ConfigMockValue& entry : item.values) {
                text += "  title:" + entry.name;
                text += ",value:" + entry.value + "\n";
            }
            text += "\n";
        }
        text += "\n";
    }
    return text;
}

// Lists keys and column titles per table for choosing a cell. A table whose rows are unavailable
// still appears with its titles and no items.
std::vector<ConfigContent> DebugBrindexMock::GetAllConfigValues() {
    std::vector<ConfigContent> contents;
    if (!Enabled()) return contents;
    for (const auto& [name, type] : Get().allConfigType) {
        ConfigContent content{name, {}, {}};
        if (auto rows = QxBrindex::DebugGetRawMetasAsObject(*type, name))
            for (const auto& row : *rows)
                if (row) content.items.push_back(KeyText(*row));
        for (const auto& column : type->Columns()) content.titles.push_back(column.ColumnName());
        contents.push_back(std::move(content));
    }
    return contents;
}

// Overwrites the given row in place with the mocks stored for metaKey, which must have the form
// KeyText produces. Without a matching table or item the row is left alone.
void DebugBrindexMock::MockMetaNoneGeneric(IPrimaryKey& source, const std::string& metaKey,
                                           const std::string& csvName) {
    if (!Enabled()) return;
    State& state = Get();
    std::string table = csvName;
    // Without a table name, the row's dynamic type decides, and the first table in map order with
    // that type is taken.
    if (table.empty())
        for (const auto& [name, candidate] : state.allConfigType)
            if (candidate && candidate->TypeIndex() == std::type_index(typeid(source))) {
                table = name;
                break;
            }
    const RawMetaType* type = TypeOf(state, table);
    if (!type) return;
    for (const ConfigMockTable& mock : state.memoryData.configs) {
        if (mock.tableName != table) continue;
        for (const ConfigMockItem& item : mock.items)
            if (item.itemName == metaKey) {
                SetItemValues(source, *type, item.values);
                // Ends the search within this table entry only; a later entry with the same table
                // name is still applied on top.
                break;
            }
    }
}

// Hands out the same row objects it mocks, not copies, and leaves out null ones. When mocking is
// disabled the rows come back unmocked.
std::vector<std::shared_ptr<IPrimaryKey>> DebugBrindexMock::MockDawMetas(const RawMetaType& type,
                                                                         const std::string& csvName) {
    std::vector<std::shared_ptr<IPrimaryKey>> rows;
    auto live = QxBrindex::DebugGetRawMetasAsObject(type, csvName);
    if (!live) return rows;
    for (const auto& row : *live)
        if (row) {
            MockMetaNoneGeneric(*row, KeyText(*row), csvName.empty() ? GetTypeConfigName(type) : csvName);
            rows.push_back(row);
        }
    // Placed after the loop, so the cache is cleared once and when the rows hold their final
    // values.
    QxBrindex::ClearConfigCacheData();
    return rows;
}

// Applies the row's mocks before reading, so the text shows the cell as mocked. An unknown table,
// key or title, or disabled mocking, gives NotFound, whereas a null cell gives an empty string.
std::string DebugBrindexMock::GetConfigItemValue(const std::string& config, const std::string& item,
                                                 const std::string& title) {
    if (!Enabled()) return NotFound;
    const RawMetaType* type = TypeOf(Get(), config);
    if (!type) return NotFound;
    auto rows = QxBrindex::DebugGetRawMetasAsObject(*type, config);
    if (!rows) return NotFound;
    for (const auto& row : *rows) {
        if (!row || KeyText(*row) != item) continue;
        MockMetaNoneGeneric(*row, item, config);
        QxBrindex::ClearConfigCacheData();
        const Corvane::Config::RawMetaColumn* found = nullptr;
        for (const auto& column : type->Columns())
            if (column.ColumnName() == title) found = &column;
        return found ? CellText(*row, *found) : NotFound;
    }
    return NotFound;
}

// Writes to the log and changes no row. An item "5" with a=1 and b=2 ends in "item:5
// values:title:a,value:1,title:b,value:2".
void DebugBrindexMock::MockDebugData() {
    if (!Enabled()) return;
    State& state = Get();
    for (const ConfigMockTable& table : state.memoryData.configs) {
        if (!TypeOf(state, table.tableName)) return;
        for (const ConfigMockItem& item : table.items) {
            std::string values;
            for (const ConfigMockValue& entry : item.values) {
                if (!values.empty()) values += ",";
                values += "title:" + entry.name;
                values += ",value:" + entry.value;
            }
            QxBrindex::Log("MockDebugData : csvName:" + table.tableName + " item:" + item.itemName +
                           " values:" + values);
        }
    }
}

// Asks about the mocks, not the known tables: a real table without mocks gives false, and a mocked
// table gives true even with no items.
bool DebugBrindexMock::ContainTable(std::string_view tableName) {
    if (!Enabled()) return false;
    for (const ConfigMockTable& table : Get().memoryData.configs)
        if (table.tableName == tableName) return true;
    return false;
}

// Compares addresses, so the argument must be the very type object held in the map; an equal copy
// would not be found.
std::string DebugBrindexMock::GetTypeConfigName(const RawMetaType& type) {
    if (!Enabled()) return {};
    for (const auto& [name, candidate] : Get().allConfigType)
        if (candidate == &type) return name;
    return {};
}

// The reference follows later changes to the mocks and must not be kept across ResetForTests.
const ConfigMockData& DebugBrindexMock::MemoryData() {
    static const ConfigMockData none;
    return Enabled() ? Get().memoryData : none;
}

// Forgets the state in memory and leaves the mock file, which the next use reads again.
void DebugBrindexMock::ResetForTests() {
    Slot().reset();
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
