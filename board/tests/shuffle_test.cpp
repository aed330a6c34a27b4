// The shuffle: the rotation of every board tile, towers after it, the help rules and the help.
#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "board/core/level_random.h"
#include "board/tests/booster_test_support.h"

namespace boostertest {
namespace {

using Corvane::GamePlayer::Data::Handlers::Helper::ShuffleHelper;
using Corvane::GamePlayer::Data::Handlers::Prop::Shuffle::PropShuffleLogDataHelper;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::IStageDataService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileDataService;

using Place = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
// Returns a copy of the coordinates, so places noted before a shuffle do not follow the tiles when
// it moves them.
Place PlaceOf(const TileDataPtr& t) {
    return {t->X(), t->Y(), t->Z()};
}

// Every draw answers `draw`; the bounds asked for are kept.
class FixedDraws final : public Corvane::GamePlayer::Data::IServices::Game::ILevelRandom {
public:
    // Keeps a reference to the caller's list, so `asked` must outlive this object; the fixture
    // passes its own member.
    FixedDraws(std::int32_t draw, std::vector<std::int32_t>& asked) : draw_(draw), asked_(asked) {}
    std::int32_t GetRandom(std::int32_t max) override {
        asked_.push_back(max);
        return draw_;
    }

private:
    std::int32_t draw_;
    std::vector<std::int32_t>& asked_;
};

class ShuffleTest : public BoosterTest {
protected:
    // The shuffle draws from the level random of the part's locator.
    void Draws(std::int32_t draw) {
        // The tests call this after the board is started, so that the fake lands in the locator
        // the shuffle is then given. Bounds already in `asked_` stay there until a test clears it.
        Locator().RegisterService<Corvane::GamePlayer::Data::IServices::Game::ILevelRandom>(
            std::make_shared<FixedDraws>(draw, asked_));
    }
    static TileDataPtr Fresh(std::int32_t id) {
        return std::make_shared<TileData>(0, 0, 0, id, GameModels());
    }
    std::vector<std::int32_t> asked_;
};

TEST_F(ShuffleTest, TheRotationMovesEveryTileAndTheListKeepsItsOrderOfPlaces) {
    struct Case {
        std::size_t n;
        std::int32_t draw;
        std::size_t offset;
    };
    // The offset is the draw, except that 0 becomes 1. With n 6 and offset 3 the exchanges pair
    // 0-3, 1-4, 2-5 and then the same pairs again, so the expected order is the starting one; with
    // n 1 the one tile is exchanged with itself.
    for (const Case& c : {Case{5, 0, 1}, Case{5, 4, 4}, Case{5, 2, 2}, Case{6, 3, 3}, Case{1, 0, 1}}) {
        SCOPED_TRACE("n " + std::to_string(c.n) + " draw " + std::to_string(c.draw));
        const std::vector<std::int32_t> ids{A, B, C, D, E, A};
        StartRow(std::vector<std::int32_t>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(c.n)));
        const TileDataList before = Board().TileDatas();
        std::vector<Place> places;
        for (const auto& t : before) places.push_back(PlaceOf(t));
        // Meta k holds the tile standing at place k after each exchange.
        std::vector<std::size_t> holder(c.n);
        for (std::size_t k = 0; k < c.n; ++k) holder[k] = k;
        // The exchanges run one after another on the result of those before. For n 5 and offset 1
        // the holders go 1 0 2 3 4, 1 2 0 3 4, 1 2 3 0 4, 1 2 3 4 0 and end as 0 2 3 4 1, which is
        // not a plain turn by one.
        for (std::size_t i = 0; i < c.n; ++i) std::swap(holder[i], holder[(i + c.offset) % c.n]);

        Draws(c.draw);
        ShuffleHelper::Shuffle(Locator(), false);
        const auto& after = Board().TileDatas();
        ASSERT_EQ(after.size(), c.n);
        for (std::size_t k = 0; k < c.n; ++k) {
            // Pointers are compared, so in the row of six the two tiles of id A cannot pass for
            // one another.
            EXPECT_EQ(after[k], before[holder[k]]) << "place " << k;
            EXPECT_EQ(PlaceOf(after[k]), places[k]) << "place " << k;
        }
        EXPECT_EQ(asked_.front(), static_cast<std::int32_t>(c.n)) << "the offset is drawn first";
        // Without this the next case's front() would still be the bound of the first case.
        asked_.clear();
    }
}

TEST_F(ShuffleTest, ATileTakesTheTowerOfThePlaceItMovesTo) {
    Start(12, 4, {{0, 0, 0, A}, {0, 0, 1, B}, {4, 0, 0, C}, {6, 0, 0, D}, {8, 0, 0, E}}, {{0, 0, 0}});
    const auto tower = Board().GetTower(0, 0);
    ASSERT_NE(tower, nullptr);
    // Five places with offset 2 end holding tiles 1 0 4 2 3 by list index. No place keeps its own
    // tile, which is why A must be gone from 0, 0, 0 below.
    Draws(2);
    ShuffleHelper::Shuffle(Locator(), false);
    std::size_t onTower = 0;
    for (const auto& t : Board().TileDatas()) {
        const bool atTowerPlace = t->X() == 0 && t->Y() == 0;
        // Tiles away from the tower must carry none, so a tile that left it has to lose the link
        // just as the newcomer has to gain it.
        EXPECT_EQ(t->TowerData(), atTowerPlace ? tower : nullptr) << t->TileId();
        onTower += atTowerPlace;
    }
    EXPECT_EQ(onTower, 2u);
    EXPECT_NE(At(Board(), 0, 0, 0)->TileId(), A) << "the tower's tiles were exchanged too";
}

TEST_F(ShuffleTest, AnEmptyBoardDrawsOnlyTheHelpAndStillReports) {
    StartRow({A, B, C});
    // Walks a copy, because the removal takes tiles out of the list being walked.
    for (const auto& t : TileDataList(Board().TileDatas()))
        Data<ITileDataService>()->RemoveTilesFromLevelPlayData(t);
    ASSERT_TRUE(Board().TileDatas().empty());
    Draws(0);
    ShuffleHelper::Shuffle(Locator(), true);
    // A lone bound of 100: with no tile left the offset is not drawn, yet the help is, and draw 0
    // is enough for status 1 although there is nothing to move.
    EXPECT_EQ(asked_, std::vector<std::int32_t>{100});
    ASSERT_EQ(facts_->events.size(), 1u);
    EXPECT_EQ(facts_->events[0].first, "use_shuffle");
    EXPECT_EQ(facts_->Param(0, "surface_normal_tile_count"), "0");
    EXPECT_EQ(facts_->Param(0, "shuffle_help_status"), "1");
}

TEST_F(ShuffleTest, TheWantedTileIsTheLastOfTheListWithTheTraysPairOrFirstId) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> tray;
        std::int32_t wanted;  // 0: none
    };
    const Case cases[] = {
        {"a pair wins", {B, A, A}, A},
        {"no pair: the first id", {A, B, C}, A},
        {"the pair after a single", {B, C, C}, C},
        {"empty tray", {}, 0},
        {"an id the list lacks", {E}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow({D});
        for (auto id : c.tray) Data<IBagDataService>()->AddTileToBag(Fresh(id));
        // A stands at 0 and 2, C at 1 and 3, so the answer must be index 2 or 3: the last tile of
        // the wanted id, told from its twin by pointer.
        const TileDataList list{Fresh(A), Fresh(C), Fresh(A), Fresh(C), Fresh(D)};
        const TileDataPtr got = ShuffleHelper::GetSelectData(list, Locator());
        if (c.wanted == 0) {
            EXPECT_EQ(got, nullptr);
        } else {
            EXPECT_EQ(got, c.wanted == A ? list[2] : list[3]);
        }
    }
    EXPECT_EQ(ShuffleHelper::GetSelectData({}, Locator()), nullptr);
}

