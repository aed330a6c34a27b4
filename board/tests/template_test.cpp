// The template file: its bytes, the checks that keep a damaged or hostile file from becoming a
// board, where templates are found, and the record of an editor board.
#include <gtest/gtest.h>

#include <map>

#include "board/data/data_persist_helper.h"
#include "board/data/level_editor_data.h"
#include "board/data/level_template.pb.h"
#include "board/data/level_template_codec.h"
#include "board/data/tile_type_values.h"
#include "board/tests/board_data_support.h"
#include "level/loading/level_template_files.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

using namespace Corvane::Data;
using namespace Corvane::Persist;
using boardtest::BoardDataTest;
using corvane::testing::TempDir;

// A small valid template: three tiles, one tower, two debuffs.
Pb::LevelSaveData SmallTemplate() {
    Pb::LevelSaveData pb;
    pb.set_version(3);
    pb.set_templateid("small");
    pb.set_duplicateid("dup");
    pb.set_levelwidth(8);
    pb.set_levelheight(6);
    // Returns the new tile so that the caller can add a debuff index. A tile whose index is never
    // set leaves the field absent, which is different from index 0.
    auto addTile = [&](int x, int y, int z, int id) {
        auto* t = pb.add_leveldata();
        t->set_x(x);
        t->set_y(y);
        t->set_z(z);
        t->set_tileid(id);
        return t;
    };
    // The tile at (1, 1) on layer 1 overlaps the one at (0, 0) by one unit each way and so covers
    // it. The third tile sits in the far corner: 6 + 2 = 8 and 4 + 2 = 6 fill the 8 x 6 board
    // exactly.
    addTile(0, 0, 0, 1001)->set_debuffdataindex(0);
    addTile(1, 1, 1, TileTypeValues::RandomIdA);
    addTile(6, 4, 0, 1002)->set_debuffdataindex(1);
    // The tower stands on the same X and Y as the third tile, which is how the built board comes
    // to link the two.
    auto* tower = pb.add_stackdata();
    tower->set_x(6);
    tower->set_y(4);
    tower->set_direction(TileTowerData::DirectionRight);
    pb.add_debuffdatas()->set_debuffid(TileTypeValues::DebuffIceId);
    pb.add_debuffdatas()->set_debuffid(TileTypeValues::DebuffSandId);
    return pb;
}

using TemplateTest = BoardDataTest;

// Goes from bytes to record and back to bytes, then builds a board from the same bytes to see that
// indexes and positions have become links between objects.
TEST_F(TemplateTest, ARecordSurvivesItsBytesAndAMissingDebuffIndexReadsAsNone) {
    std::string bytes = SmallTemplate().SerializeAsString();
    LevelSaveData record = LevelTemplateCodec::Decode(bytes, Models());
    EXPECT_EQ(record.Version, 3);
    EXPECT_EQ(record.TemplateId, "small");
    EXPECT_EQ(record.DuplicateId, "dup");
    ASSERT_EQ(record.LevelData.size(), 3u);
    EXPECT_EQ(record.LevelData[0]->DebuffDataIndex(), 0);
    // The second tile has no index in the bytes. Reading it as 0 would wrongly give it the first
    // debuff.
    EXPECT_EQ(record.LevelData[1]->DebuffDataIndex(), TileData::NoDebuffDataIndex);
    EXPECT_EQ(record.LevelData[1]->TileId(), TileTypeValues::RandomIdA);
    ASSERT_EQ(record.StackData.size(), 1u);
    EXPECT_EQ(record.StackData[0]->Direction(), TileTowerData::DirectionRight);
    ASSERT_EQ(record.DebuffDatas.size(), 2u);

    Pb::LevelSaveData again;
    ASSERT_TRUE(again.ParseFromString(LevelTemplateCodec::Encode(record)));
    // Comparing whole byte strings also catches a field that the record drops or that Encode adds,
    // which the single checks above could miss.
    EXPECT_EQ(again.SerializeAsString(), bytes);
    EXPECT_FALSE(again.leveldata(1).has_debuffdataindex());
    EXPECT_TRUE(again.leveldata(0).has_x());  // zeros are written too

    auto board = DataPersistHelper::LevelPlayDataWithBytes(bytes, Models());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->TemplateId(), "small");
    // Pointers are compared here: the tile must hold the very debuff object in the board's list,
    // not an equal copy.
    EXPECT_EQ(board->TileDatas()[0]->GetDebuffData(), board->DebuffDatas()[0]);
    EXPECT_EQ(board->TileDatas()[2]->TowerData(), board->GetTower(6, 4));
    EXPECT_TRUE(board->TileDatas()[0]->HasCover());
}

