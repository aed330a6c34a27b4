/*
 * Plays launches from end to end: an entry point is loaded from a shipped or served catalog, its
 * systems are executed, and then the after phase runs. The entry points are JSON views whose
 * RecordingSystem components write lines with frame numbers to the shared Trace(), and the tests
 * read that trace, the log and the object tree under the bootstrap root. Bootstrap::Run comes
 * first and Bootstrap::After second, as the work queued by the first is done by the second.
 * Package tests also start a content server, whose address reaches the entry point through the
 * environment's "baseURL".
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/connectivity.h"
#include "engine/testing/content_server.h"
#include "engine/time.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_catalog_store.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/framework/bootstrap/bootstrap_snap_system.h"
#include "launch/framework/tests/asset_layer_fixture.h"
#include "launch/framework/tests/bootstrap_support.h"

namespace {

namespace fs = std::filesystem;
using bootstraptest::RecordingSystem;
using bootstraptest::Trace;
using Corvane::Assets::Bootstrap;
using Corvane::Assets::BootstrapSnapSystem;
using Corvane::Assets::Environment;
using Corvane::Assets::ErrorMessage;
using Corvane::Assets::Snap;
using Corvane::Assets::SnapAddressable;
using Corvane::Assets::SnapCatalogStore;
using corvane::testing::ContentServer;
using engine::catalog::AssetType;
using engine::catalog::ContentCatalogs;

// A entry point whose system A (listed first) queues after-phase work, and B depends on A.
constexpr const char* kEntry = R"({"format": 1, "root": {"name": "Entry", "children": [
  {"name": "A", "components": [{"type": "RecordingSystem", "id": "a", "fields": {"seconds": 0.05, "queueAfter": true}}]},
  {"name": "B", "components": [{"type": "RecordingSystem", "id": "b", "fields": {"dependencies": [{"ref": "a"}]}}]}
]}})";

// B (listed first) depends on the failing A: the second pass never starts.
constexpr const char* kFailingEntry = R"({"format": 1, "root": {"name": "Failing", "children": [
  {"name": "B", "components": [{"type": "RecordingSystem", "id": "b", "fields": {"Dependencies": [{"ref": "a"}]}}]},
  {"name": "A", "components": [{"type": "RecordingSystem", "id": "a", "fields": {"fail": true}}]}
]}})";

// The package's own entry point, delivered by the remote catalog.
constexpr const char* kPluginEntry = R"({"format": 1, "root": {"name": "Plugin", "components": [
  {"type": "RecordingSystem", "id": "p"}]}})";

// Has to equal the path a catalog system builds for package "pkg" with script version 12 and the
// default environment: package type, name, version, platform, then catalog_ and the version again.
// If one side changes, the system looks at an address where nothing is served.
constexpr const char* kPackageCatalog = "release/pkg/12/Android/catalog_12";

// Builds an entry point with a single catalog system. `{baseURL}` stays in the text as it is and
// is replaced from the environment when the system runs. `extra` lands straight after the last
// field, so text passed there has to begin with a comma; both names are pasted in without
// escaping.
std::string SnapEntry(const std::string& snapName, const std::string& entryPoint,
                      const std::string& extra = {}) {
    return R"({"format": 1, "root": {"name": "Main", "children": [{"name": "Snap", "components": [
      {"type": "BootstrapSnapSystem", "id": "s", "fields": {"SnapName": ")" +
           snapName + R"(", "entryPoint": ")" + entryPoint +
           R"(", "baseUrl": "{baseURL}", "ScriptVersion": "12")" + extra + "}}]}]}}";
}

// Reads the frame number behind the last '@' of a trace line: "after A@12" gives 12. A line
// without a number there makes std::stoi throw.
int FrameOf(const std::string& line) {
    return std::stoi(line.substr(line.rfind('@') + 1));
}

// Adds the bootstrap's own shared state to the asset-layer fixture. Its Run and Logged hide the
// base versions, which differ: the base Run uses the test's host object, and the base Logged
// counts exact messages.
class BootstrapRunTest : public assettest::AssetLayerTest {
protected:
    void SetUp() override {
        AssetLayerTest::SetUp();
        bootstraptest::ResetAssetLayer();
        // The views name this component type as text, and an entry point with an unknown type
        // fails to load.
        RecordingSystem::Register();
    }
    void TearDown() override {
        // Lets background work of the catalog store finish before the state it may use is reset.
        SnapCatalogStore::WaitIdleForTests();
        bootstraptest::ResetAssetLayer();
        // One test shortens this process-wide limit; putting it back keeps the tests that follow
        // independent of their order.
        BootstrapSnapSystem::SetLocatorWaitTimeout(30);
        AssetLayerTest::TearDown();
    }

    // On the game's routine host, where the launch runs it.
    bool Run(engine::Routine routine, int maxFrames = 3000) {
        engine::RoutineHandle handle = RuvelCoroutine::StartCoroutine(std::move(routine));
        // Each frame sleeps at least 300 microseconds, so 3000 frames last 0.9 s or more. A wait
        // in real time inside the routine has to fit into that, or `maxFrames` has to grow.
        for (int i = 0; i < maxFrames && handle.Running(); ++i) Frame();
        return !handle.Running();
    }
    // Bootstrap::Run to its end; every error it reported.
    std::vector<std::string> RunBootstrap(const std::string& entry, Environment environment = {}) {
        // Collects into a list rather than one string, so that an error reported twice is noticed.
        std::vector<std::string> errors;
        EXPECT_TRUE(Run(Bootstrap::Run(std::move(environment), entry, [&errors](std::exception_ptr e) {
            errors.push_back(ErrorMessage(e));
        })));
        return errors;
    }
    bool Logged(const std::string& prefix) const {
        // Compares only the start of a message, since many of these lines go on with details that
        // change from run to run.
        for (const auto& entry : log_.Entries())
            if (entry.message.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::size_t RootChildren() {
        Frame();  // destruction is deferred to the end of a frame
        return Bootstrap::RootObject()->ChildCount();
    }

    // Serves the package "pkg" whose entry point carries one recording system, at the address
    // a catalog system builds for it; returns that address.
    static std::string PublishPackage(ContentServer& server) {
        server.Add("Packages/pkg/Entry.view", AssetType::View, kPluginEntry);
        server.Publish(kPackageCatalog);
        return server.CatalogUrl(kPackageCatalog);
    }
};

TEST_F(BootstrapRunTest, RunsTheEntryPointsSystemsThenTheirAfterPhase) {
    Ship({{"Assets/AppBootstrap/Test.view", AssetType::View, kEntry, ""}});
    EXPECT_TRUE(RunBootstrap("Assets/AppBootstrap/Test.view").empty());

    ASSERT_EQ(RootChildren(), 1u);
    EXPECT_EQ(Bootstrap::RootObject()->Child(0)->Name(), "Entry");
    EXPECT_EQ(Bootstrap::GetComponentsInChildren<RecordingSystem>().size(), 2u);
    // Both systems write a start and an end line, which makes four.
    ASSERT_EQ(Trace().size(), 4u);
    EXPECT_EQ(Trace()[0].rfind("start A@", 0), 0u);
    EXPECT_EQ(Trace()[1].rfind("start B@", 0), 0u) << "A is listed first: both run in one pass";
    for (const char* line : {"AppBootstrap GetAssetInfo ", "AppBootstrap info.InstantiateAsync ",
                             "AppBootstrap Exec ", "AppBootstrap A ", "AppBootstrap B "})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_FALSE(Logged("AppBootstrap AddRemoteURL")) << "no url was given";

    // Cleared so that the next checks see lines of the after phase alone.
    Trace().clear();
    ASSERT_TRUE(Run(Bootstrap::After()));
    ASSERT_EQ(Trace().size(), 2u);
    EXPECT_EQ(Trace()[0].rfind("after A@", 0), 0u);
    // The queued work writes one line when it begins and one when it ends, so the difference is
    // the number of frames it waited.
    const int began = FrameOf(Trace()[0]);
    const int ended = FrameOf(Trace()[1]);
    EXPECT_GE(ended - began, 3) << "the after phase honours the real-time wait of the queued work";

    // Queued work runs once.
    Trace().clear();
    ASSERT_TRUE(Run(Bootstrap::After()));
    EXPECT_TRUE(Trace().empty());
}

TEST_F(BootstrapRunTest, AFailingSystemIsReportedAndTheInstanceReleased) {
    Ship({{"Assets/Failing.view", AssetType::View, kFailingEntry, ""}});
    EXPECT_EQ(RunBootstrap("Assets/Failing.view"), std::vector<std::string>{"A failed"});
    EXPECT_EQ(RootChildren(), 0u);
    // The search text " B@" fits both "start B@" and "end B@", so B must not have begun at all.
    for (const std::string& line : Trace()) EXPECT_EQ(line.find(" B@"), std::string::npos) << line;
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), 0) << "the released instance holds nothing";
}

TEST_F(BootstrapRunTest, AMissingOrBrokenEntryPointIsReportedAndLeavesNothing) {
    Ship({{"Assets/Unknown.view", AssetType::View,
           R"({"format": 1, "root": {"name": "X", "components": [{"type": "NoSuchSystem"}]}})", ""}});
    auto missing = RunBootstrap("Assets/Nowhere.view");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("Assets/Nowhere.view"), std::string::npos) << missing[0];
    // Has to be checked before the second run, because the log keeps collecting through the whole
    // test. A missing entry point fails at the lookup, before anything is instantiated.
    EXPECT_FALSE(Logged("AppBootstrap info.InstantiateAsync"));

    auto broken = RunBootstrap("Assets/Unknown.view");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken[0].find("NoSuchSystem"), std::string::npos) << broken[0];
    EXPECT_EQ(RootChildren(), 0u);
}

// A package catalog registered by an earlier start: the main entry point's catalog system
// finds its entry point, loads it in the after phase, and the plug-in becomes visible.
TEST_F(BootstrapRunTest, ACatalogSystemLoadsItsPackageEntryPointInTheAfterPhase) {
    ContentServer server;
    const std::string url = PublishPackage(server);
    // Cuts the catalog path and the six characters of "/.json" (the slash before the path and the
    // extension after it) off the end: "b/release/pkg/12/Android/catalog_12.json" becomes "b". The
    // system puts the same parts back on.
    const std::string base =
        url.substr(0, url.size() - std::string(kPackageCatalog).size() - std::string("/.json").size());
    Ship({{"Assets/Main.view", AssetType::View, SnapEntry("pkg", "Entry.view"), ""}});

    // Starts as a text that is not empty, so a callback that never came fails the check below just
    // as an error would.
    std::string registered = "not called";
    ASSERT_TRUE(Run(Snap::AddRemoteURL("pkg", url, [&](std::exception_ptr e, engine::catalog::LocatorPtr) {
        registered = ErrorMessage(e);
    })));
    ASSERT_EQ(registered, "");

    EXPECT_TRUE(RunBootstrap("Assets/Main.view", Environment{{"baseURL", base}}).empty());
    EXPECT_TRUE(Logged("Snap.AddRemoteURL: " + url + " ..."));
    auto* system = Bootstrap::GetComponentInChildren<BootstrapSnapSystem>();
    ASSERT_NE(system, nullptr);
    // Run only prepares the package: its object must not exist until After has been run.
    EXPECT_EQ(system->InstantiateObject(), nullptr) << "the entry point waits for the after phase";
    EXPECT_TRUE(Bootstrap::GetComponentsInChildren<RecordingSystem>().empty());

    std::vector<std::vector<std::string>> seen;
    // Nothing matches yet, so subscribing must not call back. The callback holds `seen` by
    // reference, which is why stop() is called while `seen` is still alive.
    auto stop = Bootstrap::WaitComponentsInChildren<RecordingSystem>(
        [&seen](const std::vector<RecordingSystem*>& found) {
            std::vector<std::string> names;
            for (auto* f : found) names.push_back(f->GetGameObject()->Name());
            seen.push_back(names);
        });
    EXPECT_TRUE(seen.empty());

    ASSERT_TRUE(Run(Bootstrap::After()));
    ASSERT_NE(system->InstantiateObject(), nullptr);
    EXPECT_EQ(system->InstantiateObject()->Name(), "Plugin");
    EXPECT_EQ(system->InstantiateObject()->Parent(), system->GetGameObject());
    // One report with one name: the subscriber hears of the package once, when it has been loaded.
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"Plugin"}}));
    EXPECT_TRUE(Logged("Snap.AddRemoteURL: " + url + " OK")) << "the after-phase update has ended";
    EXPECT_TRUE(Trace().empty()) << "systems of a loaded package entry point are not executed";
    stop();

    // The system gives back what it loaded when it goes.
    engine::GameObject* plugin = system->InstantiateObject();
    // The reference turns false once the object is destroyed, whereas the raw pointer could no
    // longer be looked at.
    engine::Ref<engine::GameObject> pluginRef(plugin);
    engine::Object::Destroy(system->GetGameObject());
    Frame();
    Frame();
    EXPECT_FALSE(pluginRef);
}

TEST_F(BootstrapRunTest, RunCanRegisterTheEntryPointsCatalogFirst) {
    ContentServer server;
    const std::string url = PublishPackage(server);
    // Ships no assets at all, so "Entry.view" can only be found through the catalog of "pkg" that
    // Run registers first.
    Ship({});
    std::vector<std::string> errors;
    ASSERT_TRUE(Run(Bootstrap::Run(
        Environment{}, "Entry.view", [&errors](std::exception_ptr e) { errors.push_back(ErrorMessage(e)); },
        "pkg", url)));
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(Logged("AppBootstrap AddRemoteURL "));
    engine::catalog::LocatorPtr registered;
    EXPECT_TRUE(Snap::TryGetLocator("pkg", registered));
    ASSERT_EQ(RootChildren(), 1u);
    EXPECT_EQ(Bootstrap::RootObject()->Child(0)->Name(), "Plugin");
    // One system with its start and end line. This differs from a package loaded by a catalog
    // system, whose own systems are left alone.
    ASSERT_EQ(Trace().size(), 2u) << "the main entry point's systems are executed";
    EXPECT_EQ(Trace()[0].rfind("start Plugin@", 0), 0u);
}

// The mend: a catalog that only the after phase registers must not hold the launch for ever.
TEST_F(BootstrapRunTest, WaitingForACatalogThatIsNotRegisteredTimesOut) {
    ContentServer server;  // publishes nothing: the package has no catalog yet
    // Removes "/x.json" from the address of a catalog named "x", which leaves the server's base.
    const std::string base =
        server.CatalogUrl("x").substr(0, server.CatalogUrl("x").size() - std::string("/x.json").size());
    Ship({{"Assets/Main.view", AssetType::View, SnapEntry("late", "Entry.view"), ""}});
    // Short enough to run out within the frames that Run allows, which the usual 30 s would not do
    // reliably.
    BootstrapSnapSystem::SetLocatorWaitTimeout(0.25);

    auto errors = RunBootstrap("Assets/Main.view", Environment{{"baseURL", base}});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"late\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("not registered within 0.25 s"), std::string::npos) << errors[0];
    EXPECT_GE(log_.Count(engine::LogType::Error), 1u);
    // The lower bound shows that the full limit was waited for, the upper one that the shortened
    // limit was in force.
    EXPECT_GE(engine::Time::RealtimeSinceStartup(), 0.25);
    EXPECT_LT(engine::Time::RealtimeSinceStartup(), 5.0);
    EXPECT_EQ(RootChildren(), 0u) << "the failed entry point is released";

    // Its catalog update still runs: once the package is served it is registered (and stored
    // for the next start).
    server.Add("Packages/late/Entry.view", AssetType::View, kPluginEntry);
    // The same path pattern as kPackageCatalog, with "late" as the package name.
    server.Publish("release/late/12/Android/catalog_12");
    engine::catalog::LocatorPtr registered;
    // No second launch is started: only frames pass here, and the update left over from the failed
    // run has to pick up the catalog by itself.
    for (int i = 0; i < 1200 && !Snap::TryGetLocator("late", registered); ++i) Frame();
    EXPECT_TRUE(Snap::TryGetLocator("late", registered));
}

}  // namespace
