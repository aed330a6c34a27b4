/*
 * Exercises SnapAddressable end to end against catalogs shipped from a temporary folder, written
 * to local files or served by a content server, checking callbacks, locator sets, reference counts
 * and stored files. Operations are routines: Run drives one to its end, while Start leaves it in
 * flight so that the test can step frames with Frame or Pump. Callbacks copy their results into
 * variables the test checks afterwards, with an empty error text meaning success. A further launch
 * is simulated by NewRun followed by Ship, before any catalog is loaded again. Stored generations
 * outlast NewRun, and tests call WaitIdleForTests before they look at the store.
 */
#include "launch/framework/assets/snap_addressable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/behaviour.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/connectivity.h"
#include "engine/scene.h"
#include "engine/testing/content_server.h"
#include "engine/time.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/view/view_asset.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_catalog_store.h"
#include "launch/framework/tests/asset_layer_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace catalog = engine::catalog;
using catalog::AssetType;
using catalog::ContentCatalogs;
using catalog::LocatorPtr;
using catalog::TextAsset;
using Corvane::Assets::ErrorMessage;
using Corvane::Assets::Snap;
using Corvane::Assets::SnapAddressable;
using Corvane::Assets::SnapCatalogStore;
using corvane::testing::ContentServer;

// The inner child lets a test see that the whole tree was built and not just its root.
constexpr const char* kPanel =
    R"({"format": 1, "root": {"name": "Panel", "active": true, "children": [{"name": "Inner"}]}})";
// Well-formed JSON with an unknown component type, so the failure comes from the content and the
// error can be checked for that type's name.
constexpr const char* kBrokenView =
    R"({"format": 1, "root": {"name": "Bad", "components": [{"type": "NoSuchType"}]}})";
// Two roots, so that both the number and the order of loaded roots can be compared.
constexpr const char* kScene = R"({"format": 1, "roots": [{"name": "SceneRootA"}, {"name": "SceneRootB"}]})";

// Searches a single locator, chosen by its position in load order: 0 is the shipped catalog and 1
// the first one loaded after it. An index past the end or an unknown key gives null. When a key
// has several locations, the first is returned.
catalog::LocationPtr Find(const std::string& key, AssetType type, std::size_t locatorIndex = 0) {
    auto locators = ContentCatalogs::Locators();
    if (locatorIndex >= locators.size()) return nullptr;
    std::vector<catalog::LocationPtr> found;
    if (!locators[locatorIndex]->Locate(key, type, found)) return nullptr;
    return found.front();
}

// A null locator counts as listing nothing, so the result of a failed load can be passed in
// directly. The lookup asks for text assets only.
bool Lists(const LocatorPtr& locator, const std::string& key) {
    std::vector<catalog::LocationPtr> found;
    return locator && locator->Locate(key, AssetType::Text, found);
}

