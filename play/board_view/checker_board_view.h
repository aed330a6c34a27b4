#pragma once
// The board of the play screen: the object the tile views of the current part live under. It
// builds a part's views and lets them appear, refreshes them when the board changes, lets a later
// part slide in from the right and passes taps to the play view.
//
//   board->Init(&service, tiles, isFirstPart, [] { /* lift the input mask */ });
//
// Main thread only; every completion comes from a tween or a finished load.
#include <functional>

#include "board/core/i_tile_service.h"
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"
#include "play/view/game_view_service.h"
#include "ui_kit/animation/do_tween_animation.h"

namespace Corvane::GamePlayer::View::CorePlay::CheckerBoard {

class ICheckerBoardView {
public:
    virtual ~ICheckerBoardView() = default;
    // Flies a tile's view back to its board place.
    virtual void FlyToCore(const Corvane::Data::TileDataPtr& tileData, std::function<void()> finish) = 0;
    virtual void AddTileView(const Corvane::Data::TileDataList* addedTiles, bool needDelay, bool playAnim,
                             std::function<void()> finishAc) = 0;
    virtual void UpdateTileView(const Corvane::Data::TileDataList* tiles) = 0;
    virtual void TransformTileView(const Corvane::Data::TileDataList* tiles) = 0;
    virtual engine::Transform* GetEffectParentView() = 0;
    // Every tile view plays its shuffle to the tile's new place; then the board is shown.
    virtual void Shuffle(const Corvane::Data::TileDataList* tiles, std::function<void()> finish) = 0;
};

class CheckerBoardView : public engine::Behaviour, public ICheckerBoardView {
public:
    using DoTweenAnimation = Infrastructure::Animation::DoTween::DoTweenAnimation;
    static constexpr const char* CheckerBoardViewPrefabPath =
        "Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/Dori/CheckerBoardView.prefab";

    engine::Ref<engine::Transform> effectParentView;
    engine::Ref<DoTweenAnimation> nextPartAnimation;

    // Shows the board model's current part; `didAppearAction` once all its views are placed.
    void Init(GameViewService* service, GamePlayer::Data::IServices::Dori::ITileViewService& tiles,
              bool isFirstPart, std::function<void()> didAppearAction);
    void FlyToCore(const Corvane::Data::TileDataPtr& tileData, std::function<void()> finish) override;
    // No list or an empty one: `finishAc` at once.
    void AddTileView(const Corvane::Data::TileDataList* addedTiles, bool needDelay, bool playAnim,
                     std::function<void()> finishAc) override;
    void UpdateTileView(const Corvane::Data::TileDataList* tiles) override;
    void TransformTileView(const Corvane::Data::TileDataList* tiles) override;
    engine::Transform* GetEffectParentView() override { return effectParentView.Get(); }
    void Shuffle(const Corvane::Data::TileDataList* tiles, std::function<void()> finish) override;
    void ClickTileView(const Corvane::Data::TileDataPtr& tileData);
    void SetEnable(bool enable);
    void PlayNextPartAnimation(std::function<void()> finished);
    void NextPartAnimationFinished();
    // The board area (the size of its rectangle).
    // Lifts the board and shortens it by the bottom offset, in layout units.
    void AutoLayout(float offset);
    engine::ui::Vector2 GetSize() const;
    bool IsFirstPart() const { return _isFirstPart; }

protected:
    void Awake() override;

private:
    void ShowTilesAppearAnim(const Corvane::Data::TileDataList& group, bool needDelay, bool needAnimation,
                             std::function<void()> finishCb);

    const Corvane::Data::LevelPlayData* _levelPlayData = nullptr;
    GameViewService* _service = nullptr;
    bool _isFirstPart = true;
    std::function<void()> _nextPartAnimationCallback;
};

// Files the board view for view assets.
void RegisterCheckerBoardComponents();

}  // namespace Corvane::GamePlayer::View::CorePlay::CheckerBoard
