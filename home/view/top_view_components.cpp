/*
 * Connects the home top bar's components to the view data that describes them.
 * RegisterHomeTopComponents files a name with each component type and a fill function; such a
 * function gets the component as its base type with a reader for its fields, casts it down and
 * copies the named fields into its members. Objects come in as references, things to be copied
 * later as templates, and numbers with a fallback. Two of the functions also attach a tap handler
 * to a button.
 */
#include "home/view/top_view_components.h"

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "home/view/free_life_view.h"
#include "home/view/heart_fly_in.h"
#include "home/view/multiple_source_texts.h"
#include "home/view/one_fly_coin_animation.h"
#include "home/view/top_bar_layers.h"
#include "home/view/top_view.h"
#include "ui_kit/animation/animation_script_samples.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::View {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::Float;
using engine::view::TransformOf;
using DoTweenAnimation = Infrastructure::Animation::DoTween::DoTweenAnimation;
using AnimationScript::Base::AnimationScriptGroup;

// The cast is not checked at run time, so it holds only while a name is registered with the type
// its fill function casts to, as StarView is with ApplyStarView. A mismatch would compile and then
// write into an object of another layout.
template <class T>
T& As(engine::Component& c) {
    return static_cast<T&>(c);
}

// Entries that are null or not an AssetTextView are dropped and the rest keep their order. Three
// listed components of which the second is an image give a list of two, so a position in the
// result may differ from the one in the field.
std::vector<engine::Ref<AssetTextView>> Counters(const ComponentFields& f) {
    std::vector<engine::Ref<AssetTextView>> counters;
    for (auto* component : f.Refs("AssetTextViews"))
        if (auto* counter = dynamic_cast<AssetTextView*>(component)) counters.emplace_back(counter);
    return counters;
}

void ApplyTopView(engine::Component& c, const ComponentFields& f) {
    auto& v = As<Top::TopView>(c);
    v.coinView = f.RefAs<CoinView>("coinView");
    v.artCoinView = f.RefAs<ArtCoinView>("artCoinView");
    v.starView = f.RefAs<StarView>("starView");
    v.artStarView = f.RefAs<ArtStarView>("artStarView");
    v.lifeView = f.RefAs<LifeView>("lifeView");
    // The member's present value is the fallback, so a view that leaves the field out keeps the
    // class default of false.
    v.openSafeOffset = f.Bool("openSafeOffset", v.openSafeOffset);
    v.sortingGroup = f.RefAs<engine::ui::Canvas>("sortingGroup");
    v.defaultParent = f.RefObject("defaultParent");
}

void ApplyLifeView(engine::Component& c, const ComponentFields& f) {
    auto& v = As<LifeView>(c);
    v.lifeCountText = f.RefAs<engine::ui::Text>("lifeCountText");
    v.lifeCountShadowText = f.RefAs<engine::ui::Text>("lifeCountShadowText");
    v.timerText = f.RefAs<engine::ui::Text>("timerText");
    v.plusSign = f.RefAs<engine::ui::Image>("plusSign");
    // The button is only stored here; unlike the star button in ApplyStarView, it gets no tap
    // handler from its fill function.
    v.tapArea = f.RefAs<engine::ui::Button>("tapArea");
    v.unlimitedIcon = f.RefObject("unlimitedIcon");
}

void ApplyFlyCoinView(engine::Component& c, const ComponentFields& f) {
    auto& v = As<FlyCoinView>(c);
    v.coinGo = ArtCore::ObjectTemplate::FromField(f, "coinGo");
    v.randomPos = f.RefAs<AnimationScript::Curve::RandomPositionSquare>("randomPos");
    // Absent numbers keep the values FlyCoinView was made with, so its class defaults also serve
    // as the defaults of the view data. The count and interval are read as whole numbers, the two
    // delays as floats.
    v.count = f.Int("count", v.count);
    v.interval = f.Int("interval", v.interval);
    v.startDelay = Float(f, "startDelay", v.startDelay);
    v.coinDelay = Float(f, "coinDelay", v.coinDelay);
    v.coinTextPos = TransformOf(f, "coinTextPos");
    v.addCoinText = f.RefAs<engine::ui::Text>("addCoinText");
    v.addCoinTextAni = f.RefAs<AnimationScript::Base::AnimationScriptBase>("addCoinTextAni");
    v.coinBarShakeAni = f.RefAs<engine::anim::Animator>("coinBarShakeAni");
    v.coinBarShineAni = f.RefAs<engine::fx::ParticleSystem>("coinBarShineAni");
    v.coinFlyTargetTrans = TransformOf(f, "coinFlyTargetTrans");
    v.AssetTextViews = Counters(f);
}

void ApplyCoinView(engine::Component& c, const ComponentFields& f) {
    auto& v = As<CoinView>(c);
    v.AssetTextViews = Counters(f);
    v.flyCoinViewGo = ArtCore::ObjectTemplate::FromField(f, "flyCoinViewGo");
    v.flyCoinParent = f.RefObject("flyCoinParent");
    v.coinFlyTarget = TransformOf(f, "coinFlyTarget");
    // ApplyFlyCoinView reads the shake and shine under the same names, but from its own
    // component's fields, so a change to one set in the view data does not reach the other.
    v.coinBarShakeAni = f.RefAs<engine::anim::Animator>("coinBarShakeAni");
    v.coinBarShineAni = f.RefAs<engine::fx::ParticleSystem>("coinBarShineAni");
}

