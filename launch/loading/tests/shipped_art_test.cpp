// The placeholder art the game ships is where the launch and the play screen look for it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/sprite.h"
#include "launch/loading/load_asset_path.h"
#include "launch/loading/load_assets_manager.h"
#include "launch/loading/tests/loading_fixture.h"
#include "launch/loading/tile_path_helper.h"
#include "ui_binding/assets/art_addressable_res_path.h"

namespace {

using ArtAddressableImage::ArtAddressableResPath;
using Corvane::Assets::LoadAssetPath;
using Corvane::Assets::LoadAssetsManager;
using Corvane::Assets::TilePathHelper;
using Corvane::ServerData::Actions::AssetEnum;

// Runs against the content folder of the build instead of assets made by the test, so it fails
// when shipped art is missing or has been renamed.
class ShippedArtTest : public loadingtest::LoadingTest {
protected:
    void SetUp() override {
        LoadingTest::SetUp();
        // The built content folder and its shipped catalog.
        engine::AppPaths::SetContentPath({});
        // Initialised here and not through Ship, which would point the shipped catalog at one in
        // the temporary folder. The content path above must be cleared first, since
        // LoadingTest::SetUp set it to that folder too.
        bool done = false;
        QxFramework::CoroutineUtil::StartCoroutine(
            Corvane::Assets::SnapAddressable::InitializeAsync([&done](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                done = true;
            }));
        ASSERT_TRUE(Pump([&] { return done; }));
    }

    // Loads the atlas if needed and returns the named sprite, or null after a failure or a
    // timeout; both have then already failed an expectation.
    std::shared_ptr<engine::ui::Sprite> SpriteOf(const std::string& atlas, const std::string& name) {
        // The outer optional tells "no answer yet" from an answer with a null sprite, so Pump
        // stops in both cases.
        std::optional<std::shared_ptr<engine::ui::Sprite>> got;
        QxFramework::CoroutineUtil::StartCoroutine(LoadAssetsManager::Instance().GetSpriteByAtlasNameAndName(
            atlas, name, [&](std::exception_ptr error, std::shared_ptr<engine::ui::Sprite> sprite) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                got = sprite;
            }));
        EXPECT_TRUE(Pump([&] { return got.has_value(); }));
        return got.value_or(nullptr);
    }
};

TEST_F(ShippedArtTest, TheLaunchPreloadAndThePlayScreenFindTheirArt) {
    // Empty until the preload calls back. The assertion on Pump guards the dereference after it.
    std::optional<std::exception_ptr> failure;
    LoadAssetsManager::Instance().Init({}, [&](std::exception_ptr error) { failure = error; });
    ASSERT_TRUE(Pump([&] { return failure.has_value(); }));
    EXPECT_EQ(*failure, nullptr) << Corvane::Assets::ErrorMessage(*failure);

    const std::string tiles = ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_CorvanePlayer;
    // These names are looked up in the player atlas, the ones further down in the common atlas. A
    // sprite moved from one to the other fails here, and the message gives its name.
    for (const char* face : {"tile_bg", "tile_cover", "tile_side", "tile_apple", "tile_coin", "skill_bomb",
                             "blocker_box_closed", "debuff_sand", "debuff_ice_1", "debuff_ice_3"})
        EXPECT_NE(SpriteOf(tiles, face), nullptr) << face;
    const std::string common = ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common;
    // The last two names come from LoadAssetPath, so its naming rule and the atlas contents are
    // checked against each other. A change to either one needs the other changed too.
    for (const std::string& part : {std::string("tray_bg"), std::string("tray_slot"), std::string("top_bar"),
                                    std::string("booster_bar"), std::string("ui_settlement_mat_purple3"),
                                    LoadAssetPath::GetAssetMainSpriteName(AssetEnum::magneto),
                                    LoadAssetPath::GetAssetShopSpriteName(AssetEnum::new_shuffle)})
        EXPECT_NE(SpriteOf(common, part), nullptr) << part;

    // The default background was loaded by the preload and is kept.
    ASSERT_TRUE(
        Pump([] { return TilePathHelper::StoryBgImagesDict().contains(TilePathHelper::DefaultGameBg); }));
    // at() and not operator[], which would put a null entry into the shared cache if the key were
    // missing.
    EXPECT_NE(TilePathHelper::StoryBgImagesDict().at(TilePathHelper::DefaultGameBg), nullptr);
}

}  // namespace
