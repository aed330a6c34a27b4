/*
 * Keeps the one ServerConfig in a function-local slot that Initialize fills, Instance fills at the
 * first use, and ResetForTests empties again.
 */
#include "state/config/server_config.h"

#include "core/pattern/singleton_registry.h"

namespace Corvane::Config {

namespace {
std::unique_ptr<ServerConfig>& Slot() {
    static QxLib::Basic::Pattern::detail::NeverDestroyed<std::unique_ptr<ServerConfig>> slot;
    return slot.value;
}
}  // namespace

void ServerConfig::Initialize(std::vector<std::unique_ptr<IMultiCsvProvider>> multiCsvProviders,
                              std::vector<std::unique_ptr<ISingleCsvProvider>> singleCsvProviders) {
    std::vector<std::unique_ptr<IMultiCsvProvider>> multi;
    multi.push_back(std::make_unique<ServerMultiCsvProvider>());
    for (auto& provider : multiCsvProviders) multi.push_back(std::move(provider));
    std::vector<std::unique_ptr<ISingleCsvProvider>> single;
    single.push_back(std::make_unique<ServerSingleCsvProvider>());
    for (auto& provider : singleCsvProviders) single.push_back(std::move(provider));
    // The new facade is fully built before the old one is destroyed. References taken earlier from
    // Instance() dangle after this line.
    Slot() = std::make_unique<ServerConfig>(std::move(multi), std::move(single));
    QxLib::Basic::Pattern::detail::EnterSingleton(&ResetForTests);
}

ServerConfig& ServerConfig::Instance() {
    if (!Slot()) Initialize();
    return *Slot();
}

void ServerConfig::ResetForTests() {
    // Moving the pointer out leaves the slot null at once, while the facade itself lives until
    // this function returns. The next Instance() builds a new one.
    std::unique_ptr<ServerConfig> gone = std::move(Slot());
    QxLib::Basic::Pattern::detail::LeaveSingleton(&ResetForTests);
}

}  // namespace Corvane::Config
