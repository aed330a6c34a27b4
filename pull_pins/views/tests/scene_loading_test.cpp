// The view package's entry points and the play page's scene view over the shipped catalog, a
// local catalog and the test content server: where a level is, whether it must be downloaded,
// how the page loads and places it, and what the scene view hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/exception_text.h"
#include "engine/platform/connectivity.h"
#include "engine/testing/content_server.h"
#include "engine/ui/audio/audio_clip.h"
#include "engine/ui/view/view_asset.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "pull_pins/runtime/entities.h"
#include "pull_pins/runtime/pins.h"
#include "pull_pins/views/art_open.h"
#include "pull_pins/views/local_asset_helper.h"
#include "pull_pins/views/progress_view.h"
#include "pull_pins/views/tests/views_fixture.h"
#include "testing/files.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"
#include "ui_binding/app.h"
#include "ui_binding/app_service.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_kit/layout/layout_control.h"

namespace ArtPullPins {
namespace {

using Art::ArtPpScenePrefab;
using engine::catalog::AssetType;
using Load::LocalAssetHelper;
using Raw::PullPinsGame;

// A level root without the level view.
constexpr const char* kPlainRoot = R"({"format": 1, "root": {"name": "NotALevel"}})";

// Runs the level helpers and the play page on the test's engine, with a data folder of its own and
// an empty record of levels known to be on the device. Tests add levels through a local catalog or
// the content server, ask the helpers through Answer(), and open the page through OpenPage() or
// Art::Open. Run() and Pump() drive the routines, so a test body can read as plain steps.
class SceneLoading : public testing::ViewsTest {
protected:
    void SetUp() override {
        engine::AppPaths::SetDataPath(temp.Path() / "data");
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ViewsTest::SetUp();
        Logic::Ui::AppService::Mount();
        LocalAssetHelper::PreloadSceneIdSuccess().clear();
    }
    void TearDown() override {
        ViewsTest::TearDown();
        Logic::Ui::UiPage::ResetForTests();
        Logic::Ui::App::ResetForTests();
        engine::Connectivity::ClearOverride();
        engine::AppPaths::SetDataPath({});
    }

    // Frames until `done`, letting the network threads answer between them.
    bool Pump(const std::function<bool()>& done) { return corvane::testing::PumpFrames(engine, done, 5000); }
    // Runs the routine on the boot until it has ended.
    void Run(engine::Routine routine) {
        // Held by a shared pointer that the wrapper receives as a parameter, so the flag outlives
        // this call if the routine is still running when the wait gives up.
        auto ended = std::make_shared<bool>(false);
        boot->Post([](engine::Routine r, std::shared_ptr<bool> done) -> engine::Routine {
            co_yield std::move(r);
            *done = true;
        }(std::move(routine), ended));
        ASSERT_TRUE(Pump([ended] { return *ended; }));
    }
    // `ask` gets the callback and returns the routine to run. A callback that is never called
    // leaves false, so an expected false does not prove that an answer came.
    bool Answer(std::function<engine::Routine(std::function<void(bool)>)> ask) {
        bool answer = false;
        Run(ask([&answer](bool a) { answer = a; }));
        return answer;
    }
    std::shared_ptr<ArtCore::ArtOpenContext> Context() {
        return ArtCore::ArtOpenContext::Make(boot->NewContext("SceneLoading"));
    }
    // Adds a local catalog holding these levels, each an asset text.
    void AddLocalLevels(const std::vector<std::pair<std::string, std::string>>& levels) {
        // These levels are given as text and written to disk, which lets a test make a level that
        // the package does not ship.
        std::vector<corvane::testing::ContentServer::LocalAsset> assets;
        for (const auto& [id, text] : levels)
            assets.push_back({LocalAssetHelper::GetSceneAddress(id), AssetType::View, text, ""});
        const auto catalog =
            corvane::testing::ContentServer::WriteLocalCatalog(temp.Path() / "local", "local", assets);
        bool loaded = false;
        boot->Post(Corvane::Assets::SnapAddressable::LoadContentCatalogAsync(
            catalog.string(), "", [&loaded](std::exception_ptr error, engine::catalog::LocatorPtr) {
                EXPECT_EQ(error, nullptr) << engine::ExceptionMessage(error);
                loaded = true;
            }));
        // The catalog is a local file, so plain engine frames are enough and no network thread has
        // to be waited for.
        ASSERT_TRUE(engine.RunUntil([&loaded] { return loaded; }, 600));
    }
    static std::string ShippedLevel(const std::string& id) {
        return corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "Catalog" /
                                          LocalAssetHelper::GetSceneAddress(id));
    }
    // Opens the play page as the game's flow does, with this data.
    ArtPpScenePrefab* OpenPage(Logic::Object data) {
        boot->Post(Logic::Ui::App::Open(boot->NewContext("SceneLoading"), kScenePage, std::move(data)));
        // Waits for the level as well as the page, so a level that cannot load would run this to
        // its limit; the test of a failed load opens the page itself for that reason.
        EXPECT_TRUE(Pump([this] {
            auto* view = Find<ArtPpScenePrefab>();
            return view && view->Level();
        }));
        return Find<ArtPpScenePrefab>();
    }

