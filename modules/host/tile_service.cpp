/*
 * Holds the single service instance and the ready callback, both in function-local statics that
 * are made on first use. Init checks its arguments, fills a new service, stores it and only then
 * runs the callback; Instance hands out a raw pointer that the slot still owns.
 */
#include "modules/host/tile_service.h"

#include <stdexcept>
#include <utility>

namespace ZurTile {

namespace {

std::unique_ptr<TileService>& Slot() {
    static std::unique_ptr<TileService> service;
    return service;
}

}  // namespace

void TileService::Init(std::unique_ptr<ITileHome> homeApi, std::unique_ptr<ITileDurnel> durnelApi,
                       std::unique_ptr<ITileProvider> providerApi, std::unique_ptr<ITileConfig> configApi,
                       std::unique_ptr<ITileEvent> eventApi, std::unique_ptr<IDataBase> dataBaseApi,
                       std::unique_ptr<IUserPrefs> userPrefs) {
    if (Slot()) throw std::logic_error("TileService: filled once already");
    // Checked before anything is stored, so a failed call leaves the slot empty and Init can be
    // tried again.
    if (!homeApi || !durnelApi || !providerApi || !configApi || !eventApi || !dataBaseApi || !userPrefs)
        throw std::invalid_argument("TileService: every host API must be given");
    auto service = std::make_unique<TileService>();
    service->homeApi_ = std::move(homeApi);
    service->durnelApi_ = std::move(durnelApi);
    service->providerApi_ = std::move(providerApi);
    service->configApi_ = std::move(configApi);
    service->eventApi_ = std::move(eventApi);
    service->dataBaseApi_ = std::move(dataBaseApi);
    service->userPrefsApi_ = std::move(userPrefs);
    Slot() = std::move(service);
    // Runs after the slot is filled, so the callback can already use Instance. A callback set
    // after Init is not run.
    if (ApiReady()) ApiReady()();
}

TileService* TileService::Instance() {
    return Slot().get();
}

std::function<void()>& TileService::ApiReady() {
    static std::function<void()> ready;
    return ready;
}

void TileService::ResetForTests() {
    Slot().reset();
    ApiReady() = nullptr;
}

}  // namespace ZurTile
