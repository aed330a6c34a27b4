/*
 * Ties the animation-script classes to the names used in view assets and fills their fields from
 * the asset's data. Every registration goes through one template, which for steps reads the shared
 * base fields first and then runs the type's own fill function. Most numbers and flags pass the
 * field's current value as the fallback, while vectors and references are simply overwritten. Fill
 * functions of related types call one another, so a field added to a shared one reaches several
 * names.
 */
#include "ui_kit/animation/animation_script_components.h"

#include <string>
#include <type_traits>

#include "engine/ui/tween/ease.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/animation/animation_script_progress.h"
#include "ui_kit/animation/animation_script_samples.h"
#include "ui_kit/animation/animation_script_steps.h"
#include "ui_kit/animation/animation_script_text.h"
#include "ui_kit/animation/bezier_path.h"
#include "ui_kit/animation/do_tween_animation.h"

namespace Corvane::AnimationScript {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::Float;
using Infrastructure::Animation::DoTween::DoTweenAnimation;
using Infrastructure::Animation::DoTween::DoTweenAnimationType;

// An absent or empty list gives the fallback, and a short one is padded with zeros: [5] becomes
// (5, 0, 0). Entries past the third are ignored. Callers here pass no fallback, so a missing
// vector sets the field to zero, not to its former value.
engine::Vector3 Vector(const ComponentFields& f, const char* name, engine::Vector3 fallback = {}) {
    const auto v = f.Numbers(name);
    if (v.empty()) return fallback;
    auto at = [&v](std::size_t i) { return i < v.size() ? static_cast<float>(v[i]) : 0.0f; };
    return {at(0), at(1), at(2)};
}

// Casting to a reference throws std::bad_cast on a type mismatch, so a wrong component never
// reaches a fill function.
template <class T>
T& As(engine::Component& c) {
    return dynamic_cast<T&>(c);
}

// Steps placed by an asset keep their own isNeedDestroy unless the asset sets it, whereas
// AnimationScriptCreator turns it on for the steps it adds.
void ApplyBase(Base::AnimationScriptBase& step, const ComponentFields& f) {
    step.delay = Float(f, "delay", step.delay);
    step.isNeedDestroy = f.Bool("isNeedDestroy", step.isNeedDestroy);
}

// The stored lambda holds its own copy of fill, so fill must not depend on anything local to the
// registering call. The compile-time test lets helpers that are not steps register here too. Base
// fields come first, so a fill function can still override them.
template <class T, class Fill>
void Register(const char* name, Fill fill) {
    ComponentRegistry::Register<T>(name, [fill](engine::Component& c, const ComponentFields& f) {
        auto& step = As<T>(c);
        if constexpr (std::is_base_of_v<Base::AnimationScriptBase, T>) ApplyBase(step, f);
        fill(step, f);
    });
}

// The animator reference has no fallback, so whatever the lookup returns replaces the current one;
// the other fields keep their value as the default.
void ApplyAnimator(Component::AnimationScriptAnimator& s, const ComponentFields& f) {
    s.animator = f.RefAs<engine::anim::Animator>("animator");
    s.completeByTimer = f.Bool("completeByTimer", s.completeByTimer);
    s.completeTime = Float(f, "completeTime", s.completeTime);
    s.isCycle = f.Bool("isCycle", s.isCycle);
    s.animatorTriggerName = f.String("animatorTriggerName", s.animatorTriggerName);
}

// Also called for AnimationScriptMoveDOTweenAni and AnimationScriptMoveBezierCurves, so a change
// here affects three asset names. Positions and objects are both read, with no choice made between
// them at this point.
void ApplyMove(Component::AnimationScriptMove& s, const ComponentFields& f) {
    s.startPos = Vector(f, "startPos");
    s.endPos = Vector(f, "endPos");
    s.startGo = f.RefObject("startGo");
    s.endGo = f.RefObject("endGo");
}

// The root of the progress fills: it runs for all five progress names, directly or through
// ApplyMoveProgress.
void ApplyProgress(ProgressBar::AnimationScriptProgress& s, const ComponentFields& f) {
    s.progressText = f.RefAs<engine::ui::Text>("progressText");
    s.wholeDuration = Float(f, "wholeDuration", s.wholeDuration);
}

// Must be given a type derived from the move progress step. It serves two names as it stands, and
// the water race step adds its own fields after it.
void ApplyMoveProgress(ProgressBar::AnimationScriptMoveDoTweenProgress& s, const ComponentFields& f) {
    ApplyProgress(s, f);
    s.startPos = Vector(f, "startPos");
    s.endPos = Vector(f, "endPos");
    s.doAni = f.RefAs<DoTweenAnimation>("doAni");
    s.isLocalMove = f.Bool("isLocalMove", s.isLocalMove);
}

}  // namespace

