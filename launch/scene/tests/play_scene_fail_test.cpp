// The road out of a level that was not won, on packaged level 1 with the real popups and the
// real level session: giving up at the full tray, the failed popup's try again and close, the
// refill popup without a life, the settings popup's quit through the quit confirmation, the
// protagonist variant of the failed popup and the out-of-space popup's ad revive.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "activities/contests/balloon_rise/balloon_rise_strip.h"
#include "activities/entrance/activity_entrance_components.h"
#include "core/logic/value.h"
#include "engine/app_paths.h"
#include "engine/ui/view/view_asset.h"
#include "home/currency/currency_components.h"
#include "launch/framework/switches/application_switch.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "launch/scene/tests/play_scene_fail_support.h"
#include "level/popups/core_play_settings_popup.h"
#include "level/popups/hard_level_plugin_quit_level_retain_popup.h"
#include "level/popups/level_failed_popup.h"
#include "level/popups/out_of_space_popup.h"
#include "level/popups/popup_common_settings.h"
#include "level/popups/quit_level_popup.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "level/session/game_play_events_helper.h"
#include "level/session/level_manager.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "state/rules/reward_helper.h"
#include "state/store/user_asset.h"

namespace {

using namespace playscene;
using Corvane::Activity::BalloonRise::BalloonRiseClientTaskData;
using Corvane::Activity::BalloonRise::BalloonRiseLevelView;
using Corvane::Activity::BalloonRise::BalloonRiseStrip;
using Corvane::Activity::BalloonRise::LevelPopupEnum;
using Corvane::GamePlayer::Popup::LevelFailedPopup;
using Corvane::GamePlayer::Popup::LevelFailedPopupV2;
using Corvane::GamePlayer::Popup::QuitLevelPopup;
using Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup;
using Corvane::GamePlayer::Popup::Settings::CorePlaySettingsPopup;
using Corvane::ServerData::UserAsset;
using Corvane::TriplePlugin::HardLevelPluginQuitLevelRetainPopup;
using AssetEnum = Corvane::ServerData::Actions::AssetEnum;
using SessionStatus = Corvane::Home::Level::PartStatus;

// Three outcomes stay apart in a failure message: "no event" when nothing was sent, "none" when
// the event has no source string, else the source itself.
std::string Source(const std::optional<Logic::Dictionary>& fields) {
    if (!fields) return "no event";
    return Logic::Value::StringValue(fields->Get("source")).value_or("none");
}
// A missing event gives -1, which none of the expected click types equals.
int ClickType(const std::optional<Logic::Dictionary>& fields) {
    return fields ? Logic::Value::IntValue(fields->Get("click_type")) : -1;
}

// What the event's progress view on a popup was told.
struct BalloonCalls {
    std::vector<std::string> calls;
};
class RecordingBalloon final : public BalloonRiseLevelView {
public:
    // Shares the log instead of pointing into the fixture: popups still open at the end are closed
    // in the base destructor, when the fixture's own balloon member is already gone.
    explicit RecordingBalloon(std::shared_ptr<BalloonCalls> log) : log_(std::move(log)) {}
    void InitView(Corvane::Home::Level::LevelType) override { log_->calls.push_back("init"); }
    void ShowView(bool show) override { log_->calls.push_back(show ? "show" : "hide"); }
    // Notes that a delay was set, not its length.
    void SetShowAniDelay(float) override { log_->calls.push_back("delay"); }
    void PlayShowAnimation(LevelPopupEnum popup) override {
        log_->calls.push_back(popup == LevelPopupEnum::Fail ? "fail animation" : "pass animation");
    }
    void CloseView() override { log_->calls.push_back("close"); }

private:
    std::shared_ptr<BalloonCalls> log_;
};

class FailedPopupTest : public PlayFailTest {
protected:
    FailedPopupTest() {
        // Every popup that asks for the event's view gets a recorder writing to the same log, so
        // calls holds the order of the whole test.
        BalloonRiseLevelView::SetMaker(
            [this](engine::GameObject*) { return std::make_unique<RecordingBalloon>(balloon); });
    }
    // Fills the tray and gives up at the out-of-space offer.
    void GiveUpAtTheFullTray() {
        Open("L1");
        FillTheTray();
        auto* offer = Shown<OutOfSpacePopup>();
        ASSERT_TRUE(offer) << "a full tray offers a continue first";
        Press(offer, "CloseButton");
        // Time for the offer to close, the level to end and the session to open the failed popup.
        // The ASSERTs here leave this helper alone, so callers check again for the popup they
        // need.
        RunFor(1);
        ASSERT_FALSE(Shown<OutOfSpacePopup>());
    }
    std::shared_ptr<BalloonCalls> balloon = std::make_shared<BalloonCalls>();
};

struct TryAgainCase {
    std::string name;
    int lives;
    // What the session did: a retry, the refill popup, the exit home.
    int retries;
    int refills;
    // The expected LevelFailedPopup::IsClickedTryAgain() at the end: set when the level restarts,
    // off when the press led to the refill popup.
    bool staticFlag;
};

// GoogleTest finds this overload by the type's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const TryAgainCase& c, std::ostream* os) {
    *os << c.name;
}