// Adds helpers that turn callback results into plain values, and that read the store on disk.
class SnapAddressableTest : public assettest::AssetLayerTest {
protected:
    // The called flag is needed because an empty error with a null locator is also a legitimate
    // answer: a load that reports at once gives exactly that when nothing is stored.
    struct Outcome {
        bool called = false;
        std::string error;
        LocatorPtr locator;
    };
    // A plain LoadContentCatalogAsync of the address, run to its end.
    Outcome LoadCatalog(const std::string& address) {
        Outcome outcome;
        // The callback writes to a local by reference, which relies on Run finishing the routine
        // before this function returns. EXPECT is used because the ASSERT macros return without a
        // value and do not compile in a function that returns one.
        EXPECT_TRUE(Run(SnapAddressable::LoadContentCatalogAsync(
            address, "Test", [&](std::exception_ptr e, LocatorPtr l) {
                outcome = {true, ErrorMessage(e), std::move(l)};
            })));
        return outcome;
    }
    // The error starts as a non-empty text, so a callback that never ran cannot pass for a
    // success.
    struct Made {
        std::string error = "not called";
        engine::GameObject* instance = nullptr;
    };
    // InstantiateAsync by location, with the dependency download, run to its end.
    Made Instantiate(const catalog::LocationPtr& location, engine::GameObject* parent) {
        Made made;
        EXPECT_TRUE(Run(SnapAddressable::InstantiateAsync(
            location, parent,
            [&](std::exception_ptr e, engine::GameObject* go) {
                made.error = ErrorMessage(e);
                made.instance = go;
            },
            {}, true)));
        return made;
    }
    // The folder comes from the catalog key and not from the raw address, so addresses that share
    // a key share a folder.
    fs::path StoreFolder(const std::string& address) const {
        return SnapCatalogStore::StoreFolder(SnapCatalogStore::StoreRoot(),
                                             ContentCatalogs::CatalogKey(address));
    }
    // Reduces each stored file to the part of its name before the first underscore, in the order
    // ListGenerations gives, which the tests expect to be newest first.
    std::vector<std::string> StoredNames(const std::string& address) const {
        std::vector<std::string> names;
        // A name such as 2_abc.json gives 2. A name without an underscore is kept whole, because
        // substr cuts an npos length down to the end of the string.
        for (const auto& file : SnapCatalogStore::ListGenerations(StoreFolder(address)))
            names.push_back(file.filename().string().substr(0, file.filename().string().find('_')));
        return names;
    }
};

TEST_F(SnapAddressableTest, InitializeReportsTheShippedCatalogOrItsFailure) {
    // Pointing at a file that does not exist makes initialization fail, and the failure has to
    // arrive through the callback while the routine still ends normally.
    ContentCatalogs::SetShippedCatalogPath(dir_ / "missing.json");
    std::string error = "not called";
    ASSERT_TRUE(
        Run(SnapAddressable::InitializeAsync([&](std::exception_ptr e) { error = ErrorMessage(e); })));
    EXPECT_NE(error, "");
    // Without this second check the initial text would satisfy the first one even if the callback
    // had never run.
    EXPECT_NE(error, "not called");

    NewRun();
    Ship({{"Assets/a.txt", AssetType::Text, "a", ""}});
    ASSERT_EQ(ContentCatalogs::Locators().size(), 1u);
    EXPECT_EQ(SnapAddressable::CatalogVersion(), 0);  // the shipped catalog is no extra catalog
}

