/*
 * Registers the component kinds used by the board's effects, boosters and backgrounds, each with a
 * function that copies asset fields into the component's members. One entry point runs two groups
 * of registrations and then a template for the two option toggles. Related classes share a
 * function where a cast to their common base is enough. References are looked up by the type the
 * member needs, while numbers and colours are read with the member's present value as the
 * fallback, so defaults set in the classes carry through.
 */
#include "play/effects/effect_components.h"

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "play/effects/background_view.h"
#include "play/effects/debuff_view.h"
#include "play/effects/glass_box_view.h"
#include "play/effects/hammer_view.h"
#include "play/effects/magnet_view.h"
#include "play/effects/option_toggle_view.h"
#include "play/effects/propeller_view.h"
#include "play/effects/tile_tips.h"
#include "play/effects/tile_view_particle.h"

namespace Corvane::GamePlayer::View::CorePlay::Effects {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::Float;
using engine::view::TransformOf;
using Infrastructure::Animation::DoTween::DoTweenAnimation;

// Reads a colour as red, green, blue and an optional alpha. Fewer than three numbers count as no
// colour and give the fallback; numbers after the fourth are ignored.
engine::ui::Color ColorOf(const ComponentFields& f, const char* name, engine::ui::Color fallback) {
    const auto c = f.Numbers(name);
    if (c.size() < 3) return fallback;
    // The values are taken as they are, with no scaling or clamping: {1, 0.5, 0} becomes an opaque
    // colour with alpha 1, and {1, 0.5, 0, 0.25} has alpha 0.25.
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
            c.size() > 3 ? static_cast<float>(c[3]) : 1.0f};
}

// The casts in these functions are unchecked, so the type given to Register and the type in the
// cast must be changed together.
void RegisterDecorations() {
    using namespace Dori::TileAsset;
    ComponentRegistry::Register<Dori::DebuffView>(
        "DebuffView", [](engine::Component& c, const ComponentFields& f) {
            static_cast<Dori::DebuffView&>(c).image = f.RefAs<engine::ui::Image>("image");
        });
    ComponentRegistry::Register<Tips::TileTips>(
        "TileTips", [](engine::Component& c, const ComponentFields& f) {
            static_cast<Tips::TileTips&>(c).tipsIcon = f.RefAs<engine::ui::Image>("tipsIcon");
        });
    ComponentRegistry::Register<Hammer::HammerView>(
        "HammerView", [](engine::Component& c, const ComponentFields& f) {
            // The field named animator holds the hammer's animation component here; the engine's
            // own Animator sits one step further, in that component's field of the same name.
            static_cast<Hammer::HammerView&>(c).animator = f.RefAs<Hammer::HammerAnimationView>("animator");
        });
    ComponentRegistry::Register<Hammer::HammerAnimationView>(
        "HammerAnimationView", [](engine::Component& c, const ComponentFields& f) {
            auto& a = static_cast<Hammer::HammerAnimationView&>(c);
            a.animator = f.RefAs<engine::anim::Animator>("animator");
            a.flyTweenAnimation = f.RefAs<DoTweenAnimation>("flyTweenAnimation");
            a.scaleTweenAnimation = f.RefAs<DoTweenAnimation>("scaleTweenAnimation");
            a.strikeAnimation = f.RefAs<DoTweenAnimation>("strikeAnimation");
            a.leaveAnimation = f.RefAs<DoTweenAnimation>("leaveAnimation");
            // Passing the current flySpeed keeps the class's default when the asset gives none.
            a.flySpeed = Float(f, "flySpeed", a.flySpeed);
        });
    ComponentRegistry::Register<GlassBox::GlassBoxView>(
        "GlassBoxView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<GlassBox::GlassBoxView&>(c);
            v.animationView = f.RefAs<GlassBox::GlassBoxAnimationView>("animationView");
            v.glassBoxKeyView = f.RefAs<GlassBox::GlassBoxKeyView>("glassBoxKeyView");
            // The background is held as a whole object and the key's place as a transform, so
            // these two fields are read through other helpers than the typed references above.
            v.bgView = f.RefObject("bgView");
            v.keyTransform = TransformOf(f, "keyTransform");
        });
    ComponentRegistry::Register<GlassBox::GlassBoxKeyView>(
        "GlassBoxKeyView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<GlassBox::GlassBoxKeyView&>(c);
            // This is the key's animation component, a different type from the one that
            // GlassBoxView keeps under the same field name.
            v.animationView = f.RefAs<GlassBox::GlassBoxKeyAnimationView>("animationView");
            v.bgView = f.RefObject("bgView");
        });
    ComponentRegistry::Register<GlassBox::GlassBoxKeyAnimationView>(
        "GlassBoxKeyAnimationView", [](engine::Component& c, const ComponentFields& f) {
            auto& a = static_cast<GlassBox::GlassBoxKeyAnimationView&>(c);
            a.animator = f.RefAs<engine::anim::Animator>("animator");
            // The tweens are named one by one, so each line pairs a member with its own string and
            // their order does not matter.
            a.move1 = f.RefAs<DoTweenAnimation>("move1");
            a.scale1 = f.RefAs<DoTweenAnimation>("scale1");
            a.rotation1 = f.RefAs<DoTweenAnimation>("rotation1");
            a.idle = f.RefAs<DoTweenAnimation>("idle");
            a.move2 = f.RefAs<DoTweenAnimation>("move2");
            a.scale2 = f.RefAs<DoTweenAnimation>("scale2");
            a.rotation2 = f.RefAs<DoTweenAnimation>("rotation2");
            a.flySpeed = Float(f, "flySpeed", a.flySpeed);
        });
    ComponentRegistry::Register<GlassBox::GlassBoxAnimationView>(
        "GlassBoxAnimationView", [](engine::Component& c, const ComponentFields& f) {
            auto& a = static_cast<GlassBox::GlassBoxAnimationView&>(c);
            a.animator = f.RefAs<engine::anim::Animator>("animator");
            a.disappear = f.RefAs<DoTweenAnimation>("disappear");
        });
    ComponentRegistry::Register<Bomb::PropellerView>(
        "PropellerView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<Bomb::PropellerView&>(c);
            v.animator = f.RefAs<engine::anim::Animator>("animator");
            v.scaleAnimation = f.RefAs<DoTweenAnimation>("scaleAnimation");
            v.scaleResetAnimation = f.RefAs<DoTweenAnimation>("scaleResetAnimation");
            v.moveSpeed = Float(f, "moveSpeed", v.moveSpeed);
            // Both numbers fall back separately, so an asset may set the speed and leave the
            // shortest duration at its default.
            v.minMoveDuration = Float(f, "minMoveDuration", v.minMoveDuration);
        });
}

