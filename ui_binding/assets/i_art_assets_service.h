#pragma once
// The service that hands views their assets by address: view assets to instantiate, sprites,
// textures and texts. Instance is the global one, set at launch; a package's app may carry its
// own, which Get(gameObject) finds for the package's views.
//
//   auto service = ArtCore::IArtAssetsService::Instance();
//   co_yield service->Get<engine::ui::Sprite>(ctx, address,
//       [](std::shared_ptr<engine::ui::Sprite> sprite, std::exception_ptr error) {...}, view);
//
// `gameObject` is the holder view whose life keeps the asset alive (may be null). The returned
// routines are run by the caller; callbacks come on the main thread, and a request with a result
// callback ends with exactly one call of it. Derived services keep the typed forms visible with
// using-declarations.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/logic/pb/context.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "ui_binding/assets/art_asset.h"
#include "ui_binding/assets/art_asset_type.h"
#include "ui_binding/assets/i_art_service.h"

namespace ArtCore {

class IArtApp;

class IArtAssetsService : public IArtService {
public:
    using Context = std::shared_ptr<Logic::Pb::IContext>;
    using Progress = ArtProgress;
    using AssetResult = ArtAssetCallback;
    using LoadResult = ArtLoadCallback;
    template <class T>
    using Result = std::function<void(typename ArtAssetResult<T>::Type asset, std::exception_ptr error)>;

    virtual ~IArtAssetsService() = default;

    // Whether this service can serve the address for the type.
    virtual bool IsSupport(const ArtAssetType& type, const std::string& key) = 0;
    // Whether the asset is there without fetching it.
    virtual bool Has(const ArtAssetType& type, const std::string& key) = 0;
    // Loads the asset and calls result(asset, error).
    virtual engine::Routine Get(const ArtAssetType& type, Context ctx, std::string key, Progress progress,
                                AssetResult result, engine::GameObject* gameObject) = 0;
    // Brings the asset into local storage ahead of use, then result(error), null on success.
    virtual engine::Routine Load(const ArtAssetType& type, Context ctx, std::string key, Progress progress,
                                 LoadResult result) = 0;

    template <class T>
    bool IsSupport(const std::string& key) {
        return IsSupport(ArtAssetType::Of<T>(), key);
    }
    template <class T>
    bool Has(const std::string& key) {
        return Has(ArtAssetType::Of<T>(), key);
    }
    template <class T>
    engine::Routine Get(Context ctx, std::string key, Result<T> result, engine::GameObject* gameObject) {
        return Get<T>(std::move(ctx), std::move(key), Progress(), std::move(result), gameObject);
    }
    template <class T>
    engine::Routine Get(Context ctx, std::string key, Progress progress, Result<T> result,
                        engine::GameObject* gameObject) {
        AssetResult erased;
        if (result) {
            erased = [result = std::move(result)](ArtAsset asset, std::exception_ptr error) {
                result(ArtAssetResult<T>::From(asset), std::move(error));
            };
        }
        return Get(ArtAssetType::Of<T>(), std::move(ctx), std::move(key), std::move(progress),
                   std::move(erased), gameObject);
    }
    template <class T>
    engine::Routine Load(Context ctx, std::string key, Progress progress, LoadResult result) {
        return Load(ArtAssetType::Of<T>(), std::move(ctx), std::move(key), std::move(progress),
                    std::move(result));
    }

    // The global service; null until the launch sets it.
    static std::shared_ptr<IArtAssetsService> Instance();
    static void Instance(std::shared_ptr<IArtAssetsService> service);

    // The service of the view package that holds the object: the app of the nearest view at or
    // above it, when that app carries one, else Instance. Defined with the views
    // (ui_binding/views/art_package_services.cpp), which know views and apps.
    static std::shared_ptr<IArtAssetsService> Get(engine::GameObject* gameObject);
    // The app's own service, else Instance.
    static std::shared_ptr<IArtAssetsService> Get(const std::shared_ptr<IArtApp>& app);
};

}  // namespace ArtCore
