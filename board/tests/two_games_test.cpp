// Two games in one process: each owns its random, boards, services and handler tables, so two
// games played at once on two threads give exactly the passes each gives when played alone.
#include <gtest/gtest.h>

#include <latch>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/data/resources_template_info.h"
#include "board/game/part_end_helper.h"
#include "board/game/tile_tap_rules.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/tests/game_test_support.h"
#include "level/loading/game_sources.h"
#include "level/loading/level_template_files.h"

namespace twogamestest {
namespace {

using namespace boardgametest;
using Corvane::GamePlayer::Data::Handlers::Helper::TileTapRules;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::IStageDataService;
using Corvane::GamePlayer::Data::Managers::PartEnd;
using Corvane::GamePlayer::Data::Managers::PartEndHelper;

// Plays set levels with a player that follows a fixed rule, writes down each pass as text, and
// compares runs made alone with runs made at the same time on two threads. Play starts a level,
// lets ChooseTap pick a tile, taps it and records the result until the level ends. The player
// itself uses no random, so a difference between two records of one level points to the state of
// the games. The comparison waits until both threads have finished.
struct Played {
    std::vector<std::string> passes;  // the tapped tile, the action types, the part status
    // Stays at Playing when Play stops because no tile can be tapped or the pass limit is reached.
    PartEnd end = PartEnd::Playing;
};

// Includes the position, so that tapping another tile of the same id shows up as a difference.
std::string TileText(const TileData& t) {
    std::ostringstream out;
    out << t.TileId() << '@' << t.X() << ',' << t.Y() << ',' << t.Z();
    return out.str();
}

// A fixed player, taps only: a kind already in the tray, else the first tile that takes a tap.
TileDataPtr ChooseTap(GameManager& game) {
    auto& locator = game.GetDataLocatorForAutoTest();
    const auto& board = *game.GetLevelPlayDatas()[static_cast<std::size_t>(game.CurPartIndex())];
    TileDataList tiles;
    for (const auto& t : board.TileDatas())
        if (TileTapRules::CanAnswerTap(*t)) tiles.push_back(t);
    // Only the last tile of a staging column is offered, and empty columns are skipped because
    // back() needs an element.
    for (auto* column : locator.LocateService<IStageDataService>()->GetStagingTiles())
        if (!column->empty()) tiles.push_back(column->back());
    std::map<std::int32_t, int> inTray;
    for (const auto& t : locator.LocateService<IBagDataService>()->GetBagTiles()) ++inTray[t->TileId()];
    // The order of the list decides, not how many of a kind the tray holds. Board tiles therefore
    // come before staged ones.
    for (const auto& t : tiles)
        if (inTray.contains(t->TileId())) return t;
    return tiles.empty() ? nullptr : tiles.front();
}

Played Play(GameManager& game, const LevelInfo& level) {
    Played played;
    game.InitGame(level);
    // The limit ends a game that would otherwise go on without a decision.
    for (int pass = 0; pass < 600 && played.end == PartEnd::Playing; ++pass) {
        const auto tile = ChooseTap(game);
        if (!tile) break;
        // Written before the tap, because the tap may change the tile.
        std::string text = TileText(*tile) + ":";
        for (const auto type : TypesOf(game.OnClickTile(tile).Actions))
            text += " " + std::to_string(static_cast<int>(type));
        text += " | " + std::to_string(static_cast<int>(game.GetPartStatus()));
        played.passes.push_back(std::move(text));
        played.end = PartEndHelper::Decide(game);
        // Back to Playing, or the loop would stop after the first part of a level with two.
        if (played.end == PartEnd::NextPart) {
            game.GotoNextPart();
            played.end = PartEnd::Playing;
        }
    }
    return played;
}

// The sizes are checked first because the loop indexes both lists by one length. A failed ASSERT
// leaves only this helper, so the caller goes on with the next comparison.
void ExpectSame(const Played& alone, const Played& together, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(together.passes.size(), alone.passes.size());
    for (std::size_t i = 0; i < alone.passes.size(); ++i)
        ASSERT_EQ(together.passes[i], alone.passes[i]) << "pass " << i;
    EXPECT_EQ(together.end, alone.end);
}

class TwoGamesTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        UseShippedGameValues();
    }
};

TEST_F(TwoGamesTest, TwoGamesOnTwoThreadsPlayAsEachPlaysAlone) {
    // Debuff levels: no draw from the engine's random, which games share.
    const auto packaged = Corvane::Persist::LevelTemplateFiles::LoadPackagedTemplateList().Templates;
    // Without the packaged templates there is nothing to play, so the test is skipped and does not
    // fail.
    for (const char* id : {"T16", "T20", "T24"})
        if (!packaged.contains(id)) GTEST_SKIP() << id << " is not packaged";
    const LevelInfo first = Level({{"T20", "6|11|100|6"}});
    // Two parts, so that a change of part also happens while the other game is playing.
    const LevelInfo second = Level({{"T24", "8|29|60|8"}, {"T16", "4|3|80|4"}});

    GameManager soloGame(GameModels(), Corvane::Loading::PackagedTemplates(),
                         Corvane::Loading::PlayerStateSources());
    const Played firstAlone = Play(soloGame, first);
    // Uses the same game object again, so this level start must leave nothing of the first level
    // behind.
    const Played secondAlone = Play(soloGame, second);
    // Two empty records would be equal and prove nothing.
    ASSERT_FALSE(firstAlone.passes.empty());
    ASSERT_FALSE(secondAlone.passes.empty());

    // Both start together and play their level again and again, so that their taps, level
    // starts and part changes interleave.
    constexpr int kRounds = 20;
    // Sized before the threads start, so each thread only fills elements of its own vector.
    std::vector<Played> firstTogether(kRounds), secondTogether(kRounds);
    std::latch start(2);
    auto run = [&start, this](const LevelInfo& level, std::vector<Played>& out) {
        GameManager game(models_, Corvane::Loading::PackagedTemplates(),
                         Corvane::Loading::PlayerStateSources());
        // Each thread makes its game first and then waits for the other, so neither gets a head
        // start from the setup.
        start.arrive_and_wait();
        for (auto& round : out) round = Play(game, level);
    };
    // std::thread copies its arguments; the wrappers make it write into the test's own vector.
    std::thread a(run, std::cref(first), std::ref(firstTogether));
    std::thread b(run, std::cref(second), std::ref(secondTogether));
    // Both must be joined before the records are read, which also keeps the assertions on the
    // test's thread.
    a.join();
    b.join();

    for (int i = 0; i < kRounds; ++i) {
        ExpectSame(firstAlone, firstTogether[static_cast<std::size_t>(i)],
                   "first level, round " + std::to_string(i));
        ExpectSame(secondAlone, secondTogether[static_cast<std::size_t>(i)],
                   "second level, round " + std::to_string(i));
    }
}

}  // namespace
}  // namespace twogamestest
