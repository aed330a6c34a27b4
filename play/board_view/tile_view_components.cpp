#include <string>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "play/board_view/tile_view.h"
#include "play/board_view/tile_view_animation.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using namespace TileAnimation;

// A reference field that names a component of another kind is an error of the asset.
template <class T>
T* RefAs(const ComponentFields& f, const char* name) {
    engine::Component* c = f.Ref(name);
    if (!c) return nullptr;
    auto* t = dynamic_cast<T*>(c);
    if (!t)
        throw engine::view::ViewAssetError(f.Context() + ", field '" + name +
                                           "': the component is of another kind");
    return t;
}

float Float(const ComponentFields& f, const char* name, float fallback) {
    return static_cast<float>(f.Number(name, fallback));
}

void ApplyTileView(engine::Component& c, const ComponentFields& f) {
    auto& v = static_cast<TileView&>(c);
    v.image = RefAs<engine::ui::Image>(f, "image");
    v.board = RefAs<engine::ui::Image>(f, "board");
    v.cover = RefAs<engine::ui::Image>(f, "cover");
    v.side = RefAs<engine::ui::Image>(f, "side");
    v.tileNum = RefAs<engine::ui::Text>(f, "tileNum");
}

void ApplyTileViewAnimation(engine::Component& c, const ComponentFields& f) {
    auto& a = static_cast<TileViewAnimation&>(c);
    a.appearAnimation = RefAs<DoTweenAnimation>(f, "appearAnimation");
    a.clickDownAnimation = RefAs<DoTweenAnimation>(f, "clickDownAnimation");
    a.clickUpAnimation = RefAs<DoTweenAnimation>(f, "clickUpAnimation");
    a.clickAnimation = RefAs<TileViewClickAnimation>(f, "clickAnimation");
    a.moveLeftTileViewAnimation = RefAs<TileViewMoveLeftAnimation>(f, "moveLeftTileViewAnimation");
    a.moveRightTileViewAnimation = RefAs<DoTweenAnimation>(f, "moveRightTileViewAnimation");
    a.disappearAnimation = RefAs<DoTweenAnimation>(f, "disappearAnimation");
    a.coverAppearAnimation = RefAs<DoTweenAnimation>(f, "coverAppearAnimation");
    a.coverDisappearAnimation = RefAs<DoTweenAnimation>(f, "coverDisappearAnimation");
    a.moveChangeAnimation = RefAs<DoTweenAnimation>(f, "moveChangeAnimation");
    if (engine::Component* side = f.Ref("sideTransform")) a.sideTransform = side->GetTransform();
    a.magicTileShowAnimation = RefAs<MagicTileShowAnimation>(f, "magicTileShowAnimation");
    a.disappearAfterDelay = Float(f, "disappearAfterDelay", a.disappearAfterDelay);
    a.moveSpeed = Float(f, "moveSpeed", a.moveSpeed);
    a.scaleDownInitialValue = Float(f, "scaleDownInitialValue", a.scaleDownInitialValue);
}

}  // namespace

void RegisterTileViewComponents() {
    ComponentRegistry::Register<TileView>("TileView", ApplyTileView);
    ComponentRegistry::Register<TileViewAnimation>("TileViewAnimation", ApplyTileViewAnimation);
    ComponentRegistry::Register<TileViewClickAnimation>(
        "TileViewClickAnimation", [](engine::Component& c, const ComponentFields& f) {
            auto& a = static_cast<TileViewClickAnimation&>(c);
            a.clickScaleAnimation = RefAs<DoTweenAnimation>(f, "clickScaleAnimation");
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
