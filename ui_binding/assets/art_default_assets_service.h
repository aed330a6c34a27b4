#pragma once
// The global view asset service: asks its services in order which one supports an address and
// hands the request to the first that does. The standard list is the remote-image service, then
// the content-catalog service.
#include <memory>
#include <string>
#include <vector>

#include "ui_binding/assets/i_art_assets_service.h"

namespace ArtCore {

class ArtDefaultAssetsService final : public IArtAssetsService {
public:
    // "not support uri: " and the address: no service of the list supports it.
    static constexpr const char* NotSupportMessage = "not support uri: ";

    using IArtAssetsService::Get;
    using IArtAssetsService::Has;
    using IArtAssetsService::IsSupport;
    using IArtAssetsService::Load;

    // The standard list: a remote-image service with the default options, then a content-catalog
    // service with no catalog paths.
    ArtDefaultAssetsService();
    explicit ArtDefaultAssetsService(std::vector<std::shared_ptr<IArtAssetsService>> services);

    const std::vector<std::shared_ptr<IArtAssetsService>>& Services() const { return services_; }

    bool IsSupport(const ArtAssetType& type, const std::string& key) override;
    bool Has(const ArtAssetType& type, const std::string& key) override;
    // An address that no listed service supports fails with NotSupportMessage.
    engine::Routine Get(const ArtAssetType& type, Context ctx, std::string key, Progress progress,
                        AssetResult result, engine::GameObject* gameObject) override;
    engine::Routine Load(const ArtAssetType& type, Context ctx, std::string key, Progress progress,
                         LoadResult result) override;

private:
    // The first service that supports the address, or null.
    std::shared_ptr<IArtAssetsService> Choose(const ArtAssetType& type, const std::string& key) const;

    std::vector<std::shared_ptr<IArtAssetsService>> services_;
};

}  // namespace ArtCore
