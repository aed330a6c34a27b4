/*
 * Runs the default assets service over a small catalog written to a temporary folder, and checks
 * who keeps view assets, sprites and atlases alive. The fixture writes the files, names the
 * catalog, starts the catalogs and pumps until they are initialised; only then does a test make
 * requests. The tests follow one asset through several counts at once: the reference table, the
 * sprite and atlas caches, and the catalogs' own load counts. Destroying the holder views must
 * bring these back down.
 */
#include "ui_binding/assets/art_addressable_assets_service.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/catalog_types.h"
#include "engine/content/content_catalogs.h"
#include "engine/ref.h"
#include "engine/testing/content_server.h"
#include "engine/ui/texture2d.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "ui_binding/assets/art_addressable_res_path.h"
#include "ui_binding/assets/art_default_assets_service.h"
#include "ui_binding/assets/tests/assets_fixture.h"

namespace {

namespace fs = std::filesystem;
using ArtAddressableImage::ArtAddressableResPath;
using ArtCore::ArtAddressableAssetsService;
using ArtCore::ArtAddressableAssetsServiceGameObject;
using ArtCore::ArtDefaultAssetsService;
using ArtCore::ArtReference;
using assetstest::AtlasCache;
using assetstest::SpriteCache;
using corvane::testing::ContentServer;
using engine::catalog::AssetType;
using engine::catalog::ContentCatalogs;
using engine::ui::Sprite;

constexpr const char* kPopup = "Packages/art.test/Assets/Art/TestPopup.view";
// The root's name is what the tests expect the made instance to be called.
constexpr const char* kPopupAsset =
    R"({"format": 1, "root": {"name": "TestPopup", "children": [{"name": "Title"}]}})";
constexpr const char* kHello = "Packages/art.test/Assets/Text/hello.txt";
// The two sprites split the picture side by side: star takes the column at x 0, coin the one at x
// 1, each 1 wide and 2 high.
constexpr const char* kCommonAtlas =
    R"({"name": "common", "texture": "common.png", "sprites": [{"name": "star", "rect": [0, 0, 1, 2]},
        {"name": "coin", "rect": [1, 0, 1, 2]}]})";

// The standard list over a shipped catalog with a view asset, a text and the common atlas.
class ArtAddressableAssetsTest : public assetstest::AssetsTest {
protected:
    // The order matters: the files and the catalog path must be in place before InitializeAsync is
    // posted, and the service is made once the catalogs have answered.
    void SetUp() override {
        AssetsTest::SetUp();
        const fs::path shipped = temp.Path() / "shipped";
        const std::string atlas = ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common;
        fs::create_directories(shipped / fs::path(atlas).parent_path());
        // The atlas names its texture without a folder, so the picture goes beside it. The 16
        // bytes are four for each of the 2 x 2 pixels.
        engine::ui::WritePngFile(shipped / fs::path(atlas).parent_path() / "common.png", 2, 2,
                                 std::vector<std::uint8_t>(16, 255));
        ContentCatalogs::SetShippedCatalogPath(
            ContentServer::WriteLocalCatalog(shipped, "catalog",
                                             {{kPopup, AssetType::View, kPopupAsset, ""},
                                              {kHello, AssetType::Text, "hello there", ""},
                                              {atlas, AssetType::SpriteAtlas, kCommonAtlas, ""}}));
        bool initialised = false;
        boot->Post(
            Corvane::Assets::SnapAddressable::InitializeAsync([&initialised](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                initialised = true;
            }));
        // The callback sets a local flag by reference, so the pump waits here for it before the
        // test body starts.
        ASSERT_TRUE(Pump([&] { return initialised; }));
        service = std::make_shared<ArtDefaultAssetsService>();
    }
    void TearDown() override {
        service.reset();
        AssetsTest::TearDown();
    }

    // Asks the first locator only, which must be the shipped catalog's; null when it does not know
    // the address, so callers check before reading counts.
    static engine::catalog::LocationPtr PopupLocation() {
        std::vector<engine::catalog::LocationPtr> found;
        ContentCatalogs::Locators().front()->Locate(kPopup, AssetType::View, found);
        return found.empty() ? nullptr : found.front();
    }

    std::shared_ptr<ArtDefaultAssetsService> service;
};