// No tiles means a null result and no exception. Empty bytes take the same way, because they parse
// as a message with no fields set.
TEST_F(TemplateTest, ARecordWithoutTilesGivesNoBoard) {
    Pb::LevelSaveData pb = SmallTemplate();
    pb.clear_leveldata();
    EXPECT_FALSE(DataPersistHelper::LevelPlayDataWithBytes(pb.SerializeAsString(), Models(), "empty"));
    EXPECT_FALSE(DataPersistHelper::LevelPlayDataWithBytes("", Models(), "empty"));
}

// One way to spoil the small template. damage is a plain function pointer, so the lambdas below
// cannot capture anything, and reason need only be a part of the error's text. PrintTo lets a
// failure show the case name.
struct HostileCase {
    const char* name;
    void (*damage)(Pb::LevelSaveData&);
    const char* reason;
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

class HostileTemplateTest : public BoardDataTest, public ::testing::WithParamInterface<HostileCase> {};

// Each case starts from a fresh valid template and makes one kind of change, so the reason found
// in the error must come from that change.
TEST_P(HostileTemplateTest, IsAnErrorNamingTheTemplateAndBuildsNothing) {
    Pb::LevelSaveData pb = SmallTemplate();
    GetParam().damage(pb);
    std::string bytes = pb.SerializeAsString();
    try {
        DataPersistHelper::LevelPlayDataWithBytes(bytes, Models(), "hostile");
        FAIL() << "no error";
    } catch (const LevelTemplateError& e) {
        EXPECT_EQ(e.TemplateName(), "hostile");
        EXPECT_NE(e.Reason().find(GetParam().reason), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("'hostile'"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileTemplateTest,
    ::testing::Values(
        HostileCase{"TileBeyondTheRightEdge", [](Pb::LevelSaveData& p) { p.mutable_leveldata(2)->set_x(8); },
                    "tile 2 at (8, 4) lies outside the 8 x 6 board"},
        HostileCase{"NegativePosition", [](Pb::LevelSaveData& p) { p.mutable_leveldata(0)->set_y(-1); },
                    "tile 0 at (0, -1) lies outside"},
        HostileCase{"HugePosition", [](Pb::LevelSaveData& p) { p.mutable_leveldata(1)->set_x(2147483647); },
                    "lies outside"},
        HostileCase{"NegativeLayer", [](Pb::LevelSaveData& p) { p.mutable_leveldata(1)->set_z(-3); },
                    "tile 1 has the layer -3"},
        HostileCase{"UnknownTileId", [](Pb::LevelSaveData& p) { p.mutable_leveldata(1)->set_tileid(4242); },
                    "tile 1 has the unknown tile id 4242"},
        HostileCase{"DebuffIndexPastTheList",
                    [](Pb::LevelSaveData& p) { p.mutable_leveldata(1)->set_debuffdataindex(2); },
                    "tile 1 has the debuff index 2 but the template has 2 debuffs"},
        HostileCase{"NegativeDebuffIndex",
                    [](Pb::LevelSaveData& p) { p.mutable_leveldata(1)->set_debuffdataindex(-7); },
                    "debuff index -7"},
        HostileCase{"UnknownDebuffId",
                    [](Pb::LevelSaveData& p) { p.mutable_debuffdatas(1)->set_debuffid(29999); },
                    "debuff 1 has the unknown debuff id 29999"},
        HostileCase{"TowerOutside", [](Pb::LevelSaveData& p) { p.mutable_stackdata(0)->set_y(6); },
                    "tower 0 at (6, 6) lies outside"},
        HostileCase{"TowerDirection", [](Pb::LevelSaveData& p) { p.mutable_stackdata(0)->set_direction(9); },
                    "unknown direction 9"},
        HostileCase{"TooManyTiles",
                    [](Pb::LevelSaveData& p) {
                        // These tiles come on top of the three already there, which is why the
                        // message says 20003: the limit is 20000. Each has a known id and a
                        // default position of (0, 0, 0), so the count is what is wrong with them.
                        for (int i = 0; i < LevelTemplateCodec::MaxTileCount; ++i)
                            p.add_leveldata()->set_tileid(1001);
                    },
                    "20003 tiles"},
        HostileCase{"HugeBoard", [](Pb::LevelSaveData& p) { p.set_levelwidth(100000); },
                    "board size 100000 x 6"},
        HostileCase{"NegativeBoard", [](Pb::LevelSaveData& p) { p.set_levelheight(-2); },
                    "board size 8 x -2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A cut that falls between two fields still parses as a shorter message, so success is allowed. An
// exception of another type is not caught here and fails the test.
TEST_F(TemplateTest, EveryCutOfAGoodTemplateDecodesOrIsATemplateError) {
    std::string bytes = SmallTemplate().SerializeAsString();
    int errors = 0;
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        try {
            DataPersistHelper::LevelPlayDataWithBytes(std::string_view(bytes).substr(0, n), Models(), "cut");
        } catch (const LevelTemplateError& e) {
            EXPECT_EQ(e.TemplateName(), "cut");
            ++errors;
        }
    }
    // Without this the loop would also pass if no cut were ever refused.
    EXPECT_GT(errors, 0);
    std::string damaged = bytes;
    // One byte in the middle is overwritten and the end gets a field whose length is unfinished:
    // both 0xff bytes have the top bit set, which in a varint announces a further byte.
    damaged[damaged.size() / 2] = '\xff';
    damaged += "\x0a\xff\xff";
    EXPECT_THROW(DataPersistHelper::LevelPlayDataWithBytes(damaged, Models(), "damaged"), LevelTemplateError);
}

// Gives each test two directories of its own, one for packaged content and one for downloaded
// data, and points the loader at them. A test writes its files first and then loads by template
// id.
class TemplatePlacesTest : public BoardDataTest {
protected:
    // The paths are set after the base set-up, so they are the ones in force when the test body
    // starts.
    void SetUp() override {
        BoardDataTest::SetUp();
        Corvane::PackagedResources::SetBuiltContentPath(packaged_.Path());
        engine::AppPaths::SetDataPath(data_.Path());
    }
    // The data path is cleared while data_ still exists, since members are destroyed only after
    // TearDown.
    void TearDown() override {
        engine::AppPaths::SetDataPath({});
        BoardDataTest::TearDown();
    }
    // The version serves as a marker: the files are otherwise equal, so the version of a loaded
    // board tells which of them was read.
    static std::string Bytes(int version) {
        Pb::LevelSaveData pb = SmallTemplate();
        pb.set_version(version);
        return pb.SerializeAsString();
    }

    TempDir packaged_;
    TempDir data_;
};

TEST_F(TemplatePlacesTest, APackagedTemplateComesBeforeADownloadedOne) {
    // "twice" lies in both places, as version 2 in the data directory and version 1 in the
    // package, so a result of 1 shows that the package wins. "downloaded" lies only in the data
    // directory and shows the fallback.
    data_.Write("CorvaneLevelData/twice_m.bytes", Bytes(2));
    data_.Write("CorvaneLevelData/downloaded_m.bytes", Bytes(2));
    packaged_.Write("CorvaneLevelData/twice_m.bytes", Bytes(1));
    EXPECT_EQ(LevelTemplateFiles::LoadTileLevelPlayData("twice", Models())->Version(), 1);
    EXPECT_EQ(LevelTemplateFiles::LoadTileLevelPlayData("downloaded", Models())->Version(), 2);
    EXPECT_EQ(LevelTemplateFiles::GetDiskFullPathWithTemplateId("x"),
              data_.Path() / "CorvaneLevelData" / "x_m.bytes");
    EXPECT_EQ(LevelTemplateFiles::GetResourcesRelativePathWithTemplateId("x"), "CorvaneLevelData/x_m");
    auto editor = LevelTemplateFiles::LoadTileLevelEditorDataFromResources("twice", Models());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->TileDatas().size(), 3u);
    // The editor's loader reads packaged resources only, so a template that exists just in the
    // data directory gives none.
    EXPECT_FALSE(LevelTemplateFiles::LoadTileLevelEditorDataFromResources("downloaded", Models()));
}

TEST_F(TemplatePlacesTest, AMissingTemplateIsNoneWithALogLineNamingIt) {
    // The capture has to exist before the load, or the error line would be missed.
    corvane::testing::LogCapture log;
    EXPECT_FALSE(LevelTemplateFiles::LoadTileLevelPlayData("absent", Models()));
    ASSERT_EQ(log.Count(engine::LogType::Error), 1u);
    // The capture may also hold entries of other types, so the message is checked on the error
    // entry alone.
    for (const auto& e : log.Entries()) {
        if (e.type == engine::LogType::Error) {
            EXPECT_EQ(e.message, "关卡文件不存在：  templateId: absent");
        }
    }
}

TEST_F(TemplatePlacesTest, ABrokenFileAndAnIdThatIsAPathAreErrorsNamingTheTemplate) {
    packaged_.Write("CorvaneLevelData/broken_m.bytes", Bytes(1).substr(0, 20));
    EXPECT_THROW(LevelTemplateFiles::LoadTileLevelPlayData("broken", Models()), LevelTemplateError);
    // This valid file lies one level above the template folder, just where "../secret" would lead
    // if the id were joined to the path unchanged. A missing template gives none without an
    // exception, so the errors expected below must come from the id itself.
    data_.Write("secret_m.bytes", Bytes(1));
    for (std::string id : {"../secret", "", "..", "a/b"}) {
        try {
            LevelTemplateFiles::LoadTileLevelPlayData(id, Models());
            ADD_FAILURE() << "no error for " << id;
        } catch (const LevelTemplateError& e) {
            EXPECT_EQ(e.TemplateName(), id);
        }
    }
}

// One file content that cannot become a board. bytes is a function, so the content is built only
// when its test runs.
struct UnusableFileCase {
    const char* name;
    std::string (*bytes)();
    const char* problem;  // completes "level template file <path> ..."
    friend void PrintTo(const UnusableFileCase& c, std::ostream* out) { *out << c.name; }
};

class UnusableTemplateFileTest : public TemplatePlacesTest,
                                 public ::testing::WithParamInterface<UnusableFileCase> {};

// Loading by id is stricter than decoding bytes: an empty file or one without tiles is an error
// here, where LevelPlayDataWithBytes returns null. The error also carries the path of the file.
TEST_P(UnusableTemplateFileTest, IsAnErrorSayingWhatIsWrongWithWhichFile) {
    packaged_.Write("CorvaneLevelData/odd_m.bytes", GetParam().bytes());
    const auto file = packaged_.Path() / "CorvaneLevelData" / "odd_m.bytes";
    try {
        LevelTemplateFiles::LoadTileLevelPlayData("odd", Models());
        FAIL() << "no error";
    } catch (const LevelTemplateError& e) {
        EXPECT_EQ(e.TemplateName(), "odd");
        EXPECT_EQ(e.File(), file);
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // message begins with this text. Whatever follows it is left open.
        EXPECT_EQ(
            std::string(e.what()).rfind("level template file " + file.string() + " " + GetParam().problem, 0),
            0u)
            << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableTemplateFileTest,
    ::testing::Values(UnusableFileCase{"Empty", [] { return std::string(); }, "is empty"},
                      UnusableFileCase{"WithoutTiles",
                                       [] {
                                           // These bytes parse without trouble; only the tile list
                                           // is empty, which keeps this case apart from the cut
                                           // one.
                                           Pb::LevelSaveData pb = SmallTemplate();
                                           pb.clear_leveldata();
                                           return pb.SerializeAsString();
                                       },
                                       "holds no tiles"},
                      UnusableFileCase{"Cut",
                                       [] { return SmallTemplate().SerializeAsString().substr(0, 20); },
                                       "is broken: the bytes do not decode"}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds a board in the editor, trims it to a record, and then takes the record through its bytes
// to a playable board.
TEST_F(TemplateTest, TheRecordOfAnEditorBoardListsTilesByLayerThenRowThenColumn) {
    auto editor = LevelEditorData::CreateNew(5, "edited", 10, 10, Models());
    editor->AddTileTowerData({6, 2}, TileTowerData::DirectionUp);
    editor->AddTileTowerData({2, 6}, TileTowerData::DirectionDown);
    // The cells are given out of order so that the sorting shows. (5, 5) comes after (4, 4) and
    // overlaps it by one unit, so that tile lands on layer 1 and ends up last in the record.
    for (auto cell : {Corvane::Vector2Int{4, 4}, {0, 4}, {4, 0}, {5, 5}, {0, 0}}) {
        ASSERT_TRUE(editor->AddTileIdToPosition(cell, 1003));
    }
    LevelSaveData record = DataPersistHelper::TrimData(*editor);
    std::vector<std::tuple<int, int, int>> order;
    // The tuple is built as Z, Y, X so that it reads in the order of the sort: (4, 0) becomes {0,
    // 0, 4} and comes before (0, 4), which becomes {0, 4, 0}.
    for (const auto& t : record.LevelData) order.emplace_back(t->Z(), t->Y(), t->X());
    EXPECT_EQ(order, (std::vector<std::tuple<int, int, int>>{
                         {0, 0, 0}, {0, 0, 4}, {0, 4, 0}, {0, 4, 4}, {1, 5, 5}}));
    ASSERT_EQ(record.StackData.size(), 2u);
    // Towers do not follow the tiles' order. By row, the tower at (6, 2) would come first, yet the
    // one at (2, 6) does, although it was added second.
    EXPECT_EQ(record.StackData[0]->X(), 2);
    EXPECT_EQ(record.TemplateId, "edited");
    EXPECT_TRUE(record.DuplicateId.empty());
    EXPECT_FALSE(DataPersistHelper::SaveTileLevelEditorData(editor.get()));

    auto board = DataPersistHelper::LevelPlayDataWithBytes(LevelTemplateCodec::Encode(record), Models());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->TileDatas().size(), 5u);
    // The 5 passed to CreateNew has come through both the record and the bytes.
    EXPECT_EQ(board->Version(), 5);
}

}  // namespace
