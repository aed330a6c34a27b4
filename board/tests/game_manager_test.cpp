// The game manager: level parts, the level random's seed, bad levels, the part status, revive and
// the board-side rules the play screen shares with headless play.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game/level_coin_helper.h"
#include "board/game/part_end_helper.h"
#include "board/game/revive_service.h"
#include "board/game/tile_tap_rules.h"
#include "board/generators/custom_random.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"
#include "board/tests/game_test_support.h"
#include "level/loading/level_template_files.h"

namespace gametest {

using namespace boardgametest;
using namespace Corvane::GamePlayer::Data::ActionModels;
using Corvane::Data::LevelGenerator::CustomRandom;
using Corvane::Data::LevelGenerator::LevelVariantError;
using Corvane::GamePlayer::Data::Handlers::Helper::LevelCoinHelper;
using Corvane::GamePlayer::Data::Handlers::Helper::TileTapRules;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::IStageDataService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileDataService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileViewService;
using Corvane::GamePlayer::Data::IServices::Game::PartStatus;
using Corvane::GamePlayer::Data::IServices::Revive::IReviveViewService;
using Corvane::GamePlayer::Data::Managers::LevelStartError;
using Corvane::GamePlayer::Data::Managers::PartEnd;
using Corvane::GamePlayer::Data::Managers::PartEndHelper;
using Corvane::Persist::LevelTemplateError;
using Corvane::ServerData::Actions::AssetEnum;

// The bytes of a template with its tile id 1001 turned into 4242, an id without a model (both
// are two-byte varints after the tag of field 4).
std::string WithUnknownTileId(std::string bytes) {
    // In the varint, 0xE9 0x07 is 105 + 7 * 128 = 1001 and 0x92 0x21 is 18 + 33 * 128 = 4242. The
    // equal length keeps any enclosing length prefix valid, so the record still parses and only
    // the id is wrong.
    const std::string from{'\x20', '\xE9', '\x07'}, to{'\x20', '\x92', '\x21'};
    // Only the first match is replaced, and bytes without a match come back unchanged.
    auto at = bytes.find(from);
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

class GameTest : public BoardTest {
protected:
    // Writes the template before InitGame, which reads it, and reuses the id "g", so a second call
    // in the same test replaces both the template and the level in play.
    GameManager& Start(const std::vector<TileSpec>& tiles, LevelType type = LevelType::Normal) {
        WriteTemplate(Record("g", 16, 8, tiles));
        auto& game = Game();
        game.InitGame(Level({{"g", "1|0|0|1"}}, type));
        return game;
    }
    // Follows the current part, so after GotoNextPart it returns another board. A reference
    // obtained earlier should not be taken for the current one.
    static LevelPlayData& Board() {
        auto& game = Game();
        return *game.GetLevelPlayDatas()[static_cast<std::size_t>(game.CurPartIndex())];
    }
    // Looks the service up on each call instead of keeping a pointer, because the answer belongs
    // to the part being played.
    template <class T>
    static T* Data() {
        return Game().GetDataLocatorForAutoTest().LocateService<T>();
    }
};

TEST_F(GameTest, PartsAreEnteredOneAfterAnotherEachWithItsOwnServices) {
    WriteTemplate(Record("p1", 8, 4, {{0, 0, 0, 1001}}));
    WriteTemplate(Record("p2", 8, 4, {{0, 0, 0, 1002}, {2, 0, 0, 1003}}));
    auto& game = Game();
    game.InitGame(Level({{"p1", "1|0|0|1"}, {"p2", "1|0|0|1"}}));
    EXPECT_EQ(game.CurPartIndex(), 0);
    EXPECT_TRUE(game.HasNextPart());
    EXPECT_EQ(Game().GetViewService<ITileViewService>()->GetLevelPlayData().TemplateId(), "p1");
    // The view service is asked for again after the move, since the point is that the lookup now
    // answers with p2's board instead of p1's.
    game.GotoNextPart();
    EXPECT_EQ(game.CurPartIndex(), 1);
    EXPECT_FALSE(game.HasNextPart());
    EXPECT_EQ(Game().GetViewService<ITileViewService>()->GetLevelPlayData().TemplateId(), "p2");
    game.GotoNextPart();
    EXPECT_EQ(game.CurPartIndex(), 1) << "no part after the last";
    EXPECT_EQ(game.GetLevelsCount(), 2);
    ASSERT_NE(game.LevelStatistics(), nullptr);
    // The statistics span the level, not the current part: one tile in p1 and two in p2 make 3,
    // even though p2 is the part in play.
    EXPECT_EQ(game.LevelStatistics()->TileCount, 3);
    EXPECT_EQ(game.LevelStatistics()->GetLevelTotalTileIdCountDictionary().at(1002), 1);
}

TEST_F(GameTest, ThePartsRandomIsSeededFromTheVariantSeedWithWrapAround) {
    WriteTemplate(Record("s", 8, 4, {{0, 0, 0, 1001}}));
    // The expected seed is the variant's second field plus 1611232022 in 32-bit arithmetic. For
    // 2147483647 the sum is 3758715669, which wraps by 2^32 to -536251627; -1611232022 cancels the
    // offset to 0.
    for (auto [seed, expected] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {0, 1611232022}, {2147483647, -536251627}, {-1611232022, 0}}) {
        auto& game = Game();
        game.InitGame(Level({{"s", "1|" + std::to_string(seed) + "|0|1"}}));
        CustomRandom reference;
        reference.SetSeed(expected);
        // Both generators get the same calls in the same order, so the second comparison also
        // covers whatever state the first draw left behind.
        EXPECT_EQ(game.GetRandom(0), reference.GetRandom(0)) << seed;
        EXPECT_EQ(game.GetRandom(1000), reference.GetRandom(1000)) << seed;
    }
}

TEST_F(GameTest, OnlyTheBagSpringsDoNotAddUp) {
    // The props are listed one by one, so another bag spring added to the enum is covered only
    // once it is added here.
    for (auto prop : {AssetEnum::bag_spring, AssetEnum::bag_spring_ad, AssetEnum::bag_spring_iap,
                      AssetEnum::bag_spring_1, AssetEnum::bag_spring_4})
        EXPECT_FALSE(GameManager::CanBeAddUp(prop)) << static_cast<int>(prop);
    for (auto prop : {AssetEnum::extra_space, AssetEnum::undo, AssetEnum::shuffle, AssetEnum::coin})
        EXPECT_TRUE(GameManager::CanBeAddUp(prop)) << static_cast<int>(prop);
}

TEST_F(GameTest, ALevelWithAMissingPartTemplateDoesNotStartAndTheLevelBeingPlayedStays) {
    auto& game = Start({{0, 0, 0, 1001}, {2, 0, 0, 1002}});
    // The tap puts one tile in the tray as a marker. Had the failed start below replaced the
    // level, the tray count would be back at 0.
    game.OnClickTile(At(Board(), 0, 0, 0));

    try {
        // The first part is good and only the second is missing, so the manager has to find the
        // templates of both parts before it gives up the level in play.
        game.InitGame(Level({{"g", "1|0|0|1"}, {"nowhere", "1|0|0|1"}}));
        FAIL() << "started";
    } catch (const LevelStartError& e) {
        EXPECT_NE(std::string(e.what()).find("TemplateId:nowhere"), std::string::npos) << e.what();
    }
    // The failure is reported in two ways: the exception for the caller and exactly one fatal log
    // entry, whose text names both the level and the template.
    auto logged = Fatals("LeveId:L_nowhere TemplateId:nowhere 关卡不存在.");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].module, "CorvaneData");
    EXPECT_EQ(logged[0].level, "P0");

    EXPECT_EQ(game.GetLevelsCount(), 1);
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 1) << "the level in play is untouched";
    EXPECT_THROW(game.InitGame(LevelInfo{}), LevelStartError) << "a level of no parts";
}