TEST_F(ArtAddressableAssetsTest, ViewAssetHeldByTwoViewsIsGivenBackToTheCatalogsWithTheLast) {
    auto made = Get<engine::GameObject>(*service, kPopup, nullptr);
    ASSERT_NE(made.asset, nullptr) << made.Error();
    // A Ref turns false when its object is destroyed, which lets the checks further down ask about
    // the popup after its end.
    engine::Ref<engine::GameObject> popup = made.asset;
    EXPECT_EQ(popup->Name(), "TestPopup");
    EXPECT_NE(popup->GetComponent<ArtAddressableAssetsServiceGameObject>(), nullptr);
    // Made without holder: inactive, under the hidden holder below the boot object.
    engine::GameObject* hidden = popup->Parent();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->Name(), ArtAddressableAssetsService::HolderName);
    EXPECT_EQ(hidden->Parent(), boot->HostObject());
    EXPECT_FALSE(popup->ActiveInHierarchy());
    const engine::catalog::LocationPtr location = PopupLocation();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 1);
    // Taken while the popup is loaded, so giving it back must leave one less.
    const int loaded = ContentCatalogs::LoadedAssetCount();

    auto* first = engine::GameObject::Create("first");
    auto* second = engine::GameObject::Create("second");
    // Get without a holder retained nothing: the first Add makes the entry with count 1 and the
    // second raises it to 2.
    ArtReference::Add(popup.Get(), first);
    ArtReference::Add(popup.Get(), second);
    EXPECT_EQ(ArtReference::RetainCount(popup.Get()), 2);
    // The first view's ArtReferencer releases once, 2 to 1. The popup lives on, and its catalog
    // load is untouched because only the last release gives it back.
    DestroyNow(first);
    EXPECT_TRUE(popup);
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 1);
    // This release takes the last count: the entry goes, the instance is destroyed and the catalog
    // count falls from 1 to 0.
    DestroyNow(second);
    EXPECT_FALSE(popup);
    EXPECT_EQ(ArtReference::Count(), 0u);
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 0);
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), loaded - 1);

    // A second instance goes under the same hidden holder.
    auto again = Get<engine::GameObject>(*service, kPopup, nullptr);
    ASSERT_NE(again.asset, nullptr) << again.Error();
    EXPECT_EQ(again.asset->Parent(), hidden);
}

// The counterpart of the case without holder: the instance sits directly under the given object
// and is active at once.
TEST_F(ArtAddressableAssetsTest, ViewAssetWithAHolderIsMadeUnderIt) {
    auto* holder = engine::GameObject::Create("holder");
    auto made = Get<engine::GameObject>(*service, kPopup, holder);
    ASSERT_NE(made.asset, nullptr) << made.Error();
    EXPECT_EQ(made.asset->Parent(), holder);
    EXPECT_TRUE(made.asset->ActiveInHierarchy());
    EXPECT_TRUE(service->Has<engine::GameObject>(kPopup));
    EXPECT_FALSE(service->Has<engine::GameObject>("Packages/art.test/Assets/Art/Missing.view"));
}

TEST_F(ArtAddressableAssetsTest, AtlasSpriteIsCachedWithItsAtlasUnderTheWholeAddress) {
    const std::string star = ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common + "#star";
    auto* first = engine::GameObject::Create("first");
    // Passing a view as holder ties the sprite to it, so no separate ArtReference::Add is needed
    // here.
    auto sprite = Get<Sprite>(*service, star, first);
    ASSERT_NE(sprite.asset, nullptr) << sprite.Error();
    EXPECT_EQ(sprite.asset->Name(), "star");
    EXPECT_EQ(SpriteCache::Instance().Count(), 1u);
    EXPECT_EQ(AtlasCache::Instance().Count(), 1u);

    auto* second = engine::GameObject::Create("second");
    auto shared = Get<Sprite>(*service, star, second);
    // The same pointer shows that the second request was served from the cache; the count of 2 is
    // one for each holder view.
    EXPECT_EQ(shared.asset, sprite.asset);
    EXPECT_EQ(ArtReference::RetainCount(sprite.asset), 2);
    auto coin = Get<Sprite>(
        *service, ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common + "#coin", second);
    ASSERT_NE(coin.asset, nullptr) << coin.Error();
    EXPECT_EQ(coin.asset->Name(), "coin");
    EXPECT_EQ(AtlasCache::Instance().Count(), 2u);  // each sprite address keeps its own atlas entry

    // The test's own shared pointers go first, so that the counts below depend on the views alone.
    sprite.asset.reset();
    shared.asset.reset();
    coin.asset.reset();
    // Star is held by both views and coin by the second only. The first destruction lowers star
    // from 2 to 1; the second takes the last count of both, and each sprite's atlas entry leaves
    // with it.
    DestroyNow(first);
    DestroyNow(second);
    EXPECT_EQ(SpriteCache::Instance().Count(), 0u);
    EXPECT_EQ(AtlasCache::Instance().Count(), 0u);
}

