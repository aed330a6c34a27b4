// The home screen in a real window under a virtual display: the background, the top bar, the
// bottom bar with its play button naming level 1 and the story button hidden while the story is
// closed; after a won level the stars and the coins fly to the top bar, the coins under their
// "+n" label, and a reward's lives land on the heart with a heart flying in; past the last level
// the play button says that more levels are coming.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/screen.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/popup_stack/popup/assets_popup.h"
#include "home/view/asset_text_view.h"
#include "home/view/game_home_services.h"
#include "home/view/star_fly_in.h"
#include "home/view/top_view.h"
#include "launch/scene/tests/home_scene_support.h"
#include "launch/scene/tests/home_theme_support.h"
#include "level/bonus/bonus_info.h"
#include "level/bonus/bonus_manager.h"
#include "level/session/level_manager.h"
#include "state/rules/reward_helper.h"
#include "state/store/user_asset.h"

namespace {

// Fixture for the home screen tests, each of which gets a fresh harness on the engine that
// WindowFixture brings up. The tests drive home_ through its calls, let frames run with RunFor,
// and then judge either the state of the views or the pixels of a Screenshot. Colours are compared
// by ranges rather than exact values.
class HomeSceneWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        // The window size and the virtual display's geometry are set ahead of
        // WindowFixture::SetUp, so that the base works with these values and not its own. The
        // 800x700 display leaves room for the 360x640 window, and the depth of 24 gives eight bits
        // to each colour channel.
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so control
        // still arrives here. Without this check the harness would be built on an engine that may
        // not have started.
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
    }
    // The harness was built on a reference to the engine, so it has to go before the base class
    // takes the engine down. The theme goes after the screen that was opened under it; in tests
    // that never made one, the reset does nothing.
    void TearDown() override {
        home_.reset();
        theme_.reset();
        WindowFixture::TearDown();
    }

    // Gives the object's world position, which the tests use directly as window pixels, with y
    // counting up from the bottom. A missing object is a non-fatal failure and yields the default
    // point, so the test carries on and later pixel checks may fail as well; the first message,
    // with the object's name, is the one to read.
    engine::ui::Vector2 CentreOf(const char* name) {
        auto* object = home_->Find(name);
        EXPECT_TRUE(object) << name;
        if (!object) return {};
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return {at.x, at.y};
    }
    // Takes one eight-bit channel out of a 0xRRGGBB colour: shift 16 is red, 8 is green and 0 is
    // blue. For 0x3366CC a shift of 8 gives 0x66, which is 102.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // Green must lead both red and blue by more than 60, so light greys and white do not count.
    // 0x40C040 passes, since 192 is above 64 + 60, while 0xFFFFFF fails, since 255 is not above
    // 315.
    static bool Greenish(std::uint32_t rgb) {
        return Channel(rgb, 8) > Channel(rgb, 16) + 60 && Channel(rgb, 8) > Channel(rgb, 0) + 60;
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
    // Stays empty except in the winter test, which has to make it before the home screen opens.
    std::unique_ptr<hometheme::HomeTheme> theme_;
};

