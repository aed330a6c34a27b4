#pragma once
// Every address that is not a remote image, through the content catalogs: view assets to
// instantiate, texts, sprites, sprites of atlases ("atlas address#sprite name") and any other
// asset type the catalogs hold, and preloads. Sprites and atlases are shared through the sprite
// and sprite-atlas caches; view instances carry an ArtAddressableAssetsServiceGameObject, so the
// last release of their reference gives them back to the catalogs.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "ui_binding/assets/art_reference.h"
#include "ui_binding/assets/i_art_assets_service.h"

namespace ArtCore {

// Marks the hidden holder object under which view instances without a holder are made.
class RootGameObject final : public engine::Component {};

// On every view instance the service makes: gives it back to the catalogs, or destroys it when
// the catalogs did not make it.
class ArtAddressableAssetsServiceGameObject final : public engine::Component, public IArtReferenceRelease {
public:
    void DestroyReference() override;

private:
    // An instance destroyed another way (a view closed by its logic) gives its load back too.
    void HandleDestroy() override;
};

class ArtAddressableAssetsService final : public IArtAssetsService {
public:
    // The name of the hidden holder object and of the readiness routine's context.
    static constexpr const char* HolderName = "ArtAddressableAssetsService";

    using IArtAssetsService::Get;
    using IArtAssetsService::Has;
    using IArtAssetsService::IsSupport;
    using IArtAssetsService::Load;

    // Posts the loading of the given catalogs, in order, on the boot; the service is ready once
    // they are loaded (at the routine's first step when there are none).
    explicit ArtAddressableAssetsService(std::vector<std::string> catalogPaths = {});

    // Always true: the catalogs are asked.
    bool IsSupport(const ArtAssetType& type, const std::string& key) override;
    // Whether a loaded catalog locates the address part for the type.
    bool Has(const ArtAssetType& type, const std::string& key) override;
    engine::Routine Get(const ArtAssetType& type, Context ctx, std::string key, Progress progress,
                        AssetResult result, engine::GameObject* gameObject) override;
    // Preloads the whole address.
    engine::Routine Load(const ArtAssetType& type, Context ctx, std::string key, Progress progress,
                         LoadResult result) override;

    // Runs the action at once when ready, else once the catalogs are loaded, in queue order.
    static void Ready(std::function<void()> action);
    static bool IsReady();
    // Ends once ready, looking once a frame.
    static engine::Routine WaitForReady();
    // The hidden holder: the first object with a RootGameObject under the boot object (inactive
    // ones too), else a new inactive "ArtAddressableAssetsService" made there.
    static engine::GameObject* HiddenHolder();

    // Tests: not ready, nothing queued.
    static void ResetForTests();

private:
    static engine::Routine MakeReady(std::vector<std::string> catalogPaths);

    static inline bool checkForCatalogUpdates_ = false;
    static inline std::deque<std::function<void()>> readyQueue_;
};

}  // namespace ArtCore
