// The off-screen bot on packaged levels: a won run with its numbered rows, a lost part that ends
// the run, the bot's free boosters, the runner's error exits, the strategy's chain and the
// replays of a stored run and of a replay text.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include "board/core/i_bag_service.h"
#include "board/core/i_tile_service.h"
#include "board/game/tile_tap_rules.h"
#include "devtools/bot/level_bot_runners.h"
#include "devtools/bot/level_bot_tile_finder.h"
#include "devtools/bot/user_action_creators.h"
#include "devtools/tests/bot_fixture.h"

namespace levelbotruntest {

using namespace devtoolstest;
using namespace Corvane::LevelBot;
using Corvane::Data::TileDataPtr;
using Corvane::GamePlayer::Data::IServices::Game::PartStatus;
using Corvane::ServerData::Actions::AssetEnum;
namespace Dori = Corvane::GamePlayer::Data::IServices::Dori;

// Answers what its function gives, until that gives none.
class ScriptedCreator final : public IUserActionCreator {
public:
    explicit ScriptedCreator(std::function<std::optional<UserActionModel>()> next) : next_(std::move(next)) {}
    // An empty answer means there is no further action, on which the runner ends the run.
    std::optional<UserActionModel> CreateUserAction() override { return next_(); }

private:
    std::function<std::optional<UserActionModel>()> next_;
};

LevelBotRunnerWithoutView::CreatorFactory Scripted(std::function<std::optional<UserActionModel>()> next) {
    // Each creator gets a copy of the function. What the function captured by reference is still
    // shared, so a test can read its counters after the run.
    return [next = std::move(next)](GameManager&) { return std::make_unique<ScriptedCreator>(next); };
}

Corvane::Data::TileDataList Highlighted(GameManager& game) {
    return game.GetDataLocatorForAutoTest().LocateService<Dori::ITileDataService>()->GetHighlightTiles();
}

Corvane::Data::TileDataList Tray(GameManager& game) {
    return game.GetDataLocatorForAutoTest().LocateService<Dori::IBagDataService>()->GetBagTiles();
}

// An open tile whose tap completes no match (its id is in the tray less than twice), or null.
TileDataPtr TileWithoutMatch(GameManager& game) {
    const auto tray = Tray(game);
    for (const auto& tile : Highlighted(game)) {
        int held = 0;
        // Three tiles of one id make a match. With 5, 5 and 8 in the tray, an open 5 is passed
        // over, while an open 8 or any id not held is returned.
        for (const auto& inTray : tray) held += inTray->TileId() == tile->TileId();
        if (held < 2) return tile;
    }
    return nullptr;
}

TEST_F(BotTest, OffScreenBotWinsAPackagedLevelAndNumbersItsRowsPerVariantAndRun) {
    // Plays one whole variant on the fixture's game and returns its number of steps. The finish
    // callback has been called by the time StartRun returns, so the flag can be read straight
    // away.
    auto run = [&](const std::string& dupPara) {
        auto& game = StartLevel("T1", dupPara);
        LevelBotRunnerWithoutView runner(game);
        bool finished = false;
        runner.StartRun([&] { finished = true; });
        EXPECT_TRUE(finished);
        EXPECT_TRUE(runner.Result().Won()) << "status " << static_cast<int>(runner.Result().Status);
        return runner.Result().Steps;
    };
    const int first = run("6|1|100|6");
    auto rows = Rows();
    // One row is stored per step, so the step count of the run is also its row count; the loop
    // below indexes the rows on that ground.
    ASSERT_EQ(static_cast<int>(rows.size()), first);
    for (int i = 0; i < first; ++i) {
        EXPECT_EQ(rows[i].RecordId, i + 1);
        EXPECT_EQ(rows[i].StepNum, i + 1);
        EXPECT_EQ(rows[i].RepeatCount, 1);
        EXPECT_EQ(rows[i].LevelDupId, "T1_6|1|100|6");
        // The value 1 marks a won run, and it stands in every row of the run, not just in the
        // last.
        EXPECT_EQ(rows[i].RunResult, 1);
    }
    // The preference holds the last id used, which lets the next run go on from there.
    EXPECT_EQ(QxPreferences::GetInt(LevelBotUserActionRecorder::KeyRecordId), first);

    const int second = run("6|1|100|6");
    rows = Rows();
    ASSERT_EQ(static_cast<int>(rows.size()), first + second);
    // The record id runs on through all runs, while the step number starts again at 1 and the
    // repeat count rises because the same variant was played twice in a row.
    EXPECT_EQ(rows[first].RecordId, first + 1);
    EXPECT_EQ(rows[first].StepNum, 1);
    EXPECT_EQ(rows[first].RepeatCount, 2);

    run("6|2|100|6");
    EXPECT_EQ(Rows().back().RepeatCount, 1) << "another variant counts from 1";
    EXPECT_EQ(Rows().back().LevelDupId, "T1_6|2|100|6");
    // The repeat count covers consecutive runs of one variant. Another variant in between breaks
    // the row, so this third run of the first variant is numbered 1, not 3.
    run("6|1|100|6");
    EXPECT_EQ(Rows().back().RepeatCount, 1) << "and so does the first one again";
    EXPECT_EQ(Rows().back().RecordId, QxPreferences::GetInt(LevelBotUserActionRecorder::KeyRecordId));
}

TEST_F(BotTest, ALostPartEndsTheRunAndItsRowsCarryTheLoss) {
    auto& game = StartLevel("T3", "6|1|100|6");
    // Taps without matching until the tray is full.
    LevelBotRunnerWithoutView runner(game, Scripted([&]() -> std::optional<UserActionModel> {
                                         // With no suitable tile left, the script ends the run,
                                         // which would then not be a loss; the status check after
                                         // the run guards against that case.
                                         if (auto tile = TileWithoutMatch(game))
                                             return UserActionModel{UserActionType::ClickTile, {tile}};
                                         return std::nullopt;
                                     }));
    runner.StartRun();
    ASSERT_EQ(runner.Result().Status, PartStatus::Failed);
    EXPECT_FALSE(runner.Result().ErrorExit);
    const auto rows = Rows();
    ASSERT_EQ(static_cast<int>(rows.size()), runner.Result().Steps);
    // The loss is known only at the last step, yet the earlier rows carry it as well.
    for (const auto& row : rows) EXPECT_EQ(row.RunResult, 2);

    // A part already lost: the run ends at once, as a loss.
    LevelBotRunnerWithoutView again(game, Scripted([] { return std::optional<UserActionModel>(); }));
    again.StartRun();
    EXPECT_EQ(again.Result().Steps, 0);
    EXPECT_EQ(again.Result().End, LevelBotRunEnd::TrayFull);
    // The script here has no action to give. The run must be put down to the full tray and not
    // logged as a missing tile, so the lost state takes precedence over the empty answer.
    EXPECT_EQ(Fatals("tile null"), 0);
    ASSERT_EQ(Rows().size(), rows.size() + 1) << "a run without a step is one row of no action";
    EXPECT_EQ(Rows().back().ActionNum, static_cast<int>(UserActionType::Unknown));
    EXPECT_EQ(Rows().back().RunResult, 2);
}

TEST_F(BotTest, BoostersAreFreeInBotModeOnly) {
    auto& bot = StartLevel("T1", "6|1|100|6");
    // A tile is tapped first in both halves, so the magnet meets the same board and tray and only
    // the bot mode differs.
    game_->OnClickTile(Highlighted(bot).front());
    const auto applied = bot.OnPropClick(AssetEnum::magneto);
    ASSERT_FALSE(applied.Actions.empty());
    EXPECT_EQ(applied.Actions.front()->GetActionType(),
              Corvane::GamePlayer::Data::ActionModels::TileActionType::Prop);

    // The switch is read when a level is started, so it is set before StartLevel. Both references
    // name the same game object, now at a new start.
    LevelBotConfig::SetIsInLevelBotMode(false);
    auto& player = StartLevel("T1", "6|1|100|6");
    player.OnClickTile(Highlighted(player).front());
    EXPECT_TRUE(player.OnPropClick(AssetEnum::magneto).Actions.empty())
        << "a player without magnets is refused";
}

// Each row of the run carries the stop, and the record id is kept for the next run.
void ExpectStoppedRun(const std::vector<UserActionMeta>& rows, std::size_t count, LevelBotRunEnd why) {
    // This check comes first because the last row is read below. A failure here leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(rows.size(), count);
    for (const auto& row : rows) EXPECT_EQ(row.RunResult, static_cast<int>(why));
    EXPECT_EQ(QxPreferences::GetInt(LevelBotUserActionRecorder::KeyRecordId), rows.back().RecordId);
}

TEST_F(BotTest, TheThirtyFirstMagnetIsPressedThenTheRunStopsAndIsKeptAsStopped) {
    // A board of more than thirty triples.
    auto& game = StartLevel("T30", "6|1|100|6");
    int magnets = 0;
    LevelBotRunnerWithoutView runner(
        game, Scripted([&] {
            // Counts how often the runner asks for an action; the script itself never ends, so
            // only the runner's own limit can stop the run.
            ++magnets;
            return std::optional<UserActionModel>(UserActionModel{UserActionType::PropMagnet, {}});
        }));
    runner.StartRun();
    ASSERT_TRUE(runner.Result().ErrorExit);
    EXPECT_EQ(runner.Result().End, LevelBotRunEnd::TooManyMagnets);
    // The limit is more than thirty, tested after the press: the 31st magnet is still used,
    // counted and stored as a row, and no 32nd action is asked for.
    EXPECT_EQ(magnets, 31);
    EXPECT_EQ(runner.Result().UsedProps, 31);
    EXPECT_EQ(Fatals("LevelBot Fatal Error: run error T30-6|1|100|6 UseProp too much "), 1);
    ExpectStoppedRun(Rows(), 31, LevelBotRunEnd::TooManyMagnets);
}

TEST_F(BotTest, ATapWithoutATileIsLoggedAndTheRunGoesOnToItsEnd) {
    auto& game = StartLevel("T1", "6|1|100|6");
    // Three answers in order: a tap that names no tile, a real tap, and the end. The runner must
    // stop at the empty answer, since there is no fourth entry to take.
    std::deque<std::optional<UserActionModel>> script{
        UserActionModel{UserActionType::ClickTile, {}},
        UserActionModel{UserActionType::ClickTile, {Highlighted(game).front()}}, std::nullopt};
    LevelBotRunnerWithoutView runner(game, Scripted([&] {
                                         auto next = script.front();
                                         script.pop_front();
                                         return next;
                                     }));
    runner.StartRun();
    EXPECT_EQ(Fatals("LevelBot Fatal Error: click tile null "), 1);
    EXPECT_EQ(Fatals("run error T1-6|1|100|6 tile null"), 1);
    EXPECT_TRUE(runner.Result().ErrorExit);
    EXPECT_EQ(runner.Result().End, LevelBotRunEnd::NoAction);
    // Only the real tap is stored. The tap without a tile leaves a log line but no row, and it
    // leaves the tray untouched, which is why one tile is held at the end.
    ExpectStoppedRun(Rows(), 1, LevelBotRunEnd::NoAction);
    EXPECT_EQ(Rows().front().ActionNum, static_cast<int>(UserActionType::ClickTile));
    EXPECT_EQ(Tray(game).size(), 1u);
}

TEST_F(BotTest, StepsThatChangeNothingEndTheRun) {
    auto& game = StartLevel("T1", "6|1|100|6");
    // Fetched once and held on to, so that the script keeps offering this tile after it has left
    // the board.
    const auto tile = Highlighted(game).front();
    int asked = 0;
    // The same tile again and again: taken once, refused from then on (it is in the tray).
    LevelBotRunnerWithoutView runner(
        game, Scripted([&] {
            ++asked;
            return std::optional<UserActionModel>(UserActionModel{UserActionType::ClickTile, {tile}});
        }));
    runner.StartRun();
    EXPECT_TRUE(runner.Result().ErrorExit);
    // One tap that works plus the permitted number of idle steps. The idle steps are stored as
    // rows too, so the row count below is the same sum.
    EXPECT_EQ(asked, 1 + LevelBotRunnerWithoutView::MaxIdleStepCount);
    EXPECT_EQ(Fatals("run error T1-6|1|100|6 steps change nothing"), 1);
    ExpectStoppedRun(Rows(), 1 + LevelBotRunnerWithoutView::MaxIdleStepCount, LevelBotRunEnd::NoChange);
}

TEST_F(BotTest, ARunStoppedBeforeItsFirstStepIsOneRowOfNoActionThatNoReplayPlays) {
    auto& game = StartLevel("T1", "6|1|100|6");
    LevelBotRunnerWithoutView runner(game, Scripted([] { return std::optional<UserActionModel>(); }));
    runner.StartRun();
    EXPECT_EQ(runner.Result().Steps, 0);
    // Even with no step the run is stored, as a single row, so a batch can still count it as a run
    // that stopped.
    ExpectStoppedRun(Rows(), 1, LevelBotRunEnd::NoAction);
    EXPECT_EQ(Rows().front().ActionNum, static_cast<int>(UserActionType::Unknown));
    EXPECT_EQ(Rows().front().LevelDupId, "T1_6|1|100|6");

    // The next run goes on after it and replaying the stopped one finds nothing to play.
    auto& again = StartLevel("T1", "6|1|100|6");
    // Names repeat 1 of this variant as the one to replay, which is the stopped run above. Its
    // only row holds the action Unknown, so the creator has no step to offer.
    QxPreferences::SetInt(LevelBotConfig::KeyAutoRunBotReplayRepeatCount, 1);
    LevelBotHistoricUserActionCreator replay(again);
    EXPECT_FALSE(replay.CreateUserAction());
    LevelBotRunnerWithoutView second(again);
    second.StartRun();
    ASSERT_TRUE(second.Result().Won());
    // The row of the stopped run used id 1, so the first step of the run after it gets 2.
    EXPECT_EQ(Rows().at(1).RecordId, 2);
}

TEST_F(BotTest, AStepThatThrowsKeepsTheRunAsStoppedAndPassesTheErrorOn) {
    auto& game = StartLevel("T1", "6|1|100|6");
    int asked = 0;
    LevelBotRunnerWithoutView runner(
        game, Scripted([&]() -> std::optional<UserActionModel> {
            // The first request is answered with a real tap and the second throws, so the error
            // strikes when one step has already been made.
            if (asked++ == 0) return UserActionModel{UserActionType::ClickTile, {Highlighted(game).front()}};
            throw std::runtime_error("board broke");
        }));
    EXPECT_THROW(runner.StartRun(), std::runtime_error);
    EXPECT_EQ(runner.Result().End, LevelBotRunEnd::Threw);
    // The step made before the error is stored with the Threw result, and the rows are written
    // although the exception goes on to the caller.
    ExpectStoppedRun(Rows(), 1, LevelBotRunEnd::Threw);
}

TEST_F(BotTest, TheStrategyTapsNoTileHeldBySandOrGrass) {
    // A grass level the bot used to tap a held tile on again and again until it gave up.
    auto& game = StartLevel("T16", "8|2|100|8");
    int heldOffered = 0;
    LevelBotRunnerWithoutView runner(game, [&](GameManager& g) {
        // Wraps the real strategy and passes its actions on unchanged, so the run is played as
        // usual while taps on tiles that cannot answer are counted. The counter belongs to the
        // test and is held by reference, because the runner owns the creator.
        struct Watching final : IUserActionCreator {
            Watching(GameManager& game, int& held) : strategy(game), held(held) {}
            std::optional<UserActionModel> CreateUserAction() override {
                auto action = strategy.CreateUserAction();
                if (action && action->UserActionType == UserActionType::ClickTile &&
                    !Corvane::GamePlayer::Data::Handlers::Helper::TileTapRules::CanAnswerTap(
                        *action->TargetTiles.front()))
                    ++held;
                return action;
            }
            LevelBotStrategicUserActionCreator strategy;
            int& held;
        };
        return std::make_unique<Watching>(g, heldOffered);
    });
    runner.StartRun();
    EXPECT_EQ(heldOffered, 0);
    // The win shows that the strategy did more than avoid held tiles: it still found enough other
    // taps to clear the level.
    EXPECT_TRUE(runner.Result().Won()) << "end " << static_cast<int>(runner.Result().End);
    EXPECT_EQ(Fatals("steps change nothing"), 0);
}

// The covered-tiles search keeps what it found from tap to tap: at every step of whole runs (a
// grass level, and levels with towers, debuffs and boosters) it answers as a search made afresh.
TEST_F(BotTest, TheCoveredSearchKeptFromTapToTapAnswersAsAFreshOne) {
    namespace Dori = Corvane::GamePlayer::Data::IServices::Dori;
    for (const auto& [templateId, dupPara] : std::vector<std::pair<std::string, std::string>>{
             {"T16", "8|2|100|8"}, {"T100", "12|1|100|12"}, {"T105", "14|1|100|14"}}) {
        auto& game = StartLevel(templateId, dupPara);
        const auto& locator = game.GetDataLocatorForAutoTest();
        // Made once per level and used at each step, while the helper it is compared with is built
        // anew every time.
        auto kept = std::make_shared<CoveredTilesHelper>(locator);
        int steps = 0;
        int differing = 0;
        LevelBotRunnerWithoutView runner(game, [&](GameManager& g) {
            struct Comparing final : IUserActionCreator {
                Comparing(GameManager& game, std::function<void()> compare)
                    : strategy(game), compare(std::move(compare)) {}
                std::optional<UserActionModel> CreateUserAction() override {
                    // The comparison runs before the strategy picks, so both searches see the
                    // board as it stands ahead of the tap.
                    compare();
                    return strategy.CreateUserAction();
                }
                LevelBotStrategicUserActionCreator strategy;
                std::function<void()> compare;
            };
            return std::make_unique<Comparing>(g, [&] {
                ++steps;
                const auto candidates = locator.LocateService<Dori::ITileDataService>()->GetHighlightTiles();
                CoveredTilesHelper fresh(locator);
                // Opens a new search on the kept helper without discarding the object; leaving it
                // out would not test the way the helper is meant to be carried from step to step.
                kept->BeginSearch();
                const auto& keptGroups = kept->GetCoveredButCanBeSeenTileGroup(candidates, {});
                const auto& freshGroups = fresh.GetCoveredButCanBeSeenTileGroup(candidates, {});
                // The sizes are compared first so that the index is valid in both lists. The pairs
                // are then compared through their pointers, by content, and in order: the same
                // groups in another order count as a difference.
                bool same = keptGroups.size() == freshGroups.size();
                for (std::size_t i = 0; same && i < keptGroups.size(); ++i)
                    same = *keptGroups[i].first == *freshGroups[i].first &&
                           *keptGroups[i].second == *freshGroups[i].second;
                differing += !same;
            });
        });
        runner.StartRun();
        // Makes sure the run was long enough for the comparison to mean something; a run that
        // ended at once would also show no differences.
        EXPECT_GT(steps, 20) << templateId;
        EXPECT_EQ(differing, 0) << templateId << ": steps answered otherwise than afresh";
    }
}

TEST_F(BotTest, TheStoredOrderBuildsTheChain) {
    auto& game = StartLevel("T1", "6|1|100|6");
    const auto& locator = game.GetDataLocatorForAutoTest();
    // Without a stored order the chain holds all the ids from 7 down to 1.
    EXPECT_EQ(LevelBotTileFinder(locator).FilterIds(), (std::vector<std::int32_t>{7, 6, 5, 4, 3, 2, 1}));
    QxPreferences::SetString(LevelBotConfig::KeyLevelBotStrategy, "3-1");
    // A stored order replaces the default entirely and is kept as written, so only these two
    // filters are in the chain.
    EXPECT_EQ(LevelBotTileFinder(locator).FilterIds(), (std::vector<std::int32_t>{3, 1}));
    QxPreferences::SetString(LevelBotConfig::KeyLevelBotStrategy, "9-1-1");
    // The id 9 is dropped without an error, while the repeated 1 stays in twice.
    EXPECT_EQ(LevelBotTileFinder(locator).FilterIds(), (std::vector<std::int32_t>{1, 1}));
    QxPreferences::SetString(LevelBotConfig::KeyLevelBotStrategy, "3--1");
    // The empty part between the two dashes is no number and throws. The braces matter: with round
    // brackets the statement would declare a new variable called locator instead of building a
    // finder from the existing one.
    EXPECT_THROW(LevelBotTileFinder{locator}, std::invalid_argument);
    QxPreferences::SetString(LevelBotConfig::KeyLevelBotStrategy, "");
    EXPECT_NE(LevelBotTileFinder(locator).TryFindTile(), nullptr);
}

TEST_F(BotTest, ThePairInTheTrayIsCompletedFirstAndTheLastSlotTakesAMagnet) {
    auto& game = StartLevel("T1", "6|1|100|6");
    // Two tiles of one id into the tray while a third stays open.
    std::optional<std::int32_t> id;
    for (const auto& tile : Highlighted(game)) {
        int open = 0;
        // The tile counts itself, so three means the tile and two others. If several ids qualify,
        // the last one found is used.
        for (const auto& other : Highlighted(game)) open += other->TileId() == tile->TileId();
        if (open >= 3) id = tile->TileId();
    }
    if (!id) GTEST_SKIP() << "no id open three times on this board";
    // The open tiles are fetched again for the second tap because the first one changes the board.
    // The break leaves the list as soon as a tile has been taken.
    for (int i = 0; i < 2; ++i)
        for (const auto& tile : Highlighted(game))
            if (tile->TileId() == *id) {
                game.OnClickTile(tile);
                break;
            }
    LevelBotTileFinder finder(game.GetDataLocatorForAutoTest());
    const auto chosen = finder.TryFindTile();
    // With two of the id in the tray and a third one open, the finder has to choose that third
    // tile over the rest of the board.
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->TileId(), *id);

