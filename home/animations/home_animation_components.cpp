/*
 * Connects the home animation components to the view assets that name them. Each registration
 * pairs a component name with a function that copies the asset's fields into the members of a new
 * component, which the animation code reads later. The small templates at the top convert field
 * lists into typed references and drop entries that do not fit. The quoted component and field
 * names are the link to the assets: they often differ from the member names, and changing one here
 * without the asset breaks that link.
 */
#include "home/animations/home_animation_components.h"

#include <string>
#include <vector>

#include "engine/ui/view/component_registry.h"
#include "home/animations/art_activity_collect.h"
#include "home/animations/home_fly_animations.h"

namespace Corvane::Home::Animations {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

// The cast is unchecked, so a function may only be registered for the component type it casts to.
// Registering ApplyCollect under another type would write to members that are not there.
template <class T>
T& As(engine::Component& c) {
    return static_cast<T&>(c);
}

// Collects the components of a list field that really are of type T. Null entries and other types
// are left out, so the result can be shorter than the field: three entries with one wrong type
// give two references, and positions need not match the asset's.
template <class T>
std::vector<engine::Ref<T>> RefsOf(const ComponentFields& f, const char* name) {
    std::vector<engine::Ref<T>> refs;
    for (auto* component : f.Refs(name))
        if (auto* typed = dynamic_cast<T*>(component)) refs.emplace_back(typed);
    return refs;
}

// Here the owning game object is wanted, so a component of any type will do, and only null entries
// are skipped.
std::vector<engine::Ref<engine::GameObject>> ObjectsOf(const ComponentFields& f, const char* name) {
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (auto* component : f.Refs(name))
        if (component) objects.emplace_back(component->GetGameObject());
    return objects;
}

void ApplyCollect(engine::Component& c, const ComponentFields& f) {
    auto& v = As<ArtActivityCollect>(c);
    v.collectCountText = f.RefAs<engine::ui::Text>("collectCountText");
    v.collectTextAnimator = f.RefAs<engine::anim::Animator>("collectTextAnimator");
    // Kept as a template rather than a reference, because MakeToken makes a fresh copy from it for
    // each token.
    v.collectAnimator = ArtCore::ObjectTemplate::FromField(f, "collectAnimator");
    v.animatorParent = f.RefObject("animatorParent");
    v.touchIconParticle = f.RefAs<engine::fx::ParticleSystem>("touchIconParticle");
    // The member's present value goes in as the fallback, which is 0.15 s for delayTime on a new
    // component. The default therefore lives only in the class, and the two delays below work the
    // same way.
    v.delayTime = static_cast<float>(f.Number("delayTime", v.delayTime));
    v.textDelayTime = static_cast<float>(f.Number("textDelayTime", v.textDelayTime));
    v.touchIconParticleWaitTime =
        static_cast<float>(f.Number("touchIconParticleWaitTime", v.touchIconParticleWaitTime));
}

void ApplyDouble(engine::Component& c, const ComponentFields& f) {
    auto& v = As<ArtActivityCollectDoublePrefab>(c);
    v.collectCountText = f.RefAs<engine::ui::Text>("collectCountText");
    v.doubleAnimator = f.RefAs<engine::anim::Animator>("doubleAnimator");
    const auto names = f.Strings("animNames");
    // Bounded by both lengths, since the array has exactly three entries. Two names in the asset
    // leave the third entry as it was, and a fourth name is ignored.
    for (std::size_t i = 0; i < names.size() && i < v.animNames.size(); ++i) v.animNames[i] = names[i];
    v.waitTime = static_cast<float>(f.Number("waitTime", v.waitTime));
}

void ApplyCollectView(engine::Component& c, const ComponentFields& f) {
    auto& v = As<ArtActivityCollectNormalPrefab>(c);
    v.artActivityCollect = f.RefAs<ArtActivityCollect>("artActivityCollect");
    v.doublePrefab = f.RefAs<ArtActivityCollectDoublePrefab>("doublePrefab");
    // The first list is shown for collect type 1 and the second for type 2, so swapping the two
    // field names would show the wrong group in InitData.
    v.collectCountObjects = ObjectsOf(f, "setCollectCountSetActive");
    v.collectCountMoreObjects = ObjectsOf(f, "setCollectCountMoreSetActive");
    v.collectCountTexts = RefsOf<engine::ui::Text>(f, "setCollectCountTextSetText");
}

}  // namespace

