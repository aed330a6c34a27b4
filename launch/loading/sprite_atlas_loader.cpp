/*
 * Loads sprite atlases from the content catalogs by name and keeps each with the handle of its
 * load, so that the load can be given back later. OnAtlasRequested and PreloadSpriteAtlas both go
 * through Load, which finds the asset, waits for it and replaces an earlier entry of the same
 * name. Atlases registered from outside share the same map but carry an empty handle. The map is
 * static, so it does not belong to the singleton instance.
 */
#include "launch/loading/sprite_atlas_loader.h"

#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/content/content_catalogs.h"
#include "engine/ui/sprite_atlas.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"

namespace Corvane::Assets {

namespace catalog = engine::catalog;
using engine::ui::SpriteAtlas;

std::map<std::string, SpriteAtlasLoader::Loaded>& SpriteAtlasLoader::SpriteAtlases() {
    static std::map<std::string, Loaded> atlases;
    return atlases;
}

std::deque<std::string>& SpriteAtlasLoader::SpriteAtlasNames() {
    static std::deque<std::string> names;
    return names;
}

// A null atlas is ignored. An entry already under that name is unloaded first, so its handle is
// released and not just overwritten.
void SpriteAtlasLoader::OnAtlasRegistered(std::shared_ptr<SpriteAtlas> spriteAtlas) {
    if (!spriteAtlas) return;
    const std::string name = spriteAtlas->Name();
    UnloadSpriteAtlas(name);
    SpriteAtlases()[name] = Loaded{std::move(spriteAtlas), {}};
}

// Despite the parameter's name, the key is an atlas name: the one passed to Load, without the
// extension, or the atlas's own name if it was registered.
std::shared_ptr<SpriteAtlas> SpriteAtlasLoader::GetLoadedSpriteAtlas(const std::string& spriteName) {
    auto found = SpriteAtlases().find(spriteName);
    return found == SpriteAtlases().end() ? nullptr : found->second.atlas;
}

void SpriteAtlasLoader::UnloadSpriteAtlas(const std::string& spriteName) {
    auto found = SpriteAtlases().find(spriteName);
    if (found == SpriteAtlases().end()) return;
    // The handle is moved out first because erasing the entry would destroy it, and the map no
    // longer lists the atlas by the time the load is released.
    auto handle = std::move(found->second.handle);
    SpriteAtlases().erase(found);
    if (handle.IsValid()) catalog::ContentCatalogs::Release(handle);
}

// Calls `done` once on each path, without checking that it is set, so callers must pass a real
// function. It does not look for an atlas already kept: asking for a name again loads it again.
engine::Routine SpriteAtlasLoader::Load(
    std::string atlasName, std::function<void(std::exception_ptr, std::shared_ptr<SpriteAtlas>)> done) {
    SnapAddressable::EnsureStarted();
    const std::string key = atlasName + std::string(catalog::kSpriteAtlasExtension);
    catalog::LocationPtr location;
    // Locators are asked in order and the first match wins, so an atlas listed by two catalogs
    // comes from the earlier one.
    for (const auto& locator : catalog::ContentCatalogs::Locators()) {
        std::vector<catalog::LocationPtr> found;
        if (locator && locator->Locate(key, catalog::AssetType::SpriteAtlas, found) && !found.empty()) {
            location = found.front();
            break;
        }
    }
    if (!location) {
        done(SnapError("Sprite atlas " + key + " is in no catalog"), nullptr);
        co_return;
    }
    auto handle = catalog::ContentCatalogs::LoadAssetAsync<SpriteAtlas>(location);
    if (!handle.IsDone()) co_yield handle.Wait();
    if (handle.Status() != catalog::OperationStatus::Succeeded || !handle.Result()) {
        // The reason is read while the handle is still held, then the failed load is released. An
        // atlas kept earlier under this name stays, since it is replaced only after a success.
        const std::string why = handle.OperationException();
        catalog::ContentCatalogs::Release(handle);
        done(SnapError("Sprite atlas " + key + " did not load" + (why.empty() ? "" : ": " + why)), nullptr);
        co_return;
    }
    auto atlas = handle.Result();
    // A second load of the same name replaces the first, whose load is given back.
    UnloadSpriteAtlas(atlasName);
    // Keeping the handle holds the load open until UnloadSpriteAtlas releases it.
    SpriteAtlases()[atlasName] = Loaded{atlas, std::move(handle)};
    done(nullptr, std::move(atlas));
}

void SpriteAtlasLoader::OnAtlasRequested(const std::string& atlasName, AtlasAction action) {
    auto done = [atlasName, action = std::move(action)](std::exception_ptr error,
                                                        std::shared_ptr<SpriteAtlas> atlas) {
        if (error) {
            Basic::Log::LogManager::LogFatal("SpriteAtlasLoader " + atlasName, error, "Launch", "P1");
            return;
        }
        if (action) action(std::move(atlas));
    };
    QxFramework::CoroutineUtil::StartCoroutine(Load(atlasName, std::move(done)));
}

void SpriteAtlasLoader::PreloadSpriteAtlas(const std::vector<std::string>& spriteAtlases,
                                           PreloadCallback finishedCallback) {
    if (spriteAtlases.empty()) {
        if (finishedCallback) finishedCallback(nullptr);
        return;
    }
    struct Count {
        std::size_t left;
        std::exception_ptr failure;
        PreloadCallback callback;
    };
    // The full count is set before the first load starts, because a name missing from the catalogs
    // can finish inside StartCoroutine. With three names and the first missing, `left` goes from 3
    // to 2 and the callback waits for the others.
    auto count = std::make_shared<Count>(Count{spriteAtlases.size(), nullptr, std::move(finishedCallback)});
    for (const auto& name : spriteAtlases) {
        auto done = [count, name](std::exception_ptr error, std::shared_ptr<SpriteAtlas>) {
            if (error) {
                Basic::Log::LogManager::LogFatal("SpriteAtlasLoader " + name, error, "Launch", "P1");
                // Keeps the failure that happened first in time, which need not belong to the
                // earliest name in the list.
                if (!count->failure) count->failure = error;
            }
            if (--count->left == 0 && count->callback) count->callback(count->failure);
        };
        QxFramework::CoroutineUtil::StartCoroutine(Load(name, std::move(done)));
    }
}

void SpriteAtlasLoader::ResetForTests() {
    SpriteAtlases().clear();
    SpriteAtlasNames().clear();
    // Qualified with the base class, since a plain call would find this method again and recurse.
    QxLib::Basic::Pattern::Singleton<SpriteAtlasLoader>::ResetForTests();
}

}  // namespace Corvane::Assets