    corvane::testing::TempDir temp;
};

TEST_F(SceneLoading, TheLevelAddressTakesTheIdUnchanged) {
    EXPECT_EQ(LocalAssetHelper::GetSceneAddress("101"),
              "Packages/art.pullpins/Assets/Res/Scenes/101/ArtPullPinsPrefab.prefab");
    // Nothing is normalised or refused in the id: "../x" lands in the path as it is. Callers
    // therefore have to pass the plain id of a level.
    EXPECT_EQ(LocalAssetHelper::GetSceneAddress("../x"),
              "Packages/art.pullpins/Assets/Res/Scenes/../x/ArtPullPinsPrefab.prefab");
    Load::PullPinsCatalogNameGetter::SetContentBase("https://cdn.example.test/corvane/");
    EXPECT_EQ(Load::PullPinsCatalogNameGetter::GetCatalogName("release"),
              "https://cdn.example.test/corvane/addressables/pullpins/v4/release/Android/catalog_v4.json");
    // The base is static state, so it is emptied again for the tests that follow.
    Load::PullPinsCatalogNameGetter::SetContentBase("");
}

// With the service set to null, loading and opening both still call back, with an error text
// instead of a crash, and HasScene answers false.
TEST_F(SceneLoading, WithoutAnAssetServiceEveryEntryPointSaysSo) {
    ArtCore::IArtAssetsService::Instance(nullptr);
    std::string loadError, openError;
    bool openedNothing = false;
    Run(Art::Open::LoadScene(nullptr, "101", {},
                             [&](std::exception_ptr e) { loadError = engine::ExceptionMessage(e); }));
    Run(Art::Open::OpenScene(Context(), "101", {}, [&](Def::IPbSceneViewPrefab* view, std::exception_ptr e) {
        openedNothing = view == nullptr;
        openError = engine::ExceptionMessage(e);
    }));
    EXPECT_EQ(loadError, "ArtAssetsService is null");
    EXPECT_EQ(openError, "ArtAssetsService is null");
    EXPECT_TRUE(openedNothing);
    EXPECT_FALSE(Art::Open::HasScene("101"));
}

TEST_F(SceneLoading, ALevelRootWithoutTheLevelViewIsGivenBackAndReported) {
    // The root parses as a valid view but lacks the component that the opener looks for, so the
    // load succeeds and the failure comes after an instance already exists.
    AddLocalLevels({{"901", kPlainRoot}});
    EXPECT_TRUE(Art::Open::HasScene("901"));
    std::string error;
    Def::IPbSceneViewPrefab* opened = nullptr;
    Run(Art::Open::OpenScene(Context(), "901", {}, [&](Def::IPbSceneViewPrefab* view, std::exception_ptr e) {
        opened = view;
        error = engine::ExceptionMessage(e);
    }));
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(error, "prefab not implement IArtPrefab: " + LocalAssetHelper::GetSceneAddress("901"));
    // The release takes effect by the next frame. A count of 0 shows that the refused instance did
    // not stay referenced.
    Frames(1);
    EXPECT_EQ(ArtCore::ArtReference::Count(), 0u) << "the instance was released";
}

TEST_F(SceneLoading, APackagedLevelIsOnTheDeviceAndASecondAskIsAnsweredAtOnce) {
    EXPECT_TRUE(Art::Open::HasScene("101"));
    EXPECT_FALSE(Art::Open::HasScene("110"));
    EXPECT_TRUE(Answer([](auto cb) { return LocalAssetHelper::IsDownloaded("101", cb); }));
    EXPECT_FALSE(Answer([](auto cb) { return LocalAssetHelper::IsDownloaded("110", cb); }));
    EXPECT_FALSE(Answer([](auto cb) { return LocalAssetHelper::HasDownloadLocal("110", cb); }));
    // A negative answer is not remembered, so a level that is downloaded later can still be found;
    // the positive answer for 101 below is.
    EXPECT_FALSE(LocalAssetHelper::PreloadSceneIdSuccess().contains("110"));
    EXPECT_TRUE(Answer([](auto cb) { return LocalAssetHelper::HasDownloadLocal("101", cb); }));
    EXPECT_TRUE(LocalAssetHelper::PreloadSceneIdSuccess().at("101"));

    // Known now: the answer comes in the routine's first step, without a catalog lookup.
    engine::catalog::ContentCatalogs::ResetForTests();
    bool answered = false;
    engine::Routine again = LocalAssetHelper::HasDownloadLocal("101", [&answered](bool a) { answered = a; });
    // Stepped by hand once instead of run on the boot, so an answer that needed a further step
    // would fail. With the catalogs just reset, the true can come only from the remembered entry.
    again.MoveNext();
    EXPECT_TRUE(answered);
}

// Follows one remote level through its states: known from the catalog but not on the device,
// downloaded by LoadEnumerator, then on the device and played. The server's request count ties the
// steps together, as it must be 1 after the download and still 1 after the page has opened.
TEST_F(SceneLoading, ALevelOnTheContentServerIsDownloadedThenPlacedLikeAPackagedOne) {
    corvane::testing::ContentServer server;
    server.Add(LocalAssetHelper::GetSceneAddress("201"), AssetType::View, ShippedLevel("101"));
    server.Publish("pullpins");
    bool loaded = false;
    boot->Post(Corvane::Assets::SnapAddressable::LoadContentCatalogAsync(
        server.CatalogUrl("pullpins"), "", [&loaded](std::exception_ptr error, engine::catalog::LocatorPtr) {
            EXPECT_EQ(error, nullptr) << engine::ExceptionMessage(error);
            loaded = true;
        }));
    // Only the catalog is here at this point; the checks below show that the level's own bundle is
    // not.
    ASSERT_TRUE(Pump([&loaded] { return loaded; }));

    EXPECT_TRUE(Art::Open::HasScene("201"));
    EXPECT_FALSE(Answer([](auto cb) { return LocalAssetHelper::IsDownloaded("201", cb); }));
    EXPECT_FALSE(Answer([](auto cb) { return LocalAssetHelper::HasDownloadLocal("201", cb); }));
    EXPECT_TRUE(Answer([](auto cb) { return LocalAssetHelper::LoadEnumerator("201", cb); }));
    // Exactly one request: the questions asked before the download must not have fetched the
    // bundle themselves.
    EXPECT_EQ(server.BundleRequests(LocalAssetHelper::GetSceneAddress("201")), 1);
    EXPECT_TRUE(Answer([](auto cb) { return LocalAssetHelper::IsDownloaded("201", cb); }));
    EXPECT_TRUE(Answer([](auto cb) { return LocalAssetHelper::HasDownloadLocal("201", cb); }));

    ArtPpScenePrefab* view = OpenPage(Logic::Dictionary{{"id", Logic::Object(std::string("201"))}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ArtPpScenePrefab::CurrentIndex(), "201");
    EXPECT_NE(PullPinsGame::Current(), nullptr);
    EXPECT_EQ(server.BundleRequests(LocalAssetHelper::GetSceneAddress("201")), 1)
        << "played from the download";
}

// Describes which level the page should load, given the index left from before and the id in its
// data.
struct PageCase {
    const char* name;
    const char* before;  // CurrentIndex when the page opens
    const char* id;      // the page's "id"; null: none
    const char* loaded;
};

class ScenePage : public SceneLoading, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ScenePage, ThePageLoadsItsIdOrTheLevelBefore) {
    const PageCase& c = GetParam();
    ArtPpScenePrefab::SetCurrentIndex(c.before);
    Logic::Dictionary data;
    // A null id leaves the key out, while an empty one is stored as an empty string. Both must
    // lead to the level before: with 102 before and "" as the id, the page loads 102.
    if (c.id) data.Set("id", Logic::Object(std::string(c.id)));
    ArtPpScenePrefab* view = OpenPage(std::move(data));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ArtPpScenePrefab::CurrentIndex(), c.loaded);
    Frames(5);
    // Looks into the level itself, since a right index alone would not show that the right prefab
    // was loaded. Among the levels used here, 103 is the one with ice.
    EXPECT_EQ(view->Level()->GetComponentInChildren<Raw::Ice>() != nullptr, std::string(c.loaded) == "103");
}

