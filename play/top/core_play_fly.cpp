/*
 * Flies a group of coins to a target and reports each arrival. PlayCoinChangeAnim puts the
 * callbacks and counts in a shared Play, and the Fly coroutine spawns the coins one by one. Each
 * coin's animation script group ends in OnCoinArrived, which advances the Play and fires the final
 * callback at the last arrival. CorePlayFlyMove is the movement part on a coin: it tweens along a
 * parabola between the points SpawnCoin gave it.
 */
#include "play/top/core_play_fly.h"

#include <utility>

#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tween/tweener.h"
#include "engine/waits.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/animation/transform_space.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

namespace {

using AnimationScript::Base::AnimationScriptGroup;
using AnimationScript::Curve::AnimationScriptMoveParabola;
using ArtCore::WorldSpace;

bool Alive(const engine::Component* component) {
    return component && component->GetGameObject() && !component->GetGameObject()->DestroyPending();
}

}  // namespace

// A component that is being destroyed reports completion at once instead of starting a tween.
void CorePlayFlyMove::PlayAni() {
    if (!Alive(this)) {
        OnCompleted();
        return;
    }
    // The curve is drawn in the parent's space, so its height is in the view's own units.
    auto* transform = GetTransform();
    const auto from = WorldSpace::ToParentSpace(transform, startPos);
    const auto to = WorldSpace::ToParentSpace(transform, endPos);
    WorldSpace::SetLocalPosition(transform, from);
    engine::Ref<CorePlayFlyMove> self = this;
    // The tween drives t from 0 to 1 over the duration. Both end points are captured in parent
    // space beforehand, so changing startPos or endPos later does not bend a running flight.
    auto tween = engine::tween::To(
        [] { return 0.0f; },
        [self, from, to](const float& t) {
            if (self)
                WorldSpace::SetLocalPosition(
                    self->GetTransform(), AnimationScriptMoveParabola::Parabola(from, to, self->height, t));
        },
        1.0f, duration);
    tween->SetEase(easeType);
    tween->SetLink([self] { return static_cast<bool>(self); });
    tween->OnComplete([self] {
        if (self) self->OnCompleted();
    });
}

void CorePlayFlyCoinView::PlayCoinChangeAnim(std::function<void()> onEach, std::function<void()> onAll,
                                             float delay) {
    auto play = std::make_shared<Play>();
    // The count is copied so that the spawn loop and the last-arrival test agree even if the
    // view's count changes midway.
    play->count = count;
    play->onEach = std::move(onEach);
    play->onAll = std::move(onAll);
    if (play->count < 1) {
        // Nothing flies, so nothing would ever arrive.
        if (auto all = std::exchange(play->onAll, nullptr)) all();
        return;
    }
    QxFramework::CoroutineUtil::StartCoroutine(Fly(this, std::move(play), delay));
}

// The reference and the Play are taken by value, so the coroutine holds its own copies across its
// waits.
engine::Routine CorePlayFlyCoinView::Fly(engine::Ref<CorePlayFlyCoinView> self, std::shared_ptr<Play> play,
                                         float delay) {
    if (delay > 0) co_yield engine::WaitSeconds(delay);
    for (std::int32_t rank = 1; rank <= play->count; ++rank) {
        if (!self) co_return;
        self->SpawnCoin(rank, play);
        // Spawning can run arrival callbacks straight away, so self is tested again. No wait
        // follows the last coin: 3 coins with a delay of 0.1 start at about 0, 0.1 and 0.2
        // seconds.
        if (rank < play->count && self && self->coinDelay > 0) co_yield engine::WaitSeconds(self->coinDelay);
    }
}

void CorePlayFlyCoinView::SpawnCoin(std::int32_t rank, const std::shared_ptr<Play>& play) {
    engine::GameObject* coin = coinGo.Instantiate(GetGameObject());
    // A coin that could not be made still counts as arrived; otherwise the index would never reach
    // the count and the final callback would not run.
    if (!coin) {
        OnCoinArrived(play);
        return;
    }
    engine::Vector3 start = WorldSpace::Position(GetTransform());
    if (auto* area = randomPos.Get()) {
        // The area draws its point around its plain-transform place, spanning its local scale;
        // the draw is taken as a point of the area's own space, which its rect places.
        auto* t = area->GetTransform();
        const auto drawn = area->GetRandomPosition();
        const auto plain = AnimationScript::WorldPosition(t);
        // Turns an offset into a fraction of the area's span, with zero for a zero span. An area
        // at x 10 with scale 4 and a draw of 11 gives 0.25.
        auto share = [](float offset, float span) { return span == 0 ? 0.0f : offset / span; };
        const auto p = WorldSpace::LocalToWorld(t).Apply(
            {share(drawn.x - plain.x, t->localScale.x), share(drawn.y - plain.y, t->localScale.y)});
        start = {p.x, p.y, start.z};
    }
    WorldSpace::SetPosition(coin->GetTransform(), start);
    if (auto* sorting = coin->GetComponent<engine::ui::Canvas>()) sorting->SetSortingOrder(rank);
    // The end points must be set before the group plays, because PlayAni reads them when it
    // starts. Without a target, endPos keeps its present value.
    for (auto* move : coin->GetComponentsInChildren<CorePlayFlyMove>(true)) {
        move->startPos = start;
        if (auto* target = coinFlyTargetTrans.Get()) move->endPos = WorldSpace::Position(target);
    }
    engine::Ref<CorePlayFlyCoinView> self = this;
    engine::Ref<engine::GameObject> made = coin;
    auto arrived = [self, made, play] {
        if (made) engine::Object::Destroy(made.Get());
        if (self) self->OnCoinArrived(play);
    };
    auto* group = coin->GetComponent<AnimationScriptGroup>();
    if (!group) {
        arrived();
        return;
    }
    // Set before Play starts so that the end of even a very short animation is caught.
    group->OnEnd = std::move(arrived);
    QxFramework::CoroutineUtil::StartCoroutine(group->Play());
}

void CorePlayFlyCoinView::OnCoinArrived(const std::shared_ptr<Play>& play) {
    play->index += 1;
    if (play->onEach) play->onEach();
    // The bar shakes on the first, the last and each interval-th arrival: with interval 3 and 7
    // coins, on 1, 3, 6 and 7. An interval of 0 leaves the first and last, and the test before the
    // modulo prevents a division by zero.
    const bool shake =
        (interval > 0 && play->index % interval == 0) || play->index == 1 || play->index == play->count;
    if (shake && GetGameObject()->ActiveInHierarchy()) {
        if (auto* bar = coinBarShakeAni.Get()) bar->Play(CoinBarAnimation);
        if (auto* shine = coinBarShineAni.Get()) shine->Play();
    }
    // The final callback is taken out of the Play before it is called, so it cannot run twice.
    if (play->index == play->count)
        if (auto all = std::exchange(play->onAll, nullptr)) all();
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileHomeCoinAdd, {});
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
