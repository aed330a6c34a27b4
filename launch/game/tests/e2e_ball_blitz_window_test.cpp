// Ball Blitz drawn in a window from the home screen at level 50: the entrance icon with its
// multiplier badge, the start popup, the balls flying in, the progress popup with its leaderboard
// (climbing when the place rose), the rules and milestone popups, and the finished popup.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <system_error>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_main_logic.h"
#include "activities/blitz_quest/ball_blitz/views/art_divo_varuv_views.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/reward/assets_presentations.h"
#include "home/view/home_view_home_show.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/tile_acts/zur_tile_game_acts.h"
#include "state/rules/game_actions.h"
#include "state/store/corvane_durnel.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace fs = std::filesystem;
using ZurActivityDivoVaruvInterface::Scheme;

// Drives the Ball Blitz activity through a windowed game and checks screenshots for drawn colours.
// The fixture opens a 360 by 640 window and builds the road on its engine; the one test then moves
// along a single timeline, each stage starting from the home state the last one left. Objects are
// found by name across the live trees, and pixels are sampled around their positions. Wins are
// raised as service acts instead of played levels, so progress is quick and repeatable, and the
// clock is set by hand, which lets the test reach the end of the event.
class WindowBallBlitzRoad : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        // A skip or fatal failure in the base set-up ends here with the road still null. Tear-down
        // runs even then, and resetting a null pointer does nothing.
        if (IsSkipped() || HasFatalFailure()) return;
        road_ = std::make_unique<e2e::GameRoad>(*engine_);
    }
    // The road was built on a reference to the engine, so it goes before the base fixture is torn
    // down. The clock is process-wide state and is put back for the tests that follow.
    void TearDown() override {
        road_.reset();
        WindowFixture::TearDown();
        QxFramework::DateTimeUtils::ResetClockForTests();
    }
    // Searches the scene roots first, then the boot host, the bootstrap root and the popup parent,
    // and returns the first object with exactly this name. For a name used in more than one tree,
    // that order decides which is found. Gives null when nothing matches, so it also serves as the
    // test for a popup having gone.
    engine::GameObject* Shown(const std::string& name) {
        std::vector<engine::GameObject*> roots;
        for (std::size_t i = 0; i < engine_->Scenes().SceneCount(); ++i) {
            const auto* scene = engine_->Scenes().GetSceneAt(i);
            for (std::size_t r = 0; r < scene->RootCount(); ++r) roots.push_back(scene->Root(r));
        }
        if (auto boot = Logic::Pb::IBoot::GetInstance()) roots.push_back(boot->HostObject());
        roots.push_back(Corvane::Assets::Bootstrap::RootObject());
        roots.push_back(Corvane::Home::Popup::PopupManager::Instance().PopupParent());
        // The boot host, bootstrap root and popup parent may be null, so null entries are skipped
        // here.
        for (auto* root : roots)
            if (root)
                for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
                    if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // A missing object counts as 0 colours, so the caller's EXPECT_GT fails with its message
    // instead of dereferencing null. The position is cut to whole pixels.
    static std::size_t Colours(const Shot& shot, engine::GameObject* object, int w, int h) {
        if (!object) return 0;
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return shot.ColoursAround(static_cast<int>(at.x), static_cast<int>(at.y), w, h);
    }
    // Reports a click and then a pass of normal level 50 without playing it. The frames after each
    // act let the game update before the next one is raised.
    void Win() {
        auto* bus = Zur::IZurActService::GetInstance();
        bus->Act(Zur::ZurActTileLevelClick{{50, Zur::LevelType::Normal}});
        road_->RunFrames(2);
        bus->Act(Zur::ZurActTileLevelEnd{{50, Zur::LevelType::Normal}, Zur::LevelEndType::Pass, {}});
        road_->RunFrames(2);
    }
    // Taps through reward popups and closes offers until `done`.
    void PassUntil(const std::function<bool()>& done) {
        using Corvane::Home::Popup::Assets::AssetsPopupBase;
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        // A tap on a close is lost while a popup holds taps (the sweet flight's climb while its bee
        // flies), so there are tries for as long as such a flight lasts.
        for (int i = 0; i < 40 && !done(); ++i) {
            // The result is ignored: after a timeout of 8 with nothing to press, the loop runs on
            // for 1 and tries again, up to 40 times. Giving up is silent, so callers assert
            // whatever they depend on.
            road_->RunUntil(
                [&] {
                    auto* popup = parent ? parent->GetComponentInChildren<AssetsPopupBase>() : nullptr;
                    return done() || road_->ShownOfferClose() || (popup && popup->CanClick);
                },
                8);
            if (done()) break;
            // Looked up again because frames have run since the wait began. A reward popup ready
            // for taps goes before an offer's close.
            auto* popup = parent ? parent->GetComponentInChildren<AssetsPopupBase>() : nullptr;
            if (popup && popup->CanClick)
                road_->ClickOn(e2e::FindUnder(popup->GetGameObject(), "TapArea"));
            else if (auto* close = road_->ShownOfferClose())
                road_->ClickOn(close);
            road_->RunFor(1);
        }
    }
    void Home() {
        road_->RunFor(1.5);  // the icon's second: the entrance takes it in
        road_->Home()->DoPageShowFlow();
        road_->RunFrames(3);
    }
    // Null until SetUp has got past the base fixture.
    std::unique_ptr<e2e::GameRoad> road_;
};

