#pragma once
// The staging columns below the board, where boosters and skills park tiles: each tile view is
// placed into the column and depth the board model chose, views are made for tiles added straight
// into the area, and a shuffle moves them all to their new places. Tiles here stay tappable.
//
// Main thread only; every completion comes from a tween or a finished load.
#include <functional>
#include <vector>

#include "board/core/i_stage_service.h"
#include "board/data/tile_data.h"
#include "engine/behaviour.h"
#include "engine/ui/rect_transform.h"
#include "play/view/game_view_service.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {
class TileView;
}

namespace Corvane::GamePlayer::View::CorePlay::Staging {

class IStagingView {
public:
    virtual ~IStagingView() = default;
    virtual void FlyToStaging(const Corvane::Data::TileDataPtr& data, std::function<void()> finish) = 0;
    virtual void AddNewTilesToStaging(const Corvane::Data::TileDataList& tiles,
                                      std::function<void()> finish) = 0;
    virtual void Shuffle(const std::vector<Corvane::Data::TileDataList>& tileDataList,
                         std::function<void()> finish) = 0;
};

class StagingView : public engine::Behaviour, public IStagingView {
public:
    static constexpr int MovingOrder = 999;
    static constexpr const char* StagingViewPrefabPath =
        "Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/Dori/StagingView.prefab";

    // Set at the start of every part; `stage` is the board model's staging service.
    void Init(GameViewService* service, const GamePlayer::Data::IServices::Dori::IStageViewService* stage);
    void FlyToStaging(const Corvane::Data::TileDataPtr& data, std::function<void()> finish) override;
    void AddNewTilesToStaging(const Corvane::Data::TileDataList& tiles,
                              std::function<void()> finish) override;
    void Shuffle(const std::vector<Corvane::Data::TileDataList>& tileDataList,
                 std::function<void()> finish) override;
    void AutoLayout(float offset);
    engine::ui::Vector2 GetSize() const;
    // The place of column `column` in this view's space.
    engine::Vector3 ColumnPosition(int column, float tileWidth) const;
    GameViewService* Service() const { return _service; }

private:
    void DoMoveToStage(Dori::TileView* tileView, const Corvane::Data::TileDataPtr& data, bool animated,
                       std::function<void()> finish);

    GameViewService* _service = nullptr;
    const GamePlayer::Data::IServices::Dori::IStageViewService* _stage = nullptr;
};

// Files the staging view for view assets.
void RegisterStagingComponents();

}  // namespace Corvane::GamePlayer::View::CorePlay::Staging
