#pragma once
// Downloads the view assets of activities (timed events) into the catalog cache ahead of use,
// remembers which addresses are ready in this run, and reports each download to analytics
// ("activity_res_download_start", "activity_res_download_end"). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/routine.h"

namespace Corvane::Assets {

class ArtPath {
public:
    // "Packages/<snapName>/<uiType>/Art/<assetName>".
    static std::string GetArtPrefabPath(const std::string& snapName, const std::string& uiType,
                                        const std::string& assetName);

    ArtPath() = delete;
};

class DownloadAssetHelper {
public:
    static constexpr const char* ActivityResDownloadStart = "activity_res_download_start";
    static constexpr const char* ActivityResDownloadEnd = "activity_res_download_end";

    // Called after every successful download.
    static inline std::function<void()> ActiveChangeHandler;
    // An address's action, called after each successful download of that address.
    static inline std::map<std::string, std::function<void()>> DownloadSuccessActions;

    // The address of the activity's asset, starting its download when it is neither running
    // nor done; empty when the activity is switched off or its art has a resource location.
    static std::string Preload(const std::string& snapName, std::int32_t activityId,
                               const std::string& assetName);
    // The address, or empty when the art has a resource location; starts nothing.
    static std::string GetPrefabName(const std::string& snapName, std::int32_t activityId,
                                     const std::string& assetName);
    // A download of the address succeeded in this run.
    static bool IsDownloaded(const std::string& assetName);
    // True when the catalogs list the address and a location of it needs no download.
    static engine::Routine IsDownloaded(std::string assetName, std::function<void(bool)> onResult);
    // True when a cached or downloaded location of the address has nothing left to fetch.
    static engine::Routine IsRemoteDownloaded(std::string assetName, std::function<void(bool)> onResult);

    // Addresses whose download is running.
    static const std::vector<std::string>& downloadAssetList();
    // True: downloaded in this run; false: started and not (yet) succeeded.
    static const std::map<std::string, bool>& downloadStateDic();

    // Tests: forgets every address, handler and action.
    static void ResetForTests();

    DownloadAssetHelper() = delete;

private:
    static void DownloadAsset(const std::string& snapName, std::int32_t activityId, const std::string& uiType,
                              const std::string& address);
};

}  // namespace Corvane::Assets