// The names become parts of test names, so they may hold only letters, digits and underscores.
const PageCase kPages[] = {
    {"WithoutIdAtFirst101", "101", nullptr, "101"},
    {"WithoutIdTheLevelBefore", "102", nullptr, "102"},
    {"AnEmptyIdTheLevelBefore", "102", "", "102"},
    {"ItsId", "101", "103", "103"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ScenePage, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return info.param.name; });

TEST_F(SceneLoading, TheSceneViewPlacesTheLevelThenStartsItAFrameLater) {
    // Leaves the mark of an earlier visit to the list on purpose. The check that no UnloadButton
    // exists shows that opening the level through Art::Open is not misled by it.
    ArtPullPins::Test::TestSceneController::SetFromList(true);  // a visit to the list before
    boot->Post(Art::Open::EntryScene(Context(), "101"));
    // A packaged level is placed in the scene view's start, in place.
    ArtPpScenePrefab* view = nullptr;
    // Stops as soon as the level is placed. The listeners are added right after, which works
    // because the start comes a frame later; a start raised together with the placing would be
    // missed and the test would fail.
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            view = Find<ArtPpScenePrefab>();
            return view && view->Level();
        },
        600));
    std::vector<std::string> started;
    view->onStart.Add([&](const auto&, const Logic::Object&) { started.push_back("start"); });
    std::vector<std::string> pulled;
    view->onPullOnePin.Add([&](const auto&, const Logic::Object& value) {
        pulled.push_back(Def::PullOnePinInfo::From(value).Id);
    });

    EXPECT_EQ(Find<ArtPullPins::Test::UnloadButton>(), nullptr) << "the game's road shows no way to the list";
    engine::GameObject* level = view->Level();
    EXPECT_EQ(level->GetTransform()->Parent(), view->GetTransform());
    // A level unit is a unit of the standard layout (11.7 across the screen) at the layout factor.
    const float s = ArtPpScenePrefab::LevelScale(view->GetTransform());
    EXPECT_EQ(level->GetTransform()->localScale, (engine::Vector3{s, s, s}));
    // `a` is the horizontal scale of the world matrix, here the number of pixels that one level
    // unit takes.
    const float perUnit = engine::ui::WorldMatrixOf(level->GetTransform()).a;
    // 1080 / 11.7 is about 92.3 pixels per unit, before the layout factor is applied.
    EXPECT_NEAR(perUnit, 1080 / 11.7f * Infrastructure::Layout::LayoutControl::GetLayoutY(1), 0.5f);
    ASSERT_EQ(PullPinsGame::Current(), level->GetComponent<PullPinsGame>());
    EXPECT_EQ(PullPinsGame::Current()->ppScenePrefab.Get(), view);
    EXPECT_FALSE(Raw::PullPinsAudio::Mute());
    EXPECT_NE(std::find(acts->acts.begin(), acts->acts.end(), ArtCore::ActType::TileMinigameLevelEnter),
              acts->acts.end());
    Frames(2);
    EXPECT_EQ(started, std::vector<std::string>{"start"});

    // A pin's report of its pull reaches the event as a PullOnePinInfo.
    view->OnAction("actionOnPullOnePin?id=7");
    Frames(1);
    EXPECT_EQ(pulled, std::vector<std::string>{"7"});
}

