/*
 * Teaches the component registry how to fill a tile's view and its animation components from the
 * fields of a view asset. Each kind is registered under a name with a function that casts the
 * component to its concrete type and copies references and numbers into its members. References
 * pass through a checked lookup that tells an empty reference, stored as null, from a component of
 * the wrong kind, which throws. Kinds made mostly of tweens share a helper that walks a list of
 * members and a list of field names side by side.
 */
#include <initializer_list>
#include <string>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "play/board_view/tile_view.h"
#include "play/board_view/tile_view_animation.h"
#include "play/effects/debuff_view.h"
#include "play/effects/effect_components.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::Float;
using namespace TileAnimation;

// A reference field that names a component of another kind is an error of the asset.
template <class T>
T* RefAs(const ComponentFields& f, const char* name) {
    // A null result is passed on as null and not as an error, so the member simply ends up empty.
    engine::Component* c = f.Ref(name);
    if (!c) return nullptr;
    // The cast looks at the object's real type, so a field declared with a base class also takes a
    // component of a derived class.
    auto* t = dynamic_cast<T*>(c);
    // Failing here, with the field's name, keeps a wrong reference from turning into the same null
    // that an empty one gives.
    if (!t)
        throw engine::view::ViewAssetError(f.Context() + ", field '" + name +
                                           "': the component is of another kind");
    return t;
}

// Any component on the wanted object can stand for it, so no kind is checked; a null reference
// gives a null object.
engine::GameObject* Object(const ComponentFields& f, const char* name) {
    engine::Component* c = f.Ref(name);
    return c ? c->GetGameObject() : nullptr;
}

// The static cast is unchecked and holds because this function is registered for TileView;
// registering it for an unrelated type would write through a wrong reference.
void ApplyTileView(engine::Component& c, const ComponentFields& f) {
    auto& v = static_cast<TileView&>(c);
    v.image = RefAs<engine::ui::Image>(f, "image");
    v.board = RefAs<engine::ui::Image>(f, "board");
    v.cover = RefAs<engine::ui::Image>(f, "cover");
    v.side = RefAs<engine::ui::Image>(f, "side");
    v.debuffView = RefAs<DebuffView>(f, "debuffView");
    v.tileNum = RefAs<engine::ui::Text>(f, "tileNum");
}

void ApplyTileViewAnimation(engine::Component& c, const ComponentFields& f) {
    auto& a = static_cast<TileViewAnimation&>(c);
    a.appearAnimation = RefAs<DoTweenAnimation>(f, "appearAnimation");
    a.clickDownAnimation = RefAs<DoTweenAnimation>(f, "clickDownAnimation");
    a.clickUpAnimation = RefAs<DoTweenAnimation>(f, "clickUpAnimation");
    // This field needs the tile's own click component, which has its own registration below; a
    // plain DoTweenAnimation here makes RefAs throw.
    a.clickAnimation = RefAs<TileViewClickAnimation>(f, "clickAnimation");
    a.moveLeftTileViewAnimation = RefAs<TileViewMoveLeftAnimation>(f, "moveLeftTileViewAnimation");
    a.moveRightTileViewAnimation = RefAs<DoTweenAnimation>(f, "moveRightTileViewAnimation");
    a.disappearAnimation = RefAs<DoTweenAnimation>(f, "disappearAnimation");
    a.coverAppearAnimation = RefAs<DoTweenAnimation>(f, "coverAppearAnimation");
    a.coverDisappearAnimation = RefAs<DoTweenAnimation>(f, "coverDisappearAnimation");
    a.moveChangeAnimation = RefAs<DoTweenAnimation>(f, "moveChangeAnimation");
    // Unlike the references around it, this member keeps its value when the field gives no
    // component, as there is then nothing to take a transform from.
    if (engine::Component* side = f.Ref("sideTransform")) a.sideTransform = side->GetTransform();
    a.magicTileShowAnimation = RefAs<MagicTileShowAnimation>(f, "magicTileShowAnimation");
    a.match3Animation = RefAs<TileViewMatch3Animation>(f, "match3Animation");
    a.match3ScaleAnimation = RefAs<TileViewMatch3ScaleAnimation>(f, "match3ScaleAnimation");
    a.match3JumpAnimation = RefAs<TileViewMatch3JumpAnimation>(f, "match3JumpAnimation");
    a.match3MoveAnimation = RefAs<TileViewMatch3MoveAnimation>(f, "match3MoveAnimation");
    a.shuffleAnimation = RefAs<TileViewShuffleAnimation>(f, "shuffleAnimation");
    // The member's present value goes in as the fallback, so the class's own default stands for a
    // number the asset leaves out.
    a.disappearAfterDelay = Float(f, "disappearAfterDelay", a.disappearAfterDelay);
    a.moveSpeed = Float(f, "moveSpeed", a.moveSpeed);
    a.scaleDownInitialValue = Float(f, "scaleDownInitialValue", a.scaleDownInitialValue);
}

// Fills a run of tween members by position: the n-th name is read into the n-th member, so both
// lists need the same length and order. The typed reference is returned so that the caller can go
// on to its other fields.
template <class T>
T& Tweens(engine::Component& c, const ComponentFields& f,
          std::initializer_list<engine::Ref<DoTweenAnimation> T::*> fields,
          std::initializer_list<const char*> names) {
    auto& a = static_cast<T&>(c);
    auto name = names.begin();
    // With members {move1, move2} and names {"move1", "move2"}, the first turn fills move1 and
    // steps the name, and the second fills move2.
    for (auto field : fields) a.*field = RefAs<DoTweenAnimation>(f, *name++);
    return a;
}

}  // namespace

