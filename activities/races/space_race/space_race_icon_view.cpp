/*
 * Shows the icon's rank and lost-progress effects in the look of the current skin.
 * SpaceRaceIconChange holds the rule for what counts as a change, SpaceRaceIconViewEx switches the
 * looks and writes the effect as a key into the generated view of the one in use, and the
 * animation components do the visible work on particles, tip text and skeleton. The skin stored by
 * InitPrefab decides where later writes go, so it has to be set before an effect is asked for.
 * OnDisable puts the keys back to false.
 */
#include "activities/races/space_race/space_race_icon_view.h"

#include "activities/races/space_race/art/art_shopping_race.h"
#include "activities/races/space_race/art/art_space_race.h"
#include "activities/races/space_race/space_race_system.h"
#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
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
    // Ranks 3 to 1 are a rise, while 0 or -1 to 1 are not, because there was no earlier place to
    // rise from.
    change.up = lastRank > 1 && nowRank == 1;
    // Ranks 1 to 2 are a fall, and so is 1 to 0; 2 to 3 is neither, as the lead alone matters.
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
    // Without a text the animator is not played either.
    if (!tipText) return;
    tipText->SetText(text);
    tipText->GetGameObject()->SetActive(true);
    if (tipAnimator) tipAnimator->Play("Show");
}

void ArtSpaceRaceIconAnim::HideTips() {
    if (tipText) tipText->GetGameObject()->SetActive(false);
}

void ArtShoppingRaceRankAnim::SetRankUpAni(bool value) {
    // A false is ignored: the skeleton finds its own way back to idle when the animation
    // completes. This replaces the base's particle restart, so upParticle is not used here.
    if (!value || !skeletonAnimation || !skeletonAnimation->AnimationState()) return;
    PlayOnceThenIdle(spineNameUp);
    // The particle follows after a delay, in a routine, which is started only while the object is
    // active in the hierarchy.
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(PlayUpParticle());
}

void ArtShoppingRaceRankAnim::SetRankDownAni(bool value) {
    if (!value || !skeletonAnimation || !skeletonAnimation->AnimationState()) return;
    PlayOnceThenIdle(spineNameDown);
}

void ArtShoppingRaceRankAnim::PlayOnceThenIdle(const char* name) {
    auto* state = skeletonAnimation->AnimationState();
    // A skeleton that lacks the animation keeps playing what it has.
    if (!state->Data()->FindAnimation(name)) return;
    auto entry = state->SetAnimation(0, name, false);
    entry->SetTimeScale(1);
    // The callback holds the skeleton by its own Ref instead of reaching through this component,
    // and checks it again because the skeleton may be gone by the time the animation completes.
    engine::Ref<engine::fx::SkeletonAnimation> skeleton = skeletonAnimation;
    entry->Complete.Add([skeleton](engine::fx::TrackEntry&) {
        if (!skeleton || !skeleton->AnimationState()) return;
        if (!skeleton->AnimationState()->Data()->FindAnimation(spineNameIdle)) return;
        // Set on the same track 0, so the looping idle replaces the finished animation.
        skeleton->AnimationState()->SetAnimation(0, spineNameIdle, true)->SetTimeScale(1);
    });
}

engine::Routine ArtShoppingRaceRankAnim::PlayUpParticle() {
    co_yield engine::WaitSeconds(spineChangeDelay);
    Restart(upCompleteParticle, true);
}