void ApplyArtCoinView(engine::Component& c, const ComponentFields& f) {
    auto& v = As<ArtCoinView>(c);
    v.AssetTextViews = Counters(f);
    v.coinAni = f.RefAs<ArtCore::ArtRandomGameObjectGeneratorV2>("coinAni");
    v.Coincount = f.Int("Coincount", v.Coincount);
}

void ApplyStarView(engine::Component& c, const ComponentFields& f) {
    auto& v = As<StarView>(c);
    v.homeAssetTextView = f.RefAs<HomeAssetTextView>("homeAssetTextView");
    v.starAnimationEnd = TransformOf(f, "starAnimationEnd");
    v.getStarAnimation = f.RefAs<DoTweenAnimation>("getStarAnimation");
    v.getStarAnimation1 = f.RefAs<DoTweenAnimation>("getStarAnimation1");
    v.getParticle = f.RefAs<engine::fx::ParticleSystem>("getParticle");
    // The other references here are assigned even when their field is absent. This one is then
    // left as it was, so a template already in place is not replaced by one read from a missing
    // field.
    if (f.Has("flyStarTemplate"))
        v.flyStarTemplate = ArtCore::ObjectTemplate::FromField(f, "flyStarTemplate");
    if (auto* button = f.RefAs<engine::ui::Button>("starButton")) {
        // The handler holds a Ref because the button may outlive the star view, in which case a
        // tap does nothing. Each run of this function adds a handler, so it should run once per
        // component, or one tap would be handled twice.
        engine::Ref<StarView> self = &v;
        button->onClick.Add([self] {
            if (self) self->StarButtonClicked();
        });
    }
}

void ApplyArtStarView(engine::Component& c, const ComponentFields& f) {
    auto& v = As<ArtStarView>(c);
    v.homeAssetTextView = f.RefAs<HomeAssetTextView>("homeAssetTextView");
    v.oneStarAni = f.RefAs<ArtCore::ArtRandomGameObjectGeneratorV2>("oneStarAni");
    v.moreStarAni = f.RefAs<ArtCore::ArtRandomGameObjectGeneratorV2>("moreStarAni");
}

void ApplyFlyStarView(engine::Component& c, const ComponentFields& f) {
    auto& v = As<FlyStarView>(c);
    v.showAsg = f.RefAs<AnimationScriptGroup>("showAsg");
    v.flyAsg = f.RefAs<AnimationScriptGroup>("flyAsg");
    v.endAsg = f.RefAs<AnimationScriptGroup>("endAsg");
    v.flyTransform = TransformOf(f, "flyTransform");
    v.startTransform = TransformOf(f, "startTransform");
    v.endTransform = TransformOf(f, "endTransform");
    v.starTransform = TransformOf(f, "starTransform");
    v.starCurrencyView = f.RefAs<engine::ui::Image>("starCurrencyView");
}

}  // namespace

