/*
 * Checks how a sprite atlas tag is resolved, both by calling OnAtlasRequested directly and through
 * the engine's sprite requests. A tag present in the table of registered atlases is answered from
 * there, and any other tag leads to a load from the catalogs. The fixture ships two atlases and a
 * text asset, and the tests tell the two routes apart by loaded asset and reference counts.
 * Catalog loads need frames to finish, whereas table answers arrive within the call.
 */
#include "launch/framework/assets/snap_sprite_atlas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/behaviour.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/testing/content_server.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/texture2d.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/tests/asset_layer_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace catalog = engine::catalog;
using catalog::AssetType;
using catalog::ContentCatalogs;
using Corvane::Assets::Snap;
using Corvane::Assets::SnapAddressable;
using Corvane::Assets::SnapSpriteAtlas;
using corvane::testing::ContentServer;
using engine::ui::SpriteAtlas;

// Both shipped atlases use this text, so each is named "icons" inside whatever its key. The
// sprite's rectangle covers the whole 2 by 2 texture.
constexpr const char* kIcons =
    R"({"name": "icons", "texture": "icons.png", "sprites": [{"name": "star", "rect": [0, 0, 2, 2]}]})";

class SnapSpriteAtlasTest : public assettest::AssetLayerTest {
protected:
    void SetUp() override {
        AssetLayerTest::SetUp();
        // The description refers to icons.png by name, so the image is written before the catalog
        // is shipped. Its 16 bytes are 2 x 2 pixels at four bytes each.
        engine::ui::WritePngFile(dir_ / "shipped" / "icons.png", 2, 2, std::vector<std::uint8_t>(16, 255));
        Ship({{"icons.spriteatlas", AssetType::SpriteAtlas, kIcons, ""},
              {"Packages/p/ui.spriteatlas", AssetType::SpriteAtlas, kIcons, ""},
              {"Packages/p/a.txt", AssetType::Text, "a", ""}});
    }
    // Relies on the shipped catalog being the first locator, and returns null if it does not list
    // the atlas.
    static catalog::LocationPtr IconsLocation() {
        std::vector<catalog::LocationPtr> found;
        ContentCatalogs::Locators().front()->Locate("icons.spriteatlas", AssetType::SpriteAtlas, found);
        return found.empty() ? nullptr : found.front();
    }
};

// The atlas keys are stored per locator id during initialisation. The shipped a.txt is missing
// from the expected set because only sprite atlas keys are recorded.
TEST_F(SnapSpriteAtlasTest, InitialisationRecordsTheAtlasKeysOfTheCatalog) {
    const auto shipped = ContentCatalogs::Locators().front();
    const auto& table = SnapAddressable::SpriteAtlasKeyByLocator();
    ASSERT_EQ(table.count(shipped->LocatorId()), 1u);
    EXPECT_EQ(table.at(shipped->LocatorId()),
              (std::set<std::string>{"Packages/p/ui.spriteatlas", "icons.spriteatlas"}));
}

TEST_F(SnapSpriteAtlasTest, ARegisteredTagIsAnsweredFromTheTableWithoutALoad) {
    auto atlas = std::make_shared<SpriteAtlas>("ui");
    atlas->Add(engine::ui::Sprite::Create(std::make_shared<engine::ui::Texture2D>(2, 2), "dot"));
    // The accessor returns the live table, so inserting here registers the atlas under "ui".
    SnapAddressable::SpriteAtlasSetByTag()["ui"].insert(atlas);
    // Indexing alone creates the entry, leaving a tag that is known but has no atlas.
    SnapAddressable::SpriteAtlasSetByTag()["empty"];

    std::shared_ptr<engine::ui::Sprite> sprite;
    engine::ui::SpriteAtlasManager::RequestSprite("ui/dot",
                                                  [&](std::shared_ptr<engine::ui::Sprite> s) { sprite = s; });
    // No frame has run since the request, so the sprite must have been delivered synchronously.
    EXPECT_NE(sprite, nullptr);
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), 0);

    int registered = 0;
    SnapSpriteAtlas::OnAtlasRequested("empty", [&](std::shared_ptr<SpriteAtlas>) { ++registered; });
    engine_->RunFrames(5);
    // An empty set still counts as registered: the callback is not called, and there is no
    // fallback to a catalog load.
    EXPECT_EQ(registered, 0);
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), 0);
}

TEST_F(SnapSpriteAtlasTest, AnUnregisteredTagIsLoadedByTagOnEveryRequest) {
    std::vector<std::shared_ptr<SpriteAtlas>> registered;
    auto keep = [&](std::shared_ptr<SpriteAtlas> atlas) { registered.push_back(std::move(atlas)); };
    SnapSpriteAtlas::OnAtlasRequested("icons", keep);
    // The second request is issued before any frame has run, so it cannot benefit from the first
    // one's result.
    SnapSpriteAtlas::OnAtlasRequested("icons", keep);
    ASSERT_TRUE(engine_->RunUntil([&] { return registered.size() == 2; }, 100));
    EXPECT_EQ(registered[0]->Name(), "icons");
    EXPECT_EQ(ContentCatalogs::ReferenceCount(IconsLocation()), 2);  // each load stays held
    // Loaded atlases are not added to the table, which is why a repeated tag loads again and takes
    // another reference.
    EXPECT_TRUE(SnapAddressable::SpriteAtlasSetByTag().empty());

    // Through the engine's late binding.
    std::shared_ptr<engine::ui::Sprite> star;
    // The part before the slash is the atlas tag and the part after it is the sprite name.
    engine::ui::SpriteAtlasManager::RequestSprite("icons/star",
                                                  [&](std::shared_ptr<engine::ui::Sprite> s) { star = s; });
    ASSERT_TRUE(engine_->RunUntil([&] { return star != nullptr; }, 100));
    EXPECT_EQ(star->Name(), "star");
}

// An unknown tag ends with a single warning and no callback, so the requester is not handed a null
// atlas.
TEST_F(SnapSpriteAtlasTest, ATagNoCatalogListsRegistersNothing) {
    int registered = 0;
    SnapSpriteAtlas::OnAtlasRequested("absent", [&](std::shared_ptr<SpriteAtlas>) { ++registered; });
    engine_->RunFrames(5);
    EXPECT_EQ(registered, 0);
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 1u);
}

}  // namespace
