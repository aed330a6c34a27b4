#pragma once
// The process-wide cache of strategy script texts, by asset key
// ("Packages/zur.strategy/Assets/Lua/zur.lua"), each with a version that grows whenever a
// refresh from a newer catalog replaces its text, so that the host recompiles only changed
// scripts.
//
// Only trusted text is taken: a file of the shipped catalog, or an entry of a downloaded
// catalog that lists the SHA-256 of the file and whose bytes match it. Other text is refused
// (the load fails, or a refresh keeps the old text) and logged. Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/catalog_types.h"
#include "engine/routine.h"

namespace Corvane::Assets {
template <class T>
class SnapAssetInfo;
class SnapAssetLocation;
}  // namespace Corvane::Assets

namespace ZurStrategy {

class StrategyTextAsset {
public:
    using Info = Corvane::Assets::SnapAssetInfo<engine::catalog::TextAsset>;
    using Result = std::function<void(std::exception_ptr, std::shared_ptr<StrategyTextAsset>)>;

    StrategyTextAsset(std::shared_ptr<Info> info, std::string text, engine::catalog::LocationPtr location,
                      std::int32_t catalogVersion);

    const std::string& Key() const;
    const std::string& Text() const { return _text; }
    std::string_view Bytes() const { return _text; }
    std::int32_t Ver() const { return _ver; }
    bool IsLoading() const { return _loading; }
    // A newer catalog was loaded since the information was resolved, or the chosen location
    // still has bytes to download.
    bool IsNeedsPreload() const;

    // The cached asset of `key` (which may start a background refresh), or null.
    static std::shared_ptr<StrategyTextAsset> TryGetValue(const std::string& key);
    // The asset from the cache, or its first load; concurrent first loads of a key share one.
    static engine::Routine IsReady(std::string key, Result onResult, bool forceWaitUpdate);

    // Starts a refresh on the routine host when one is due and none runs.
    void Update();
    // Waits for a running refresh, then runs one when the location still has bytes to download.
    static engine::Routine WaitForUpdate(std::shared_ptr<StrategyTextAsset> self);
    static engine::Routine StartLoading(std::shared_ptr<StrategyTextAsset> self);

    // Whether text loaded from `location` may be run: empty when it may, else why not.
    static std::string CheckTrusted(const Corvane::Assets::SnapAssetLocation& location,
                                    std::string_view text);

    // Tests: forgets the cache and the loads in flight.
    static void ResetForTests();

private:
    std::shared_ptr<Info> _info;
    std::string _text;
    engine::catalog::LocationPtr _location;
    bool _loading = false;
    std::int32_t _ver = 1;
    std::int32_t _catalogVersion = 0;
};

}  // namespace ZurStrategy
