#pragma once
// The server configuration facade: the server tables and the server game values, equal for every
// user group. One instance, reached through static operations:
//
//     std::int32_t maxLives = ServerConfig::GameIntValue("life_max_count", 0);
//     auto asset = ServerConfig::GetRawMeta<ConfigServerAssetRawMeta>(100);   // null when absent
//     for (const auto& shop : *ServerConfig::GetRawMetas<ConfigServerShopRawMeta>()) { ... }
//
// Tests load tables with CsvTableSource (csv_table_source.h). Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "state/config/config_base.h"
#include "state/config/server_tables.h"
#include "state/config/user_group.h"

namespace Corvane::Config {

class ServerConfig : public ConfigBase<ConfigServerGameRawMeta, ServerData::Actions::UserGroupEnum> {
public:
    using Base = ConfigBase<ConfigServerGameRawMeta, ServerData::Actions::UserGroupEnum>;

    ServerConfig(std::vector<std::unique_ptr<IMultiCsvProvider>> multiCsvProviders,
                 std::vector<std::unique_ptr<ISingleCsvProvider>> singleCsvProviders)
        : Base(std::move(multiCsvProviders), std::move(singleCsvProviders)) {}

    // The server game row ignores the group.
    ServerData::Actions::UserGroupEnum GetCurGroupEnum() const override {
        return ServerData::Actions::UserGroupEnum::u0_0;
    }

    // Makes the one facade: a ServerMultiCsvProvider then the given multi providers, a
    // ServerSingleCsvProvider then the given single providers. Replaces an earlier instance.
    static void Initialize(std::vector<std::unique_ptr<IMultiCsvProvider>> multiCsvProviders = {},
                           std::vector<std::unique_ptr<ISingleCsvProvider>> singleCsvProviders = {});
    // The facade; made with no extra providers at the first use when Initialize has not run.
    static ServerConfig& Instance();
    // Tests: forgets the instance (ResetAllSingletonsForTests does this too).
    static void ResetForTests();

    static bool GameBoolValue(std::string_view key, bool defaultValue) {
        return Instance().Base::GameBoolValue(key, defaultValue);
    }
    static std::int32_t GameIntValue(std::string_view key, std::int32_t defaultValue) {
        return Instance().Base::GameIntValue(key, defaultValue);
    }
    static std::vector<std::int32_t> GameIntArrayValue(std::string_view key,
                                                       std::vector<std::int32_t> defaultValue = {}) {
        return Instance().Base::GameIntArrayValue(key, std::move(defaultValue));
    }
    static float GameFloatValue(std::string_view key, float defaultValue) {
        return Instance().Base::GameFloatValue(key, defaultValue);
    }
    static std::vector<float> GameFloatArrayValue(std::string_view key,
                                                  std::vector<float> defaultValue = {}) {
        return Instance().Base::GameFloatArrayValue(key, std::move(defaultValue));
    }
    static std::string GameStringValue(std::string_view key, std::string defaultValue = {}) {
        return Instance().Base::GameStringValue(key, std::move(defaultValue));
    }
    static std::vector<std::string> GameStringArrayValue(std::string_view key,
                                                         std::vector<std::string> defaultValue = {}) {
        return Instance().Base::GameStringArrayValue(key, std::move(defaultValue));
    }

    template <class T>
    static std::shared_ptr<const T> GetRawMeta(const PrimaryKey& key) {
        return Instance().Base::template GetRawMeta<T>(key);
    }
    template <class T>
    static RawMetaList<T> GetRawMetas() {
        return Instance().Base::template GetRawMetas<T>();
    }
    template <class T>
    static void RemoveCache() {
        Instance().Base::template RemoveCache<T>();
    }
    static CsvMapper GetConfigMapper() { return Instance().ConfigCore::GetConfigMapper(); }
    static CsvMapper GetCmsMapper() { return Instance().ConfigCore::GetCmsMapper(); }
    static void RegisterGameConfigInterceptor(std::shared_ptr<IGameConfigInterceptor> interceptor) {
        Instance().ConfigCore::RegisterGameConfigInterceptor(std::move(interceptor));
    }
    static void UnRegisterGameConfigInterceptor(const std::shared_ptr<IGameConfigInterceptor>& interceptor) {
        Instance().ConfigCore::UnRegisterGameConfigInterceptor(interceptor);
    }
};

}  // namespace Corvane::Config