    LevelBotStrategicUserActionCreator creator(game);
    EXPECT_FALSE(creator.NeedHelp(*chosen)) << "the tap completes a match";
    auto* bag = game.GetDataLocatorForAutoTest().LocateService<Dori::IBagDataService>();
    EXPECT_EQ(bag->GetBagTilesCount(), 2);
    // Fills the tray until a single slot is free, using taps that complete no match, so that the
    // pair stays in the tray and no slots are given back.
    while (bag->GetBagTilesCount() + 1 < bag->GetBagMaxCount()) {
        auto tile = TileWithoutMatch(game);
        if (!tile || tile->TileId() == *id) {
            bool other = false;
            for (const auto& t : Highlighted(game))
                if (t->TileId() != *id && TileWithoutMatch(game)) {
                    int held = 0;
                    for (const auto& inTray : Tray(game)) held += inTray->TileId() == t->TileId();
                    if (held < 2) {
                        tile = t;
                        other = true;
                        break;
                    }
                }
            ASSERT_TRUE(other) << "no tap left that completes nothing";
        }
        game.OnClickTile(tile);
    }
    int idInTray = 0;
    for (const auto& inTray : Tray(game)) idInTray += inTray->TileId() == *id;
    // The checks below rest on the pair still being there; otherwise the chosen tile would no
    // longer complete a match.
    ASSERT_EQ(idInTray, 2);
    TileDataPtr lonely;
    for (const auto& tile : Highlighted(game)) {
        int held = 0;
        for (const auto& inTray : Tray(game)) held += inTray->TileId() == tile->TileId();
        if (held < 2) lonely = tile;
    }
    ASSERT_NE(lonely, nullptr);
    // This tap would take the last slot without a match and so fill the tray, which is when the
    // creator wants a booster. The same slot is fine for the chosen tile, because its match clears
    // three tiles.
    EXPECT_TRUE(creator.NeedHelp(*lonely)) << "the last slot without a match";
    EXPECT_FALSE(creator.NeedHelp(*chosen)) << "the last slot with a match";
}

