// The theme and font downloads' wait for their remote package, over the game's packaged content
// catalog: the packaged game gives no remote location, so the wait ends at once with what the
// game carries; a remote location whose catalog never comes is given up after the limit, with a
// report.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/coroutine_util.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/content/content_catalogs.h"
#include "engine/platform/connectivity.h"
#include "engine/ui/font.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_catalog_store.h"
#include "remote_config/server_logs/server_log.h"
#include "testing/waiting.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/theme/language_remote_manager.h"
#include "ui_kit/theme/remote_package_wait.h"
#include "ui_kit/theme/tests/theme_fixture.h"
#include "ui_kit/theme/theme_components.h"
#include "ui_kit/theme/theme_config_manager.h"

namespace {

using Corvane::Assets::Snap;
using Infrastructure::RemoteLanguage::LanguageDownloadManager;
using Infrastructure::Theme::RemotePackageWait;
using Infrastructure::Theme::ThemeConfigManager;
using Infrastructure::Theme::ThemeManager;

// Counts the language download reports.
class Reports final : public Infrastructure::ServerLogs::IServerLog {
public:
    // The count lives in the fixture, because the log service takes ownership of the logger
    // itself.
    explicit Reports(int* count) : count_(count) {}
    void DoLog(int, const std::string& eventName, Logic::Dictionary&) override {
        if (eventName.starts_with("language_download")) ++*count_;
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    int* count_;
};

// Runs on the addressable asset service instead of the base fixture's map of assets, so themes
// here come from the packaged content through Snap and its catalogs.
class RemotePackageTest : public theme_test::ThemeTest {
protected:
    RemotePackageTest() {
        // The network is reported as unreachable for the whole test, so no result depends on the
        // connection of the machine.
        engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
        Infrastructure::Theme::RegisterThemeComponents();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<Reports>(&reports));
        // Replaces the FakeAssets object that the base constructor installed; the base destructor
        // clears the service again.
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        bool initialised = false;
        // The callback sets the flag for an error as well: it tells that the initialisation ended,
        // not that it succeeded. It writes to a local, so the pump below has to see it run before
        // the constructor returns.
        QxFramework::CoroutineUtil::StartCoroutine(Corvane::Assets::SnapAddressable::InitializeAsync(
            [&initialised](std::exception_ptr) { initialised = true; }));
        EXPECT_TRUE(corvane::testing::PumpFrames(engine, [&] { return initialised; }));
        // Winter is packaged; its row names it remote, as a configuration from the server may.
        Today(2026, 12, 10);
        // The last column is ThemeLocal, here 0. The day set above lies inside the row's period,
        // so the theme is due.
        Table("1,Winter,1,2026/12/01,2027/03/01,0\n");
    }
    ~RemotePackageTest() override {
        // The logger points at `reports`, so it goes before the members do. The catalog store is
        // brought to rest before Snap and the catalogs are reset.
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        ArtCore::ArtAddressableAssetsService::ResetForTests();
        Corvane::Assets::SnapCatalogStore::WaitIdleForTests();
        Corvane::Assets::Snap::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        RuvelCoroutine::ResetForTests();
        engine::Connectivity::ClearOverride();
    }

    // As the launch manager does after the launch modules.
    static void StartDownloads() {
        ThemeConfigManager::Init();
        LanguageDownloadManager::Init();
    }
    // Runs whole frames of a sixtieth of a second, rounded to the nearest: 29 s gives 1740 frames.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5), 1 / 60.0); }
    // One string per fatal line, as module, level and message; a line without a module begins with
    // a space.
    std::vector<std::string> Fatals() const {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.fatal) found.push_back(line.module.value_or("") + " " + line.level + " " + line.msg);
        return found;
    }

    int reports = 0;
};

TEST_F(RemotePackageTest, WithoutARemoteLocationThePackagedThemesLoadAndNothingWaits) {
    ASSERT_FALSE(Snap::HasRemoteURL(ThemeManager::ThemePackage));
    ASSERT_FALSE(Snap::HasRemoteURL(LanguageDownloadManager::LanguagePackage));
    // Compared as a count, since the list may already hold fonts before the test.
    const auto fallbacks = engine::ui::Font::FallbackFonts().size();
    // Made first, so that their own objects are not counted below.
    ThemeManager::Instance();
    Infrastructure::RemoteLanguage::LanguageRemoteManager::Instance();
    // Taken before the downloads start, so a wait that went on polling would show as a higher
    // count below.
    const std::size_t routines = engine.RoutineCount();

    StartDownloads();
    ASSERT_TRUE(corvane::testing::PumpFrames(
        engine, [] { return ThemeManager::Instance()->GetThemeGameObject("home_festive") != nullptr; }, 60))
        << "the packaged theme never loaded";
    engine.RunFrames(2);
    EXPECT_EQ(engine.RoutineCount(), routines) << "a wait is still polling";
    EXPECT_EQ(reports, 0) << "no remote font to download";
    EXPECT_EQ(engine::ui::Font::FallbackFonts().size(), fallbacks);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Fatals().empty()) << Fatals().front();
}

TEST_F(RemotePackageTest, ARemoteCatalogThatNeverComesIsGivenUpAfterTheLimitAndReported) {
    // Offline: the catalogs wait for the network and are never registered.
    for (const char* package : {ThemeManager::ThemePackage, LanguageDownloadManager::LanguagePackage}) {
        // Giving the location is enough to make HasRemoteURL true, even though no catalog is
        // registered. That takes the wait past its early return and into the polling loop.
        QxFramework::CoroutineUtil::StartCoroutine(Snap::AddRemoteURL(
            package, std::string("https://content.corvane.invalid/") + package + "/catalog_1.json", nullptr,
            [](engine::Routine update) { QxFramework::CoroutineUtil::StartCoroutine(std::move(update)); }));
        ASSERT_TRUE(Snap::HasRemoteURL(package));
    }
    StartDownloads();
    // Stops at 29 s, a second short of the limit; the two seconds further down bring the total to
    // 31 s, just past it.
    Seconds(RemotePackageWait::Limit - 1);
    EXPECT_TRUE(Fatals().empty()) << Fatals().front();
    Seconds(2);
    const std::vector<std::string> fatals = Fatals();
    // One line per package, as each download runs a wait of its own.
    ASSERT_EQ(fatals.size(), 2u);
    // The module appears twice because Fatals() puts it in front of a message that already begins
    // with it. The order of the two lines is left open.
    for (const std::string expected :
         {"Theme P2 Theme - RemotePackageWait: the catalog of \"art.theme\" was not registered within 30 s",
          "Language P2 Language - RemotePackageWait: the catalog of \"art.remote.language\" was not "
          "registered "
          "within 30 s"})
        EXPECT_NE(std::find(fatals.begin(), fatals.end(), expected), fatals.end()) << fatals[0] << "\n"
                                                                                   << fatals[1];
    EXPECT_EQ(reports, 0) << "a package that never came starts no download";
    // By now 91 s have passed, three times the limit; a wait that started over would have reported
    // again.
    Seconds(60);
    EXPECT_EQ(Fatals().size(), 2u) << "reported once";
}

}  // namespace
