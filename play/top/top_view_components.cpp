// The top bar's components as view assets name them.
#include <string>

#include "engine/ui/tween/ease.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "play/top/top_view.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::Float;
using engine::view::TransformOf;
using DoTweenAnimation = Infrastructure::Animation::DoTween::DoTweenAnimation;

// The cast is unchecked, so a reader has to be registered for the same class it casts to; a
// mismatch is undefined behaviour, not an error anyone would see.
template <class T>
T& As(engine::Component& c) {
    return static_cast<T&>(c);
}

// Each number passes the component's present value as its fallback, so the defaults live in the
// component class and are not repeated here.
void ApplyFlyMove(engine::Component& c, const ComponentFields& f) {
    auto& m = As<CorePlayFlyMove>(c);
    m.delay = Float(f, "delay", m.delay);
    m.height = Float(f, "height", m.height);
    m.duration = Float(f, "duration", m.duration);
    // The ease is stored as a name in the asset. With no such field the component keeps the ease
    // it has; a name EaseFromName does not know throws with the field's context, so a misspelt
    // curve stops the load instead of animating wrongly.
    if (f.Has("easeType")) {
        const auto name = f.String("easeType");
        const auto ease = engine::tween::EaseFromName(name);
        if (!ease)
            throw engine::view::ViewAssetError(f.Context() + ", field 'easeType': unknown ease " + name);
        m.easeType = *ease;
    }
}

void ApplyFlyCoinView(engine::Component& c, const ComponentFields& f) {
    auto& v = As<CorePlayFlyCoinView>(c);
    // The coin is read as an object template, unlike the references below it, which point at
    // single components by type.
    v.coinGo = ArtCore::ObjectTemplate::FromField(f, "coinGo");
    v.randomPos = f.RefAs<AnimationScript::Curve::RandomPositionSquare>("randomPos");
    // count and interval are whole numbers while the two delays are floats, so a fraction belongs
    // only in the delays.
    v.count = f.Int("count", v.count);
    v.interval = f.Int("interval", v.interval);
    v.startDelay = Float(f, "startDelay", v.startDelay);
    v.coinDelay = Float(f, "coinDelay", v.coinDelay);
    v.coinBarShakeAni = f.RefAs<engine::anim::Animator>("coinBarShakeAni");
    v.coinBarShineAni = f.RefAs<engine::fx::ParticleSystem>("coinBarShineAni");
    // The coins' target is needed only as a transform, so the field is resolved to one and not to
    // a component type.
    v.coinFlyTargetTrans = TransformOf(f, "coinFlyTargetTrans");
}

// The tile's flight is a CorePlayFlyMove, filled by its own reader above, while its spin and two
// scale steps are ordinary tweens; this reader only links them to the tile.
void ApplyGoldenTile(engine::Component& c, const ComponentFields& f) {
    auto& t = As<CorePlayGoldenTile>(c);
    t.moveAnimation = f.RefAs<CorePlayFlyMove>("moveAnimation");
    t.rotateAnimation = f.RefAs<DoTweenAnimation>("rotateAnimation");
    t.scale1Animation = f.RefAs<DoTweenAnimation>("scale1Animation");
    t.scale2Animation = f.RefAs<DoTweenAnimation>("scale2Animation");
    // The icon is taken as a whole object, not as one of its components.
    t.icon = f.RefObject("icon");
    t.streakParticle = f.RefAs<engine::fx::ParticleSystem>("streakParticle");
    t.moveSpeed = Float(f, "moveSpeed", t.moveSpeed);
    t.moveAnimationMinTime = Float(f, "moveAnimationMinTime", t.moveAnimationMinTime);
}

// oneFlyGolden is a template like the flying coin's; the text, animator and particle are
// references to parts that stand in the bar.
void ApplyGoldenCollect(engine::Component& c, const ComponentFields& f) {
    auto& g = As<CorePlayGoldenCollect>(c);
    g.oneFlyGolden = ArtCore::ObjectTemplate::FromField(f, "oneFlyGolden");
    g.goldenText = f.RefAs<engine::ui::Text>("goldenText");
    g.animator = f.RefAs<engine::anim::Animator>("animator");
    g.collectParticle = f.RefAs<engine::fx::ParticleSystem>("collectParticle");
}