TEST_F(BotTest, AStoredRunReplaysToTheSameEnd) {
    auto& game = StartLevel("T2", "6|1|100|6");
    LevelBotRunnerWithoutView first(game);
    first.StartRun();
    ASSERT_TRUE(first.Result().Won());
    // A copy taken before the replay, which adds its own rows to the same database.
    const auto stored = Rows();

    auto& again = StartLevel("T2", "6|1|100|6");
    {
        LevelBotHistoricUserActionCreator none(again);
        EXPECT_FALSE(none.CreateUserAction());
        // Repeats are numbered from 1, so the unset value 0 finds no run; the creator logs this
        // and offers no action.
        EXPECT_EQ(Fatals("No play history levelId: T2_6|1|100|6 savedRepeatCount: 0"), 1);
    }
    QxPreferences::SetInt(LevelBotConfig::KeyAutoRunBotReplayRepeatCount, 1);
    LevelBotRunnerWithoutView replay(
        again, [](GameManager& g) { return std::make_unique<LevelBotHistoricUserActionCreator>(g); });
    replay.StartRun();
    EXPECT_TRUE(replay.Result().Won());
    const auto rows = Rows();
    // The replay is stored like any other run, behind the first. Row i of the replay is therefore
    // compared with row i of the original at an offset of the original's length.
    ASSERT_EQ(rows.size(), stored.size() * 2);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(rows[stored.size() + i].ActionNum, stored[i].ActionNum);
        EXPECT_EQ(rows[stored.size() + i].TileNums, stored[i].TileNums);
    }
}

