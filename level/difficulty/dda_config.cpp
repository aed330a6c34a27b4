/*
 * Gives the level difficulty code one place to get its config, level storage and level manager.
 * The three sit in a single static State that the setters fill and the getters read, with a
 * default for whatever was not set. The default LevelStorage and LevelManager methods each go back
 * to DDAConfig::Config(), so their answers follow the current config source.
 */
#include "level/difficulty/dda_config.h"

#include "engine/random.h"

namespace ZurLevelDda {
namespace {

struct State {
    DDAConfig::ConfigSource source;
    ZurLevelDdaInterface::ZurLevelDdaInterfaceConfigValues defaults;
    std::shared_ptr<ILevelStorage> storage;
    std::shared_ptr<ILevelManager> manager;
};

State& Current() {
    // Built on the first call, so a setter can run even during another file's static
    // initialisation.
    static State state;
    return state;
}

}  // namespace

void DDAConfig::SetConfigSource(ConfigSource source) {
    Current().source = std::move(source);
}

// The source is asked on every call, so it may give another config later; without a source, or
// when it returns null, the shared defaults serve.
ZurLevelDdaInterface::IZurLevelDdaInterfaceConfig& DDAConfig::Config() {
    State& state = Current();
    if (state.source)
        if (auto* config = state.source()) return *config;
    return state.defaults;
}

void DDAConfig::SetLevelStorage(std::shared_ptr<ILevelStorage> storage) {
    Current().storage = std::move(storage);
}

ILevelStorage& DDAConfig::GetLevelStorage() {
    State& state = Current();
    // Made on first need and then kept. Setting a null storage brings a fresh default at the next
    // call. Replacing the storage ends the life of a reference returned here, unless someone else
    // shares ownership.
    if (!state.storage) state.storage = std::make_shared<LevelStorage>();
    return *state.storage;
}

void DDAConfig::SetLevelManager(std::shared_ptr<ILevelManager> manager) {
    Current().manager = std::move(manager);
}

ILevelManager& DDAConfig::GetLevelManager() {
    State& state = Current();
    if (!state.manager) state.manager = std::make_shared<LevelManager>();
    return *state.manager;
}

std::int32_t DDAConfig::GetRandomDupParaIndex() {
    return engine::Random::Range(0, GetMaxDupParaIndex() + 1);
}

void DDAConfig::ResetForTests() {
    Current() = State{};
}

std::map<std::int32_t, std::int32_t> LevelStorage::GetLevelCostInfo() const {
    return DDAConfig::Config().LevelCostInfo();
}

std::pair<std::int32_t, std::int32_t> LevelStorage::GetAllLevelCost() const {
    return DDAConfig::Config().AllLevelCost();
}

float LevelStorage::GetAllAssetWorth() const {
    return DDAConfig::Config().AllAssetWorth();
}

std::string LevelStorage::GetUserGroup() const {
    return DDAConfig::Config().UserGroup();
}

std::int32_t LevelManager::GetCurrentLevelIndex() const {
    return DDAConfig::Config().CurrentLevelIndex();
}

std::int32_t LevelManager::GetCurrentLevelIndexFromZero() const {
    return DDAConfig::Config().CurrentLevelIndexFromZero();
}

std::int32_t LevelManager::GetPlayCount() const {
    return DDAConfig::Config().PlayCount();
}

std::int32_t LevelManager::GetWinningStreak() const {
    return DDAConfig::Config().WinningStreak();
}

ZurLevelDdaInterface::DateTime LevelManager::GetIapLatestTime() const {
    return DDAConfig::Config().LatestIapPurchaseTime();
}

std::int32_t LevelManager::GetLatestIapPurchaseLevel() const {
    return DDAConfig::Config().LatestIapPurchaseLevel();
}

std::shared_ptr<const Corvane::Home::Level::IConfigLevelListRawMeta> LevelManager::GetLevelListRawMeta(
    std::int32_t indexFromZero) const {
    // Without a provider the result is null, so callers have to check it. The provider is looked
    // up anew on each call and not kept.
    const auto* provider = DDAConfig::Config().LevelDataProvider();
    return provider ? provider->GetLevelListRawMeta(indexFromZero) : nullptr;
}

std::shared_ptr<const Corvane::Home::Level::IConfigLevelRawMeta> LevelManager::GetLevelRawMeta(
    std::int32_t indexFromZero) const {
    const auto* provider = DDAConfig::Config().LevelDataProvider();
    return provider ? provider->GetLevelRawMeta(indexFromZero) : nullptr;
}

}  // namespace ZurLevelDda
