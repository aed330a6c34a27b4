#pragma once
// The tray: its own ordered copy of the tiles in it, the slot each arriving tile lands in, the
// slides that close and open gaps, the match of three and the warning when it changes.
// BagController picks the seven- or eight-slot tray of a level.
//
//   bag->FlyToBag(tile, done);               // the tile's view flies to its slot
//   bag->DoMatch3(group, levelEndCheck);     // always called back, even without views
//
// The slot cells are the tray's direct children named with "BagCell". Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "board/core/i_bag_service.h"
#include "board/data/tile_data.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "ui_kit/animation/do_tween_animation.h"

namespace Corvane::GamePlayer::View::Bag {
class BagCell;
}

namespace Corvane::GamePlayer::View::CorePlay::Bag {

class IBagView {
public:
    virtual ~IBagView() = default;
    // Realigns the tray with the board model's tray, after skills that change it.
    virtual void SyncAndResetTiles() = 0;
    virtual void FlyToBag(const Corvane::Data::TileDataPtr& tileData, std::function<void()> finish) = 0;
    // The view itself is moved by whoever takes the tile; `finish` comes at once.
    virtual void FlyAway(const Corvane::Data::TileDataPtr& tileData, std::function<void()> finish) = 0;
    virtual void DoMatch3(const Corvane::Data::TileDataList& tileDataList, std::function<void()> finish) = 0;
    // World position of the middle tile of the last match.
    virtual engine::Vector3 AttackStartPos() const = 0;
};

class IWarningTips {
public:
    virtual ~IWarningTips() = default;
    virtual void WarningAnimation(bool canMatchingTiles) = 0;
    virtual void RemoveWarningAnimation(bool canMatchingTiles) = 0;
};

class BagView : public engine::Behaviour, public IBagView, public IWarningTips {
public:
    using DoTweenAnimation = Infrastructure::Animation::DoTween::DoTweenAnimation;

    static constexpr const char* BagViewPrefabPath =
        "Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/Bag/BagView.prefab";
    static constexpr const char* BagPlusViewPrefabPath =
        "Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/Bag/BagPlusView.prefab";
    static constexpr int TileSortingOrder = 20;
    static constexpr float TileScaleInBag = 0.84f;
    // A match whose animations never report their end still finishes after this long.
    static constexpr float MatchTimeout = 2.5f;

    engine::Ref<DoTweenAnimation> showAnimation;
    engine::Ref<DoTweenAnimation> hideAnimation;
    // Shown while the tray is nearly full.
    engine::GameObject* warningTipsView = nullptr;

    // `tileAnimationFinished` is the booster-use guide's hook and `bagChanged` the warning
    // control's; either may be empty.
    void Init(std::function<void()> tileAnimationFinished = {}, std::function<void()> bagChanged = {});
    // The board model's tray, read by SyncAndResetTiles.
    void SetBagViewService(const GamePlayer::Data::IServices::Dori::IBagViewService* bagService) {
        _bagService = bagService;
    }
    void AutoLayout(float scale, float offset);

    void SyncAndResetTiles() override;
    void FlyToBag(const Corvane::Data::TileDataPtr& tileData, std::function<void()> finish) override;
    void FlyAway(const Corvane::Data::TileDataPtr& tileData, std::function<void()> finish) override;
    void DoMatch3(const Corvane::Data::TileDataList& tileDataList, std::function<void()> finish) override;
    engine::Vector3 AttackStartPos() const override { return _hammerStartPosition; }

    void WarningAnimation(bool canMatchingTiles) override;
    void RemoveWarningAnimation(bool canMatchingTiles) override;
    void OnBagChanged();
    void PlayHideAnimation();
    engine::Vector3 GetPositionWithIndex(int index) const;
    int SlotCount() const { return static_cast<int>(_positionViews.size()); }
    // The cell of a slot; a slot outside the cells is the last cell's. Null for a cell without
    // its behaviour.
    View::Bag::BagCell* GetBagCell(int slot) const;
    const Corvane::Data::TileDataList& GetTileDataList() const { return _tileDataList; }

private:
    int AttachTileViewAndData(const Corvane::Data::TileDataPtr& tileData, engine::GameObject* view);
    void MoveTiles(int from, int to, int offset, bool isLeftMove);
    void UpdateOrderLayer();
    void PlayMatch3Animation(const Corvane::Data::TileDataList& tileDataList, std::function<void()> done);
    // The running events' items that the triple's middle tile brings, from its former slot.
    void PlayActivityCollectAni(const Corvane::Data::TileDataPtr& tileData, int slot);

    Corvane::Data::TileDataList _tileDataList;
    std::vector<engine::Ref<engine::Transform>> _positionViews;
    std::vector<engine::Ref<View::Bag::BagCell>> _bagCells;
    engine::Vector3 _hammerStartPosition{};
    float _firstBagCallX = 0;
    float _bagCallSpace = 0;
    std::function<void()> _tileAnimationFinished;
    std::function<void()> _bagChanged;
    const GamePlayer::Data::IServices::Dori::IBagViewService* _bagService = nullptr;
};

// Files the tray's components (and the controller's) for view assets.
void RegisterBagComponents();

}  // namespace Corvane::GamePlayer::View::CorePlay::Bag
