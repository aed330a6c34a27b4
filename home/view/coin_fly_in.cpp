#include "home/view/coin_fly_in.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/waits.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/animation/transform_space.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Home::View {

namespace {

using AnimationScript::Base::AnimationScriptGroup;
using AnimationScript::Helper::StageNumber;
using ArtCore::WorldSpace;

void Finish(std::function<void()>& callback) {
    if (auto done = std::exchange(callback, nullptr)) done();
}

// A point of the spawn area in world space. The area draws around its plain-transform place,
// spanning its local scale; the draw is read as a point of the area's own space, which its rect
// places.
engine::Vector3 SpawnPoint(const AnimationScript::Curve::RandomPositionSquare& area,
                           engine::Vector3 fallback) {
    auto* t = area.GetTransform();
    const auto drawn = area.GetRandomPosition();
    const auto plain = AnimationScript::WorldPosition(t);
    auto share = [](float offset, float span) { return span == 0 ? 0.0f : offset / span; };
    const auto p = WorldSpace::LocalToWorld(t).Apply(
        {share(drawn.x - plain.x, t->localScale.x), share(drawn.y - plain.y, t->localScale.y)});
    return {p.x, p.y, fallback.z};
}

}  // namespace

// ---- one coin ----

void FlyCoinOneItemView::AddLayer(std::int32_t layer) {
    if (auto* canvas = sortLayer.Get()) canvas->SetSortingOrder(canvas->SortingOrder() + layer);
}

void FlyCoinOneItemView::SetEndLocalPos(engine::Vector3 targetWorldPos) {
    auto* tween = gotoTargetAni.Get();
    if (!tween) return;
    auto* parent = GetTransform()->Parent();
    const engine::Vector3 origin = parent ? WorldSpace::Position(parent) : engine::Vector3{};
    tween->endValueV3 = {targetWorldPos.x - origin.x, targetWorldPos.y - origin.y,
                         targetWorldPos.z - origin.z};
}

// ---- the classic fly view ----

void FlyCoinView::PlayCoinChangeAnim(std::int32_t delta, std::function<void()> callBack, float delay) {
    _animationCallback = std::move(callBack);
    startDelay = delay;
    if (auto* text = addCoinText.Get()) {
        text->SetText("+" + std::to_string(delta));
        text->GetGameObject()->SetActive(true);
        if (addCoinTextAni) StartRoutine(PlayTextAfter(this, startDelay));
    }
    _number.emplace(0, delta, std::max(count, 1));
    _nowFlyEndCoinIndex = 0;
    if (count < 1) {
        // Nothing flies, so nothing would ever land.
        for (const auto& counter : AssetTextViews)
            if (auto* view = counter.Get()) view->ChangeBy(delta);
        Finish(_animationCallback);
        return;
    }
    StartRoutine(Spawn(this));
}

engine::Routine FlyCoinView::PlayTextAfter(engine::Ref<FlyCoinView> self, float delay) {
    if (delay > 0) co_yield engine::WaitSeconds(delay);
    if (!self) co_return;
    auto* ani = self->addCoinTextAni.Get();
    if (!ani) co_return;
    engine::Ref<engine::ui::Text> text = self->addCoinText;
    ani->OnEnd = [text] {
        if (text) text->GetGameObject()->SetActive(false);
    };
    auto play = ani->Play();
    co_yield std::move(play);
}

engine::Routine FlyCoinView::Spawn(engine::Ref<FlyCoinView> self) {
    if (self->startDelay > 0) co_yield engine::WaitSeconds(self->startDelay);
    const std::int32_t total = self ? self->count : 0;
    for (std::int32_t rank = 1; rank <= total; ++rank) {
        if (!self) co_return;
        self->SpawnCoin(rank);
        if (!self) co_return;
        if (rank < total && self->coinDelay > 0) co_yield engine::WaitSeconds(self->coinDelay);
    }
}

void FlyCoinView::SpawnCoin(std::int32_t rank) {
    engine::GameObject* coin = coinGo.Instantiate(GetGameObject());
    if (!coin) {
        OnCoinFlyEnd();
        return;
    }
    coin->SetActive(true);
    engine::Vector3 start = WorldSpace::Position(GetTransform());
    if (auto* area = randomPos.Get()) start = SpawnPoint(*area, start);
    WorldSpace::SetPosition(coin->GetTransform(), start);
    coins_.emplace_back(coin);
    if (auto* item = coin->GetComponent<FlyCoinOneItemView>()) {
        item->AddLayer(rank);
        if (auto* target = coinFlyTargetTrans.Get()) item->SetEndLocalPos(WorldSpace::Position(target));
    }
    engine::Ref<FlyCoinView> self = this;
    engine::Ref<engine::GameObject> made = coin;
    auto landed = [self, made] {
        if (made) engine::Object::Destroy(made.Get());
        if (self) self->OnCoinFlyEnd();
    };
    auto* group = coin->GetComponent<AnimationScriptGroup>();
    if (!group) {
        landed();
        return;
    }
    group->OnEnd = std::move(landed);
    auto play = group->Play();
    StartRoutine(std::move(play));
}

void FlyCoinView::OnCoinFlyEnd() {
    _nowFlyEndCoinIndex += 1;
    const std::int32_t step = _number ? _number->GetCurStageStep() : 0;
    for (const auto& counter : AssetTextViews)
        if (auto* view = counter.Get()) view->ChangeBy(step);
    const bool active = GetGameObject()->ActiveInHierarchy();
    const bool shake = (interval > 0 && _nowFlyEndCoinIndex % interval == 0) || _nowFlyEndCoinIndex == 1 ||
                       _nowFlyEndCoinIndex == count;
    if (shake && active) {
        if (auto* bar = coinBarShakeAni.Get()) bar->Play(CoinBarAnimation);
        if (auto* shine = coinBarShineAni.Get()) shine->Play();
    }
    if (_nowFlyEndCoinIndex == count) Finish(_animationCallback);
    if (active) ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileHomeCoinAdd, {});
}

