#pragma once
// The board layout: a tile's grid cell to its local position on the board view, and the board
// area to the size of a grid cell and the scale of every tile view. All parts of a level are laid
// out at once and the most crowded part's layout serves them all, so tiles keep one size. Every
// tile of a part lies inside the area, however wide or tall the part.
//
//   LayoutHelper::InitWithCorePlaySize(tiles, board->GetSize());
//   view->GetTransform()->localPosition = LayoutHelper::GetTilePosition(*tile);
//
// Main thread only.
#include <optional>
#include <vector>

#include "board/core/i_bag_service.h"
#include "board/core/i_tile_service.h"
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"
#include "engine/component.h"
#include "engine/ui/rect_transform.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {
class TileView;
}

namespace Corvane::GamePlayer::View::CorePlay::Layout {

class LayoutInfoConst {
public:
    LayoutInfoConst() = delete;
    static constexpr int MaxWidth = 18;
    static constexpr int MaxHeight = 20;
    static constexpr int MinWidth = 14;
    static constexpr int MinHeight = 16;
    static constexpr engine::ui::Vector2 TileViewSize{1.48f, 1.8f};
};

// The layout of one level part.
class LayoutInfo {
public:
    LayoutInfo(const Corvane::Data::LevelPlayData& levelPlayData, engine::ui::Vector2 maxSize);

    int LevelWidth = 0;
    int LevelHeight = 0;
    engine::ui::Vector2 LevelSize{};
    float StackShift = 0;
    float CenterShift = 0;
    float GridWidth = 0;

    engine::Vector3 GetTileCenterPointForPosition(int x, int y) const;
    engine::Vector3 GetTileCenterPointForPosition(const Corvane::Data::TileData& tileData) const;
    engine::ui::Vector2 Center() const { return _center; }

    static int InitLevelWidth(int width);
    static int InitLevelHeight(int height);
    static float GetStackShift(float gridWidth) { return gridWidth * 2 / 10; }

private:
    float CalculateStackMaxShift(const Corvane::Data::LevelPlayData& levelPlayData,
                                 engine::ui::Vector2 maxSize);
    void CalculateLevelSize(engine::ui::Vector2 maxSize, float need);
    void OffsetCenterByTower();

    engine::ui::Vector2 _center{};
    // The downward tower that reaches lowest beyond the grid, if any.
    Corvane::Data::TileTowerDataPtr _highestTower;
};

class LayoutHelper {
public:
    LayoutHelper() = delete;

    // The play data of every part comes from the board's view service.
    static void InitWithCorePlaySize(const GamePlayer::Data::IServices::Dori::ITileViewService& tiles,
                                     engine::ui::Vector2 maxSize);
    static void InitWithCorePlaySize(const GamePlayer::Data::LevelPlayDataList& levelPlayDatas,
                                     engine::ui::Vector2 maxSize);
    static std::vector<LayoutInfo> InitLayoutInfos(const GamePlayer::Data::LevelPlayDataList& levelPlayDatas,
                                                   engine::ui::Vector2 maxSize);
    // None for an empty list; else the smallest GridWidth, the earlier part on a tie.
    static const LayoutInfo* GetLayoutInfo(const std::vector<LayoutInfo>& layoutInfos);

    // Before any layout pass: the origin.
    static engine::Vector3 GetTilePosition(const Corvane::Data::TileData& tileData);
    static engine::Vector3 GetTileCenterPointInStack(const Corvane::Data::TileData& tileData,
                                                     engine::Vector3 localPosition);
    // The scale at which a tile view spans two cells; 0 before any layout pass.
    static float GetTileViewScale();
    static void SetTileSize(Dori::TileView& tileView);
    static float GetBagScale(const GamePlayer::Data::IServices::Dori::IBagViewService& bag);

    // The layout in use; null before any layout pass.
    static const LayoutInfo* CurrentLayoutInfo();
    static void ResetForTests();
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Layout
