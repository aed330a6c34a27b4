#pragma once
// The view of one tile: its face, plate, cover shade and side, drawn in the tile's order and
// turning a tap into a call of its click callback. The same pooled view follows the tile from the
// board to the staging columns and the tray and goes back to its pool when the tile leaves the
// screen. Its motion is its TileViewAnimation's; TileViewHelper holds what all tile views share,
// TileConfig the board's appear timing.
//
//   auto creation = TileViewHelper::CreateTileView(tile, board, onTileClick);
//   co_yield std::move(creation);
//   TileViewHelper::PlayTileViewAppearAnimation(GamePlayerViewHelper::GetTileView(tile), true, true, done);
//
// The root's image stands for the tile's size and takes the pointer (a covered tile takes none);
// the root's canvas, with its own sorting, is the tile's draw-order group. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/data/tile_data.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "engine/ui/view/view_asset.h"
#include "play/board_view/tile_view_animation.h"
#include "ui_kit/pools/recyclable.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {

class DebuffView;

namespace TileAsset::Config {
class TileConfig {
public:
    TileConfig() = delete;
    static constexpr bool IsY = true;
    static constexpr float XDelayTime = 0.05f;
    static constexpr float YDelayTime = 0.05f;
    static constexpr float ZDelayTime = 0.03f;
    static constexpr float Match3DelayInterval = 0.045f;
};
}  // namespace TileAsset::Config

class TileView : public Infrastructure::Recyclable::RecyclableMono,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IPointerClickHandler {
public:
    using ClickCallBack = std::function<void(const Corvane::Data::TileDataPtr&)>;

    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Image> board;
    engine::Ref<engine::ui::Image> cover;
    engine::Ref<engine::ui::Image> side;
    engine::Ref<DebuffView> debuffView;
    engine::Ref<engine::ui::Text> tileNum;

    Infrastructure::Recyclable::RecyclablePoolName GetPoolId() const override;
    void OnRecyclableFetched() override;
    void OnRecyclableRecycled() override;
    void OnRecyclableDestroy() override {}
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    // Binds the view to the tile and loads its sprites.
    static engine::Routine InitWithTileData(TileView* view, Corvane::Data::TileDataPtr tileData,
                                            ClickCallBack clickCallBack);
    static engine::Routine ResetIcon(TileView* view);
    void OnDataUpdate();
    // Shows the debuff view with the debuff's next state to show, or hides it.
    void OnDebuffUpdate();
    void SetSortingGroupOrder(int order);
    int GetSortingGroupOrder() const;
    void ResizeByScaleX(float scale);
    void ResizeByScaleY(float scale);
    engine::ui::Vector2 GetSize() const;
    float GetScale() const { return _scale; }
    engine::Vector3 GetIconPosition() const;
    engine::Vector3 GetBoardPosition() const;
    TileAnimation::TileViewAnimation* GetTileViewAnimation() const { return _tileViewAnimation.Get(); }
    DebuffView* GetDebuffView() const { return debuffView.Get(); }
    const ClickCallBack& GetClickCallBack() const { return _clickCallBack; }
    void SetClickCallBack(ClickCallBack callback) { _clickCallBack = std::move(callback); }
    const Corvane::Data::TileDataPtr& GetTileData() const { return _tileData; }
    // Whether the tile takes the pointer (a covered one does not).
    bool IsColliderEnabled() const;
    // Counts the times the view was taken from its pool: a routine that finds another count after a
    // wait knows its view went back (and maybe out again for another tile) meanwhile.
    std::uint64_t FetchCount() const { return _fetchCount; }

private:
    void SetColliderEnabled(bool enabled);
    engine::ui::Image* RootRenderer() const;

    ClickCallBack _clickCallBack;
    engine::Vector3 _rendererSize{};
    float _scale = 0;
    Corvane::Data::TileDataPtr _tileData;
    engine::Ref<engine::ui::Canvas> _sortingGroup;
    engine::Ref<TileAnimation::TileViewAnimation> _tileViewAnimation;
    std::uint64_t _fetchCount = 0;
};

class TileViewHelper {
public:
    static constexpr int ZSpace = 10;
    static constexpr const char* TileViewPrefabPath =
        "Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/Dori/TileView.prefab";

    static float TileCoverAlpha;
    static int LevelWidth;
    static int LevelHeight;

    TileViewHelper() = delete;

    // Sets up the pool of tile views from the tile view asset (an existing pool stays).
    static bool InitTileViewPool(std::shared_ptr<const engine::view::ViewAsset> asset,
                                 std::int32_t countLimit);
    // Takes a view from the pool under `parent`, registers it for the tile and initialises it. A
    // view that went back to its pool while its sprites loaded is left there.
    static engine::Routine CreateTileView(Corvane::Data::TileDataPtr tileData, engine::GameObject* parent,
                                          TileView::ClickCallBack clickCallBack);
    static void AddTileView(const Corvane::Data::TileDataPtr& tileData, engine::GameObject* parent,
                            TileView::ClickCallBack clickCallBack, std::function<void()> finishAc);
    static void PlayTileViewAppearAnimation(TileView* tileView, bool needDelay, bool needAnimation,
                                            std::function<void()> finishCb);
    static void TileDisappearAnimation(const Corvane::Data::TileDataList& tiles);
    static void InitTileConfig();
    static void SetLevelWidthAndHeight(int width, int height);
    static int CalculateSortingGroupOrder(const Corvane::Data::TileData& tileData);
    static double AToBDistance(engine::ui::Vector2 a, engine::ui::Vector2 b);
};

// Files the tile view and its animation components for view assets.
void RegisterTileViewComponents();

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori
