/*
 * Holds the one client configuration facade and the function that gives the player's group in two
 * separate statics, so replacing the facade through Initialize leaves the group function in place.
 * Instance makes the facade at the first use. Initialize and SetCurGroupProvider both register
 * ResetForTests, which clears the two together.
 */
#include "state/config/client_config.h"

#include "core/pattern/singleton_registry.h"

namespace Corvane::Config {

using ServerData::Actions::UserGroupEnum;

namespace {
std::unique_ptr<ClientConfig>& Slot() {
    static QxLib::Basic::Pattern::detail::NeverDestroyed<std::unique_ptr<ClientConfig>> slot;
    return slot.value;
}
ClientConfig::GroupProvider& Provider() {
    static QxLib::Basic::Pattern::detail::NeverDestroyed<ClientConfig::GroupProvider> provider;
    return provider.value;
}
}  // namespace

UserGroupEnum ClientConfig::GetCurGroupEnum() const {
    const GroupProvider& provider = Provider();
    return provider ? provider() : UserGroupEnum::u0_0;
}

void ClientConfig::SetCurGroupProvider(GroupProvider provider) {
    Provider() = std::move(provider);
    QxLib::Basic::Pattern::detail::EnterSingleton(&ResetForTests);
}

void ClientConfig::Initialize(std::vector<std::unique_ptr<IMultiCsvProvider>> multiCsvProviders,
                              std::vector<std::unique_ptr<ISingleCsvProvider>> singleCsvProviders) {
    std::vector<std::unique_ptr<IMultiCsvProvider>> multi;
    multi.push_back(std::make_unique<ClientMultiCsvProvider>());
    for (auto& provider : multiCsvProviders) multi.push_back(std::move(provider));
    std::vector<std::unique_ptr<ISingleCsvProvider>> single;
    single.push_back(std::make_unique<ClientSingleCsvProvider>());
    for (auto& provider : singleCsvProviders) single.push_back(std::move(provider));
    // The new facade is complete before the old one is destroyed; references taken from Instance
    // earlier end here.
    Slot() = std::make_unique<ClientConfig>(std::move(multi), std::move(single));
    QxLib::Basic::Pattern::detail::EnterSingleton(&ResetForTests);
}

ClientConfig& ClientConfig::Instance() {
    if (!Slot()) {
        std::vector<std::unique_ptr<ISingleCsvProvider>> extra;
        extra.push_back(std::make_unique<TileClientSingleCsvProvider>());
        Initialize({}, std::move(extra));
    }
    return *Slot();
}

void ClientConfig::ResetForTests() {
    // Moving the pointer out empties the slot at once, while the old facade is destroyed at the
    // end of the function, after the group function has gone.
    std::unique_ptr<ClientConfig> gone = std::move(Slot());
    Provider() = nullptr;
    QxLib::Basic::Pattern::detail::LeaveSingleton(&ResetForTests);
}

}  // namespace Corvane::Config
