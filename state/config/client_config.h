#pragma once
// The client configuration facade: the client tables and the client game values, read from the
// column of the player's user group. One instance, reached through static operations:
//
//     bool on = ClientConfig::GameBoolValue("card_collection_switch", false);
//     auto shop = ClientConfig::GetRawMetas<ConfigClientShopRawMeta>();   // the group's variant
//
// The user group comes from a provider that the player state registers; until then it is u0_0.
// Tests load tables with CsvTableSource (csv_table_source.h). Main thread only.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "state/config/client_tables.h"
#include "state/config/config_facade.h"
#include "state/config/user_group.h"

namespace Corvane::Config {

class ClientConfig
    : public ConfigFacade<ClientConfig, ConfigClientGameRawMeta, ServerData::Actions::UserGroupEnum> {
public:
    using Base = ConfigFacade<ClientConfig, ConfigClientGameRawMeta, ServerData::Actions::UserGroupEnum>;
    using GroupProvider = std::function<ServerData::Actions::UserGroupEnum()>;

    ClientConfig(std::vector<std::unique_ptr<IMultiCsvProvider>> multiCsvProviders,
                 std::vector<std::unique_ptr<ISingleCsvProvider>> singleCsvProviders)
        : Base(std::move(multiCsvProviders), std::move(singleCsvProviders)) {}

    // The registered provider's group, else u0_0.
    ServerData::Actions::UserGroupEnum GetCurGroupEnum() const override;

    // Where the player's group comes from (the `usergroup.tag` of the player state); null goes
    // back to u0_0. Survives Initialize.
    static void SetCurGroupProvider(GroupProvider provider);

    // Makes the one facade: a ClientMultiCsvProvider then the given multi providers, a
    // ClientSingleCsvProvider then the given single providers. Replaces an earlier instance.
    static void Initialize(std::vector<std::unique_ptr<IMultiCsvProvider>> multiCsvProviders,
                           std::vector<std::unique_ptr<ISingleCsvProvider>> singleCsvProviders);
    // The facade; at the first use without Initialize it is made as the game's start-up makes it,
    // with the TileClientSingleCsvProvider as the one extra single provider.
    static ClientConfig& Instance();
    // Tests: forgets the instance and the group provider (ResetAllSingletonsForTests does too).
    static void ResetForTests();
};

}  // namespace Corvane::Config
