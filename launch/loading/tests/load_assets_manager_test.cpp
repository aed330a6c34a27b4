// The launch's preload of pooled views and the common atlas, and the atlases loaded by name.
#include "launch/loading/load_assets_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/content_server.h"
#include "engine/testing/local_http_server.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/view/component_registry.h"
#include "launch/loading/load_asset_path.h"
#include "launch/loading/sprite_atlas_loader.h"
#include "launch/loading/tests/loading_fixture.h"
#include "ui_binding/assets/art_addressable_res_path.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"

namespace {

using ArtAddressableImage::ArtAddressableResPath;
using Corvane::Assets::LoadAssetMeta;
using Corvane::Assets::LoadAssetPath;
using Corvane::Assets::LoadAssetsManager;
using Corvane::Assets::SpriteAtlasLoader;
using Infrastructure::Recyclable::RecyclableGameObjectManager;
using Infrastructure::Recyclable::RecyclableMono;
using Infrastructure::Recyclable::RecyclableOriginal;
using Infrastructure::Recyclable::RecyclablePoolName;
using Infrastructure::Recyclable::RecyclableType;
using loadingtest::AssetType;

// A poolable component with empty hooks, since these tests look only at pool counts and names. The
// view text refers to it by the string "TipsMono", and GetPoolId is what ties a view carrying it
// to TileTipsPool.
class TipsMono : public RecyclableMono {
public:
    RecyclablePoolName GetPoolId() const override { return RecyclablePoolName::TileTipsPool; }
    void OnRecyclableFetched() override {}
    void OnRecyclableRecycled() override {}
    void OnRecyclableDestroy() override {}
};

// kTips is shipped with the TipsMono component and kPlain without one, so the pair shows both a
// view that gets a pool and one that does not.
const std::string kTips = LoadAssetPath::TileTipsPrefab;
const std::string kPlain = LoadAssetPath::PropMagnetPrefab;
const std::string kCommon = ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common;

// Ships two views and the common atlas in a local catalog, so a preload here needs no server. Init
// below drives the preload and Idle reads its effect on the pool.
class LoadAssetsManagerTest : public loadingtest::LoadingTest {
protected:
    void SetUp() override {
        LoadingTest::SetUp();
        // The view text names its component by string, so the class has to be registered under
        // that same string before a test loads the view.
        engine::view::ComponentRegistry::Register<TipsMono>("TipsMono", {});
        Ship({{kTips, AssetType::View,
               R"({"format": 1, "root": {"name": "TileTips", "components": [{"type": "TipsMono"}]}})", ""},
              {kPlain, AssetType::View, R"({"format": 1, "root": {"name": "Magnet"}})", ""},
              Atlas(kCommon, {"star", "coin"})});
    }
    void TearDown() override {
        // The registry is class-wide and is not among the things LoadingTest::ResetAll clears, so
        // it is reset here.
        engine::view::ComponentRegistry::ResetForTests();
        LoadingTest::TearDown();
    }

    // Runs Init to its callback; the failure it reported.
    std::exception_ptr Init(std::vector<LoadAssetMeta> metas) {
        // The optional tells "not called back yet" from "called back with a null failure", which a
        // bare exception_ptr could not.
        std::optional<std::exception_ptr> answer;
        int calls = 0;
        LoadAssetsManager::Instance().Init(std::move(metas), [&](std::exception_ptr failure) {
            ++calls;
            answer = failure;
        });
        EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
        // The extra frames give a wrong second callback time to arrive before the calls are
        // counted.
        engine_->RunFrames(3);
        EXPECT_EQ(calls, 1);
        // After a timeout this returns null, which reads like success, but the expectation on Pump
        // has already failed the test by then.
        return answer.value_or(nullptr);
    }

