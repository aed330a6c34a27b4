/*
 * Builds the board's tile views for a level part and runs their group animations. Init loads the
 * views, waits for the whole group, plays the appear step and, for a later part, slides the board
 * in from the side. Work on a group of tiles is joined by CountDown, which turns many completions
 * into one callback. Taps go out to the ITileClick found through the view service. Loads and
 * tweens can end after the board is gone, so their callbacks hold a Ref and test it before
 * touching the board.
 */
#include "play/board_view/checker_board_view.h"

#include <memory>
#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "play/board_view/layout_helper.h"
#include "play/board_view/tile_view.h"
#include "play/view/game_player_view_helper.h"
#include "play/view/i_tile_click.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::CheckerBoard {

namespace {

using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Dori::TileView;
using Dori::TileViewHelper;
using Infrastructure::Animation::DoTween::DoTweenAnimationExtension;

// Callers count the tile as done after logging, so one missing view does not hold up the group's
// callback.
void MissingView() {
    Basic::Log::LogManager::LogFatal("check board view error tileview null", nullptr, "CorvaneView", "P1");
}

// Keeps the world position across the change of parent.
void MoveUnder(engine::GameObject* obj, engine::GameObject* parent) {
    if (!parent || obj->Parent() == parent) return;
    // Taken before the parent changes, because the same local position means another place under
    // the new parent.
    const auto world = ArtCore::WorldSpace::Position(obj->GetTransform());
    obj->SetParent(parent);
    ArtCore::WorldSpace::SetPosition(obj->GetTransform(), world);
}

// Counts completions and calls `done` once, when `total` have come.
std::function<void()> CountDown(std::size_t total, std::function<void()> done) {
    // Copies of the returned function go to different tiles, so the count and the action are
    // shared between them.
    auto left = std::make_shared<std::size_t>(total);
    auto once = std::make_shared<std::function<void()>>(std::move(done));
    return [left, once] {
        // With a total of 3, the first two calls stop here at 2 and 1, the third goes on, and a
        // fourth finds 0 and stops before the unsigned count could wrap. A total of 0 never calls
        // `done`, so AddTileView and Shuffle handle empty lists themselves.
        if (*left == 0 || --*left > 0) return;
        auto action = std::exchange(*once, nullptr);
        if (action) action();
    };
}

// Holds its own copy of the list, as it runs on after TransformTileView returns. Each view is
// looked up when its turn comes, and a tile without one is skipped.
engine::Routine ResetIcons(TileDataList tiles) {
    for (const auto& tile : tiles) {
        auto* view = GamePlayerViewHelper::GetTileView(tile);
        if (!view) continue;
        auto reset = TileView::ResetIcon(view);
        co_yield std::move(reset);
    }
}

}  // namespace

// Hooks the slide's end once, so playing it for several parts does not pile up handlers; what to
// call is kept apart in `_nextPartAnimationCallback`. The tween field must be filled before this
// runs.
void CheckerBoardView::Awake() {
    if (auto* t = nextPartAnimation.Get()) {
        t->hasOnComplete = true;
        engine::Ref<CheckerBoardView> self = this;
        t->onComplete.push_back([self] {
            if (self) self->NextPartAnimationFinished();
        });
    }
}

void CheckerBoardView::Init(GameViewService* service,
                            GamePlayer::Data::IServices::Dori::ITileViewService& tiles, bool isFirstPart,
                            std::function<void()> didAppearAction) {
    _service = service;
    _isFirstPart = isFirstPart;
    const auto& part = tiles.GetLevelPlayData();
    _levelPlayData = &part;
    TileViewHelper::InitTileConfig();
    // Set before the first tile view is made. Only the span counts: x from 2 to 10 gives 8, the
    // same as 0 to 8.
    TileViewHelper::SetLevelWidthAndHeight(part.MaxX() - part.MinX(), part.MaxY() - part.MinY());
    // A later part loads hidden and slides in once every view is placed.
    if (!isFirstPart) SetEnable(false);
    engine::Ref<CheckerBoardView> self = this;
    auto appeared = [self, isFirstPart, didAppearAction = std::move(didAppearAction)] {
        if (self) {
            // Comes before SetEnable, so the board is already at its starting place when it
            // becomes visible. `didAppearAction` does not wait for the slide to end.
            if (!isFirstPart) self->PlayNextPartAnimation(nullptr);
            self->SetEnable(true);
        }
        if (didAppearAction) didAppearAction();
    };
    AddTileView(&part.TileDatas(), true, isFirstPart, std::move(appeared));
}

