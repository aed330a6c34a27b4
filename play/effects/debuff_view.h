#pragma once
// The debuff drawn on a tile (sand, ice, grass, the golden shell's states): a child of the tile
// view, shown while the tile carries the debuff and registered for the debuff's record while it
// is on screen. Sand, ice and grass stop the tile from taking taps until they are gone.
//
//   debuffView->Init(tile);           // when the tile's view is made
//   debuffView->StateChange(2);       // the golden shell's sprite "<icon>_2"
//   debuffView->SandDisappearAnimation();
//
// Main thread only.
#include <cstdint>

#include "board/data/debuff_data.h"
#include "board/data/tile_data.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/image.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {

class DebuffView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> image;

    // Binds the tile and its debuff and shows the debuff's current sprite.
    void Init(const Corvane::Data::TileDataPtr& tileData);
    // The sprite of `state` (-1: the current one) for a state-changing debuff, else the icon.
    static engine::Routine ResetIcon(DebuffView* view, std::int32_t state);
    void StateChange(std::int32_t state);
    // The debuff is gone: the tile takes taps again and the view hides.
    void SandDisappearAnimation();
    void SetScale(float scale) { _scale = scale; }
    float GetScale() const { return _scale; }
    const Corvane::Data::TileDataPtr& GetTileData() const { return _tileData; }
    const Corvane::Data::DebuffDataPtr& GetDebuffData() const { return _debuffData; }
    // The sprite name ResetIcon loads for `state`; empty when the model has no icon.
    std::string IconName(std::int32_t state) const;
    // Leaves the registry when it holds this view for its debuff.
    void Unregister();

protected:
    void OnDestroy() override;

private:
    Corvane::Data::TileDataPtr _tileData;
    Corvane::Data::DebuffDataPtr _debuffData;
    float _scale = 1;
    // Counts the loads: a late one for an older state is dropped.
    std::uint64_t _iconRequest = 0;
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori
