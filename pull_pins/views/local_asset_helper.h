#pragma once
// Where a level's asset lives and whether it is on the device: the download checks and
// pre-download the mini-game's manager and entry flow use, and the remote catalog's location.
#include <functional>
#include <map>
#include <string>

#include "engine/routine.h"

namespace ArtPullPins::Load {

class LocalAssetHelper {
public:
    LocalAssetHelper() = delete;

    // The scene id is put in unchanged.
    static std::string GetSceneAddress(const std::string& sceneId);

    // Ids found to need no download; only HasDownloadLocal adds, and nothing clears it.
    static std::map<std::string, bool>& PreloadSceneIdSuccess();

    // Art::Open::HasScene; `isLocal` changes nothing.
    static bool HasScene(const std::string& sceneId, bool isLocal);
    // True when a catalog holds the level with a local location, or a remote one with nothing
    // left to download.
    static engine::Routine IsDownloaded(std::string sceneId, std::function<void(bool)> onResult);
    // True at once for an id answered true before; else true when the level has a local
    // location or nothing to download (a cached remote catalog's entry counts), remembered.
    static engine::Routine HasDownloadLocal(std::string sceneId, std::function<void(bool)> onResult);
    // Downloads the level ahead of use; true when that ended without an error.
    static engine::Routine LoadEnumerator(std::string sceneId, std::function<void(bool)> onResult);
};

class PullPinsCatalogNameGetter {
public:
    // The remote catalog of the mini-game's content for a build type ("debug", "adhoc",
    // "release"; any other text goes into the same pattern).
    static std::string GetCatalogName(const std::string& packageType);
    // The content endpoint's base location (scheme, host and project folder, ending with "/"),
    // a setting of the deployment; empty until set.
    static void SetContentBase(std::string base);
};

}  // namespace ArtPullPins::Load
