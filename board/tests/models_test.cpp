// The models: the packaged content loads with every field, a broken model file is an error
// naming it, and the store's rules for ids, skill sets and the tile table overlay; a set a game
// holds never changes.
#include <gtest/gtest.h>

#include "board/config/debuff_config_manager.h"
#include "board/config/model_reader.h"
#include "board/config/tile_config_manager.h"
#include "board/data/tile_type_values.h"
#include "board/tests/board_data_support.h"
#include "level/loading/packaged_model_source.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "testing/temp_dir.h"

namespace {

using namespace Corvane::Config;
using boardtest::BoardDataTest;
using Corvane::Data::TileTypeValues;
using corvane::testing::TempDir;

using ModelsTest = BoardDataTest;

TEST_F(ModelsTest, ThePackagedModelsLoadWithTheirFields) {
    const BoardModels& tiles = *Models();
    // A lower bound, so adding tile kinds to the content does not break the test; the ids 1001 to
    // 1030 are checked one by one.
    EXPECT_GE(tiles.GetNormalModels().size(), 30u);
    for (std::int32_t id = 1001; id <= 1030; ++id) EXPECT_TRUE(tiles.IsExist(id)) << id;
    EXPECT_TRUE(tiles.IsExist(TileTypeValues::NormalCoinId));
    EXPECT_EQ(tiles.GetTileModel(-10)->Icon, "Random");
    EXPECT_EQ(tiles.GetTileModel(-11)->Icon, "Random2");
    EXPECT_EQ(tiles.GetTileModel(-11)->TileType, TileModelSoNormal::RandomTileType);
    EXPECT_EQ(tiles.GetTileModel(1001)->Board, "tile_bg");

    // AsSkill and AsBlocker give null for a model of another kind, so each result is asserted
    // before its fields are read.
    const auto* magic = tiles.GetTileModel(TileTypeValues::MagicTileId)->AsSkill();
    ASSERT_TRUE(magic);
    EXPECT_EQ(magic->SkillType, SkillType::MagicTile);
    EXPECT_EQ(tiles.GetSkillModels().size(), 6u);

    const auto* box = tiles.GetTileModel(TileTypeValues::BlockerBoxId)->AsBlocker();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->TileType, TileModelSoNormal::BlockerTileType);
    EXPECT_EQ(box->StackLimit, StackLimit::Up);
    EXPECT_EQ(box->MatchCondition.MatchType, MatchType::Conditional);
    ASSERT_TRUE(box->MatchCondition.GetConditionTile());
    EXPECT_EQ(box->MatchCondition.GetConditionTile()->TileCount, 3);
    ASSERT_EQ(box->MatchOutput.PrizeTiles.size(), 1u);
    EXPECT_EQ(box->MatchOutput.PrizeTiles[0].ToArea, AreaEnum::CoreArea);
    EXPECT_EQ(box->StatusList.size(), 2u);
    for (std::int32_t id :
         {TileTypeValues::BlockerCoinId, TileTypeValues::BlockerStoneId, TileTypeValues::BlockerGlassBoxId}) {
        EXPECT_TRUE(tiles.GetTileModel(id)->AsBlocker()) << id;
    }
    // An unknown id throws and does not return null, so callers can use the returned model without
    // a check. The debuff lookup at the end follows the same rule.
    EXPECT_THROW(tiles.GetTileModel(4242), UnknownTileModel);

    const BoardModels& debuffs = *Models();
    EXPECT_EQ(debuffs.GetAllDebuffs().size(), 4u);
    EXPECT_EQ(debuffs.GetDebuffModel(TileTypeValues::DebuffIceId)->DispelType, DispelType::StateChange);
    EXPECT_EQ(debuffs.GetDebuffModel(TileTypeValues::DebuffIceId)->InitialState, 3);
    EXPECT_TRUE(debuffs.GetDebuffModel(TileTypeValues::DebuffGoldenShellId)->IsClickable());
    EXPECT_FALSE(debuffs.GetDebuffModel(TileTypeValues::DebuffSandId)->IsClickable());
    EXPECT_FALSE(debuffs.GetDebuffModel(TileTypeValues::DebuffGrassId)->IsClickable());
    // The argument is a state used as an index into a table of five counts. State 4 is the last
    // one; 5 and -1 fall outside and give no value instead of an error.
    EXPECT_EQ(debuffs.GetPrizeCount(4), 4);
    EXPECT_EQ(debuffs.GetPrizeCount(5), std::nullopt);
    EXPECT_EQ(debuffs.GetPrizeCount(-1), std::nullopt);
    EXPECT_THROW(debuffs.GetDebuffModel(20005), UnknownDebuffModel);
}