void RegisterHomeAnimationComponents() {
    ComponentRegistry::Register<ArtActivityCollectNormalPrefab>("ArtActivityCollectNormalPrefab",
                                                                ApplyCollectView);
    ComponentRegistry::Register<ArtActivityCollect>("ArtActivityCollect", ApplyCollect);
    ComponentRegistry::Register<ArtActivityCollectDoublePrefab>("ArtActivityCollectDoublePrefab",
                                                                ApplyDouble);
    ComponentRegistry::Register<CollectIconAnimEvent>(
        "CollectIconAnimEvent", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<CollectIconAnimEvent>(c);
            v.iconParticle = f.RefAs<engine::fx::ParticleSystem>("iconParticle");
            // A token made from its own asset may leave this empty; MakeToken then fills in the
            // view before the token is activated. A link set here is kept.
            v.collectUiLogic = f.RefAs<ArtActivityCollectNormalPrefab>("collectUiLogic");
            v.animator = f.RefAs<engine::anim::Animator>("animator");
        });
    ComponentRegistry::Register<ArtCollectTextAnimEvent>(
        "ArtCollectTextAnimEvent", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<ArtCollectTextAnimEvent>(c);
            // Without the overlay OnTouchText has no label to write to and does nothing. The
            // animator may be empty if it sits on the same object, where Start looks for it.
            v._doublePrefab = f.RefAs<ArtActivityCollectDoublePrefab>("_doublePrefab");
            v.followTarget = f.RefAs<engine::ui::Text>("followTarget");
            v.animator = f.RefAs<engine::anim::Animator>("animator");
        });
    ComponentRegistry::Register<ArtHomeFlyPrefab>(
        "ArtHomeFlyPrefab", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<ArtHomeFlyPrefab>(c);
            // Coins and stars use the same generator type, so only the field name tells them
            // apart; a mix-up would compile and fly the wrong objects.
            v.coinGenerators = RefsOf<ArtCore::ArtRandomGameObjectGeneratorV2>(f, "addCoinCountPlayFlyAnim");
            v.starGenerators = RefsOf<ArtCore::ArtRandomGameObjectGeneratorV2>(f, "addStarCountPlayFlyAnim");
            v.coinNumTexts = RefsOf<engine::ui::Text>(f, "addCoinNumTextSetText");
            v.iconLists = RefsOf<ArtHomeActivityIconList>(f, "showCollectAniPlayCollectionAnim");
        });
    // This type is registered through its base class, so no field function is given for it here.
    Gen::PlayIconDoublePrefab::Register<ArtPlayIconDoublePrefab>();
    ComponentRegistry::Register<ArtHomeActivityIconCollectionView>(
        "ArtHomeActivityIconCollectionView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<ArtHomeActivityIconCollectionView>(c);
            // Play tests each of these three before use, so a view without a shadow text or an
            // animator still works with the rest.
            v.playAnimator = f.RefAs<engine::anim::Animator>("playAnimator");
            v.numberText = f.RefAs<engine::ui::Text>("numberText");
            v.shadowText = f.RefAs<engine::ui::Text>("shadowText");
        });
    ComponentRegistry::Register<ArtHomeActivityIconList>(
        "ArtHomeActivityIconList", [](engine::Component& c, const ComponentFields& f) {
            As<ArtHomeActivityIconList>(c).viewList =
                RefsOf<ArtHomeActivityIconCollectionView>(f, "viewList");
        });
    ComponentRegistry::Register<ArtHomeCollectionFieldAnim>(
        "ArtHomeCollectionFieldAnim", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<ArtHomeCollectionFieldAnim>(c);
            v.fieldAnimator = f.RefAs<engine::anim::Animator>("fieldAnimator");
            v.collectParticle = ArtCore::ObjectTemplate::FromField(f, "collectParticle");
            // The field names an object while the member holds its transform, so the null test has
            // to come before GetTransform. Without an object the particle copy stays where it was
            // created.
            v.collectParticleAt =
                f.RefObject("collectParticleAt") ? f.RefObject("collectParticleAt")->GetTransform() : nullptr;
        });
}

}  // namespace Corvane::Home::Animations