void FlyCoinView::SetCoinBrithCenterPoint(engine::Vector3 position) {
    if (auto* area = randomPos.Get()) WorldSpace::SetPosition(area->GetTransform(), position);
    if (auto* text = coinTextPos.Get()) WorldSpace::SetPosition(text, position);
}

void FlyCoinView::CopySettingsFrom(const FlyCoinViewBase& other) {
    const auto* page = dynamic_cast<const FlyCoinView*>(&other);
    if (!page) return;
    AssetTextViews = page->AssetTextViews;
    if (page->coinFlyTargetTrans) coinFlyTargetTrans = page->coinFlyTargetTrans;
    if (page->coinBarShakeAni) coinBarShakeAni = page->coinBarShakeAni;
    if (page->coinBarShineAni) coinBarShineAni = page->coinBarShineAni;
}

void FlyCoinView::SkipAnimation() {
    StopAllRoutines();
    for (const auto& coin : coins_)
        if (coin) engine::Object::Destroy(coin.Get());
    coins_.clear();
    _animationCallback = nullptr;
}

// ---- CoinView ----

void CoinView::DoClaimedAnimation(std::int32_t claimedCoin, std::function<void()> animationFinished) {
    // A fly-in replaced by this one still completes, so whoever waits on it goes on; but only once
    // this one is in place: its completion may start the next fly-in at once (a flow moves on
    // within the call), and that one must replace this one, not be overwritten by it.
    auto replaced = std::exchange(pending_, nullptr);
    DropClone();
    const bool flying = StartFlyIn(claimedCoin, animationFinished);
    if (replaced) replaced();
    if (!flying && animationFinished) animationFinished();
}

bool CoinView::StartFlyIn(std::int32_t claimedCoin, std::function<void()>& animationFinished) {
    // Nothing to fly in.
    if (claimedCoin <= 0) return false;
    engine::GameObject* parent = flyCoinParent ? flyCoinParent.Get() : GetGameObject();
    engine::GameObject* made = flyCoinViewGo.Instantiate(parent);
    auto* fly = made ? made->GetComponent<FlyCoinView>() : nullptr;
    if (!fly) {
        if (made) engine::Object::Destroy(made);
        return false;
    }
    made->SetActive(true);
    if (!made->ActiveInHierarchy()) {
        // The home page is hidden: nothing to watch.
        engine::Object::Destroy(made);
        return false;
    }
    clone_ = fly;
    pending_ = std::move(animationFinished);
    fly->AssetTextViews = AssetTextViews;
    if (coinFlyTarget) fly->coinFlyTargetTrans = coinFlyTarget;
    if (coinBarShakeAni) fly->coinBarShakeAni = coinBarShakeAni;
    if (coinBarShineAni) fly->coinBarShineAni = coinBarShineAni;
    // The coins are born 4.5 layout units below the screen's centre, under the clone; world
    // space is the screen's pixels, so the layout point is converted, not used as pixels.
    using Infrastructure::Layout::LayoutControl;
    const auto at = WorldSpace::Position(made->GetTransform());
    const auto birth = LayoutControl::LayoutToScreen({0, LayoutControl::GetLayoutY(-4.5f), 0});
    fly->SetCoinBrithCenterPoint({at.x, birth.y, 0});
    engine::Ref<CoinView> self = this;
    engine::Ref<FlyCoinView> mine = fly;
    fly->PlayCoinChangeAnim(
        claimedCoin,
        [self, mine] {
            // Only the fly-in still running may end the pending one.
            if (!self || self->clone_.Get() != mine.Get()) return;
            auto done = std::exchange(self->pending_, nullptr);
            self->DropClone();
            if (done) done();
        },
        0);
    return true;
}

void CoinView::DropClone() {
    // Its coins must not land on the counters after it is gone (destruction waits for the end
    // of the frame).
    if (auto* fly = clone_.Get()) {
        fly->SkipAnimation();
        engine::Object::Destroy(fly->GetGameObject());
    }
    clone_ = nullptr;
}

void CoinView::SkipAnimation() {
    pending_ = nullptr;
    DropClone();
}

// ---- ArtCoinView ----

void ArtCoinView::DoClaimedAnimation(std::int32_t claimedCoin, std::function<void()> finishCb) {
    // A fly-in that this one replaces still completes, once this one is in place (see CoinView).
    auto replaced = std::exchange(_finishCb, nullptr);
    _count = 0;
    const std::int32_t flying = std::min(Coincount, claimedCoin);
    const bool flies = flying >= 1 && coinAni && GetGameObject()->ActiveInHierarchy();
    if (flies) {
        _finishCb = std::move(finishCb);
        _addCoinCount = flying;
        coinAni->PlayFlyAnim(flying);
        _number.emplace(0, claimedCoin, flying);
    } else {
        StepCounters(std::max(claimedCoin, 0));
    }
    if (replaced) replaced();
    if (!flies && finishCb) finishCb();
}

void ArtCoinView::UpdateText() {
    if (!_number) return;
    if (!AssetTextViews.empty()) {
        StepCounters(_number->GetCurStageStep());
        ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileHomeCoinAdd, {});
    }
    _count += 1;
    if (_count == _addCoinCount) {
        _count = 0;
        _number.reset();
        Finish(_finishCb);
    }
}

void ArtCoinView::SkipAnimation() {
    if (_finishCb) {
        _count = 0;
        _number.reset();
        Finish(_finishCb);
    }
    if (auto* generator = coinAni.Get()) generator->ClearAllChild();
}

}  // namespace Corvane::Home::View
