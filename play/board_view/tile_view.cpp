/*
 * Runs a pooled tile view through its life: taken from the pool, bound to a tile, given its
 * sprites, scaled, kept in step with the tile's data and cleaned up on return. CreateTileView
 * registers the view for its tile before the sprites load, and the appear animation ends in
 * OnDataUpdate, which sets position, draw order and cover state. Sprite loading spans waits in
 * which the view may go back to the pool, so the routines remember the fetch count and compare it
 * before touching the view again.
 */
#include "play/board_view/tile_view.h"

#include <cmath>
#include <exception>
#include <utility>

#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "play/board_view/layout_helper.h"
#include "play/effects/debuff_view.h"
#include "play/view/game_player_view_helper.h"
#include "state/config/client_config.h"
#include "ui_binding/assets/art_addressable_res_path.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/vibration_manager.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {

namespace {

using Infrastructure::Recyclable::RecyclableGameObjectManager;
using Infrastructure::Recyclable::RecyclablePoolName;

// Pooled views wait here, off every screen.
constexpr engine::Vector3 PooledPosition{0, 20, 0};

// Reads the colour back first, so the tint stays and only the opacity changes.
void SetAlpha(engine::ui::Image* graphic, float alpha) {
    if (!graphic) return;
    auto color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

// Whether the view is still the one its routine took from the pool for the tile.
bool StillFor(const engine::Ref<TileView>& view, std::uint64_t fetchCount) {
    return view && view->FetchCount() == fetchCount;
}

// Loads one tile sprite into the renderer; no sprite when the atlas lacks the name.
engine::Routine LoadSprite(engine::Ref<TileView> view, std::uint64_t fetchCount,
                           engine::Ref<engine::ui::Image> renderer, std::string name) {
    if (!renderer) co_return;
    // Clears the sprite instead of leaving it, since a reused view still holds the previous tile's
    // picture.
    if (name.empty()) {
        renderer->SetSprite(nullptr);
        co_return;
    }
    auto service = ArtCore::IArtAssetsService::Instance();
    if (!service) {
        renderer->SetSprite(nullptr);
        co_return;
    }
    // A sprite is addressed as the atlas path, a # and the sprite's name.
    const std::string address =
        ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_CorvanePlayer +
        "#" + name;
    // The result can arrive after the view was taken for another tile, whose picture must not be
    // overwritten. The exception is not read: whatever sprite comes is set, and the colour returns
    // to white only if there is one.
    auto onResult = [view, fetchCount, renderer](std::shared_ptr<engine::ui::Sprite> sprite,
                                                 std::exception_ptr) {
        if (!StillFor(view, fetchCount) || !renderer) return;
        renderer->SetSprite(std::move(sprite));
        if (renderer->GetSprite()) renderer->SetColor(engine::ui::Color::White());
    };
    auto loading = service->Get<engine::ui::Sprite>(ArtCore::ArtMonoBehaviour::GetContext(view.Get()),
                                                    address, std::move(onResult), view->GetGameObject());
    co_yield std::move(loading);
}

}  // namespace

// Equals the fallback of 50 percent in InitTileConfig, so the shade is the same before the config
// is read.
float TileViewHelper::TileCoverAlpha = 0.5f;
int TileViewHelper::LevelWidth = 0;
int TileViewHelper::LevelHeight = 0;

RecyclablePoolName TileView::GetPoolId() const {
    return RecyclablePoolName::TileViewPool;
}

engine::ui::Image* TileView::RootRenderer() const {
    return GetComponent<engine::ui::Image>();
}

bool TileView::IsColliderEnabled() const {
    auto* root = RootRenderer();
    return root && root->RaycastTarget();
}

// Taps are switched through the root image's raycast flag; a view without a root image is left as
// it is.
void TileView::SetColliderEnabled(bool enabled) {
    if (auto* root = RootRenderer()) root->SetRaycastTarget(enabled);
}

void TileView::OnRecyclableFetched() {
    // Only fetching moves the count, recycling does not. An equal count therefore rules out a new
    // owner but not a view waiting in the pool, which is why CreateTileView also checks the
    // registration.
    ++_fetchCount;
    GetGameObject()->SetActive(true);
    // Restores the size from the view's last use; 0 means it was never sized, and applying that
    // would make it vanish.
    if (_scale != 0) GetTransform()->localScale = {_scale, _scale, _scale};
    SetAlpha(side.Get(), 0);
}

void TileView::OnRecyclableRecycled() {
    // The debuff's record may outlive this view, which the pool hands to another tile next.
    if (auto* debuff = debuffView.Get()) debuff->Unregister();
    // Stopped before the colours and the position are reset, so a running animation cannot change
    // them afterwards. The component is looked up here because _tileViewAnimation is only set once
    // InitWithTileData has run.
    if (auto* animation = GetComponent<TileAnimation::TileViewAnimation>()) animation->StopAnimation();
    if (image) image->SetColor(engine::ui::Color::White());
    if (board) board->SetColor(engine::ui::Color::White());
    ArtCore::WorldSpace::SetPosition(GetTransform(), PooledPosition);
    GetGameObject()->SetActive(false);
    // Undoes a layer change made while the view was in use, so the next tile starts on the default
    // layer.
    if (auto* group = GetComponent<engine::ui::Canvas>()) group->SetSortingLayerName("Default");
    SetAlpha(cover.Get(), 0);
    // A covered tile had its pointer switched off in OnDataUpdate, and the next tile must not
    // inherit that.
    SetColliderEnabled(true);
}

engine::Routine TileView::InitWithTileData(TileView* view, Corvane::Data::TileDataPtr tileData,
                                           ClickCallBack clickCallBack) {
    if (!view || !tileData) co_return;
    // Bound before the first wait, as ResetIcon reads the tile from the view. Tile and callback
    // are not cleared on recycling; they stay until the next binding replaces them.
    view->_tileData = tileData;
    view->_clickCallBack = std::move(clickCallBack);
    view->GetTransform()->localScale = {1, 1, 1};
    // The unscaled size, which GetSize multiplies by _scale and the animation receives in Init.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(view->GetTransform())) {
        const auto size = rect->GetRect();
        view->_rendererSize = {size.width, size.height, 0};
    }
    view->_sortingGroup = view->GetComponent<engine::ui::Canvas>();
    view->SetSortingGroupOrder(TileViewHelper::CalculateSortingGroupOrder(*tileData));
    view->_tileViewAnimation = view->GetComponent<TileAnimation::TileViewAnimation>();
    if (auto* animation = view->_tileViewAnimation.Get())
        animation->Init(tileData, view->GetPoolId(), {view->_rendererSize.x, view->_rendererSize.y});
    auto icons = ResetIcon(view);
    co_yield std::move(icons);
}