// Downloads keep generations in the store; the next launch loads them before the download, and
// every distinct catalog counts once in CatalogVersion.
TEST_F(SnapAddressableTest, DownloadedCatalogsAreStoredAndLoadedOnTheNextRun) {
    ContentServer server;
    server.Add("Packages/p/one.txt", AssetType::Text, "1");
    server.Publish("pkg");
    const std::string url = server.CatalogUrl("pkg");

    // Even an empty shipped catalog takes up locator 0, which is why the second launch below
    // expects three locators and not two.
    Ship({});
    EXPECT_FALSE(SnapAddressable::HasCatalogCached(url));
    auto first = LoadCatalog(url);
    ASSERT_TRUE(first.called);
    ASSERT_EQ(first.error, "");
    EXPECT_TRUE(SnapAddressable::InRemoteLocatorSet(first.locator));
    EXPECT_FALSE(SnapAddressable::InCacheLocatorSet(first.locator));
    EXPECT_EQ(SnapAddressable::CatalogVersion(), 1);
    EXPECT_TRUE(SnapAddressable::LoadingContentCatalogSet().empty());
    // Lets pending store work finish, so that the listing does not race with the write.
    SnapCatalogStore::WaitIdleForTests();
    EXPECT_EQ(StoredNames(url), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(SnapAddressable::HasCatalogCached(url));
    EXPECT_TRUE(SnapAddressable::HasCatalogCached(url + "?v=3"));  // the query is not part of the key

    // Second launch, a changed catalog on the server: the stored copy loads first, then the download.
    NewRun();
    server.Add("Packages/p/two.txt", AssetType::Text, "2");
    server.Publish("pkg");
    Ship({});
    auto second = LoadCatalog(url);
    ASSERT_EQ(second.error, "");
    // The stored copy and the changed download differ, so they count as two. With the shipped
    // catalog, which does not count, that makes the three locators checked next.
    EXPECT_EQ(SnapAddressable::CatalogVersion(), 2);
    auto locators = ContentCatalogs::Locators();
    ASSERT_EQ(locators.size(), 3u);
    EXPECT_TRUE(SnapAddressable::InCacheLocatorSet(locators[1]));
    // The stored copy dates from before two.txt was published, so this key tells the old locator
    // from the downloaded one.
    EXPECT_FALSE(Lists(locators[1], "Packages/p/two.txt"));
    EXPECT_TRUE(Lists(second.locator, "Packages/p/two.txt"));
    SnapCatalogStore::WaitIdleForTests();
    EXPECT_EQ(StoredNames(url), (std::vector<std::string>{"2", "1"}));

    // Third launch with a stored copy to serve at once: the newest generation is the one reported.
    NewRun();
    server.Add("Packages/p/three.txt", AssetType::Text, "3");
    server.Publish("pkg");
    Ship({});
    // With the extra callback the load reports the stored copy at once and hands the download over
    // as a routine. The test keeps that routine unstarted, so it can inspect the state in between.
    Outcome atOnce;
    engine::Routine handed;
    ASSERT_TRUE(Run(SnapAddressable::LoadContentCatalogAsync(
        url, "Test",
        [&](std::exception_ptr e, LocatorPtr l) {
            atOnce = {true, ErrorMessage(e), std::move(l)};
        },
        [&](engine::Routine r) { handed = std::move(r); })));
    ASSERT_TRUE(atOnce.called);
    EXPECT_EQ(atOnce.error, "");
    EXPECT_TRUE(SnapAddressable::InCacheLocatorSet(atOnce.locator));
    EXPECT_TRUE(Lists(atOnce.locator, "Packages/p/two.txt"));
    // The two stored generations are loaded and the third catalog is not yet, so the count is 2
    // here and becomes 3 once the handed routine has run.
    EXPECT_EQ(SnapAddressable::CatalogVersion(), 2);
    ASSERT_TRUE(static_cast<bool>(handed));
    EXPECT_EQ(SnapAddressable::LoadingContentCatalogSet().count(url),
              1u);  // in flight until the handed routine ends
    ASSERT_TRUE(Run(std::move(handed)));
    EXPECT_EQ(SnapAddressable::CatalogVersion(), 3);
    SnapCatalogStore::WaitIdleForTests();
    // Storing the third generation has pushed out the first: only the two newest remain.
    EXPECT_EQ(StoredNames(url), (std::vector<std::string>{"3", "2"}));
}

TEST_F(SnapAddressableTest, SameCatalogAgainWritesNoGeneration) {
    ContentServer server;
    server.Add("Packages/p/one.txt", AssetType::Text, "1");
    server.Publish("pkg");
    const std::string url = server.CatalogUrl("pkg");
    Ship({});
    ASSERT_EQ(LoadCatalog(url).error, "");
    SnapCatalogStore::WaitIdleForTests();
    // The new launch downloads content identical to what the store already holds, so a second
    // generation would show up here as an extra file.
    NewRun();
    Ship({});
    ASSERT_EQ(LoadCatalog(url).error, "");
    SnapCatalogStore::WaitIdleForTests();
    EXPECT_EQ(StoredNames(url), (std::vector<std::string>{"1"}));
}

TEST_F(SnapAddressableTest, FileAddressesAreNeverStored) {
    auto local = ContentServer::WriteLocalCatalog(dir_ / "local", "local",
                                                  {{"Assets/l.txt", AssetType::Text, "l", ""}});
    Ship({});
    auto outcome = LoadCatalog(local.string());
    ASSERT_EQ(outcome.error, "");
    // Membership of the remote set means the catalog was loaded from its address and not from the
    // store, so a local file belongs there too.
    EXPECT_TRUE(SnapAddressable::InRemoteLocatorSet(outcome.locator));
    SnapCatalogStore::WaitIdleForTests();
    // Checks the root folder itself, so even an empty folder created for a file address would fail
    // the test.
    EXPECT_FALSE(fs::exists(SnapCatalogStore::StoreRoot()));

    // A failed load must still call back, and must also leave the in-flight set, or anyone waiting
    // for catalogs would go on waiting.
    auto failed = LoadCatalog((dir_ / "absent.json").string());
    ASSERT_TRUE(failed.called);
    EXPECT_NE(failed.error, "");
    EXPECT_EQ(failed.locator, nullptr);
    EXPECT_TRUE(SnapAddressable::LoadingContentCatalogSet().empty());
    // The one catalog counted is the local file loaded earlier; the failed load adds nothing.
    EXPECT_EQ(SnapAddressable::CatalogVersion(), 1);
}

TEST_F(SnapAddressableTest, WaitForLoadContentCatalogWaitsForEveryCatalogInFlight) {
    ContentServer server;
    server.Add("Packages/p/one.txt", AssetType::Text, "1");
    server.Publish("pkg");
    Ship({});
    bool loaded = false;
    // Start runs the routine's first step right away, so the address is already registered as in
    // flight when the next line looks for it.
    auto load = Start(SnapAddressable::LoadContentCatalogAsync(
        server.CatalogUrl("pkg"), "Test", [&](std::exception_ptr, LocatorPtr) { loaded = true; }));
    EXPECT_EQ(SnapAddressable::LoadingContentCatalogSet().count(server.CatalogUrl("pkg")), 1u);
    bool waitedFor = false;
    auto wait = Start(SnapAddressable::WaitForLoadContentCatalog());
    ASSERT_TRUE(Pump([&] {
        // Copies the flag in the same check that first sees the wait ended, so a load finishing
        // later could not make the test pass.
        if (!wait.Running()) waitedFor = loaded;
        return !wait.Running();
    }));
    EXPECT_TRUE(waitedFor);

    // Nothing in flight: ends in its first step.
    auto idle = Start(SnapAddressable::WaitForLoadContentCatalog());
    EXPECT_FALSE(idle.Running());
}

// The retry of a catalog that keeps failing: every 6 s, a delay cut short by the first demand
// for catalogs after a failure but not by later ones.
class SnapRetryTest : public SnapAddressableTest {
protected:
    // The base set-up comes first because the address is built from its folder, and the log
    // listener is attached before the load so that the first failure is not missed.
    void SetUp() override {
        SnapAddressableTest::SetUp();
        address_ = (dir_ / "late" / "late.json").string();
        failures_ = engine::Debug::AddListener([this](const engine::LogEntry& entry) {
            // Matches the whole log text. If the wording of that message changes, no failure is
            // recorded and FailureTime returns -1.
            if (entry.message == "Catalog " + address_ + " Loading failed. Try again in 6 seconds.")
                failedAt_.push_back(engine::Time::GameTime());
        });
        Ship({});
        // Run ends once the load has handed over its retry, which is started as a routine of its
        // own and continues through the test. The last callback receives the catalog when a later
        // attempt succeeds.
        ASSERT_TRUE(Run(SnapAddressable::LoadContentCatalogAsync(
            address_, "Test",
            [&](std::exception_ptr e, LocatorPtr l) {
                atOnce_ = {true, ErrorMessage(e), std::move(l)};
            },
            [&](engine::Routine r) { retry_ = Start(std::move(r)); },
            [&](std::exception_ptr e, LocatorPtr l) {
                ++updates_;
                update_ = {true, ErrorMessage(e), std::move(l)};
            })));
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to be removed before the fixture goes
        // away; a retry still running could otherwise log into a dead object.
        engine::Debug::RemoveListener(failures_);
        SnapAddressableTest::TearDown();
    }
    // Writes the catalog at the path the retry has been failing on, so its next attempt succeeds.
    void PublishLateCatalog() {
        ContentServer::WriteLocalCatalog(dir_ / "late", "late",
                                         {{"Assets/late.txt", AssetType::Text, "x", ""}});
    }
    // Game time until the n-th failure; -1 when it does not come within the frames.
    double FailureTime(std::size_t n, int maxFrames = 2000) {
        // Counts from 1 and returns without waiting when the failure has already happened. The
        // result of Pump can be ignored because the size is checked again below.
        Pump([&] { return failedAt_.size() >= n; }, maxFrames);
        return failedAt_.size() >= n ? failedAt_[n - 1] : -1;
    }

    std::string address_;
    // The listener's registration id, needed to remove it, and not a number of failures; that is
    // the size of the list below.
    std::size_t failures_ = 0;
    std::vector<double> failedAt_;
    Outcome atOnce_, update_;
    // Counted and not just flagged, so that a repeated report would be noticed.
    int updates_ = 0;
    engine::RoutineHandle retry_;
};

TEST_F(SnapRetryTest, RetriesEverySixSecondsUntilTheCatalogLoads) {
    // Nothing stored: the first result has neither error nor catalog.
    EXPECT_TRUE(atOnce_.called);
    EXPECT_EQ(atOnce_.error, "");
    EXPECT_EQ(atOnce_.locator, nullptr);

    const double first = FailureTime(1);
    ASSERT_GE(first, 0);
    const double second = FailureTime(2);
    ASSERT_GE(second, 0);
    // The small tolerance absorbs rounding in summed frame times, and the upper bound leaves half
    // a second for the attempt itself.
    EXPECT_GE(second - first, 6.0 - 1e-6);
    EXPECT_LT(second - first, 6.5);
    // Failed attempts are only logged: the update callback stays silent and the address remains in
    // flight throughout.
    EXPECT_EQ(updates_, 0);
    EXPECT_EQ(SnapAddressable::LoadingContentCatalogSet().count(address_), 1u);

    PublishLateCatalog();
    // At 60 frames a second, 1000 frames are over 16 seconds, enough to outlast a full six-second
    // delay.
    ASSERT_TRUE(Pump([&] { return updates_ > 0; }, 1000));
    EXPECT_EQ(updates_, 1);
    EXPECT_EQ(update_.error, "");
    EXPECT_TRUE(SnapAddressable::InRemoteLocatorSet(update_.locator));
    EXPECT_TRUE(SnapAddressable::LoadingContentCatalogSet().empty());
    EXPECT_FALSE(retry_.Running());
}

TEST_F(SnapRetryTest, ADemandForCatalogsStartsTheRetryOnTheNextFrame) {
    const double first = FailureTime(1);
    ASSERT_GE(first, 0);
    for (int i = 0; i < 120; ++i) Frame();  // two seconds into the delay
    // Starting this wait is itself the demand that cuts the delay short.
    auto wait = Start(SnapAddressable::WaitForLoadContentCatalog());
    // Thirty frames are half a second, so the failure must come by about 2.5 seconds after the
    // first; an uninterrupted delay would last 6.
    const double second = FailureTime(2, 30);
    ASSERT_GE(second, 0);
    EXPECT_LT(second - first, 2.5);
    // The attempt brought forward failed as well, so the caller is still waiting.
    EXPECT_TRUE(wait.Running());
}

TEST_F(SnapRetryTest, CallersMissingEveryFrameDoNotMakeItRetryEveryFrame) {
    ASSERT_GE(FailureTime(1), 0);
    std::vector<engine::RoutineHandle> waits;
    // 20 s of frames with a new wait for catalogs in each.
    for (int i = 0; i < 1200; ++i) {
        // The handles are kept so that each caller can be checked at the end.
        waits.push_back(Start(SnapAddressable::WaitForLoadContentCatalog()));
        Frame();
    }
    // Expected failures are at about 0 s, again right after the first demand, then near 6, 12 and
    // 18 s. That is five within the 20 seconds, whereas retrying on each frame would give
    // hundreds.
    ASSERT_GE(failedAt_.size(), 3u);
    EXPECT_LT(failedAt_[1] - failedAt_[0], 1.0);  // the first demand cuts the delay short
    // Starts at index 2 because the gap between the first two failures is the shortened one.
    for (std::size_t i = 2; i < failedAt_.size(); ++i) EXPECT_GE(failedAt_[i] - failedAt_[i - 1], 6.0 - 1e-6);
    EXPECT_LE(failedAt_.size(), 5u);

    // Once it has loaded, every waiting caller ends.
    PublishLateCatalog();
    ASSERT_TRUE(Pump([&] { return updates_ > 0; }, 1000));
    // Waiting callers notice the loaded catalog when they are next stepped, so each gets a few
    // frames to end.
    for (auto& wait : waits) EXPECT_TRUE(Pump([&] { return !wait.Running(); }, 5));
}

TEST_F(SnapAddressableTest, ProgressReportsOncePerFrameUntilDoneAndNothingAfter) {
    auto done = std::make_shared<catalog::Operation<int>>();
    // Already complete before Progress starts, so the routine must end in its first step without a
    // single report.
    done->Succeed(1);
    int reports = 0;
    auto finished = Start(SnapAddressable::Progress(
        done, [&](float) { ++reports; }, 0, 1));
    EXPECT_FALSE(finished.Running());
    EXPECT_EQ(reports, 0);

    auto pending = std::make_shared<catalog::Operation<int>>();
    // The operation's own progress is mapped onto the range given below: 0.5 + 0.25 * (1.0 - 0.5)
    // = 0.625.
    pending->SetProgressSource([] { return 0.25f; });
    std::vector<float> values;
    auto running = Start(SnapAddressable::Progress(
        pending, [&](float v) { values.push_back(v); }, 0.5f, 1.0f));
    engine_->RunFrames(2);
    // Completed between frames, so the next step finds the operation done and ends without
    // reporting. The three extra frames would reveal any late report.
    pending->Succeed(2);
    engine_->RunFrames(3);
    EXPECT_FALSE(running.Running());
    // One report comes from the step inside Start and one from each of the two frames before
    // completion.
    EXPECT_EQ(values, (std::vector<float>{0.625f, 0.625f, 0.625f}));
}

TEST_F(SnapAddressableTest, LoadByLocationHoldsOnSuccessAndReleasesOnFailure) {
    Ship({{"Assets/a.txt", AssetType::Text, "alpha", ""}, {"Assets/gone.txt", AssetType::Text, "gone", ""}});
    // Removed after shipping, so the catalog still lists the asset and Find succeeds; the failure
    // appears only when it is loaded.
    fs::remove(dir_ / "shipped" / "Assets" / "gone.txt");
    auto location = Find("Assets/a.txt", AssetType::Text);
    ASSERT_NE(location, nullptr);

    std::shared_ptr<TextAsset> asset;
    std::string error = "not called";
    std::vector<float> progress;
    ASSERT_TRUE(Run(SnapAddressable::LoadAssetAsync<TextAsset>(
        location,
        [&](std::exception_ptr e, std::shared_ptr<TextAsset> a) {
            error = ErrorMessage(e);
            asset = std::move(a);
        },
        [&](float p) { progress.push_back(p); })));
    EXPECT_EQ(error, "");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Text(), "alpha");
    // A successful load leaves one reference held for the caller.
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 1);
    for (float p : progress) {
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
    }

    auto gone = Find("Assets/gone.txt", AssetType::Text);
    ASSERT_TRUE(Run(SnapAddressable::LoadAssetAsync<TextAsset>(
        gone, [&](std::exception_ptr e, std::shared_ptr<TextAsset> a) {
            error = ErrorMessage(e);
            asset = std::move(a);
        })));
    // The first load left the error empty and the asset set, so these two checks also prove that
    // the second callback ran.
    EXPECT_NE(error, "");
    EXPECT_EQ(asset, nullptr);
    EXPECT_EQ(ContentCatalogs::ReferenceCount(gone), 0);
}

