/*
 * Exercises how package catalogs are registered by name and waited for through Snap. The tests
 * start its coroutines, step them frame by frame against a test content server, and compare what
 * reaches the callbacks with what TryGetLocator returns. Each test decides when the catalog named
 * theme is published, because several cases depend on it being absent or unreachable at first.
 * Start leaves a routine in progress so that a waiter can overlap a load, while Run is used where
 * the result is wanted before the next line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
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
#include "engine/platform/connectivity.h"
#include "engine/testing/content_server.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_catalog_store.h"
#include "launch/framework/tests/asset_layer_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace catalog = engine::catalog;
using catalog::AssetType;
using catalog::ContentCatalogs;
using catalog::LocatorPtr;
using Corvane::Assets::ErrorMessage;
using Corvane::Assets::Snap;
using Corvane::Assets::SnapAddressable;
using Corvane::Assets::SnapCatalogStore;
using corvane::testing::ContentServer;

// Records the outcome of one routine. An empty error with a null locator can mean either that
// nothing was reported or that a call carried neither, so calls is kept to tell the two apart.
struct Report {
    int calls = 0;
    std::string error;
    LocatorPtr locator;
    Snap::LocatorResult Callback() {
        // The callback captures this, so the Report has to stay in place and outlive the routine
        // that holds the callback.
        return [this](std::exception_ptr e, LocatorPtr l) {
            ++calls;
            error = ErrorMessage(e);
            locator = std::move(l);
        };
    }
};

class SnapRegistryTest : public assettest::AssetLayerTest {
protected:
    // An empty shipped list means art.theme can only come from the server. Adding the asset does
    // not make the catalog downloadable: a test must still call Publish.
    void SetUp() override {
        AssetLayerTest::SetUp();
        Ship({});
        server_.Add("Packages/art.theme/x.txt", AssetType::Text, "x");
    }

    ContentServer server_;
};

// The package is the text between a leading "Packages/" and the next slash, so "Packages/a/b/c"
// gives "a". "Packages/abc" has no second slash and yields nothing. The prefix is case-sensitive
// and must open the key, which rules out "Other/Packages/a/x".
TEST(SnapPackage, PackageOfAKey) {
    struct Case {
        const char* key;
        std::optional<std::string> package;
    };
    for (const auto& c : std::vector<Case>{{"Packages/art.theme/x", "art.theme"},
                                           {"Packages/a/b/c", "a"},
                                           {"Assets/x", std::nullopt},
                                           {"Packages/abc", std::nullopt},
                                           {"packages/a/x", std::nullopt},
                                           {"Other/Packages/a/x", std::nullopt}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(SnapAddressable::PackageOf(c.key), c.package);
    }
}

TEST_F(SnapRegistryTest, WaitForLocatorEndsAtTheFirstCheckAfterRegistration) {
    server_.Publish("theme");
    Report waited;
    // The wait starts before anything is registered, so it has to stay pending rather than report
    // a missing package.
    auto wait = Start(Snap::WaitForLocator("art.theme", waited.Callback()));
    LocatorPtr none;
    EXPECT_FALSE(Snap::TryGetLocator("art.theme", none));

    Report added;
    ASSERT_TRUE(Run(Snap::AddRemoteURL("art.theme", server_.CatalogUrl("theme"), added.Callback())));
    EXPECT_EQ(added.calls, 1);
    EXPECT_EQ(added.error, "");
    ASSERT_NE(added.locator, nullptr);
    LocatorPtr registered;
    ASSERT_TRUE(Snap::TryGetLocator("art.theme", registered));
    // Pointer equality: the registry holds the very locator that the callback received, not an
    // equivalent one.
    EXPECT_EQ(registered, added.locator);

    // One further frame gives the waiter a check that surely comes after the registration,
    // whatever order the two routines were stepped in before.
    Frame();
    EXPECT_FALSE(wait.Running());
    EXPECT_EQ(waited.calls, 1);
    EXPECT_EQ(waited.locator, added.locator);

    // Already registered: answered in the first step.
    Report again;
    auto immediate = Start(Snap::WaitForLocator("art.theme", again.Callback()));
    EXPECT_FALSE(immediate.Running());
    EXPECT_EQ(again.locator, added.locator);
}

// A failed load is remembered under the package name, so a waiter ends with the stored error
// instead of waiting forever. The entry is not final: a later successful load under the same name
// overwrites it.
TEST_F(SnapRegistryTest, AFailureIsReportedUntilALaterSuccessReplacesIt) {
    Report failed;
    ASSERT_TRUE(Run(Snap::AddRemoteURL("art.theme", server_.CatalogUrl("unpublished"), failed.Callback())));
    EXPECT_EQ(failed.calls, 1);
    EXPECT_NE(failed.error, "");
    EXPECT_EQ(failed.locator, nullptr);
    Report waited;
    ASSERT_TRUE(Run(Snap::WaitForLocator("art.theme", waited.Callback())));
    // This waiter began after the failure, so its message can only come from what was stored.
    EXPECT_EQ(waited.error, failed.error);
    EXPECT_EQ(waited.locator, nullptr);

    server_.Publish("theme");
    ASSERT_TRUE(Run(Snap::AddRemoteURL("art.theme", server_.CatalogUrl("theme"))));
    Report after;
    ASSERT_TRUE(Run(Snap::WaitForLocator("art.theme", after.Callback())));
    EXPECT_EQ(after.error, "");
    EXPECT_NE(after.locator, nullptr);
}

// With a fourth argument, AddRemoteURL finishes early and hands the download over as a routine for
// the caller to run. With nothing to use yet on a first run, the first callback gets neither error
// nor locator, and the update callback reports the real result later.
TEST_F(SnapRegistryTest, AfterRemoteUpdateOnAFirstRunRegistersOnlyOnceDownloaded) {
    Report first, update;
    engine::Routine handed;
    ASSERT_TRUE(Run(Snap::AddRemoteURL(
        "art.theme", server_.CatalogUrl("theme"), first.Callback(),
        [&](engine::Routine r) { handed = std::move(r); }, update.Callback())));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.error, "");
    EXPECT_EQ(first.locator, nullptr);
    LocatorPtr locator;
    EXPECT_FALSE(Snap::TryGetLocator("art.theme", locator));
    // The handed routine must be non-empty before it is moved into Start below.
    ASSERT_TRUE(static_cast<bool>(handed));

    Report waited;
    auto wait = Start(Snap::WaitForLocator("art.theme", waited.Callback()));
    // Nothing is published yet: the handed routine keeps retrying, and nothing is registered.
    auto retry = Start(std::move(handed));
    const std::string hashPath = ContentServer::HashPath("theme");
    const std::string failure =
        "Catalog " + server_.CatalogUrl("theme") + " Loading failed. Try again in 6 seconds.";
    // The wait is for the log line, not the request, because the retry delay is only known to have
    // begun once the failure is logged.
    ASSERT_TRUE(Pump([&] { return Logged(failure) == 1; }));
    // 300 frames for five seconds means 60 frames a second, so the six-second delay would take
    // about 360.
    for (int i = 0; i < 300; ++i) Frame();  // five seconds: no second attempt yet
    EXPECT_EQ(server_.Http().RequestCount(hashPath), 1);
    EXPECT_TRUE(wait.Running());
    // A failed attempt is not passed to the update callback; it stays silent until the download
    // succeeds.
    EXPECT_EQ(update.calls, 0);

    server_.Publish("theme");
    // The rest of the delay must run out before the retry can see the published catalog, so this
    // pump has its own limit.
    ASSERT_TRUE(Pump([&] { return update.calls > 0; }, 2000));
    EXPECT_EQ(server_.Http().RequestCount(hashPath), 2);
    EXPECT_EQ(update.calls, 1);
    EXPECT_EQ(update.error, "");
    ASSERT_TRUE(Snap::TryGetLocator("art.theme", locator));
    EXPECT_EQ(locator, update.locator);
    // The waiter notices the registration on its own next check, which may come slightly after the
    // update callback.
    ASSERT_TRUE(Pump([&] { return !wait.Running(); }, 5));
    EXPECT_EQ(waited.locator, update.locator);
    EXPECT_FALSE(retry.Running());
}

// The catalog is published beforehand, so the network override is the only thing that can hold the
// load back.
TEST_F(SnapRegistryTest, RemoteLoadsWaitForTheNetwork) {
    server_.Publish("theme");
    engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
    auto network = Start(Snap::WaitForNetwork());
    Report added;
    auto add = Start(Snap::AddRemoteURL("art.theme", server_.CatalogUrl("theme"), added.Callback()));
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(network.Running());
    // Zero requests shows that the load is held before contacting the server, rather than failing
    // and trying again.
    EXPECT_EQ(server_.Http().RequestCount(ContentServer::HashPath("theme")), 0);

    // Carrier data counts as a network here; the wait does not insist on a local connection.
    engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Frame();
    EXPECT_FALSE(network.Running());
    ASSERT_TRUE(Pump([&] { return !add.Running(); }));
    EXPECT_EQ(added.error, "");
    EXPECT_NE(added.locator, nullptr);
}

// Objects created directly, with no catalog instance behind them, are still destroyed by
// ReleaseInstance, and null is accepted.
TEST_F(SnapRegistryTest, ReleaseInstanceDestroysAnObjectTheCatalogsDidNotMake) {
    auto* parent = engine::GameObject::Create("parent");
    auto* plain = engine::GameObject::Create("plain", parent);
    Snap::ReleaseInstance(plain);
    Snap::ReleaseInstance(nullptr);
    Frame();
    // The check goes through the parent because plain may no longer point to a live object after
    // the frame.
    EXPECT_EQ(parent->FindChild("plain"), nullptr);
}

}  // namespace
