/*
 * Plays the smaller home effects: the fly view passes each value on to all its generators, labels
 * or icon lists, an icon list starts a count pop on each of its views, and the play button's
 * countdown reports its end as a view action. The field collect animation also makes particle
 * copies, which it tracks in a list so that they are removed either when their effect ends or when
 * the component is disabled.
 */
#include "home/animations/home_fly_animations.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/waits.h"
#include "ui_kit/animation/animator_extend.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Home::Animations {

engine::Routine ArtHomeActivityIconCollectionView::Play(std::int32_t number) {
    engine::Ref<ArtHomeActivityIconCollectionView> self = this;
    const std::string text = "+" + std::to_string(number);
    if (auto* label = numberText.Get()) label->SetText(text);
    if (auto* label = shadowText.Get()) label->SetText(text);
    if (auto* animator = playAnimator.Get()) {
        auto wait = ArtView::Animation::AnimatorExtend::PlayWaitForComplete(animator, "collectAni");
        co_yield std::move(wait);
    }
    // The view may have gone while the clip played, so both it and its animator are tested again.
    if (self && self->playAnimator) self->playAnimator->Play("None");
}

void ArtHomeActivityIconList::PlayCollectionAnim(bool /*isPlay*/) {
    if (!IsActiveAndEnabled()) return;
    // Each view gets its own routine, so the pops run side by side and each shows "+1".
    for (const auto& view : viewList)
        if (auto* v = view.Get()) StartRoutine(v->Play(1));
}

void ArtHomeFlyPrefab::SetAddCoinCount(std::int32_t count) {
    for (const auto& generator : coinGenerators)
        if (auto* g = generator.Get()) g->PlayFlyAnim(count);
}

void ArtHomeFlyPrefab::SetAddStarCount(std::int32_t count) {
    for (const auto& generator : starGenerators)
        if (auto* g = generator.Get()) g->PlayFlyAnim(count);
}

void ArtHomeFlyPrefab::SetAddCoinNumText(const std::string& text) {
    for (const auto& label : coinNumTexts)
        if (auto* l = label.Get()) l->SetText(text);
}

void ArtHomeFlyPrefab::SetShowCollectAni(bool show) {
    for (const auto& list : iconLists)
        if (auto* l = list.Get()) l->PlayCollectionAnim(show);
}

void ArtPlayIconDoublePrefab::SetCountDown(const std::int32_t& endTime) {
    auto* countdown = countDownView.Get();
    if (!countdown) return;
    countdown->PlayCountdown(endTime);
    // The countdown may outlive this view, so its action holds a reference and tests it first.
    engine::Ref<ArtPlayIconDoublePrefab> self = this;
    countdown->SetFinishAction([self] {
        if (self) self->CountFinish();
    });
}

void ArtPlayIconDoublePrefab::CountFinish() {
    OnAction(IPlayIconDoublePrefab::actionOnCountDownFinish.Key());
}

void ArtHomeCollectionFieldAnim::TriggerEnter() {
    if (!IsActiveAndEnabled()) return;
    StartRoutine(PlayCollectionAni(this));
}

engine::Routine ArtHomeCollectionFieldAnim::PlayCollectionAni(engine::Ref<ArtHomeCollectionFieldAnim> self) {
    if (auto* animator = self->fieldAnimator.Get()) animator->Play("Collect", 0, 0);
    if (self->onCollect) self->onCollect();
    // The onCollect action is the caller's code and may destroy this component, so it is tested
    // again before its members are used.
    if (!self) co_return;
    engine::GameObject* copy = self->collectParticle.Instantiate(self->GetGameObject());
    if (!copy) co_return;
    copy->SetActive(true);
    if (auto* at = self->collectParticleAt.Get())
        ArtCore::WorldSpace::SetPosition(copy->GetTransform(), ArtCore::WorldSpace::Position(at));
    engine::Ref<engine::GameObject> made = copy;
    self->_particleGoList.push_back(made);
    // A copy without a particle system keeps the duration 0 and is removed right after the wait
    // below.
    float duration = 0;
    if (auto* particle = copy->GetComponent<engine::fx::ParticleSystem>()) {
        particle->Play();
        duration = particle->Main().duration;
    }
    co_yield engine::WaitSeconds(duration);
    // If the component is gone, its list went with it, but the copy must still be destroyed below.
    if (self) {
        auto& list = self->_particleGoList;
        list.erase(std::remove(list.begin(), list.end(), made), list.end());
    }
    if (made) engine::Object::Destroy(made.Get());
}

void ArtHomeCollectionFieldAnim::OnDisable() {
    // A stopped routine does not reach its own clean-up, so the copies it left are destroyed here
    // and the list emptied.
    StopAllRoutines();
    for (const auto& copy : _particleGoList)
        if (copy) engine::Object::Destroy(copy.Get());
    _particleGoList.clear();
}

std::size_t ArtHomeCollectionFieldAnim::LiveParticleCount() const {
    return _particleGoList.size();
}

}  // namespace Corvane::Home::Animations