// Only the links the asset describes are set here. The level's list row and the finished callback
// are run-time state and stay untouched. The two tweens share a type, so only the field name tells
// show from hide.
void ApplyTopView(engine::Component& c, const ComponentFields& f) {
    auto& v = As<TopView>(c);
    v.showAnimation = f.RefAs<DoTweenAnimation>("showAnimation");
    v.hideAnimation = f.RefAs<DoTweenAnimation>("hideAnimation");
    v.levelText = f.RefAs<engine::ui::Text>("levelText");
    v.timerView = f.RefAs<GamePlayTimerView>("timerView");
    v.topViewPartIndicator = f.RefAs<TopViewPartIndicator>("topViewPartIndicator");
    v.settingsButton = f.RefAs<LevelTypeView>("settingsButton");
    v.corePlayGolden = f.RefAs<CorePlayGoldenCollect>("corePlayGolden");
    v.corePlayTiles = f.RefAs<CorePlayTiles>("corePlayTiles");
    v.corePlayCoin = f.RefAs<CorePlayCoin>("corePlayCoin");
    v.corePlayManyCoins = f.RefAs<CorePlayManyCoins>("corePlayManyCoins");
}

}  // namespace

// Pairs each type name used in view assets with its class and the reader that fills it. The
// strings are the contract with the assets: renaming a class is harmless, but changing a string or
// a field name cuts off assets that still use the old one. It has to run before such an asset is
// loaded.
void RegisterTopViewComponents() {
    ComponentRegistry::Register<TopView>("TopView", ApplyTopView);
    ComponentRegistry::Register<GamePlayTimerView>(
        "GamePlayTimerView", [](engine::Component& c, const ComponentFields& f) {
            As<GamePlayTimerView>(c).timerText = f.RefAs<engine::ui::Text>("timerText");
        });
    ComponentRegistry::Register<TopViewPartIndicator>(
        "TopViewPartIndicator", [](engine::Component& c, const ComponentFields& f) {
            As<TopViewPartIndicator>(c).localMoveAnimation = f.RefAs<DoTweenAnimation>("localMoveAnimation");
        });
    // The three sprite names are read without a fallback, unlike the numbers in the readers above,
    // so the class's own values are not offered as defaults.
    ComponentRegistry::Register<LevelTypeView>(
        "LevelTypeView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<LevelTypeView>(c);
            v.spriteRenderer = f.RefAs<engine::ui::Image>("spriteRenderer");
            v.normalName = f.String("normalName");
            v.hardName = f.String("hardName");
            v.superHardName = f.String("superHardName");
        });
    ComponentRegistry::Register<CorePlayGoldenCollect>("CorePlayGoldenCollect", ApplyGoldenCollect);
    ComponentRegistry::Register<CorePlayGoldenTile>("CorePlayGoldenTile", ApplyGoldenTile);
    ComponentRegistry::Register<CorePlayTiles>("CorePlayTiles",
                                               [](engine::Component& c, const ComponentFields& f) {
                                                   auto& t = As<CorePlayTiles>(c);
                                                   t.tilesNumber = f.RefAs<engine::ui::Text>("tilesNumber");
                                                   t.animator = f.RefAs<engine::anim::Animator>("animator");
                                               });
    // This counter and CorePlayManyCoins below both link to a CorePlayFlyCoinView for the flight.
    // That view is a component in its own right, with its own registration further down, so its
    // tuning is read in one place for both.
    ComponentRegistry::Register<CorePlayCoin>(
        "CorePlayCoin", [](engine::Component& c, const ComponentFields& f) {
            auto& coin = As<CorePlayCoin>(c);
            coin.flyCoinView = f.RefAs<CorePlayFlyCoinView>("flyCoinView");
            coin.coinText = f.RefAs<engine::ui::Text>("coinText");
            coin.coinAnimator = f.RefAs<engine::anim::Animator>("coinAnimator");
        });
    ComponentRegistry::Register<CorePlayManyCoins>(
        "CorePlayManyCoins", [](engine::Component& c, const ComponentFields& f) {
            auto& m = As<CorePlayManyCoins>(c);
            m.flyCoinView = f.RefAs<CorePlayFlyCoinView>("flyCoinView");
            m.coinNumber = f.RefAs<engine::ui::Text>("coinNumber");
            // The many-coins counter keeps a transform where the plain coin counter keeps an
            // animator.
            m.coinTransform = TransformOf(f, "coinTransform");
        });
    ComponentRegistry::Register<CorePlayFlyCoinView>("CorePlayFlyCoinView", ApplyFlyCoinView);
    ComponentRegistry::Register<CorePlayFlyMove>("CorePlayFlyMove", ApplyFlyMove);
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