TEST_F(GameTest, ADamagedOrHostileTemplateIsAnErrorNamingItAndNothingIsReplaced) {
    auto& game = Start({{0, 0, 0, 1001}});
    const std::string good =
        Corvane::Persist::LevelTemplateCodec::Encode(Record("bad", 8, 4, {{0, 0, 0, 1001}}));
    struct Case {
        std::string why;
        std::string bytes;
    };
    // Each case breaks a different rule: bytes that end early, x = 100 on a record 8 wide, an id
    // without a model, and debuff index 3 where the list holds one entry, so only index 0 exists.
    const std::vector<Case> cases{
        {"truncated", good.substr(0, good.size() - 3)},
        {"outside the grid",
         Corvane::Persist::LevelTemplateCodec::Encode(Record("bad", 8, 4, {{100, 0, 0, 1001}}))},
        {"unknown tile id", WithUnknownTileId(good)},
        {"debuff index out of range",
         Corvane::Persist::LevelTemplateCodec::Encode(Record("bad", 8, 4, {{0, 0, 0, 1001, 3}}, {20000}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases share the id "bad", so each one overwrites the file of the case before it.
        WriteTemplateBytes("bad", c.bytes);
        try {
            game.InitGame(Level({{"bad", "1|0|0|1"}}));
            // A non-fatal failure lets the remaining cases run. An exception of another type would
            // miss the handler and fail the test by escaping it.
            ADD_FAILURE() << "started";
        } catch (const LevelTemplateError& e) {
            EXPECT_EQ(e.TemplateName(), "bad");
        }
        // Checked inside the loop, so a board replaced by one bad template is pinned to that case.
        EXPECT_EQ(Board().TemplateId(), "g");
    }

    // The file "loose_m.bytes" holds a record that calls itself "other": the error names the file.
    auto loose = Record("other", 8, 4, {{0, 0, 0, -10}, {2, 0, 0, -10}});
    WriteTemplateBytes("loose", Corvane::Persist::LevelTemplateCodec::Encode(loose));
    try {
        // This record decodes, but its two placeholders cannot be dealt in threes. That is why the
        // error is a LevelVariantError, which carries both the requested id and the file, and not
        // a LevelTemplateError.
        game.InitGame(Level({{"loose", "2|0|0|2"}}));
        ADD_FAILURE() << "started";
    } catch (const LevelVariantError& e) {
        const auto file = Corvane::Persist::LevelTemplateFiles::GetDiskFullPathWithTemplateId("loose");
        EXPECT_EQ(e.TemplateId(), "loose");
        EXPECT_EQ(e.File(), file);
        EXPECT_EQ(std::string(e.what()),
                  "level template file " + file.string() +
                      " makes no variant: 2 placeholder tiles of one group are not a whole "
                      "number of triples");
    }
    EXPECT_EQ(Board().TemplateId(), "g");
}

// Templates held in memory, by id, each with the origin a source names.
class MemoryTemplates final : public Corvane::Persist::ILevelTemplateSource {
public:
    // An unknown id gives nullopt, not empty bytes. The game treats the two differently: nullopt
    // ends in LevelStartError, while an entry with empty bytes ends in LevelTemplateError.
    std::optional<Corvane::Persist::LevelTemplateBytes> FindTemplate(
        const std::string& templateId) const override {
        // Counts each lookup, misses included. The counter is mutable because the interface method
        // is const.
        ++asked;
        const auto found = templates.find(templateId);
        if (found == templates.end()) return std::nullopt;
        return found->second;
    }
    std::map<std::string, Corvane::Persist::LevelTemplateBytes> templates;
    mutable int asked = 0;
};

TEST_F(GameTest, AGameReadsItsTemplatesOnlyFromItsSourceAndErrorsNameTheSourcesOrigin) {
    auto source = std::make_shared<MemoryTemplates>();
    source->templates["mem"] = {Corvane::Persist::LevelTemplateCodec::Encode(
                                    Record("mem", 16, 8, {{0, 0, 0, 1001}, {2, 0, 0, 1002}})),
                                "memory/mem"};
    source->templates["odd"] = {
        Corvane::Persist::LevelTemplateCodec::Encode(Record("odd", 8, 4, {{0, 0, 0, -10}, {2, 0, 0, -10}})),
        "memory/odd"};
    // A file of the same id in the data folder is not the game's to read.
    WriteTemplate(Record("mem", 16, 8, {{0, 0, 0, 1003}}));
    // A manager of its own, built on the memory source; it shares only the models and the player
    // sources with the fixture's game.
    GameManager game(GameModels(), source, Game().GetPlayerSources());

    game.InitGame(Level({{"mem", "1|0|0|1"}}));
    EXPECT_EQ(source->asked, 1);
    // The file in the data folder holds the single tile 1003, so the ids 1001 and 1002 can only
    // have come from memory.
    EXPECT_EQ(TileIds(*game.GetLevelPlayDatas()[0]), (std::vector<std::int32_t>{1001, 1002}));

    try {
        game.InitGame(Level({{"odd", "2|0|0|2"}}));
        ADD_FAILURE() << "started";
    } catch (const LevelVariantError& e) {
        // For a template that is not on disk, File() returns the origin string given by the
        // source, so error handling must not assume it is a path that can be opened.
        EXPECT_EQ(e.File(), "memory/odd");
    }
    source->templates["empty"] = {"", "memory/empty"};
    try {
        game.InitGame(Level({{"empty", "1|0|0|1"}}));
        ADD_FAILURE() << "started";
    } catch (const LevelTemplateError& e) {
        EXPECT_EQ(std::string(e.what()), "level template file memory/empty is empty");
    }
    EXPECT_THROW(game.InitGame(Level({{"nowhere", "1|0|0|1"}})), LevelStartError);
    // Three starts have failed by now, at dealing, at decoding and at lookup, and none of them may
    // have replaced the board.
    EXPECT_EQ(game.GetLevelPlayDatas()[0]->TemplateId(), "mem") << "the level in play is untouched";
}

// A start reads the template every time; what it decoded before stands in only for the very
// same bytes, and every start plays a board of its own.
TEST_F(GameTest, ATemplateReplacedBetweenStartsIsDecodedAgainAndABrokenOneReplacesNothing) {
    // Both versions share id, size and positions and differ only in which tile comes first, so the
    // order of TileIds tells which version was dealt.
    const auto record = [&](std::int32_t first, std::int32_t second) {
        return Record("swap", 16, 8, {{0, 0, 0, first}, {2, 0, 0, second}});
    };
    const auto level = Level({{"swap", "1|0|0|1"}});
    auto& game = Game();
    WriteTemplate(record(1001, 1002));
    game.InitGame(level);
    // Tapping takes the tile off the board, which leaves only 1002. If the restart handed out the
    // same board again, 1001 would still be missing.
    game.OnClickTile(At(Board(), 0, 0, 0));
    ASSERT_EQ(TileIds(Board()), (std::vector<std::int32_t>{1002}));
    game.InitGame(level);
    EXPECT_EQ(TileIds(Board()), (std::vector<std::int32_t>{1001, 1002})) << "the tapped board is not reused";

    // Rewritten at once to the same size: only the bytes tell the two apart.
    const auto before = Corvane::Persist::LevelTemplateCodec::Encode(record(1001, 1002));
    const auto after = Corvane::Persist::LevelTemplateCodec::Encode(record(1002, 1001));
    // Guards the premise: 1001 and 1002 both encode to two bytes. With different lengths, a check
    // of the size alone would notice the change and the test would prove less.
    ASSERT_EQ(before.size(), after.size());
    WriteTemplateBytes("swap", after);
    game.InitGame(level);
    EXPECT_EQ(TileIds(Board()), (std::vector<std::int32_t>{1002, 1001}));

    // The broken bytes have the same length as the good ones too, so decoded data reused on a
    // matching size would wrongly let this start succeed.
    WriteTemplateBytes("swap", WithUnknownTileId(before));
    EXPECT_THROW(game.InitGame(level), LevelTemplateError);
    EXPECT_EQ(TileIds(Board()), (std::vector<std::int32_t>{1002, 1001})) << "the level in play is untouched";
    // Going back to the first bytes must deal 1001 before 1002 again. Neither the refused template
    // nor the version decoded in between may answer for them.
    WriteTemplateBytes("swap", before);
    game.InitGame(level);
    EXPECT_EQ(TileIds(Board()), (std::vector<std::int32_t>{1001, 1002}));
}

// A level started again from what the game decoded before is the level a fresh game deals: the
// same variant, the same taps and the same answers.
TEST_F(GameTest, ARestartedLevelDealsAndPlaysAsAFreshGame) {
    std::vector<TileSpec> tiles;
    // Lays out six columns by three rows, two units apart, with z alternating by column: i = 7
    // gives x 2, y 2, z 1. No two tiles share an x and y, and 18 placeholders make six whole
    // triples.
    for (int i = 0; i < 18; ++i) tiles.push_back({2 * (i % 6), 2 * (i / 6), i % 2, -10});
    WriteTemplate(Record("again", 16, 8, tiles));
    const auto level = Level({{"again", "6|5|0|1"}});
    // The tile ids in order and the action types of tapping the first open tile five times.
    const auto play = [&](GameManager& game) {
        game.InitGame(level);
        std::vector<std::int32_t> seen = TileIds(*game.GetLevelPlayDatas()[0]);
        auto& locator = game.GetDataLocatorForAutoTest();
        for (int tap = 0; tap < 5; ++tap) {
            // Open tiles are asked for before each tap, since the previous tap may have changed
            // them. Running out ends the loop early and shortens the result, which the comparison
            // would also show.
            const auto open = locator.LocateService<ITileDataService>()->GetHighlightNormalTiles();
            if (open.empty()) break;
            for (auto type : TypesOf(game.OnClickTile(open.front()).Actions))
                seen.push_back(static_cast<std::int32_t>(type));
            // The -1 closes each tap. Without it, the same actions split differently between two
            // taps would compare equal.
            seen.push_back(-1);
        }
        return seen;
    };
    auto& game = Game();
    const auto first = play(game);
    const auto again = play(game);
    // This manager has decoded nothing yet, so it gives the uncached answer. It takes the player
    // sources of the first game so that only the earlier starts differ.
    GameManager fresh(GameModels(), Corvane::Loading::PackagedTemplates(), game.GetPlayerSources());
    EXPECT_EQ(again, first);
    EXPECT_EQ(play(fresh), first);
}

TEST_F(GameTest, ThePartStatusFollowsWhatIsLeftTheTrayAndTheOpenTiles) {
    using Spec = std::vector<TileSpec>;
    struct Case {
        std::string why;
        Spec tiles;
        LevelType type;
        int taps;  // tiles tapped from the front of the list
        bool stageOne;
        PartStatus expected;
    };
    // There are eight tiles for seven taps. The eighth stays on the board, so the outcome comes
    // from the full tray and not from a cleared board.
    const Spec sevenKinds{{0, 0, 0, 1001}, {2, 0, 0, 1002},  {4, 0, 0, 1003},  {6, 0, 0, 1004},
                          {8, 0, 0, 1005}, {10, 0, 0, 1006}, {12, 0, 0, 1007}, {0, 4, 0, 1008}};
    // Once the first tile is gone, the only open tile is an automatic blocker over a normal tile.
    const Spec autoBlockersLeft{{0, 0, 0, 1001}, {4, 0, 0, 1002}, {4, 0, 1, 10020}};
    // The cases come in contrasting pairs: the full tray fails a normal level but counts as
    // success on a coin level, and the same blocked board is a disaster unless a tile is staged.
    // In the first case the skill tile 10 stays behind and the part still succeeds.
    const std::vector<Case> cases{
        {"only skill tiles left",
         {{0, 0, 0, 1001}, {2, 0, 0, 1001}, {4, 0, 0, 1001}, {6, 0, 0, 10}},
         LevelType::Normal,
         3,
         false,
         PartStatus::Success},
        {"seven without a triple", sevenKinds, LevelType::Normal, 7, false, PartStatus::Failed},
        {"seven on a coin level", sevenKinds, LevelType::Coin, 7, false, PartStatus::Success},
        {"only auto blockers open", autoBlockersLeft, LevelType::Normal, 1, false, PartStatus::Disaster},
        {"a staged tile is still to play", autoBlockersLeft, LevelType::Normal, 1, true, PartStatus::OnGoing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto& game = Start(c.tiles, c.type);
        // Staged after the start, which sets up the part's services, and before the taps, so the
        // status left by the last tap already takes the tile into account.
        if (c.stageOne)
            Data<IStageDataService>()->AddTile(std::make_shared<TileData>(0, 0, 0, 1009, GameModels()), -1);
        // Tiles are looked up by position at the moment of the tap, so the list order is the tap
        // order and a listed tile must be open when its turn comes.
        for (int i = 0; i < c.taps; ++i)
            game.OnClickTile(At(Board(), c.tiles[i].x, c.tiles[i].y, c.tiles[i].z));
        EXPECT_EQ(game.GetPartStatus(), c.expected);
        EXPECT_EQ(game.IsOnlySuccess(), c.type == LevelType::Coin);
    }
}

TEST_F(GameTest, ARevivedPartGoesOnOnlyWhenTheBoosterFreesTheTray) {
    auto& game = Start({{0, 0, 0, 1001},
                        {2, 0, 0, 1002},
                        {4, 0, 0, 1003},
                        {6, 0, 0, 1004},
                        {8, 0, 0, 1005},
                        {10, 0, 0, 1006},
                        {12, 0, 0, 1007},
                        {14, 0, 0, 1008}});
    // x runs 0, 2, ... 12, which is seven taps of seven kinds. The tile at x = 14 stays open, so a
    // tray with room gives the part something to go on with.
    for (std::int32_t x = 0; x < 14; x += 2) game.OnClickTile(At(Board(), x, 0, 0));
    ASSERT_EQ(game.GetPartStatus(), PartStatus::Failed);
    ASSERT_TRUE(game.IsBagFull());

    auto* revive = Game().GetViewService<IReviveViewService>();
    // Success here means that the revive was accepted, not that play resumes: it is counted, yet
    // it returns no actions and the tray stays full.
    auto result = revive->TryRevive(AssetEnum::bag_spring);
    EXPECT_TRUE(result.Success);
    EXPECT_EQ(result.ReviveProp, AssetEnum::bag_spring);
    EXPECT_TRUE(result.ActionModels.empty()) << "no booster is owned to free the tray";
    EXPECT_EQ(revive->GetReviveCount(), 1);
    EXPECT_EQ(game.GetPartStatus(), PartStatus::Failed) << "the pass's status update decides";

    // Made room by hand, the same revive lets play go on.
    auto* bag = Data<IBagDataService>();
    // Taking one tile out leaves six in the tray. The next revive works out the status again and
    // finds room, so the part goes on, and the counter reaches 2 because the fruitless revive
    // counted as well.
    bag->TryRemoveTileFromBag(bag->GetBagTiles().back());
    revive->TryRevive(AssetEnum::bag_spring);
    EXPECT_EQ(game.GetPartStatus(), PartStatus::OnGoing);
    EXPECT_EQ(revive->GetReviveCount(), 2);
}

TEST_F(GameTest, PartEndsAreDecidedOnTheStatusAlone) {
    struct Case {
        PartStatus status;
        bool next;
        PartEnd end;
    };
    // Whether another part follows matters only for Success in these rows. Disaster is paired with
    // a next part to show that a dead end does not skip ahead to it.
    for (const Case& c :
         {Case{PartStatus::OnGoing, true, PartEnd::Playing},
          Case{PartStatus::Success, true, PartEnd::NextPart}, Case{PartStatus::Success, false, PartEnd::Won},
          Case{PartStatus::Failed, false, PartEnd::OutOfSpace},
          Case{PartStatus::Disaster, true, PartEnd::DeadEnd}})
        EXPECT_EQ(PartEndHelper::Decide(c.status, c.next), c.end) << static_cast<int>(c.status);
    EXPECT_TRUE(PartEndHelper::IsLoss(PartEnd::DeadEnd));
    EXPECT_FALSE(PartEndHelper::IsLoss(PartEnd::NextPart));
}

TEST_F(GameTest, CoinsComeFromCoinTriplesAndCoinPrizes) {
    SetGameValues({{"bonus_level_coin_tile_value", "10"}});
    auto coin = [] { return std::make_shared<TileData>(0, 0, 0, 9000, GameModels()); };
    // Puts the given id at index 1 between two coin tiles, so a triple can hold coins at both ends
    // and still not count as a coin triple.
    auto triple = [&](std::int32_t middleId) {
        auto m = std::make_shared<BagMatchActionModel>();
        m->Match3Tiles = {coin(), std::make_shared<TileData>(0, 0, 0, middleId, GameModels()), coin()};
        return m;
    };
    auto prize = [](std::int32_t asset, std::int32_t count) {
        auto m = std::make_shared<AcquireAssetActionModel>();
        m->AssetId = asset;
        m->AssetCount = count;
        return m;
    };
    // Three coin tiles at 10 each make 30. The same ends around a 1001 make 0, since the value is
    // not summed tile by tile.
    EXPECT_EQ(LevelCoinHelper::CoinsOf({triple(9000)}), 30);
    EXPECT_EQ(LevelCoinHelper::CoinsOf({triple(1001)}), 0) << "the middle tile decides";
    // The prize of asset 100 adds its count, 30 + 2 = 32, while the five of asset 401 add nothing.
    EXPECT_EQ(LevelCoinHelper::CoinsOf({triple(9000), prize(100, 2), prize(401, 5)}), 32);

    auto& game = Start({{0, 0, 0, 1001}});
    // CollectCoins writes into the statistics passed to it. The level has just been started, so
    // the total is this one call's 30 + 1 = 31.
    LevelCoinHelper::CollectCoins({triple(9000), prize(100, 1)}, *game.LevelStatistics());
    EXPECT_EQ(game.LevelStatistics()->CoinCollectCount, 31);
}

TEST_F(GameTest, SandIceAndGrassKeepTheirTileFromTapsUntilTheyAreGone) {
    // The fifth number of a tile is an index into the debuff list at the end: x 0 gets 20000, x 2
    // gets 20001, x 4 gets 20002 and x 6 gets 21000. The tile at x 8 names none and serves as the
    // plain case.
    WriteTemplate(Record("d", 16, 4,
                         // The sand lies under a cover: open sand goes by itself when the part starts.
                         {{0, 0, 0, 1001, 0},
                          {0, 0, 1, 1002},
                          {2, 0, 0, 1001, 1},
                          {4, 0, 0, 1001, 2},
                          {6, 0, 0, 1001, 3},
                          {8, 0, 0, 1001}},
                         {20000, 20001, 20002, 21000}));
    auto& game = Game();
    game.InitGame(Level({{"d", "1|0|0|1"}}));
    std::vector<bool> answers;
    // Collects the answers for x 0, 2, 4, 6 and 8 in that order. The tile with 21000 answers like
    // the plain one, so having a debuff does not by itself block a tap.
    for (std::int32_t x = 0; x <= 8; x += 2)
        answers.push_back(TileTapRules::CanAnswerTap(*At(Board(), x, 0, 0)));
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, true}));

    // The rule reads the tile as it stands: nothing has to be refreshed once the ice is gone.
    auto ice = At(Board(), 2, 0, 0);
    // Removed directly on the tile, outside any game action. The rule and OnClickTile must both
    // accept it at once, which shows that neither relies on an answer stored when the part
    // started.
    ice->RemoveDebuff();
    EXPECT_TRUE(TileTapRules::CanAnswerTap(*ice));
    EXPECT_FALSE(game.OnClickTile(ice).Actions.empty());
}

}  // namespace gametest
