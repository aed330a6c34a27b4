#pragma once
// The configuration facade base: which table belongs to which row type, rows by key, whole
// tables, and typed game values behind interceptors. ClientConfig and ServerConfig are its two
// instances; the rows come from the table source (config_table_source.h). Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "state/config/config_table_source.h"
#include "state/config/csv_provider.h"
#include "state/config/game_value.h"
#include "state/config/raw_meta.h"

namespace Corvane::Config {

// A configuration set-up fault: an unregistered row type, a table name listed twice.
class ConfigException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// All rows of a table as T, in file order. Shared: a list stays valid after the tables change.
template <class T>
using RawMetaList = std::shared_ptr<const std::vector<std::shared_ptr<const T>>>;

// The part of ConfigBase that does not depend on its type arguments.
class ConfigCore {
public:
    static constexpr std::string_view ConfigPrefix = "config_";
    static constexpr std::string_view CmsPrefix = "cms_";

    ConfigCore(std::vector<std::unique_ptr<IMultiCsvProvider>> multiCsvProviders,
               std::vector<std::unique_ptr<ISingleCsvProvider>> singleCsvProviders);
    virtual ~ConfigCore() = default;
    ConfigCore(const ConfigCore&) = delete;
    ConfigCore& operator=(const ConfigCore&) = delete;

    // Every table name starting with "config_" / "cms_", from all providers. A name listed twice
    // throws ConfigException.
    CsvMapper GetConfigMapper() const { return GetCsvMapper(ConfigPrefix); }
    CsvMapper GetCmsMapper() const { return GetCsvMapper(CmsPrefix); }

    // Kept sorted by ascending priority; equal priorities keep registration order. Null and an
    // interceptor already registered are ignored.
    void RegisterGameConfigInterceptor(std::shared_ptr<IGameConfigInterceptor> interceptor);
    void UnRegisterGameConfigInterceptor(const std::shared_ptr<IGameConfigInterceptor>& interceptor);
    std::size_t InterceptorCount() const { return _interceptors.size(); }

    // The table of a row type now, and its fallback. Throws ConfigException "unregistered " +
    // type name for a row type no provider lists.
    std::string GetRealCsvName(const RawMetaType& rowType) const;
    std::string GetDefaultCsvName(const RawMetaType& rowType) const;

    // Untyped forms of the table reads of ConfigBase.
    std::shared_ptr<const IPrimaryKey> GetRawMeta(const RawMetaType& rowType, const PrimaryKey& key);
    std::shared_ptr<const RawMetaRows> GetRawMetasWithCsvName(std::string_view tableName);
    void RemoveCache(const RawMetaType& rowType);

protected:
    // The table to read: the real one, or the default when the source does not know it.
    std::string ChooseCsvName(const RawMetaType& rowType);
    // The cached typed list of a table, made by `make` from the rows at the first read after each
    // load; nothing is kept while the tables are not loaded.
    std::shared_ptr<const void> CachedList(
        const std::string& tableName, std::type_index type,
        const std::function<std::shared_ptr<const void>(const RawMetaRows&)>& make);
    GameValue GetGameConfigValue(std::string_view key, const GameValue& defaultValue,
                                 const RawMetaType& gameRowType, const GroupPredicate& predicate);

private:
    CsvMapper GetCsvMapper(std::string_view prefix) const;
    void DropStaleCaches(const IConfigTableSource* source);

    std::vector<std::unique_ptr<IMultiCsvProvider>> _multiCsvProvider;
    std::vector<std::unique_ptr<ISingleCsvProvider>> _singleCsvProvider;
    std::vector<std::shared_ptr<IGameConfigInterceptor>> _interceptors;
    // The typed lists are made at the first read, from whichever thread reads first.
    std::mutex cacheLock_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> _cachedRawMetas;
    const IConfigTableSource* cacheSource_ = nullptr;
    std::uint64_t cacheGeneration_ = 0;
};

// TGameConfigRawMeta: the facade's game-value row type; TConfigGroupEnum: its user groups.
template <class TGameConfigRawMeta, class TConfigGroupEnum>
class ConfigBase : public ConfigCore {
public:
    using ConfigCore::ConfigCore;

    virtual TConfigGroupEnum GetCurGroupEnum() const = 0;

    // The row of T's table whose key equals `key` (same kind and value), or null.
    template <class T>
    std::shared_ptr<const T> GetRawMeta(const PrimaryKey& key) {
        return std::dynamic_pointer_cast<const T>(ConfigCore::GetRawMeta(RawMetaTypeOf<T>(), key));
    }
    // All rows of T's table now; the same list until the tables are loaded again or
    // RemoveCache<T>() drops it.
    template <class T>
    RawMetaList<T> GetRawMetas() {
        return GetRawMetasWithCsvName<T>(ChooseCsvName(RawMetaTypeOf<T>()));
    }
    template <class T>
    void RemoveCache() {
        ConfigCore::RemoveCache(RawMetaTypeOf<T>());
    }

    bool GameBoolValue(std::string_view key, bool defaultValue) { return Typed<bool>(key, defaultValue); }
    std::int32_t GameIntValue(std::string_view key, std::int32_t defaultValue) {
        return Typed<std::int32_t>(key, defaultValue);
    }
    std::vector<std::int32_t> GameIntArrayValue(std::string_view key,
                                                std::vector<std::int32_t> defaultValue = {}) {
        return Typed<std::vector<std::int32_t>>(key, std::move(defaultValue));
    }
    float GameFloatValue(std::string_view key, float defaultValue) { return Typed<float>(key, defaultValue); }
    std::vector<float> GameFloatArrayValue(std::string_view key, std::vector<float> defaultValue = {}) {
        return Typed<std::vector<float>>(key, std::move(defaultValue));
    }
    std::string GameStringValue(std::string_view key, std::string defaultValue = {}) {
        return Typed<std::string>(key, std::move(defaultValue));
    }
    std::vector<std::string> GameStringArrayValue(std::string_view key,
                                                  std::vector<std::string> defaultValue = {}) {
        return Typed<std::vector<std::string>>(key, std::move(defaultValue));
    }

    // The value text of a game-value row for the current group.
    std::string_view Predicate(const TGameConfigRawMeta& row) const {
        return row.Predicate(GetCurGroupEnum());
    }

protected:
    template <class T>
    RawMetaList<T> GetRawMetasWithCsvName(const std::string& tableName) {
        auto list =
            CachedList(tableName, typeid(T), [](const RawMetaRows& rows) -> std::shared_ptr<const void> {
                auto typed = std::make_shared<std::vector<std::shared_ptr<const T>>>();
                typed->reserve(rows.size());
                for (const auto& row : rows)
                    if (auto t = std::dynamic_pointer_cast<const T>(row)) typed->push_back(std::move(t));
                return typed;
            });
        return std::static_pointer_cast<const std::vector<std::shared_ptr<const T>>>(list);
    }

private:
    template <class V>
    V Typed(std::string_view key, V defaultValue) {
        GameValue value = GetGameConfigValue(key, GameValue(std::in_place_type<V>, std::move(defaultValue)),
                                             RawMetaTypeOf<TGameConfigRawMeta>(),
                                             [this](const IGroupGameConfigRawMata& row) -> std::string_view {
                                                 const auto* game =
                                                     dynamic_cast<const TGameConfigRawMeta*>(&row);
                                                 return game ? Predicate(*game) : std::string_view();
                                             });
        return std::get<V>(std::move(value));
    }
};

}  // namespace Corvane::Config