// One broken file: the text to read and a piece of the message it must cause. PrintTo makes a
// failing case show its name instead of the struct's raw bytes.
struct BrokenModelCase {
    const char* name;
    const char* json;
    const char* reason;
    friend void PrintTo(const BrokenModelCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenModelFileTest : public ::testing::TestWithParam<BrokenModelCase> {};

TEST_P(BrokenModelFileTest, IsAnErrorNamingTheFileAndThePlace) {
    try {
        // The path is just a label here, since the text is passed in directly. The error must
        // carry it unchanged so that a bad content file can be found.
        ModelReader::ReadBlockerModels(GetParam().json, "Blocker/broken.json");
        FAIL() << "no error";
    } catch (const ModelFormatError& e) {
        EXPECT_EQ(e.File(), "Blocker/broken.json");
        // Looks for a part of the message, so the wording around the place and the reason is free
        // to change.
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
}

// Each text has one fault, and the reason gives the path to it, with list indices counted from 0.
// 4294967296 is 2 to the power of 32; cut down to 32 bits it would become 0, so it has to be
// refused and not narrowed. The case name becomes part of the test name, so it may hold letters
// and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenModelFileTest,
    ::testing::Values(
        BrokenModelCase{"NotJson", "{\"Models\": [", "not JSON"},
        BrokenModelCase{"NoModels", "{}", "Models: missing"},
        BrokenModelCase{"UnknownField", "{\"Models\": [{\"TileId\": 10000, \"Colour\": 1}]}",
                        "Models[0].Colour: unknown field"},
        BrokenModelCase{"MissingId", "{\"Models\": [{\"Icon\": \"x\"}]}", "Models[0].TileId: missing"},
        BrokenModelCase{"WrongType", "{\"Models\": [{\"TileId\": \"10000\"}]}",
                        "Models[0].TileId: expected an integer"},
        BrokenModelCase{
            "UnknownEnum",
            "{\"Models\": [{\"TileId\": 10000, \"MatchCondition\": {\"MatchType\": \"Sometimes\"}}]}",
            "Models[0].MatchCondition.MatchType: unknown name \"Sometimes\""},
        BrokenModelCase{"BadSize", "{\"Models\": [{\"TileId\": 10000, \"Size\": [0, 1]}]}", "Models[0].Size"},
        BrokenModelCase{"HugeInteger", "{\"Models\": [{\"TileId\": 4294967296}]}", "integer out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first table has two counts and the second has five with a negative one, so length and sign
// are each refused on their own.
TEST(DebuffModelFileTest, ThePrizeTableNeedsFiveCountsThatAreNotNegative) {
    EXPECT_THROW(ModelReader::ReadDebuffModels("{\"PrizeCountsByState\": [1, 2], \"Models\": []}", "d.json"),
                 ModelFormatError);
    EXPECT_THROW(
        ModelReader::ReadDebuffModels("{\"PrizeCountsByState\": [1, 2, 3, 4, -1], \"Models\": []}", "d.json"),
        ModelFormatError);
    // The prize table may be left out altogether, which leaves it unset. Fields a model omits keep
    // their defaults, such as a size of 1 by 1.
    auto read = ModelReader::ReadDebuffModels(
        "{\"Models\": [{\"Id\": 20001, \"DispelType\": \"ToBag\", \"MatchOutput\": {\"PrizeAssets\": "
        "[{\"AssetId\": 100, \"AssetCount\": 2}]}}]}",
        "d.json");
    ASSERT_EQ(read.Models.size(), 1u);
    EXPECT_FALSE(read.PrizeCountsByState);
    EXPECT_EQ(read.Models[0]->Size, (Corvane::Vector2Int{1, 1}));
    EXPECT_EQ(read.Models[0]->MatchOutput.PrizeAssets[0].AssetCount, 2);
}

// A content folder of its own, so the store's rules can be seen with small files.
class ModelStoreTest : public BoardDataTest {
protected:
    // The base set-up runs first, so nothing it does can replace the content path chosen here. Id
    // 10010 is in both the normal and the blocker file on purpose, to show which one wins. The
    // Empty folder holds a text file, so the skill set exists but has no models.
    void SetUp() override {
        BoardDataTest::SetUp();
        content_.Write("TileConfigSo/Normal/a.json",
                       R"({"Models": [{"TileId": 1001, "Icon": "own_a"}, {"TileId": 1002, "Icon": "own_b"},
                                      {"TileId": 10010, "Icon": "normal_box"}]})");
        content_.Write("TileConfigSo/Blocker/b.json",
                       R"({"Models": [{"TileId": 10010, "Icon": "blocker_box"}]})");
        content_.Write("TileConfigSo/Skill/Duplicate1/s.json",
                       R"({"Models": [{"TileId": 10, "SkillType": "MagicTile"}]})");
        content_.Write("TileConfigSo/Skill/Empty/readme.txt", "no models here");
        engine::AppPaths::SetContentPath(content_.Path());
        Corvane::PackagedResources::SetBuiltContentPath(content_.Path());
    }
    TempDir content_;
};

// The blocker wins when the id is looked up, but the normal list still counts its own 10010, so
// its size stays at 3.
TEST_F(ModelStoreTest, ABlockerModelReplacesANormalOneWithTheSameId) {
    TileConfigManager tiles(std::make_shared<PackagedModelSource>());
    EXPECT_TRUE(tiles.GetTileModel(10010)->AsBlocker());
    EXPECT_EQ(tiles.GetTileModel(10010)->Icon, "blocker_box");
    EXPECT_EQ(tiles.GetNormalModels().size(), 3u);
}

// Changing the skill set replaces the old skill models and does not add to them, so id 10 is gone
// afterwards. Id -10 is in none of the files written here, because the random tiles do not come
// from the content folder.
TEST_F(ModelStoreTest, ASkillSetWithoutModelsLeavesNoSkillModels) {
    TileConfigManager tiles(std::make_shared<PackagedModelSource>());
    EXPECT_EQ(tiles.SkillSet(), "Duplicate1");
    EXPECT_TRUE(tiles.IsExist(10));
    tiles.UseSkillSet("Empty");
    EXPECT_EQ(tiles.SkillSet(), "Empty");
    EXPECT_FALSE(tiles.IsExist(10));
    EXPECT_TRUE(tiles.GetSkillModels().empty());
    EXPECT_TRUE(tiles.IsExist(-10));
}

// New files must be read in full before anything is replaced. After the throw, the set name and
// its models are still the old ones, so a failed change cannot leave a mix of two sets.
TEST_F(ModelStoreTest, ABrokenModelFileKeepsTheModelsAlreadyLoaded) {
    TileConfigManager tiles(std::make_shared<PackagedModelSource>());
    content_.Write("TileConfigSo/Skill/Broken/s.json",
                   R"({"Models": [{"TileId": 10, "SkillType": "Laser"}]})");
    EXPECT_THROW(tiles.UseSkillSet("Broken"), ModelFormatError);
    EXPECT_EQ(tiles.SkillSet(), "Duplicate1");
    EXPECT_TRUE(tiles.IsExist(10));
    // The good file beside it does not help: one unreadable file makes the whole reload fail, and
    // the three normal models from before remain.
    content_.Write("TileConfigSo/Normal/b.json", "{\"Models\": [");
    EXPECT_THROW(tiles.ReloadModels(), ModelFormatError);
    EXPECT_EQ(tiles.GetNormalModels().size(), 3u);
}

TEST_F(ModelStoreTest, TheTileTableGivesPicturesAndOnlyIconTypeZeroMakesABaseTile) {
    auto tables = CsvTableSource::Install();
    // The first three lines are the column names, the types and the notes; data starts on the
    // fourth. 1002 has icon type 2, so of the three rows just 1001 and 10010 become base tiles.
    tables->SetTableText("config_client_tile",
                         "TileId,Board,Icon,IconType\nint,string,string,int\n-,-,-,-\n"
                         "1001,table_board,table_a,0\n1002,table_board,table_b,2\n10010,table_board,box,0\n");
    TileConfigManager tiles(std::make_shared<PackagedModelSource>());
    EXPECT_TRUE(tiles.GetNormalBaseTileModels().empty()) << "no base tiles before the table";
    // Holds the set from before the table is joined in. The join has to build a new set, or the
    // pictures of a game already running would change under it.
    const auto before = tiles.Models();
    tiles.InitAfterBrindex();
    EXPECT_EQ(tiles.GetTileModel(1001)->Icon, "table_a");
    EXPECT_EQ(tiles.GetTileModel(1002)->Board, "table_board");
    EXPECT_EQ(tiles.GetTileModel(1002)->IconType, 2);
    ASSERT_EQ(tiles.GetNormalBaseTileModels().size(), 2u);
    EXPECT_EQ(tiles.GetNormalBaseTileModels()[0]->TileId, 1001);
    EXPECT_TRUE(tiles.GetTileModel(10010)->AsBlocker()) << "the blocker still wins over the normal model";
    EXPECT_EQ(before->GetTileModel(1001)->Icon, "own_a") << "a game's models stay as it started with them";

    // A new skill set and a reload keep the table's pictures.
    tiles.UseSkillSet("Empty");
    // Both calls read the model files again, where 1001 is still called own_a, so the table has to
    // be laid over the new models each time.
    EXPECT_EQ(tiles.GetTileModel(1001)->Icon, "table_a");
    tiles.ReloadModels();
    EXPECT_EQ(tiles.GetTileModel(1001)->Icon, "table_a");
    EXPECT_EQ(tiles.GetNormalBaseTileModels().size(), 2u);
}

TEST_F(ModelStoreTest, TheDebuffStoreReadsTheTileStoresCurrentSet) {
    // Written before the tile store is built, because that is when the content is read.
    content_.Write(
        "DebuffConfig/d.json",
        R"({"PrizeCountsByState": [1, 2, 3, 4, 5], "Models": [{"Id": 20001, "InitialState": 2}]})");
    TileConfigManager tiles(std::make_shared<PackagedModelSource>());
    // The debuff store is built on the tile store and loads nothing of its own here, so the tile
    // store must outlive it.
    DebuffConfigManager debuffs(tiles);
    EXPECT_EQ(debuffs.GetDebuffModel(20001)->InitialState, 2);
    // Counts are indexed from 0, so state 4 reads the fifth entry, which is 5.
    EXPECT_EQ(debuffs.GetPrizeCount(4), 5);
    EXPECT_THROW(debuffs.GetDebuffModel(20002), UnknownDebuffModel);
}

TEST(BoardModelsTest, AModelCanBeReplacedOnlyByOneOfItsKindAndId) {
    // Without a source there are no content files to read, so the set holds the random tiles but
    // none of the normal kinds such as 1001.
    const auto models = BoardModels::Load(nullptr, "Duplicate1");
    EXPECT_TRUE(models->IsExist(-10));
    EXPECT_FALSE(models->IsExist(1001));
    // Works on a copy, since models in a set are shared. WithTileModel returns another set with
    // the wider tile, and the first set still has the size 1 by 1.
    auto wide = std::make_shared<TileModelSoNormal>(*models->GetTileModel(-10));
    wide->Size = {2, 1};
    EXPECT_EQ(models->WithTileModel(wide)->GetTileModel(-10)->Size, (Corvane::Vector2Int{2, 1}));
    EXPECT_EQ(models->GetTileModel(-10)->Size, (Corvane::Vector2Int{1, 1}));
    // No model in this set has the id 10010, so there is nothing to replace. The call throws and
    // does not add the model.
    auto unknown = std::make_shared<TileModelSoBlocker>();
    unknown->TileId = 10010;
    EXPECT_THROW(models->WithTileModel(unknown), UnknownTileModel);
}

}  // namespace