// The strings are what assets refer to, so renaming a class is harmless to them but changing a
// string breaks each asset that uses it.
void RegisterAnimationScriptComponents() {
    using namespace Base;
    // The plain step reads only the base fields. As its PlayAni completes at once, a delay of 0.5
    // makes it a half-second pause in a group.
    Register<AnimationScriptBase>("AnimationScriptBase", [](auto&, const ComponentFields&) {});
    Register<AnimationScriptGroup>("AnimationScriptGroup", [](AnimationScriptGroup& g,
                                                              const ComponentFields& f) {
        // Only the exact word "Parallel" selects parallel play; other text, "parallel" included,
        // gives Serial.
        g.playType =
            f.String("playType", "Serial") == "Parallel" ? AsgPlayType::Parallel : AsgPlayType::Serial;
        g.nextDelay = Float(f, "nextDelay", g.nextDelay);
        // Emptied first, so filling the same group again replaces its steps and does not append
        // them twice.
        g.asList.clear();
        for (auto* c : f.Refs("asList")) {
            // A null reference is kept as an empty entry, and only a component of another type is
            // an error. For step A, null, step B the list has three entries, with B still at index
            // 2.
            auto* step = dynamic_cast<AnimationScriptBase*>(c);
            if (c && !step)
                throw engine::view::ViewAssetError(f.Context() + ", field 'asList': an entry is not a step");
            g.asList.emplace_back(step);
        }
    });
    Register<Component::AnimationScriptAnimator>("AnimationScriptAnimator", ApplyAnimator);
    Register<Component::AnimationScriptWait>("AnimationScriptWait",
                                             [](Component::AnimationScriptWait& s, const ComponentFields& f) {
                                                 // This is separate from the base delay, which has
                                                 // already been read when this runs.
                                                 s.timeOut = Float(f, "timeOut", s.timeOut);
                                             });
    Register<Component::AnimationScriptParticle>(
        "AnimationScriptParticle", [](Component::AnimationScriptParticle& s, const ComponentFields& f) {
            s.particle = f.RefAs<engine::fx::ParticleSystem>("particle");
        });
    Register<Component::AnimationScriptSkeleton>(
        "AnimationScriptSkeleton", [](Component::AnimationScriptSkeleton& s, const ComponentFields& f) {
            s.skeletonAnimation = f.RefAs<engine::fx::SkeletonAnimation>("skeletonAnimation");
            // Read without a fallback, unlike the numeric settings, so a name set earlier is not
            // kept.
            s.animationName = f.String("animationName");
        });
    Register<Component::AnimationScriptDoTween>(
        "AnimationScriptDoTween", [](Component::AnimationScriptDoTween& s, const ComponentFields& f) {
            s.doAni = f.RefAs<DoTweenAnimation>("doAni");
        });
    Register<Component::AnimationScriptMoveDeltaDoTween>(
        "AnimationScriptMoveDeltaDoTween",
        [](Component::AnimationScriptMoveDeltaDoTween& s, const ComponentFields& f) {
            s.doAni = f.RefAs<DoTweenAnimation>("doAni");
            s.dirPos = Vector(f, "dirPos");
        });
    Register<Component::AnimationScriptMove>("AnimationScriptMove", ApplyMove);
    Register<Component::AnimationScriptMoveDOTweenAni>(
        "AnimationScriptMoveDOTweenAni",
        [](Component::AnimationScriptMoveDOTweenAni& s, const ComponentFields& f) {
            // The shared move fields come first, then the tween that is to carry out the move.
            ApplyMove(s, f);
            s.doAni = f.RefAs<DoTweenAnimation>("doAni");
            s.isLocalMove = f.Bool("isLocalMove", s.isLocalMove);
        });
    Register<SampleScript::AnimationScriptGameObjectActive>(
        "AnimationScriptGameObjectActive",
        [](SampleScript::AnimationScriptGameObjectActive& s, const ComponentFields& f) {
            s.showActive = f.Bool("showActive", s.showActive);
        });
    // Nothing to read beyond the base delay and destroy flag, but the name still has to be
    // registered for assets to place it.
    Register<SampleScript::AnimationScriptGameObjectDestroy>("AnimationScriptGameObjectDestroy",
                                                             [](auto&, const ComponentFields&) {});
    Register<DoTweenAnimation>("DoTweenAnimation", [](DoTweenAnimation& t, const ComponentFields& f) {
        // An absent or unknown type falls through the chain to LocalMove without an error, so a
        // misspelt "Scale" moves the object instead.
        const auto type = f.String("animationType", "LocalMove");
        t.animationType = type == "Move"          ? DoTweenAnimationType::Move
                          : type == "Scale"       ? DoTweenAnimationType::Scale
                          : type == "Fade"        ? DoTweenAnimationType::Fade
                          : type == "Rotate"      ? DoTweenAnimationType::Rotate
                          : type == "LocalRotate" ? DoTweenAnimationType::LocalRotate
                                                  : DoTweenAnimationType::LocalMove;
        // Both end values are read whatever the type is; an asset may give just one, and the
        // vector is then zero or the float keeps its default.
        t.endValueV3 = Vector(f, "endValueV3");
        t.endValueFloat = Float(f, "endValueFloat", t.endValueFloat);
        t.duration = Float(f, "duration", t.duration);
        t.delay = Float(f, "delay", t.delay);
        // An absent ease keeps the component's own, so the lookup runs only when the field exists.
        // An unknown name throws with the field's context, which points to the asset entry at load
        // and not at play.
        if (f.Has("easeType")) {
            const auto name = f.String("easeType");
            const auto ease = engine::tween::EaseFromName(name);
            if (!ease)
                throw engine::view::ViewAssetError(f.Context() + ", field 'easeType': unknown ease " + name);
            t.easeType = *ease;
        }
        t.loops = f.Int("loops", t.loops);
    });
    Register<ProgressBar::AnimationScriptProgress>("AnimationScriptProgress", ApplyProgress);
    Register<ProgressBar::AnimationScriptMoveDoTweenProgress>("AnimationScriptMoveDoTweenProgress",
                                                              ApplyMoveProgress);
    // Shares the fill of the entry above because it has no settings of its own to read.
    Register<ProgressBar::AnimationScriptProgressBalloonRise>("AnimationScriptProgressBalloonRise",
                                                              ApplyMoveProgress);
    Register<ProgressBar::AnimationScriptWaterRaceMove>(
        "AnimationScriptWaterRaceMove",
        [](ProgressBar::AnimationScriptWaterRaceMove& s, const ComponentFields& f) {
            // Runs the whole chain, progress fields and then move fields, before the extra end
            // position and the shortest duration.
            ApplyMoveProgress(s, f);
            s.endExPos = Vector(f, "endExPos");
            s.minDuration = Float(f, "minDuration", s.minDuration);
        });
    Register<ProgressBar::AnimationScriptSpriteProgress>(
        "AnimationScriptSpriteProgress",
        [](ProgressBar::AnimationScriptSpriteProgress& s, const ComponentFields& f) {
            // Takes only the common progress fields, as this step has no start or end position to
            // read.
            ApplyProgress(s, f);
            s.spriteRenderer = f.RefAs<engine::ui::Image>("spriteRenderer");
            s.isChangeWidth = f.Bool("isChangeWidth", s.isChangeWidth);
            s.maxWidth = Float(f, "maxWidth", s.maxWidth);
            s.maxHeight = Float(f, "maxHeight", s.maxHeight);
        });
    Register<Curve::BezierPathController>(
        "BezierPathController", [](Curve::BezierPathController& c, const ComponentFields& f) {
            c.showPath = f.Bool("showPath", c.showPath);
            c.ballDis = Float(f, "ballDis", c.ballDis);
            c.segmentsPerCurve = f.Int("segmentsPerCurve", c.segmentsPerCurve);
        });
    Register<Curve::AnimationScriptBezierPath>(
        "AnimationScriptBezierPath", [](Curve::AnimationScriptBezierPath& s, const ComponentFields& f) {
            // The path is a component of its own with its own registration above; the step only
            // points to it and adds the duration.
            s.controller = f.RefAs<Curve::BezierPathController>("controller");
            s.duration = Float(f, "duration", s.duration);
        });
    Register<Curve::AnimationScriptMoveBezierCurves>(
        "AnimationScriptMoveBezierCurves",
        [](Curve::AnimationScriptMoveBezierCurves& s, const ComponentFields& f) {
            // The ends come from the shared move fill, and the control point follows the same
            // pattern of a position plus an optional object.
            ApplyMove(s, f);
            s.duration = Float(f, "duration", s.duration);
            s.controlPos = Vector(f, "controlPos");
            s.controlGo = f.RefObject("controlGo");
        });
    Register<Curve::AnimationScriptMoveParabola>(
        "AnimationScriptMoveParabola", [](Curve::AnimationScriptMoveParabola& s, const ComponentFields& f) {
            // Reads the two positions itself and not through ApplyMove, so startGo and endGo in an
            // asset have no effect on this step.
            s.startPos = Vector(f, "startPos");
            s.endPos = Vector(f, "endPos");
            s.height = Float(f, "height", s.height);
            s.duration = Float(f, "duration", s.duration);
            // The lookup result is stored as it is, so an unknown name raises no error here,
            // unlike easeType on DoTweenAnimation.
            if (f.Has("ease")) s.ease = engine::tween::EaseFromName(f.String("ease"));
        });
    Register<Curve::RandomPositionSquare>("RandomPositionSquare", [](auto&, const ComponentFields&) {});
    Register<TextMeshPro::AnimationScriptTextArise>(
        "AnimationScriptTextArise", [](TextMeshPro::AnimationScriptTextArise& s, const ComponentFields& f) {
            s.tmpText = f.RefAs<engine::ui::Text>("tmpText");
            s.nextDelay = Float(f, "nextDelay", s.nextDelay);
            s.oneWordDuration = Float(f, "oneWordDuration", s.oneWordDuration);
        });
    Register<TextMeshPro::AnimationScriptTextCircleCurve>(
        "AnimationScriptTextCircleCurve",
        [](TextMeshPro::AnimationScriptTextCircleCurve& s, const ComponentFields& f) {
            s.tmpText = f.RefAs<engine::ui::Text>("tmpText");
            s.duration = Float(f, "duration", s.duration);
            s.radius = Float(f, "radius", s.radius);
        });
    Register<TextMeshPro::AnimationScriptTextCurveArise>(
        "AnimationScriptTextCurveArise",
        [](TextMeshPro::AnimationScriptTextCurveArise& s, const ComponentFields& f) {
            s.tmpText = f.RefAs<engine::ui::Text>("tmpText");
            // Points to two other steps, which are registered above under their own names and
            // carry their own timing and radius.
            s.ariseAni = f.RefAs<TextMeshPro::AnimationScriptTextArise>("ariseAni");
            s.curveAni = f.RefAs<TextMeshPro::AnimationScriptTextCircleCurve>("curveAni");
        });
    // Has a radius of its own, separate from that of AnimationScriptTextCircleCurve.
    Register<TextMeshPro::TMPCircleCurve>("TMPCircleCurve",
                                          [](TextMeshPro::TMPCircleCurve& c, const ComponentFields& f) {
                                              c.tmpText = f.RefAs<engine::ui::Text>("tmpText");
                                              c.radius = Float(f, "radius", c.radius);
                                          });
}

}  // namespace Corvane::AnimationScript
