#include "ui_binding/assets/art_default_assets_service.h"

#include <stdexcept>
#include <utility>

#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_binding/assets/art_http_assets_service.h"

namespace ArtCore {

ArtDefaultAssetsService::ArtDefaultAssetsService()
    : services_{std::make_shared<ArtHttpAssetsService>(), std::make_shared<ArtAddressableAssetsService>()} {}

ArtDefaultAssetsService::ArtDefaultAssetsService(std::vector<std::shared_ptr<IArtAssetsService>> services)
    : services_(std::move(services)) {}

std::shared_ptr<IArtAssetsService> ArtDefaultAssetsService::Choose(const ArtAssetType& type,
                                                                   const std::string& key) const {
    for (const auto& service : services_)
        if (service && service->IsSupport(type, key)) return service;
    return nullptr;
}

bool ArtDefaultAssetsService::IsSupport(const ArtAssetType& type, const std::string& key) {
    return Choose(type, key) != nullptr;
}

bool ArtDefaultAssetsService::Has(const ArtAssetType& type, const std::string& key) {
    for (const auto& service : services_)
        if (service && service->Has(type, key)) return true;
    return false;
}

engine::Routine ArtDefaultAssetsService::Get(const ArtAssetType& type, Context ctx, std::string key,
                                             Progress progress, AssetResult result,
                                             engine::GameObject* gameObject) {
    std::shared_ptr<IArtAssetsService> chosen = Choose(type, key);
    if (!chosen) {
        // Waiting callers must hear of it rather than wait for ever.
        if (result)
            result(ArtAsset(), std::make_exception_ptr(std::invalid_argument(NotSupportMessage + key)));
        co_return;
    }
    engine::Routine getting =
        chosen->Get(type, std::move(ctx), std::move(key), std::move(progress), std::move(result), gameObject);
    co_yield std::move(getting);
}

engine::Routine ArtDefaultAssetsService::Load(const ArtAssetType& type, Context ctx, std::string key,
                                              Progress progress, LoadResult result) {
    std::shared_ptr<IArtAssetsService> chosen = Choose(type, key);
    if (!chosen) {
        if (result) result(std::make_exception_ptr(std::invalid_argument(NotSupportMessage + key)));
        co_return;
    }
    engine::Routine loading =
        chosen->Load(type, std::move(ctx), std::move(key), std::move(progress), std::move(result));
    co_yield std::move(loading);
}

}  // namespace ArtCore
