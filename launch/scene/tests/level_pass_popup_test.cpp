// The level pass popup from its packaged view: the stars by count, the bottom layout by the
// setting, the coins and the ad, the coin multiplication by a watched ad with its count-up and
// pending bonus, the celebration and its skip, the rate prompt and the home button.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/platform/qx_preferences.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/review.h"
#include "engine/ui/screen.h"
#include "launch/scene/tests/level_pass_support.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/bonus/bonus_manager.h"
#include "level/popups/celebrate_change_helper.h"
#include "level/popups/rate_alert_popup.h"
#include "level/progress/mgr/level_pass_popup_help.h"
#include "testing/log_capture.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/views/art_common_button.h"

namespace {

using namespace levelpass;
using Corvane::GamePlayer::Popup::LevelPass::LevelPassPopupHelp;
using Corvane::GamePlayer::Popup::LevelPass::LevelPassPopupV3;
using Corvane::GamePlayer::Popup::LevelPass::View::CelebrateChangeHelper;
using Corvane::GamePlayer::View::RateAlert::RateAlertHelper;
using Corvane::GamePlayer::View::RateAlert::RateAlertPopup;
using Corvane::Home::BonusSystem::BonusManager;
using Corvane::Home::Level::PopupLevelPassParam;
using Corvane::Home::Popup::PopupManager;
using QxFramework::QxPreferences;

// Opens the level pass popup on a stepped engine with scripted ads and checks what a player would
// see. A test writes its game settings, calls Push to show the popup through the level end
// interface, then alternates Click with RunFor and reads the popup's objects and texts. Layout,
// celebration and ad settings go in before Push, because the popup picks its bottom part and its
// opening state while it opens. Results come back through the shared param_, the closed_ count and
// the requests recorded in ads_. Preferences and several static helpers outlive a test, so the
// fixture resets them.
struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

// The order of the bases matters: HeadlessEngine is built first and destroyed last, so the
// harness, which is handed ownEngine, has a live engine for its whole life.
class LevelPassPopupTest : public ::testing::Test,
                           protected HeadlessEngine,
                           public playscene::PlaySceneHarness {
protected:
    // Members are initialised before this body runs, so ads_ already exists when it is installed
    // as the ad service. Level L1 is opened last, after the player, popup views, preferences and
    // helpers are in their starting state.
    LevelPassPopupTest() : PlaySceneHarness(ownEngine) {
        UsePlayer(1);
        UsePassPopups();
        Corvane::Ads::TileAdQxSDKUtil::SetService(ads_);
        QxPreferences::DeleteAll();
        CelebrateChangeHelper::ResetUsingChangeForTests();
        RateAlertHelper::ResetForTests();
        Open("L1");
    }
    // This body runs before the members and bases are destroyed, so popups can still close on a
    // live engine. The popups go first and a few frames are stepped before the ad service they may
    // use is taken away.
    ~LevelPassPopupTest() override {
        PopupManager::Instance().PopAll();
        RunFor(0.1);
        Corvane::Ads::TileAdQxSDKUtil::SetService(nullptr);
        engine::Review::SetService(nullptr);
        CelebrateChangeHelper::ResetUsingChangeForTests();
        RateAlertHelper::ResetForTests();
    }

    // Shows the popup for the given result and returns it, or null if none is shown, so callers
    // assert before using it. The parameter object is kept in param_ because the tests read it
    // again after the popup has closed.
    LevelPassPopupV3* Push(int coin, int multiple, int stars = 1, int type = 0) {
        param_ = std::make_shared<PopupLevelPassParam>();
        param_->LevelCoin = coin;
        param_->LevelMultiple = multiple;
        param_->LevelStar = stars;
        param_->LevelType = static_cast<Corvane::Home::Level::LevelType>(type);
        // Starts as true so that a later false proves the home button wrote it, rather than being
        // a value left untouched.
        param_->IsClickedContinue = true;
        Corvane::Home::Level::ILevelEndPopups::Instance().ShowLevelPass(param_, [this] { ++closed_; });
        return Shown<LevelPassPopupV3>();
    }
    // A click on the shown button of that object name.
    // A press through the canvas at the shown object of that name (a plain or a common button).
    void Click(engine::Component* popup, const std::string& name) {
        // A failed assertion here leaves only Click, not the calling test, which carries on with
        // its next line.
        ASSERT_TRUE(popup);
        for (auto* transform : popup->GetGameObject()->GetComponentsInChildren<engine::Transform>()) {
            engine::GameObject* object = transform->GetGameObject();
            // The popup holds several home buttons at once, so an object that is hidden, itself or
            // through a parent, is passed over and the search goes on.
            if (object->Name() != name || !object->ActiveInHierarchy()) continue;
            const auto at = ArtCore::WorldSpace::Position(transform);
            press({at.x, at.y});
            return;
        }
        FAIL() << "no shown button " << name;
    }
    // Joins the names of the star objects that are visible. None gives an empty string and two
    // give something like OneStarTwoStar, so comparing with a single name also proves that no
    // second one shows.
    static std::string ActiveStar(LevelPassPopupV3* popup) {
        std::string active;
        for (const auto* star : {&popup->starGroup->oneStar, &popup->starGroup->twoStar,
                                 &popup->starGroup->threeStar, &popup->starGroup->fiveStar})
            if (Shows(*star)) active += (*star)->Name();
        return active;
    }

    std::shared_ptr<ScriptedAds> ads_ = std::make_shared<ScriptedAds>();
    std::shared_ptr<PopupLevelPassParam> param_;
    int closed_ = 0;
};

// A star count given to Push and the name of the one object that must then be visible.
struct StarCase {
    int stars;
    std::string shown;
};

// GoogleTest finds this by argument lookup and prints the readable form in place of the raw bytes
// of the struct.
void PrintTo(const StarCase& c, std::ostream* os) {
    *os << c.stars << " stars";
}

class PassStarsTest : public LevelPassPopupTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(PassStarsTest, ExactlyOneStarObjectShows) {
    auto* popup = Push(10, 2, GetParam().stars);
    ASSERT_TRUE(popup);
    EXPECT_EQ(ActiveStar(popup), GetParam().shown);
}

// Only 1, 2 and 3 have their own object. 4 and 5 share FiveStar, and so do the out-of-range values
// 0 and 7, so an unexpected count still shows stars.
INSTANTIATE_TEST_SUITE_P(Counts, PassStarsTest,
                         ::testing::Values(StarCase{1, "OneStar"}, StarCase{2, "TwoStar"},
                                           StarCase{3, "ThreeStar"}, StarCase{4, "FiveStar"},
                                           StarCase{5, "FiveStar"}, StarCase{0, "FiveStar"},
                                           StarCase{7, "FiveStar"}),
                         [](const ::testing::TestParamInfo<StarCase>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores; the count gives names such as Stars4, so a repeated
                             // count would clash.
                             return "Stars" + std::to_string(info.param.stars);
                         });

// One row of the layout table: the inputs first, then the expected parts of the popup.
struct LayoutCase {
    std::string name;
    std::string bottomType;
    int coin;
    int multiple;
    bool adFills;
    // The closing group's object, then which parts of the bottom show.
    std::string closing;
    // True expects the first bottom and false the second. The fields after it are compared only
    // when this is false.
    bool plain;
    bool coins, home2, home11, award;
    // The text beside the coins, compared only when coins is true.
    std::string adButton;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class PassLayoutTest : public LevelPassPopupTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PassLayoutTest, TheSettingTheCoinsAndTheAdChooseTheBottom) {
    const LayoutCase& c = GetParam();
    if (!c.bottomType.empty()) SetGameValue("reward_more_level_coin", c.bottomType);
    // Set before Push, since the offer button depends on whether an ad can be shown at the moment
    // the popup opens.
    ads_->fill = c.adFills;
    auto* popup = Push(c.coin, c.multiple);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->WellDoneAsg());
    EXPECT_EQ(popup->WellDoneAsg()->GetGameObject()->Name(), c.closing);
    EXPECT_EQ(Shows(popup->bottom1Go), c.plain);
    EXPECT_EQ(Shows(popup->bottom2Go), !c.plain);
    // In the plain bottom the coin and award views must be off, and the checks of the second
    // bottom do not apply.
    if (c.plain) {
        EXPECT_FALSE(popup->coinView->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(popup->awardView->GetGameObject()->ActiveSelf());
        return;
    }
    EXPECT_EQ(popup->bottom2CoinView->GetGameObject()->ActiveSelf(), c.coins);
    EXPECT_EQ(popup->bottom2HomeButton2->ActiveSelf(), c.home2);
    EXPECT_EQ(popup->bottom2HomeButton11->ActiveSelf(), c.home11);
    // This home button belongs to the state after a watched ad, so it must be off in each freshly
    // opened layout.
    EXPECT_FALSE(popup->bottom2HomeButton21->ActiveSelf());
    EXPECT_EQ(popup->bottom2AwardButton->ActiveSelf(), c.award);
    if (c.coins) {
        EXPECT_EQ(TextOf(popup->bottom2CoinView->buttonText), c.adButton);
    }
    // The labels are checked on hidden buttons too, so a button that appears later already carries
    // its text.
    for (const auto* home :
         {&popup->bottom2HomeButton2, &popup->bottom2HomeButton11, &popup->bottom2HomeButton21}) {
        auto* button = (*home)->GetComponent<ArtCore::ArtCommonButton>();
        ASSERT_TRUE(button) << (*home)->Name();
        EXPECT_EQ(button->Content(), "Home");
        EXPECT_EQ(TextOf(button->_textMeshPro), "Home");
    }
}

// The value 1 selects the reward bottom; 0 and 2 both give the plain one. With 35 coins and a
// multiple of 2 the offer reads 35 x 2 = 70, and with a multiple of 1 it still appears, reading
// 35. Without an ad, or with a multiple of 0, the award button goes, the text falls back to the 35
// earned coins and the closing group becomes WellDone6. Without coins only the single home button
// is left.
INSTANTIATE_TEST_SUITE_P(Cases, PassLayoutTest,
                         ::testing::Values(LayoutCase{"PlainForZero", "0", 35, 2, true, "WellDone1", true,
                                                      false, false, false, false, ""},
                                           LayoutCase{"PlainForAnyOtherValue", "2", 35, 2, true, "WellDone1",
                                                      true, false, false, false, false, ""},
                                           LayoutCase{"RewardWithoutCoinsOnlyHome", "1", 0, 2, true,
                                                      "WellDone4", false, false, false, true, false, ""},
                                           LayoutCase{"RewardWithTheAdOffer", "1", 35, 2, true, "WellDone5",
                                                      false, true, true, false, true, "+70 Coins"},
                                           LayoutCase{"RewardOfferWithMultipleOne", "1", 35, 1, true,
                                                      "WellDone5", false, true, true, false, true,
                                                      "+35 Coins"},
                                           LayoutCase{"RewardWithoutAnAd", "1", 35, 2, false, "WellDone6",
                                                      false, true, false, true, false, "+35 Coins"},
                                           LayoutCase{"RewardWithoutAMultiple", "1", 35, 0, true, "WellDone6",
                                                      false, true, false, true, false, "+35 Coins"}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST_F(LevelPassPopupTest, AWatchedAdCountsTheRowUpAndLeavesTheExtraCoinsPending) {
    SetGameValue("reward_more_level_coin", "1");
    auto* popup = Push(35, 2);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(popup->bottom2CoinView->multipleText), "x2");
    EXPECT_EQ(TextOf(popup->bottom2CoinView->coinText), "<sprite=0>+35");
    RunFor(1);
    Click(popup, "AwardButton");
    // The scripted ad pays inside the click itself, so the bonus and the button swap can be
    // checked without stepping a frame.
    EXPECT_EQ(ads_->rewards, (std::vector<std::string>{"reward_more_level_coin"}));
    auto bonus = BonusManager::Instance().GetPreparedBonus("ShowLevelFinishReward", "home_page_show");
    ASSERT_TRUE(bonus);
    const auto* extra = bonus->BonusMap().Find("reward_more_level_coin");
    ASSERT_TRUE(extra);
    // The 35 at the end is only the extra part: the multiplied 70 less the 35 already earned.
    EXPECT_EQ(*extra, "100_35") << "the extra coins wait for the home screen";
    EXPECT_FALSE(popup->bottom2AwardButton->ActiveSelf());
    EXPECT_FALSE(popup->bottom2HomeButton2->ActiveSelf());
    EXPECT_TRUE(popup->bottom2HomeButton21->ActiveSelf());
    // Taken before the first tick, so the list starts from the unmultiplied amount.
    std::vector<std::string> shown{TextOf(popup->bottom2CoinView->coinText)};
    // Steps 1.5 seconds in small ticks and records a text only when it changes. A coarse step
    // could jump over an intermediate value and break the comparison.
    for (int i = 0; i < 150; ++i) {
        ownEngine.Tick(0.01);
        const std::string now = TextOf(popup->bottom2CoinView->coinText);
        if (now != shown.back()) shown.push_back(now);
    }
    std::vector<std::string> expected{"<sprite=0>+35"};
    // The row climbs by 3 nine times, from 35 to 35 + 27 = 62, and the tenth change lands on the
    // exact total of 70. The step matches 35 / 10 with the fraction dropped, which is why the last
    // jump is larger.
    for (int v : {38, 41, 44, 47, 50, 53, 56, 59, 62, 70})
        expected.push_back("<sprite=0>+" + std::to_string(v));
    EXPECT_EQ(shown, expected);

    Click(popup, "HomeButton21");
    RunFor(0.5);
    EXPECT_FALSE(Shown<LevelPassPopupV3>());
    EXPECT_EQ(closed_, 1);
    EXPECT_FALSE(param_->IsClickedContinue);
}

TEST_F(LevelPassPopupTest, AFailedAdChangesNothingAndTheButtonUnlocksAfterHalfASecond) {
    SetGameValue("reward_more_level_coin", "1");
    // ShowReward now calls the failure callback at once, still within the click.
    ads_->pay = false;
    auto* popup = Push(35, 2);
    ASSERT_TRUE(popup);
    RunFor(1);
    Click(popup, "AwardButton");
    // No frame has passed since the first tap, so this one must be swallowed: one request is
    // recorded, not two.
    Click(popup, "AwardButton");
    EXPECT_EQ(ads_->rewards.size(), 1u) << "guarded against a double tap";
    EXPECT_FALSE(BonusManager::Instance().GetPreparedBonus("ShowLevelFinishReward", "home_page_show"));
    EXPECT_TRUE(popup->bottom2AwardButton->ActiveSelf());
    EXPECT_EQ(TextOf(popup->bottom2CoinView->coinText), "<sprite=0>+35");
    // Just over the half second of the lock. The next tap reaches the ad service again, which
    // brings the count to 2.
    RunFor(0.6);
    Click(popup, "AwardButton");
    EXPECT_EQ(ads_->rewards.size(), 2u);
}

TEST_F(LevelPassPopupTest, HomeClosesWithoutContinueAndAsksForTheInterstitial) {
    SetGameValue("reward_more_level_coin", "0");
    auto* popup = Push(10, 2);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Shows(popup->completeGo)) << "no celebration by default: the result at once";
    EXPECT_FALSE(Shows(popup->congratulateGo));
    RunFor(1);
    ASSERT_TRUE(Shows(popup->homeButton)) << "shown when the closing group ends";
    Click(popup, "HomeButton");
    RunFor(0.5);
    EXPECT_FALSE(Shown<LevelPassPopupV3>());
    EXPECT_EQ(closed_, 1);
    EXPECT_FALSE(param_->IsClickedContinue);
    // Comparing the whole list also proves that closing asked for one interstitial and no more.
    EXPECT_EQ(ads_->interstitials, (std::vector<std::string>{"interstitial_level_pass"}));
}

TEST_F(LevelPassPopupTest, OpeningReadsTheFailureMarkAndThenClearsIt) {
    // Set before Push because opening uses the mark up. Were it cleared before being read, the
    // celebration below would not show.
    LevelPassPopupHelp::SetLevelFailed();
    SetGameValue("complete_celebrate_no_first_try", "T");
    auto* popup = Push(10, 2);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Shows(popup->congratulateGo)) << "a win after a failure is celebrated";
    EXPECT_FALSE(LevelPassPopupHelp::GetLevelFailed());
}