    // A pool that does not exist and a pool with nothing idle both give 0. A test that must tell
    // them apart asks IsPoolExist as well.
    static std::size_t Idle(RecyclablePoolName name) {
        auto* pool = RecyclableGameObjectManager::Instance()->TryGetPool(name);
        return pool ? pool->IdleCount() : 0;
    }
};

TEST_F(LoadAssetsManagerTest, WithoutMetasOnlyTheCommonAtlasLoadsAndLaterSpritesComeFromIt) {
    // 0 means the atlas is in the catalog but nobody holds it; Holds would give -1 if the catalog
    // did not know it.
    EXPECT_EQ(Holds(kCommon, AssetType::SpriteAtlas), 0);
    std::optional<int> heldAtCallback;
    bool called = false;
    LoadAssetsManager::Instance().Init({}, [&](std::exception_ptr failure) {
        EXPECT_EQ(failure, nullptr);
        // Read inside the callback, so the check is that the atlas is already held when the
        // preload reports, not some frames later.
        heldAtCallback = Holds(kCommon, AssetType::SpriteAtlas);
        called = true;
    });
    ASSERT_TRUE(Pump([&] { return called; }));
    EXPECT_EQ(heldAtCallback, 1);
    // With no metas there is nothing to make views from, so neither the view nor its pool may
    // appear, although the catalog has the view.
    EXPECT_EQ(LoadAssetsManager::Instance().GetGameObjectByPath(kTips), nullptr);
    EXPECT_FALSE(RecyclableGameObjectManager::Instance()->IsPoolExist(RecyclablePoolName::TileTipsPool));

    // Served from the kept atlas, within the call and without a new hold.
    std::shared_ptr<engine::ui::Sprite> star;
    bool answered = false;
    engine_->RunFrames(1);
    auto& manager = LoadAssetsManager::Instance();
    // No Pump follows: the answer must come before StartCoroutine returns, which is why `answered`
    // is checked right after it.
    QxFramework::CoroutineUtil::StartCoroutine(
        manager.GetSpriteByAtlasNameAndName(kCommon, "star", [&](std::exception_ptr error, auto sprite) {
            EXPECT_EQ(error, nullptr);
            star = sprite;
            answered = true;
        }));
    EXPECT_TRUE(answered);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->Name(), "star");
    // Still the single hold taken by the preload; a second load of the atlas for this sprite would
    // have made it 2.
    EXPECT_EQ(Holds(kCommon, AssetType::SpriteAtlas), 1);
}

// The warm count by "init_asset_loading_preload_type".
struct WarmCase {
    // One setting value and the idle count it must lead to. The metas in the test ask for 4 and 2,
    // so the count shows which of the two numbers was used.
    const char* name;
    const char* preloadType;  // null: not configured
    std::size_t idle;
};

class LoadAssetsManagerWarmTest : public LoadAssetsManagerTest,
                                  public ::testing::WithParamInterface<WarmCase> {};

TEST_P(LoadAssetsManagerWarmTest, MakesThePoolOnceAndWarmsItByTheSetting) {
    // The text is a header row, a type row, a row of dashes and then the setting. The same value
    // goes into all five value columns, so the result does not depend on which column the client
    // reads.
    if (GetParam().preloadType)
        tables_->SetTableText(
            "config_client_game",
            std::string("Key,Value,U0_0,U1_0,U2_0,U0_2\nstring,string,string,string,string,string\n"
                        "-,-,-,-,-,-\ninit_asset_loading_preload_type,") +
                GetParam().preloadType + "," + GetParam().preloadType + "," + GetParam().preloadType + "," +
                GetParam().preloadType + "," + GetParam().preloadType + "\n");
    // Both metas name this type, though the view at kPlain does not carry it; that mismatch is
    // what the second half of the test is about.
    const auto type = RecyclableType::Of<TipsMono>();
    // The last two numbers differ on purpose. With the setting at "1" the pool is warmed to 2;
    // with "2" or no setting it is warmed to 4.
    EXPECT_EQ(Init({{kTips, type, 10, 4, 2}, {kPlain, type, 10, 4, 2}}), nullptr);
    EXPECT_NE(LoadAssetsManager::Instance().GetGameObjectByPath(kTips), nullptr);
    EXPECT_EQ(Idle(RecyclablePoolName::TileTipsPool), GetParam().idle);
    EXPECT_EQ(LoadAssetsManager::Instance().GetPoolName(kTips), RecyclablePoolName::TileTipsPool);
    // A view without the poolable component gets no pool; its name reads as the first pool.
    EXPECT_NE(LoadAssetsManager::Instance().GetGameObjectByPath(kPlain), nullptr);
    // GetPoolName answers TileViewPool for kPlain even though no such pool was made, so a name
    // alone does not prove a pool. Code that needs the pool has to ask whether it exists.
    EXPECT_FALSE(RecyclableGameObjectManager::Instance()->IsPoolExist(RecyclablePoolName::TileViewPool));
    EXPECT_EQ(LoadAssetsManager::Instance().GetPoolName(kPlain), RecyclablePoolName::TileViewPool);
}

