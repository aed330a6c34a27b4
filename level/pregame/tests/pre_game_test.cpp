// The pre-level booster choice, the win-streak steps and the issue of both when play begins, on a
// test store with the game's action table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "level/pregame/booster_manager.h"
#include "level/pregame/pre_game_popup_helper.h"
#include "level/pregame/pre_game_popup_manager.h"
#include "level/pregame/winning_streak_manager.h"
#include "state/rules/tests/actions_test_support.h"

namespace {

using namespace actionstest;
using Corvane::Config::AreaEnum;
using Corvane::Home::PreGame::PreGamePopupHelper;
using Corvane::Home::PreGame::Data::BoosterManager;
using Corvane::Home::PreGame::Data::PreGamePopupManager;
using Corvane::Home::PreGame::Data::WinningStreakManager;
using Corvane::Home::PreGame::Ui::PreGamePopupSource;
using Corvane::ServerData::Model::Reward2;
namespace Handlers = Corvane::GamePlayer::Data::Handlers;

// What the level part's handler was asked to turn into tiles: "602x1 603x1 | 602x1 @2".
class RecordingHandler final : public Handlers::IBoosterRewardHandler {
public:
    // Writes each reward's units as id and count, puts a bar between rewards and ends with the
    // area's number, so one string comparison checks content, order and placement.
    Corvane::GamePlayer::Data::ActionModels::TileActionList DoIssueTileRewards(
        const std::vector<Reward2>& rewards, AreaEnum area) override {
        std::string text;
        for (const auto& reward : rewards) {
            if (!text.empty()) text += " | ";
            for (std::size_t i = 0; i < reward.Content.size(); ++i) {
                if (i) text += ' ';
                text += std::to_string(ToInt(reward.Content[i].AssetId));
                text += 'x';
                text += std::to_string(reward.Content[i].Value);
            }
        }
        text += " @";
        text += std::to_string(static_cast<int>(area));
        calls.push_back(text);
        return {};
    }
    // The interface's other overload has to be overridden as well; reaching it fails the test.
    Corvane::GamePlayer::Data::ActionModels::TileActionList DoIssueTileRewards(
        const Corvane::GamePlayer::Data::TileCountMap&, AreaEnum) override {
        ADD_FAILURE() << "the boosters arrive as rewards";
        return {};
    }
    std::vector<std::string> calls;
};

// Sets up the store with the four booster assets and default client switches, and offers helpers
// to change switches, level values and cut-off times. Issue runs the booster manager against the
// recording handler and collects the use reports beside it.
class PreGameTest : public ActionsTest {
protected:
    PreGameTest() {
        // The hat and the magnet each need two rows: 602 and 603 are held by count, 802 and 803 by
        // time.
        tables->SetTableText("config_server_asset", std::string(kAssetTable) +
                                                        "602,ByCount,magic_hat,0,0,0,0,0\n"
                                                        "603,ByCount,super_magneto,0,0,0,0,0\n"
                                                        "802,ByTime,unlimited_magic_hat,0,0,0,0,0\n"
                                                        "803,ByTime,unlimited_super_magneto,0,0,0,0,0\n");
        // With no client values set, the code's own defaults apply: auto-select is off and tiles
        // go to the core area.
        SetClientValues({});
        StartGame();
    }
    // Client game values, the same for every group.
    void SetClientValues(const std::vector<std::pair<std::string, std::string>>& values) {
        std::string text = "Key,Value,U0_0,U1_0,U2_0,U0_2\n-\n-\n";
        for (const auto& [key, value] : values) {
            text += key;
            // Five copies fill the Value column and the four group columns, so the group the
            // player falls in makes no difference.
            for (int i = 0; i < 5; ++i) text += "," + value;
            text += '\n';
        }
        tables->SetTableText("config_client_game", text);
    }
    static Corvane::ServerData::Attributes::level& Level() { return *storetest::Root().mutable_level(); }
    // Writes the cut-off straight into the store, in seconds since 1970, without running an
    // action.
    static void SetEnd(AssetEnum id, std::int32_t end) {
        (*storetest::Root().mutable_asset()->mutable_end_timestamps())[ToInt(id)] = end;
    }
    static PreGamePopupManager& Manager() { return PreGamePopupManager::Instance(); }
    // The issue of the level's first part (or of `part`), with the booster-use reports.
    std::optional<std::string> Issue(std::int32_t part = 0) {
        // Comparing the number of calls before and after proves that the handler was asked exactly
        // once for an answer and not at all for none.
        const std::size_t before = handler.calls.size();
        auto actions = BoosterManager::Instance().DoIssueRewards(
            part, handler, [this](AssetEnum id) { reports.push_back(ToInt(id)); });
        if (!actions) {
            EXPECT_EQ(handler.calls.size(), before) << "no answer, yet tiles were asked for";
            return std::nullopt;
        }
        EXPECT_EQ(handler.calls.size(), before + 1);
        return handler.calls.back();
    }