engine::Routine TileView::ResetIcon(TileView* view) {
    if (!view || !view->_tileData) co_return;
    const engine::Ref<TileView> self = view;
    // Taken before the first load, so that a change during either wait shows up.
    const std::uint64_t fetchCount = view->_fetchCount;
    const auto tile = view->_tileData;
    // The number is for the level bot, which this build does not run.
    if (auto* label = view->tileNum.Get()) label->GetGameObject()->SetActive(false);
    const auto& model = tile->GetModel();
    // Face first, then plate, one after the other. A model without an icon or board name passes an
    // empty name, which clears that sprite.
    auto icon =
        LoadSprite(self, fetchCount, view->image, model && !model->Icon.empty() ? tile->GetIcon() : "");
    co_yield std::move(icon);
    if (!StillFor(self, fetchCount)) co_return;
    auto plate =
        LoadSprite(self, fetchCount, self->board, model && !model->Board.empty() ? tile->GetBoard() : "");
    co_yield std::move(plate);
}

void TileView::OnDataUpdate() {
    if (!_tileData) return;
    // Without a layout pass this is the local origin, so the layout must be initialised before
    // tiles are refreshed.
    ArtCore::WorldSpace::SetLocalPosition(GetTransform(), Layout::LayoutHelper::GetTilePosition(*_tileData));
    SetSortingGroupOrder(TileViewHelper::CalculateSortingGroupOrder(*_tileData));
    auto* animation = _tileViewAnimation.Get();
    // In a tower only the top tile shows its debuff.
    auto* debuff = _tileData->TowerData() && _tileData->GetDebuffData() ? debuffView.Get() : nullptr;
    // Cover, debuff and pointer switch together, so a tile under others takes no taps. A tile
    // without a tower or debuff data leaves the debuff view untouched.
    if (_tileData->HasCover()) {
        if (debuff) debuff->GetGameObject()->SetActive(false);
        if (animation) animation->CoverAppearAnimation();
        SetColliderEnabled(false);
    } else {
        if (debuff) debuff->GetGameObject()->SetActive(true);
        if (animation) animation->CoverDisappearAnimation();
        SetColliderEnabled(true);
    }
}

