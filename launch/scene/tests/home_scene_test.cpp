/*
 * Drives the shipped home scene through taps, flows and account syncs, and checks what the player
 * would see: button texts, bar positions, counters, popups and input masks. Fixtures build on each
 * other: the base one has the page alone, the next adds game actions and the asset catalog so that
 * rewards really pay and fly, and the last adds a fake team feature for the heart. Player state is
 * mostly written before OpenHome, because the page reads it while starting. Time moves just when a
 * test runs the engine, so checks made right after a call see the state before the next frame.
 * Rewards are written as id and count pairs, where 100 is coins and 401 is stars.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/platform/date_time_utils.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "home/animations/home_fly_animations.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/assets_popup.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/survey/user_survey_icon_view.h"
#include "home/view/bottom_view_type2.h"
#include "home/view/coin_fly_in.h"
#include "home/view/free_life_view.h"
#include "home/view/game_home_services.h"
#include "home/view/heart_fly_in.h"
#include "home/view/home_top_bar.h"
#include "home/view/top_view.h"
#include "launch/scene/tests/home_scene_support.h"
#include "level/bonus/bonus_info.h"
#include "modules/tile_acts/view_acts.h"
#include "play/tests/play_fixture.h"
#include "play/view/current_game.h"
#include "remote_config/account/acc_sys.h"
#include "state/rules/reward_helper.h"
#include "state/store/corvane_durnel.h"
#include "state/store/user_asset.h"
#include "story/story_view_service.h"
#include "teams/team_services.h"
#include "teams/ui_module.h"
#include "ui_binding/views/act_type.h"
#include "ui_kit/scroll/ui_section_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using Corvane::Home::BonusSystem::BonusInfo;
using Corvane::Home::BonusSystem::BonusManager;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using homescene::HomeSceneHarness;

// The base order matters: HeadlessScreen comes before the harness, so ownEngine is constructed
// before its reference is passed on and is still alive while the harness is torn down.
class HomeSceneTest : public ::testing::Test, protected homescene::HeadlessScreen, public HomeSceneHarness {
protected:
    HomeSceneTest() : HomeSceneHarness(ownEngine) {}
    // Height of the bottom bar's anchor, or -1 when the scene has no such bar. Tests compare it
    // with a value taken while the bar was shown, not with a fixed position.
    float BarY() {
        auto* bar = Find("BottomBar");
        return bar ? static_cast<engine::ui::RectTransform*>(bar->GetTransform())->AnchoredPosition().y : -1;
    }
};

TEST_F(HomeSceneTest, AFreshPlayerTapsPlayAndEntersLevelOneAfterTheBarsSlideOut) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    // The player in this fixture starts with no counted lives, so without these five the tap would
    // lead to the refill offer instead of the level.
    UserAsset::ChangeAssetByCount(AssetEnum::life, 5, "test");
    const float shownY = BarY();
    auto* levelText = Find("LevelText")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(levelText->GetText(), "Level 1");
    EXPECT_EQ(MaskCount(), 0);

    ASSERT_NO_FATAL_FAILURE(TapPlay());
    // Checked before any time has run: the tap has taken an input mask, but the level is entered
    // once the slide-out is over.
    EXPECT_TRUE(entered.empty()) << "the level waits for the bars";
    EXPECT_GT(MaskCount(), 0);
    RunFor(0.4);
    ASSERT_EQ(entered.size(), 1u);
    ASSERT_TRUE(entered[0]);
    ASSERT_FALSE(entered[0]->PartInfos().empty());
    EXPECT_EQ(entered[0]->PartInfos()[0].PartRawMeta()->LevelId(), "L1");
    EXPECT_FLOAT_EQ(BarY(), shownY - 400) << "slid out before the level opened";
    EXPECT_FALSE(view->IsHomeShow());

    // The play scene loads over several frames, so this polls for at most 300 steps of 0.02 s,
    // that is 6 s, and stops as soon as a game is found.
    for (int i = 0; i < 300 && !Corvane::GamePlayer::View::CurrentGame::Find(); ++i) RunFor(0.02);
    EXPECT_TRUE(Corvane::GamePlayer::View::CurrentGame::Find()) << "the play scene runs level 1";
}

// The level list is the packaged one, whatever its length: the player here has won its last level.
TEST_F(HomeSceneTest, PastTheLastLevelThePlayButtonSaysNoneIsLeftAndATapShowsWhyInsteadOfALevel) {
    const int total = Corvane::Home::Level::LevelManager::Instance().GetTotalLevelCount();
    ASSERT_GT(total, 0);
    // The number is the player's current level, so with 10 packaged levels the player would stand
    // on level 11, which does not exist. It is set before OpenHome so that the page starts in this
    // state.
    UsePlayer(total + 1);
    UseToast();
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    // Lives are granted so that the missing level, not a lack of lives, is what stops the tap.
    UserAsset::ChangeAssetByCount(AssetEnum::life, 5, "test");
    auto* levelText = Find("LevelText")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(levelText->GetText(), "More levels soon");

    ASSERT_NO_FATAL_FAILURE(TapPlay());
    RunFor(0.4);
    EXPECT_TRUE(entered.empty()) << "no level to enter";
    EXPECT_EQ(Toast(), "You have played every level. More levels are coming soon!");
    // The bars did not slide out, so the page stays usable after the message.
    EXPECT_TRUE(view->IsHomeShow());

    // The last level itself is still named.
    UsePlayer(total);
    // Changing the player does not redraw the page here, so the refresh is asked for directly. The
    // same text object is read again afterwards.
    view->RefreshHomeView();
    EXPECT_EQ(levelText->GetText(), "Level " + std::to_string(total));
}

// One stock of lives and whether a tap on play should enter the level with it. The name becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
struct LivesCase {
    std::string name;
    int lives;
    int unlimitedMinutes;
    bool enters;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LivesCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayWithLives : public HomeSceneTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(PlayWithLives, EntersWithALifeToSpendElseOffersTheRefill) {
    const LivesCase& c = GetParam();
    // Only the decision to enter is checked, so the play scene is not loaded.
    openPlayScene = false;
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    // The lives are added after the page has opened, so the tap has to look at the stock of that
    // moment.
    if (c.lives) UserAsset::ChangeAssetByCount(AssetEnum::life, c.lives, "test");
    if (c.unlimitedMinutes) {
        // Takes away however many counted lives the player has by then, leaving zero beside the
        // running timer. This case passes only if the unlimited time alone is enough to enter.
        UserAsset::ChangeAssetByTime(AssetEnum::unlimited_life, c.unlimitedMinutes, "test");
        // Unlimited lives running, the counted ones spent.
        UserAsset::ChangeAssetByCount(AssetEnum::life, -UserAsset::GetAssetCount(AssetEnum::life), "test");
    }
    // Makes sure the starting stock is the one the case names, so that a wrong setup is not
    // mistaken for a wrong decision.
    ASSERT_EQ(UserAsset::GetAssetCount(AssetEnum::life), c.lives);

    ASSERT_NO_FATAL_FAILURE(TapPlay());
    RunFor(0.5);
    EXPECT_EQ(entered.size(), c.enters ? 1u : 0u);
    if (c.enters) {
        EXPECT_TRUE(services->refills.empty());
    } else {
        // Exactly one request is expected, for the no-more-lives title and with scene value 0. The
        // recorder runs its callback at once, so nothing is left open.
        ASSERT_EQ(services->refills.size(), 1u);
        EXPECT_EQ(services->refills[0].first, Corvane::Home::PopupTitleType::NoMoreLife);
        EXPECT_EQ(services->refills[0].second, 0);
        EXPECT_TRUE(view->IsHomeShow()) << "the home page stays";
    }
    // Whichever way the tap went, the mask it took must be released again, or the page would stay
    // deaf to input.
    EXPECT_EQ(MaskCount(), 0);
}

// The generator puts the case name at the end of the test name, such as
// Lives/PlayWithLives.EntersWithALifeToSpendElseOffersTheRefill/NoLives. The third case has zero
// counted lives and 30 unlimited minutes and still enters.
INSTANTIATE_TEST_SUITE_P(Lives, PlayWithLives,
                         ::testing::Values(LivesCase{"NoLives", 0, 0, false},
                                           LivesCase{"OneLife", 1, 0, true},
                                           LivesCase{"UnlimitedAtZeroCountedLives", 0, 30, true}),
                         [](const ::testing::TestParamInfo<LivesCase>& info) { return info.param.name; });

// A top bar whose fly-ins end after a few frames, in the order asked.
class TopBarLog : public engine::Behaviour, public Corvane::Home::View::IHomeTopBar {
public:
    // The bar's own slides and set-up are left empty: the flow tests look at the order of the
    // fly-ins and nothing else.
    void HideAnimation(float, engine::tween::Ease, float) override {}
    void ResetAnimation() override {}
    void EndAnimation() override {}
    void ShowAnimation(float, engine::tween::Ease) override {}
    void InitView() override {}
    // The labels keep apart which method was called: "stars 3" came through this one, while "art
    // stars 3" would mean the new star animation was used.
    void DoStarOldFlyAnimation(std::int32_t stars, std::function<void()> finish) override {
        Fly("stars " + std::to_string(stars), std::move(finish));
    }
    void DoStarNewFlyAnimation(std::int32_t stars, std::function<void()> finish) override {
        Fly("art stars " + std::to_string(stars), std::move(finish));
    }
    void DoCoinOldClaimedAnimation(std::int32_t coins, std::function<void()> finish) override {
        Fly("coins " + std::to_string(coins), std::move(finish));
    }
    std::vector<std::string> flights;
    // Mask count at the start of a flight, at the same index as its label in flights.
    std::vector<int> masks;

private:
    void Fly(std::string what, std::function<void()> finish) {
        flights.push_back(std::move(what));
        // Read before the routine starts, so it shows whether input was already blocked when the
        // flight was asked for.
        masks.push_back(HomeSceneHarness::MaskCount());
        StartRoutine(Land(std::move(finish)));
    }
    // Waits three frames, then reports the landing. The delay lets a test see that the next flight
    // waits for this one, and taking the callback by value keeps it alive in the suspended
    // routine.
    static engine::Routine Land(std::function<void()> finish) {
        for (int i = 0; i < 3; ++i) co_yield engine::NextFrame;
        finish();
    }
};

// Server data that replaced the player state shows on the page; a page gone takes its refresh back.
TEST_F(HomeSceneTest, AnAccountSyncRefreshesThePlayButtonUntilThePageIsGone) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    RunFor(1);
    auto* levelText = Find("LevelText")->GetComponent<engine::ui::Text>();
    ASSERT_EQ(levelText->GetText(), "Level 1");
    // Writes straight into the stored player data, as a sync from the server would, so the button
    // still shows the old level until the account system sends its change.
    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(4);
    ::AccSys::AccSys::Instance().SendUiChange();
    RunFor(1);
    EXPECT_EQ(levelText->GetText(), "Level 4");
    engine::Object::Destroy(view->GetGameObject());
    // Gives the destruction time to complete before the second change is sent; that send passes if
    // it does not reach the destroyed page.
    RunFor(0.1);
    ::AccSys::AccSys::Instance().SendUiChange();  // nothing left to refresh
}

// Server data that replaced the player state draws the story scene again; a page gone takes its
// redraw back.
TEST_F(HomeSceneTest, AnAccountSyncDrawsTheStoryAgainUntilThePageIsGone) {
    // The counter is shared because the story view dies with the page, while the test still reads
    // the number afterwards.
    auto shows = std::make_shared<int>(0);
    // A story view that counts its draws and leaves the rest empty. It reports itself closed, so
    // the redraw checked here does not depend on an open story.
    struct CountingStory final : TileStory::StoryViewService {
        explicit CountingStory(std::shared_ptr<int> count) : shows(std::move(count)) {}
        bool IsOpen() const override { return false; }
        void InitParam(engine::GameObject*, engine::GameObject*, std::function<void(bool)>,
                       std::function<void()>, std::function<void(bool)>) override {}
        void InitStoryModeView(engine::Transform*, std::function<void()>) override {}
        void ShowStory() override { ++*shows; }
        void ReleaseStoryView() override {}
        engine::Routine OnActStoryTriggerEnter() override { return {}; }
        std::shared_ptr<int> shows;
    };
    // The maker must be in place before the page opens, since the page takes its story view from
    // it. It hands out a new object on request, and they share one counter.
    TileStory::StoryViewService::SetMaker([shows] { return std::make_unique<CountingStory>(shows); });
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    RunFor(1);
    ::AccSys::AccSys::Instance().SendUiChange();
    // Opening the page did not draw the story in this set-up, so the single draw comes from the
    // account change.
    EXPECT_EQ(*shows, 1);
    engine::Object::Destroy(view->GetGameObject());
    RunFor(0.1);
    ::AccSys::AccSys::Instance().SendUiChange();
    // The maker outlives the page and the test unless it is cleared, and would then give the
    // counting view to later tests.
    TileStory::StoryViewService::SetMaker(nullptr);
    EXPECT_EQ(*shows, 1) << "the page's story view is gone with it";
}

TEST_F(HomeSceneTest, ThePageShowFlowClaimsTheLevelRewardFirstStarsBeforeCoinsUnderTheMask) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* bar = view->GetGameObject()->AddComponent<TopBarLog>();
    // Replaces the scene's own bar in the page, so the flow's fly-ins go to the log. This has to
    // happen before the flow starts.
    view->topView = bar;
    auto& bonuses = BonusManager::Instance();
    // The mini-game reward is prepared first on purpose: it still flies last, which shows that the
    // flow's own order decides and not the order of preparation.
    bonuses.PrepareBonus(
        std::make_shared<BonusInfo>("100_5", "mini_game", "ShowMiniGameReward", "home_page_show"));
    // Two entries in one bonus, 30 coins and then 3 stars. The expected flights turn them round:
    // "stars 3" first, "coins 30" after it.
    bonuses.PrepareBonus(
        std::make_shared<BonusInfo>("100_30;401_3", "level_pass", "ShowLevelFinishReward", "home_page_show"));
    // Same action name but another chance, so the page-show flow must pass it over.
    bonuses.PrepareBonus(
        std::make_shared<BonusInfo>("100_7", "elsewhere", "ShowLevelFinishReward", "level_win"));

    view->DoPageShowFlow();
    RunFor(1);
    EXPECT_EQ(bar->flights, (std::vector<std::string>{"stars 3", "coins 30", "coins 5"}));
    // The mask has to be held at the start of each flight, not just the first, or a tap between
    // two rewards could reach the page.
    for (int mask : bar->masks) EXPECT_GT(mask, 0) << "the rewards fly under the input mask";
    EXPECT_EQ(MaskCount(), 0);
    // Both home_page_show bonuses are claimed and gone. The one for level_win stays pending until
    // its own chance comes.
    ASSERT_EQ(bonuses.PendingBonuses().size(), 1u) << "only the other chance's bonus waits";
    EXPECT_EQ(bonuses.PendingBonuses()[0]->BonusFlowChance(), "level_win");
}

TEST_F(HomeSceneTest, AnAbortedFlowClaimsWhatItLeftWithoutAnimation) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* bar = view->GetGameObject()->AddComponent<TopBarLog>();
    view->topView = bar;
    auto& bonuses = BonusManager::Instance();
    bonuses.PrepareBonus(
        std::make_shared<BonusInfo>("100_30;401_3", "level_pass", "ShowLevelFinishReward", "home_page_show"));
    bonuses.PrepareBonus(
        std::make_shared<BonusInfo>("100_5", "mini_game", "ShowMiniGameReward", "home_page_show"));

    view->DoPageShowFlow();
    // The first flight starts within the call itself. No frame has run, so the stars have not
    // landed and both coin rewards are still to come.
    ASSERT_EQ(bar->flights, (std::vector<std::string>{"stars 3"}));
    // Entering the story aborts the flow and slides the bars out.
    Zur::IZurActService::GetInstance()->Act(Zur::ActStoryWillEnter{});
    RunFor(1);
    // Neither "coins 30" nor "coins 5" was added: the rest of the first reward and the whole
    // second one skip their flights.
    EXPECT_EQ(bar->flights, (std::vector<std::string>{"stars 3"}));
    // Skipping the animation must not lose the reward, so the pending list has to be empty even
    // though only the stars flew.
    EXPECT_TRUE(bonuses.PendingBonuses().empty());
    EXPECT_FALSE(view->IsHomeShow());
    EXPECT_EQ(MaskCount(), 0);
}

// The tab bar leaves with the other bars before a level and comes back with them; each time the
// page shows again it opens on the home tab.
TEST_F(HomeSceneTest, TheTabBarSlidesWithTheBarsAndThePageComesBackOnTheHomeTab) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* sections = Find("Sections");
    ASSERT_TRUE(sections);
    auto* tabs = sections->GetComponent<Corvane::UI::UiSectionManager>();
    // The tab bar's own bar: event icons on the page carry progress bars of the same name.
    engine::GameObject* bar = nullptr;
    // There is no break, so the last object named Bar wins. Find would return the first one in the
    // page and could pick an icon's progress bar.
    for (auto* child : sections->GetComponentsInChildren<engine::Transform>(true))
        if (child->GetGameObject()->Name() == "Bar") bar = child->GetGameObject();
    ASSERT_TRUE(tabs && bar);
    auto tabY = [bar] {
        return static_cast<engine::ui::RectTransform*>(bar->GetTransform())->AnchoredPosition().y;
    };
    // Position and selected tab are taken while the page is shown and serve as the reference for
    // the return.
    const float shownY = tabY();
    const int home = tabs->CurrentSelectedIndex();

    view->HideHome(nullptr);
    RunFor(0.5);
    // The tab bar travels 800 units, twice the 400 of the bottom bar, and has to be fully out
    // after half a second.
    EXPECT_FLOAT_EQ(tabY(), shownY - 800) << "slid out with the bars";

    // Back from a level: the page is shown again.
    view->GetGameObject()->SetActive(false);
    // Activating the object again is what brings the bars back; the test makes no ShowHome call of
    // its own.
    view->GetGameObject()->SetActive(true);
    RunFor(1);
    EXPECT_FLOAT_EQ(tabY(), shownY) << "back with the bars";
    EXPECT_EQ(tabs->CurrentSelectedIndex(), home) << "on the home tab";
    EXPECT_TRUE(tabs->SectionViewDatas()[static_cast<std::size_t>(home)].sectionTag == "home");
}

// A running double reward shows on the play button with the time it has left, counting down.
TEST_F(HomeSceneTest, ThePlayButtonCountsDownARunningDoubleReward) {
    // The buff is running before the page opens, so the countdown has to appear from the page's
    // first refresh.
    UserAsset::ChangeAssetByTime(AssetEnum::double_buff, 30, "test");
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    RunFor(0.5);
    auto* buff = Find("DoubleBuff");
    ASSERT_TRUE(buff);
    EXPECT_TRUE(buff->ActiveInHierarchy());
    auto* timer = buff->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_TRUE(timer);
    const std::string first = timer->GetText();
    // Opening the page and the short run use up a little time, so both the full half hour and
    // 00:29:50 to 00:29:59 are accepted.
    EXPECT_TRUE(first == "00:30:00" || first.find("00:29:5") == 0) << first;
    for (int i = 0; i < 3; ++i) {
        // The calendar clock and engine time are separate. Each turn moves the clock by 1000 ms
        // and runs a second of frames, so the view has both an advanced time to show and the
        // updates to show it in.
        QxFramework::DateTimeUtils::AdvanceUtcNowForTests(1000);
        RunFor(1);
    }
    EXPECT_NE(timer->GetText(), first) << "counting down";
}

// The play button hands the countdown view its time through the view's key; when the buff runs
// out, the view reports the end and the button's refresh takes the countdown away.
TEST_F(HomeSceneTest, ADoubleRewardRunningOutTakesItsCountdownOffThePlayButton) {
    UserAsset::ChangeAssetByTime(AssetEnum::double_buff, 30, "test");
    // Skips 1797 of the 1800 seconds, written in milliseconds, so the page opens with 3 seconds
    // left on the buff.
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests((30 * 60 - 3) * 1000);
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* buff = Find("DoubleBuff");
    ASSERT_TRUE(buff);
    auto* countdown = buff->GetComponent<Corvane::Home::Animations::ArtPlayIconDoublePrefab>();
    ASSERT_TRUE(countdown) << "the view generated from its definition";
    EXPECT_TRUE(buff->ActiveInHierarchy());
    // Between 2 and 3 seconds are accepted, because whole seconds may tick over while the page
    // opens.
    EXPECT_GE(countdown->EndTimeStamp(), 2);
    EXPECT_LE(countdown->EndTimeStamp(), 3) << "the seconds left, through \"endTimeStamp\"";
    int finished = 0;
    // The listener is added beside whatever already listens, so the button's own refresh still
    // happens and can be checked below.
    countdown->OnCountDownFinish().Add([&finished](const auto&, const Logic::Object&) { ++finished; });

    // Four seconds go past the three that were left. The clock ends the buff, and the frames that
    // follow let the view notice it.
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(4000);
    RunFor(4);
    EXPECT_GE(finished, 1) << "the countdown reported its end";
    // ActiveSelf looks at the object's own switch, so a hidden parent could not make this pass.
    EXPECT_FALSE(buff->ActiveSelf()) << "the refresh at the buff's end hid it";
}

TEST_F(HomeSceneTest, TheBarsSlideUnderMatchedMasksAndAHideCancelsAWaitingShow) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    const float shownY = BarY();
    int shown = 0;
    view->ShowHome(true, [&] { ++shown; });
    // The mask is taken in the call itself, before the wait starts, so no tap can slip in ahead of
    // the slide.
    EXPECT_EQ(MaskCount(), 1);
    // Just past the 0.2 s wait. The mask of the wait has been released and the one of the slide
    // taken, so the count is still one and not two.
    RunFor(0.22);
    EXPECT_EQ(MaskCount(), 1) << "the first mask gone, the one of the slide up";
    RunFor(0.3);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(MaskCount(), 0);
    EXPECT_FLOAT_EQ(BarY(), shownY);

    // A level retry: the hide comes while the show still waits its 0.2 s.
    int hidden = 0;
    // Cleared so that the count of one below can come only from the second show.
    shown = 0;
    view->ShowHome(true, [&] { ++shown; });
    RunFor(0.05);
    view->HideHome([&] { ++hidden; });
    // One mask belongs to the show that still waits and one to the hide that has just begun. Both
    // must be released for the count to return to zero.
    EXPECT_EQ(MaskCount(), 2);
    RunFor(0.5);
    // A cancelled show still calls its callback, once, so a caller waiting for it is not left
    // hanging.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(MaskCount(), 0);
    EXPECT_FLOAT_EQ(BarY(), shownY - 400) << "the cancelled show left the bars out";
    EXPECT_FALSE(view->IsHomeShow());
}

TEST_F(HomeSceneTest, TheFlowItemsAreRegisteredAtStartAndAskForTheirBonus) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto& flows = Corvane::FlowChance::FlowChanceManager::Instance();
    // Goes through the page's own list of names, so an item added to that list is covered here as
    // well.
    for (const std::string& name : Corvane::Home::View::HomeView_HomeShow::FlowItemNames()) {
        const auto* item = flows.FindFlowItem(name);
        ASSERT_TRUE(item) << name;
        EXPECT_FALSE(item->needInteract);
        // An item is offered only while a bonus waits for it. With nothing prepared the whole
        // chance yields no actions.
        EXPECT_FALSE(item->canShow()) << "no bonus waits";
    }
    EXPECT_TRUE(flows.GetFlowActionsByChance("home_page_show").empty());
    BonusManager::Instance().PrepareBonus(
        std::make_shared<BonusInfo>("100_30", "level_pass", "ShowLevelFinishReward", "home_page_show"));
    // One prepared bonus brings up one action, not the whole list: the other items still find
    // nothing of their own to claim.
    EXPECT_EQ(flows.GetFlowActionsByChance("home_page_show").size(), 1u);
}

}  // namespace

namespace {

using Corvane::Home::View::HomeAssetTextView;
using Corvane::Home::View::Top::TopView;

// The base for tests on the scene's real top bar. The constructor installs the game's actions, so
// claims change the balances, and turns on the home star switch before any test opens the page.
class HomeSceneTopBarTest : public HomeSceneTest {
protected:
    HomeSceneTopBarTest() {
        UseGameActions();
        SetGameValue("story_star_home_switch", "true");
    }
    // The catalog is loaded here and not in the constructor because GoogleTest's fatal assertions
    // do not work in constructors, and a fatal failure in SetUp skips the test body.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(UseCatalog()); }
    // Null when the page has no top bar or one of another type, so tests assert on it before
    // reading its parts.
    TopView* Top() { return dynamic_cast<TopView*>(view->topView.Get()); }
    HomeAssetTextView* CoinCounter() {
        auto* top = Top();
        // Each step may be unset in the scene, so a missing part gives null here instead of a
        // crash in the test.
        if (!top || !top->coinView || top->coinView->AssetTextViews.empty()) return nullptr;
        return dynamic_cast<HomeAssetTextView*>(top->coinView->AssetTextViews[0].Get());
    }
    // A won level's reward, prepared the way the level managers prepare it.
    static void PrepareLevelPassReward(int coins, int stars) {
        auto& bonuses = BonusManager::Instance();
        // Stars and coins go in as two separate bonuses. For 30 coins and 2 stars they read
        // "401_2" and "100_30".
        bonuses.PrepareBonus(std::make_shared<BonusInfo>("401_" + std::to_string(stars), "level_pass",
                                                         "ShowLevelFinishReward", "home_page_show"));
        bonuses.PrepareBonus(std::make_shared<BonusInfo>("100_" + std::to_string(coins), "level_pass",
                                                         "ShowLevelFinishReward", "home_page_show"));
    }
};

TEST_F(HomeSceneTopBarTest, TheShippedSceneWiresTheTopBarUnderTheHomeViewAndItShowsTheBalances) {
    // Distinct balances, 40 coins and 6 stars, so that a counter wired to the wrong asset would
    // show.
    UserAsset::SetAssetByCount(AssetEnum::coin, 40, "test");
    UserAsset::SetAssetByCount(AssetEnum::star, 6, "test");
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* top = Top();
    ASSERT_TRUE(top) << "topView is the bar's component";
    // The bar must sit exactly two levels below the page's object, which fixes its place in the
    // scene and not just the reference to it.
    EXPECT_EQ(top->GetGameObject()->Parent()->Parent(), view->GetGameObject());
    ASSERT_TRUE(top->lifeView && top->lifeView->lifeCountText);
    EXPECT_EQ(top->lifeView->lifeCountText->GetText(), "5") << "a fresh player's full lives";
    ASSERT_TRUE(CoinCounter());
    EXPECT_EQ(CoinCounter()->text->GetText(), "40");
    ASSERT_TRUE(top->starView && top->starView->homeAssetTextView);
    EXPECT_TRUE(top->starView->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(top->starView->homeAssetTextView->text->GetText(), "6");
}

TEST_F(HomeSceneTopBarTest, AfterAWonLevelTheFlowFliesTheStarsAndCoinsAndTheCountersEndAtTheBalance) {
    UserAsset::SetAssetByCount(AssetEnum::coin, 40, "test");
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* top = Top();
    ASSERT_TRUE(top);
    ASSERT_TRUE(CoinCounter());
    PrepareLevelPassReward(30, 2);

    // The star balance becomes 6 before the flow claims 2 more, so the end is 8 stars, and 40 plus
    // 30 makes 70 coins.
    UserAsset::SetAssetByCount(AssetEnum::star, 6, "test");
    view->DoPageShowFlow();
    // The claim is complete when the call returns, before any frame runs. Balances are final from
    // here on, and the flights only bring the displayed numbers up to them.
    EXPECT_TRUE(BonusManager::Instance().PendingBonuses().empty()) << "claimed before the fly-ins";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 70);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::star), 8);
    auto* starCounter = top->starView->homeAssetTextView.Get();
    ASSERT_TRUE(starCounter);
    EXPECT_LT(starCounter->DisplayCount(), 8) << "the star counter counts up with the fly-in";
    bool sawStarsFly = false;
    bool sawCoinsFly = false;
    int midCount = -1;
    // Runs the full 300 steps, 6 s, without stopping early, so that both fly-ins finish and the
    // order is checked at every step.
    for (int i = 0; i < 300; ++i) {
        if (top->starView->FlyingStarCount() > 0) {
            sawStarsFly = true;
            // Stars and coins are never in the air together: no coin view may run while a star is
            // still flying.
            EXPECT_EQ(top->coinView->RunningFlyView(), nullptr) << "the coins wait for the stars";
        }
        if (top->coinView->RunningFlyView()) {
            sawCoinsFly = true;
            // Keeps the number from the first step in which the coins are seen, and -1 means not
            // yet seen. A later sample might already include landed coins.
            if (midCount < 0) midCount = CoinCounter()->DisplayCount();
        }
        RunFor(0.02);
    }
    EXPECT_TRUE(sawStarsFly) << "the stars fly to their counter";
    EXPECT_TRUE(sawCoinsFly) << "the coins fly to the counter";
    EXPECT_EQ(starCounter->text->GetText(), "8");
    // The first sample lies from 40 to 69: the display may not jump to the paid balance of 70 as
    // soon as the claim is made.
    EXPECT_GE(midCount, 40);
    EXPECT_LT(midCount, 70) << "the counter held its number while the coins flew";
    EXPECT_EQ(CoinCounter()->text->GetText(), "70");
    EXPECT_EQ(MaskCount(), 0);
}

// The services the feature modules' host calls, as the game installs them.
TEST_F(HomeSceneTopBarTest, TheGameHomeServicesFlyCoinsOnTheHomeTopBarAndEndAtOnceWithoutAHomePage) {
    // A separate object from the recorder that the harness installed; the test calls the game's
    // own services directly.
    Corvane::Home::View::GameHomeServices services;
    bool ended = false;
    services.PlayHomeCoinAnim(20, [&] { ended = true; });
    // The callback must also come when there is no page to fly on, or a module waiting for it
    // would never go on.
    EXPECT_TRUE(ended) << "no home page: nothing to fly on";

    UserAsset::SetAssetByCount(AssetEnum::coin, 40, "test");
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    ASSERT_TRUE(Top());
    // The animation pays nothing itself. The balance is raised from 40 to 60 first, and the 20
    // coins flying in bring the display up to it.
    UserAsset::SetAssetByCount(AssetEnum::coin, 60, "test");
    ended = false;
    services.PlayHomeCoinAnim(20, [&] { ended = true; });
    EXPECT_FALSE(ended) << "the coins are still in the air";
    EXPECT_TRUE(Top()->coinView->RunningFlyView()) << "the top bar's coin fly-in runs";
    // Stops at the landing, so the counter is read right after the callback, with no further time
    // for it to catch up.
    for (int i = 0; i < 300 && !ended; ++i) RunFor(0.02);
    EXPECT_TRUE(ended);
    EXPECT_EQ(CoinCounter()->text->GetText(), "60");
}

// A module's fly-in that replaces the flow's coins ends that step, and the flow's next step
// starts its own fly-in within the module's call: that one takes over, and the flow ends.
TEST_F(HomeSceneTopBarTest, AModulesFlyInReplacingTheFlowsCoinsLetsTheNextStepFlyAndTheFlowEnd) {
    UserAsset::SetAssetByCount(AssetEnum::coin, 40, "test");
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    ASSERT_TRUE(Top());
    auto& bonuses = BonusManager::Instance();
    // Two coin rewards of one chance become two steps of the flow, and the second is the one that
    // takes over from the module below.
    bonuses.PrepareBonus(
        std::make_shared<BonusInfo>("100_30", "level_pass", "ShowLevelFinishReward", "home_page_show"));
    bonuses.PrepareBonus(
        std::make_shared<BonusInfo>("100_5", "mini_game", "ShowMiniGameReward", "home_page_show"));
    view->DoPageShowFlow();
    // Long enough for the first flight to be under way, short enough that its coins have not
    // landed.
    RunFor(0.1);
    ASSERT_TRUE(Top()->coinView->RunningFlyView()) << "the level reward's coins fly";
    ASSERT_GT(MaskCount(), 0);

    Corvane::Home::View::GameHomeServices services;
    bool moduleDone = false;
    services.PlayHomeCoinAnim(20, [&] { moduleDone = true; });
    // The replaced flight reports its end within the same call. That starts the next step's coins,
    // which replace the module's in turn, so the module's callback has already run here.
    EXPECT_TRUE(moduleDone) << "the mini-game reward's coins took over from the module's";
    EXPECT_TRUE(Top()->coinView->RunningFlyView());
    // Well inside the steps' own time-out: the flow ends on the last landing.
    for (int i = 0; i < 150 && MaskCount() > 0; ++i) RunFor(0.02);
    EXPECT_EQ(MaskCount(), 0) << "the flow ended and let the input go";
    EXPECT_TRUE(bonuses.PendingBonuses().empty());
    // 40 plus the claimed 30 and 5. The module's 20 were only an animation here and must not
    // appear in the total.
    EXPECT_EQ(CoinCounter()->text->GetText(), "75");
}

TEST_F(HomeSceneTopBarTest, TheGameHomeServicesShowARewardInTheRewardPopup) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    playscene::UseGamePopupViews();
    Corvane::Home::View::GameHomeServices services;
    Corvane::Home::AssetPopupData data;
    data.Reward = Corvane::ServerData::Helper::RewardHelper::ParseReward("100_50;201_1");
    bool loaded = false;
    // The first callback is left null because the popup is never closed in this test; only the one
    // for a finished load is watched.
    services.PushAssetsPopup(data, nullptr, [&] { loaded = true; });
    RunFor(0.5);
    EXPECT_TRUE(loaded);
    auto& popups = Corvane::Home::Popup::PopupManager::Instance();
    ASSERT_EQ(popups.PopupCount(), 1) << "the classic reward popup is open";
}

// A claimed reward on the home page: the tap sends the coin item home and its coins fly from
// copies of the page's reward fly view into the coin counter, which ends at the balance.
TEST_F(HomeSceneTopBarTest, ARewardsCoinsFlyFromTheItemIntoTheHomeCoinCounter) {
    UserAsset::SetAssetByCount(AssetEnum::coin, 40, "test");
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    playscene::UseGamePopupViews();
    auto* coin = Find("Coin");
    ASSERT_TRUE(coin);
    auto flying = [coin] {
        int n = 0;
        // Counts the active fly views under the coin object and leaves out the page's own
        // RewardFlyCoinView, from which the copies are made.
        for (auto* fly : coin->GetComponentsInChildren<Corvane::Home::View::FlyCoinView>(false))
            n += fly->GetGameObject()->Name() != "RewardFlyCoinView";
        return n;
    };
    Corvane::Home::View::GameHomeServices services;
    Corvane::Home::AssetPopupData data;
    data.Reward = Corvane::ServerData::Helper::RewardHelper::ParseReward("100_50");
    // The click handler does the paying. Until the tap the balance stays at 40, and afterwards it
    // is 90.
    data.OnClick = [] { UserAsset::ChangeAssetByCount(AssetEnum::coin, 50, "test"); };
    bool finished = false;
    services.PushAssetsPopup(
        data, [&] { finished = true; }, nullptr);
    RunFor(1);
    auto& popups = Corvane::Home::Popup::PopupManager::Instance();
    ASSERT_EQ(popups.PopupCount(), 1);
    EXPECT_EQ(flying(), 0) << "nothing flies before the claim";
    // The middle of the 800 by 1200 screen, point (400, 600), which lands on the open popup.
    press({engine::ui::Screen::Width() / 2.0f, engine::ui::Screen::Height() / 2.0f});
    RunFor(1);
    EXPECT_EQ(flying(), 1) << "the item's own copy of the page's coin fly view";
    // Gives the coins time to land, the copy to be removed and the popup to close before the end
    // state is checked.
    RunFor(4);
    EXPECT_TRUE(finished);
    EXPECT_EQ(popups.PopupCount(), 0);
    EXPECT_EQ(flying(), 0) << "the copy goes when its coins have landed";
    ASSERT_TRUE(CoinCounter());
    EXPECT_EQ(CoinCounter()->text->GetText(), "90");
}

// Lives of a claimed reward land on the heart: a heart flies in there (a copy of the page's
// heart fly-in, gone when its heart has played) with the life landing's act, and the play button
// stays still.
TEST_F(HomeSceneTopBarTest, ARewardsLivesLandOnTheHeartWithAFlyingHeart) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    playscene::UseGamePopupViews();
    auto* landing = Find("LifeLanding");
    ASSERT_TRUE(landing);
    // Inactive views count as well, so an empty result means the copy was removed and not merely
    // hidden.
    auto flying = [landing] {
        return landing->GetComponentsInChildren<Corvane::Home::View::FlyLifeView>(true);
    };
    // The harness is expected to have installed a log as the act service. Any other service makes
    // the cast null and stops the test here.
    auto acts = std::dynamic_pointer_cast<playtest::ActLog>(ArtCore::IArtActService::Instance());
    ASSERT_TRUE(acts);
    auto count = [&acts](ArtCore::ActType type) {
        return std::count(acts->acts.begin(), acts->acts.end(), type);
    };

    Corvane::Home::View::GameHomeServices services;
    Corvane::Home::AssetPopupData data;
    data.Reward = Corvane::ServerData::Helper::RewardHelper::ParseReward("200_2");
    bool finished = false;
    services.PushAssetsPopup(
        data, [&] { finished = true; }, nullptr);
    RunFor(1);
    ASSERT_EQ(Corvane::Home::Popup::PopupManager::Instance().PopupCount(), 1);
    // Acts from opening the page and the popup are dropped, so the counts below belong to the
    // claim alone.
    acts->acts.clear();
    press({engine::ui::Screen::Width() / 2.0f, engine::ui::Screen::Height() / 2.0f});
    bool flew = false, heartShown = false;
    // Steps finely for up to 5 s because the heart exists only briefly. The loop ends once a heart
    // has been seen and is gone again.
    for (int i = 0; i < 250 && !(flew && flying().empty()); ++i) {
        RunFor(0.02);
        for (auto* fly : flying()) {
            flew = true;
            // Once true it stays true: the view may still exist in later steps when its heart
            // child is already gone.
            heartShown = heartShown || fly->GetGameObject()->FindChild("FlyLifeHeart") != nullptr;
        }
    }
    EXPECT_TRUE(flew) << "the heart fly-in was made at the heart";
    EXPECT_TRUE(heartShown) << "with its one heart";
    EXPECT_TRUE(flying().empty()) << "and removed when it has played";
    EXPECT_EQ(count(ArtCore::ActType::TileHomeRewardCollectLife), 1);
    EXPECT_EQ(count(ArtCore::ActType::TileHomeRewardCollectLevel), 0)
        << "the play button does not pop for lives";
    // The popup's finish callback may come later than the heart's end, so it gets two more
    // seconds.
    RunFor(2);
    EXPECT_TRUE(finished);
}

// The team feature as the heart sees it: switched on or off, with free lives waiting.
struct FakeTeams final : Teams::ITeamService, Teams::IFreeLifeService {
    struct Life final : Teams::IFreeLifeInfo {
        std::string ReplyID() const override { return "r"; }
    };
    bool on = true;
    int waiting = 0;
    int popups = 0;
    bool TeamSwitch() const override { return on; }
    FreeLifeList GetFreeLifeInfo() override {
        // Makes a list of the wanted length whose entries share one Life. That is enough here
        // because these tests look at the number of lives and not at who sent them.
        return FreeLifeList(static_cast<std::size_t>(waiting), std::make_shared<Life>());
    }
    void Use(const std::string&, UseCallback) override {}
    void ShowFreeLivesPopup() override { ++popups; }
    std::size_t Subscribe(std::function<void()> onChange) override {
        subscribers.push_back(std::move(onChange));
        // The token is the list's size after adding, so tokens start at 1 and the first subscriber
        // sits at index 0.
        return subscribers.size();
    }
    // The slot is emptied and not erased, so the tokens of the other subscribers still point at
    // the right entries. Publish skips empty slots.
    void Unsubscribe(std::size_t token) override { subscribers.at(token - 1) = nullptr; }
    // The server's list changed.
    void Publish(int count) {
        // The new number is stored before anyone is told, because a subscriber reads the list back
        // through GetFreeLifeInfo.
        waiting = count;
        for (const auto& subscriber : subscribers)
            if (subscriber) subscriber();
    }
    std::vector<std::function<void()>> subscribers;
};

// Installs the fake team services before the page opens. Tests change the shared teams object to
// switch the feature or the waiting lives.
class HomeSceneHeartTest : public HomeSceneTopBarTest {
protected:
    HomeSceneHeartTest() {
        Teams::UiModule::Initialize([t = teams](std::type_index type) -> std::shared_ptr<void> {
            // The cast to the asked interface comes before the type is erased. FakeTeams has two
            // bases at different addresses, so a pointer to the whole object read back as the
            // second one would be wrong.
            if (type == typeid(Teams::ITeamService)) return std::static_pointer_cast<Teams::ITeamService>(t);
            if (type == typeid(Teams::IFreeLifeService))
                return std::static_pointer_cast<Teams::IFreeLifeService>(t);
            return nullptr;
        });
    }
    // Drops the resolver, and with it the extra reference to the fake, so later tests do not find
    // a team feature.
    ~HomeSceneHeartTest() override { Teams::UiModule::Initialize({}); }
    void TapHeart() {
        // The tap goes to the plus sign on the heart, through normal input, and a short run lets
        // the click take effect.
        auto* plus = Find("Plus");
        ASSERT_TRUE(plus);
        const auto at = ArtCore::WorldSpace::Position(plus->GetTransform());
        press({at.x, at.y});
        RunFor(0.2);
    }
    std::shared_ptr<FakeTeams> teams = std::make_shared<FakeTeams>();
};

// A stock of lives with teams on or off, and how many times the tap should open the free lives
// popup.
struct HeartCase {
    const char* name;
    bool teamsOn;
    bool unlimited;
    int freeLivesPopups;
};

class HeartTapTest : public HomeSceneHeartTest, public ::testing::WithParamInterface<HeartCase> {};

// A full or unlimited stock taps through to the team's free lives while teams are on; without
// teams a full stock has nothing to tap for.
TEST_P(HeartTapTest, AFullOrUnlimitedHeartOpensTheTeamsFreeLives) {
    const auto& c = GetParam();
    teams->on = c.teamsOn;
    auto& life = *Corvane::ServerData::Durnel::RootAttr()->mutable_life();
    // Written straight into the stored data before the page opens. Five is a full stock, so no
    // case here has a reason to offer a refill.
    life.set_current_life(5);
    if (c.unlimited) {
        life.set_state(2);
        // The unlimited case sets a state together with an end time 3600 seconds from now, so it
        // cannot run out while the test is going.
        const auto now = QxFramework::DateTimeUtils::Since1970(QxFramework::DateTime::Now());
        life.set_unlimited_end_timestamp(static_cast<std::int32_t>(now + 3600));
    }
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    RunFor(0.5);
    TapHeart();
    // The fake counts the popups opened through the team service. The popup manager is checked
    // separately, so a refill popup could not pass for the right one.
    EXPECT_EQ(teams->popups, c.freeLivesPopups);
    EXPECT_EQ(Corvane::Home::Popup::PopupManager::Instance().PopupCount(), 0) << "no refill popup";
}

// Full and unlimited stocks behave alike with teams on, one popup each. A full stock without teams
// expects none.
INSTANTIATE_TEST_SUITE_P(Stocks, HeartTapTest,
                         ::testing::Values(HeartCase{"UnlimitedWithTeams", true, true, 1},
                                           HeartCase{"FullWithTeams", true, false, 1},
                                           HeartCase{"FullWithoutTeams", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The heart's badge counts the free lives team mates sent, and a claimed one flies into the heart.
TEST_F(HomeSceneHeartTest, TheBadgeCountsTheFreeLivesAndAClaimedOneFliesIntoTheHeart) {
    // Two lives wait before the page opens, so the badge has to show them without any change being
    // published.
    teams->waiting = 2;
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    RunFor(0.5);
    auto* freeLife = Find("FreeLife");
    ASSERT_TRUE(freeLife);
    auto* counter = freeLife->GetComponent<Corvane::Home::View::FreeLifeView>();
    ASSERT_TRUE(counter && counter->freeLifeView && counter->freeLifeNum);
    // The heart's own badge: other icons of the page have one of that name too.
    auto* badge = counter->freeLifeView.Get();
    auto* num = counter->freeLifeNum->GetGameObject();
    // Confirms that the badge hangs directly under the heart's own object, since the name alone
    // would not tell it from the others.
    ASSERT_EQ(badge->Parent(), freeLife);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(num->GetComponent<engine::ui::Text>()->GetText(), "2");
    teams->Publish(3);
    EXPECT_EQ(num->GetComponent<engine::ui::Text>()->GetText(), "3") << "a life a team mate just sent";
    // The badge disappears at zero and comes back with the next life, so its state follows each
    // publish and is not fixed at start.
    teams->Publish(0);
    EXPECT_FALSE(badge->ActiveSelf());
    teams->Publish(1);
    EXPECT_TRUE(badge->ActiveSelf());

    auto flying = [freeLife] {
        return freeLife->GetComponentsInChildren<Corvane::Home::View::FlyFreeLifeView>(true);
    };
    // The event carries the starting point of the flight, and the page takes it up by the event's
    // name without a direct call from the team feature.
    Basic::EventBus::GenericEventParam<engine::Vector3> from({20, 300, 0});
    Basic::EventBus::EventBus::Trigger("TeamFlyFreeLifeAnimation", from);
    RunFor(0.1);
    ASSERT_EQ(flying().size(), 1u);
    auto* fly = flying().front();
    // At 0.1 s the heart is still flying. It has landed by 1.6 s, and at 3.6 s it is past its 3 s
    // and removed.
    EXPECT_FALSE(fly->Landed());
    RunFor(1.5);
    EXPECT_TRUE(fly->Landed()) << "the heart has arrived";
    RunFor(2);
    EXPECT_TRUE(flying().empty()) << "the flying heart is removed after 3 s";
}

// With the story open the star counter's tap tells where stars come from.
TEST_F(HomeSceneTopBarTest, TappingTheStarsOpensTheNextLevelPopupOnlyWithTheStoryOpen) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* top = Top();
    ASSERT_TRUE(top && top->starView);
    playscene::UseGamePopupViews();
    auto& popups = Corvane::Home::Popup::PopupManager::Instance();
    // Calls the click handler directly, so neither the button's position nor a mask plays a part
    // in the result.
    top->starView->StarButtonClicked();
    RunFor(0.3);
    EXPECT_EQ(popups.PopupCount(), 0) << "no story: nothing opens";

    // A story view that reports itself open and does nothing else; being open is the one thing
    // that differs from the first click.
    struct OpenStory final : TileStory::StoryViewService {
        bool IsOpen() const override { return true; }
        void InitParam(engine::GameObject*, engine::GameObject*, std::function<void(bool)>,
                       std::function<void()>, std::function<void(bool)>) override {}
        void InitStoryModeView(engine::Transform*, std::function<void()>) override {}
        void ShowStory() override {}
        void ReleaseStoryView() override {}
        engine::Routine OnActStoryTriggerEnter() override { return {}; }
    };
    // Installed after the page has opened, and the second click already reacts to it, so whether
    // the story is open is decided at the click and not when the page starts.
    TileStory::StoryViewService::SetMaker([] { return std::make_unique<OpenStory>(); });
    top->starView->StarButtonClicked();
    RunFor(0.3);
    // Cleared before the last check, so the open story does not stay behind for other tests.
    TileStory::StoryViewService::SetMaker(nullptr);
    EXPECT_EQ(popups.PopupCount(), 1) << "the next-level popup";
}

TEST_F(HomeSceneTopBarTest, TheSurveyEntranceIconHasItsPlaceOnTheHomePage) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* column = Find("LeftIconColumn");
    ASSERT_TRUE(column);
    // Includes inactive objects, because this checks that the icon was made in its place and not
    // whether the survey is currently shown.
    auto icons = column->GetComponentsInChildren<Corvane::UserSurvey::UserSurveyIconView>(true);
    ASSERT_EQ(icons.size(), 1u) << "made from its view asset in the left icon column";
    // The icon has to sit in the slot of that name, so being somewhere in the left column is not
    // enough.
    EXPECT_EQ(icons[0]->GetGameObject()->Parent()->Name(), "UserSurveyIcon");
}

}  // namespace