class TryAgainTest : public FailedPopupTest, public ::testing::WithParamInterface<TryAgainCase> {};

// Both cases press the same button and differ in the lives. With 3 lives the session restarts the
// level: one retry, no refill. With 0 it opens the refill popup, which grants nothing here, so
// there is one refill and no retry. The recorded answer is true in both.
TEST_P(TryAgainTest, GivingUpAtTheFullTrayOffersTryAgainWhichRetriesOrAsksForALife) {
    const TryAgainCase& c = GetParam();
    SetLives(c.lives);
    GiveUpAtTheFullTray();
    EXPECT_EQ(session->failedSources, (std::vector<std::string>{"no_more_space"}));
    auto* failed = Shown<LevelFailedPopupV2>();
    ASSERT_TRUE(failed) << "the session opens the failed popup";
    EXPECT_EQ(Source(LastEvent("level_failed_popup_show")), "no_more_space");
    // Compared as a whole list, so an additional call or another order fails as well; the
    // protagonist variant has a "delay" in this place.
    EXPECT_EQ(balloon->calls, (std::vector<std::string>{"init", "show", "fail animation"}));
    EXPECT_EQ(ClickType(LastEvent("continue_popup_click")), 3) << "the offer's close is reported";

    Press(failed, "TryAgainButton");
    // Lets the popup close before its answer is checked.
    RunFor(1);
    EXPECT_FALSE(Shown<LevelFailedPopupV2>());
    EXPECT_EQ(ClickType(LastEvent("level_failed_popup_click")), 1);
    EXPECT_EQ(balloon->calls.back(), "close") << "the event view closes with the popup";
    EXPECT_EQ(session->answers, (std::vector<bool>{true})) << "answered through TryAgainOrExit";
    EXPECT_EQ(home->refills.size(), static_cast<std::size_t>(c.refills));
    EXPECT_EQ(retries, c.retries);
    EXPECT_EQ(leftScene_, 1) << "the play scene is left either way";
    EXPECT_EQ(LevelFailedPopup::IsClickedTryAgain(), c.staticFlag);
}

INSTANTIATE_TEST_SUITE_P(Cases, TryAgainTest,
                         ::testing::Values(TryAgainCase{"WithALifeTheLevelRestarts", 3, 1, 0, true},
                                           // The refill grants none here, so the player goes home.
                                           TryAgainCase{"WithoutALifeTheRefillPopupOpens", 0, 0, 1, false}),
                         [](const ::testing::TestParamInfo<TryAgainCase>& info) { return info.param.name; });

TEST_F(FailedPopupTest, ClosingTheFailedPopupGoesHome) {
    SetLives(3);
    // The flag is static and shared by all failed popups. It is set beforehand so that finding it
    // off at the end shows that closing cleared it, and not that it was off from the start.
    LevelFailedPopup::IsClickedTryAgain() = true;
    GiveUpAtTheFullTray();
    auto* failed = Shown<LevelFailedPopupV2>();
    ASSERT_TRUE(failed);
    Press(failed, "CloseButton");
    RunFor(1);
    EXPECT_EQ(session->answers, (std::vector<bool>{false}));
    EXPECT_EQ(ClickType(LastEvent("level_failed_popup_click")), 2);
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(leftScene_, 1);
    EXPECT_FALSE(LevelFailedPopup::IsClickedTryAgain());
}

