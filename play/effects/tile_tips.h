#pragma once
// The hint bubble over a blocker: shows the tile the blocker waits for, draws over the bubbles
// before it and goes back to its pool 1.25 s after it was shown.
//
//   TileTipsHelper::ShowTips(service, tile);
//
// Main thread only.
#include <cstdint>

#include "board/data/tile_data.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "play/view/game_view_service.h"
#include "ui_kit/pools/recyclable.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::Tips {

class TileTips : public Infrastructure::Recyclable::RecyclableMono {
public:
    static constexpr float ShowDuration = 1.25f;
    // Bubbles draw over every tile of the board (tile orders stay far below).
    static constexpr int BaseSortingOrder = 1000;

    engine::Ref<engine::ui::Image> tipsIcon;

    Infrastructure::Recyclable::RecyclablePoolName GetPoolId() const override {
        return Infrastructure::Recyclable::RecyclablePoolName::TileTipsPool;
    }
    void OnRecyclableFetched() override {}
    void OnRecyclableRecycled() override;
    void OnRecyclableDestroy() override {}

    // Fire and forget: the icon loads, the bubble shows and later hides itself.
    void ShowTips(const Corvane::Data::TileDataPtr& tileData);
    // A blocker waiting for a tile shows that tile's icon, another blocker none; any other tile
    // leaves the icon as it was.
    static engine::Routine ResetTipsIcon(TileTips* tips, Corvane::Data::TileDataPtr tileData);
    int GetSortingOrder() const;
    // The draw order of the latest bubble; it only grows.
    static int TipsOrder() { return _tipsOrder; }

private:
    static engine::Routine Show(engine::Ref<TileTips> self, Corvane::Data::TileDataPtr tileData,
                                std::uint64_t shown);
    void Hide(std::uint64_t shown);

    static int _tipsOrder;
    // Counts the shows: the delayed hide of an earlier one leaves a later one alone.
    std::uint64_t _shown = 0;
};

class TileTipsHelper {
public:
    TileTipsHelper() = delete;
    static void ShowTips(GameViewService& service, const Corvane::Data::TileDataPtr& tileData);
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::Tips
