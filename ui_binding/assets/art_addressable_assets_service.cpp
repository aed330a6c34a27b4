/*
 * Fetches assets from the content catalogs and hands them to callbacks. The constructor posts
 * MakeReady, which loads the catalogs and then runs the actions that Ready has queued; until then
 * WaitForReady polls the flag that MakeReady sets. Get splits the URI and picks a routine by asset
 * kind: instances are made under a parent object, text is copied out of its asset, and sprites go
 * through three caches before a load. Other types bring their own load functions, and a type
 * without one is answered with an error. Instances carry a component that releases them again.
 */
#include "ui_binding/assets/art_addressable_assets_service.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/content/content_catalogs.h"
#include "engine/exception_text.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/texture2d.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "ui_binding/assets/art_assets.h"
#include "ui_binding/assets/art_cache.h"

namespace ArtCore {
namespace {

using Corvane::Assets::SnapAddressable;
using engine::ui::Sprite;
using engine::ui::SpriteAtlas;
using engine::ui::Texture2D;
using TextureCache = ArtCache<std::string, Texture2D>;
using SpriteCache = ArtCache<std::string, Sprite>;
using AtlasCache = ArtCache<std::string, SpriteAtlas>;

std::exception_ptr NotSupportType(const ArtAssetType& type) {
    return std::make_exception_ptr(std::invalid_argument("not support type: " + type.FullName()));
}

// The sprite step of catalog addresses: a cached sprite; else, without a sprite name, a sprite
// over a cached texture; with one, the sprite of that name in a cached atlas.
std::shared_ptr<Sprite> GetSprite(engine::GameObject* gameObject, const std::string& key,
                                  const std::optional<std::string>& name) {
    std::shared_ptr<Sprite> sprite;
    // The same key serves all three caches, which are kept apart by asset type. A hit here skips
    // both the texture and the atlas step.
    if (SpriteCache::Instance().TryGetValue(gameObject, key, sprite)) return sprite;
    try {
        if (!name || name->empty()) {
            std::shared_ptr<Texture2D> texture;
            if (!TextureCache::Instance().TryGetValue(gameObject, key, texture)) return nullptr;
            sprite = Sprite::Create(texture, texture->Name());
        } else {
            std::shared_ptr<SpriteAtlas> atlas;
            if (!AtlasCache::Instance().TryGetValue(gameObject, key, atlas)) return nullptr;
            sprite = atlas->GetSprite(*name);
            if (!sprite) return nullptr;
        }
        // Stores the derived sprite, so the next request with this key ends at the first lookup.
        SpriteCache::Instance().Set(gameObject, key, sprite);
    } catch (...) {
        // A failure counts as a cache miss: GetSpriteRoutine takes the null as a reason to load
        // from the catalogs.
        return nullptr;
    }
    return sprite;
}

// Carries a load's outcome from the callback to the waiting coroutine. Both sides share ownership,
// so the callback has a valid place to write even if the coroutine is gone.
template <class T>
struct Loaded {
    std::shared_ptr<T> asset;
    std::exception_ptr error;
};

// Turns a load that reports by callback into one that can be yielded to: once this routine has
// ended, the caller reads asset and error from the shared record.
template <class T>
engine::Routine LoadAsset(std::string u, ArtProgress progress, std::shared_ptr<Loaded<T>> loaded) {
    std::function<void(std::exception_ptr, std::shared_ptr<T>)> keep = [loaded](std::exception_ptr error,
                                                                                std::shared_ptr<T> asset) {
        loaded->asset = std::move(asset);
        loaded->error = std::move(error);
    };
    engine::Routine loading =
        SnapAddressable::LoadAssetAsync<T>(std::move(u), std::move(keep), std::move(progress));
    co_yield std::move(loading);
}

engine::Routine GetSpriteRoutine(std::string u, std::string key, std::optional<std::string> name,
                                 ArtProgress progress, ArtAssetCallback result,
                                 engine::Ref<engine::GameObject> holder, bool hadHolder) {
    // Asked anew at each use, because the object may be destroyed while a load is awaited and a
    // raw pointer kept across the yield would dangle. A request that began without a holder passes
    // null throughout.
    auto holderNow = [&holder, hadHolder]() -> engine::GameObject* {
        return hadHolder ? holder.Get() : nullptr;
    };
    auto answer = [&result](ArtAsset asset, std::exception_ptr error) {
        if (result) result(std::move(asset), std::move(error));
    };
    if (auto cached = GetSprite(holderNow(), key, name)) {
        answer(ArtAsset(cached), nullptr);
        co_return;
    }
    // Without a sprite name the address itself is loaded as a sprite; with one, it is loaded as an
    // atlas and the sprite is taken from it below.
    if (!name || name->empty()) {
        auto loaded = std::make_shared<Loaded<Sprite>>();
        engine::Routine loading = LoadAsset<Sprite>(u, std::move(progress), loaded);
        co_yield std::move(loading);
        if (!loaded->asset) {
            // A load that ends with neither asset nor error still gets an error here, so a null
            // sprite never reaches the callback unexplained.
            answer(ArtAsset(), loaded->error
                                   ? loaded->error
                                   : std::make_exception_ptr(std::runtime_error("no sprite at " + u)));
            co_return;
        }
        SpriteCache::Instance().Set(holderNow(), key, loaded->asset);
        answer(ArtAsset(loaded->asset), nullptr);
        co_return;
    }
    auto loaded = std::make_shared<Loaded<SpriteAtlas>>();
    engine::Routine loading = LoadAsset<SpriteAtlas>(u, std::move(progress), loaded);
    co_yield std::move(loading);
    if (!loaded->asset) {
        answer(ArtAsset(), loaded->error
                               ? loaded->error
                               : std::make_exception_ptr(std::runtime_error("no sprite atlas at " + u)));
        co_return;
    }
    // Outcome and error are collected first and answered after the try, so an exception from the
    // callback itself is not caught and answered twice.
    ArtAsset made;
    std::exception_ptr error;
    try {
        // The atlas is cached before the sprite is looked up, so it stays cached even when it has
        // no sprite of that name.
        AtlasCache::Instance().Set(holderNow(), key, loaded->asset);
        std::shared_ptr<Sprite> sprite = loaded->asset->GetSprite(*name);
        // A missing sprite is the caller's error, not an empty picture.
        if (!sprite) throw std::runtime_error("no sprite \"" + *name + "\" in the atlas " + u);
        SpriteCache::Instance().Set(holderNow(), key, sprite);
        made = ArtAsset(sprite);
    } catch (...) {
        error = std::current_exception();
    }
    answer(error ? ArtAsset() : made, error);
}

engine::Routine InstantiateRoutine(std::string u, ArtProgress progress, ArtAssetCallback result,
                                   engine::GameObject* parent) {
    std::function<void(std::exception_ptr, engine::GameObject*)> made =
        [result](std::exception_ptr error, engine::GameObject* instance) {
            // Added before the callback sees the instance, so whoever receives it can destroy it
            // and the component's HandleDestroy gives it back to the catalogs. A failed load has
            // no instance and gets no component.
            if (instance) instance->AddComponent<ArtAddressableAssetsServiceGameObject>();
            if (result) result(ArtAsset(instance), error);
        };
    engine::Routine making =
        SnapAddressable::InstantiateAsync(std::move(u), parent, std::move(made), std::move(progress));
    co_yield std::move(making);
}

engine::Routine TextRoutine(std::string u, ArtProgress progress, ArtAssetCallback result) {
    std::function<void(std::exception_ptr, std::shared_ptr<engine::catalog::TextAsset>)> loaded =
        [result](std::exception_ptr error, std::shared_ptr<engine::catalog::TextAsset> asset) {
            if (!result) return;
            std::shared_ptr<std::string> text;
            // Copies the text, so the result does not depend on the loaded asset staying alive. On
            // failure the pointer stays null and the error goes along with it.
            if (asset) text = std::make_shared<std::string>(asset->Text());
            result(ArtAsset(std::move(text)), error);
        };
    engine::Routine loading = SnapAddressable::LoadAssetAsync<engine::catalog::TextAsset>(
        std::move(u), std::move(loaded), std::move(progress));
    co_yield std::move(loading);
}

// Gives Get a routine to return even for a type it cannot load, so the caller learns of the
// failure through the same callback as for other errors.
engine::Routine FailRoutine(ArtAssetCallback result, std::exception_ptr error) {
    if (result) result(ArtAsset(), std::move(error));
    co_return;
}

engine::Routine FailLoadRoutine(ArtLoadCallback result, std::exception_ptr error) {
    if (result) result(std::move(error));
    co_return;
}

}  // namespace

// Releases through Snap, for callers that give the instance up themselves; HandleDestroy goes
// straight to the catalogs instead.
void ArtAddressableAssetsServiceGameObject::DestroyReference() {
    Corvane::Assets::Snap::ReleaseInstance(GetGameObject());
}

void ArtAddressableAssetsServiceGameObject::HandleDestroy() {
    engine::catalog::ContentCatalogs::ReleaseInstance(GetGameObject());
}

// Returns before the catalogs are loaded, so code that needs them must go through Ready or
// WaitForReady. The routine runs on the boot when one is published, otherwise on RuvelCoroutine.
ArtAddressableAssetsService::ArtAddressableAssetsService(std::vector<std::string> catalogPaths) {
    engine::Routine ready = MakeReady(std::move(catalogPaths));
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Post(std::move(ready));
    else
        RuvelCoroutine::PostCoroutine(std::move(ready));
}

// Loads the catalogs one after another in the given order. A failed catalog is logged and the next
// one is tried, so being ready means that each was attempted, not that each was loaded.
engine::Routine ArtAddressableAssetsService::MakeReady(std::vector<std::string> catalogPaths) {
    std::shared_ptr<Logic::Pb::IContext> ctx;
    if (auto boot = Logic::Pb::IBoot::GetInstance()) ctx = boot->NewContext(HolderName);
    for (const auto& path : catalogPaths) {
        SnapAddressable::LocatorResult logged = [ctx, path](std::exception_ptr error,
                                                            engine::catalog::LocatorPtr) {
            if (!error) return;
            const std::string text = "catalog " + path + ": " + engine::Debug::Describe(error);
            if (ctx)
                ctx->Log(text);
            else
                engine::Debug::LogError(text);
        };
        engine::Routine loading = SnapAddressable::LoadContentCatalogAsync(path, "", std::move(logged));
        co_yield std::move(loading);
    }
    // Set before the queue is emptied, so an action that calls Ready again has its new action run
    // at once instead of queued.
    checkForCatalogUpdates_ = true;
    while (!readyQueue_.empty()) {
        // Taken out of the queue before it runs, so the action may change the queue itself, and
        // one that throws is not run again.
        std::function<void()> action = std::move(readyQueue_.front());
        readyQueue_.pop_front();
        if (!action) continue;
        try {
            action();
        } catch (...) {
            // Logged here so that one failing action does not keep the later ones from running.
            engine::Debug::LogException(std::current_exception(), "ArtAddressableAssetsService.Ready");
        }
    }
}

// Before the catalogs are done the action is queued and its exceptions are logged by MakeReady;
// afterwards it runs inside this call and its exceptions reach the caller. An empty action is
// accepted in both cases and does nothing.
void ArtAddressableAssetsService::Ready(std::function<void()> action) {
    if (checkForCatalogUpdates_) {
        if (action) action();
        return;
    }
    readyQueue_.push_back(std::move(action));
}

bool ArtAddressableAssetsService::IsReady() {
    return checkForCatalogUpdates_;
}

engine::Routine ArtAddressableAssetsService::WaitForReady() {
    while (!checkForCatalogUpdates_) co_yield engine::NextFrame;
}

// Gives instances requested without a parent a place to live. The holder is found again by its
// RootGameObject component among the boot object's children, and since it is inactive the search
// has to include inactive ones.
engine::GameObject* ArtAddressableAssetsService::HiddenHolder() {
    auto boot = Logic::Pb::IBoot::GetInstance();
    engine::GameObject* bootObject = boot ? boot->HostObject() : nullptr;
    if (bootObject) {
        if (auto* marker = bootObject->GetComponentInChildren<RootGameObject>(true))
            return marker->GetGameObject();
    }
    auto* holder = engine::GameObject::Create(HolderName, bootObject);
    // Instances made under an inactive parent are not active in the scene until they are moved
    // elsewhere.
    holder->SetActive(false);
    holder->AddComponent<RootGameObject>();
    // Without a boot object as parent, the holder would otherwise go with the scene it was created
    // in.
    if (!bootObject) holder->DontDestroyOnLoad();
    return holder;
}

void ArtAddressableAssetsService::ResetForTests() {
    checkForCatalogUpdates_ = false;
    readyQueue_.clear();
}

// Accepts each request, so an unsupported type shows only later, as the error from Get or Load.
bool ArtAddressableAssetsService::IsSupport(const ArtAssetType&, const std::string&) {
    return true;
}

// Asks the locators for the address that GetKey cut from the URI, and stops at the first that
// knows it. Nothing is loaded, and the found locations are dropped. A type without a catalog type
// answers false, even if it has its own load function.
bool ArtAddressableAssetsService::Has(const ArtAssetType& type, const std::string& uri) {
    if (!type.catalogType) return false;
    std::string key, u;
    std::optional<std::string> name;
    ArtAssets::GetKey(uri, key, name, u);
    std::vector<engine::catalog::LocationPtr> locations;
    for (const auto& locator : engine::catalog::ContentCatalogs::Locators())
        if (locator && locator->Locate(u, *type.catalogType, locations)) return true;
    return false;
}

engine::Routine ArtAddressableAssetsService::Get(const ArtAssetType& type, Context, std::string uri,
                                                 Progress progress, AssetResult result,
                                                 engine::GameObject* gameObject) {
    std::string key, u;
    std::optional<std::string> name;
    ArtAssets::GetKey(uri, key, name, u);
    // The object given means different things by kind: for an instance it is the parent, with the
    // hidden holder as fallback; for a sprite it is the holder passed to the caches. Text and the
    // types' own loaders do not receive it.
    switch (type.kind) {
        case ArtAssetKind::GameObject:
            return InstantiateRoutine(std::move(u), std::move(progress), std::move(result),
                                      gameObject ? gameObject : HiddenHolder());
        case ArtAssetKind::Text:
            return TextRoutine(std::move(u), std::move(progress), std::move(result));
        case ArtAssetKind::Sprite:
            return GetSpriteRoutine(std::move(u), std::move(key), std::move(name), std::move(progress),
                                    std::move(result), engine::Ref<engine::GameObject>(gameObject),
                                    gameObject != nullptr);
        default:
            if (type.load) return type.load(std::move(u), std::move(progress), std::move(result));
            return FailRoutine(std::move(result), NotSupportType(type));
    }
}

// Passes the key on as it is, without the splitting that Get does, and depends wholly on the
// type's preload function.
engine::Routine ArtAddressableAssetsService::Load(const ArtAssetType& type, Context, std::string key,
                                                  Progress progress, LoadResult result) {
    if (type.preload) return type.preload(std::move(key), std::move(progress), std::move(result));
    return FailLoadRoutine(std::move(result), NotSupportType(type));
}

}  // namespace ArtCore
