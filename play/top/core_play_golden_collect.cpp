/*
 * Flies a golden tile from the board to the counter and lets the counter react when it lands.
 * CorePlayGoldenCollect::Play makes the tile from its template and gives it a callback;
 * CorePlayGoldenTile::Play works out the flight time, starts the tweens and the move, and calls
 * back on landing, which leads to Arrive. The caller's finished handler travels along this chain
 * and is also called when no tile can be made or the counter has gone. The text is read from the
 * level statistics; nothing is counted here.
 */
#include "play/top/core_play_golden_collect.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "board/core/i_tile_service.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "play/top/top_bar_events.h"
#include "play/view/current_game.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/vibration_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

namespace {

using ArtCore::WorldSpace;
using Infrastructure::Animation::DoTween::DoTweenAnimationExtension;

void Stretch(CorePlayGoldenTile::DoTweenAnimation* tween, float by) {
    if (tween) tween->duration *= by;
}

}  // namespace

void CorePlayGoldenTile::Play(engine::Vector3 position, engine::Vector3 scale,
                              std::function<void()> arrived) {
    auto* transform = GetTransform();
    // The tile is made at its goal, so the goal is read, in world and in parent space, before
    // SetPosition moves the tile to the start.
    _endPoint = WorldSpace::Position(transform);
    const auto from = WorldSpace::ToParentSpace(transform, position);
    const auto to = WorldSpace::LocalPosition(transform);
    WorldSpace::SetPosition(transform, position);
    transform->localScale = scale;
    GetGameObject()->SetActive(true);

    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    // With moveSpeed 10 and a minimum of 0.3, a distance of 6 takes 0.6 s, while a distance of 2
    // would take 0.2 s and is raised to 0.3 s. A speed of zero or less skips the division and
    // gives the minimum.
    const float d = std::max(moveAnimationMinTime, moveSpeed > 0 ? distance / moveSpeed : 0.0f);
    auto* move = moveAnimation.Get();
    // Needs the move's old duration, so it comes before d is stored in the move. A 0.5 s move that
    // now takes 0.6 s gives 1.2, and the rotation and the second scaling lengthen by the same
    // factor; the first scaling keeps its own time.
    const float stretch = move && move->duration > 0 ? d / move->duration : 1.0f;
    Stretch(rotateAnimation.Get(), stretch);
    Stretch(scale2Animation.Get(), stretch);

    if (auto* streak = streakParticle.Get()) streak->Play();
    if (auto* rotate = rotateAnimation.Get()) DoTweenAnimationExtension::Play(rotate, true);
    if (auto* scale1 = scale1Animation.Get()) {
        engine::Ref<CorePlayGoldenTile> self = this;
        scale1->hasOnComplete = true;
        // Assigned rather than appended, so playing again does not start the second scaling twice.
        scale1->onComplete = {[self] {
            if (self && self->scale2Animation)
                DoTweenAnimationExtension::Play(self->scale2Animation.Get(), true);
        }};
        DoTweenAnimationExtension::Play(scale1, true);
    }

    engine::Ref<engine::GameObject> flying = GetGameObject();
    engine::Ref<engine::GameObject> shownIcon = icon;
    // Arrival is reported even if the tile has been destroyed by then; only the clean-up after it
    // needs the object.
    auto landed = [flying, shownIcon, arrived = std::move(arrived)] {
        if (arrived) arrived();
        if (!flying) return;
        if (auto* i = shownIcon.Get()) i->SetActive(false);
        // The streak fades out before the tile goes.
        QxFramework::CoroutineUtil::DispatchAfter(1, [flying] {
            if (flying) engine::Object::Destroy(flying.Get());
        });
    };
    // With no move there is no end to wait for, so the landing runs at once and the caller still
    // hears of it.
    if (!move) {
        landed();
        return;
    }
    move->duration = d;
    move->startPos = position;
    move->endPos = _endPoint;
    move->OnEnd = std::move(landed);
    QxFramework::CoroutineUtil::StartCoroutine(move->Play());
}

bool CorePlayGoldenCollect::CanShow() {
    if (ITopBarEvents::Instance().TopActivityType() != ITopBarEvents::GoldenTileEventType) return false;
    auto* game = CurrentGame::Find();
    if (!game) return false;
    // A board without the tile service counts as one that drops no coins. Other exceptions pass
    // through to the caller.
    try {
        auto* tiles = game->GetViewService<GamePlayer::Data::IServices::Dori::ITileViewService>();
        return tiles && tiles->CanDropCoin();
    } catch (const QxLib::Basic::Pattern::ServiceNotRegistered&) {
        return false;
    }
}

void CorePlayGoldenCollect::RefreshText() {
    auto* game = CurrentGame::Find();
    auto* statistics = game ? game->LevelStatistics() : nullptr;
    auto* label = goldenText.Get();
    if (!statistics || !label) return;
    std::string text = std::to_string(statistics->GoldenTileCollect);
    text += '/';
    text += std::to_string(statistics->GoldenTileTotal);
    label->SetText(text);
}

void CorePlayGoldenCollect::Play(engine::Vector3 position, engine::Vector3 scale,
                                 std::function<void()> finished) {
    if (auto* a = animator.Get()) a->ResetTrigger(CollectTrigger);
    engine::GameObject* made = oneFlyGolden.Instantiate(GetGameObject()->Parent());
    auto* tile = made ? made->GetComponent<CorePlayGoldenTile>() : nullptr;
    if (!tile) {
        // A template without the tile component leaves a useless object behind; it is removed and
        // the counter reacts as if the tile had landed.
        if (made) engine::Object::Destroy(made);
        Arrive(finished);
        return;
    }
    engine::Ref<CorePlayGoldenCollect> self = this;
    tile->Play(position, scale, [self, finished = std::move(finished)] {
        if (self)
            self->Arrive(finished);
        else if (finished)
            finished();
    });
}

void CorePlayGoldenCollect::Arrive(const std::function<void()>& finished) {
    if (auto* a = animator.Get()) a->SetTrigger(CollectTrigger);
    if (auto* particle = collectParticle.Get()) particle->Play();
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileGameEnemyGoldenTile, {});
    Infrastructure::Vibration::VibrationManager::Instance().PlayVibration(
        Infrastructure::Vibration::VibrationUtil::GetStrongType(), 0);
    // TopView::SetCoin counts the tile before its flight, so this shows the current count: with
    // two tiles in the air, the first arrival already shows both.
    RefreshText();
    if (finished) finished();
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
