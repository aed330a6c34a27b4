/*
 * Fits a grid to the board area for each part of a level, then answers where a tile goes and how
 * large it is drawn. The LayoutInfo constructor settles the column and row counts, the height
 * needed, the cell size and the upward shift in that order, since the later steps read the earlier
 * results. LayoutHelper measures the parts, copies the layout with the smallest cells into a
 * static and answers position and scale queries from that copy, so InitWithCorePlaySize must run
 * before them.
 */
#include "play/board_view/layout_helper.h"

#include <algorithm>
#include <cmath>

#include "play/board_view/tile_view.h"

namespace Corvane::GamePlayer::View::CorePlay::Layout {

namespace {

using Corvane::Data::TileTowerData;

// The tray flies tiles in at 0.84 of their cell, so the tray's tile scale is the board's over it.
constexpr float BagFlyInScaleInverse = 1.1904762f;

std::vector<LayoutInfo>& LayoutInfos() {
    static std::vector<LayoutInfo> infos;
    return infos;
}

std::optional<LayoutInfo>& InUse() {
    static std::optional<LayoutInfo> info;
    return info;
}

}  // namespace

LayoutInfo::LayoutInfo(const Corvane::Data::LevelPlayData& levelPlayData, engine::ui::Vector2 maxSize) {
    // The 2 counts both cells of the last tile, as a tile at x covers x and x + 1. Tiles from 0 to
    // 13 span 15 cells with the middle line at 7, which leaves 7 cells on one side and 8 on the
    // other, so acrossX becomes 16.
    const int spanX = levelPlayData.MaxX() - levelPlayData.MinX() + 2;
    const int spanY = levelPlayData.MaxY() - levelPlayData.MinY() + 2;
    // Integer halves of the unclamped spans: the grid's middle cell line.
    _center = {static_cast<float>(levelPlayData.MinX() + spanX / 2),
               static_cast<float>(levelPlayData.MinY() + spanY / 2)};
    // The grid holds the cells on both sides of that line (one more than an odd span), and a
    // level beyond the widest or tallest grid keeps them all: a clamped grid would draw its outer
    // tiles past the board's edges.
    const int acrossX = 2 * (spanX - spanX / 2);
    const int acrossY = 2 * (spanY - spanY / 2);
    // A narrow level is widened to the minimum, which caps its tile size: 10 cells across are laid
    // out as 14, while 16 stay 16 and 20 stay 20.
    LevelWidth = acrossX > LayoutInfoConst::MaxWidth ? acrossX : InitLevelWidth(acrossX);
    LevelHeight = acrossY > LayoutInfoConst::MaxHeight ? acrossY : InitLevelHeight(acrossY);
    // Needs both level counts. The cell size is taken from the reduced LevelSize, not from
    // maxSize, so the shifts after it match what is drawn.
    CalculateLevelSize(maxSize, CalculateStackMaxShift(levelPlayData, maxSize));
    GridWidth = LevelSize.x / static_cast<float>(LevelWidth);
    StackShift = GetStackShift(GridWidth);
    OffsetCenterByTower();
}

int LayoutInfo::InitLevelWidth(int width) {
    return std::clamp(width, LayoutInfoConst::MinWidth, LayoutInfoConst::MaxWidth);
}

int LayoutInfo::InitLevelHeight(int height) {
    return std::clamp(height, LayoutInfoConst::MinHeight, LayoutInfoConst::MaxHeight);
}

float LayoutInfo::CalculateStackMaxShift(const Corvane::Data::LevelPlayData& levelPlayData,
                                         engine::ui::Vector2 maxSize) {
    const float g = maxSize.x / static_cast<float>(LevelWidth);
    // Cells are square but a tile view is 0.32 taller than wide, so the rows need that much more.
    float need = g * static_cast<float>(LevelHeight) +
                 (LayoutInfoConst::TileViewSize.y - LayoutInfoConst::TileViewSize.x);
    const auto& towers = levelPlayData.TowerDatas();
    for (int x = 0; x < towers.Width(); ++x) {
        for (int y = 0; y < towers.Height(); ++y) {
            const auto& tower = towers.At(x, y);
            if (!tower || tower->Direction() != TileTowerData::DirectionDown) continue;
            // Only downward towers lengthen the need. With g 0.5, a tower at Y 14 holding 5 tiles
            // reaches 7.5 + 0.1 * 5 = 8.
            const float reach = g * static_cast<float>(tower->Y() + 1) +
                                GetStackShift(g) * static_cast<float>(tower->CurTilesCount());
            // Strictly greater, so the first of equal towers is kept. _highestTower stays null
            // when no tower reaches beyond the grid.
            if (reach > need) {
                need = reach;
                _highestTower = tower;
            }
        }
    }
    return need;
}

void LayoutInfo::CalculateLevelSize(engine::ui::Vector2 maxSize, float need) {
    // Width shrinks with height to keep the cells square: an area of 9 by 10 with a need of 12.5
    // becomes 7.2 by 10, and 18 columns go from 0.5 to 0.4 each.
    LevelSize = need > maxSize.y ? engine::ui::Vector2{maxSize.x * (maxSize.y / need), maxSize.y} : maxSize;
}

// Raises the whole grid by what the recorded tower lacks below the middle. With cells of 0.5,
// _center.y 8 and 5 tiles at Y 14, reach is 0.5 + 3.5 + 0.5 = 4.5; in a height of 8 the shift is
// 0.5.
void LayoutInfo::OffsetCenterByTower() {
    CenterShift = 0;
    if (!_highestTower) return;
    const float reach =
        GridWidth +
        std::abs(CenterShift + GridWidth * (_center.y - static_cast<float>(_highestTower->Y() + 1))) +
        StackShift * static_cast<float>(_highestTower->CurTilesCount());
    const float half = LevelSize.y * 0.5f;
    if (reach > half) CenterShift = reach - half;
}

// The + 1 moves from a tile's first cell to the middle of its two. Grid rows count downward while
// local y grows upward, hence the opposite signs.
engine::Vector3 LayoutInfo::GetTileCenterPointForPosition(int x, int y) const {
    return {(static_cast<float>(x + 1) - _center.x) * GridWidth,
            CenterShift + GridWidth * (_center.y - static_cast<float>(y + 1)), 0};
}

engine::Vector3 LayoutInfo::GetTileCenterPointForPosition(const Corvane::Data::TileData& tileData) const {
    return GetTileCenterPointForPosition(tileData.X(), tileData.Y());
}

void LayoutHelper::InitWithCorePlaySize(const GamePlayer::Data::IServices::Dori::ITileViewService& tiles,
                                        engine::ui::Vector2 maxSize) {
    InitWithCorePlaySize(tiles.GetLevelPlayDatas(), maxSize);
}

void LayoutHelper::InitWithCorePlaySize(const GamePlayer::Data::LevelPlayDataList& levelPlayDatas,
                                        engine::ui::Vector2 maxSize) {
    LayoutInfos() = InitLayoutInfos(levelPlayDatas, maxSize);
    const LayoutInfo* chosen = GetLayoutInfo(LayoutInfos());
    // A copy, because the chosen pointer leads into the LayoutInfos vector, which the next pass
    // replaces.
    InUse() = chosen ? std::optional<LayoutInfo>(*chosen) : std::nullopt;
}

std::vector<LayoutInfo> LayoutHelper::InitLayoutInfos(
    const GamePlayer::Data::LevelPlayDataList& levelPlayDatas, engine::ui::Vector2 maxSize) {
    std::vector<LayoutInfo> infos;
    // Null parts are skipped, so an index in the result need not be the part's index.
    for (const auto& data : levelPlayDatas)
        if (data) infos.emplace_back(*data, maxSize);
    return infos;
}

const LayoutInfo* LayoutHelper::GetLayoutInfo(const std::vector<LayoutInfo>& layoutInfos) {
    const LayoutInfo* best = nullptr;
    for (const auto& info : layoutInfos)
        if (!best || info.GridWidth < best->GridWidth) best = &info;
    return best;
}

engine::Vector3 LayoutHelper::GetTilePosition(const Corvane::Data::TileData& tileData) {
    if (!InUse()) return {};
    return GetTileCenterPointInStack(tileData, InUse()->GetTileCenterPointForPosition(tileData));
}

engine::Vector3 LayoutHelper::GetTileCenterPointInStack(const Corvane::Data::TileData& tileData,
                                                        engine::Vector3 localPosition) {
    const auto& tower = tileData.TowerData();
    if (!tower || !InUse()) return localPosition;
    // Each level in the tower moves the tile a fifth of a cell: with cells of 0.5, a tile at Z 3
    // and no changed Z moves by 0.3.
    const float shift = InUse()->StackShift * static_cast<float>(tileData.Z() + tileData.TowerChangedZ());
    switch (tower->Direction()) {
        case TileTowerData::DirectionUp:
            localPosition.y += shift;
            break;
        case TileTowerData::DirectionLeft:
            localPosition.x -= shift;
            break;
        case TileTowerData::DirectionDown:
            localPosition.y -= shift;
            break;
        case TileTowerData::DirectionRight:
            localPosition.x += shift;
            break;
        default:
            break;
    }
    return localPosition;
}

float LayoutHelper::GetTileViewScale() {
    // Cells of 0.74 give scale 1, as two of them make the 1.48 width of a tile view.
    return InUse() ? 2 * InUse()->GridWidth / LayoutInfoConst::TileViewSize.x : 0;
}

void LayoutHelper::SetTileSize(Dori::TileView& tileView) {
    tileView.ResizeByScaleX(GetTileViewScale());
}

float LayoutHelper::GetBagScale(const GamePlayer::Data::IServices::Dori::IBagViewService& bag) {
    return GetTileViewScale() * BagFlyInScaleInverse * bag.GetBagCellScale();
}

const LayoutInfo* LayoutHelper::CurrentLayoutInfo() {
    return InUse() ? &*InUse() : nullptr;
}

void LayoutHelper::ResetForTests() {
    LayoutInfos().clear();
    InUse().reset();
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Layout