TEST_F(SnapAddressableTest, PreloadDownloadsLoadsAndHoldsNothing) {
    ContentServer server;
    server.Add("Packages/p/good.txt", AssetType::Text, "good");
    server.Add("Packages/p/bad.txt", AssetType::Text, "bad");
    server.Publish("pkg");
    // Corrupted after publishing, so the catalog is intact and the error arises only from the
    // downloaded bundle.
    server.CorruptBundle("Packages/p/bad.txt", "not a zip");
    Ship({});
    auto outcome = LoadCatalog(server.CatalogUrl("pkg"));
    ASSERT_EQ(outcome.error, "");
    // Index 1 is the downloaded catalog, which follows the empty shipped one.
    auto good = Find("Packages/p/good.txt", AssetType::Text, 1);
    auto bad = Find("Packages/p/bad.txt", AssetType::Text, 1);
    ASSERT_NE(good, nullptr);
    ASSERT_NE(bad, nullptr);

    std::string error = "not called";
    ASSERT_TRUE(Run(
        SnapAddressable::PreloadAssetAsync(good, [&](std::exception_ptr e) { error = ErrorMessage(e); })));
    EXPECT_EQ(error, "");
    EXPECT_EQ(server.BundleRequests("Packages/p/good.txt"), 1);
    // Preloading fetches the bundle and then lets go of the asset, so neither a reference nor a
    // loaded asset remains after success. The failing case below must leave nothing loaded either.
    EXPECT_EQ(ContentCatalogs::ReferenceCount(good), 0);
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), 0);

    error = "not called";
    ASSERT_TRUE(
        Run(SnapAddressable::PreloadAssetAsync(bad, [&](std::exception_ptr e) { error = ErrorMessage(e); })));
    EXPECT_NE(error, "");
    EXPECT_NE(error, "not called");
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), 0);
}