TEST_F(BotTest, AReplayTextPlaysItsStepsAndCountsTheMagnetAsOneTile) {
    auto& game = StartLevel("T1", "6|1|100|6");
    const auto tile = Highlighted(game).front();
    std::string text;
    UserActionReplayText::AppendStep(text, 3, 1, {tile});
    // Adds a part that cannot be read and then a magnet step. The unreadable part is dropped
    // without ending the text, which leaves two steps.
    text += "|nonsense|A#5#";
    LevelBotRemoteUserActionCreator creator(game, text);
    EXPECT_EQ(creator.StepCount(), 2u);
    auto tap = creator.CreateUserAction();
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->UserActionType, UserActionType::ClickTile);
    ASSERT_EQ(tap->TargetTiles.size(), 1u);
    // The tile is compared by pointer: the text must lead back to the very tile on this board, not
    // to an equal one.
    EXPECT_EQ(tap->TargetTiles[0], tile);
    EXPECT_EQ(LevelBotConfig::UserActionHandledTileCount(), 1);
    auto magnet = creator.CreateUserAction();
    ASSERT_TRUE(magnet);
    EXPECT_EQ(magnet->UserActionType, UserActionType::PropMagnet);
    // The figure stays at one after the second step instead of rising to two.
    EXPECT_EQ(LevelBotConfig::UserActionHandledTileCount(), 1);
    EXPECT_FALSE(creator.CreateUserAction());
    // The third request is past the end of the two steps; it gives no action and logs that once.
    EXPECT_EQ(Fatals("2 is last"), 1);
    LevelBotRemoteUserActionCreator empty(game);
    EXPECT_FALSE(empty.CreateUserAction()) << "the stored history always reads empty";
}