TEST_F(SceneLoading, ARetryReplacesTheLevel) {
    ArtPpScenePrefab* view = OpenPage(Logic::Dictionary{{"id", Logic::Object(std::string("102"))}});
    ASSERT_NE(view, nullptr);
    engine::Ref<engine::GameObject> first = view->Level();
    view->ReloadGame();
    // The view may report the old level for a while, so the wait asks for one that differs from
    // it, not just for any level.
    ASSERT_TRUE(engine.RunUntil([&] { return view->Level() && view->Level() != first.Get(); }, 600));
    // One more frame lets the old instance go before its reference is checked.
    Frames(1);
    EXPECT_FALSE(first) << "the level before was released";
    // The static current game must have moved on to the new level and not still point at the
    // released one.
    EXPECT_EQ(PullPinsGame::Current(), view->Level()->GetComponent<PullPinsGame>());
}

// No id is passed, so the page falls back to the index 110, for which there is no level. The page
// itself must still open, stay without a level, raise no start and log the address that failed.
TEST_F(SceneLoading, ALevelThatFailsToLoadLeavesThePageWithoutLevelOrStart) {
    ArtPpScenePrefab::SetCurrentIndex("110");
    boot->Post(Logic::Ui::App::Open(boot->NewContext("SceneLoading"), kScenePage, Logic::Dictionary{}));
    ASSERT_TRUE(engine.RunUntil([this] { return Find<ArtPpScenePrefab>() != nullptr; }, 600));
    ArtPpScenePrefab* view = Find<ArtPpScenePrefab>();
    int started = 0;
    view->onStart.Add([&](const auto&, const Logic::Object&) { ++started; });
    // Half a minute is not needed: thirty frames give a late level or start the chance to appear
    // before both are checked as absent.
    Frames(30);
    EXPECT_EQ(view->Level(), nullptr);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(Logged("Scenes/110/ArtPullPinsPrefab.prefab"));
}