TEST_F(ShuffleTest, HelpBringsTheWantedTileToTheFirstOpenNormalTile) {
    StartRow({A, B, C, D});
    const TileDataList open = Data<ITileDataService>()->GetHighlightNormalTiles();
    ASSERT_EQ(open.size(), 4u);
    const TileDataPtr first = open.front(), wanted = open.back();
    // One tray tile makes no pair, so its id is the wanted one. The ids of the row differ, hence
    // the last open tile is the one match in the list.
    Data<IBagDataService>()->AddTileToBag(Fresh(wanted->TileId()));
    const Place firstPlace = PlaceOf(first), wantedPlace = PlaceOf(wanted);
    ShuffleHelper::HelpStrategy(Board().TileDatas(), Locator());
    EXPECT_EQ(PlaceOf(wanted), firstPlace);
    EXPECT_EQ(PlaceOf(first), wantedPlace);
}

TEST_F(ShuffleTest, WithoutABoardTileTheHelpMovesTheWantedStagingTileToItsColumnsEnd) {
    StartRow({D});
    Data<IBagDataService>()->AddTileToBag(Fresh(A));
    auto* stage = Data<IStageDataService>();
    const TileDataPtr a1 = Fresh(A), a2 = Fresh(A), b = Fresh(B), c = Fresh(C);
    stage->AddTile(b, 0);
    stage->AddTile(a1, 1);
    stage->AddTile(a2, 1);
    stage->AddTile(c, 1);
    // The list passed in is empty, though the board itself holds D, so the help turns to staging.
    // Column 1 goes from a1, a2, c to a1, c, a2; column 0 holds no A and stays.
    ShuffleHelper::HelpStrategy({}, Locator());
    EXPECT_EQ(*stage->GetStagingTiles()[0], TileDataList{b});
    EXPECT_EQ(*stage->GetStagingTiles()[1], (TileDataList{a1, c, a2})) << "the last A of the column moves";

    // An empty tray wants nothing: the help changes nothing.
    Data<IBagDataService>()->TryRemoveTileFromBag(Data<IBagDataService>()->GetBagTiles().front());
    ShuffleHelper::HelpStrategy({}, Locator());
    EXPECT_EQ(*stage->GetStagingTiles()[1], (TileDataList{a1, c, a2}));
}