// The text and the picture go together: with limited lives the popup warns and shows liftBroken,
// with unlimited ones it merely asks and shows liftLimit.
struct QuitCase {
    std::string name;
    bool unlimited;
    std::string text;
    bool broken;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitTest : public FailedPopupTest, public ::testing::WithParamInterface<QuitCase> {};

// Follows a quit through three popups: settings, confirmation, failed. The level is booked as lost
// at the confirmation, neither when the settings close nor when the confirmation opens, which is
// why ends is checked as empty in between.
TEST_P(QuitTest, TheSettingsQuitAsksForConfirmationThenFailsTheLevelWithSourceQuit) {
    const QuitCase& c = GetParam();
    // Four lives in both cases, so the text depends on the unlimited state and not on the number.
    SetLives(4, c.unlimited);
    Open("L1");
    PressSettings();
    auto* settings = Shown<CorePlaySettingsPopup>();
    ASSERT_TRUE(settings) << "the settings popup opens over the play screen";
    Press(settings, "QuitButton");
    RunFor(1);
    EXPECT_FALSE(Shown<CorePlaySettingsPopup>());
    EXPECT_EQ(session->quitPopups, 1);

    auto* quit = Shown<QuitLevelPopup>();
    ASSERT_TRUE(quit) << "quit asks for confirmation";
    EXPECT_EQ(TextOf(quit->content.Get()), c.text);
    EXPECT_EQ(quit->liftBroken->ActiveSelf(), c.broken);
    EXPECT_EQ(quit->liftLimit->ActiveSelf(), !c.broken);
    EXPECT_TRUE(LastEvent("quit_popup_show"));
    EXPECT_TRUE(session->ends.empty()) << "nothing is booked before the confirmation";

    Press(quit, "QuitButton");
    RunFor(1);
    EXPECT_EQ(ClickType(LastEvent("quit_popup_click")), 4);
    EXPECT_EQ(session->ends, (std::vector{SessionStatus::Failed}));
    // Counted by the real session's booking callback, so exactly one means that the quit did not
    // book the loss twice.
    EXPECT_EQ(session->fails, 1) << "the loss is booked";
    // The source tells this road from the full tray, which gives "no_more_space" to the same
    // popup.
    EXPECT_EQ(session->failedSources, (std::vector<std::string>{"quit"}));
    ASSERT_TRUE(Shown<LevelFailedPopupV2>());
    EXPECT_EQ(Source(LastEvent("level_failed_popup_show")), "quit");
}

INSTANTIATE_TEST_SUITE_P(
    Lives, QuitTest,
    ::testing::Values(QuitCase{"LimitedLivesWarnOfTheLostLife", false, "You will lose a life!", true},
                      QuitCase{"UnlimitedLivesOnlyAsk", true, "Are you sure you want to quit?", false}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

// The free tile of a kind not yet in the tray, else of a kind with one in the tray and the fewest
// free tiles left to pair with it.
TileDataPtr NextDeadEndTileOf(const TileDataList& tray, const TileDataList& board) {
    // Two passes are needed: the score of a tile uses the number of free tiles of its kind, which
    // is complete once the whole board has been seen.
    std::map<std::int32_t, int> inTray, free;
    for (const auto& t : tray) ++inTray[t->TileId()];
    TileDataList candidates;
    for (const auto& t : board) {
        // Tiles under others or not open to clicks cannot be tapped, so they count neither as
        // candidates nor as partners.
        if (t->HasCover() || !t->CanResponseToPointerClick()) continue;
        ++free[t->TileId()];
        candidates.push_back(t);
    }
    TileDataPtr best;
    int bestScore = -1;
    for (const auto& t : candidates) {
        const int count = inTray[t->TileId()];
        // A third tile of a kind would complete a triple and free the tray, the opposite of what
        // is wanted.
        if (count >= 2) continue;
        // A new kind beats a second tile of a known one, and among known kinds fewer free tiles
        // score higher. At Z 3 a new kind gives 10003, a kind with one in the tray and two free
        // gives 5000 - 200 + 3 = 4803, and with four free 4603. Z settles ties in favour of the
        // higher tile.
        const int score = (count == 0 ? 10000 : 5000 - 100 * free[t->TileId()]) + t->Z();
        if (score > bestScore) {
            bestScore = score;
            best = t;
        }
    }
    // Null when every free tile would complete a triple or none is free; the caller asserts on it.
    return best;
}

// hard and superHard are the marks expected to be visible; both are false for a normal level and
// when the style is "0".
struct QuitMarkCase {
    std::string name;
    int level;
    std::string style;
    bool hard;
    bool superHard;
};

void PrintTo(const QuitMarkCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitMarkTest : public FailedPopupTest, public ::testing::WithParamInterface<QuitMarkCase> {};

TEST_P(QuitMarkTest, TheQuitConfirmationMarksAHardOrSuperHardLevel) {
    const QuitMarkCase& c = GetParam();
    // Replaces the player the fixture set up. The marks follow the player's level and not the
    // opened board, as Open loads L1 in all four cases.
    UsePlayer(c.level);
    // The level manager needs its level source before the popup asks how hard the level is, so
    // this comes ahead of Open.
    Corvane::Home::Level::LevelManager::Instance().Init(
        std::make_shared<Corvane::Home::Level::LevelMgr::TileLevelMgr>());
    SetGameValue("retain_hard_level_popup_style", c.style);
    SetLives(4);
    Open("L1");
    PressSettings();
    Press(Shown<CorePlaySettingsPopup>(), "QuitButton");
    RunFor(1);
    auto* quit = Shown<QuitLevelPopup>();
    ASSERT_TRUE(quit);
    auto* marks = quit->GetGameObject()->GetComponent<HardLevelPluginQuitLevelRetainPopup>();
    ASSERT_TRUE(marks) << "the quit popup's view carries the hard-level marks";
    ASSERT_TRUE(marks->HardLevelGO && marks->SuperHardLevelGO);
    // Checked in the hierarchy, since a mark that is active itself is still unseen under an
    // inactive parent.
    EXPECT_EQ(marks->HardLevelGO->ActiveInHierarchy(), c.hard);
    EXPECT_EQ(marks->SuperHardLevelGO->ActiveInHierarchy(), c.superHard);
    // For a normal level this picks the super-hard label, but the text is compared only when one
    // of the two marks is expected.
    const auto* label = c.hard ? marks->HardLevelText.Get() : marks->SuperHardLevelText.Get();
    if (c.hard || c.superHard) {
        EXPECT_EQ(TextOf(label), "Quit Level?");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, QuitMarkTest,
                         ::testing::Values(QuitMarkCase{"HardLevel", 15, "1", true, false},
                                           QuitMarkCase{"SuperHardLevel", 10, "1", false, true},
                                           QuitMarkCase{"NormalLevel", 1, "1", false, false},
                                           QuitMarkCase{"StyleOff", 15, "0", false, false}),
                         [](const ::testing::TestParamInfo<QuitMarkCase>& info) { return info.param.name; });

// Plays level 11 in two phases: ordinary taps until the progress is no longer zero, then taps
// chosen to fill the tray without a triple. The progress at the first hopeless tray is noted on
// the way and compared with the field of the level_end event.
TEST_F(PlayFailTest, TheFirstDeadEndIsReportedAsTheLevelProgressAtThatTap) {
    // Reads tray and board anew on each call, because every tap changes both.
    const auto NextDeadEndTile = [this] { return NextDeadEndTileOf(TrayTiles(), BoardTiles()); };
    Open("L11");
    // A triple first, so that the level has progressed.
    for (int taps = 0; Corvane::Home::Level::GamePlayEventsHelper::GetLevelProgress() == 0 && taps < 20;
         ++taps) {
        auto tile = NextTile(false);
        ASSERT_TRUE(tile);
        Tap(tile);
        ExpectViewsAgree();
    }
    // Then tiles that leave no pair with a free partner (level 11 has eight kinds): a tray one
    // short of full that no tap can save.
    int deadEndProgress = -1;
    // The limit of 20 taps keeps a board that does not fail from looping forever; the status check
    // after the loop then reports it.
    for (int taps = 0; Game().GetPartStatus() == PartStatus::OnGoing && taps < 20; ++taps) {
        auto tile = NextDeadEndTile();
        ASSERT_TRUE(tile);
        Tap(tile);
        // The tray holds seven, so six tiles without a completable pair mean that the next tap
        // fills it whatever is chosen. The -1 guard keeps the first such moment, and the progress
        // is read straight after the tap, before anything else can move it.
        if (TrayTiles().size() == 6 && deadEndProgress == -1 && !GamePlayerViewHelper::HasMatchingTiles())
            deadEndProgress = Corvane::Home::Level::GamePlayEventsHelper::GetLevelProgress();
        ExpectViewsAgree();
    }
    ASSERT_EQ(Game().GetPartStatus(), PartStatus::Failed);
    // Rules out two things at once: -1, when no dead end was seen, and 0, which could not be told
    // from a field that was not filled in.
    ASSERT_GT(deadEndProgress, 0) << "the tray one short of full had no pair to complete";
    RunFor(2);
    // The offer has to be turned down before the level counts as lost; level_end is looked up
    // after that.
    Press(Shown<OutOfSpacePopup>(), "CloseButton");
    RunFor(1);
    const auto end = LastEvent("level_end");
    ASSERT_TRUE(end) << "the lost level is reported";
    EXPECT_EQ(Logic::Value::IntValue(end->Get("first_dead_end_level_progress")), deadEndProgress);
}

// Backs out at each step. Closing the confirmation reports click type 3, where confirming gives 4,
// and books nothing; closing the settings opens no confirmation at all.
TEST_F(FailedPopupTest, TheQuitConfirmationAndTheSettingsCloseWithoutAQuit) {
    SetLives(4);
    Open("L1");
    PressSettings();
    Press(Shown<CorePlaySettingsPopup>(), "QuitButton");
    RunFor(1);
    Press(Shown<QuitLevelPopup>(), "CloseButton");
    RunFor(1);
    EXPECT_FALSE(Shown<QuitLevelPopup>());
    EXPECT_EQ(ClickType(LastEvent("quit_popup_click")), 3);
    EXPECT_TRUE(session->ends.empty()) << "play goes on";
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::OnGoing);

    PressSettings();
    Press(Shown<CorePlaySettingsPopup>(), "CloseButton");
    RunFor(1);
    EXPECT_FALSE(Shown<CorePlaySettingsPopup>());
    // Still the one from the first half of the test, so the second visit to the settings added
    // none.
    EXPECT_EQ(session->quitPopups, 1) << "a plain close asks for nothing";
}

TEST_F(FailedPopupTest, TheSettingsSwitchesShowAndFlipTheStoredSwitches) {
    namespace Keys = Basic::Switches::ApplicationSwitchConst;
    // Supplies a fixed set with sound off and the other two on, so both positions of a switch can
    // be seen on the panel.
    class Switches final : public Basic::Switches::IApplicationSwitchsProvider {
    public:
        Basic::Switches::ApplicationSwitchMap ProvideSwitches() override {
            Basic::Switches::ApplicationSwitchMap map;
            map.emplace(Keys::MusicKey, Basic::Switches::ApplicationSwitch(Keys::MusicKey, true));
            map.emplace(Keys::SoundKey, Basic::Switches::ApplicationSwitch(Keys::SoundKey, false));
            map.emplace(Keys::VibrationKey, Basic::Switches::ApplicationSwitch(Keys::VibrationKey, true));
            return map;
        }
    } provider;
    auto& switches = Basic::Switches::ApplicationSwitchManager::Instance();
    switches.Init(provider);
    // Set outright, so that the starting position does not depend on what an earlier test stored.
    switches.SetSwitch(Keys::MusicKey, true);
    switches.SetSwitch(Keys::SoundKey, false);
    Open("L1");
    PressSettings();
    auto* settings = Shown<CorePlaySettingsPopup>();
    ASSERT_TRUE(settings);
    auto* panel = settings->commonSettings.Get();
    ASSERT_TRUE(panel);
    // The marks show the stored state on opening: music on, sound off. After one press on each,
    // both the stored values and the music mark have to be the other way round.
    EXPECT_TRUE(panel->musicSwitch.onMark->ActiveSelf());
    EXPECT_FALSE(panel->soundSwitch.onMark->ActiveSelf());
    Press(settings, "MusicSwitch");
    Press(settings, "SoundSwitch");
    EXPECT_FALSE(switches.IsSwitchOn(Keys::MusicKey));
    EXPECT_TRUE(switches.IsSwitchOn(Keys::SoundKey));
    EXPECT_FALSE(panel->musicSwitch.onMark->ActiveSelf());
    EXPECT_TRUE(Shown<CorePlaySettingsPopup>()) << "a switch does not close the panel";
    ASSERT_TRUE(panel->fullScreenCloseButton);
    EXPECT_GT(panel->fullScreenCloseButton->localScale.x, 1000.0f) << "the outside closer covers the screen";
}

// The protagonist variant of the failed popup.
class ProtagonistTest : public FailedPopupTest {
protected:
    // Set in the constructor, so the value is in place before a test opens a level or asks the
    // helper.
    ProtagonistTest() { SetGameValue("failed_ui_type", "2"); }
    // This popup opens through the root router and not through the popup manager, so Shown does
    // not look where it is. Null while no view is up.
    static engine::GameObject* LeadView() {
        auto* view = FailPopupByProtagonistHelper::View();
        return view ? view->ViewObject() : nullptr;
    }
};

TEST_F(ProtagonistTest, GivingUpOpensTheProtagonistPopupWhoseTryAgainRetries) {
    SetLives(2);
    GiveUpAtTheFullTray();
    EXPECT_TRUE(FailPopupByProtagonistHelper::IsOpened());
    ASSERT_TRUE(LeadView()) << "the protagonist popup is up";
    EXPECT_FALSE(Shown<LevelFailedPopupV2>()) << "instead of the plain one";
    // The show event of this variant carries "quit" even after a full tray, while the session was
    // given "no_more_space"; the two are checked separately.
    EXPECT_EQ(Source(LastEvent("level_failed_popup_show")), "quit");
    EXPECT_EQ(balloon->calls, (std::vector<std::string>{"init", "show", "delay", "fail animation"}))
        << "the banner, with the pre-game popup off";
    EXPECT_EQ(session->failedSources, (std::vector<std::string>{"no_more_space"}));

    Press(LeadView(), "TryAgainButton");
    RunFor(1);
    EXPECT_FALSE(FailPopupByProtagonistHelper::IsOpened());
    EXPECT_EQ(ClickType(LastEvent("level_failed_popup_click")), 1);
    EXPECT_EQ(session->answers, (std::vector<bool>{true})) << "the session's close action was installed";
    // One life count of 2 is enough for a restart, so the answer leads to a retry and the helper's
    // own flag is set.
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(FailPopupByProtagonistHelper::IsClickedTryAgain());
}

// Reaches the popup through the quit confirmation, which stays up until the new view has opened
// and is then closed by a finish action. The second opening, made directly, shows that this action
// does not run again.
TEST_F(ProtagonistTest, AQuitOpensItAndALaterOpeningDoesNotCloseTheQuitPopupAgain) {
    SetLives(0);
    // With this switch on the event's view is left out altogether, so the balloon log stays empty.
    SetGameValue("pre_game_popup_switch", "T");
    Open("L1");
    PressSettings();
    Press(Shown<CorePlaySettingsPopup>(), "QuitButton");
    RunFor(1);
    Press(Shown<QuitLevelPopup>(), "QuitButton");
    RunFor(1);
    EXPECT_FALSE(Shown<QuitLevelPopup>()) << "the quit popup closed once the protagonist popup was up";
    ASSERT_TRUE(LeadView());
    EXPECT_TRUE(balloon->calls.empty()) << "no banner with the pre-game popup on";
    EXPECT_EQ(session->failedSources, (std::vector<std::string>{"quit"}));

    // Zero lives: try again is reported, the flag stays off and the refill popup is offered.
    Press(LeadView(), "TryAgainButton");
    RunFor(1);
    EXPECT_EQ(session->answers, (std::vector<bool>{true}));
    EXPECT_FALSE(FailPopupByProtagonistHelper::IsClickedTryAgain());
    EXPECT_EQ(home->refills.size(), 1u);

    // The next opening runs no finish action left from the quit popup.
    int again = 0;
    // Called directly with its own answer callback, past the session. The count reaching 1 after
    // the close shows that this callback was called, and once.
    FailPopupByProtagonistHelper::OpenFailedPopup("no_more_space", false, [&again](bool) { ++again; });
    RunFor(0.5);
    ASSERT_TRUE(LeadView());
    Press(LeadView(), "CloseButton");
    RunFor(0.5);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(ClickType(LastEvent("level_failed_popup_click")), 2);
}

// Three openings with one shared answer callback and a finish action set for the first and the
// third. finished goes 1, 1, 2, and each of the three ends in a false answer, the last without a
// view ever being shown.
TEST_F(ProtagonistTest, AFinishActionServesOneOpeningAndAViewThatCannotOpenEndsAsAClose) {
    Open("L1");
    std::vector<bool> answers;
    auto answer = [&answers](bool again) { answers.push_back(again); };
    int finished = 0;
    FailPopupByProtagonistHelper::SetOpenFinishAction([&finished] { ++finished; });
    FailPopupByProtagonistHelper::OpenFailedPopup("quit", false, answer);
    RunFor(0.5);
    ASSERT_TRUE(LeadView());
    EXPECT_EQ(finished, 1);
    Press(LeadView(), "CloseButton");
    RunFor(0.5);
    EXPECT_EQ(answers, (std::vector<bool>{false}));

    FailPopupByProtagonistHelper::OpenFailedPopup("quit", false, answer);
    RunFor(0.5);
    ASSERT_TRUE(LeadView());
    EXPECT_EQ(finished, 1) << "the finish action was cleared when the popup closed";
    Press(LeadView(), "CloseButton");
    RunFor(0.5);

    // A view that cannot open: the opener still closes, the answer is a close, and the popup
    // counts as closed, so the next opening opens it.
    views->missing = {FailPopupByProtagonistHelper::ViewAddress};
    FailPopupByProtagonistHelper::SetOpenFinishAction([&finished] { ++finished; });
    FailPopupByProtagonistHelper::OpenFailedPopup("quit", false, answer);
    RunFor(0.5);
    // Two closes by button and one by the failed load, which nobody had to press.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(FailPopupByProtagonistHelper::IsOpened());
    views->missing.clear();
    FailPopupByProtagonistHelper::OpenFailedPopup("quit", false, answer);
    RunFor(0.5);
    // Had the failed opening left the helper marked as open, this one would have been held back.
    EXPECT_TRUE(FailPopupByProtagonistHelper::IsOpened());
    ASSERT_TRUE(LeadView());
}

// Covers the value not set and the value "1"; ProtagonistTest covers "2".
TEST_F(FailedPopupTest, TheVariantIsOffUnlessFailedUiTypeIsTwo) {
    EXPECT_FALSE(FailPopupByProtagonistHelper::CheckOpenFailByProtagonist());
    // Starts the second check from a fresh helper, so nothing remembered from the first can answer
    // it.
    FailPopupByProtagonistHelper::ResetForTests();
    SetGameValue("failed_ui_type", "1");
    EXPECT_FALSE(FailPopupByProtagonistHelper::CheckOpenFailByProtagonist());
}

// The event's own strip on both failed popups, over the task a lost level leaves: the balloon
// falls to the bottom from 3 of 4 and stays there from 0 of 4.
struct FailedStripCase {
    std::string name;
    bool protagonist;
    // The progress in the snapshot, out of 4, where the marker is placed before it falls.
    std::int32_t now;
    bool moves;
};

void PrintTo(const FailedStripCase& c, std::ostream* os) {
    *os << c.name;
}

// Derived from PlayFailTest and not from FailedPopupTest, whose recorder would take the place of
// the real strip.
class FailedStripTest : public PlayFailTest, public ::testing::WithParamInterface<FailedStripCase> {
protected:
    // GoogleTest provides the parameter before the fixture is constructed, so GetParam can be used
    // here already.
    FailedStripTest() {
        if (GetParam().protagonist) SetGameValue("failed_ui_type", "2");
        BalloonRiseClientTaskData task;
        task.NoxProgress = GetParam().now;
        task.MaxProgress = 4;
        // The 30 in this string is the count that the strip shows as "x30" at the end of the test.
        task.ShowReward = Corvane::ServerData::Helper::RewardHelper::ParseReward("100_30");
        // The view assets name these components, so they are registered before the first strip is
        // instantiated.
        BalloonRiseStrip::RegisterComponents();
        Corvane::Activity::Entrance::Ui::RegisterActivityEntranceComponents();
        ArtCurrency::View::RegisterCurrencyComponents();
        // The strip's own view asset from the packaged catalog folder, as the popups' views come.
        BalloonRiseLevelView::SetMaker([this, task](engine::GameObject* parent) {
            // task is captured by value, because the maker runs long after this constructor has
            // returned.
            auto made = std::make_unique<BalloonRiseStrip>(
                parent, [task] { return std::optional(task); },
                [](const std::string& path, engine::GameObject* under) {
                    return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path)
                        ->Instantiate(under);
                });
            // The popup owns the strip and this pointer borrows it, so it is read while the popup
            // is open and not after the close press.
            strip = made.get();
            return made;
        });
    }
    // Climbs from the object to the top and compares each step with root. The object itself counts
    // as under itself, and a null object gives false.
    static bool Under(engine::GameObject* object, engine::GameObject* root) {
        for (auto* t = object ? object->GetTransform() : nullptr; t; t = t->Parent())
            if (t == root->GetTransform()) return true;
        return false;
    }
    BalloonRiseStrip* strip = nullptr;
};

TEST_P(FailedStripTest, ALostLevelsStripFallsToTheBottom) {
    const FailedStripCase& c = GetParam();
    SetLives(2);
    Open("L1");
    FillTheTray();
    Press(Shown<OutOfSpacePopup>(), "CloseButton");
    // Kept very short, so that the marker is seen close to its starting place before the fall has
    // got far.
    RunFor(0.05);
    ASSERT_TRUE(strip) << "the popup made the strip";
    ASSERT_TRUE(strip->Shown());
    auto* row = strip->Row(strip->ShownRow());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->MaxProgress(), 4);
    // Placed at the snapshot first; the protagonist's popup starts the fall at once.
    EXPECT_LE(row->MarkerProgress(), static_cast<float>(c.now));
    // Together with the line above this allows less than one step of fall: for 3 the marker lies
    // above 2 and at most at 3, for 0 above -1 and at most at 0.
    EXPECT_GT(row->MarkerProgress(), static_cast<float>(c.now) - 1);
    bool moved = false;
    // Ninety frames of 1/60 make 1.5 seconds. Moving is asked after every frame, because a look at
    // the end alone would miss a fall that is already over.
    for (int frame = 0; frame < 90; ++frame) {
        RunFor(1.0 / 60);
        moved = moved || row->Moving();
    }
    EXPECT_EQ(moved, c.moves);
    // Zero in all cases: from 3 the marker has fallen there, from 0 it has stayed.
    EXPECT_FLOAT_EQ(row->MarkerProgress(), 0);
    EXPECT_EQ(strip->RewardView()->countText->GetText(), "x30");
    // The two variants are found in different places, the plain one under the popup manager and
    // the other through its helper.
    engine::GameObject* popup = nullptr;
    if (c.protagonist) {
        ASSERT_TRUE(FailPopupByProtagonistHelper::View());
        popup = FailPopupByProtagonistHelper::View()->ViewObject();
    } else {
        ASSERT_TRUE(Shown<LevelFailedPopupV2>());
        popup = Shown<LevelFailedPopupV2>()->GetGameObject();
    }
    EXPECT_TRUE(Under(strip->Object(), popup)) << "on the failed popup";
    Press(popup, "CloseButton");
    RunFor(1);
    EXPECT_EQ(leftScene_, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedStripTest,
                         ::testing::Values(FailedStripCase{"PlainFromThreeOfFour", false, 3, true},
                                           FailedStripCase{"PlainAtZero", false, 0, false},
                                           FailedStripCase{"ProtagonistFromThreeOfFour", true, 3, true},
                                           FailedStripCase{"ProtagonistAtZero", true, 0, false}),
                         [](const ::testing::TestParamInfo<FailedStripCase>& info) {
                             return info.param.name;
                         });

// Rewarded ads that show and reward as scripted.
class ScriptedAds final : public Corvane::Ads::IAdService {
public:
    void ShowInterstitial(const std::string&) override {}
    // Notes the chance before the outcome, so failed ads count in shown too. The callback runs
    // inside the call, as if the ad were over at once.
    void ShowReward(const std::string& chance, Done onSuccess, Done onFail) override {
        shown.push_back(chance);
        if (reward) {
            if (onSuccess) onSuccess();
        } else if (onFail) {
            onFail();
        }
    }
    bool CanShowReward(const std::string&) override { return canShow; }
    bool CanShowRewardAndReady(const std::string&) override { return canShow; }
    void ShowBanner() override {}
    void HideBanner() override {}
    float AdBannerHeight() override { return 0; }
    void EnterGamePlayerView() override {}
    std::string RewardBlockReason(const std::string&) override { return {}; }
    bool canShow = true;
    bool reward = true;
    std::vector<std::string> shown;
};

// With no coins an ad is the one way on. The first ad fails and leaves the offer open, the second
// revives, and the next full tray offers no ad.
TEST_F(PlayFailTest, TheOutOfSpaceAdReviveContinuesOncePerLevel) {
    auto ads = std::make_shared<ScriptedAds>();
    Corvane::Ads::TileAdQxSDKUtil::SetService(ads);
    UserAsset::SetAssetByCount(AssetEnum::coin, 0);
    Open("L1");
    FillTheTray();
    auto* offer = Shown<OutOfSpacePopup>();
    ASSERT_TRUE(offer);
    ASSERT_TRUE(offer->CanShowRewardAd());
    EXPECT_TRUE(offer->layoutWithAd->ActiveSelf());
    EXPECT_EQ(TextOf(offer->outOfSpaceView->content.Get()),
              "Clear 3 tiles from the tray: pay or watch a video!");

    // A failed ad changes nothing; the button unlocks after half a second.
    ads->reward = false;
    Press(offer, "AdOffer");
    // Just past the half second for which the button is locked; a press before that would not
    // reach the ad service.
    RunFor(0.6);
    ASSERT_TRUE(Shown<OutOfSpacePopup>());
    ads->reward = true;
    Press(offer, "AdOffer");
    RunFor(1);
    // Two entries for two presses: the failed ad was really asked for, and the second press was
    // not swallowed by the lock.
    EXPECT_EQ(ads->shown, (std::vector<std::string>{"reward_buy_ad_bag_spring", "reward_buy_ad_bag_spring"}));
    EXPECT_FALSE(Shown<OutOfSpacePopup>());
    ExpectViewsAgree();
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::OnGoing) << "the ad revive freed the tray";
    auto pay = LastEvent("continue_popup_pay");
    ASSERT_TRUE(pay);
    EXPECT_EQ(Logic::Value::IntValue(pay->Get("click_type")), 2);
    EXPECT_EQ(Logic::Value::IntValue(pay->Get("pay_request")), 1);

    // One ad revive per level: the next offer has none.
    FillTheTray();
    offer = Shown<OutOfSpacePopup>();
    ASSERT_TRUE(offer);
    // canShow of the scripted service is still true, so the refusal comes from the limit per level
    // and not from the ads. The text below loses its mention of a video with it.
    EXPECT_FALSE(offer->CanShowRewardAd());
    EXPECT_FALSE(offer->layoutWithAd->ActiveSelf());
    EXPECT_EQ(TextOf(offer->outOfSpaceView->content.Get()), "Clear 3 tiles from the tray and keep playing!");
}

// The shop as opened from the level.
class ShopLog final : public Corvane::Shop::IIAPHelper {
public:
    void ShowIAPShop(const std::string& page, const std::string& source,
                     const Corvane::Shop::IAPShopParam& param, std::function<void()> closeCallback) override {
        // Joins page, source and the entry flag in one string, so a single comparison covers all
        // three; without the flag nothing is appended.
        opened.push_back(page + " " + source + (param.InitiativeEntryShop ? " initiative" : ""));
        // Kept and not called, so the shop counts as still open for the rest of the test.
        close = std::move(closeCallback);
    }
    void BuyProduct(const std::string&, std::function<void(const Corvane::Shop::IAPPurchase&)>,
                    std::function<void()> fail, std::function<void()>) override {
        // A purchase made from here fails at once and grants nothing.
        if (fail) fail();
    }
    std::int32_t GetBannerDiscount(std::int32_t) override { return 0; }
    void SetPurchaseSource(const std::string&, const std::string&) override {}
    void LogIapShow(const std::string&, const std::string&, const std::string&) override {}
    std::vector<std::string> opened;
    std::function<void()> close;
};

// The way on when coins are short: Continue neither revives nor closes the offer but opens the
// shop on top of it. The expected entry has no " initiative", as the player was sent there and did
// not go by choice.
TEST_F(PlayFailTest, ShortCoinsOpenTheShopWhenItIsSwitchedOn) {
    auto shop = std::make_shared<ShopLog>();
    Corvane::Shop::IIAPHelper::SetInstance(shop);
    SetGameValue("iap_shop_switch", "T");
    UserAsset::SetAssetByCount(AssetEnum::coin, 0);
    // Installed so that the empty toast checked below means that none was shown.
    UseToast();
    Open("L1");
    FillTheTray();
    auto* offer = Shown<OutOfSpacePopup>();
    ASSERT_TRUE(offer);
    Press(offer, "ContinueButton");
    RunFor(0.5);
    EXPECT_EQ(shop->opened, (std::vector<std::string>{"no_more_space coin_no_enough"}));
    EXPECT_EQ(Corvane::Shop::IAPManager::Instance().UiSource, "level_recover_popup");
    EXPECT_TRUE(Shown<OutOfSpacePopup>()) << "the offer stays open";
    EXPECT_EQ(Toast(), "") << "the shop showed, so no toast";
    auto pay = LastEvent("continue_popup_pay");
    ASSERT_TRUE(pay);
    // Zero for a press that could not be paid; the ad revive in the test above reports 1.
    EXPECT_EQ(Logic::Value::IntValue(pay->Get("pay_request")), 0);
    // The fixture's destructor does not reset this service, so the test takes it out itself.
    Corvane::Shop::IIAPHelper::SetInstance(nullptr);
}

}  // namespace