TEST_F(BotTest, SwitchesAnswerOffButTheBotFlag) {
    LevelBotConfig::SetLevelBotMode(LevelBotPlayerMode::AutoRun);
    // The mode is written to the preferences, as the next check shows, but the getter answers None
    // regardless.
    EXPECT_EQ(LevelBotConfig::GetLevelBotMode(), LevelBotPlayerMode::None);
    EXPECT_EQ(QxPreferences::GetInt(LevelBotConfig::KeyLevelBotGamePlayerMode), 1);
    LevelBotConfig::SetServerHistory("3#1#1A");
    EXPECT_EQ(LevelBotConfig::ServerHistory(), "");
    EXPECT_FALSE(LevelBotConfig::IsInServerHistoryReplay());
    // The fixture switched this flag on, and it is the one switch here that reads back as set.
    EXPECT_TRUE(LevelBotConfig::IsInLevelBotMode());
    // A level without play data has an empty id; the null pointer is accepted.
    EXPECT_EQ(LevelBotUtils::GetLevelDupIdFromLevelPlayData(nullptr), "");
    LevelBotUtils::LogFatal("x");
    // The prefix and the closing space are added by LogFatal, which is why expected texts
    // elsewhere in these tests end in a space.
    EXPECT_EQ(Fatals("LevelBot Fatal Error: x "), 1);
}

}  // namespace levelbotruntest