TEST_F(LevelPassPopupTest, AFirstTryCelebratesThenTheSkipShowsTheResult) {
    SetGameValue("complete_celebrate_first_try", "T");
    SetGameValue("complete_celebrate_click_delay", "0.5");
    LevelPassPopupHelp::SetLevelTimes();
    auto* popup = Push(10, 2);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Shows(popup->congratulateGo));
    EXPECT_FALSE(Shows(popup->completeGo));
    EXPECT_FALSE(Shows(popup->skipButton)) << "the skip waits for its delay";
    // 0.3 seconds is short of the configured 0.5, and the further 0.4 brings the total to 0.7,
    // past it.
    RunFor(0.3);
    EXPECT_FALSE(Shows(popup->skipButton));
    RunFor(0.4);
    ASSERT_TRUE(Shows(popup->skipButton));
    Click(popup, "SkipButton");
    EXPECT_TRUE(Shows(popup->completeGo));
    EXPECT_FALSE(Shows(popup->congratulateGo));
    EXPECT_EQ(QxPreferences::GetInt("level_pass_v3_tap_count", 0), 1);
    EXPECT_EQ(LevelPassPopupHelp::GetLevelEnterTimes(), 1) << "a skip clears the failures";
}

TEST_F(LevelPassPopupTest, TheTipStopsShowingAfterThreeSkips) {
    SetGameValue("complete_celebrate_first_try", "T");
    // One below the limit: the tip still shows at 2, and the skip below raises the count to 3,
    // which hides it at the next opening.
    QxPreferences::SetInt("level_pass_v3_tap_count", 2);
    auto* popup = Push(10, 2);
    ASSERT_TRUE(popup);
    auto* tip =
        popup->GetGameObject()
            ->GetComponentInChildren<Corvane::GamePlayer::Popup::LevelPass::View::LevelPassPopupV3TipView>(
                true);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->GetGameObject()->ActiveSelf());
    EXPECT_EQ(TextOf(tip->tipText), "Tap to Continue");
    RunFor(0.6);  // the packaged skip delay
    Click(popup, "SkipButton");
    // Removes the first popup so that Push finds the new one; the old popup and tip pointers are
    // not used after this.
    PopupManager::Instance().PopAll();
    RunFor(0.5);
    popup = Push(10, 2);
    ASSERT_TRUE(popup);
    tip = popup->GetGameObject()
              ->GetComponentInChildren<Corvane::GamePlayer::Popup::LevelPass::View::LevelPassPopupV3TipView>(
                  true);
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());
}