TEST_F(HomeSceneWindowTest, ShowsTheBottomBarWithThePlayButtonNamingTheLevel) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(0.5);
    const Shot shot = Screenshot("home_screen.png");

    // The sky-blue background above the bar.
    const std::uint32_t sky = shot.At(width_ / 2, height_ / 2);
    // Only the order of the channels matters, blue above red, so a change in the shade of the sky
    // does not break the test. The colour is printed in hex when the check fails.
    EXPECT_GT(Channel(sky, 0), Channel(sky, 16)) << std::hex << sky;

    // The green play button, with the light letters of "Level 1" across its middle.
    const auto play = CentreOf("PlayButton");
    // The grid has 71 columns and 21 rows, 1491 samples in all. More than 100 green and more than
    // 5 light ones are enough, which leaves room for changes in the button's shape, the font and
    // the smoothing of edges.
    int green = 0, light = 0;
    for (int dx = -70; dx <= 70; dx += 2)
        for (int dy = -30; dy <= 30; dy += 3) {
            const std::uint32_t rgb = shot.At(static_cast<int>(play.x) + dx, static_cast<int>(play.y) + dy);
            green += Greenish(rgb) ? 1 : 0;
            light += (Channel(rgb, 16) > 200 && Channel(rgb, 8) > 200 && Channel(rgb, 0) > 200) ? 1 : 0;
        }
    EXPECT_GT(green, 100) << "the play button is drawn";
    EXPECT_GT(light, 5) << "its level name is drawn";

    // The story is closed: where its button would be, the bar's own colour shows.
    const auto story = CentreOf("StoryButton");
    // The button's object can be found and has a position even while it is not drawn, so the pixel
    // there tells whether something covers the bar. A white button would fail the blue-over-red
    // check, and a bright green one the limit of 0x80 on green.
    const std::uint32_t bar = shot.At(static_cast<int>(story.x), static_cast<int>(story.y));
    EXPECT_GT(Channel(bar, 0), Channel(bar, 16)) << std::hex << bar;
    EXPECT_LT(Channel(bar, 8), 0x80) << std::hex << bar;
}

// The order of the setup matters: the theme object, then the date of 24 December, then the
// catalog, then StartThemes, and only after that OpenHome, so that the screen is built with the
// winter theme already running.
TEST_F(HomeSceneWindowTest, InWinterTheGarlandOfTheThemeIsDrawnInTheFestivePlace) {
    if (IsSkipped() || HasFatalFailure()) return;
    theme_ = std::make_unique<hometheme::HomeTheme>();
    hometheme::HomeTheme::Today(2026, 12, 24);
    ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
    hometheme::HomeTheme::StartThemes();
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(0.5);
    const Shot shot = Screenshot("home_winter.png");

    // The garland's snow white across the screen, the sky blue just above and below it.
    const auto place = CentreOf("Festive");
    // The loop samples x from 10 to 340 in steps of 10, which is 34 points. The limit works out as
    // 340 / 10 - 3 = 31, so at least 32 of them must be white and at most two may fall on a gap or
    // a shaded spot.
    int white = 0;
    for (int x = 10; x < width_ - 10; x += 10) {
        const std::uint32_t rgb = shot.At(x, static_cast<int>(place.y));
        white += (Channel(rgb, 16) > 230 && Channel(rgb, 8) > 230 && Channel(rgb, 0) > 230) ? 1 : 0;
    }
    EXPECT_GT(white, (width_ - 20) / 10 - 3) << "the garland spans the screen";
    // Checking both sides shows that the white is a band and not a wholly white screen, which
    // would also pass the count above.
    for (int dy : {-30, 30}) {
        const std::uint32_t sky = shot.At(width_ / 2, static_cast<int>(place.y) + dy);
        EXPECT_GT(Channel(sky, 0), Channel(sky, 16) + 40) << std::hex << sky;
    }
}

TEST_F(HomeSceneWindowTest, ShowsTheTopBarAcrossTheTopOfTheScreen) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(0.5);
    const Shot shot = Screenshot("home_top_bar.png");

    // The bar's deep blue, unlike the lighter sky below it.
    const auto bar = CentreOf("HomeTopView");
    // 61 columns by 11 rows make 671 samples, of which more than 200 must be deep blue. The rest
    // may be icons, counters and buttons lying on the bar. The upper limits on red and green are
    // what keep a paler blue out of the count.
    int blue = 0;
    for (int dx = -150; dx <= 150; dx += 5)
        for (int dy = -20; dy <= 20; dy += 4) {
            const std::uint32_t rgb = shot.At(static_cast<int>(bar.x) + dx, static_cast<int>(bar.y) + dy);
            blue += (Channel(rgb, 16) < 110 && Channel(rgb, 8) < 160 && Channel(rgb, 0) > 180) ? 1 : 0;
        }
    EXPECT_GT(blue, 200) << "the top bar is drawn";
    EXPECT_GT(bar.y, height_ * 0.75f) << "at the top (y counts up)";
}