TEST_F(ArtAddressableAssetsTest, TextsMissingAssetsAndMissingSpritesAnswerAsTheCatalogsDo) {
    auto hello = Get<std::string>(*service, kHello, nullptr);
    // A text comes back as an optional string, so the error is checked first and the value
    // compared as a whole.
    ASSERT_EQ(hello.error, nullptr) << hello.Error();
    EXPECT_EQ(hello.asset, std::optional<std::string>("hello there"));

    auto missing = Get<engine::GameObject>(*service, "Packages/art.test/Assets/Art/Missing.view", nullptr);
    EXPECT_EQ(missing.asset, nullptr);
    EXPECT_NE(missing.Error().find("Missing.view"), std::string::npos) << missing.Error();
    // The atlas exists but has no such sprite, so the error must quote the sprite's name rather
    // than only the address.
    auto noSprite = Get<Sprite>(
        *service, ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common + "#moon", nullptr);
    EXPECT_EQ(noSprite.asset, nullptr);
    EXPECT_NE(noSprite.Error().find("\"moon\""), std::string::npos) << noSprite.Error();
    // Capital letters make no remote image: the catalogs are asked, and know nothing of it.
    auto shouted = Get<engine::ui::Texture2D>(*service, "HTTPS://host/a.png", nullptr);
    // rfind with position 0 matches at the start only, so this asks whether the message begins
    // with that text.
    EXPECT_EQ(shouted.Error().rfind("not support type: ", 0), 0u) << shouted.Error();
    // Load hands back the error text, empty on success: the popup is in the catalog, the last
    // address is not.
    EXPECT_EQ(Load<engine::GameObject>(*service, kPopup), "");
    EXPECT_NE(Load<std::string>(*service, "Packages/art.test/none.txt"), "");
}

TEST_F(ArtAddressableAssetsTest, ReadyActionsWaitForTheCatalogsAndRunOnceInOrder) {
    const fs::path extra = ContentServer::WriteLocalCatalog(temp.Path() / "extra", "extra",
                                                            {{"Packages/x/a.txt", AssetType::Text, "a", ""}});
    // The fixture has already brought the catalogs up; the reset puts the service back to not
    // ready, so that the next actions have to wait.
    ArtAddressableAssetsService::ResetForTests();
    std::vector<int> ran;
    ArtAddressableAssetsService::Ready([&ran] { ran.push_back(1); });
    // A null action is accepted and leaves no trace: the list below is still exactly 1, 2.
    ArtAddressableAssetsService::Ready(nullptr);
    ArtAddressableAssetsService::Ready([&ran] { ran.push_back(2); });
    // The extra catalog is named by path at construction, and the pump runs until the service
    // reports ready, by which time the waiting actions have run.
    ArtAddressableAssetsService withCatalog({extra.string()});
    ASSERT_TRUE(Pump([] { return ArtAddressableAssetsService::IsReady(); }));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(withCatalog.Has<std::string>("Packages/x/a.txt"));
    // Once ready, an action runs inside the call itself; 3 is expected with no pump in between.
    ArtAddressableAssetsService::Ready([&ran] { ran.push_back(3); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace

namespace {

// With no holder and no Add, the reference table has no entry for this instance, so the catalog
// load can only come back through the destruction of the object itself.
TEST_F(ArtAddressableAssetsTest, AViewInstanceDestroyedDirectlyGivesItsLoadBackToo) {
    auto made = Get<engine::GameObject>(*service, kPopup, nullptr);
    ASSERT_NE(made.asset, nullptr) << made.Error();
    const int loaded = ContentCatalogs::LoadedAssetCount();
    const engine::catalog::LocationPtr location = PopupLocation();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 1);
    // As a logic closing its view does: no release through the references.
    DestroyNow(made.asset);
    // One load was counted before, so it must fall from 1 to 0, just as after a last release.
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 0);
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), loaded - 1);
}

}  // namespace
