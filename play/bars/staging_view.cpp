/*
 * Carries tile views into the staging columns. Flying in, adding and shuffling share one move,
 * DoMoveToStage: it reads column and depth from the stage service, tweens the tile under its old
 * parent and hands it to this view on landing. New tiles first pass through a routine that makes
 * their views one by one. Init has to come first, since without the stage service no tile moves,
 * and the board model must already have placed the tile.
 */
#include "play/bars/staging_view.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "play/board_view/layout_helper.h"
#include "play/board_view/tile_view.h"
#include "play/view/game_player_view_helper.h"
#include "play/view/i_tile_click.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Staging {

namespace {

using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Dori::TileView;
using Dori::TileViewHelper;

// Takes the length of (a, b), so turning an evenly scaled transform does not change the result: a
// = 3, b = 4 gives 5.
float WorldScaleX(const engine::Transform* transform) {
    const auto m = ArtCore::WorldSpace::LocalToWorld(transform);
    return std::sqrt(m.a * m.a + m.b * m.b);
}

// The list is taken by value because the routine outlives the call that started it. Only the
// making of a view is waited for, not its flight, so several tiles can be under way at once.
engine::Routine AddOneByOne(engine::Ref<StagingView> self, TileDataList tiles,
                            std::function<void(const TileDataPtr&)> place) {
    for (const auto& tile : tiles) {
        // The staging view may have gone while the last tile's view was being made.
        if (!self) co_return;
        auto creation =
            TileViewHelper::CreateTileView(tile, self->GetGameObject(), [self](const TileDataPtr& t) {
                if (!self) return;
                if (auto* service = self->Service())
                    if (auto* sink = service->GetObj<ITileClick>()) sink->OnTileClick(t);
            });
        // Placing has to wait for this step, because it looks the new view up by its tile data.
        co_yield std::move(creation);
        place(tile);
    }
}

}  // namespace

void StagingView::Init(GameViewService* service,
                       const GamePlayer::Data::IServices::Dori::IStageViewService* stage) {
    // Both are plain pointers that this view does not own, so they must outlive their use here.
    _service = service;
    _stage = stage;
}

// Columns are centred on x = 0. With 7 columns and width 100, column 0 lies at -300, column 3 at 0
// and column 6 at 300; with 4 columns, column 0 lies at -150.
engine::Vector3 StagingView::ColumnPosition(int column, float tileWidth) const {
    const int count = _stage ? _stage->GetStageAreaHorizontalCount() : 1;
    return {(static_cast<float>(column) - static_cast<float>(count - 1) / 2) * tileWidth, 0, 0};
}

void StagingView::DoMoveToStage(TileView* tileView, const TileDataPtr& data, bool animated,
                                std::function<void()> finish) {
    if (!tileView || !tileView->GetTileViewAnimation() || !_stage) return;
    const int column = _stage->GetTilePosition(*data);
    const int depth = _stage->GetTileZIndex(*data);
    // Keeps the tile above lower orders during the flight; its real depth is set on landing.
    tileView->SetSortingGroupOrder(MovingOrder);
    const auto place = ColumnPosition(column, tileView->GetSize().x);
    // The tween runs under the tile's old parent, so the column's place goes from this view's
    // space to world space and then into that parent's space.
    const auto world = ArtCore::WorldSpace::LocalToWorld(GetTransform()).Apply({place.x, place.y});
    auto target = ArtCore::WorldSpace::ToParentSpace(tileView->GetTransform(), {world.x, world.y, 0});
    target.z = 0;
    auto* animation = tileView->GetTileViewAnimation();
    const float targetScale = animation->GetScale();
    // Under its old parent the tile already takes the size it will have in the columns. World
    // space is the screen's pixels here, so the factor is the ratio of the two parents' scales,
    // not the tile's own local-to-world ratio (which would shrink it to a pixel or two).
    const auto* oldParent = tileView->GetTransform()->Parent();
    const float oldParentScale = oldParent ? WorldScaleX(oldParent) : 1;
    // With an old parent at 0.5 and this view at 1 the factor is 2. A tile scale of 0.8 then flies
    // as 1.6, which is the same size on screen as 0.8 under this view.
    const float factor = oldParentScale != 0 ? WorldScaleX(GetTransform()) / oldParentScale : 1;
    animation->SetScale(factor * targetScale);
    // The tween still runs in this case, from x = -10 at the target's height, so `finish` comes
    // through the same landing step.
    if (!animated) ArtCore::WorldSpace::SetLocalPosition(tileView->GetTransform(), {-10, target.y, 0});
    engine::Ref<StagingView> self = this;
    engine::Ref<TileView> ref = tileView;
    animation->MoveAndScaleAnimation(
        target, factor * targetScale, [self, ref, depth, targetScale, finish = std::move(finish)] {
            if (!ref) return;
            if (self) {
                // Read before the parent changes and written back after, or the tile would jump.
                const auto at = ArtCore::WorldSpace::Position(ref->GetTransform());
                ref->GetGameObject()->SetParent(self->GetGameObject());
                ArtCore::WorldSpace::SetPosition(ref->GetTransform(), at);
                ref->GetTransform()->localScale = {targetScale, targetScale, targetScale};
            }
            ref->SetSortingGroupOrder(depth);
            // Takes the factor out again, so the next move does not multiply it in a second time.
            ref->GetTileViewAnimation()->SetScale(targetScale);
            if (finish) finish();
        });
}