TEST_F(SnapAddressableTest, InstantiateAndReleaseAnInstance) {
    Ship({{"Assets/Views/Panel.view", AssetType::View, kPanel, ""},
          {"Assets/Views/Bad.view", AssetType::View, kBrokenView, ""}});
    auto* parent = engine::GameObject::Create("parent");
    auto location = Find("Assets/Views/Panel.view", AssetType::View);
    ASSERT_NE(location, nullptr);

    auto [error, instance] = Instantiate(location, parent);
    EXPECT_EQ(error, "");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Name(), "Panel");
    EXPECT_EQ(parent->FindChild("Panel"), instance);
    EXPECT_NE(instance->FindChild("Inner"), nullptr);
    // A live instance holds one reference on its location, and releasing the instance gives it
    // back.
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 1);

    Snap::ReleaseInstance(instance);
    // Gives the release a frame to take effect before the tree and the count are read.
    Frame();
    EXPECT_EQ(parent->FindChild("Panel"), nullptr);
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 0);

    auto bad = Find("Assets/Views/Bad.view", AssetType::View);
    auto failed = Instantiate(bad, parent);
    EXPECT_NE(failed.error.find("NoSuchType"), std::string::npos) << failed.error;
    EXPECT_EQ(failed.instance, nullptr);
    // A failed instantiation must not keep a reference, since there is no instance through which
    // the caller could release it.
    EXPECT_EQ(ContentCatalogs::ReferenceCount(bad), 0);
}

