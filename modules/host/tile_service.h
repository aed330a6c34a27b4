#pragma once
// The host service of the feature modules: the seven host APIs, filled once at launch by the
// "ZurTile" launch module with the game's implementations.
//
//   if (auto* tile = ZurTile::TileService::Instance()) tile->DurnelApi().GetCurrentLevel();
//
// Main thread only.
#include <functional>
#include <memory>

#include "modules/host/tile_host_apis.h"

namespace ZurTile {

class TileService {
public:
    ITileHome& HomeApi() const { return *homeApi_; }
    ITileDurnel& DurnelApi() const { return *durnelApi_; }
    ITileProvider& ProviderApi() const { return *providerApi_; }
    ITileConfig& ConfigApi() const { return *configApi_; }
    ITileEvent& EventApi() const { return *eventApi_; }
    IDataBase& DataBaseApi() const { return *dataBaseApi_; }
    IUserPrefs& UserPrefsApi() const { return *userPrefsApi_; }

    // Makes the service of these APIs the instance, then calls ApiReady when it is set. Every API
    // must be given (std::invalid_argument); a second call throws std::logic_error, since modules
    // hold on to what the first one gave them.
    static void Init(std::unique_ptr<ITileHome> homeApi, std::unique_ptr<ITileDurnel> durnelApi,
                     std::unique_ptr<ITileProvider> providerApi, std::unique_ptr<ITileConfig> configApi,
                     std::unique_ptr<ITileEvent> eventApi, std::unique_ptr<IDataBase> dataBaseApi,
                     std::unique_ptr<IUserPrefs> userPrefs);
    // The filled service; null before Init.
    static TileService* Instance();
    // Called once, when Init has filled the service.
    static std::function<void()>& ApiReady();

    // Tests: forgets the service and the ready call.
    static void ResetForTests();

private:
    std::unique_ptr<ITileHome> homeApi_;
    std::unique_ptr<ITileDurnel> durnelApi_;
    std::unique_ptr<ITileProvider> providerApi_;
    std::unique_ptr<ITileConfig> configApi_;
    std::unique_ptr<ITileEvent> eventApi_;
    std::unique_ptr<IDataBase> dataBaseApi_;
    std::unique_ptr<IUserPrefs> userPrefsApi_;
};

}  // namespace ZurTile