TEST_F(WindowBallBlitzRoad, TheIconAndEveryPopupAreDrawn) {
    const fs::path out = fs::path(CORVANE_E2E_ARTIFACTS) / "ball_blitz_window";
    const fs::path data = out / "data";
    std::error_code ec;
    // Progress saved by an earlier run would change which popups appear, so the folder is emptied
    // before the engine is pointed at it.
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    // With a zero offset local time equals UTC. Both clock settings come before the game starts,
    // so start-up already sees 1 January 2027, 10:00.
    QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(
        QxFramework::DateTime(2027, 1, 1, 10, 0, 0, 0, QxFramework::DateTimeKind::Utc)));
    ASSERT_NO_FATAL_FAILURE(road_->StartToHome());
    // The level is written straight into the player state, then the act announces the change. The
    // flow is started only after the activity state reads 1.
    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(50);
    Zur::IZurActService::GetInstance()->Act(Zur::ZurActTileLevelIndexChange{});
    ASSERT_TRUE(road_->RunUntil([] { return Scheme().ActivityState.As() == 1; }, 5));

    // The start popup from the flow, over the icon.
    ASSERT_NO_FATAL_FAILURE(Home());
    // The condition is tested before each press, so the loop stops with the start popup still
    // open.
    PassUntil([this] { return Shown("ArtDivoVaruvSignUpUIPrefab") != nullptr; });
    ASSERT_TRUE(Shown("ArtDivoVaruvSignUpUIPrefab")) << road_->ShownOverHome();
    road_->RunFor(1);
    auto frame = Screenshot("start.png");
    // More than 2 means at least three colours in the sampled area; a flat, undrawn patch would
    // give one.
    EXPECT_GT(Colours(frame, e2e::FindUnder(Shown("ArtDivoVaruvSignUpUIPrefab"), "PlayButton"), 40, 10), 2u)
        << "the start popup's button and label";
    ASSERT_NO_FATAL_FAILURE(
        road_->ClickOn(e2e::FindUnder(Shown("ArtDivoVaruvSignUpUIPrefab"), "CloseButton")));
    // Clears any offers still queued behind the start popup, which could otherwise cover the icon
    // in the next shot.
    PassUntil([this] { return !road_->ShownOfferClose(); });
    ASSERT_TRUE(Shown("ArtDivoVaruvIcon")) << "the icon on the entrance";
    frame = Screenshot("icon.png");
    EXPECT_GT(Colours(frame, Shown("ArtDivoVaruvIcon"), 14, 14), 2u) << "the icon is drawn";

    // Two wins: the balls fly in; the icon's badge shows the step; the progress popup follows.
    Win();
    Win();
    ASSERT_NO_FATAL_FAILURE(Home());
    ASSERT_TRUE(road_->RunUntil([this] { return Shown("DivoVaruvCollect") != nullptr; }, 15)) << "no fly-in";
    // Kept short so that the shot catches the balls still in flight.
    road_->RunFor(0.2);
    frame = Screenshot("fly_in.png");
    EXPECT_GT(Colours(frame, Shown("DivoVaruvCollect"), 20, 8), 1u) << "the balls' count flies";
    PassUntil([this] { return Shown("ArtDivoVaruvUIPrefab") != nullptr; });
    ASSERT_TRUE(Shown("ArtDivoVaruvUIPrefab"));
    road_->RunFor(1);
    frame = Screenshot("progress.png");
    EXPECT_GT(Colours(frame, Shown("Board"), 60, 60), 2u) << "the leaderboard's rows";
    EXPECT_GT(Colours(frame, Shown("Ladder"), 60, 8), 2u) << "the ladder";

    // The rules and the milestones from the popup's buttons.
    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(Shown("IntroButton")));
    ASSERT_TRUE(road_->RunUntil([this] { return Shown("ArtDivoVaruvRuleUIPrefab") != nullptr; }, 5));
    // Longer than the other waits because the invitation checked below comes only after the intro.
    road_->RunFor(1.5);
    frame = Screenshot("rules.png");
    EXPECT_GT(Colours(frame, e2e::FindUnder(Shown("ArtDivoVaruvRuleUIPrefab"), "Rule2"), 80, 10), 2u);
    ASSERT_TRUE(Shown("Continue")) << "the invitation after the intro";
    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(e2e::FindUnder(Shown("ArtDivoVaruvRuleUIPrefab"), "Panel")));
    ASSERT_TRUE(road_->RunUntil([this] { return !Shown("ArtDivoVaruvRuleUIPrefab"); }, 5));
    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(Shown("RewardButton")));
    ASSERT_TRUE(road_->RunUntil([this] { return Shown("ArtDivoVaruvRewardUIPrefab") != nullptr; }, 5));
    road_->RunFor(1);
    frame = Screenshot("milestones.png");
    EXPECT_GT(Colours(frame, e2e::FindUnder(Shown("ArtDivoVaruvRewardUIPrefab"), "Rows"), 80, 80), 2u);
    ASSERT_NO_FATAL_FAILURE(
        road_->ClickOn(e2e::FindUnder(Shown("ArtDivoVaruvRewardUIPrefab"), "CloseButton")));
    ASSERT_TRUE(road_->RunUntil([this] { return !Shown("ArtDivoVaruvRewardUIPrefab"); }, 5));
    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(e2e::FindUnder(Shown("ArtDivoVaruvUIPrefab"), "CloseButton")));
    // Both conditions are needed: closing the progress popup can bring up another offer, which
    // would lie over the icon tapped next.
    PassUntil([this] { return !Shown("ArtDivoVaruvUIPrefab") && !road_->ShownOfferClose(); });

    // Many more wins pass bots; the icon's tap replays the climb from the place last shown.
    for (int i = 0; i < 12; ++i) Win();
    // Twelve wins on top of the first two make fourteen. The page-show flow is not run here, so
    // the popup opens from the tap.
    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(Shown("ArtDivoVaruvIcon")));
    ASSERT_TRUE(road_->RunUntil([this] { return Shown("ArtDivoVaruvUIPrefab") != nullptr; }, 5));
    auto* popup =
        Shown("ArtDivoVaruvUIPrefab")->GetComponent<ArtActivityDivoVaruv::Art::ArtDivoVaruvUIPrefab>();
    // The climb depends on the place having risen, so its shot is taken only when one is running;
    // 0.6 in, the row should be part of the way up.
    if (popup && popup->Climbing()) {
        road_->RunFor(0.6);
        frame = Screenshot("climb.png");
        EXPECT_GT(Colours(frame, Shown("Self"), 60, 10), 2u) << "the player's row climbing";
    }
    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(e2e::FindUnder(Shown("ArtDivoVaruvUIPrefab"), "CloseButton")));
    PassUntil([this] { return !Shown("ArtDivoVaruvUIPrefab") && !road_->ShownOfferClose(); });

    // Past the loop's end: the finished popup with the place.
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(5LL * 24 * 3600 * 1000);
    // Five days is 5 × 24 × 3600 × 1000 = 432,000,000 ms, which puts the clock at 6 January,
    // 10:00. The act is raised again after the jump, and the flow is then started to bring up the
    // finished popup.
    Zur::IZurActService::GetInstance()->Act(Zur::ZurActTileLevelIndexChange{});
    road_->RunFrames(3);
    ASSERT_NO_FATAL_FAILURE(Home());
    PassUntil([this] { return Shown("Finish") != nullptr; });
    ASSERT_TRUE(Shown("Finish")) << "the finished popup";
    road_->RunFor(1);
    frame = Screenshot("finished.png");
    EXPECT_GT(Colours(frame, Shown("Finish"), 80, 30), 2u) << "the place and its prize";
    road_->Quit();
}

}  // namespace