// "absent" and "other" expect the same 4, which pins down that only "1" selects the lower count
// and that an unset value is not an error.
INSTANTIATE_TEST_SUITE_P(PreloadType, LoadAssetsManagerWarmTest,
                         ::testing::Values(WarmCase{"absent", nullptr, 4}, WarmCase{"low", "1", 2},
                                           WarmCase{"other", "2", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadAssetsManagerTest, AnExistingPoolIsNamedButNotMadeOrWarmedAgain) {
    auto* pools = RecyclableGameObjectManager::Instance();
    // The pool is made by hand from a function that creates objects, so it exists before the
    // preload has loaded any view.
    ASSERT_TRUE(pools->InitObjectPool(RecyclableOriginal(RecyclablePoolName::TileTipsPool,
                                                         [](engine::GameObject* parent) {
                                                             auto* made = engine::GameObject::Create("made");
                                                             made->SetParent(parent);
                                                             return made;
                                                         }),
                                      RecyclableType::Of<TipsMono>(), 10, false));
    // One idle object is a count the preload would not produce itself: its meta asks for 6 in both
    // places, whatever the setting.
    pools->WarmObjectPool(RecyclablePoolName::TileTipsPool, 1);
    EXPECT_EQ(Init({{kTips, RecyclableType::Of<TipsMono>(), 10, 6, 6}}), nullptr);
    // Still 1, so the preload left the pool as it found it. Warming it again would have raised the
    // count.
    EXPECT_EQ(Idle(RecyclablePoolName::TileTipsPool), 1u);
    // The name is recorded for the path all the same, because callers look up the pool by path
    // whether or not the preload made it.
    EXPECT_EQ(LoadAssetsManager::Instance().GetPoolName(kTips), RecyclablePoolName::TileTipsPool);
}

TEST_F(LoadAssetsManagerTest, AFailedViewStillCallsBackWithTheFailureAfterTheRest) {
    const auto type = RecyclableType::Of<TipsMono>();
    // The missing view stands first, so the test also shows that a failure early in the list does
    // not stop the entries after it.
    const std::exception_ptr failure =
        Init({{"Packages/art.addressable.image/Assets/Prefab/Missing.prefab", type, 10, 3, 3},
              {kTips, type, 10, 3, 3}});
    EXPECT_NE(failure, nullptr);
    EXPECT_TRUE(
        LoggedWith("LoadAssetsManager view Packages/art.addressable.image/Assets/Prefab/Missing.prefab"));
    // The good view got its pool and its full warm count, and the atlas below is held, in spite of
    // the reported failure.
    EXPECT_EQ(Idle(RecyclablePoolName::TileTipsPool), 3u);
    EXPECT_EQ(Holds(kCommon, AssetType::SpriteAtlas), 1);
}

// The views and the atlas from a download server: a load held up does not hold up the others,
// which start at once; the preload calls back once the held one has ended too.
class LoadAssetsManagerDownloadTest : public loadingtest::LoadingTest {
protected:
    void SetUp() override {
        LoadingTest::SetUp();
        engine::view::ComponentRegistry::Register<TipsMono>("TipsMono", {});
        // An empty shipped catalog still initialises the asset system, and it leaves the server's
        // catalog as the one place where the assets can be found.
        Ship({});
        server_.Add(kTips, AssetType::View,
                    R"({"format": 1, "root": {"name": "TileTips", "components": [{"type": "TipsMono"}]}})");
        server_.Add(kPlain, AssetType::View, R"({"format": 1, "root": {"name": "Magnet"}})");
        server_.Add(
            kCommon, AssetType::SpriteAtlas,
            R"({"name": "common", "texture": "common.png", "sprites": [{"name": "star", "rect": [0, 0, 1, 1]}]})",
            {{"common.png", Png(1, 1)}});
        // Publishing comes after the three Add calls and before the catalog is requested, so that
        // the catalog lists all of them.
        server_.Publish("art");
        bool loaded = false;
        QxFramework::CoroutineUtil::StartCoroutine(Corvane::Assets::SnapAddressable::LoadContentCatalogAsync(
            server_.CatalogUrl("art"), "Snap", [&](std::exception_ptr error, engine::catalog::LocatorPtr) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                loaded = true;
            }));
        // The tests look assets up by key, which works only once this catalog is in; without it
        // the setup stops here.
        ASSERT_TRUE(Pump([&] { return loaded; }));
    }
    void TearDown() override {
        // A test that ended early may leave a reply held. It is let go first, so that no download
        // is still stalled while the engine is torn down.
        server_.Http().ReleaseStalls();
        engine::view::ComponentRegistry::ResetForTests();
        LoadingTest::TearDown();
    }

    // Outlives TearDown, which still needs it to release the stalls.
    corvane::testing::ContentServer server_;
};

TEST_F(LoadAssetsManagerDownloadTest, AHeldUpLoadHoldsUpNoOtherAndTheCallbackWaitsForIt) {
    // The reply carries the real bundle bytes, so the load succeeds once it is released. A stall
    // after 0 bytes holds it back before any of the body is sent.
    corvane::testing::CannedReply held;
    held.body = server_.BundleBytes(kTips);
    held.stallAfterBytes = 0;
    server_.Http().Serve(server_.BundlePath(kTips), held);

    const auto type = RecyclableType::Of<TipsMono>();
    std::optional<std::exception_ptr> answer;
    LoadAssetsManager::Instance().Init({{kTips, type, 10, 2, 2}, {kPlain, type, 10, 2, 2}},
                                       [&](std::exception_ptr failure) { answer = failure; });
    // All three must be true at the same moment: the held request has reached the server, the
    // other view is there and the atlas is held. Loads run one after another would never get past
    // the held one.
    EXPECT_TRUE(Pump([&] {
        return server_.BundleRequests(kTips) == 1 &&
               LoadAssetsManager::Instance().GetGameObjectByPath(kPlain) &&
               Holds(kCommon, AssetType::SpriteAtlas) == 1;
    })) << "the other loads waited for the held one";
    // Time for a callback that did not wait for the held view to show itself.
    engine_->RunFrames(3);
    EXPECT_FALSE(answer.has_value());

    server_.Http().ReleaseStalls();
    ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
    // A null failure and two pooled objects show that the delayed view was finished like any
    // other, not given up.
    EXPECT_EQ(*answer, nullptr);
    EXPECT_EQ(
        RecyclableGameObjectManager::Instance()->TryGetPool(RecyclablePoolName::TileTipsPool)->IdleCount(),
        2u);
}

// The catalog keys end in ".spriteatlas" while the tests ask the loader for "Atlases/a"; the
// loader works with the name without the extension, and Holds needs the full key.
class SpriteAtlasLoaderTest : public loadingtest::LoadingTest {
protected:
    void SetUp() override {
        LoadingTest::SetUp();
        Ship({Atlas("Atlases/a.spriteatlas", {"x"}), Atlas("Atlases/b.spriteatlas", {"y"}),
              Atlas("Atlases/c.spriteatlas", {"z"})});
    }
};

TEST_F(SpriteAtlasLoaderTest, PreloadCallsBackOnceAfterTheLastAtlasFailedOnesIncluded) {
    // Each callback adds an entry, so comparing with a one-element list checks the failure and the
    // number of calls together.
    std::vector<std::exception_ptr> answers;
    std::vector<bool> allLoadedAtAnswer;
    // Evaluated inside the callback, which shows that all three atlases were there when it ran and
    // not merely by the end of the test.
    auto loaded = [] {
        return SpriteAtlasLoader::GetLoadedSpriteAtlas("Atlases/a") &&
               SpriteAtlasLoader::GetLoadedSpriteAtlas("Atlases/b") &&
               SpriteAtlasLoader::GetLoadedSpriteAtlas("Atlases/c");
    };
    SpriteAtlasLoader::Instance().PreloadSpriteAtlas({"Atlases/a", "Atlases/b", "Atlases/c"},
                                                     [&](std::exception_ptr failure) {
                                                         answers.push_back(failure);
                                                         allLoadedAtAnswer.push_back(loaded());
                                                     });
    ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
    engine_->RunFrames(3);
    EXPECT_EQ(answers, (std::vector<std::exception_ptr>{nullptr}));
    EXPECT_EQ(allLoadedAtAnswer, (std::vector<bool>{true}));
    EXPECT_EQ(SpriteAtlasLoader::GetLoadedSpriteAtlas("Atlases/b")->GetSprite("y")->Name(), "y");

    // A missing atlas ends its request too, with the failure.
    answers.clear();
    // "Atlases/a" is still loaded from the first request, so the failure can come only from the
    // missing name, and one good atlas must not hide it.
    SpriteAtlasLoader::Instance().PreloadSpriteAtlas(
        {"Atlases/none", "Atlases/a"}, [&](std::exception_ptr failure) { answers.push_back(failure); });
    ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
    engine_->RunFrames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0], nullptr);
    EXPECT_EQ(SpriteAtlasLoader::GetLoadedSpriteAtlas("Atlases/none"), nullptr);

    // An empty list has nothing to wait for and must answer within the call: no frame runs before
    // the check. `empty` turns true only if the failure is null.
    bool empty = false;
    SpriteAtlasLoader::Instance().PreloadSpriteAtlas({},
                                                     [&](std::exception_ptr failure) { empty = !failure; });
    EXPECT_TRUE(empty);

    // Unloading gives the load back.
    EXPECT_EQ(Holds("Atlases/c.spriteatlas", AssetType::SpriteAtlas), 1);
    SpriteAtlasLoader::UnloadSpriteAtlas("Atlases/c");
    EXPECT_EQ(SpriteAtlasLoader::GetLoadedSpriteAtlas("Atlases/c"), nullptr);
    // 0 and not -1: the catalog still knows the atlas, only its hold is gone, so it can be loaded
    // again.
    EXPECT_EQ(Holds("Atlases/c.spriteatlas", AssetType::SpriteAtlas), 0);
}

}  // namespace
