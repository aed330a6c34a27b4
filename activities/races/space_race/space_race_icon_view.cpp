#include "activities/races/space_race/space_race_icon_view.h"

#include "activities/races/space_race/space_race_system.h"
#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"

namespace ActivitySpaceRace {

namespace {

// Hiding and showing an effect's object plays it anew.
void Restart(const engine::Ref<engine::GameObject>& effect, bool show) {
    if (!effect) return;
    effect->SetActive(false);
    if (show) effect->SetActive(true);
}

}  // namespace

SpaceRaceIconChange SpaceRaceIconChange::Of(std::int32_t lastRank, std::int32_t nowRank,
                                            std::int32_t lastCups, std::int32_t nowCups) {
    SpaceRaceIconChange change;
    change.up = lastRank > 1 && nowRank == 1;
    change.down = lastRank == 1 && nowRank != 1;
    change.lostTip = lastCups > 0 && nowCups == 0;
    return change;
}

void ArtSpaceRaceIconAnim::SetRankUpAni(bool value) {
    Restart(upParticle, value);
}

void ArtSpaceRaceIconAnim::SetRankDownAni(bool value) {
    Restart(downParticle, value);
}

void ArtSpaceRaceIconAnim::ShopTips(const std::string& text) {
    if (!tipText) return;
    tipText->SetText(text);
    tipText->GetGameObject()->SetActive(true);
    if (tipAnimator) tipAnimator->Play("Show");
}

void ArtSpaceRaceIconAnim::HideTips() {
    if (tipText) tipText->GetGameObject()->SetActive(false);
}

void ArtShoppingRaceRankAnim::SetRankUpAni(bool value) {
    if (!value || !skeletonAnimation || !skeletonAnimation->AnimationState()) return;
    PlayOnceThenIdle(spineNameUp);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(PlayUpParticle());
}

void ArtShoppingRaceRankAnim::SetRankDownAni(bool value) {
    if (!value || !skeletonAnimation || !skeletonAnimation->AnimationState()) return;
    PlayOnceThenIdle(spineNameDown);
}

void ArtShoppingRaceRankAnim::PlayOnceThenIdle(const char* name) {
    auto* state = skeletonAnimation->AnimationState();
    if (!state->Data()->FindAnimation(name)) return;
    auto entry = state->SetAnimation(0, name, false);
    entry->SetTimeScale(1);
    engine::Ref<engine::fx::SkeletonAnimation> skeleton = skeletonAnimation;
    entry->Complete.Add([skeleton](engine::fx::TrackEntry&) {
        if (!skeleton || !skeleton->AnimationState()) return;
        if (!skeleton->AnimationState()->Data()->FindAnimation(spineNameIdle)) return;
        skeleton->AnimationState()->SetAnimation(0, spineNameIdle, true)->SetTimeScale(1);
    });
}

engine::Routine ArtShoppingRaceRankAnim::PlayUpParticle() {
    co_yield engine::WaitSeconds(spineChangeDelay);
    Restart(upCompleteParticle, true);
}

void SpaceRaceIconViewEx::InitPrefab(const std::string& uiType) {
    if (_looksSet && uiType == _uiType) return;
    const bool shopping = uiType == SpaceRaceConst::ShoppingRaceUiType;
    if (uiPrefab) uiPrefab->SetActive(!shopping);
    if (uiPrefabShoppingRace) uiPrefabShoppingRace->SetActive(shopping);
    _uiType = uiType;
    _looksSet = true;
}

ArtSpaceRaceIconAnim* SpaceRaceIconViewEx::Layer() const {
    return _uiType == SpaceRaceConst::ShoppingRaceUiType ? shoppingAnim.Get() : spaceAnim.Get();
}

void SpaceRaceIconViewEx::ShowUpAnimation() {
    if (auto* layer = Layer()) layer->SetRankUpAni(true);
}

void SpaceRaceIconViewEx::ShowDownAnimation() {
    if (auto* layer = Layer()) layer->SetRankDownAni(true);
}

void SpaceRaceIconViewEx::ShowIconTips(const std::string& tips) {
    auto* layer = Layer();
    if (!layer) return;
    layer->ShopTips(tips);
    if (GetGameObject()->ActiveInHierarchy()) {
        StopAllRoutines();
        StartRoutine(HideTipsLater());
    }
}

engine::Routine SpaceRaceIconViewEx::HideTipsLater() {
    co_yield engine::WaitSeconds(TipSeconds);
    if (auto* layer = Layer()) layer->HideTips();
}

void SpaceRaceIconViewEx::OnDisable() {
    for (auto* layer : {spaceAnim.Get(), shoppingAnim.Get()}) {
        if (!layer) continue;
        layer->SetRankUpAni(false);
        layer->SetRankDownAni(false);
        layer->HideTips();
    }
}

void RegisterSpaceRaceIconView() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    auto layer = [](ArtSpaceRaceIconAnim& anim, const ComponentFields& f) {
        anim.upParticle = engine::Ref<engine::GameObject>(f.RefObject("upParticle"));
        anim.downParticle = engine::Ref<engine::GameObject>(f.RefObject("downParticle"));
        anim.tipAnimator =
            engine::Ref<engine::anim::Animator>(f.RefAs<engine::anim::Animator>("tipAnimator"));
        anim.tipText = engine::Ref<engine::ui::Text>(f.RefAs<engine::ui::Text>("tipText"));
    };
    ComponentRegistry::Register<ArtSpaceRaceIconAnim>(
        "ArtSpaceRaceIconAnim", [layer](engine::Component& c, const ComponentFields& f) {
            layer(static_cast<ArtSpaceRaceIconAnim&>(c), f);
        });
    ComponentRegistry::Register<ArtShoppingRaceRankAnim>(
        "ArtShoppingRaceRankAnim", [layer](engine::Component& c, const ComponentFields& f) {
            auto& anim = static_cast<ArtShoppingRaceRankAnim&>(c);
            layer(anim, f);
            anim.skeletonAnimation = engine::Ref<engine::fx::SkeletonAnimation>(
                f.RefAs<engine::fx::SkeletonAnimation>("skeletonAnimation"));
            anim.upCompleteParticle = engine::Ref<engine::GameObject>(f.RefObject("upCompleteParticle"));
            anim.spineChangeDelay = static_cast<float>(f.Number("spineChangeDelay", anim.spineChangeDelay));
        });
    ComponentRegistry::Register<SpaceRaceIconViewEx>(
        "SpaceRaceIconViewEx", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<SpaceRaceIconViewEx&>(c);
            view.uiPrefab = engine::Ref<engine::GameObject>(f.RefObject("uiPrefab"));
            view.uiPrefabShoppingRace = engine::Ref<engine::GameObject>(f.RefObject("uiPrefabShoppingRace"));
            view.spaceAnim = engine::Ref<ArtSpaceRaceIconAnim>(f.RefAs<ArtSpaceRaceIconAnim>("uiPrefabAnim"));
            view.shoppingAnim =
                engine::Ref<ArtSpaceRaceIconAnim>(f.RefAs<ArtSpaceRaceIconAnim>("uiPrefabShoppingRaceAnim"));
        });
}

}  // namespace ActivitySpaceRace