    RecordingHandler handler;
    std::vector<std::int32_t> reports;
};

// One streak situation and what it should give: the unlock level, the player's level and the wins
// in a row go in, the progress pair and the prize text come out. An empty prize stands for no
// reward.
struct StreakCase {
    const char* name;
    std::int32_t startLevel, currentLevel, count;
    std::string rewards;  // the client array; empty for the default
    std::pair<std::int32_t, std::int32_t> progress;
    std::string prize;
};

class StreakStepTest : public PreGameTest, public ::testing::WithParamInterface<StreakCase> {};

// Checks progress, prize text and reward together, so that the three cannot drift apart. In the
// short-table case three wins meet a table of two steps, "603_1|602_1", and the prize is the last
// one, "602_1".
TEST_P(StreakStepTest, TheStepOfTheStreakGivesItsReward) {
    const StreakCase& c = GetParam();
    SetGameValues("win_on_first_try_unlocklevel," + std::to_string(c.startLevel) + "\n");
    if (!c.rewards.empty()) SetClientValues({{"win_on_first_try_reward", c.rewards}});
    Level().set_current_level(c.currentLevel);
    Level().set_continue_win_count(c.count);
    auto& streak = WinningStreakManager::Instance();
    EXPECT_EQ(streak.GetProgress(), c.progress);
    EXPECT_EQ(streak.GetPrizeString(), c.prize);
    EXPECT_EQ(streak.GetReward().has_value(), !c.prize.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StreakStepTest,
    ::testing::Values(StreakCase{"NoWinYet", 0, 4, 0, "", {0, 3}, ""},
                      StreakCase{"OneWin", 0, 4, 1, "", {1, 3}, "602_1"},
                      StreakCase{"TwoWins", 0, 4, 2, "", {2, 3}, "603_1"},
                      StreakCase{"ACapAboveThreeGivesTheThirdStep", 0, 4, 5, "", {3, 3}, "602_2;603_1"},
                      StreakCase{"BelowTheStreaksFirstLevel", 10, 4, 2, "", {0, 0}, ""},
                      StreakCase{"AShortTableKeepsItsLastStep", 0, 4, 3, "603_1|602_1", {3, 3}, "602_1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three wins give "602_2;603_1", which must parse into two items, the first with a Value of 2.
// After the failed level there is no streak reward, and with nothing picked the issue answers
// none.
TEST_F(PreGameTest, TheStreakRewardIsParsedAndALostLevelEndsIt) {
    Level().set_current_level(4);
    Level().set_continue_win_count(3);
    const auto reward = WinningStreakManager::Instance().GetReward();
    ASSERT_TRUE(reward);
    ASSERT_EQ(reward->Content.size(), 2u);
    EXPECT_EQ(reward->Content[0].AssetId, AssetEnum::magic_hat);
    EXPECT_EQ(reward->Content[0].Value, 2);
    ASSERT_TRUE(Run("level_fail"));
    EXPECT_FALSE(WinningStreakManager::Instance().GetReward());
    EXPECT_EQ(Issue(), std::nullopt);
}

// Follows the choice through the store and back: recorded, ignored with auto-select off, then
// restored with it on.
TEST_F(PreGameTest, TheRecordedChoiceIsReadBackOnlyWithAutoSelect) {
    SetCount(AssetEnum::magic_hat, 2);
    SetCount(AssetEnum::super_magneto, 2);
    Manager().SetSelectedPreGameType(AssetEnum::super_magneto);
    Manager().UseBoosters();
    EXPECT_EQ(storetest::Root().asset().boosters(), ",603_1");

    Manager().InitSelectedPreGameTypes();
    EXPECT_EQ(Manager().GetUsePreGamePropCount(), 0) << "auto-select is off";

    SetClientValues({{"pre_prop_auto_select", "true"}});
    Manager().InitSelectedPreGameTypes();
    EXPECT_FALSE(Manager().CanUsePreGamePropById(602));
    EXPECT_TRUE(Manager().CanUsePreGamePropById(603));

    // Pieces that do not parse and ids without a booster select nothing.
    storetest::Root().mutable_asset()->set_boosters("x_1,,602x_1,502_1,602_1");
    // Of the five pieces "x_1", "", "602x_1", "502_1" and "602_1" only the last names a booster.
    // The magnet picked before is cleared first, so the hat alone remains.
    Manager().InitSelectedPreGameTypes();
    EXPECT_TRUE(Manager().CanUsePreGamePropById(602));
    EXPECT_FALSE(Manager().CanUsePreGamePropById(603));
    EXPECT_FALSE(Manager().CanUsePreGamePropById(601));

    Manager().RemoveSelectedPreGameType(AssetEnum::magic_hat);
    // Nothing is picked any more, and recording that replaces the earlier text instead of keeping
    // it.
    Manager().UseBoosters();
    EXPECT_EQ(storetest::Root().asset().boosters(), "");
}

// The first pick fails at count 0. The second is made at count 1 and then survives the count's
// fall to 0, because dropping asks for an owned unit too.
TEST_F(PreGameTest, ABoosterNotOwnedCannotBePickedOrDropped) {
    Manager().SetSelectedPreGameType(AssetEnum::magic_hat);
    EXPECT_FALSE(Manager().CanUsePreGamePropById(602));
    SetCount(AssetEnum::magic_hat, 1);
    Manager().SetSelectedPreGameType(AssetEnum::magic_hat);
    SetCount(AssetEnum::magic_hat, 0);
    Manager().RemoveSelectedPreGameType(AssetEnum::magic_hat);
    EXPECT_TRUE(Manager().CanUsePreGamePropById(602));
}

TEST_F(PreGameTest, AnUnlimitedBoosterIsIssuedAsItsTimedIdUntilItRunsOut) {
    // The counted hat is needed even for the timed one: picking checks the count of 602, not the
    // time left on 802.
    SetCount(AssetEnum::magic_hat, 1);
    SetEnd(AssetEnum::unlimited_magic_hat, Now() + 10);
    const auto* meta = Manager().GetPreGamePropMetaById(AssetEnum::unlimited_magic_hat);
    ASSERT_NE(meta, nullptr);
    EXPECT_TRUE(meta->IsUnlimited());
    EXPECT_EQ(meta->GetCountDown(), 10);
    Manager().SetSelectedPreGameType(AssetEnum::unlimited_magic_hat);
    EXPECT_EQ(Issue(), "802x1 @2");
    EXPECT_EQ(Count(AssetEnum::magic_hat), 1) << "a timed booster is not spent";

    // Exactly 10 seconds bring the countdown to 0. The pick belongs to the booster and not to the
    // id, so the same pick is now issued as 602 and takes the one hat.
    Advance(10);
    EXPECT_FALSE(meta->IsUnlimited());
    EXPECT_EQ(meta->GetAssetEnum(), AssetEnum::magic_hat);
    EXPECT_EQ(Issue(), "602x1 @2");
    EXPECT_EQ(Count(AssetEnum::magic_hat), 0);
}

// Covers the whole issue twice, with a later part tried first to show that it leaves counts and
// reports alone.
TEST_F(PreGameTest, BothRewardsAreSpentReportedAndIssuedOnTheLevelsFirstPartOnly) {
    SetCount(AssetEnum::magic_hat, 3);
    SetCount(AssetEnum::super_magneto, 1);
    Manager().SetSelectedPreGameType(AssetEnum::magic_hat);
    Manager().SetSelectedPreGameType(AssetEnum::super_magneto);
    Level().set_current_level(4);
    Level().set_continue_win_count(1);

    EXPECT_EQ(Issue(1), std::nullopt) << "a later part";
    EXPECT_EQ(Count(AssetEnum::magic_hat), 3);
    EXPECT_TRUE(reports.empty());

    // The bar separates the picked boosters from the streak's hat. Hats go from 3 to 2 for the
    // pick, up to 3 with the grant and back to 2 with its spend.
    EXPECT_EQ(Issue(), "602x1 603x1 | 602x1 @2");
    EXPECT_EQ(reports, (std::vector<std::int32_t>{602, 603, 602}));
    // The streak's hat is granted and spent at once.
    EXPECT_EQ(Count(AssetEnum::magic_hat), 2);
    EXPECT_EQ(Count(AssetEnum::super_magneto), 0);

    // The choice stays for the next start of play; the magnet is gone, so only the hats come.
    SetClientValues({{"booster_tile_placement", "1"}});
    // The magnet is still picked but its count is 0, so its spend is refused and it drops out. The
    // changed switch shows as area 3 instead of 2.
    EXPECT_EQ(Issue(), "602x1 | 602x1 @3");
    EXPECT_EQ(Count(AssetEnum::magic_hat), 1);
}

TEST_F(PreGameTest, ARefusedSpendIssuesNothing) {
    SetCount(AssetEnum::magic_hat, 1);
    Manager().SetSelectedPreGameType(AssetEnum::magic_hat);
    // Taking the hat away after the pick leaves a selected booster that cannot be paid for.
    SetCount(AssetEnum::magic_hat, 0);
    // Clears the setup's records, so the single failed "use_prop" below belongs to this issue.
    ClearRecords();
    EXPECT_EQ(Issue(), std::nullopt);
    EXPECT_EQ(Failed("use_prop").size(), 1u);
    EXPECT_EQ(Count(AssetEnum::magic_hat), 0);
}

TEST_F(PreGameTest, TheStandInPopupClosesAsPlayWithTheRecordedChoice) {
    SetCount(AssetEnum::super_magneto, 1);
    storetest::Root().mutable_asset()->set_boosters(",603_1");
    SetClientValues({{"pre_prop_auto_select", "true"}});
    std::vector<bool> answers;
    PreGamePopupHelper::Push(PreGamePopupSource::Level_failed,
                             [&answers](bool play) { answers.push_back(play); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(Manager().CanUsePreGamePropById(603));
    EXPECT_EQ(storetest::Root().asset().boosters(), ",603_1");
}

}  // namespace