TEST_F(SnapAddressableTest, InstantiateDownloadsTheBundlesFirst) {
    ContentServer server;
    server.Add("Packages/p/Panel.view", AssetType::View, kPanel);
    server.Publish("pkg");
    Ship({});
    ASSERT_EQ(LoadCatalog(server.CatalogUrl("pkg")).error, "");
    auto location = Find("Packages/p/Panel.view", AssetType::View, 1);
    ASSERT_NE(location, nullptr);
    // Nothing was preloaded, so the single bundle request counted below can only come from this
    // call.
    auto made = Instantiate(location, nullptr);
    EXPECT_EQ(made.error, "");
    ASSERT_NE(made.instance, nullptr);
    EXPECT_EQ(server.BundleRequests("Packages/p/Panel.view"), 1);
    Snap::ReleaseInstance(made.instance);
}

TEST_F(SnapAddressableTest, LoadSceneAdditively) {
    Ship({{"Assets/Scenes/Demo.scene", AssetType::Scene, kScene, ""}});
    auto location = Find("Assets/Scenes/Demo.scene", AssetType::Scene);
    ASSERT_NE(location, nullptr);
    // Optional, so that a load without a scene can be told from one that delivered a scene.
    std::optional<catalog::SceneInstance> scene;
    std::string error = "not called";
    ASSERT_TRUE(Run(SnapAddressable::LoadSceneAsync(
        location, engine::LoadSceneMode::Additive,
        [&](std::exception_ptr e, std::optional<catalog::SceneInstance> s) {
            error = ErrorMessage(e);
            scene = s;
        },
        {}, true)));
    EXPECT_EQ(error, "");
    ASSERT_TRUE(scene.has_value());
    ASSERT_NE(scene->scene, nullptr);
    std::vector<std::string> roots;
    for (std::size_t i = 0; i < scene->scene->RootCount(); ++i)
        roots.push_back(scene->scene->Root(i)->Name());
    // The order matters too: roots must appear as they are listed in the scene data.
    EXPECT_EQ(roots, (std::vector<std::string>{"SceneRootA", "SceneRootB"}));
    EXPECT_NE(host_, nullptr);  // the additive load kept the open scene
}

