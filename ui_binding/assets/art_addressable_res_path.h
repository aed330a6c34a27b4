#pragma once
// Addresses of the packaged image folder and of the sprite atlases that game views use; a sprite
// of an atlas is the atlas address, "#" and the sprite's name.
#include <string>

namespace ArtAddressableImage {

class ArtAddressableResPath {
public:
    ArtAddressableResPath() = delete;

    static inline const std::string ImageFolderPath = "Packages/art.addressable.image/Assets/Image/";
    static inline const std::string SpriteAtlasFolderPath =
        "Packages/art.addressable.image/Assets/SpriteAtlas/";
    static inline const std::string Asset_AddressableResources_SpriteAtlas_Common =
        SpriteAtlasFolderPath + "Asset_AddressableResources_SpriteAtlas_Common.spriteatlas";
    static inline const std::string Asset_AddressableResources_SpriteAtlas_CorvanePlayer =
        SpriteAtlasFolderPath + "Asset_AddressableResources_SpriteAtlas_CorvanePlayer.spriteatlas";
    static inline const std::string Asset_AddressableResources_SpriteAtlas_ActivityCollection =
        SpriteAtlasFolderPath + "Asset_AddressableResources_SpriteAtlas_ActivityCollection.spriteatlas";
    static inline const std::string Asset_AddressableResources_SpriteAtlas_ActivityHome =
        SpriteAtlasFolderPath + "Asset_AddressableResources_SpriteAtlas_ActivityHome.spriteatlas";
};

}  // namespace ArtAddressableImage