// Works in two stages: views are made for the whole group, and only when the last has loaded does
// the appear step start, so tiles do not show up piecemeal. If the board has gone by then,
// `finishAc` is still called.
void CheckerBoardView::AddTileView(const TileDataList* addedTiles, bool needDelay, bool playAnim,
                                   std::function<void()> finishAc) {
    if (!addedTiles || addedTiles->empty()) {
        if (finishAc) finishAc();
        return;
    }
    engine::Ref<CheckerBoardView> self = this;
    // Copied because loading can outlast the caller's list.
    auto group = *addedTiles;
    auto loaded = CountDown(group.size(), [self, group, needDelay, playAnim, finishAc = std::move(finishAc)] {
        if (self)
            self->ShowTilesAppearAnim(group, needDelay, playAnim, finishAc);
        else if (finishAc)
            finishAc();
    });
    for (const auto& tile : group) {
        TileViewHelper::AddTileView(
            tile, GetGameObject(),
            [self](const TileDataPtr& t) {
                if (self) self->ClickTileView(t);
            },
            loaded);
    }
}

// Needs the views to exist already. `finishCb` runs when the last tile reports back, and a missing
// view reports at once.
void CheckerBoardView::ShowTilesAppearAnim(const TileDataList& group, bool needDelay, bool needAnimation,
                                           std::function<void()> finishCb) {
    auto one = CountDown(group.size(), std::move(finishCb));
    for (const auto& tile : group) {
        auto* view = GamePlayerViewHelper::GetTileView(tile);
        if (!view) {
            MissingView();
            one();
            continue;
        }
        TileViewHelper::PlayTileViewAppearAnimation(view, needDelay, needAnimation, one);
    }
}

void CheckerBoardView::UpdateTileView(const TileDataList* tiles) {
    if (!tiles) return;
    for (const auto& tile : *tiles)
        if (auto* view = GamePlayerViewHelper::GetTileView(tile)) view->OnDataUpdate();
}

void CheckerBoardView::TransformTileView(const TileDataList* tiles) {
    if (!tiles) return;
    // One after another, so a later icon changes only after the earlier one is set.
    auto routine = ResetIcons(*tiles);
    StartRoutine(std::move(routine));
}

// The board is switched on after the last tile's animation, before `finish`, so the caller finds
// it active.
void CheckerBoardView::Shuffle(const TileDataList* tiles, std::function<void()> finish) {
    engine::Ref<CheckerBoardView> self = this;
    auto shown = [self, finish = std::move(finish)] {
        if (self) self->SetEnable(true);
        if (finish) finish();
    };
    if (!tiles || tiles->empty()) {
        // Called directly, since a countdown from 0 would not fire.
        shown();
        return;
    }
    auto one = CountDown(tiles->size(), std::move(shown));
    for (const auto& tile : *tiles) {
        auto* view = GamePlayerViewHelper::GetTileView(tile);
        if (!view || !view->GetTileViewAnimation()) {
            MissingView();
            one();
            continue;
        }
        view->GetTileViewAnimation()->ShuffleAnimation(one);
    }
}

