// The package's own reduced visit: the entry popup, then the package's keys until the player
// leaves, with no result popups and no reward.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/event_bus/event_bus.h"
#include "engine/app_paths.h"
#include "engine/platform/connectivity.h"
#include "engine/ui/rect_transform.h"
#include "pull_pins/runtime/pins.h"
#include "pull_pins/runtime/pull_pins_game.h"
#include "pull_pins/views/default_pull_pins_entry.h"
#include "pull_pins/views/local_asset_helper.h"
#include "pull_pins/views/mini_game_popups.h"
#include "pull_pins/views/tests/views_fixture.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"
#include "ui_binding/app.h"
#include "ui_binding/app_service.h"

namespace ArtPullPins {
namespace {

using Art::ArtPpEntryPopupPrefab;
using Art::ArtPpScenePrefab;
using Art::DefaultPullPinsEntry;

// Plays DefaultPullPinsEntry::Open for level 101 by tapping its popup and its page, and checks
// when the visit's routine ends and how often the skip event is raised. SetUp posts the visit and
// returns once the entry popup reports its file. A test then taps one way out, runs frames and
// reads `ended`, which the posted wrapper sets after the inner routine has finished, and
// `skipped`, which the event listener counts.
class DefaultEntry : public testing::ViewsTest {
protected:
    void SetUp() override {
        engine::AppPaths::SetDataPath(temp.Path() / "data");
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ViewsTest::SetUp();
        Logic::Ui::AppService::Mount();
        Load::LocalAssetHelper::PreloadSceneIdSuccess().clear();
        Basic::EventBus::EventBus::AddListener(DefaultPullPinsEntry::MiniGameSkipped,
                                               {this, &DefaultEntry::OnSkipped});
        // The flag comes in as a parameter, not a capture: the lambda object dies at the end of
        // this statement, while a coroutine's parameters live in its own frame. It is set after
        // the inner co_yield, so it marks the end of the whole visit.
        boot->Post([](std::shared_ptr<bool> done) -> engine::Routine {
            engine::Routine flow = DefaultPullPinsEntry::Open("101", 20);
            co_yield std::move(flow);
            *done = true;
        }(ended));
        // Play stays locked until the preview is placed, so Playing() relies on this wait. A
        // failure here also keeps the test body from running.
        ASSERT_TRUE(corvane::testing::PumpFrames(
            engine,
            [this] { return Shown<ArtPpEntryPopupPrefab>() && Shown<ArtPpEntryPopupPrefab>()->hasFile; },
            600));
    }
    void TearDown() override {
        ViewsTest::TearDown();
        Logic::Ui::UiPage::ResetForTests();
        Logic::Ui::App::ResetForTests();
        engine::Connectivity::ClearOverride();
        engine::AppPaths::SetDataPath({});
    }
    void OnSkipped(Basic::EventBus::EventParam*) { ++skipped; }
    // The popup or page may hang under the persistent scene or the active one, so both are
    // searched in that order; null means neither holds a T.
    template <class T>
    T* Shown() {
        auto& scenes = engine.Scenes();
        for (engine::Scene* scene :
             std::vector<engine::Scene*>{scenes.PersistentScene(), scenes.ActiveScene()})
            for (std::size_t r = 0; scene && r < scene->RootCount(); ++r)
                if (auto* t = scene->Root(r)->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    void Press(const engine::Component* c) {
        ASSERT_NE(c, nullptr);
        Tap(engine::ui::WorldMatrixOf(c->GetTransform()).Apply({0, 0}));
    }
    // EXPECT does not stop the helper when the level never comes, so the result can be null and
    // callers assert it before use.
    ArtPpScenePrefab* Playing() {
        Press(Shown<ArtPpEntryPopupPrefab>()->playButton.Get());
        EXPECT_TRUE(corvane::testing::PumpFrames(
            engine, [this] { return Shown<ArtPpScenePrefab>() && Shown<ArtPpScenePrefab>()->Level(); }, 600));
        Seconds(1.5);
        return Shown<ArtPpScenePrefab>();
    }
    void Pull(const std::string& pin) {
        for (auto* p : Shown<ArtPpScenePrefab>()->Level()->GetComponentsInChildren<Raw::DefaultPin>())
            if (p->pinId == pin) Tap(engine::ui::WorldMatrixOf(p->GetTransform()).Apply({0, 0}));
        Seconds(1);
    }

    corvane::testing::TempDir temp;
    std::shared_ptr<bool> ended = std::make_shared<bool>(false);
    int skipped = 0;
};

TEST_F(DefaultEntry, SkipRaisesTheSkipOnceAndEnds) {
    Press(Shown<ArtPpEntryPopupPrefab>()->skipButton.Get());
    Frames(5);
    EXPECT_TRUE(*ended);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(Shown<ArtPpEntryPopupPrefab>(), nullptr);
}

// Skip and close both end the routine; the count of 0 is what tells them apart.
TEST_F(DefaultEntry, CloseEndsWithoutTheSkip) {
    Press(Shown<ArtPpEntryPopupPrefab>()->closeButton.Get());
    Frames(5);
    EXPECT_TRUE(*ended);
    EXPECT_EQ(skipped, 0);
}

TEST_F(DefaultEntry, PlayGoesOnAndTheScenesRetryReloadsThenItsQuitEnds) {
    ArtPpScenePrefab* page = Playing();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(*ended) << "play leaves the visit running";
    // The reference turns false when the old level is destroyed. Waiting for that as well as for a
    // level keeps the old one from passing as its own replacement.
    engine::Ref<engine::GameObject> first(page->Level());
    Press(page->retryButton.Get());
    ASSERT_TRUE(corvane::testing::PumpFrames(
        engine, [&] { return !first && page->Level(); }, 600))
        << "retry replaces the level";
    Press(page->quitButton.Get());
    ASSERT_TRUE(corvane::testing::PumpFrames(
        engine, [this] { return *ended; }, 600));
    EXPECT_EQ(skipped, 0);
}

TEST_F(DefaultEntry, AWinOrALossAloneChangesNothingAndTheLastViewClosingEndsIt) {
    ArtPpScenePrefab* page = Playing();
    ASSERT_NE(page, nullptr);
    Pull("1");  // the water runs out: lost
    ASSERT_TRUE(corvane::testing::PumpFrames(
        engine, [] { return Raw::PullPinsGame::State() != Raw::GameState::Ongoing; }, 60 * 20));
    // Gives a popup or an early end three seconds to appear; checked at once, the two expectations
    // below could pass too soon.
    Seconds(3);
    EXPECT_FALSE(*ended);
    EXPECT_EQ(Shown<Art::ArtPpFailedPopupPrefab>(), nullptr) << "no result popups here";
    page->OnClose();
    ASSERT_TRUE(corvane::testing::PumpFrames(
        engine, [this] { return *ended; }, 600));
}

}  // namespace
}  // namespace ArtPullPins