TEST_F(SnapAddressableTest, InstantiateGameObjectIsAPlainCopyDestroyedOnRelease) {
    // Parsed directly from text with no catalog shipped, so the copy has no location and no
    // reference count behind it.
    auto asset = engine::view::ViewAsset::Parse(kPanel, "panel");
    auto* parent = engine::GameObject::Create("parent");
    auto* copy = SnapAddressable::InstantiateGameObject(*asset, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(parent->FindChild("Panel"), copy);
    Snap::ReleaseInstance(copy);  // not the catalog system's: destroyed directly
    Frame();
    EXPECT_EQ(parent->FindChild("Panel"), nullptr);
}

TEST_F(SnapAddressableTest, AStoredCopyFetchesBundlesFromTheCatalogsAddress) {
    ContentServer server;
    server.Add("Packages/p/late.txt", AssetType::Text, "late");
    server.Publish("pkg");
    const std::string url = server.CatalogUrl("pkg");
    Ship({});
    ASSERT_EQ(LoadCatalog(url).error, "");
    // Loading a catalog fetches none of its bundles, so any request seen later belongs to the
    // second launch.
    EXPECT_EQ(server.BundleRequests("Packages/p/late.txt"), 0);

    // Next launch: the stored copy serves before any download, for content not fetched yet.
    NewRun();
    Ship({});
    Outcome atOnce;
    // Held but never started, so the fresh download does not take place and the stored copy has to
    // serve alone.
    engine::Routine handed;
    ASSERT_TRUE(Run(SnapAddressable::LoadContentCatalogAsync(
        url, "Test",
        [&](std::exception_ptr e, LocatorPtr l) {
            atOnce = {true, ErrorMessage(e), std::move(l)};
        },
        [&](engine::Routine r) { handed = std::move(r); })));
    // Must stop the test on failure, because the locator is dereferenced just below.
    ASSERT_NE(atOnce.locator, nullptr);
    std::vector<catalog::LocationPtr> found;
    ASSERT_TRUE(atOnce.locator->Locate("Packages/p/late.txt", AssetType::Text, found));
    std::string error = "not called";
    ASSERT_TRUE(Run(SnapAddressable::PreloadAssetAsync(
        found.front(), [&](std::exception_ptr e) { error = ErrorMessage(e); })));
    EXPECT_EQ(error, "");
    // The request reached the server, so the stored copy resolved its bundle against the address
    // the catalog came from and not against the store folder.
    EXPECT_EQ(server.BundleRequests("Packages/p/late.txt"), 1);
}

}  // namespace