// Brings a tile back to its place on the board. It flies under the effect layer, if there is one,
// and becomes a child of the board only on landing. Without a view to move, `finish` is called at
// once so the caller can go on.
void CheckerBoardView::FlyToCore(const TileDataPtr& tileData, std::function<void()> finish) {
    auto* view = tileData ? GamePlayerViewHelper::GetTileView(tileData) : nullptr;
    if (!view || !view->GetTileViewAnimation()) {
        if (finish) finish();
        return;
    }
    if (effectParentView) MoveUnder(view->GetGameObject(), effectParentView->GetGameObject());
    view->SetSortingGroupOrder(TileViewHelper::CalculateSortingGroupOrder(*tileData));
    auto* animation = view->GetTileViewAnimation();
    engine::Ref<CheckerBoardView> self = this;
    engine::Ref<TileView> ref = view;
    // The board's place is in the board's space; the flight runs under the effect layer.
    auto target = Layout::LayoutHelper::GetTilePosition(*tileData);
    if (effectParentView) {
        // The tile now hangs under the effect layer, so the board position has to pass through
        // world space to reach the same spot; z is carried over unchanged.
        const auto world = ArtCore::WorldSpace::LocalToWorld(GetTransform()).Apply({target.x, target.y});
        target = ArtCore::WorldSpace::ToParentSpace(view->GetTransform(), {world.x, world.y, target.z});
    }
    animation->MoveAndScaleAnimation(target, animation->GetScale(), [self, ref, finish = std::move(finish)] {
        // With no effect layer the tile may already be under the board, and MoveUnder then does
        // nothing.
        if (self && ref) MoveUnder(ref->GetGameObject(), self->GetGameObject());
        if (finish) finish();
    });
}

// The receiver is looked up on each tap rather than stored; with none registered the tap is
// dropped.
void CheckerBoardView::ClickTileView(const TileDataPtr& tileData) {
    if (!_service) return;
    if (auto* sink = _service->GetObj<ITileClick>()) sink->OnTileClick(tileData);
}

void CheckerBoardView::SetEnable(bool enable) {
    GetGameObject()->SetActive(enable);
}

void CheckerBoardView::PlayNextPartAnimation(std::function<void()> finished) {
    // Stored before anything moves, because both the tween's end and the branch without a tween
    // read it from here.
    _nextPartAnimationCallback = std::move(finished);
    auto* transform = GetTransform();
    auto p = ArtCore::WorldSpace::LocalPosition(transform);
    // Starts one screen width to the side: at a width of 1080 the board goes from x = 1080 to 0,
    // keeping y and z.
    ArtCore::WorldSpace::SetLocalPosition(
        transform, {Infrastructure::Layout::LayoutControl::GetScreenSize().x, p.y, p.z});
    if (auto* t = nextPartAnimation.Get()) {
        t->endValueV3 = {0, p.y, p.z};
        DoTweenAnimationExtension::Play(t, true);
    } else {
        // Without a tween the board goes straight to its end place and finishes the same way.
        ArtCore::WorldSpace::SetLocalPosition(transform, {0, p.y, p.z});
        NextPartAnimationFinished();
    }
}

void CheckerBoardView::NextPartAnimationFinished() {
    // Emptied before the call, so a callback that starts another slide can store its own without
    // losing it, and an old one does not run twice.
    auto callback = std::exchange(_nextPartAnimationCallback, nullptr);
    if (callback) callback();
}

void CheckerBoardView::AutoLayout(float offset) {
    using Infrastructure::Layout::LayoutControl;
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(GetTransform());
    if (!rect) return;
    // The bottom offset lifts the board by half of it and takes it off the board's height.
    auto position = rect->LocalPosition();
    // If GetLayoutY left values unchanged, an offset of 100 would turn y = 0 and height 1000 into
    // 50 and 900. With a centred pivot the top edge then stays at 500 while the bottom rises from
    // -500 to -400. Both values build on the current ones, so repeated calls add up.
    position.y = LayoutControl::GetLayoutY(offset * 0.5f + position.y);
    rect->SetLocalPosition(position);
    auto size = rect->SizeDelta();
    size.y = LayoutControl::GetLayoutY(size.y - offset);
    rect->SetSizeDelta(size);
}

engine::ui::Vector2 CheckerBoardView::GetSize() const {
    if (auto* rect = dynamic_cast<const engine::ui::RectTransform*>(GetTransform())) return rect->Size();
    return {};
}

void RegisterCheckerBoardComponents() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<CheckerBoardView>(
        "CheckerBoardView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<CheckerBoardView&>(c);
            // May be absent from the asset; FlyToCore then moves the tile under the parent it
            // already has.
            if (auto* effects = f.Ref("effectParentView")) v.effectParentView = effects->GetTransform();
            v.nextPartAnimation = f.RefAs<CheckerBoardView::DoTweenAnimation>("nextPartAnimation");
        });
}

}  // namespace Corvane::GamePlayer::View::CorePlay::CheckerBoard