TEST_F(ShuffleTest, TheFirstShufflesLuckyValue) {
    const std::string nine100 = "100|100|100|100|100|100|100|100|100";
    struct Case {
        const char* name;
        std::size_t taps;
        std::string progress, bag, use;
        std::int32_t cost, costParam, useTimes, draw, lucky;
        bool help;
        std::size_t fatals;
    };
    // The value multiplies the percentages picked by progress, tray count and use number: 50, 100
    // and 50 give 25, and 25 helps at draw 25 but not at 26. After three of four taps progress
    // picks 90 and the tray count 3 picks the element 40, giving 36. A tray count past its list
    // counts as 100 and logs one message.
    const Case cases[] = {
        {"nothing configured", 0, "", "", "", 0, 0, 1, 99, 100, true, 2},
        {"first use term", 0, "50|80|90", nine100, "50|100|100", 0, 0, 1, 25, 25, true, 0},
        {"just above the chance", 0, "50|80|90", nine100, "50|100|100", 0, 0, 1, 26, 25, false, 0},
        {"second use", 0, "50|80|90", nine100, "50|70|100", 0, 0, 2, 0, 35, true, 0},
        {"a fourth use past the list", 0, "50|80|90", nine100, "50|70|100", 0, 0, 4, 0, 50, true, 0},
        {"cost term", 0, "50|80|90", nine100, "", 50, 10, 1, 0, 52, true, 0},
        {"late progress and the tray's element", 3, "50|80|90", "100|100|100|40|100|100|100|100|100", "", 0,
         0, 1, 0, 36, true, 0},
        {"a short tray list", 0, "50|80|90", "100|100", "", 0, 0, 1, 0, 50, true, 1},
        {"capped", 0, "100|100|100", nine100, "300", 0, 0, 1, 99, 100, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> values;
        if (!c.progress.empty()) values.emplace_back("shuffle_game_progress_param", c.progress);
        if (!c.bag.empty()) values.emplace_back("shuffle_bag_tile_param", c.bag);
        if (!c.use.empty()) values.emplace_back("shuffle_first_n_use_param", c.use);
        if (c.costParam) values.emplace_back("shuffle_cost_param", std::to_string(c.costParam));
        SetGameValues(values);
        facts_->levelCost = c.cost;
        StartRow({A, B, C, D});
        for (std::size_t i = 0; i < c.taps; ++i) Tap(i);
        // Set after StartRow, because starting a level puts the count back to 0. The log is
        // cleared late too: the messages counted below must come from IsHelp alone.
        facts_->shuffleTimes = c.useTimes;
        logged_.clear();
        Draws(c.draw);
        EXPECT_EQ(ShuffleHelper::IsHelp(Locator()), c.help);
        EXPECT_EQ(PropShuffleLogDataHelper::LuckyValue(), c.lucky);
        EXPECT_EQ(PropShuffleLogDataHelper::HelpStatus(), c.help ? 1 : 0);
        EXPECT_EQ(Fatals("is wrong").size(), c.fatals);
    }
}

TEST_F(ShuffleTest, TheNewShufflesRate) {
    struct Case {
        std::string base;
        std::int32_t useTimes, draw, rate;
        bool help;
    };
    // A draw equal to the rate still helps: 80 against 80 does, 81 does not. A third use lifts the
    // rate from 80 to 100, and so does a base of 95.
    for (const Case& c : {Case{"", 1, 80, 80, true}, Case{"", 1, 81, 80, false}, Case{"", 3, 99, 100, true},
                          Case{"95", 1, 99, 100, true}}) {
        SCOPED_TRACE("base " + c.base + " uses " + std::to_string(c.useTimes));
        SetGameValues(c.base.empty() ? std::vector<std::pair<std::string, std::string>>{}
                                     : std::vector<std::pair<std::string, std::string>>{
                                           {"new_shuffle_basic_help_rate", c.base}});
        StartRow({A, B, C, D});
        Tap(0);
        Tap(1);  // progress 50, two tray tiles
        facts_->shuffleTimes = c.useTimes;
        Draws(c.draw);
        EXPECT_EQ(ShuffleHelper::IsHelpNew(Locator()), c.help);
        EXPECT_EQ(PropShuffleLogDataHelper::LuckyValue(), c.rate);
    }
}

TEST_F(ShuffleTest, EachShuffleOfALevelCountsAndReadsItsOwnUseTerm) {
    SetGameValues({{"shuffle_game_progress_param", "100|100|100"},
                   {"shuffle_bag_tile_param", "100|100|100|100|100|100|100|100|100"},
                   {"shuffle_first_n_use_param", "10|20"}});
    facts_->shuffleTimes = 7;
    auto& game = StartRow({A, B, C, D});
    EXPECT_EQ(facts_->shuffleTimes, 0) << "a level starts its count again";
    Draws(0);
    const auto first = game.OnPropClick(AssetEnum::shuffle);
    EXPECT_EQ(TypesOf(first.Actions).front(), TileActionType::Prop);
    // Progress and tray count give 100 each, so the value is the use term itself. It is read
    // between the two shuffles because the second overwrites it.
    EXPECT_EQ(PropShuffleLogDataHelper::LuckyValue(), 10);
    game.OnPropClick(AssetEnum::shuffle);
    EXPECT_EQ(PropShuffleLogDataHelper::LuckyValue(), 20);
    EXPECT_EQ(facts_->shuffleTimes, 2);
    EXPECT_EQ(asked_, (std::vector<std::int32_t>{4, 100, 4, 100})) << "offset, then help, per shuffle";
}

}  // namespace
}  // namespace boostertest
