/*
 * Takes a magnet effect from its pool, plays its appear tween and calls back at the end. The
 * helper picks the pool by booster type and places the plain magnet; the view keeps the callback
 * until the tween completes, runs it and recycles itself. When no view can be taken, or the view
 * has no tween, the callback comes at once, so the caller is not left waiting.
 */
#include "play/effects/magnet_view.h"

#include <utility>

#include "engine/game_object.h"
#include "launch/loading/load_asset_path.h"
#include "play/bars/i_bottom_view.h"
#include "play/board_view/checker_board_view.h"
#include "play/effects/effect_pool.h"
#include "play/effects/effect_tweens.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Prop::Magnet {

namespace {

using Infrastructure::Recyclable::RecyclableGameObjectManager;
using Infrastructure::Recyclable::RecyclablePoolName;
using AssetEnum = ServerData::Actions::AssetEnum;

// Chooses both prefab and pool, so the two stay matched: the unlimited super magnet shares those
// of the super magnet.
bool IsSuper(AssetEnum propType) {
    return propType == AssetEnum::super_magneto || propType == AssetEnum::unlimited_super_magneto;
}

}  // namespace

void MagnetView::Awake() {
    Effects::BindComplete(appearAnimation, this, &MagnetView::AppearFinished);
}

void MagnetView::OnRecyclableRecycled() {
    if (auto* a = animator.Get(); a && a->GetGameObject()->ActiveInHierarchy())
        Effects::SetFlag(animator, IsAppearFlag, false);
    _isAppear = false;
    // Dropped uncalled, so a view recycled early does not report an end.
    _finished = nullptr;
    Effects::Kill(appearAnimation);
    GetGameObject()->SetActive(false);
}

void MagnetView::Play(std::function<void()> finished) {
    _isAppear = true;
    Effects::SetFlag(animator, IsAppearFlag, true);
    _finished = std::move(finished);
    if (appearAnimation)
        Effects::PlayRebuilt(appearAnimation);
    else
        AppearFinished();
}

void MagnetView::AppearFinished() {
    // Taken out before the call, so it cannot run twice and recycling finds nothing left to clear.
    auto finished = std::exchange(_finished, nullptr);
    if (finished) finished();
    // GetPoolId is virtual, so a SuperMagnetView goes back to its own pool from this shared code.
    RecyclableGameObjectManager::Instance()->RecycleObject(GetPoolId(), GetGameObject());
}

void MagnetView::SetIconPoint(engine::Vector3 point) {
    const float iconY = magnetIcon ? ArtCore::WorldSpace::Position(magnetIcon.Get()).y : 0.0f;
    ArtCore::WorldSpace::SetPosition(GetTransform(), {point.x, point.y - iconY, point.z});
}

std::string MagnetViewHelper::GetPrefabPath(AssetEnum propType) {
    return IsSuper(propType) ? Assets::LoadAssetPath::PropMagnetTilePrefab
                             : Assets::LoadAssetPath::PropMagnetPrefab;
}

RecyclablePoolName MagnetViewHelper::GetPoolName(AssetEnum propType) {
    return IsSuper(propType) ? RecyclablePoolName::SuperMagnetPool : RecyclablePoolName::MagnetPool;
}

void MagnetViewHelper::Play(GameViewService& service, AssetEnum propType, std::function<void()> callback) {
    auto* board = service.GetObj<CheckerBoard::ICheckerBoardView>();
    auto* parent = board ? board->GetEffectParentView() : nullptr;
    auto* view =
        parent ? Effects::TakePooled<MagnetView>(GetPoolName(propType), parent->GetGameObject()) : nullptr;
    if (!view) {
        if (callback) callback();
        return;
    }
    // Placed before Play, which without a tween finishes and recycles the view at once. Other
    // types are not moved to a button.
    if (propType == AssetEnum::magneto)
        if (auto* bottom = service.GetObj<Bottom::IBottomView>())
            if (auto* button = bottom->GetPropButton(propType))
                view->SetIconPoint(ArtCore::WorldSpace::Position(button));
    view->Play(std::move(callback));
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Prop::Magnet