// The strings given here are the asset's vocabulary: a C++ member can be renamed freely, but a
// changed string reads another field.
void RegisterTileViewComponents() {
    // The tile view's asset carries the debuff view; the effects' assets use the tile's kinds.
    Effects::RegisterEffectComponents();
    ComponentRegistry::Register<TileViewShuffleAnimation>(
        "TileViewShuffleAnimation", [](engine::Component& c, const ComponentFields& f) {
            using A = TileViewShuffleAnimation;
            // Ten members face ten names. A new tween must go into both lists at the same place,
            // or the later members get a neighbour's animation without an error, since they share
            // one type.
            auto& a =
                Tweens<A>(c, f,
                          {&A::firstStepMove, &A::firstStepScale, &A::coverDisappear,
                           &A::debuffCoverDisappear, &A::secondStepMove, &A::secondStepScale,
                           &A::thirdStepScale1, &A::thirdStepScale2, &A::coverAppear, &A::debuffCoverAppear},
                          {"firstStepMove", "firstStepScale", "coverDisappear", "debuffCoverDisappear",
                           "secondStepMove", "secondStepScale", "thirdStepScale1", "thirdStepScale2",
                           "coverAppear", "debuffCoverAppear"});
            a.tileView = RefAs<TileView>(f, "tileView");
            a.tileSpriteRenderer = RefAs<engine::ui::Image>(f, "tileSpriteRenderer");
            if (engine::Component* t = f.Ref("tileViewTransform")) a.tileViewTransform = t->GetTransform();
            a.moveMultiple = Float(f, "moveMultiple", a.moveMultiple);
        });
    ComponentRegistry::Register<TileViewMatch3Animation>(
        "TileViewMatch3Animation", [](engine::Component& c, const ComponentFields& f) {
            using A = TileViewMatch3Animation;
            // This kind has only tweens to fill, so the returned reference is not used.
            Tweens<A>(c, f, {&A::disappearAnimation, &A::scaleAnimation},
                      {"disappearAnimation", "scaleAnimation"});
        });
    ComponentRegistry::Register<TileViewMatch3ScaleAnimation>(
        "TileViewMatch3ScaleAnimation", [](engine::Component& c, const ComponentFields& f) {
            using A = TileViewMatch3ScaleAnimation;
            auto& a = Tweens<A>(c, f, {&A::disappearAnimation, &A::scaleAnimation, &A::appear},
                                {"disappearAnimation", "scaleAnimation", "appear"});
            a.whiteMask = Object(f, "whiteMask");
        });
    ComponentRegistry::Register<TileViewMatch3JumpAnimation>(
        "TileViewMatch3JumpAnimation", [](engine::Component& c, const ComponentFields& f) {
            using A = TileViewMatch3JumpAnimation;
            auto& a = Tweens<A>(
                c, f, {&A::move1, &A::move2, &A::rotate1, &A::rotate2, &A::scale1, &A::scale2, &A::appear},
                {"move1", "move2", "rotate1", "rotate2", "scale1", "scale2", "appear"});
            a.whiteMask = Object(f, "whiteMask");
            a.jumpHeight = Float(f, "jumpHeight", a.jumpHeight);
        });
    ComponentRegistry::Register<TileViewMatch3MoveAnimation>(
        "TileViewMatch3MoveAnimation", [](engine::Component& c, const ComponentFields& f) {
            using A = TileViewMatch3MoveAnimation;
            auto& a = Tweens<A>(c, f, {&A::move1, &A::move2, &A::scale1, &A::scale2, &A::appear},
                                {"move1", "move2", "scale1", "scale2", "appear"});
            a.whiteMask = Object(f, "whiteMask");
            // A plain number, while move1 and move2 above are tweens.
            a.move = Float(f, "move", a.move);
        });
    ComponentRegistry::Register<TileView>("TileView", ApplyTileView);
    ComponentRegistry::Register<TileViewAnimation>("TileViewAnimation", ApplyTileViewAnimation);
    ComponentRegistry::Register<TileViewClickAnimation>(
        "TileViewClickAnimation", [](engine::Component& c, const ComponentFields& f) {
            auto& a = static_cast<TileViewClickAnimation&>(c);
            a.clickScaleAnimation = RefAs<DoTweenAnimation>(f, "clickScaleAnimation");
            // The same field name holds a TileViewClickAnimation in TileViewAnimation; a name has
            // meaning only within its own kind.
            a.clickAnimation = RefAs<DoTweenAnimation>(f, "clickAnimation");
        });
    ComponentRegistry::Register<TileViewMoveLeftAnimation>(
        "TileViewMoveLeftAnimation", [](engine::Component& c, const ComponentFields& f) {
            static_cast<TileViewMoveLeftAnimation&>(c).moveAnimation =
                RefAs<DoTweenAnimation>(f, "moveAnimation");
        });
    ComponentRegistry::Register<MagicTileShowAnimation>(
        "MagicTileShowAnimation", [](engine::Component& c, const ComponentFields& f) {
            static_cast<MagicTileShowAnimation&>(c).tileShowAnimation =
                RefAs<DoTweenAnimation>(f, "tileShowAnimation");
        });
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori
