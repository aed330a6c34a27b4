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

#include "state/config/config_facade.h"
#include "state/config/server_tables.h"
#include "state/config/user_group.h"

namespace Corvane::Config {

class ServerConfig
    : public ConfigFacade<ServerConfig, ConfigServerGameRawMeta, ServerData::Actions::UserGroupEnum> {
public:
    using Base = ConfigFacade<ServerConfig, ConfigServerGameRawMeta, ServerData::Actions::UserGroupEnum>;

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
};

}  // namespace Corvane::Config