void StagingView::FlyToStaging(const TileDataPtr& data, std::function<void()> finish) {
    DoMoveToStage(GamePlayerViewHelper::GetTileView(data), data, true, std::move(finish));
}

void StagingView::AddNewTilesToStaging(const TileDataList& tiles, std::function<void()> finish) {
    if (tiles.empty()) {
        if (finish) finish();
        return;
    }
    // Shared by the completions of the separate tiles: with 3 tiles, the third landing calls
    // `finish`.
    auto arrived = std::make_shared<std::size_t>(0);
    const auto total = tiles.size();
    engine::Ref<StagingView> self = this;
    auto place = [self, arrived, total, finish = std::move(finish)](const TileDataPtr& tile) {
        if (!self) return;
        self->DoMoveToStage(GamePlayerViewHelper::GetTileView(tile), tile, false, [arrived, total, finish] {
            if (++*arrived == total && finish) finish();
        });
    };
    auto routine = AddOneByOne(self, tiles, std::move(place));
    StartRoutine(std::move(routine));
}

void StagingView::Shuffle(const std::vector<TileDataList>& tileDataList, std::function<void()> finish) {
    auto pending = std::make_shared<int>(0);
    auto done = std::make_shared<std::function<void()>>(std::move(finish));
    // The full count stands before the first move starts, so an early landing cannot bring it to
    // zero too soon.
    for (const auto& column : tileDataList) *pending += static_cast<int>(column.size());
    if (*pending == 0) {
        if (*done) (*done)();
        return;
    }
    for (const auto& column : tileDataList)
        for (const auto& tile : column)
            DoMoveToStage(GamePlayerViewHelper::GetTileView(tile), tile, true, [pending, done] {
                if (--*pending == 0 && *done) (*done)();
            });
}

void StagingView::AutoLayout(float offset) {
    using Infrastructure::Layout::LayoutControl;
    constexpr float height = Layout::LayoutInfoConst::TileViewSize.y;
    auto p = ArtCore::WorldSpace::LocalPosition(GetTransform());
    p.y = LayoutControl::GetLayoutY(p.y + offset) + (height - LayoutControl::GetLayoutY(height)) -
          (1 - Layout::LayoutHelper::GetTileViewScale()) * height;
    ArtCore::WorldSpace::SetLocalPosition(GetTransform(), p);
}

engine::ui::Vector2 StagingView::GetSize() const {
    if (auto* rect = dynamic_cast<const engine::ui::RectTransform*>(GetTransform())) return rect->Size();
    return {};
}

// No fields are read from the asset, so the filler is empty; the services arrive later through
// Init.
void RegisterStagingComponents() {
    engine::view::ComponentRegistry::Register<StagingView>(
        "StagingView", [](engine::Component&, const engine::view::ComponentFields&) {});
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Staging
