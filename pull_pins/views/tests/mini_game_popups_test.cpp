// The mini-game's popups opened as the visits open them: the entry popup's lock on play until
// its preview is placed and its network tip, the preview of a packaged and of a downloaded
// level, and what the failed and success popups do when they start.
#include "pull_pins/views/mini_game_popups.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/exception_text.h"
#include "engine/platform/connectivity.h"
#include "engine/testing/content_server.h"
#include "engine/ui/rect_transform.h"
#include "launch/framework/assets/snap_addressable.h"
#include "pull_pins/views/art_open.h"
#include "pull_pins/views/local_asset_helper.h"
#include "pull_pins/views/pp_scene_view.h"
#include "pull_pins/views/progress_view.h"
#include "pull_pins/views/tests/views_fixture.h"
#include "testing/files.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"
#include "ui_binding/app.h"
#include "ui_binding/app_service.h"
#include "ui_binding/views/art_open_context.h"

namespace ArtPullPins {
namespace {

using Art::ArtPpEntryPopupPrefab;
using Art::ArtPpFailedPopupPrefab;
using Art::ArtPpSuccessPopupPrefab;
using Load::LocalAssetHelper;

// Opens the entry, failed and success popups through Art::Open on one shared context and checks
// what they report, show and act. SetUp posts a routine that collects the keys heard on that
// context into `keys`, and replaces the tips shower with one that writes to `tips`. Tests then tap
// buttons, place a preview or let seconds pass, and compare those two records with the popup's
// state. The public members are the ones that the free functions and case lambdas below use from
// outside the class.
class MiniGamePopups : public testing::ViewsTest {
public:
    using ViewsTest::Seconds;

protected:
    void SetUp() override {
        engine::AppPaths::SetDataPath(temp.Path() / "data");
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ViewsTest::SetUp();
        Logic::Ui::AppService::Mount();
        LocalAssetHelper::PreloadSceneIdSuccess().clear();
        // A tip is kept as its text and its whole seconds in one string, so a network tip shown
        // for 3 seconds reads "Please check your network 3".
        ArtPpEntryPopupPrefab::SetTipsShower([this](const std::string& text, float seconds) {
            tips.push_back(text + " " + std::to_string(int(seconds)));
        });
        ctx = ArtCore::ArtOpenContext::Make(boot->NewContext("MiniGamePopups"));
        // The observer is made before a popup opens on the context, so that early keys such as the
        // failed popup's start are heard too.
        observer = ctx->On({&Def::IPpEntryPopupPrefab::actionOnPlay, &Def::IPpEntryPopupPrefab::actionOnSkip,
                            &ArtPpEntryPopupPrefab::actionOnClose, &ArtPpFailedPopupPrefab::actionOnStart});
        boot->Post(Watch(observer, keys));
    }
    // The tips shower captures this fixture, so it has to be cleared before the fixture is
    // destroyed. The app state, connectivity and data path are set through static calls and would
    // otherwise reach the next test.
    void TearDown() override {
        observer->Dispose();
        ArtPpEntryPopupPrefab::SetTipsShower(nullptr);
        ViewsTest::TearDown();
        Logic::Ui::UiPage::ResetForTests();
        Logic::Ui::App::ResetForTests();
        engine::Connectivity::ClearOverride();
        engine::AppPaths::SetDataPath({});
    }
    // Static, with both pointers taken by value: the coroutine frame then owns what it uses and
    // does not depend on the fixture. A null key is passed over and leaves no entry.
    static engine::Routine Watch(std::shared_ptr<ArtCore::IArtPrefabObserver> o,
                                 std::shared_ptr<std::vector<std::string>> seen) {
        engine::Routine all = o->Wait([seen](const ArtCore::IArtKey<>* key) {
            if (key) seen->push_back(key->Key());
        });
        co_yield std::move(all);
    }
    bool Pump(const std::function<bool()>& done) { return corvane::testing::PumpFrames(engine, done, 5000); }

    // The callback's exception is ignored, so a popup that fails to open shows up as a pump that
    // runs to its limit and a null result.
    ArtPpEntryPopupPrefab* OpenEntry(const std::string& id) {
        ArtPpEntryPopupPrefab* opened = nullptr;
        boot->Post(
            Art::Open::Entry(ctx, id, true, false,
                             [&opened](ArtPpEntryPopupPrefab* view, std::exception_ptr) { opened = view; }));
        EXPECT_TRUE(Pump([&opened] { return opened != nullptr; }));
        return opened;
    }

public:
    template <class T>
    T* Shown() {
        auto& scenes = engine.Scenes();
        for (engine::Scene* scene :
             std::vector<engine::Scene*>{scenes.PersistentScene(), scenes.ActiveScene()})
            for (std::size_t r = 0; scene && r < scene->RootCount(); ++r)
                if (auto* t = scene->Root(r)->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Returns void because a fatal gtest assertion can stand only in a void function. On null it
    // ends this helper, not the calling test.
    void Press(const engine::Component* c) {
        ASSERT_NE(c, nullptr);
        Tap(engine::ui::WorldMatrixOf(c->GetTransform()).Apply({0, 0}));
    }

protected:
    // Serves the text of packaged level 101 under the address of `id`, so the download holds a
    // real level. The asset is added before the publish, and the catalog is loaded last; this
    // makes the level known without asking for its content. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE, since an assertion in here does not stop them.
    void PublishRemoteLevel(corvane::testing::ContentServer& server, const std::string& id) {
        server.Add(LocalAssetHelper::GetSceneAddress(id), engine::catalog::AssetType::View,
                   corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "Catalog" /
                                              LocalAssetHelper::GetSceneAddress("101")));
        server.Publish("pullpins");
        bool loaded = false;
        boot->Post(Corvane::Assets::SnapAddressable::LoadContentCatalogAsync(
            server.CatalogUrl("pullpins"), "",
            [&loaded](std::exception_ptr error, engine::catalog::LocatorPtr) {
                EXPECT_EQ(error, nullptr) << engine::ExceptionMessage(error);
                loaded = true;
            }));
        ASSERT_TRUE(Pump([&loaded] { return loaded; }));
    }

    corvane::testing::TempDir temp;

public:
    std::vector<std::string> tips;

protected:
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    std::shared_ptr<ArtCore::IArtPrefabObserver> observer;
    // Shared with the Watch routine, which keeps its own pointer to the list and appends to it
    // while the test runs.
    std::shared_ptr<std::vector<std::string>> keys = std::make_shared<std::vector<std::string>>();
};

// One run of the entry popup: what is done at about one and four seconds, and the keys, tips and
// popup state expected at the end. Either step may be null, for nothing to do.
struct LockCase {
    std::string name;
    std::function<void(MiniGamePopups&, ArtPpEntryPopupPrefab&)> at1s;  // a second after the start
    // Called only if the popup is still alive by then.
    std::function<void(MiniGamePopups&, ArtPpEntryPopupPrefab&)> at4s;
    // In the order heard; an empty list means that the press was ignored.
    std::vector<std::string> keys;
    bool popupStays;
    std::vector<std::string> tips;
};

// Lets gtest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LockCase& c) {
    return out << c.name;
}

class EntryLock : public MiniGamePopups, public ::testing::WithParamInterface<LockCase> {};

// Scene 999 is in no catalog: the preview never places it unless the case does.
TEST_P(EntryLock, PlayWaitsForThePreviewAndTheTipOnlyForAMissingOne) {
    const LockCase& c = GetParam();
    ArtPpEntryPopupPrefab* popup = OpenEntry("999");
    ASSERT_NE(popup, nullptr);
    // Skip, close and play can destroy the popup during the run. This reference turns false then,
    // while the raw pointer would dangle.
    engine::Ref<ArtPpEntryPopupPrefab> alive(popup);
    Seconds(1);
    EXPECT_TRUE(popup->ContentView()->ActiveInHierarchy()) << "a level that did not load shows the content";
    if (c.at1s) c.at1s(*this, *popup);
    // Brings the clock to four seconds, one before the tip is due; the five seconds further down
    // carry it to about nine, well past that point.
    Seconds(3);
    if (c.at4s && alive) c.at4s(*this, *popup);
    Seconds(5);
    EXPECT_EQ(*keys, c.keys);
    EXPECT_EQ(bool(alive), c.popupStays);
    EXPECT_EQ(tips, c.tips);
}

void PressPlay(MiniGamePopups& t, ArtPpEntryPopupPrefab& p) {
    t.Press(p.playButton.Get());
}
void PressSkip(MiniGamePopups& t, ArtPpEntryPopupPrefab& p) {
    t.Press(p.skipButton.Get());
}
void PressClose(MiniGamePopups& t, ArtPpEntryPopupPrefab& p) {
    t.Press(p.closeButton.Get());
}

// In the first case play is pressed at one second, yet no key is heard, the popup stays, and the
// tip comes by the end. In the skip and close cases the popup is gone after the first step, and
// the empty tips list shows that its pending tip went with it. The last lambda turns the case name
// into the test's name, so names must be valid in one: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryLock,
    ::testing::Values(
        LockCase{"PlayIsLockedAndTheTipShowsAtFive",
                 PressPlay,
                 nullptr,
                 {},
                 true,
                 {"Please check your network 3"}},
        LockCase{
            "SkipWorksBeforeThePreviewAndCancelsTheTip", PressSkip, nullptr, {"actionOnSkip"}, false, {}},
        LockCase{
            "CloseWorksBeforeThePreviewAndCancelsTheTip", PressClose, nullptr, {"actionOnClose"}, false, {}},
        LockCase{"PlacedAtFourNoTipAndPlayOpens",
                 PressPlay,
                 [](MiniGamePopups& t, ArtPpEntryPopupPrefab& p) {
                     auto* preview = p.GetGameObject()->GetComponentInChildren<Art::PpSceneView>();
                     // Hands the preview a bare object in place of a loaded level; being placed is
                     // what unlocks play, not what the object holds.
                     preview->SetSceneGameObject("101", engine::GameObject::Create("placed"));
                     // Four seconds plus two passes the fifth, so a tip still pending would have
                     // been shown by the check below.
                     t.Seconds(2);
                     EXPECT_TRUE(t.tips.empty()) << "placed before the fifth second";
                     PressPlay(t, p);
                 },
                 // The page it opens joins the popup's context and starts the level.
                 {"actionOnPlay", "actionOnStart"},
                 false,
                 {}}),
    [](const auto& info) { return info.param.name; });

// The same steps run for both ways to get a level: 101 is packaged and keeps the content hidden
// until it is placed, 201 must be downloaded and shows the content and the progress bar while it
// waits.
TEST_F(MiniGamePopups, APackagedLevelShowsWhenPlacedADownloadShowsAtOnceWithItsBar) {
    corvane::testing::ContentServer server;
    ASSERT_NO_FATAL_FAILURE(PublishRemoteLevel(server, "201"));
    struct Case {
        const char* id;
        bool contentBeforePlaced;
    };
    for (const Case& c : {Case{"101", false}, Case{"201", true}}) {
        ArtPpEntryPopupPrefab* popup = OpenEntry(c.id);
        ASSERT_NE(popup, nullptr);
        auto* preview = popup->GetGameObject()->GetComponentInChildren<Art::PpSceneView>(true);
        ASSERT_NE(preview, nullptr);
        // Both flags are gathered inside the pump's condition because the states they record exist
        // only while hasFile is false; after the wait the two levels look alike.
        bool sawContentUnplaced = false, sawBar = false;
        ASSERT_TRUE(Pump([&] {
            if (!popup->hasFile && popup->ContentView()->ActiveInHierarchy()) sawContentUnplaced = true;
            if (!popup->hasFile && preview->progressView &&
                preview->progressView->GetGameObject()->ActiveInHierarchy())
                sawBar = true;
            return popup->hasFile;
        })) << c.id;
        EXPECT_EQ(sawContentUnplaced, c.contentBeforePlaced) << c.id;
        EXPECT_EQ(sawBar, c.contentBeforePlaced) << c.id;
        Frames(1);
        EXPECT_TRUE(popup->ContentView()->ActiveInHierarchy()) << c.id;
        ASSERT_NE(preview->SceneView(), nullptr);
        const auto& t = *preview->SceneView()->GetTransform();
        // The preview is shrunk to 0.42 and centred on its parent, for the packaged and the
        // downloaded level alike.
        EXPECT_EQ(t.localScale.x, 0.42f);
        EXPECT_EQ(t.localScale.y, 0.42f);
        EXPECT_EQ(t.localPosition, (engine::Vector3{0, 0, 0}));
        EXPECT_FALSE(preview->progressView->GetGameObject()->ActiveSelf()) << "the bar goes when placed";
        // Closed and given a few frames, so that the next case does not start with this popup
        // still open.
        Press(popup->closeButton.Get());
        Frames(3);
    }
}

// At its fail act the popup has neither asked for its modes nor set its texts.
class FailActSnapshot final : public ArtCore::IArtActService {
public:
    // The callback is kept and run inside Act, so it describes the popup as it is at that very
    // moment, not as it is when the test reads the result.
    explicit FailActSnapshot(std::function<std::string()> state) : state_(std::move(state)) {}
    using IArtActService::Act;
    // Acts of other types are let through unrecorded, so `atAct` gets one entry for each fail act.
    void Act(const ArtCore::ContextPtr&, ArtCore::ActType actType, const Logic::Object&,
             const ArtCore::ActSource&) override {
        if (actType == ArtCore::ActType::TileMinigameLevelFail) atAct.push_back(state_());
    }
    std::shared_ptr<ArtCore::IArtActObserver> On(const std::vector<ArtCore::ActType>&) override {
        return nullptr;
    }
    std::shared_ptr<ArtCore::IArtActObserver> On() override { return nullptr; }
    std::vector<std::string> atAct;

private:
    std::function<std::string()> state_;
};

// Fixes the order of the failed popup's start: the fail act first, then actionOnStart and the
// texts. The replaced act service takes a snapshot from inside the act, and the later checks show
// that the start value and the texts did arrive afterwards.
TEST_F(MiniGamePopups, TheFailedPopupActsThenAsksForItsModesWithItsTexts) {
    auto snapshot = std::make_shared<FailActSnapshot>([this] {
        auto* popup = Shown<ArtPpFailedPopupPrefab>();
        if (!popup) return std::string("no popup");
        // Started means that the popup's data holds a value for actionOnStart; a popup without
        // data yet counts as not started.
        const bool started =
            popup->Data() && !ArtPpFailedPopupPrefab::actionOnStart.As(*popup->Data()).IsNull();
        return std::string(started ? "started" : "not started") + " title '" + popup->titleText->GetText() +
               "'";
    });
    ArtCore::IArtActService::Instance(snapshot);
    ArtPpFailedPopupPrefab* failed = nullptr;
    boot->Post(Art::Open::EntryFailPopup(
        ctx, [&failed](ArtPpFailedPopupPrefab* v, std::exception_ptr) { failed = v; }));
    // Waits for both signals, as the callback with the view and the start key need not come in the
    // same frame.
    ASSERT_TRUE(Pump([&] { return failed && !keys->empty(); }));
    EXPECT_EQ(*keys, std::vector<std::string>{"actionOnStart"});
    // The exact list also proves that the act came once; the empty quotes are the title before its
    // text was set.
    EXPECT_EQ(snapshot->atAct, std::vector<std::string>{"not started title ''"});
    EXPECT_FALSE(ArtPpFailedPopupPrefab::actionOnStart.As(*failed->Data()).IsNull())
        << "written after the act";
    // Puts the fixture's recording service back in place of the snapshot.
    ArtCore::IArtActService::Instance(acts);
    const std::vector<std::string> texts = {failed->titleText->GetText(), failed->retryText->GetText(),
                                            failed->quitText->GetText(), failed->detailText->GetText(),
                                            failed->skipText->GetText()};
    EXPECT_EQ(texts, (std::vector<std::string>{"Let's try again!", "Retry", "Quit",
                                               "You will lose your coins", "Skip"}));
}

TEST_F(MiniGamePopups, TheSuccessPopupShowsTheRewardAndActs) {
    // Written before the popup opens, since the popup shows its coins from the app's data; the 50
    // here is the "50" expected at the end.
    Gen::App::Instance()->Scheme().Reward.Set(*Gen::App::Instance()->Data(),
                                              Logic::Object::Make<Def::Reward>(Def::Reward{50}));
    ArtPpSuccessPopupPrefab* success = nullptr;
    boot->Post(Art::Open::EntrySuccessPopup(
        ctx, [&success](ArtPpSuccessPopupPrefab* v, std::exception_ptr) { success = v; }));
    ASSERT_TRUE(Pump([&] { return success != nullptr; }));
    Frames(2);
    ASSERT_FALSE(acts->acts.empty());
    EXPECT_EQ(acts->acts.back(), ArtCore::ActType::TileMinigameLevelPass);
    // A fatal check, because the next line indexes the first element.
    ASSERT_FALSE(success->coinCountSetText.empty());
    EXPECT_EQ(success->coinCountSetText[0]->GetText(), "50");
}

}  // namespace
}  // namespace ArtPullPins
