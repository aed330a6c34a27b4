#pragma once
// The play screen's background pictures, found by name and kept as sprites: from the cache of
// this run, from the image package, from a picture the story downloaded to the device, or else
// the default background. Names come from configuration and downloads, so only plain file names
// are looked up; any other name gives the default picture and is logged.
//
//   TilePathHelper::GetGameBgSprite([](const std::string& name, std::shared_ptr<Sprite> bg) { ... });
//
// Main thread only, with an engine running (loads run on the shared routine host).
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine::ui {
class Sprite;
}

namespace Corvane::Assets {

class TilePathHelper {
public:
    // Every answer is (picture name, sprite); a failed load answers ("", null).
    using Callback = std::function<void(const std::string&, std::shared_ptr<engine::ui::Sprite>)>;

    static constexpr const char* DefaultGameBg = "velk07_story_game_0000_v2.png";
    static constexpr const char* GameBgKey = "GamePage_default_background_image";
    static constexpr const char* BgListPathInResources = "MainStory/BgList";
    static constexpr const char* BgFolderInAddressable =
        "Packages/art.addressable.image/Assets/Image/BgImages";

    TilePathHelper() = delete;

    // The picture named by the client value GameBgKey with ".png", else the default.
    static void GetGameBgSprite(Callback cb = {});
    // Loads a picture into the cache (what the story's downloader calls for each picture).
    static void PreloadBgSprite(const std::string& picName);
    static void LoadBgSprite(const std::string& picName, Callback cb);

    static std::string GetFullDiskPath(const std::string& picName);
    static std::string GetPathInAddressable(const std::string& picName);
    // Listed in the packaged text BgListPathInResources (comma separated, read once).
    static bool IsExistInAddressableDir(const std::string& picName);

    // Every background loaded in this run, by picture name.
    static std::map<std::string, std::shared_ptr<engine::ui::Sprite>>& StoryBgImagesDict();

    // Tests only: empties the cache and reads the list again on next use.
    static void ResetForTests();
};

}  // namespace Corvane::Assets