void SpaceRaceIconViewEx::InitPrefab(const std::string& uiType) {
    // The flag lets the first call through even if `uiType` equals the initial _uiType; otherwise
    // neither look would be switched on or off.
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

ArtSpaceRace::Gen::SpaceIconExtraPrefab* SpaceRaceIconViewEx::SpaceIconExtra() const {
    return uiPrefab ? uiPrefab->GetComponent<ArtSpaceRace::Gen::SpaceIconExtraPrefab>() : nullptr;
}

ArtShoppingRace::Gen::ShoppingRaceIconPrefab* SpaceRaceIconViewEx::ShoppingRaceIcon() const {
    return uiPrefabShoppingRace
               ? uiPrefabShoppingRace->GetComponent<ArtShoppingRace::Gen::ShoppingRaceIconPrefab>()
               : nullptr;
}

namespace {

std::shared_ptr<Logic::Pb::IContext> RootContext(const std::string& name) {
    // Without a boot instance a plain context with a new id stands in, so the keys can still be
    // written.
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

template <class View, class Key>
void WriteKey(View* view, const char* contextName, Key key, const Logic::Object& value) {
    // A write to a view that is absent, destroyed or has no data yet is dropped, not kept for
    // later.
    if (!view || view->IsDestroyed()) return;
    auto data = view->Data();
    if (!data) return;
    const auto& scheme = view->Scheme();
    // The casts to the common key interface give the three fields one type, which the conditional
    // needs. The template is there because the two looks' views are separate classes with the same
    // three field names.
    const auto& target = key == Key::ShowUp     ? static_cast<const ArtCore::IArtKey<>&>(scheme.showUp)
                         : key == Key::ShowDown ? static_cast<const ArtCore::IArtKey<>&>(scheme.showDown)
                                                : static_cast<const ArtCore::IArtKey<>&>(scheme.tips);
    target.Set(RootContext(contextName), *data, value);
}

}  // namespace

void SpaceRaceIconViewEx::WriteLayer(const std::string& uiType, LayerKey key, const Logic::Object& value) {
    if (uiType == SpaceRaceConst::ShoppingRaceUiType)
        WriteKey(ShoppingRaceIcon(), "ArtShoppingRaceIcon.Open", key, value);
    else
        WriteKey(SpaceIconExtra(), "ArtSpaceIconExtra.Open", key, value);
}

void SpaceRaceIconViewEx::ShowUpAnimation() {
    // The key stays true until OnDisable writes false.
    WriteLayer(_uiType, LayerKey::ShowUp, Logic::Object(true));
}

void SpaceRaceIconViewEx::ShowDownAnimation() {
    WriteLayer(_uiType, LayerKey::ShowDown, Logic::Object(true));
}

void SpaceRaceIconViewEx::ShowIconTips(const std::string& tips) {
    WriteLayer(_uiType, LayerKey::Tips, Logic::Object(tips));
    if (GetGameObject()->ActiveInHierarchy()) {
        // Drops the timer of an earlier tip, which would otherwise hide the new one too soon. It
        // stops whatever routine runs on this component, so one added here later would be cut off
        // as well.
        StopAllRoutines();
        StartRoutine(HideTipsLater());
    }
}

engine::Routine SpaceRaceIconViewEx::HideTipsLater() {
    co_yield engine::WaitSeconds(TipSeconds);
    if (auto* layer = Layer()) layer->HideTips();
}

void SpaceRaceIconViewEx::OnDisable() {
    // The keys are reset in the current look alone, whereas the tips of both layers are hidden,
    // directly and without waiting for HideTipsLater.
    WriteLayer(_uiType, LayerKey::ShowUp, Logic::Object(false));
    WriteLayer(_uiType, LayerKey::ShowDown, Logic::Object(false));
    for (auto* layer : {spaceAnim.Get(), shoppingAnim.Get()})
        if (layer) layer->HideTips();
}

void RegisterSpaceRaceIconView() {
    // The looks' effect layers are views of the package.
    ArtSpaceRace::Art::RegisterArtSpaceRace();
    ArtShoppingRace::Art::RegisterArtShoppingRace();
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    // Fills the fields both components share; the Shopping Race one derives from the Space Race
    // one and adds its skeleton parts afterwards.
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
            // The asset's field names differ from the members: "uiPrefabAnim" fills spaceAnim and
            // "uiPrefabShoppingRaceAnim" fills shoppingAnim. Both are held by the base type, so
            // Layer can return either.
            view.spaceAnim = engine::Ref<ArtSpaceRaceIconAnim>(f.RefAs<ArtSpaceRaceIconAnim>("uiPrefabAnim"));
            view.shoppingAnim =
                engine::Ref<ArtSpaceRaceIconAnim>(f.RefAs<ArtSpaceRaceIconAnim>("uiPrefabShoppingRaceAnim"));
        });
}

}  // namespace ActivitySpaceRace
