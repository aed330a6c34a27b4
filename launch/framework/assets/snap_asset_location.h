#pragma once
// One place from which one asset can be loaded, with the kind of catalog it came from and the
// bytes still to download before it loads.
#include <cstdint>
#include <utility>

#include "engine/content/catalog_types.h"
#include "launch/framework/assets/snap_addressable.h"

namespace Corvane::Assets {

class SnapAssetLocation {
public:
    SnapAssetLocation(SnapAssetLocationType type, engine::catalog::LocationPtr location,
                      engine::catalog::LocatorPtr locator, std::int64_t downloadSize)
        : type_(type),
          location_(std::move(location)),
          locator_(std::move(locator)),
          downloadSize_(downloadSize) {}

    SnapAssetLocationType Type() const { return type_; }
    const engine::catalog::LocationPtr& Location() const { return location_; }
    // The catalog that listed the key; its id keys the sprite-atlas tables.
    const engine::catalog::LocatorPtr& Locator() const { return locator_; }
    std::int64_t DownloadSize() const { return downloadSize_; }
    void SetDownloadSize(std::int64_t bytes) { downloadSize_ = bytes; }

private:
    SnapAssetLocationType type_;
    engine::catalog::LocationPtr location_;
    engine::catalog::LocatorPtr locator_;
    std::int64_t downloadSize_;
};

}  // namespace Corvane::Assets
