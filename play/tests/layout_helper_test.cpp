// The board layout's figures for boards of several sizes, with and without downward towers, and
// the place of tiles in towers.
#include "play/board_view/layout_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/config/board_models.h"
#include "board/data/data_persist_helper.h"
#include "board/data/level_play_data.h"
#include "engine/app_paths.h"
#include "level/loading/packaged_model_source.h"
#include "testing/files.h"

namespace {

using Corvane::Data::LevelPlayData;
using Corvane::Data::TileData;
using Corvane::Data::TileTowerData;
using Corvane::GamePlayer::View::CorePlay::Layout::LayoutHelper;
using Corvane::GamePlayer::View::CorePlay::Layout::LayoutInfo;

struct Cell {
    int x, y, z;
};

// One part: the tiles (anchors only matter), an optional downward tower and the board area.
struct LayoutCase {
    std::string name;
    std::vector<Cell> tiles;
    int towerX = -1, towerY = -1, towerTiles = 0;
    engine::ui::Vector2 area;
    // Expected figures, worked out from the rules by hand.
    int width, height;
    float centerX, centerY;
    float levelWidth;  // of the area actually used
    float centerShift;
};

std::unique_ptr<LevelPlayData> Part(const Corvane::Config::BoardModelsPtr& models, const LayoutCase& c) {
    auto part = std::make_unique<LevelPlayData>(
        1, c.name, 30, 30, Corvane::Data::DebuffDataList{}, Corvane::Data::TileDataList{},
        Corvane::Data::GridArray(31, 31), Corvane::Data::TowerArray(30, 30), models);
    if (c.towerX >= 0) part->AddTileTowerData({c.towerX, c.towerY}, TileTowerData::DirectionDown);
    for (const auto& t : c.tiles) part->AddTileData(std::make_shared<TileData>(t.x, t.y, t.z, -10, models));
    for (int z = 0; z < c.towerTiles; ++z)
        part->AddTileData(std::make_shared<TileData>(c.towerX, c.towerY, z, -10, models));
    return part;
}

// g: the cell size before any shrink; the tower needs g (Y + 1) + 0.2 g n.
const std::vector<LayoutCase>& Cases() {
    static const std::vector<LayoutCase> cases{
        // 10 x 10 cells lays out as 14 x 16; 0.786 x 16 + 0.32 fits 14.
        {"SmallGridClampsUp", {{0, 0, 0}, {8, 8, 0}}, -1, -1, 0, {11, 14}, 14, 16, 5, 5, 11, 0},
        // 22 cells wide, beyond the widest grid of 18, lays out all its 22.
        {"WideGridKeepsItsSpan", {{0, 0, 0}, {20, 14, 0}}, -1, -1, 0, {11, 14}, 22, 16, 11, 8, 11, 0},
        // 19 wide: 9 cells left of the middle line and 10 right of it, so 20; 23 high: 24.
        {"OddWideAndTallGrid", {{0, 0, 0}, {17, 21, 0}}, -1, -1, 0, {20, 48}, 20, 24, 9, 11, 20, 0},
        // MinX 3, MaxX 8: span 7, centre 3 + 3. MinY 2, MaxY 17: span 17, centre 2 + 8, with 8
        // cells below and 9 above it, so 18 high; 0.786 x 18 + 0.32 over 14 shrinks the width.
        {"OddHalves",
         {{3, 2, 0}, {8, 17, 0}},
         -1,
         -1,
         0,
         {11, 14},
         14,
         18,
         6,
         10,
         11 * 14 / (11 / 14.0f * 18 + 0.32f),
         0},
        // g = 1: 16.32 over a 10 high area shrinks the width by 10 / 16.32.
        {"TallNeedShrinksWidth",
         {{0, 0, 0}, {12, 14, 0}},
         -1,
         -1,
         0,
         {14, 10},
         14,
         16,
         7,
         8,
         14 * 10 / 16.32f,
         0},
        // A downward tower at Y 14 with 10 tiles: 15 + 2 = 17 over 16; GridWidth 0.94118,
        // reach 0.94118 + |0.94118 (8 - 15)| + 0.18824 x 10 = 9.41176 over half the height 8.
        {"DownTowerShiftsUp",
         {{0, 0, 0}, {12, 14, 0}},
         6,
         14,
         10,
         {14, 16},
         14,
         16,
         7,
         8,
         14 * 16 / 17.0f,
         1.41176f},
        // The same tower high up reaches less than the grid itself: nothing changes.
        {"DownTowerWithinGrid", {{0, 0, 0}, {12, 14, 0}}, 6, 2, 3, {14, 20}, 14, 16, 7, 8, 14, 0},
    };
    return cases;
}

class LayoutTableTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    void TearDown() override { LayoutHelper::ResetForTests(); }
    Corvane::Config::BoardModelsPtr models_ = Corvane::Config::BoardModels::Load(nullptr, "");
};

