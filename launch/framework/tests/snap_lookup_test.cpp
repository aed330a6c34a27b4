/*
 * Exercises asset lookup and loading on top of the engine's content catalogs, from choosing among
 * the locations of one key to loads shared by several callers. The fixture ships a local catalog,
 * publishes another on a test server and drives the asynchronous routines frame by frame until
 * their callbacks have reported. A lookup turns a key into an info with one location per catalog
 * listing it, and loading, preloading, instantiating and scene opening then work from that info.
 * Later tests cover operations by key, waiting for a package, binding sprite atlases to their
 * catalog and the single-flight loaders that keep a result. Order matters throughout: catalogs
 * must be registered before a lookup can find their keys, and their order decides the order of the
 * locations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "engine/behaviour.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/testing/content_server.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/view/view_asset.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "launch/framework/assets/snap_asset_location.h"
#include "launch/framework/assets/snap_loading.h"
#include "launch/framework/tests/asset_layer_fixture.h"
#include "testing/files.h"

namespace {

namespace fs = std::filesystem;
namespace catalog = engine::catalog;
using catalog::AssetType;
using catalog::ContentCatalogs;
using catalog::SettingsAsset;
using catalog::TextAsset;
using Corvane::Assets::ErrorMessage;
using Corvane::Assets::Snap;
using Corvane::Assets::SnapAddressable;
using Corvane::Assets::SnapAssetInfo;
using Corvane::Assets::SnapAssetInfoLoading;
using Corvane::Assets::SnapAssetLoading;
using Corvane::Assets::SnapAssetLocation;
using Corvane::Assets::SnapAssetLocationType;
using Corvane::Assets::SnapLoading;
using corvane::testing::ContentServer;
using Kind = SnapAssetLocationType;
using ::testing::ElementsAre;

// The location carries no bundles and points to a path that is not meant to exist. It serves tests
// that depend on the kind and size of an entry, not tests that load from it.
catalog::LocationPtr FakeLocation(const std::string& key) {
    return std::make_shared<const catalog::ResourceLocation>(
        key, AssetType::Text, "/nowhere/" + key, nullptr,
        std::vector<std::shared_ptr<const catalog::BundleInfo>>{}, "fake");
}

// The root's name is what the instantiation tests compare with the name of the object they get
// back.
const char* kPanelView =
    R"({"format": 1, "root": {"name": "Panel", "active": true, "children": [{"name": "Child"}]}})";

// The catalogs start empty and the folders are the test's own.
class SnapLookupTest : public assettest::AssetLayerTest {
protected:
    // Loads the server's published catalog as a download of this run.
    catalog::LocatorPtr Download(const std::string& name) {
        // Both locals are captured by reference, so the routine has to finish inside this
        // function, which Run is checked for. A failed download gives a test failure and leaves
        // the returned locator to the caller's own null check.
        catalog::LocatorPtr locator;
        std::exception_ptr error;
        EXPECT_TRUE(Run(SnapAddressable::LoadContentCatalogAsync(
            server_.CatalogUrl(name), "", [&](std::exception_ptr e, catalog::LocatorPtr l) {
                error = e;
                locator = l;
            })));
        EXPECT_EQ(ErrorMessage(error), "");
        return locator;
    }

    // Returns null when the key is not found, so the separate flag is needed to tell a callback
    // that reported null from one that was never called. The error text is passed out only if
    // asked for, and it is empty on success.
    template <class T>
    std::shared_ptr<SnapAssetInfo<T>> Lookup(const std::string& key, std::string* error = nullptr) {
        std::shared_ptr<SnapAssetInfo<T>> info;
        bool called = false;
        EXPECT_TRUE(Run(SnapAddressable::GetAssetInfo<T>(
            key, [&](std::shared_ptr<SnapAssetInfo<T>> i, std::exception_ptr e) {
                called = true;
                info = i;
                if (error) *error = ErrorMessage(e);
            })));
        EXPECT_TRUE(called);
        return info;
    }
    // Takes the info by reference and runs the load to its end before returning, so the caller's
    // info outlives the routine. It can be called repeatedly on one info, which is how a test sees
    // the choice of location change after a preload.
    template <class T>
    std::shared_ptr<T> LoadFrom(SnapAssetInfo<T>& info, std::string* error = nullptr) {
        std::shared_ptr<T> asset;
        EXPECT_TRUE(Run(info.LoadAssetAsync([&](std::exception_ptr e, std::shared_ptr<T> a) {
            asset = a;
            if (error) *error = ErrorMessage(e);
        })));
        return asset;
    }

    // GoogleTest builds a new fixture for each test, so the request counts compared below belong
    // to a single test.
    ContentServer server_;
};

// --- Choices of an info, from its entries alone -------------------------------------------

struct Entry {
    // The size is the number of bytes still to be downloaded, so 0 means that the content is
    // already on the device.
    Kind kind;
    std::int64_t size;
};
// One row of the table: the entries of an info in catalog order, then the answers expected from
// it. Indexes point into the entries, which lets a row name the exact location and not just its
// kind.
struct ChoiceCase {
    const char* name;
    std::vector<Entry> entries;
    int chosen;  // index, -1: none
    bool loaded;
    bool needsPreload;
    std::int64_t downloadSize;
    int local;   // index of Location(), -1: none
    int remote;  // index of RemoteLocation(), -1: none
};

// Each entry gets its own location object, with keys k0, k1 and so on, so that two entries of the
// same kind can still be told apart by pointer.
SnapAssetInfo<TextAsset> MakeInfo(const std::vector<Entry>& entries) {
    std::vector<SnapAssetLocation> locations;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        locations.emplace_back(entries[i].kind, FakeLocation("k" + std::to_string(i)), nullptr,
                               entries[i].size);
    }
    return SnapAssetInfo<TextAsset>("k", std::move(locations));
}

TEST(SnapAssetInfoChoice, TableOfEntries) {
    // Loading and downloading follow different rules, which the rows keep apart. In the row with
    // Remote 300, Remote 0 and Cache 200, the chosen entry is index 1, the last one with nothing
    // missing. The download size is nevertheless 300 and a preload is due, because those answers
    // come from the first remote entry. When no entry is complete the choice falls back to an
    // incomplete one, and the info then counts as not loaded.
    const std::vector<ChoiceCase> cases = {
        {"shipped and downloaded, both on the device: the downloaded one",
         {{Kind::Local, 0}, {Kind::Remote, 0}},
         1,
         true,
         false,
         0,
         0,
         1},
        {"downloaded still missing bytes: the shipped one, yet a preload is due",
         {{Kind::Local, 0}, {Kind::Remote, 500}},
         0,
         true,
         true,
         500,
         0,
         1},
        {"only a download missing bytes: that one, nothing loaded",
         {{Kind::Remote, 500}},
         0,
         false,
         true,
         500,
         -1,
         0},
        {"stored copy on the device beats a later download missing bytes",
         {{Kind::Cache, 0}, {Kind::Remote, 500}},
         0,
         true,
         true,
         500,
         -1,
         1},
        {"stored copy missing bytes counts for nothing", {{Kind::Cache, 200}}, 0, false, false, 0, -1, -1},
        {"the last entry on the device wins; size is the first remote's",
         {{Kind::Remote, 300}, {Kind::Remote, 0}, {Kind::Cache, 200}},
         1,
         true,
         true,
         300,
         -1,
         0},
        {"no entries", {}, -1, false, false, 0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = MakeInfo(c.entries);
        const SnapAssetLocation* chosen = info.GetAssetLocation();
        if (c.chosen < 0) {
            EXPECT_EQ(chosen, nullptr);
        } else {
            // Compares addresses, not contents: the info must return a pointer into its own list,
            // which is valid only as long as that info lives.
            EXPECT_EQ(chosen, &info.Locations()[c.chosen]);
        }
        EXPECT_EQ(info.IsLoaded(), c.loaded);
        EXPECT_EQ(info.IsNeedsPreload(), c.needsPreload);
        EXPECT_EQ(info.DownloadSize(), c.downloadSize);
        // These two look at the kind alone. A shipped entry is returned even when a downloaded one
        // is chosen, and a stored copy counts as neither, which is why the rows with only a Cache
        // entry expect null for both.
        EXPECT_EQ(info.Location(), c.local < 0 ? nullptr : info.Locations()[c.local].Location());
        EXPECT_EQ(info.RemoteLocation(), c.remote < 0 ? nullptr : info.Locations()[c.remote].Location());
    }
}

// --- Operations of an info without catalogs ------------------------------------------------

TEST_F(SnapLookupTest, AnInfoWithoutLocationsReportsNotFoundLocation) {
    SnapAssetInfo<TextAsset> text("Assets/none.txt", {});
    // The strings start with a text no operation reports, and the scene starts filled, so a
    // callback that is skipped or does not clear the scene makes the checks fail.
    std::string loadError = "not called", instantiateError = "not called", sceneError = "not called";
    engine::GameObject* made = nullptr;
    std::optional<catalog::SceneInstance> scene = catalog::SceneInstance{};
    ASSERT_TRUE(Run(text.LoadAssetAsync(
        [&](std::exception_ptr e, std::shared_ptr<TextAsset>) { loadError = ErrorMessage(e); })));
    ASSERT_TRUE(Run(text.InstantiateAsync(
        [&](std::exception_ptr e, engine::GameObject* o) {
            instantiateError = ErrorMessage(e);
            made = o;
        },
        nullptr)));
    ASSERT_TRUE(Run(text.LoadSceneAsync(
        [&](std::exception_ptr e, std::optional<catalog::SceneInstance> s) {
            sceneError = ErrorMessage(e);
            scene = s;
        },
        engine::LoadSceneMode::Additive)));
    EXPECT_EQ(loadError, "not found location Assets/none.txt");
    EXPECT_EQ(instantiateError, "not found location Assets/none.txt");
    EXPECT_EQ(sceneError, "not found location Assets/none.txt");
    EXPECT_EQ(made, nullptr);
    EXPECT_FALSE(scene.has_value());
}

TEST_F(SnapLookupTest, PreloadWithNothingToDownloadStillReportsAtOnce) {
    // No remote entry, and a last remote entry with nothing missing (an earlier one's bytes do
    // not count): nothing is downloaded, and the caller hears so in the first step.
    for (const auto& entries : std::vector<std::vector<Entry>>{
             {{Kind::Local, 0}}, {}, {{Kind::Remote, 700}, {Kind::Local, 0}, {Kind::Remote, 0}}}) {
        auto info = std::make_shared<SnapAssetInfo<TextAsset>>(MakeInfo(entries));
        int calls = 0;
        std::exception_ptr error = std::make_exception_ptr(std::runtime_error("not called"));
        // The handle is inspected without pumping any frames, so the routine must end and report
        // within its start. In the third list the last remote entry has 0 bytes missing, so the
        // 700 of the first one do not cause a download.
        auto handle = Start(info->PreloadAssetAsync([&](std::exception_ptr e) {
            ++calls;
            error = e;
        }));
        EXPECT_FALSE(handle.Running());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ErrorMessage(error), "");
        if (!entries.empty()) {
            // The preload must not mark other entries as downloaded: in the third list the first
            // entry still has its 700 bytes missing afterwards.
            EXPECT_EQ(info->Locations().front().DownloadSize(), entries.front().size);
        }
    }
}

// --- Resolution against real catalogs -------------------------------------------------------

TEST_F(SnapLookupTest, ShippedAndDownloadedListingsGiveTwoLocationsInCatalogOrder) {
    // Shipping first and downloading second fixes the order of the catalogs, so the shipped
    // listing becomes location 0 and the downloaded one location 1.
    Ship({{"Assets/Texts/hello.txt", AssetType::Text, "shipped", ""}});
    server_.Add("Assets/Texts/hello.txt", AssetType::Text, "downloaded");
    server_.Publish("remote");
    auto remote = Download("remote");
    ASSERT_NE(remote, nullptr);

    auto info = Lookup<TextAsset>("Assets/Texts/hello.txt");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Key(), "Assets/Texts/hello.txt");
    ASSERT_EQ(info->Locations().size(), 2u);
    const auto& shipped = info->Locations()[0];
    const auto& downloaded = info->Locations()[1];
    EXPECT_EQ(shipped.Type(), Kind::Local);
    EXPECT_EQ(shipped.DownloadSize(), 0);
    EXPECT_EQ(shipped.Locator(), ContentCatalogs::Locators().front());
    EXPECT_EQ(downloaded.Type(), Kind::Remote);
    EXPECT_EQ(downloaded.Locator(), remote);
    // Nothing of the bundle is on the device yet, so the missing size equals the whole bundle as
    // the server holds it.
    EXPECT_EQ(downloaded.DownloadSize(),
              static_cast<std::int64_t>(server_.BundleBytes("Assets/Texts/hello.txt").size()));
    EXPECT_TRUE(info->IsLoaded());
    EXPECT_TRUE(info->IsNeedsPreload());
    EXPECT_EQ(info->RemoteLocator(), remote);

    // While the download is missing the shipped bytes load; after the preload the downloaded ones.
    auto before = LoadFrom(*info);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->Text(), "shipped");
    // Starts with a placeholder error, because a null exception pointer means success and would
    // hide a callback that never ran.
    std::exception_ptr preloadError = std::make_exception_ptr(std::runtime_error("not called"));
    ASSERT_TRUE(Run(info->PreloadAssetAsync([&](std::exception_ptr e) { preloadError = e; })));
    EXPECT_EQ(ErrorMessage(preloadError), "");
    // The preload updates the size inside the same info. With 0 bytes missing the remote entry
    // becomes the last complete one, so the choice moves from index 0 to index 1 without a new
    // lookup.
    EXPECT_EQ(info->Locations()[1].DownloadSize(), 0);
    EXPECT_FALSE(info->IsNeedsPreload());
    EXPECT_EQ(info->GetAssetLocation(), &info->Locations()[1]);
    auto after = LoadFrom(*info);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Text(), "downloaded");
    // A single request shows that the first load used the shipped bytes without asking the server,
    // and that the load after the preload reused what had been fetched.
    EXPECT_EQ(server_.BundleRequests("Assets/Texts/hello.txt"), 1);
}

TEST_F(SnapLookupTest, StoredCopiesGiveCacheEntriesBetweenShippedAndDownloaded) {
    Ship({{"Assets/Texts/hello.txt", AssetType::Text, "shipped", ""}});
    server_.Add("Assets/Texts/hello.txt", AssetType::Text, "downloaded");
    server_.Publish("remote");
    // This first run is there for its side effect: it leaves a stored copy of the catalog for the
    // run that follows.
    Download("remote");
    // The next run: the stored copy loads first, the download is handed over and run.
    SnapAddressable::ResetForTests();
    // Both layers have to forget their catalogs to imitate a restart, while the stored copy has to
    // survive. The shipped catalog is registered again straight afterwards so that it stays in
    // front.
    ContentCatalogs::ResetForTests();
    Ship({{"Assets/Texts/hello.txt", AssetType::Text, "shipped", ""}});
    catalog::LocatorPtr stored, downloaded;
    engine::Routine handedOver;
    // With a stored copy present, the first callback receives the stored catalog and the actual
    // download arrives as a separate routine. The caller owns that routine and has to run it, and
    // the last callback then delivers the downloaded catalog.
    ASSERT_TRUE(Run(SnapAddressable::LoadContentCatalogAsync(
        server_.CatalogUrl("remote"), "", [&](std::exception_ptr, catalog::LocatorPtr l) { stored = l; },
        [&](engine::Routine r) { handedOver = std::move(r); },
        [&](std::exception_ptr, catalog::LocatorPtr l) { downloaded = l; })));
    ASSERT_NE(stored, nullptr);
    ASSERT_TRUE(handedOver);
    ASSERT_TRUE(Run(std::move(handedOver)));
    ASSERT_NE(downloaded, nullptr);

    auto info = Lookup<TextAsset>("Assets/Texts/hello.txt");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->Locations().size(), 3u);
    EXPECT_EQ(info->Locations()[0].Type(), Kind::Local);
    EXPECT_EQ(info->Locations()[1].Type(), Kind::Cache);
    EXPECT_EQ(info->Locations()[1].Locator(), stored);
    EXPECT_EQ(info->Locations()[2].Type(), Kind::Remote);
    EXPECT_EQ(info->Locations()[2].Locator(), downloaded);
    const auto bundle = static_cast<std::int64_t>(server_.BundleBytes("Assets/Texts/hello.txt").size());
    // Storing a catalog keeps the listing, not the content it lists. Both the stored and the
    // downloaded entry therefore still miss the whole bundle, and the choice falls on the shipped
    // entry with 0 bytes missing.
    EXPECT_EQ(info->Locations()[1].DownloadSize(), bundle);
    EXPECT_EQ(info->Locations()[2].DownloadSize(), bundle);
    EXPECT_EQ(info->GetAssetLocation(), &info->Locations()[0]);
}

TEST_F(SnapLookupTest, PreloadLooksOnlyAtTheLastRemoteEntry) {
    server_.Add("Assets/a.txt", AssetType::Text, "bytes");
    server_.Publish("remote");
    Download("remote");
    auto found = Lookup<TextAsset>("Assets/a.txt");
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->Locations().size(), 1u);
    // An earlier remote entry that could not be downloaded at all stays as it was.
    auto info = std::make_shared<SnapAssetInfo<TextAsset>>(
        "Assets/a.txt",
        std::vector<SnapAssetLocation>{{Kind::Remote, FakeLocation("Assets/a.txt"), nullptr, 500},
                                       found->Locations()[0]});
    std::exception_ptr error = std::make_exception_ptr(std::runtime_error("not called"));
    ASSERT_TRUE(Run(info->PreloadAssetAsync([&](std::exception_ptr e) { error = e; })));
    EXPECT_EQ(ErrorMessage(error), "");
    EXPECT_EQ(info->Locations()[0].DownloadSize(), 500);
    EXPECT_EQ(info->Locations()[1].DownloadSize(), 0);
    // The two answers read different entries: the info is loaded because the last entry is now
    // complete, yet a preload is still reported because the first remote entry keeps its 500
    // bytes.
    EXPECT_TRUE(info->IsLoaded());
    EXPECT_TRUE(info->IsNeedsPreload());
    EXPECT_EQ(server_.BundleRequests("Assets/a.txt"), 1);
}

TEST_F(SnapLookupTest, FailedPreloadKeepsTheBytesMissing) {
    server_.Add("Assets/a.txt", AssetType::Text, "bytes");
    server_.Publish("remote");
    // The catalog is published before the bundle is replaced, so the download of the catalog and
    // the lookup succeed and the failure is confined to the preload.
    server_.CorruptBundle("Assets/a.txt", "not a zip");
    Download("remote");
    auto info = Lookup<TextAsset>("Assets/a.txt");
    ASSERT_NE(info, nullptr);
    // Remembers the size from before the attempt. After a failure the same number has to be
    // reported, since otherwise the info would treat content that never arrived as present.
    const std::int64_t missing = info->DownloadSize();
    ASSERT_GT(missing, 0);
    std::exception_ptr error;
    ASSERT_TRUE(Run(info->PreloadAssetAsync([&](std::exception_ptr e) { error = e; })));
    EXPECT_NE(ErrorMessage(error), "");
    EXPECT_EQ(info->DownloadSize(), missing);
    EXPECT_FALSE(info->IsLoaded());
}

TEST_F(SnapLookupTest, LookupsFilterByTypeAndReportMissingKeys) {
    Ship({{"Assets/Texts/hello.txt", AssetType::Text, "hi", ""}});
    std::string error;
    EXPECT_EQ(Lookup<TextAsset>("Assets/Texts/absent.txt", &error), nullptr);
    EXPECT_EQ(error, "not found resource: Assets/Texts/absent.txt");
    // The key exists here but under another asset type. The lookup gives the same message as for
    // an absent key, so callers cannot tell the two situations apart by the text.
    EXPECT_EQ(Lookup<SettingsAsset>("Assets/Texts/hello.txt", &error), nullptr);
    EXPECT_EQ(error, "not found resource: Assets/Texts/hello.txt");
}

TEST_F(SnapLookupTest, PackageLookupBuildsTheKeyWithOneSeparator) {
    // The two keys differ in their separators. Joining "art.team" with "/Assets/UI/y" gives the
    // double slash of the second key, while "Assets/UI/y" gives a single slash and finds nothing.
    Ship({{"Packages/art.team/Assets/UI/x", AssetType::Text, "team", ""},
          {"Packages/art.team//Assets/UI/y", AssetType::Text, "double", "y.txt"}});
    std::shared_ptr<SnapAssetInfo<TextAsset>> info;
    std::string error;
    // Overwrites both results on every call, so a failed lookup clears the info left by the
    // previous one and the null check below is meaningful.
    auto keep = [&](std::shared_ptr<SnapAssetInfo<TextAsset>> i, std::exception_ptr e) {
        info = i;
        error = ErrorMessage(e);
    };
    ASSERT_TRUE(Run(Snap::GetAssetInfo<TextAsset>("art.team", "Assets/UI/x", keep)));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Key(), "Packages/art.team/Assets/UI/x");
    // Nothing is normalised: the path's own leading "/" stays.
    ASSERT_TRUE(Run(Snap::GetAssetInfo<TextAsset>("art.team", "/Assets/UI/y", keep)));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Key(), "Packages/art.team//Assets/UI/y");
    ASSERT_TRUE(Run(Snap::GetAssetInfo<TextAsset>("art.team", "Assets/UI/y", keep)));
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(error, "not found resource: Packages/art.team/Assets/UI/y");
}

// --- Operations by key -------------------------------------------------------------------------

TEST_F(SnapLookupTest, ByKeyOperationsWaitForACatalogInFlight) {
    Ship({});
    server_.Add("Packages/art.theme/Late.view", AssetType::View, kPanelView);
    server_.Publish("remote");
    const fs::path extra = ContentServer::WriteLocalCatalog(
        dir_ / "extra", "extra", {{"Assets/late.txt", AssetType::Text, "late", ""}});
    // Both catalog loads are started but not waited for. The assertion below makes sure the remote
    // one is still in flight, as the operations by key would otherwise have nothing to wait for.
    auto remote = Start(SnapAddressable::LoadContentCatalogAsync(server_.CatalogUrl("remote"), "", {}));
    auto local = Start(SnapAddressable::LoadContentCatalogAsync(extra.string(), "", {}));
    ASSERT_TRUE(remote.Running());

    std::shared_ptr<TextAsset> asset;
    std::string loadError = "not called";
    auto loading = Start(SnapAddressable::LoadAssetAsync<TextAsset>(
        "Assets/late.txt", [&](std::exception_ptr e, std::shared_ptr<TextAsset> a) {
            loadError = ErrorMessage(e);
            asset = a;
        }));
    engine::GameObject* made = nullptr;
    std::string makeError = "not called";
    auto making = Start(SnapAddressable::InstantiateAsync("Packages/art.theme/Late.view", nullptr,
                                                          [&](std::exception_ptr e, engine::GameObject* o) {
                                                              makeError = ErrorMessage(e);
                                                              made = o;
                                                          }));
    // Waits for the two operations by key, not for the catalog loads, since it is their job to
    // hold back until the catalogs they need are there.
    ASSERT_TRUE(Pump([&] { return !loading.Running() && !making.Running(); }));
    EXPECT_EQ(loadError, "");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Text(), "late");
    // The download-only view has its bundle fetched before it is made.
    EXPECT_EQ(makeError, "");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Panel");
    EXPECT_EQ(server_.BundleRequests("Packages/art.theme/Late.view"), 1);
}

TEST_F(SnapLookupTest, ByKeyOperationsReportAMissingKeyAfterOneMoreLook) {
    Ship({});
    std::vector<std::string> errors;
    // One recorder serves all four operations, whose callbacks differ only in their second
    // argument. Each Run finishes before the next begins, so the errors are collected in the order
    // of the calls.
    auto note = [&](std::exception_ptr e) { errors.push_back(ErrorMessage(e)); };
    ASSERT_TRUE(Run(SnapAddressable::LoadAssetAsync<TextAsset>(
        "a.txt", [&](std::exception_ptr e, std::shared_ptr<TextAsset>) { note(e); })));
    ASSERT_TRUE(Run(SnapAddressable::PreloadAssetAsync<TextAsset>("b.txt", note)));
    ASSERT_TRUE(Run(SnapAddressable::InstantiateAsync(
        "c.view", nullptr, [&](std::exception_ptr e, engine::GameObject*) { note(e); })));
    ASSERT_TRUE(Run(SnapAddressable::LoadSceneAsync(
        "d.scene", engine::LoadSceneMode::Additive,
        [&](std::exception_ptr e, std::optional<catalog::SceneInstance>) { note(e); })));
    EXPECT_THAT(errors, ElementsAre("not found resource: a.txt", "not found resource: b.txt",
                                    "not found resource: c.view", "not found resource: d.scene"));
}

TEST_F(SnapLookupTest, ByKeyPreloadOfLocalContentReports) {
    Ship({{"Assets/Texts/hello.txt", AssetType::Text, "hi", ""}});
    int calls = 0;
    std::string error = "not called";
    // Shipped content has nothing to download, but the caller must still be told. The counter also
    // catches a callback that reports twice.
    ASSERT_TRUE(Run(
        SnapAddressable::PreloadAssetAsync<TextAsset>("Assets/Texts/hello.txt", [&](std::exception_ptr e) {
            ++calls;
            error = ErrorMessage(e);
        })));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(error, "");
}

TEST_F(SnapLookupTest, ByKeyInstantiationMakesTheViewUnderItsParent) {
    Ship({{"Assets/Views/Panel.view", AssetType::View, kPanelView, ""}});
    auto* parent = engine::GameObject::Create("parent");
    engine::GameObject* made = nullptr;
    std::string error = "not called";
    ASSERT_TRUE(Run(SnapAddressable::InstantiateAsync("Assets/Views/Panel.view", parent,
                                                      [&](std::exception_ptr e, engine::GameObject* o) {
                                                          error = ErrorMessage(e);
                                                          made = o;
                                                      })));
    EXPECT_EQ(error, "");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Panel");
    // The view's root object itself hangs directly under the given parent, with no extra object in
    // between.
    EXPECT_EQ(made->Parent(), parent);
}

TEST_F(SnapLookupTest, ByKeySceneLoadOpensTheSceneAsset) {
    // Two roots are listed so that the test covers a scene whose content is more than its first
    // object.
    Ship({{"Assets/Scenes/Home.scene", AssetType::Scene,
           R"({"format": 1, "roots": [{"name": "HomeRoot"}, {"name": "Hud"}]})", ""}});
    std::optional<catalog::SceneInstance> scene;
    std::string error = "not called";
    ASSERT_TRUE(Run(
        SnapAddressable::LoadSceneAsync("Assets/Scenes/Home.scene", engine::LoadSceneMode::Additive,
                                        [&](std::exception_ptr e, std::optional<catalog::SceneInstance> s) {
                                            error = ErrorMessage(e);
                                            scene = s;
                                        })));
    EXPECT_EQ(error, "");
    ASSERT_TRUE(scene.has_value());
    ASSERT_NE(scene->scene, nullptr);
    EXPECT_NE(scene->scene->FindRoot("HomeRoot"), nullptr);
    EXPECT_NE(scene->scene->FindRoot("Hud"), nullptr);
}

TEST_F(SnapLookupTest, InstantiatingADownloadOnlyViewDownloadsItsBundleFirst) {
    Ship({});
    server_.Add("Assets/Views/Remote.view", AssetType::View, kPanelView);
    server_.Publish("remote");
    Download("remote");
    auto info = Lookup<engine::view::ViewAsset>("Assets/Views/Remote.view");
    ASSERT_NE(info, nullptr);
    // Confirms that the bundle is really absent beforehand. Without this the single request
    // expected below would say little about what the instantiation does.
    ASSERT_GT(info->DownloadSize(), 0);
    engine::GameObject* made = nullptr;
    std::string error = "not called";
    ASSERT_TRUE(Run(info->InstantiateAsync(
        [&](std::exception_ptr e, engine::GameObject* o) {
            error = ErrorMessage(e);
            made = o;
        },
        nullptr)));
    EXPECT_EQ(error, "");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Panel");
    // No preload was called, so this request came from the instantiation itself.
    EXPECT_EQ(server_.BundleRequests("Assets/Views/Remote.view"), 1);
}

TEST_F(SnapLookupTest, ByKeyInstantiationUnderAParentDestroyedMeanwhileFails) {
    Ship({});
    server_.Add("Assets/Views/Late.view", AssetType::View, kPanelView);
    server_.Publish("remote");
    auto loading = Start(SnapAddressable::LoadContentCatalogAsync(server_.CatalogUrl("remote"), "", {}));
    auto* parent = engine::GameObject::Create("parent");
    std::string error = "not called";
    engine::GameObject* made = nullptr;
    // The order is essential: the instantiation is started while the parent is alive and has to
    // wait for the catalog still loading. Destroying the parent only afterwards makes it disappear
    // during that wait, so the routine must check it again before making the view.
    auto making = Start(SnapAddressable::InstantiateAsync("Assets/Views/Late.view", parent,
                                                          [&](std::exception_ptr e, engine::GameObject* o) {
                                                              error = ErrorMessage(e);
                                                              made = o;
                                                          }));
    engine::Object::Destroy(parent);
    ASSERT_TRUE(Pump([&] { return !making.Running() && !loading.Running(); }));
    EXPECT_THAT(error, ::testing::HasSubstr("destroyed"));
    // A failure must not hand out an object, and the view must not silently be created without a
    // parent.
    EXPECT_EQ(made, nullptr);
}

// --- Waiting for a key's package ---------------------------------------------------------------

TEST_F(SnapLookupTest, WaitForAKeyWaitsForItsPackageOnly) {
    Ship({});
    // An empty key ends at once.
    EXPECT_FALSE(Start(SnapAddressable::WaitForLoadContentCatalog(std::string())).Running());
    // A key without package, nothing in flight: at once too.
    EXPECT_FALSE(Start(SnapAddressable::WaitForLoadContentCatalog(std::string("Assets/x.txt"))).Running());

    server_.Add("Packages/art.team/x.txt", AssetType::Text, "x");
    server_.Publish("team");
    auto waiting = Start(SnapAddressable::WaitForLoadContentCatalog(std::string("Packages/art.team/x.txt")));
    // Running a few frames shows that the wait does not give up because nothing is known about the
    // package yet. A key naming a package waits for its registration, unlike the key without one
    // above.
    engine_->RunFrames(3);
    EXPECT_TRUE(waiting.Running());  // nothing registered for art.team yet
    bool registered = false;
    // The callback sets the flag when the package's catalog arrives. As the flag is checked right
    // after the wait ends, it also shows that the waiter is not released before the callback has
    // run.
    Start(Snap::AddRemoteURL("art.team", server_.CatalogUrl("team"),
                             [&](std::exception_ptr, catalog::LocatorPtr l) { registered = l != nullptr; }));
    ASSERT_TRUE(Pump([&] { return !waiting.Running(); }));
    EXPECT_TRUE(registered);
}

// --- Binding a catalog's sprite atlases ---------------------------------------------------------

std::string AtlasIndex(const std::string& tag) {
    // For the tag "ui" this names the atlas "ui" and its texture "ui.png", so a texture file of
    // that name has to lie beside the index. The single sprite covers the whole 2 by 2 texture
    // used by these tests.
    return R"({"name": ")" + tag + R"(", "texture": ")" + tag +
           R"(.png", "sprites": [{"name": "dot", "rect": [0, 0, 2, 2]}]})";
}

// Adds shipped atlases to the lookup fixture and gives access to their reference counts, by which
// the tests recognise an atlas loaded twice.
class SnapAtlasBindingTest : public SnapLookupTest {
protected:
    void ShipAtlases(const std::vector<std::string>& tags, std::vector<ContentServer::LocalAsset> more = {}) {
        // Two by two pixels with four channels of one byte make the 16 bytes passed in.
        const std::string png = engine::ui::EncodePng(2, 2, std::vector<std::uint8_t>(16, 255));
        for (const auto& tag : tags) {
            more.push_back({"Atlases/" + tag + ".spriteatlas", AssetType::SpriteAtlas, AtlasIndex(tag), ""});
            // The texture is written to the shipped folder directly and is not listed as an asset
            // of its own, because the atlas index refers to it by file name.
            corvane::testing::WriteFile(dir_ / "shipped" / "Atlases" / (tag + ".png"), png);
        }
        Ship(more);
    }
    // Relies on the shipped catalog being the first one registered, so it has to be called after
    // Ship.
    catalog::LocatorPtr Shipped() { return ContentCatalogs::Locators().front(); }
    // The lookup made here resolves the key without loading it, so it does not add to the count it
    // reads. A key that is not found gives -1, which differs from a known atlas with no
    // references.
    int Refs(const std::string& key) {
        auto info = Lookup<engine::ui::SpriteAtlas>(key);
        return info ? ContentCatalogs::ReferenceCount(info->GetAssetLocation()->Location()) : -1;
    }
};

TEST_F(SnapAtlasBindingTest, BindingTwiceLoadsEachAtlasOnceAndRegistersItByTag) {
    ShipAtlases({"ui", "tiles"});
    ASSERT_TRUE(Run(SnapAddressable::LoadSpriteAtlasByLocator(Shipped())));
    ASSERT_TRUE(Run(SnapAddressable::LoadSpriteAtlasByLocator(Shipped())));
    const auto& bound = SnapAddressable::SpriteAtlasSetByLocator().at(Shipped()->LocatorId());
    ASSERT_EQ(bound.size(), 2u);
    ASSERT_EQ(SnapAddressable::SpriteAtlasSetByTag().count("ui"), 1u);
    ASSERT_EQ(SnapAddressable::SpriteAtlasSetByTag().at("ui").size(), 1u);
    // Both tables must hold the same atlas object: one finds it by catalog and key, the other by
    // its tag.
    EXPECT_EQ(*SnapAddressable::SpriteAtlasSetByTag().at("ui").begin(), bound.at("Atlases/ui.spriteatlas"));
    // A count of 1 after two bindings shows that the second one found the atlases already bound
    // and took no further reference.
    EXPECT_EQ(Refs("Atlases/ui.spriteatlas"), 1);
    EXPECT_EQ(Refs("Atlases/tiles.spriteatlas"), 1);
}

TEST_F(SnapAtlasBindingTest, TwoBindingsInOneFrameShareOne) {
    ShipAtlases({"ui"});
    auto first = Start(SnapAddressable::LoadSpriteAtlasByLocator(Shipped()));
    auto second = Start(SnapAddressable::LoadSpriteAtlasByLocator(Shipped()));
    // The second caller returns at once instead of waiting for the first. Its end therefore does
    // not mean that the atlases are bound, so the test waits for the first routine before it
    // counts references.
    EXPECT_FALSE(second.Running());
    ASSERT_TRUE(Pump([&] { return !first.Running(); }));
    EXPECT_EQ(Refs("Atlases/ui.spriteatlas"), 1);
}

TEST_F(SnapAtlasBindingTest, ACatalogWithoutAtlasesLeavesNoEntry) {
    Ship({{"Assets/Texts/hello.txt", AssetType::Text, "hi", ""}});
    ASSERT_TRUE(Run(SnapAddressable::LoadSpriteAtlasByLocator(Shipped())));
    EXPECT_EQ(SnapAddressable::SpriteAtlasSetByLocator().count(Shipped()->LocatorId()), 0u);
    // A null locator is accepted and ends without an entry, so callers may pass the result of a
    // catalog load that gave none.
    ASSERT_TRUE(Run(SnapAddressable::LoadSpriteAtlasByLocator(nullptr)));
    EXPECT_TRUE(SnapAddressable::SpriteAtlasSetByLocator().empty());
}

TEST_F(SnapAtlasBindingTest, AnAtlasStillToDownloadIsSkipped) {
    Ship({});
    const std::string png = engine::ui::EncodePng(2, 2, std::vector<std::uint8_t>(16, 255));
    server_.Add("Atlases/far.spriteatlas", AssetType::SpriteAtlas, AtlasIndex("far"), {{"far.png", png}});
    server_.Publish("remote");
    auto remote = Download("remote");
    ASSERT_NE(remote, nullptr);
    ASSERT_TRUE(Run(SnapAddressable::LoadSpriteAtlasByLocator(remote)));
    // Here the catalog does list an atlas, so it gets an entry, but an empty one. That differs
    // from a catalog without atlases, which gets no entry at all.
    ASSERT_EQ(SnapAddressable::SpriteAtlasSetByLocator().count(remote->LocatorId()), 1u);
    EXPECT_TRUE(SnapAddressable::SpriteAtlasSetByLocator().at(remote->LocatorId()).empty());
    EXPECT_EQ(SnapAddressable::SpriteAtlasSetByTag().count("far"), 0u);
    // Binding uses what is already on the device and must not start downloads of its own.
    EXPECT_EQ(server_.BundleRequests("Atlases/far.spriteatlas"), 0);
}

TEST_F(SnapAtlasBindingTest, InstantiationBindsTheChosenCatalogFirst) {
    ShipAtlases({"ui"}, {{"Assets/Views/Panel.view", AssetType::View, kPanelView, ""}});
    auto info = Lookup<engine::view::ViewAsset>("Assets/Views/Panel.view");
    ASSERT_NE(info, nullptr);
    engine::GameObject* made = nullptr;
    // There is no explicit binding call in this test, so the atlas registered afterwards can only
    // come from the instantiation.
    ASSERT_TRUE(
        Run(info->InstantiateAsync([&](std::exception_ptr, engine::GameObject* o) { made = o; }, nullptr)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(SnapAddressable::SpriteAtlasSetByTag().count("ui"), 1u);
}

// --- Single-flight loads ------------------------------------------------------------------------

TEST_F(SnapLookupTest, TwoCallersInOneFrameShareOneResolutionAndOneLoad) {
    Ship({{"Assets/a.txt", AssetType::Text, "shared", ""}});
    SnapAssetLoading<TextAsset> loading("Assets/a.txt");
    std::vector<std::string> order;
    std::shared_ptr<TextAsset> first, second;
    auto a = Start(loading.LoadAsync([&](std::exception_ptr e, std::shared_ptr<TextAsset> t) {
        order.push_back("a" + ErrorMessage(e));
        first = t;
    }));
    // The second call comes before any frame is pumped, so it has to join the load already begun
    // by the first.
    auto b = Start(loading.LoadAsync([&](std::exception_ptr e, std::shared_ptr<TextAsset> t) {
        order.push_back("b" + ErrorMessage(e));
        second = t;
    }));
    EXPECT_TRUE(loading.IsLoading());
    ASSERT_TRUE(Pump([&] { return !a.Running() && !b.Running(); }));
    // The error text is appended to each name and is empty on success. The list therefore checks
    // the order of the callbacks, first caller first, and the absence of errors together.
    EXPECT_THAT(order, ElementsAre("a", "b"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Text(), "shared");
    // The version counts successful resolutions, so 1 means that both callers shared one lookup.
    // The reference count below says the same about the load.
    EXPECT_EQ(loading.Info().Ver(), 1);
    EXPECT_EQ(ContentCatalogs::ReferenceCount(loading.Info().Info()->GetAssetLocation()->Location()), 1);

    // Done is final: answered in the caller's first step, the catalogs untouched.
    ContentCatalogs::ResetForTests();
    std::shared_ptr<TextAsset> third;
    // With the catalogs emptied a new lookup would fail, so an answer within the start of the
    // routine must come from the kept result.
    EXPECT_FALSE(Start(loading.LoadAsync([&](std::exception_ptr, std::shared_ptr<TextAsset> t) {
                     third = t;
                 })).Running());
    EXPECT_EQ(third, first);
    EXPECT_EQ(loading.Result(), first);
}

TEST_F(SnapLookupTest, AFailedResolutionIsForgottenAndTriedAgain) {
    Ship({});
    SnapAssetLoading<TextAsset> loading("Assets/late.txt");
    std::vector<std::string> errors;
    auto note = [&](std::exception_ptr e, std::shared_ptr<TextAsset>) { errors.push_back(ErrorMessage(e)); };
    auto a = Start(loading.LoadAsync(note));
    auto b = Start(loading.LoadAsync(note));
    ASSERT_TRUE(Pump([&] { return !a.Running() && !b.Running(); }));
    EXPECT_THAT(errors,
                ElementsAre("not found resource: Assets/late.txt", "not found resource: Assets/late.txt"));
    EXPECT_EQ(loading.Result(), nullptr);
    EXPECT_FALSE(loading.IsLoading());
    // A failed resolution does not raise the version, and nothing of it is kept. Both callers that
    // shared the attempt receive its error.
    EXPECT_EQ(loading.Info().Ver(), 0);

    const fs::path extra = ContentServer::WriteLocalCatalog(
        dir_ / "extra", "extra", {{"Assets/late.txt", AssetType::Text, "here now", ""}});
    ASSERT_TRUE(Run(SnapAddressable::LoadContentCatalogAsync(extra.string(), "", {})));
    std::shared_ptr<TextAsset> text;
    // Uses the same loader object as before. It finds the key now because it looks again instead
    // of repeating the remembered failure.
    ASSERT_TRUE(Run(loading.LoadAsync([&](std::exception_ptr, std::shared_ptr<TextAsset> t) { text = t; })));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "here now");
    EXPECT_EQ(loading.Info().Ver(), 1);
}

TEST_F(SnapLookupTest, AFailedLoadIsRetriedWithoutResolvingAgain) {
    // The entry is valid but its content cannot be parsed, so the resolution succeeds and the load
    // fails. The version therefore stands at 1 although no settings came back.
    Ship({{"Assets/Config/game.settings", AssetType::Settings, "not json", ""}});
    SnapAssetLoading<SettingsAsset> loading("Assets/Config/game.settings");
    std::string error;
    std::shared_ptr<SettingsAsset> settings;
    auto note = [&](std::exception_ptr e, std::shared_ptr<SettingsAsset> s) {
        error = ErrorMessage(e);
        settings = s;
    };
    ASSERT_TRUE(Run(loading.LoadAsync(note)));
    EXPECT_NE(error, "");
    EXPECT_EQ(settings, nullptr);
    EXPECT_EQ(loading.Info().Ver(), 1);

    // Repairs the file on disk without touching the catalog, so the location resolved earlier is
    // still right and a second attempt can succeed from it.
    corvane::testing::WriteFile(dir_ / "shipped" / "Assets" / "Config" / "game.settings", R"({"level": 3})");
    ASSERT_TRUE(Run(loading.LoadAsync(note)));
    EXPECT_EQ(error, "");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(loading.Info().Ver(), 1);  // the kept resolution was used
}

TEST_F(SnapLookupTest, InfoLoadingPassesPreloadAndInstantiationOn) {
    Ship({{"Assets/Views/Panel.view", AssetType::View, kPanelView, ""}});
    SnapAssetInfoLoading<engine::view::ViewAsset> loading("Assets/Views/Panel.view");
    std::string preloadError = "not called";
    ASSERT_TRUE(
        Run(loading.PreloadAssetAsync([&](std::exception_ptr e) { preloadError = ErrorMessage(e); })));
    EXPECT_EQ(preloadError, "");
    engine::GameObject* made = nullptr;
    ASSERT_TRUE(
        Run(loading.InstantiateAsync([&](std::exception_ptr, engine::GameObject* o) { made = o; }, nullptr)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Panel");
    // The preload resolved the key and the instantiation reused that info, so two operations raise
    // the version just once.
    EXPECT_EQ(loading.Ver(), 1);

    SnapAssetInfoLoading<engine::view::ViewAsset> missing("Assets/Views/None.view");
    std::string error;
    // When the resolution fails there is no info to pass the call on to, so the lookup's own error
    // has to reach the instantiation callback.
    ASSERT_TRUE(Run(missing.InstantiateAsync(
        [&](std::exception_ptr e, engine::GameObject*) { error = ErrorMessage(e); }, nullptr)));
    EXPECT_EQ(error, "not found resource: Assets/Views/None.view");
}

// A load that ends without reporting, or throws, must not leave its callers waiting for ever.
TEST_F(SnapLookupTest, ALoadThatEndsWithoutAResultFailsEveryCaller) {
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "silent");
        // The load ignores the callback it is given, which is the fault being simulated. The
        // captured flag lives in the lambda object and not in the coroutine frame, so that object
        // has to outlive the routine, which is read again after the first frame.
        SnapLoading<int> loading([throws](SnapLoading<int>::Callback) -> engine::Routine {
            // Holding the load for one frame gives the second caller time to join before it ends,
            // so that both are waiting when the result fails to come.
            co_yield engine::NextFrame;
            if (throws) throw std::runtime_error("broken load");
        });
        std::vector<std::string> errors;
        auto note = [&](std::exception_ptr e, std::shared_ptr<int>) { errors.push_back(ErrorMessage(e)); };
        auto a = Start(loading.LoadAsync(note));
        auto b = Start(loading.LoadAsync(note));
        ASSERT_TRUE(Pump([&] { return !a.Running() && !b.Running(); }, 10));
        ASSERT_EQ(errors.size(), 2u);
        // A thrown exception is passed on with its own message, while a silent end is turned into
        // an error made by the loader.
        EXPECT_EQ(errors[0], throws ? "broken load" : "SnapLoading: the load ended without a result");
        // The loader must leave its loading state after such an end as well, since a later call
        // would otherwise join a load that no longer runs.
        EXPECT_FALSE(loading.IsLoading());
    }
}

}  // namespace