TEST_F(HomeSceneWindowTest, AfterAWonLevelTheCoinsAreSeenFlyingToTheTopBar) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->UseGameActions();
    ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(0.5);
    // The balance is read before the bonus is prepared, so the test holds for whatever number of
    // coins the player starts with.
    const auto before =
        Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin);
    auto* top = dynamic_cast<Corvane::Home::View::Top::TopView*>(home_->view->topView.Get());
    ASSERT_TRUE(top && top->coinView);

    // Coin-yellow on the screen: the top bar's coin icon, and every coin in flight.
    auto coinsInFlight = [this](const Shot& shot) {
        // Looks at every second pixel both ways, 180 by 320 samples over the whole window. The
        // count is therefore a relative measure, meaningful only against another screenshot
        // counted in the same way.
        int yellow = 0;
        for (int x = 0; x < width_; x += 2)
            for (int y = 0; y < height_; y += 2) {
                const std::uint32_t rgb = shot.At(x, y);
                yellow += (Channel(rgb, 16) > 200 && Channel(rgb, 8) > 150 && Channel(rgb, 0) < 90) ? 1 : 0;
            }
        return yellow;
    };
    // The yellow of the screen at rest. Both later counts are compared with it: flying coins must
    // raise it, and it must come back exactly once they have landed.
    const int standing = coinsInFlight(Screenshot("home_before_fly.png"));

    // The reward string is an asset number and a count joined by an underscore: "100_30" is 30
    // coins, as the balance check further down confirms. The bonus is handed over before
    // DoPageShowFlow, which is the call that sets the coins flying.
    Corvane::Home::BonusSystem::BonusManager::Instance().PrepareBonus(
        std::make_shared<Corvane::Home::BonusSystem::BonusInfo>("100_30", "level_pass",
                                                                "ShowLevelFinishReward", "home_page_show"));
    home_->view->DoPageShowFlow();
    // Polls for the start of the flight instead of assuming a fixed delay. It gives up after 200
    // steps of 0.02, a total of 4, and the assertion that follows then reports that no coins flew.
    for (int i = 0; i < 200 && !top->coinView->RunningFlyView(); ++i) home_->RunFor(0.02);
    ASSERT_TRUE(top->coinView->RunningFlyView()) << "the coins fly";
    // A short further run lets the coins come into view while they are still on their way. Too
    // long a run here would photograph them after landing.
    home_->RunFor(0.15);
    EXPECT_GT(coinsInFlight(Screenshot("home_coins_flying.png")), standing + 10) << "flying coins are drawn";

    home_->RunFor(6);
    EXPECT_EQ(Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin),
              before + 30);
    const auto coins =
        Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin);
    // The balance and the text on the bar are checked separately, since the text is changed by the
    // view and could stop at another number than the stored one.
    ASSERT_FALSE(top->coinView->AssetTextViews.empty());
    auto* counter =
        dynamic_cast<Corvane::Home::View::HomeAssetTextView*>(top->coinView->AssetTextViews[0].Get());
    ASSERT_TRUE(counter && counter->text);
    EXPECT_EQ(counter->text->GetText(), std::to_string(coins)) << "the counter ends at the balance";
    EXPECT_EQ(coinsInFlight(Screenshot("home_after_fly.png")), standing) << "every coin landed";
}