TEST_P(LayoutTableTest, FiguresFollowTheGridAndTheArea) {
    const auto& c = GetParam();
    const auto part = Part(models_, c);
    const LayoutInfo info(*part, c.area);
    EXPECT_EQ(info.LevelWidth, c.width);
    EXPECT_EQ(info.LevelHeight, c.height);
    EXPECT_FLOAT_EQ(info.Center().x, c.centerX);
    EXPECT_FLOAT_EQ(info.Center().y, c.centerY);
    EXPECT_NEAR(info.LevelSize.x, c.levelWidth, 1e-4);
    EXPECT_FLOAT_EQ(info.LevelSize.y, c.area.y);
    EXPECT_FLOAT_EQ(info.GridWidth, info.LevelSize.x / static_cast<float>(c.width));
    EXPECT_FLOAT_EQ(info.StackShift, info.GridWidth * 0.2f);
    EXPECT_NEAR(info.CenterShift, c.centerShift, 1e-3);

    // A tile's centre: the cell lines X + 1 and Y + 1 against the centre, y upwards.
    Corvane::GamePlayer::Data::LevelPlayDataList parts;
    parts.push_back(Part(models_, c));
    LayoutHelper::InitWithCorePlaySize(parts, c.area);
    const TileData corner(0, 0, 0, -10, models_);
    const auto p = LayoutHelper::GetTilePosition(corner);
    EXPECT_NEAR(p.x, (1 - c.centerX) * info.GridWidth, 1e-4);
    EXPECT_NEAR(p.y, info.CenterShift + info.GridWidth * (c.centerY - 1), 1e-4);
    EXPECT_FLOAT_EQ(LayoutHelper::GetTileViewScale(), 2 * info.GridWidth / 1.48f);
}

INSTANTIATE_TEST_SUITE_P(Boards, LayoutTableTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(LayoutTableTest, TheMostCrowdedPartServesEveryPartAndTheFirstWinsATie) {
    Corvane::GamePlayer::Data::LevelPlayDataList parts;
    parts.push_back(Part(models_, Cases()[0]));  // 14 wide
    parts.push_back(Part(models_, Cases()[1]));  // 22 wide: smaller cells
    parts.push_back(Part(models_, Cases()[1]));
    const auto infos = LayoutHelper::InitLayoutInfos(parts, {11, 14});
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(LayoutHelper::GetLayoutInfo(infos), &infos[1]);
    EXPECT_EQ(LayoutHelper::GetLayoutInfo({}), nullptr);

    LayoutHelper::InitWithCorePlaySize(parts, {11, 14});
    ASSERT_NE(LayoutHelper::CurrentLayoutInfo(), nullptr);
    EXPECT_FLOAT_EQ(LayoutHelper::CurrentLayoutInfo()->GridWidth, 11.0f / 22);
}

TEST_F(LayoutTableTest, TowerTilesStepAlongTheirTowersDirection) {
    Corvane::GamePlayer::Data::LevelPlayDataList parts;
    parts.push_back(Part(models_, Cases()[0]));
    LayoutHelper::InitWithCorePlaySize(parts, {11, 14});
    const float step = LayoutHelper::CurrentLayoutInfo()->StackShift;
    const engine::Vector3 base{1, 2, 0};
    struct Step {
        int direction;
        float dx, dy;
    };
    // The third tile (Z 1, corrected by 1): two steps.
    for (const Step s : {Step{TileTowerData::DirectionUp, 0, 2}, Step{TileTowerData::DirectionLeft, -2, 0},
                         Step{TileTowerData::DirectionDown, 0, -2}, Step{TileTowerData::DirectionRight, 2, 0},
                         Step{7, 0, 0}}) {
        TileData tile(4, 4, 1, -10, models_);
        tile.SetTowerChangedZ(1);
        tile.SetTowerData(std::make_shared<TileTowerData>(4, 4, s.direction));
        const auto p = LayoutHelper::GetTileCenterPointInStack(tile, base);
        EXPECT_FLOAT_EQ(p.x, base.x + s.dx * step) << s.direction;
        EXPECT_FLOAT_EQ(p.y, base.y + s.dy * step) << s.direction;
    }
}

// Every packaged level template, on a phone's board area and a wide one: each tile's view, two
// cells wide, lies inside the area (level 8's template is 19 cells wide).
TEST_F(LayoutTableTest, EveryPackagedTemplateFitsItsBoardAcross) {
    const auto folder = engine::AppPaths::ContentPath() / "CorvaneLevelData";
    const auto models = Corvane::Config::PackagedModelSource::LoadModels();
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with("_m.bytes")) continue;
        const auto part = Corvane::Persist::DataPersistHelper::LevelPlayDataWithBytes(
            corvane::testing::ReadFile(entry.path()), models, file);
        ASSERT_TRUE(part) << file;
        for (const engine::ui::Vector2 area :
             {engine::ui::Vector2{10.4f, 9.6f}, engine::ui::Vector2{14, 9}}) {
            Corvane::GamePlayer::Data::LevelPlayDataList parts;
            parts.push_back(Corvane::Persist::DataPersistHelper::LevelPlayDataWithBytes(
                corvane::testing::ReadFile(entry.path()), models, file));
            LayoutHelper::InitWithCorePlaySize(parts, area);
            const float half = LayoutHelper::CurrentLayoutInfo()->GridWidth;
            float left = 0, right = 0;
            for (const auto& tile : part->TileDatas()) {
                const float x = LayoutHelper::GetTilePosition(*tile).x;
                left = std::min(left, x - half);
                right = std::max(right, x + half);
            }
            EXPECT_GE(left, -area.x / 2 - 1e-4f) << file << " on " << area.x << " x " << area.y;
            EXPECT_LE(right, area.x / 2 + 1e-4f) << file << " on " << area.x << " x " << area.y;
        }
        ++checked;
    }
    EXPECT_GT(checked, 100) << "the packaged templates in " << folder;
}

}  // namespace
