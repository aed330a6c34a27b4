/*
 * Sends a copy of the propeller asset to each target tile, bursts the tile on arrival and reports
 * back once. The batch call splits into one PlayOneFlyAnimation per tile, which places a propeller
 * and hands the flight to PropellerView. At the end of the path FlyComplete runs the stored
 * callback, which leads to Land, and destroys the object. A counter shared by the batch's
 * callbacks decides when the skill's finish runs. The service is captured by address, so it must
 * outlive the flights.
 */
#include "play/effects/propeller_view.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "launch/loading/load_asset_path.h"
#include "launch/loading/load_assets_manager.h"
#include "play/bars/bag_view.h"
#include "play/board_view/checker_board_view.h"
#include "play/board_view/tile_view.h"
#include "play/effects/effect_tweens.h"
#include "play/effects/tile_view_particle.h"
#include "play/view/game_player_view_helper.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::Bomb {

namespace {

using namespace Effects;

// The tile bursts and vanishes; `callback` at the end of its vanish.
void Land(GameViewService* service, engine::Ref<TileView> tileView, std::function<void()> callback) {
    // The tile view may have gone during the flight. The callback still has to run, because the
    // batch counts it.
    auto* view = tileView.Get();
    if (!view) {
        if (callback) callback();
        return;
    }
    TileViewParticleHelper::PlayTileViewParticle(*service, view->GetScale(),
                                                 ArtCore::WorldSpace::Position(view->GetTransform()),
                                                 TileViewParticleEnum::Split, 0);
    if (auto* animation = view->GetTileViewAnimation())
        animation->DisappearAnimation(std::move(callback));
    else if (callback)
        callback();
}

}  // namespace

void PropellerView::PlayFlyAnimation(engine::Vector3 endPoint, std::function<void()> callback) {
    _callback = std::move(callback);
    SetFlag(animator, IsFly, true);
    if (scaleAnimation) PlayRebuilt(scaleAnimation);
    const engine::Vector3 start = ArtCore::WorldSpace::Position(GetTransform());
    // With speed 10 a distance of 12 takes 1.2 s, while a distance of 3 gives 0.3 s and is raised
    // to the default minimum of 0.5 s. A speed of zero or less skips the division and leaves the
    // minimum.
    const float byDistance = moveSpeed > 0 ? LayoutDistance(GetTransform(), start, endPoint) / moveSpeed : 0;
    _flyDuration = std::max(minMoveDuration, byDistance);
    engine::Ref<PropellerView> self = this;
    GamePlayerViewHelper::TweenPathAnimation(GetGameObject(), _flyDuration, start, endPoint, moveCurve,
                                             [self] {
                                                 if (self) self->FlyComplete();
                                             });
    if (auto* reset = scaleResetAnimation.Get()) {
        // Delays the reset so that both end together: a 1.2 s flight and a 0.3 s reset give a
        // delay of 0.9 s. A reset longer than the flight starts at once.
        reset->delay = std::max(0.0f, _flyDuration - reset->duration);
        PlayRebuilt(scaleResetAnimation);
    }
}

void PropellerView::PlayCreatAnimation() {
    SetFlag(animator, IsCreat, true);
}

void PropellerView::FlyComplete() {
    // Emptied before the call, so a second FlyComplete finds nothing to run.
    auto callback = std::exchange(_callback, nullptr);
    if (callback) callback();
    engine::Object::Destroy(GetGameObject());
}

PropellerViewHelper::PrefabSource& PropellerViewHelper::Prefab() {
    // Holds the source and not its result, so the asset is looked up for each flight. Through the
    // returned reference a caller can put another source in its place.
    static PrefabSource source = [] {
        return Assets::LoadAssetsManager::Instance().GetGameObjectByPath(
            Assets::LoadAssetPath::SkillPropellerPrefab);
    };
    return source;
}

void PropellerViewHelper::PlayFlyAnimation(engine::Vector3 formPosition,
                                           const Corvane::Data::TileDataList& targetTiles,
                                           GameViewService& service, std::function<void()> finish) {
    if (targetTiles.empty()) {
        if (finish) finish();
        return;
    }
    // Set to the full size before the first flight, because a callback may run inside the loop.
    // With three targets it goes 3, 2, 1, 0, and only the step to 0 calls finish.
    auto left = std::make_shared<std::size_t>(targetTiles.size());
    auto* registry = &service;
    for (const auto& tile : targetTiles) {
        auto landed = [left, finish, registry, tile] {
            if (auto* bag = registry->GetObj<Bag::IBagView>()) bag->FlyAway(tile, nullptr);
            if (*left > 0 && --*left == 0 && finish) finish();
        };
        // A null tile or one without a view is passed on as null; its callback runs at once and
        // still lowers the count.
        PlayOneFlyAnimation(service, formPosition, tile ? GamePlayerViewHelper::GetTileView(tile) : nullptr,
                            std::move(landed));
    }
}

void PropellerViewHelper::PlayOneFlyAnimation(GameViewService& service, engine::Vector3 position,
                                              TileView* tileView, std::function<void()> callback) {
    if (!tileView) {
        if (callback) callback();
        return;
    }
    engine::Ref<TileView> target = tileView;
    auto* registry = &service;
    auto* board = service.GetObj<CheckerBoard::ICheckerBoardView>();
    auto* parent = board ? board->GetEffectParentView() : nullptr;
    const auto asset = Prefab() ? Prefab()() : nullptr;
    engine::GameObject* object = parent && asset ? asset->Instantiate(parent->GetGameObject()) : nullptr;
    auto* propeller = object ? object->GetComponent<PropellerView>() : nullptr;
    if (!propeller) {
        // Nothing to fly: the tile still bursts, so the board ends as the model says.
        if (object) engine::Object::Destroy(object);
        Land(registry, target, std::move(callback));
        return;
    }
    object->SetActive(true);
    ArtCore::WorldSpace::SetPosition(object->GetTransform(), position);
    propeller->PlayFlyAnimation(ArtCore::WorldSpace::Position(tileView->GetTransform()),
                                [registry, target, callback = std::move(callback)]() mutable {
                                    Land(registry, target, std::move(callback));
                                });
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::Bomb