void RegisterParticlesAndBoosters() {
    ComponentRegistry::Register<Dori::TileParticleBurst>(
        "TileParticleBurst", [](engine::Component& c, const ComponentFields& f) {
            auto& b = static_cast<Dori::TileParticleBurst&>(c);
            // A count is a whole number and is read with Int, while the other sizes of the burst
            // are floats.
            b.count = f.Int("count", b.count);
            b.lifetime = Float(f, "lifetime", b.lifetime);
            b.speed = Float(f, "speed", b.speed);
            b.size = Float(f, "size", b.size);
            // The fallback is the whole colour: a list of two numbers changes no channel, it
            // leaves the default colour in place.
            b.color = ColorOf(f, "color", b.color);
        });
    ComponentRegistry::Register<Dori::TileViewParticle>(
        "TileViewParticle", [](engine::Component& c, const ComponentFields& f) {
            using Views = Infrastructure::Component::Particles::ParticleView;
            auto& p = static_cast<Dori::TileViewParticle&>(c);
            p.splitParticleView = f.RefAs<Views>("splitParticleView");
            p.sandParticleView = f.RefAs<Views>("sandParticleView");
            p.iceParticleView = f.RefAs<Views>("iceParticleView");
            p.grassParticleView = f.RefAs<Views>("grassParticleView");
            p.magicTileShowParticleView = f.RefAs<Views>("magicTileShowParticleView");
            // The golden tile's field needs a StateParticleView, unlike the fields above, which
            // take a ParticleView.
            p.goldenTileParticleView =
                f.RefAs<Infrastructure::Component::Particles::StateParticleView>("goldenTileParticleView");
        });
    // One function serves both magnet kinds, which works because it casts to MagnetView and
    // touches only members found there. A field that belongs to SuperMagnetView alone would need a
    // function of its own.
    auto magnet = [](engine::Component& c, const ComponentFields& f) {
        auto& v = static_cast<Prop::Magnet::MagnetView&>(c);
        v.animator = f.RefAs<engine::anim::Animator>("animator");
        v.appearAnimation = f.RefAs<DoTweenAnimation>("appearAnimation");
        v.magnetIcon = TransformOf(f, "magnetIcon");
    };
    ComponentRegistry::Register<Prop::Magnet::MagnetView>("MagnetView", magnet);
    ComponentRegistry::Register<Prop::Magnet::SuperMagnetView>("SuperMagnetView", magnet);
    // Shared in the same way: DefaultGameBackground derives from GameBackground and adds no
    // fields. An empty spriteRenderer is allowed, since GetSprite then returns null and the
    // default background's Awake looks for an image on its own object.
    auto background = [](engine::Component& c, const ComponentFields& f) {
        static_cast<Background::GameBackground&>(c).spriteRenderer =
            f.RefAs<engine::ui::Image>("spriteRenderer");
    };
    ComponentRegistry::Register<Background::GameBackground>("GameBackground", background);
    ComponentRegistry::Register<Background::DefaultGameBackground>("DefaultGameBackground", background);
    // BackgroundView has a field of the same name but does not derive from GameBackground, so the
    // shared function above would cast it to an unrelated type.
    ComponentRegistry::Register<Background::BackgroundView>(
        "BackgroundView", [](engine::Component& c, const ComponentFields& f) {
            static_cast<Background::BackgroundView&>(c).spriteRenderer =
                f.RefAs<engine::ui::Image>("spriteRenderer");
        });
}

// Works for any component type with image, darkColor, brightColor and button members; the types
// need no common toggle base, because the template is compiled for each one.
template <typename Toggle>
void RegisterOptionToggle(const char* name) {
    ComponentRegistry::Register<Toggle>(name, [](engine::Component& c, const ComponentFields& f) {
        auto& t = static_cast<Toggle&>(c);
        t.image = f.RefAs<engine::ui::Image>("image");
        // Each colour falls back to its own default, so an asset can override the dark one alone.
        t.darkColor = ColorOf(f, "darkColor", t.darkColor);
        t.brightColor = ColorOf(f, "brightColor", t.brightColor);
        t.button = f.RefAs<engine::ui::Button>("button");
    });
}

}  // namespace

// Called by RegisterTileViewComponents before it registers the tile's kinds, so a caller of that
// function need not call this one as well.
void RegisterEffectComponents() {
    RegisterDecorations();
    RegisterParticlesAndBoosters();
    // The template argument and the string must name the same kind, as the string alone decides
    // which asset entries get this type.
    RegisterOptionToggle<Prop::SpringView>("SpringView");
    RegisterOptionToggle<Prop::TongsView>("TongsView");
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Effects