// The strings are the keys by which view data names a component, and they need not match the C++
// name: Top::TopView goes by HomeTopView. A class can be renamed without touching the data, while
// a changed string needs the same change there.
void RegisterHomeTopComponents() {
    ComponentRegistry::Register<Top::TopView>("HomeTopView", ApplyTopView);
    ComponentRegistry::Register<LifeView>("LifeView", ApplyLifeView);
    ComponentRegistry::Register<FreeLifeView>(
        "FreeLifeView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<FreeLifeView>(c);
            v.freeLifeView = f.RefObject("freeLifeView");
            v.freeLifeNum = f.RefAs<engine::ui::Text>("freeLifeNum");
            v.flyFreeLifeView = ArtCore::ObjectTemplate::FromField(f, "flyFreeLifeView");
            v.flyTarget = TransformOf(f, "flyTarget");
        });
    ComponentRegistry::Register<FlyFreeLifeView>(
        "FlyFreeLifeView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<FlyFreeLifeView>(c);
            v.startTransform = TransformOf(f, "startTransform");
            v.endTransform = TransformOf(f, "endTransform");
            v.iconGo = f.RefObject("iconGo");
            v.bezierPath = f.RefAs<AnimationScript::Curve::AnimationScriptMoveBezierCurves>("bezierPath");
            v.bezierController = f.RefObject("bezierController");
            v.startParticle = f.RefAs<engine::fx::ParticleSystem>("startParticle");
            v.endParticle = f.RefAs<engine::fx::ParticleSystem>("endParticle");
            v.scaleAnimator = f.RefAs<engine::anim::Animator>("scaleAnimator");
        });
    ComponentRegistry::Register<FlyLifeView>(
        "FlyLifeView", [](engine::Component& c, const ComponentFields& f) {
            As<FlyLifeView>(c).lifeGo = ArtCore::ObjectTemplate::FromField(f, "lifeGo");
        });
    // The animation library loads no view assets, so the step that plays a copy of one is filed
    // here: the heart's landing makes its flying heart with it.
    ComponentRegistry::Register<AnimationScript::SampleScript::AnimationScriptGameObjectCreate>(
        "AnimationScriptGameObjectCreate", [](engine::Component& c, const ComponentFields& f) {
            // The template is read now, while the field reader is at hand, and captured by value,
            // because the step calls go later, when f may be gone. Each call makes a fresh copy
            // under the parent it is given.
            auto made = ArtCore::ObjectTemplate::FromField(f, "go");
            As<AnimationScript::SampleScript::AnimationScriptGameObjectCreate>(c).go =
                [made](engine::GameObject* parent) { return made.Instantiate(parent); };
        });
    ComponentRegistry::Register<HomeAssetTextView>(
        "HomeAssetTextView", [](engine::Component& c, const ComponentFields& f) {
            As<HomeAssetTextView>(c).text = f.RefAs<engine::ui::Text>("text");
        });
    ComponentRegistry::Register<TopCoinTextView>(
        "TopCoinTextView", [](engine::Component& c, const ComponentFields& f) {
            As<TopCoinTextView>(c).coinText = f.RefAs<engine::ui::Text>("coinText");
        });
    ComponentRegistry::Register<IapShopCoinTextView>(
        "IapShopCoinTextView", [](engine::Component& c, const ComponentFields& f) {
            As<IapShopCoinTextView>(c).coinText = f.RefAs<engine::ui::Text>("coinText");
        });
    // Shared by the two registrations below. It casts to MultipleSourcesCoinTextView even for a
    // HomeCoinTextView, so the latter must stay derived from the former; a field of the home text
    // alone would need its own function.
    const auto applyCoinText = [](engine::Component& c, const ComponentFields& f) {
        auto& v = As<MultipleSourcesCoinTextView>(c);
        v.text = f.RefAs<engine::ui::Text>("text");
        v.prefix = f.String("prefix");
    };
    ComponentRegistry::Register<MultipleSourcesCoinTextView>("MultipleSourcesCoinTextView", applyCoinText);
    ComponentRegistry::Register<HomeCoinTextView>("HomeCoinTextView", applyCoinText);
    ComponentRegistry::Register<StarViewText>(
        "StarViewText", [](engine::Component& c, const ComponentFields& f) {
            As<StarViewText>(c).numText = f.RefAs<engine::ui::Text>("numText");
        });
    ComponentRegistry::Register<WholeCoinLayer>("WholeCoinLayer",
                                                [](engine::Component& c, const ComponentFields& f) {
                                                    // The button serves the tap alone and is not kept in
                                                    // the layer. Without one, the layer gets no tap
                                                    // handler here.
                                                    auto* button = f.RefAs<engine::ui::Button>("button");
                                                    if (!button) return;
                                                    // Held as a Ref so that a tap coming after the layer
                                                    // is gone is ignored.
                                                    engine::Ref<WholeCoinLayer> self = &As<WholeCoinLayer>(c);
                                                    button->onClick.Add([self] {
                                                        if (self) self->OnClick();
                                                    });
                                                });
    ComponentRegistry::Register<OneFlyCoinAnimation>(
        "OneFlyCoinAnimation", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<OneFlyCoinAnimation>(c);
            // The fallback is a plain 0, not the member's present value as in ApplyFlyCoinView, so
            // a missing delay overrides whatever the class starts with.
            v.willShowDelaySeconds = Float(f, "willShowDelaySeconds", 0);
            v.flyAfterShownDelaySeconds = Float(f, "flyAfterShownDelaySeconds", 0);
            v.callback = f.RefAs<Infrastructure::Component::AnimatorCallback>("callback");
            v.showAnimator = f.RefAs<engine::anim::Animator>("showAnimator");
            v.flyTween = f.RefAs<DoTweenAnimation>("flyTween");
        });
    // RewardView reads no fields, as its Awake needs only the transform. It is registered all the
    // same so that view data can name it.
    ComponentRegistry::Register<RewardView>("RewardView", [](engine::Component&, const ComponentFields&) {});
    // A new data-driven member on one of these views needs a line in its Apply function above;
    // without it the value in the view data never reaches the member.
    ComponentRegistry::Register<CoinView>("CoinView", ApplyCoinView);
    ComponentRegistry::Register<FlyCoinView>("FlyCoinView", ApplyFlyCoinView);
    ComponentRegistry::Register<FlyCoinOneItemView>(
        "FlyCoinOneItemView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<FlyCoinOneItemView>(c);
            v.sortLayer = f.RefAs<engine::ui::Canvas>("sortLayer");
            v.gotoTargetAni = f.RefAs<DoTweenAnimation>("gotoTargetAni");
        });
    ComponentRegistry::Register<ArtCoinView>("ArtCoinView", ApplyArtCoinView);
    ComponentRegistry::Register<StarView>("StarView", ApplyStarView);
    ComponentRegistry::Register<ArtStarView>("ArtStarView", ApplyArtStarView);
    ComponentRegistry::Register<FlyStarView>("FlyStarView", ApplyFlyStarView);
}

}  // namespace Corvane::Home::View