TEST_F(HomeSceneWindowTest, TheCoinsPlusLabelIsDrawnInsideTheWindowWhereTheCoinsAreBorn) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->UseGameActions();
    ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(0.5);
    auto* top = dynamic_cast<Corvane::Home::View::Top::TopView*>(home_->view->topView.Get());
    ASSERT_TRUE(top && top->coinView);
    const Shot before = Screenshot("home_before_plus.png");

    Corvane::Home::BonusSystem::BonusManager::Instance().PrepareBonus(
        std::make_shared<Corvane::Home::BonusSystem::BonusInfo>("100_10", "level_pass",
                                                                "ShowLevelFinishReward", "home_page_show"));
    home_->view->DoPageShowFlow();
    for (int i = 0; i < 200 && !top->coinView->RunningFlyView(); ++i) home_->RunFor(0.02);
    auto* fly = top->coinView->RunningFlyView();
    ASSERT_TRUE(fly && fly->addCoinText) << "the coins fly";
    home_->RunFor(0.1);
    ASSERT_EQ(fly->addCoinText->GetText(), "+10");
    // The position is kept from just before the screenshot, with no frames run in between, so the
    // box searched below matches where the label stands in the picture.
    const auto at = ArtCore::WorldSpace::Position(fly->addCoinText->GetTransform());
    EXPECT_GT(at.y, 0) << "the label starts inside the window";
    EXPECT_LT(at.y, height_);
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, width_);
    const Shot shot = Screenshot("home_plus_label.png");

    // The label's white letters where it stands, over what was drawn there before.
    auto white = [&at](const Shot& s) {
        // The same 61 by 25 box is counted in the pictures from before and during the flight. Only
        // the increase counts, so white that already stood at that place cannot pass for the
        // label.
        int n = 0;
        for (int dx = -30; dx <= 30; ++dx)
            for (int dy = -12; dy <= 12; ++dy) {
                const std::uint32_t rgb = s.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                n += (Channel(rgb, 16) > 235 && Channel(rgb, 8) > 235 && Channel(rgb, 0) > 235) ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(white(shot), white(before) + 10) << "\"+10\" is drawn";
}

// The level list is the packaged one, whatever its length.
TEST_F(HomeSceneWindowTest, PastTheLastLevelThePlayButtonWritesThatMoreLevelsAreComing) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    const int total = Corvane::Home::Level::LevelManager::Instance().GetTotalLevelCount();
    ASSERT_GT(total, 0);
    // How tall the block of light letters on the play button is.
    auto lettersHeight = [this](const Shot& shot) {
        const auto play = CentreOf("PlayButton");
        // The starting values are crossed on purpose: the first light pixel replaces both. If none
        // is found the result is -1 - 640 = -641, which fails the check for more than 15 instead
        // of looking like a very low line.
        int bottom = height_, top = -1;
        for (int dx = -90; dx <= 90; ++dx)
            for (int dy = -65; dy <= 65; ++dy) {
                const int y = static_cast<int>(play.y) + dy;
                const std::uint32_t rgb = shot.At(static_cast<int>(play.x) + dx, y);
                if (Channel(rgb, 16) > 200 && Channel(rgb, 8) > 200 && Channel(rgb, 0) > 200) {
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
            }
        return top - bottom;
    };
    // The last plain level, since a hard level's button adds a line of its own.
    const auto& levels = Corvane::Home::Level::LevelManager::Instance();
    // Level numbers start at 1 and the index at 0, so level n is looked up at n - 1. With 10
    // levels of which only the tenth is not Normal, index 9 is refused and the search ends at 9.
    // It stops at level 1 without asking for its type, so the index never goes below 0.
    int lastPlain = total;
    while (lastPlain > 1 &&
           levels.GetLevelTypeByIndex(lastPlain - 1) != Corvane::Home::Level::LevelType::Normal)
        --lastPlain;
    home_->UsePlayer(lastPlain);
    // The button was already filled in by OpenHome, so a change of the player's level has to be
    // followed by a refresh and some frames before the picture is taken.
    home_->view->RefreshHomeView();
    home_->RunFor(0.2);
    const int lastLevel = lettersHeight(Screenshot("home_last_level.png"));
    // One more than the number of levels is the state of a player who has finished them all.
    home_->UsePlayer(total + 1);
    home_->view->RefreshHomeView();
    home_->RunFor(0.2);
    const int pastTheLast = lettersHeight(Screenshot("home_no_more_levels.png"));
    EXPECT_GT(lastLevel, 15) << "the last plain level is named on one line";
    // Comparing with the single line measured above makes the check independent of the font size:
    // if one line is 20 pixels high, the block must be over 40, which takes several lines.
    EXPECT_GT(pastTheLast, 2 * lastLevel) << "past it, the lines that say more levels are coming";
}

TEST_F(HomeSceneWindowTest, AfterAWonLevelTheStarsSetOutInsideTheWindowForTheirCounterOnTheTopBar) {
    if (IsSkipped() || HasFatalFailure()) return;
    using Corvane::ServerData::UserAsset;
    using AssetEnum = Corvane::ServerData::Actions::AssetEnum;
    home_->UseGameActions();
    ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(0.5);
    auto* top = dynamic_cast<Corvane::Home::View::Top::TopView*>(home_->view->topView.Get());
    ASSERT_TRUE(top && top->starView && top->starView->homeAssetTextView);
    ASSERT_TRUE(top->starView->GetGameObject()->ActiveInHierarchy()) << "the top bar counts the stars";
    // Read before the bonuses are prepared; the stored balance and the number on the bar are both
    // expected to end exactly one higher.
    const auto before = UserAsset::GetAssetCount(AssetEnum::star);

    // A won level's reward, as the level managers prepare it.
    auto& bonuses = Corvane::Home::BonusSystem::BonusManager::Instance();
    // "401_1" is one star, and the second bonus adds 10 coins. Both carry the same tags, so the
    // single DoPageShowFlow below handles them together, as after a real win.
    bonuses.PrepareBonus(std::make_shared<Corvane::Home::BonusSystem::BonusInfo>(
        "401_1", "level_pass", "ShowLevelFinishReward", "home_page_show"));
    bonuses.PrepareBonus(std::make_shared<Corvane::Home::BonusSystem::BonusInfo>(
        "100_10", "level_pass", "ShowLevelFinishReward", "home_page_show"));
    home_->view->DoPageShowFlow();
    for (int i = 0; i < 200 && top->starView->FlyingStarCount() == 0; ++i) home_->RunFor(0.02);
    ASSERT_GT(top->starView->FlyingStarCount(), 0u) << "the star flies";
    Corvane::Home::View::FlyStarView* star = nullptr;
    // The flying stars are searched from the parent of the star view, not from the view itself,
    // and inactive objects are included. If there are several, the last one found is kept; with a
    // reward of one star it makes no difference.
    for (auto* fly : top->starView->GetTransform()
                         ->Parent()
                         ->GetGameObject()
                         ->GetComponentsInChildren<Corvane::Home::View::FlyStarView>(true))
        star = fly;
    ASSERT_TRUE(star && star->starCurrencyView);
    const auto at = ArtCore::WorldSpace::Position(star->starCurrencyView->GetTransform());
    EXPECT_GT(at.x, 0) << "the star sets out inside the window";
    EXPECT_LT(at.x, width_);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, height_);

    // Runs until no mask is left on the screen, for at most 300 steps of 0.02, a total of 6. The
    // checks after it expect the whole flow to be over, including the counter's change.
    for (int i = 0; i < 300 && home_->MaskCount() > 0; ++i) home_->RunFor(0.02);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::star), before + 1);
    EXPECT_EQ(top->starView->homeAssetTextView->text->GetText(), std::to_string(before + 1))
        << "the counter ends at the balance";
    // The counter's number is drawn on the bar.
    const Shot shot = Screenshot("home_stars_counted.png");
    const auto counter = ArtCore::WorldSpace::Position(top->starView->homeAssetTextView->GetTransform());
    int light = 0;
    for (int dx = -20; dx <= 20; ++dx)
        for (int dy = -10; dy <= 10; ++dy) {
            const std::uint32_t rgb =
                shot.At(static_cast<int>(counter.x) + dx, static_cast<int>(counter.y) + dy);
            light += (Channel(rgb, 16) > 200 && Channel(rgb, 8) > 200 && Channel(rgb, 0) > 200) ? 1 : 0;
        }
    EXPECT_GT(light, 10) << "the star count is drawn";
}