void TileView::OnDebuffUpdate() {
    auto* debuff = debuffView.Get();
    if (!debuff || !_tileData) return;
    const auto& data = _tileData->GetDebuffData();
    // A tile whose debuff is gone hides the view and plays no state change.
    if (!data) {
        debuff->GetGameObject()->SetActive(false);
        return;
    }
    debuff->GetGameObject()->SetActive(true);
    debuff->StateChange(data->TryGetStateHistory());
}

void TileView::SetSortingGroupOrder(int order) {
    // Covers calls made before InitWithTileData has stored the canvas.
    if (!_sortingGroup) _sortingGroup = GetComponent<engine::ui::Canvas>();
    if (auto* group = _sortingGroup.Get()) {
        // The order only counts for a canvas that sorts on its own, so the override comes with it.
        group->SetOverrideSorting(true);
        group->SetSortingOrder(order);
    }
}

// Returns 0 until the canvas has been stored, which looks the same as a real order of 0.
int TileView::GetSortingGroupOrder() const {
    return _sortingGroup ? _sortingGroup->SortingOrder() : 0;
}

void TileView::ResizeByScaleX(float scale) {
    // Kept for GetSize and for the next fetch from the pool. The animation and the debuff view
    // hold their own scale, so all of them must be told here; setting localScale directly would
    // leave them behind.
    _scale = scale;
    if (auto* animation = GetComponent<TileAnimation::TileViewAnimation>()) animation->SetScale(scale);
    if (auto* debuff = debuffView.Get()) debuff->SetScale(scale);
    GetTransform()->localScale = {scale, scale, scale};
}

// Scaling is uniform, so the factor for one axis serves the other.
void TileView::ResizeByScaleY(float scale) {
    ResizeByScaleX(scale);
}

engine::ui::Vector2 TileView::GetSize() const {
    return {_rendererSize.x * _scale, _rendererSize.y * _scale};
}

// A view without an image answers with the zero vector, which callers cannot tell from a real
// position.
engine::Vector3 TileView::GetIconPosition() const {
    return image ? ArtCore::WorldSpace::Position(image->GetTransform()) : engine::Vector3{};
}

engine::Vector3 TileView::GetBoardPosition() const {
    return board ? ArtCore::WorldSpace::Position(board->GetTransform()) : engine::Vector3{};
}

void TileView::OnPointerDown(engine::ui::PointerEventData&) {
    if (!_tileData || !_tileData->CanResponseToPointerUpOrDown()) return;
    if (auto* animation = _tileViewAnimation.Get()) animation->ClickDownAnimation();
}

void TileView::OnPointerUp(engine::ui::PointerEventData&) {
    // Action report and vibration come before the check, so a release on a tile that does not
    // respond still gives them; only the animation depends on the tile's state.
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileGameCoreplayClick, {});
    Infrastructure::Vibration::VibrationManager::Instance().PlayVibration(
        Infrastructure::Vibration::VibrationUtil::GetWeakType(), 0);
    if (!_tileData || !_tileData->CanResponseToPointerUpOrDown()) return;
    if (auto* animation = _tileViewAnimation.Get()) animation->ClickUpAnimation();
}

void TileView::OnPointerClick(engine::ui::PointerEventData&) {
    // Clicks have a condition of their own, so a tile may animate under the finger and still
    // refuse the tap.
    if (!_tileData || !_tileData->CanResponseToPointerClick() || !_clickCallBack) return;
    // A copy: the callback may hand the view on, or back to its pool.
    auto callback = _clickCallBack;
    callback(_tileData);
}

bool TileViewHelper::InitTileViewPool(std::shared_ptr<const engine::view::ViewAsset> asset,
                                      std::int32_t countLimit) {
    using Infrastructure::Recyclable::RecyclableOriginal;
    using Infrastructure::Recyclable::RecyclableType;
    if (!asset) return false;
    return RecyclableGameObjectManager::Instance()->InitObjectPool(
        RecyclableOriginal::FromViewAsset(RecyclablePoolName::TileViewPool, std::move(asset)),
        RecyclableType::Of<TileView>(), countLimit, false);
}

