#include "launch/framework/assets/snap_sprite_atlas.h"

#include <string_view>
#include <utility>
#include <vector>

#include "core/routines/ruvel_coroutine.h"
#include "engine/content/content_catalogs.h"
#include "engine/log.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "launch/framework/assets/snap_addressable.h"

namespace Corvane::Assets {

namespace catalog = engine::catalog;

namespace {

struct Tables {
    SnapAddressable::SpriteAtlasTagTable byTag;
    SnapAddressable::SpriteAtlasKeyTable keysByLocator;
    SnapAddressable::SpriteAtlasLocatorTable atlasesByLocator;
};

Tables& AtlasTables() {
    static Tables tables;
    return tables;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

catalog::LocationPtr FindAtlasLocation(const std::string& key) {
    for (const auto& locator : catalog::ContentCatalogs::Locators()) {
        std::vector<catalog::LocationPtr> locations;
        if (locator && locator->Locate(key, catalog::AssetType::SpriteAtlas, locations) && !locations.empty())
            return locations.front();
    }
    return nullptr;
}

}  // namespace

SnapAddressable::SpriteAtlasTagTable& SnapAddressable::SpriteAtlasSetByTag() {
    return AtlasTables().byTag;
}
SnapAddressable::SpriteAtlasKeyTable& SnapAddressable::SpriteAtlasKeyByLocator() {
    return AtlasTables().keysByLocator;
}
SnapAddressable::SpriteAtlasLocatorTable& SnapAddressable::SpriteAtlasSetByLocator() {
    return AtlasTables().atlasesByLocator;
}

void SnapAddressable::InitSpriteAtlas(const catalog::LocatorPtr& locator) {
    if (!locator) return;
    for (const auto& key : locator->Keys()) {
        if (EndsWith(key, catalog::kSpriteAtlasExtension))
            SpriteAtlasKeyByLocator()[locator->LocatorId()].insert(key);
    }
}

engine::Routine SnapAddressable::LoadSpriteByTag(
    std::string atlasName, std::function<void(std::shared_ptr<engine::ui::SpriteAtlas>)> action) {
    EnsureStarted();
    const std::string key = atlasName + std::string(catalog::kSpriteAtlasExtension);
    auto location = FindAtlasLocation(key);
    if (!location) {
        engine::Debug::LogWarning("Sprite atlas " + key + " is in no catalog");
        co_return;
    }
    auto handle = catalog::ContentCatalogs::LoadAssetAsync<engine::ui::SpriteAtlas>(location);
    if (!handle.IsDone()) co_yield handle.Wait();
    if (handle.Status() == catalog::OperationStatus::Succeeded && handle.Result()) {
        // Stays loaded, and stays out of the tag table: the next request loads it again.
        if (action) action(handle.Result());
        co_return;
    }
    catalog::ContentCatalogs::Release(handle);
}

void SnapSpriteAtlas::OnAtlasRequested(const std::string& tag, RegisterAtlas registerAtlas) {
    auto& byTag = SnapAddressable::SpriteAtlasSetByTag();
    auto found = byTag.find(tag);
    if (found != byTag.end()) {
        // Copied: a registration may reach back into the tables.
        const auto atlases = found->second;
        for (const auto& atlas : atlases) {
            if (registerAtlas) registerAtlas(atlas);
        }
        return;
    }
    RuvelCoroutine::StartCoroutine(SnapAddressable::LoadSpriteByTag(tag, std::move(registerAtlas)));
}

int SnapSpriteAtlas::AddHandler() {
    return engine::ui::SpriteAtlasManager::AddAtlasRequested(
        [](const std::string& tag, engine::ui::SpriteAtlasManager::RegisterAtlas registerAtlas) {
            OnAtlasRequested(tag, std::move(registerAtlas));
        });
}

void SnapSpriteAtlas::RemoveHandler(int token) {
    engine::ui::SpriteAtlasManager::RemoveAtlasRequested(token);
}

void SnapSpriteAtlas::ResetTablesForTests() {
    AtlasTables() = Tables{};
}

}  // namespace Corvane::Assets