// Lives of a claimed reward land on the heart: the heart that flies in there is drawn over it,
// larger than the heart's own icon, and gone again once it has played.
TEST_F(HomeSceneWindowTest, ARewardsLivesAreSeenLandingOnTheHeart) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->UseGameActions();
    ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
    home_->OpenHome();
    if (HasFatalFailure()) return;
    // The popup views must be in place before PushAssetsPopup below asks for one.
    playscene::UseGamePopupViews();
    home_->RunFor(0.5);
    const auto heart = CentreOf("Heart");
    // Heart-red around the heart's icon, in a box wider than the icon itself.
    auto redAroundTheHeart = [this, heart](const Shot& shot) {
        int red = 0;
        for (int dx = -40; dx <= 40; ++dx)
            for (int dy = -40; dy <= 40; ++dy) {
                const int x = static_cast<int>(heart.x) + dx, y = static_cast<int>(heart.y) + dy;
                // The box reaches 40 pixels to each side of the heart and can cross the window's
                // edge, so points outside are left out before the screenshot is read.
                if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
                const std::uint32_t rgb = shot.At(x, y);
                red += (Channel(rgb, 16) > 180 && Channel(rgb, 8) < 110 && Channel(rgb, 0) < 130) ? 1 : 0;
            }
        return red;
    };
    // The heart's own icon is already red, so the flying heart can only be recognised by what it
    // adds to this count.
    const int standing = redAroundTheHeart(Screenshot("home_heart_before_lives.png"));
    EXPECT_GT(standing, 20) << "the heart's icon is drawn";

    Corvane::Home::View::GameHomeServices services;
    Corvane::Home::AssetPopupData data;
    // "200_2" is parsed into a reward of two lives, in the same form of asset number and count
    // that the bonuses use.
    data.Reward = Corvane::ServerData::Helper::RewardHelper::ParseReward("200_2");
    services.PushAssetsPopup(data, nullptr, nullptr);
    home_->RunFor(1);
    // The popup waits for a press, here in the middle of the screen. The landing is looked up only
    // after it.
    home_->press({engine::ui::Screen::Width() / 2.0f, engine::ui::Screen::Height() / 2.0f});
    auto* landing = home_->Find("LifeLanding");
    ASSERT_TRUE(landing);
    // Looks only at active children, so a heart that is waiting or finished does not count. A
    // scale above 1.1 picks the moment when the flying heart is clearly larger than normal, which
    // is when it adds enough red to be measured.
    auto grown = [landing] {
        for (auto* t : landing->GetComponentsInChildren<engine::Transform>(false))
            if (t->GetGameObject()->Name() == "FlyLifeHeart" && t->localScale.x > 1.1f) return true;
        return false;
    };
    for (int i = 0; i < 250 && !grown(); ++i) home_->RunFor(0.02);
    ASSERT_TRUE(grown()) << "the flying heart has grown over the heart";
    EXPECT_GT(redAroundTheHeart(Screenshot("home_heart_lives_landing.png")), standing + 50)
        << "the flying heart is drawn over the heart";
    home_->RunFor(3);
    // A few pixels of difference are allowed, where the landing itself had to add more than 50.
    EXPECT_LE(redAroundTheHeart(Screenshot("home_heart_after_lives.png")), standing + 5) << "and gone again";
}

}  // namespace