TEST_F(LevelPassPopupTest, AProtagonistViewThatCannotOpenIsLoggedAndTheResultStillComes) {
    SetGameValue("complete_celebrate_first_try", "T");
    SetGameValue("celebrate_ui_type", "2");
    SetGameValue("reward_more_level_coin", "0");
    // Capturing starts before Push so that an error logged during the opening is not missed.
    corvane::testing::LogCapture log;
    auto* popup = Push(10, 2);
    ASSERT_TRUE(popup);
    RunFor(0.5);
    bool logged = false;
    // An entry counts only if it is an error and contains the text, so other log lines do not
    // disturb the check.
    for (const auto& entry : log.Entries())
        logged |= entry.type == engine::LogType::Error &&
                  entry.message.find("Open ArtCelebrateByLeadItemPrefab Fail") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(popup->CelebrateTarget()) << "no target, so a skip does nothing";
    EXPECT_FALSE(popup->celebrateChangeHelper->popupChangeOld->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shows(popup->completeGo));
    RunFor(1);
    EXPECT_TRUE(Shows(popup->homeButton));
}

TEST_F(LevelPassPopupTest, TheRatePromptShowsAtAChosenLevelAndHoldsHomeUntilThen) {
    SetGameValue("rate_alert_switch", "T");
    SetGameValue("reward_more_level_coin", "1");
    UsePlayer(11);  // the tenth level has been passed
    // Zero coins with the reward bottom leaves HomeButton11 as the home button to press.
    auto* popup = Push(0, 2);
    ASSERT_TRUE(popup);
    Click(popup, "HomeButton11");
    RunFor(0.1);
    EXPECT_TRUE(Shown<LevelPassPopupV3>()) << "home waits while the prompt may show";
    RunFor(1);
    auto* rate = Shown<RateAlertPopup>();
    ASSERT_TRUE(rate) << "the prompt follows the closing group";
    EXPECT_TRUE(Shown<LevelPassPopupV3>()) << "the pass popup stays under it";
    // The prompt remembers in static state that it was shown, which is why the fixture resets
    // RateAlertHelper before and after each test.
    EXPECT_FALSE(RateAlertHelper::CanShow(10)) << "once a run";

    auto review = std::make_shared<engine::ScriptedReviewService>();
    // Installed before the star is tapped, so that the review request reaches the scripted service
    // and can be counted.
    engine::Review::SetService(review);
    SetGameValue("rate_alert_in_app_reviews_switch", "T");
    Click(rate, "Star5");
    Click(rate, "Star3");
    EXPECT_EQ(rate->StarNumber(), 5) << "only the first tap counts";
    RunFor(2);
    EXPECT_FALSE(Shown<RateAlertPopup>());
    EXPECT_EQ(review->RequestCount(), 1);
    EXPECT_EQ(review->Launched(), (std::vector<std::string>{"review-1"}));
    EXPECT_TRUE(RateAlertHelper::GetHaveFiveStarReview());
    // The same button that was held back earlier closes the popup now that the prompt is gone.
    Click(popup, "HomeButton11");
    RunFor(0.5);
    EXPECT_FALSE(Shown<LevelPassPopupV3>());
}

}  // namespace