engine::Routine TileViewHelper::CreateTileView(Corvane::Data::TileDataPtr tileData,
                                               engine::GameObject* parent,
                                               TileView::ClickCallBack clickCallBack) {
    if (!tileData || !parent) co_return;
    auto* object =
        RecyclableGameObjectManager::Instance()->GetObject(RecyclablePoolName::TileViewPool, parent);
    if (!object) co_return;
    object->SetActive(true);
    auto* view = object->GetComponent<TileView>();
    if (!view) co_return;
    const engine::Ref<TileView> self = view;
    const std::uint64_t fetchCount = view->FetchCount();
    // Registered before the sprites load, so the tile's view can already be found, and cleared
    // away, during the wait.
    GamePlayerViewHelper::AddTileView(tileData, view);
    auto init = TileView::InitWithTileData(view, tileData, std::move(clickCallBack));
    co_yield std::move(init);
    // Cleared away while the sprites loaded: the view is back in its pool, or another tile's now.
    if (!StillFor(self, fetchCount) || GamePlayerViewHelper::GetTileView(tileData) != self.Get()) co_return;
    // Follows the initialisation, which sets localScale to 1. Before any layout pass the scale is
    // 0 and the tile would not be seen.
    self->ResizeByScaleX(Layout::LayoutHelper::GetTileViewScale());
    // Set both ways, since a reused view may still show the debuff of its last tile.
    if (auto* debuff = self->debuffView.Get()) {
        const auto& debuffData = tileData->GetDebuffData();
        debuff->GetGameObject()->SetActive(static_cast<bool>(debuffData));
        if (debuffData) {
            debuff->Init(tileData);
            GamePlayerViewHelper::AddDebuffView(debuffData, debuff);
        }
    }
}

// Starts the creation and returns at once. finishAc takes no argument, so a caller that needs the
// view must look it up by tile, and it may find none if creation ended early.
void TileViewHelper::AddTileView(const Corvane::Data::TileDataPtr& tileData, engine::GameObject* parent,
                                 TileView::ClickCallBack clickCallBack, std::function<void()> finishAc) {
    auto creation = CreateTileView(tileData, parent, std::move(clickCallBack));
    QxFramework::CoroutineUtil::StartCoroutine(
        QxFramework::CoroutineUtil::CoroutineWithCallback(std::move(creation), std::move(finishAc)));
}

// A missing view or animation still calls finishCb, so a caller counting finished tiles does not
// wait for ever. OnDataUpdate comes last and puts the tile in its final place with its cover
// state.
void TileViewHelper::PlayTileViewAppearAnimation(TileView* tileView, bool needDelay, bool needAnimation,
                                                 std::function<void()> finishCb) {
    if (!tileView) {
        if (finishCb) finishCb();
        return;
    }
    auto* animation = tileView->GetTileViewAnimation();
    if (!animation) {
        if (finishCb) finishCb();
        tileView->OnDataUpdate();
        return;
    }
    // A reference instead of the raw pointer, because the view may be destroyed before the
    // animation ends or by finishCb itself.
    engine::Ref<TileView> view = tileView;
    animation->AppearAnimation(needDelay, needAnimation, [view, finishCb = std::move(finishCb)] {
        if (finishCb) finishCb();
        if (view) view->OnDataUpdate();
    });
}

// Tiles without a view or animation are passed over. No callback is given, so the caller does not
// learn when the animations end, and the views are not returned to the pool here.
void TileViewHelper::TileDisappearAnimation(const Corvane::Data::TileDataList& tiles) {
    for (const auto& tile : tiles)
        if (auto* view = GamePlayerViewHelper::GetTileView(tile))
            if (auto* animation = view->GetTileViewAnimation()) animation->DisappearAnimation(nullptr);
}

void TileViewHelper::InitTileConfig() {
    // The config holds a whole percentage: 50 becomes 0.5. The value is not clamped, so it should
    // stay within 0 to 100.
    TileCoverAlpha = static_cast<float>(Corvane::Config::ClientConfig::GameIntValue(
                         "coreplay_tile_shade_transparency", 50)) /
                     100.0f;
}

void TileViewHelper::SetLevelWidthAndHeight(int width, int height) {
    LevelWidth = width;
    LevelHeight = height;
}

int TileViewHelper::CalculateSortingGroupOrder(const Corvane::Data::TileData& tileData) {
    // One layer outweighs ten rows, so a tile sorts above its neighbours on the layer below: Y 5
    // on Z 1 gives 15, Y 6 on Z 0 gives 6, both plus the lowest order. Within a layer, lower rows
    // get the higher order.
    return tileData.Y() + tileData.Z() * ZSpace + GamePlayerViewHelper::TileLowestOrder;
}

double TileViewHelper::AToBDistance(engine::ui::Vector2 a, engine::ui::Vector2 b) {
    // Widened before subtracting, so the squares cannot overflow a float. From (0, 0) to (3, 4)
    // the result is 5.
    const double dx = static_cast<double>(a.x) - static_cast<double>(b.x);
    const double dy = static_cast<double>(a.y) - static_cast<double>(b.y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori
