#include "state/config/config_base.h"

#include <algorithm>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"

namespace Corvane::Config {

namespace {
using Basic::Log::LogManager;
namespace FatalLevel = Basic::Log::Interface::FatalLevel;
namespace LogModules = Basic::Log::Interface::LogModules;
}  // namespace

ConfigCore::ConfigCore(std::vector<std::unique_ptr<IMultiCsvProvider>> multiCsvProviders,
                       std::vector<std::unique_ptr<ISingleCsvProvider>> singleCsvProviders)
    : _multiCsvProvider(std::move(multiCsvProviders)), _singleCsvProvider(std::move(singleCsvProviders)) {
    std::erase(_multiCsvProvider, nullptr);
    std::erase(_singleCsvProvider, nullptr);
}

CsvMapper ConfigCore::GetCsvMapper(std::string_view prefix) const {
    CsvMapper mapper;
    auto add = [&](const CsvMapper& from) {
        for (const auto& [name, type] : from) {
            if (!std::string_view(name).starts_with(prefix)) continue;
            if (!mapper.emplace(name, type).second)
                throw ConfigException("the table " + name + " is listed twice");
        }
    };
    for (const auto& provider : _multiCsvProvider) add(provider->GetCsvMapper());
    for (const auto& provider : _singleCsvProvider) add(provider->GetCsvMapper());
    return mapper;
}

void ConfigCore::RegisterGameConfigInterceptor(std::shared_ptr<IGameConfigInterceptor> interceptor) {
    if (!interceptor ||
        std::find(_interceptors.begin(), _interceptors.end(), interceptor) != _interceptors.end())
        return;
    std::int32_t priority = interceptor->GetPriority();
    // After the last one whose priority is not above the new one's.
    auto at = std::find_if(_interceptors.begin(), _interceptors.end(),
                           [priority](const auto& other) { return other->GetPriority() > priority; });
    _interceptors.insert(at, std::move(interceptor));
}

void ConfigCore::UnRegisterGameConfigInterceptor(const std::shared_ptr<IGameConfigInterceptor>& interceptor) {
    std::erase(_interceptors, interceptor);
}

std::string ConfigCore::GetRealCsvName(const RawMetaType& rowType) const {
    for (const auto& provider : _multiCsvProvider)
        if (provider->CanHandleRawMeta(rowType)) return provider->GetRealCsvName(rowType);
    for (const auto& provider : _singleCsvProvider)
        if (provider->CanHandleRawMeta(rowType)) return provider->GetCsvName(rowType);
    throw ConfigException("unregistered " + rowType.Name());
}

std::string ConfigCore::GetDefaultCsvName(const RawMetaType& rowType) const {
    for (const auto& provider : _multiCsvProvider)
        if (provider->CanHandleRawMeta(rowType)) return provider->GetDefaultCsvName(rowType);
    for (const auto& provider : _singleCsvProvider)
        if (provider->CanHandleRawMeta(rowType)) return provider->GetCsvName(rowType);
    throw ConfigException("unregistered " + rowType.Name());
}

std::string ConfigCore::ChooseCsvName(const RawMetaType& rowType) {
    std::string name = GetRealCsvName(rowType);
    IConfigTableSource* source = ConfigTableSource::Get();
    if (source && !source->CheckCsvNameValid(name)) name = GetDefaultCsvName(rowType);
    return name;
}

std::shared_ptr<const IPrimaryKey> ConfigCore::GetRawMeta(const RawMetaType& rowType, const PrimaryKey& key) {
    std::string name = ChooseCsvName(rowType);
    IConfigTableSource* source = ConfigTableSource::Get();
    return source ? source->GetRawMeta(name, key) : nullptr;
}

std::shared_ptr<const RawMetaRows> ConfigCore::GetRawMetasWithCsvName(std::string_view tableName) {
    IConfigTableSource* source = ConfigTableSource::Get();
    if (!source) return std::make_shared<const RawMetaRows>();
    return source->GetRawMetas(tableName);
}

void ConfigCore::DropStaleCaches(const IConfigTableSource* source) {
    std::uint64_t generation = source ? source->Generation() : 0;
    if (source != cacheSource_ || generation != cacheGeneration_) {
        _cachedRawMetas.clear();
        cacheSource_ = source;
        cacheGeneration_ = generation;
    }
}

std::shared_ptr<const void> ConfigCore::CachedList(
    const std::string& tableName, std::type_index type,
    const std::function<std::shared_ptr<const void>(const RawMetaRows&)>& make) {
    IConfigTableSource* source = ConfigTableSource::Get();
    // Before the tables are loaded the (empty) answer is not kept, so a later read sees the rows.
    if (!source || source->Generation() == 0) {
        {
            std::lock_guard lock(cacheLock_);
            DropStaleCaches(source);
        }
        return make(*GetRawMetasWithCsvName(tableName));
    }
    auto key = std::make_pair(tableName, type);
    {
        std::lock_guard lock(cacheLock_);
        DropStaleCaches(source);
        if (auto it = _cachedRawMetas.find(key); it != _cachedRawMetas.end()) return it->second;
    }
    // Made without the lock (making may read other tables); the first list kept wins.
    auto list = make(*source->GetRawMetas(tableName));
    std::lock_guard lock(cacheLock_);
    return _cachedRawMetas.emplace(std::move(key), list).first->second;
}

void ConfigCore::RemoveCache(const RawMetaType& rowType) {
    std::string name = ChooseCsvName(rowType);
    std::lock_guard lock(cacheLock_);
    std::erase_if(_cachedRawMetas, [&](const auto& entry) { return entry.first.first == name; });
}

GameValue ConfigCore::GetGameConfigValue(std::string_view key, const GameValue& defaultValue,
                                         const RawMetaType& gameRowType, const GroupPredicate& predicate) {
    // Copied: an interceptor may register or remove interceptors while it is asked.
    auto interceptors = _interceptors;
    for (const auto& interceptor : interceptors) {
        std::optional<GameValue> value = interceptor->GetConfigValue(key);
        if (!value) continue;
        if (value->index() == defaultValue.index()) return *value;
        LogManager::LogFatal(
            "config interceptor answered " + std::string(key) + " with a value of another kind", nullptr,
            LogModules::Brindex, FatalLevel::P2);
    }
    IConfigTableSource* source = ConfigTableSource::Get();
    if (!source) return defaultValue;
    GameValue value = source->GroupConfigResult(gameRowType, key, predicate, defaultValue);
    return value.index() == defaultValue.index() ? value : defaultValue;
}

}  // namespace Corvane::Config
