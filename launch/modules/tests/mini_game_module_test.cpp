/*
 * Checks that MiniGameLaunchModule gives the mini-game manager its adapters, and that these
 * adapters turn tables, switches and rewards into what the mini-game asks for. The fixture
 * installs a bare manager and an in-memory table source, and the tests then either run the module
 * or call one adapter directly. Parameterized cases cover the main switch and the reward text. The
 * manager, the tables, the campaign and the bonus manager are all shared state, so each test sets
 * what it depends on before it reads a result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/time.h"
#include "launch/modules/mini_game_launch_module.h"
#include "launch/modules/mini_game_switch_helper.h"
#include "launch/modules/tests/modules_support.h"
#include "level/bonus/bonus_manager.h"
#include "pull_pins/flow/mini_game_manager.h"
#include "pull_pins/i_mini_game_manager.h"
#include "remote_config/analytics/apps_flyer_info.h"
#include "state/config/csv_table_source.h"

namespace modulestest {
namespace {

using Corvane::Home::BonusSystem::BonusManager;
using Corvane::Launch::MiniGameLaunchModule;
using Corvane::Launch::MiniGameSwitchHelper;

// Has no level to show and does nothing when asked. The tests use only the adapter slots it
// inherits.
class Games final : public TilePullPins::IMiniGameManager {
public:
    bool ShouldShowMiniGameLevel() override { return false; }
    void ShowCurrentMiniGameLevel() override {}
};

// Claiming has no effect, so the pending list can be checked without anything being paid out.
class NoClaims final : public Corvane::Home::BonusSystem::IBonusClaimer {
public:
    void DoClaimBonus(const Corvane::Home::BonusSystem::IBonusInfo&) override {}
};

class Kept final : public Corvane::Home::BonusSystem::IBonusStore {
public:
    // An unknown key gives an empty string, and the lookup also adds that key to the map.
    std::string GetString(const std::string& key) override { return strings[key]; }
    void SetString(const std::string& key, const std::string& value) override { strings[key] = value; }
    std::map<std::string, std::string> strings;
};

class MiniGameModuleTest : public ModulesTest {
protected:
    void SetUp() override {
        ModulesTest::SetUp();
        // Replaces the shared manager for one test. TearDown clears it again before the base class
        // is torn down, so no later test finds this one.
        TilePullPins::IMiniGameManager::SetInstance(games);
    }
    void TearDown() override {
        TilePullPins::IMiniGameManager::SetInstance(nullptr);
        ModulesTest::TearDown();
    }
    // Sets the text of the game configuration table: three heading rows followed by the given
    // rows. Each row needs a key, five values and a closing newline. An empty string leaves a
    // table with headings only, as the first switch case uses.
    void GameValues(const std::string& rows) {
        tables->SetTableText(
            "config_client_game",
            "Key,Value,U0_0,U1_0,U2_0,U0_2\nstring,string,string,string,string,string\n-,-,-,-,-,-\n" + rows);
    }

    std::shared_ptr<Games> games = std::make_shared<Games>();
    // Installed while the fixture is being constructed, so the tables are in place before SetUp
    // runs.
    std::shared_ptr<Corvane::Config::CsvTableSource> tables = Corvane::Config::CsvTableSource::Install();
};

TEST_F(MiniGameModuleTest, HandsOverTheAdaptersAndSucceedsInTheFrameItStarts) {
    MiniGameLaunchModule module;
    EXPECT_EQ(module.Uid(), "MiniGame");
    // Comparing frame numbers shows that the module finished without waiting for a later frame.
    const auto frame = engine::Time::FrameCount();
    Run(module);
    EXPECT_EQ(engine::Time::FrameCount(), frame);
    EXPECT_EQ(module.State(), LaunchState::Success);
    EXPECT_EQ(Calls(module), 1);
    // The cast gives null for an empty slot as well as for an adapter of another type, so one
    // check covers both.
    EXPECT_NE(std::dynamic_pointer_cast<MiniGameLaunchModule::MiniGameDataList>(games->DataList()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MiniGameLaunchModule::MiniGameBrindex>(games->Config()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MiniGameLaunchModule::MiniGameLevelInfo>(games->LevelInfo()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MiniGameLaunchModule::MiniGameBonus>(games->Bonus()), nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<MiniGameLaunchModule::MiniGameLevelPassPopup>(games->LevelPassPopup()),
        nullptr);
}

TEST_F(MiniGameModuleTest, WithNoManagerInstalledItInstallsTheMiniGamesOwnBeforeItsStart) {
    // Undoes the fixture's SetUp, which has already installed a manager. The module must then
    // provide one itself before it can hand over the adapters.
    TilePullPins::IMiniGameManager::SetInstance(nullptr);
    MiniGameLaunchModule module;
    Run(module);
    EXPECT_EQ(module.State(), LaunchState::Success);
    // The raw pointer stays valid because the installed instance keeps its manager until TearDown.
    auto* installed =
        dynamic_cast<TilePullPins::MiniGameManager*>(TilePullPins::IMiniGameManager::Installed().get());
    ASSERT_NE(installed, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MiniGameLaunchModule::MiniGameBonus>(installed->Bonus()), nullptr);
}

TEST_F(MiniGameModuleTest, AdaptersReadTheTablesAndSwitches) {
    const char* built = std::getenv("CORVANE_CONTENT_DIR");
    // getenv gives null when the variable is not set, so this is checked before a path is built
    // from it.
    ASSERT_TRUE(built && *built);
    ASSERT_GT(tables->LoadFolder(fs::path(built) / "config_tables"), 0u);
    // Has to follow LoadFolder. The order puts this one-row text in place last, so the built
    // folder cannot override it.
    GameValues("minigame_pre_game_popup_switch,T,T,T,T,T\n");
    MiniGameLaunchModule::MiniGameDataList rows;
    // An assertion, because the next line reads index 1 and needs two rows.
    ASSERT_EQ(rows.AllRawMetas()->size(), 2u);
    EXPECT_EQ(rows.AllRawMetas()->at(1)->MiniGameLevelID, "102");
    MiniGameLaunchModule::MiniGameBrindex config;
    EXPECT_TRUE(config.minigame_pre_game_popup_switch());
    EXPECT_FALSE(config.minigame_level_value_test_switch());
    EXPECT_FALSE(config.minigame_get_story_star_switch());
    // Expected to be on although the row set above does not name it, unlike the other switches
    // without a row, which are off.
    EXPECT_TRUE(config.minigame_entry_popup_new_style_switch());
    EXPECT_FALSE(config.minigame_switch());
}

// Rows are appended to the game table, campaign is the attribution value set before the check, and
// on is the expected answer.
struct SwitchCase {
    std::string name;
    std::string rows;
    std::string campaign;
    bool on;
};

std::ostream& operator<<(std::ostream& out, const SwitchCase& c) {
    return out << c.name;
}

class MiniGameSwitchTest : public MiniGameModuleTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MiniGameSwitchTest, FollowsTheCampaignListThenTheSwitch) {
    GameValues(GetParam().rows);
    // The campaign is static and survives the test, so every case sets its own value and none
    // relies on it being empty.
    QxLib::appsflyer::AppsFlyerInfo::set_campaign(GetParam().campaign);
    EXPECT_EQ(MiniGameSwitchHelper::minigame_switch(), GetParam().on);
}

// An entry counts when the campaign ends with it, ignoring case: US_pins_launch ends with
// Pins_LAUNCH, so the game is on although the switch is F. pins_launch_us only contains
// pins_launch and stays off. Entries are separated by a bar, so a lone bar holds nothing but empty
// ones. Every campaign ends with an empty text, so such entries must be skipped, and the switch
// decides instead: T gives on, F gives off.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniGameSwitchTest,
    ::testing::Values(
        SwitchCase{"NoListSwitchOff", "", "us_pins_Launch", false},
        SwitchCase{"NoListSwitchOn", "minigame_switch,T,T,T,T,T\n", "anything", true},
        SwitchCase{"CampaignEndsWithEntryInOtherCase",
                   "minigame_switch,F,F,F,F,F\nminigame_campagin_list,Pins_LAUNCH,Pins_LAUNCH,Pins_LAUNCH,"
                   "Pins_LAUNCH,Pins_LAUNCH\n",
                   "US_pins_launch", true},
        SwitchCase{"CampaignNotInList",
                   "minigame_switch,F,F,F,F,F\nminigame_campagin_list,pins_launch|other,pins_launch|other,"
                   "pins_launch|other,pins_launch|other,pins_launch|other\n",
                   "pins_launch_us", false},
        SwitchCase{"EntryInTheMiddleDoesNotCount",
                   "minigame_campagin_list,pins,pins,pins,pins,pins\nminigame_switch,F,F,F,F,F\n", "pins_us",
                   false},
        SwitchCase{"OnlyAnEmptyEntryFallsBackToTheSwitch",
                   "minigame_switch,T,T,T,T,T\nminigame_campagin_list,|,|,|,|,|\n", "pins", true},
        SwitchCase{"OnlyAnEmptyEntryWithTheSwitchOff",
                   "minigame_switch,F,F,F,F,F\nminigame_campagin_list,|,|,|,|,|\n", "pins", false}),
    [](const auto& info) { return info.param.name; });

struct BonusCase {
    std::string name;
    int coins;
    int stars;
    std::string pending;  // the pending mini-game reward, "" for none
};

std::ostream& operator<<(std::ostream& out, const BonusCase& c) {
    return out << c.name;
}

class MiniGameBonusTest : public MiniGameModuleTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(MiniGameBonusTest, PaysCoinsAndStarsEachWhenThereAreAny) {
    // The reward texts name assets of the asset table.
    const char* built = std::getenv("CORVANE_CONTENT_DIR");
    ASSERT_TRUE(built && *built);
    ASSERT_GT(tables->LoadFolder(fs::path(built) / "config_tables"), 0u);
    // Each case gives the manager a new claimer and an empty store, so no reward saved by an
    // earlier case can appear among the pending ones.
    BonusManager::Instance().Init(std::make_unique<NoClaims>(), std::make_unique<Kept>());
    MiniGameLaunchModule::MiniGameBonus bonus;
    bonus.PrepareBonus(GetParam().coins, GetParam().stars);
    const auto& pending = BonusManager::Instance().PendingBonuses();
    // With nothing to pay, no bonus may be queued at all, not even one with an empty text.
    if (GetParam().pending.empty()) {
        EXPECT_TRUE(pending.empty());
        return;
    }
    // Coins and stars share a single bonus. The assertion also guards the index used below.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]->BonusFlowAction(), "ShowMiniGameReward");
    EXPECT_EQ(pending[0]->BonusFlowChance(), "home_page_show");
    const std::string* text = pending[0]->BonusMap().Find("minigame");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, GetParam().pending);
}

// Each part of the text is an asset id, an underscore and a count, with parts joined by a
// semicolon. Three stars alone give 401_3 and 50 coins alone give 100_50. Two stars with 50 coins
// give 401_2;100_50, stars first. Each count is checked separately, so stars are paid even without
// coins, and negative counts are treated like zero.
INSTANTIATE_TEST_SUITE_P(Cases, MiniGameBonusTest,
                         ::testing::Values(BonusCase{"Nothing", 0, 0, ""},
                                           BonusCase{"StarsWithoutCoinsStillPay", 0, 3, "401_3"},
                                           BonusCase{"CoinsOnly", 50, 0, "100_50"},
                                           BonusCase{"CoinsAndStars", 50, 2, "401_2;100_50"},
                                           BonusCase{"NegativeCountsPayNothing", -5, -1, ""}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MiniGameModuleTest, TheFinishPageShowsTheCoinsAsAMiniGameWin) {
    // Only the coin count is passed in. The single star, the zero multiple and the level type are
    // filled in by MakeParam, and the continue flag starts as not clicked.
    auto param = MiniGameLaunchModule::MiniGameLevelPassPopup::MakeParam(35);
    EXPECT_EQ(param->LevelCoin, 35);
    EXPECT_EQ(param->LevelMultiple, 0);
    EXPECT_EQ(param->LevelType, Corvane::Home::Level::LevelType::MiniGame);
    EXPECT_EQ(param->LevelStar, 1);
    EXPECT_FALSE(param->IsClickedContinue);
}

}  // namespace
}  // namespace modulestest