TEST_F(SceneLoading, TheSixSoundsArePackagedAtTheirAddressesAsClipsTheEnginePlays) {
    for (const char* key :
         {Raw::PullPinsAudio::MiniGameFailGirlCryKey, Raw::PullPinsAudio::MiniGamePassGirlLaughKey,
          Raw::PullPinsAudio::MiniGamePullPinsKey, Raw::PullPinsAudio::MiniGameWindSnowKey,
          Raw::PullPinsAudio::MiniGameLevelFailKey, Raw::PullPinsAudio::MiniGameLevelPassKey}) {
        const std::string address = Raw::PullPinsAudio::Address(key);
        // Adds the address to any failure below, which would otherwise not say which of the sounds
        // it was.
        SCOPED_TRACE(address);
        std::shared_ptr<engine::audio::AudioClip> clip;
        std::exception_ptr error;
        // The locals captured by reference are safe to fill, since Run waits for the routine to
        // end before they are read.
        Run(Corvane::Assets::SnapAddressable::LoadAssetAsync<engine::audio::AudioClip>(
            address, [&](std::exception_ptr e, std::shared_ptr<engine::audio::AudioClip> c) {
                error = e;
                clip = std::move(c);
            }));
        ASSERT_EQ(error, nullptr) << engine::ExceptionMessage(error);
        ASSERT_NE(clip, nullptr);
        // A clip that was found but holds no sound would pass the null check; its length would not
        // pass this one.
        EXPECT_GT(clip->Length(), 0.05f);
    }
}

// Needs neither the views nor a boot: an engine, two sprites and the bar are enough. The height of
// the fill must stay 0.3 while its width follows the progress.
TEST(ProgressView, TheFillSpansTheBackgroundLessItsRimAndSkipsTinySteps) {
    engine::Engine e;
    auto* go = engine::GameObject::Create("bar");
    auto* bg = engine::GameObject::Create("bg", go)->AddComponent<engine::ui::SpriteRenderer>();
    auto* fg = engine::GameObject::Create("fg", go)->AddComponent<engine::ui::SpriteRenderer>();
    bg->SetSize({3.0f, 0.5f});
    fg->SetSize({1.0f, 0.3f});
    auto* bar = go->AddComponent<Art::ProgressView>();
    bar->bg = bg;
    bar->fg = fg;
    // Full progress gives 3.0 - 0.11 = 2.89, the background's width less the rim.
    bar->UpdateProgress(1);
    EXPECT_FLOAT_EQ(fg->Size().x, 3.0f - 0.11f);
    EXPECT_FLOAT_EQ(fg->Size().y, 0.3f);
    // 0.9995 lies 0.0005 from the 1 shown before, so the fill keeps 2.89 instead of shrinking to
    // about 2.8886.
    bar->UpdateProgress(0.9995f);
    EXPECT_FLOAT_EQ(fg->Size().x, 3.0f - 0.11f) << "under 0.001 from the last shown";
    // A step of 0.5 is large enough to be drawn: 2.89 * 0.5 = 1.445.
    bar->UpdateProgress(0.5f);
    EXPECT_FLOAT_EQ(fg->Size().x, (3.0f - 0.11f) * 0.5f);
    bar->ResetProgress();
    EXPECT_FLOAT_EQ(fg->Size().x, 0);
    // After the reset this step is measured from 0, so 0.0005 is too small to draw. Had the reset
    // kept 0.5 as the last value shown, the step would count as large and the fill would get a
    // width of about 0.0014.
    bar->UpdateProgress(0.0005f);
    EXPECT_FLOAT_EQ(fg->Size().x, 0) << "a reset shows 0";
}

}  // namespace
}  // namespace ArtPullPins
