/*
 * Maps the type names used in view assets to widget classes, each with a reader that copies the
 * asset's fields into the new component. RegisterWidgetComponents runs one function per widget
 * family, and those share the small helpers for rects, vectors, clips and templates. Readers
 * assign members whether or not the asset has the field, so the fallback given here decides the
 * value and not the initializer in the class. Bad enum numbers and clips that fail to load are
 * reported as a ViewAssetError that names the field.
 */
#include "ui_kit/widgets/widget_components.h"

#include <memory>
#include <string>

#include "engine/app_paths.h"
#include "engine/ui/anim/animation_clip.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/widgets/bubble/bubble_displayers.h"
#include "ui_kit/widgets/fly/art_collider_2d_trigger.h"
#include "ui_kit/widgets/fly/art_particle_system_trail.h"
#include "ui_kit/widgets/fly/art_random_game_object_generator.h"
#include "ui_kit/widgets/path/art_path_anim_change_position.h"
#include "ui_kit/widgets/path/art_path_anim_followers.h"
#include "ui_kit/widgets/tools/particle_tools.h"
#include "ui_kit/widgets/tools/small_view_tools.h"
#include "ui_kit/widgets/tools/sort_layer_order.h"
#include "ui_kit/widgets/tools/sprite_group.h"

namespace ArtCore {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::Float;
using engine::view::TransformOf;
using engine::view::ViewAssetError;
namespace C = Infrastructure::Component;

// A transform that is not a RectTransform gives null here instead of an error, and so does a null
// one.
engine::ui::RectTransform* RectOf(const ComponentFields& f, const char* name) {
    return dynamic_cast<engine::ui::RectTransform*>(TransformOf(f, name));
}

// Takes up to three numbers in the order x, y, z. A shorter list leaves the remaining parts at
// their defaults and extra numbers are ignored, so [1, 2] sets x to 1 and y to 2 only.
engine::Vector3 Vector(const ComponentFields& f, const char* name) {
    auto n = f.Numbers(name);
    engine::Vector3 v;
    if (n.size() > 0) v.x = static_cast<float>(n[0]);
    if (n.size() > 1) v.y = static_cast<float>(n[1]);
    if (n.size() > 2) v.z = static_cast<float>(n[2]);
    return v;
}

// A clip file under the packaged content ("Animations/...").
std::shared_ptr<const engine::anim::AnimationClip> Clip(const ComponentFields& f, const char* name) {
    const std::string relative = f.String(name);
    // The clip is optional: an empty name means none, and the component then holds a null pointer.
    if (relative.empty()) return nullptr;
    try {
        // The path is resolved against the packaged content folder, not the working directory.
        // Resolving and loading sit in the same try block, so a refused path and an unreadable
        // file are reported alike.
        return engine::anim::AnimationClip::Load(
            engine::anim::ResolveContentFile(engine::AppPaths::ContentPath(), relative, f.Context()));
    } catch (const std::exception& e) {
        // The original message does not say which field held the path. Adding the context and the
        // field name lets an asset author find the entry, and the error type becomes the one that
        // callers of the parser catch.
        throw ViewAssetError(f.Context() + ", field '" + name + "': " + e.what());
    }
}

// A view asset of the catalogs by path, made when first needed.
ObjectTemplate Template(const ComponentFields& f, const char* name) {
    const std::string path = f.String(name);
    // An empty path gives an empty template rather than a catalog lookup. Users have to test for
    // that, as ParticleSystemGenerator::OnEnable does before it makes a copy.
    return path.empty() ? ObjectTemplate{} : ObjectTemplate::FromCatalog(path);
}

// The bubble displayers share the trigger rect and the parent transform, but each reader lists its
// own fields. A field added to one displayer is therefore not read for the others until it is
// added there too.
void RegisterBubbles() {
    ComponentRegistry::Register<ArtTextBubbleDisPlayer>(
        "ArtTextBubbleDisPlayer", [](engine::Component& c, const ComponentFields& f) {
            // The cast is unchecked. It relies on the registry calling this reader with the type
            // it was registered for, so the template argument, the name and the cast must be
            // changed together. The same holds for the other readers in this file that use
            // static_cast.
            auto& d = static_cast<ArtTextBubbleDisPlayer&>(c);
            d.triggerBoxCollider2D = RectOf(f, "triggerBoxCollider2D");
            d.bubbleParent = TransformOf(f, "bubbleParent");
            d.baseSortingOrderIndex = f.Int("baseSortingOrderIndex");
            d.minPosY = Float(f, "minPosY");
            // The fallback is spelled out because the reader overwrites the member even when the
            // field is absent.
            d.minEdgeDistance = Float(f, "minEdgeDistance", 0.35f);
        });
    ComponentRegistry::Register<ArtTeamBubbleDisPlayer>(
        "ArtTeamBubbleDisPlayer", [](engine::Component& c, const ComponentFields& f) {
            auto& d = static_cast<ArtTeamBubbleDisPlayer&>(c);
            d.triggerBoxCollider2D = RectOf(f, "triggerBoxCollider2D");
            d.bubbleParent = TransformOf(f, "bubbleParent");
        });
    ComponentRegistry::Register<ArtAssetRewardTipsDisPlayer>(
        "ArtAssetRewardTipsDisPlayer", [](engine::Component& c, const ComponentFields& f) {
            auto& d = static_cast<ArtAssetRewardTipsDisPlayer&>(c);
            d.triggerBoxCollider2D = RectOf(f, "triggerBoxCollider2D");
            d.bubbleParent = TransformOf(f, "bubbleParent");
            d.baseSortingOrderIndex = f.Int("baseSortingOrderIndex");
        });
    ComponentRegistry::Register<ArtAssetBubbleDisPlayer>(
        "ArtAssetBubbleDisPlayer", [](engine::Component& c, const ComponentFields& f) {
            auto& d = static_cast<ArtAssetBubbleDisPlayer&>(c);
            d.triggerBoxCollider2D = RectOf(f, "triggerBoxCollider2D");
            d.bubbleParent = TransformOf(f, "bubbleParent");
            d.baseSortingOrderIndex = f.Int("baseSortingOrderIndex");
            d.minPosY = Float(f, "minPosY");
            d.centerDistanceOffset = Float(f, "centerDistanceOffset");
        });
}

// The followers get their path in different ways: ArtPathAnimFollower and the particle follower
// refer to a provider component that holds the clip, while ArtPathAnimFollowerV2 loads a clip of
// its own. minSpacing falls back to 0.01 in all of these and in V3, so a new default has to be
// changed in each reader.
void RegisterPaths() {
    ComponentRegistry::Register<ArtPathAnimProvider>(
        "ArtPathAnimProvider", [](engine::Component& c, const ComponentFields& f) {
            static_cast<ArtPathAnimProvider&>(c).animationClip = Clip(f, "animationClip");
        });
    ComponentRegistry::Register<ArtPathAnimFollower>(
        "ArtPathAnimFollower", [](engine::Component& c, const ComponentFields& f) {
            auto& p = static_cast<ArtPathAnimFollower&>(c);
            // The ref must lead to an ArtPathAnimProvider. A ref to another kind, such as an
            // Image, is an error that names "Provider", not a silent null.
            p.Provider = f.RefAs<ArtPathAnimProvider>("Provider");
            p.minSpacing = Float(f, "minSpacing", 0.01f);
            p.Speed = Float(f, "Speed", 1);
            p.playAutomatically = f.Bool("playAutomatically", true);
            // RefObject yields the game object itself, where RefAs yields a component of the given
            // type.
            p.endObject = f.RefObject("endObject");
            p.EndPosition = Vector(f, "EndPosition");
        });
    ComponentRegistry::Register<ArtPathAnimFollowerV2>(
        "ArtPathAnimFollowerV2", [](engine::Component& c, const ComponentFields& f) {
            auto& p = static_cast<ArtPathAnimFollowerV2&>(c);
            p.itemAnimator = f.RefAs<engine::anim::Animator>("itemAnimator");
            p.moveAnimationClip = Clip(f, "moveAnimationClip");
            p.minSpacing = Float(f, "minSpacing", 0.01f);
            p.endObject = f.RefObject("endObject");
            p.startObject = f.RefObject("startObject");
        });
    ComponentRegistry::Register<ArtPathAnimFollowerV3>(
        "ArtPathAnimFollowerV3", [](engine::Component& c, const ComponentFields& f) {
            auto& p = static_cast<ArtPathAnimFollowerV3&>(c);
            p.itemAnimator = f.RefAs<engine::anim::Animator>("itemAnimator");
            p.targetObject = TransformOf(f, "targetObject");
            p.minSpacing = Float(f, "minSpacing", 0.01f);
            p.endObject = f.RefObject("endObject");
            p.startObject = f.RefObject("startObject");
            p.startLocalPosition = Vector(f, "startLocalPosition");
            p.endLocalPosition = Vector(f, "endLocalPosition");
            // An absent moveProp becomes 1, not 0.
            p.moveProp = Float(f, "moveProp", 1);
        });
    ComponentRegistry::Register<ArtPathAnimParticleFollower>(
        "ArtPathAnimParticleFollower", [](engine::Component& c, const ComponentFields& f) {
            auto& p = static_cast<ArtPathAnimParticleFollower&>(c);
            p.Provider = f.RefAs<ArtPathAnimProvider>("Provider");
            p.minSpacing = Float(f, "minSpacing", 0.01f);
            p.endObject = f.RefObject("endObject");
            p.particlePathStartTime = Float(f, "particlePathStartTime");
        });
    ComponentRegistry::Register<ArtPathAnimItemHelper>(
        "ArtPathAnimItemHelper", [](engine::Component& c, const ComponentFields& f) {
            static_cast<ArtPathAnimItemHelper&>(c).rootGo = f.RefObject("rootGo");
        });
    ComponentRegistry::Register<ArtPathAnimChangePosition>(
        "ArtPathAnimChangePosition", [](engine::Component& c, const ComponentFields& f) {
            auto& p = static_cast<ArtPathAnimChangePosition&>(c);
            p.animator = f.RefAs<engine::anim::Animator>("animator");
            // The keyframes are gathered in a new object and handed to the component only after
            // the loop. If one keyframe is refused, the exception leaves before the assignment, so
            // no half-filled list is attached.
            auto stored = std::make_shared<ArtPathAnimChangePositionSO>();
            for (const auto& k : f.Items("AnimPathKeyframes")) {
                AnimPathKeyframe key;
                key.path = k.String("path");
                key.propertyName = k.String("propertyName");
                // Times, values and tangents are read through k, the reader of this one keyframe,
                // and not through f, which stands for the whole component.
                key.time = Float(k, "time");
                key.value = Float(k, "value");
                key.inTangent = Float(k, "inTangent");
                key.outTangent = Float(k, "outTangent");
                key.tangentMode = k.Int("tangentMode");
                const int mode = k.Int("weightedMode");
                // The check has to come before the cast, since static_cast would accept 9 and
                // produce a mode with no enumerator. 3 is the last accepted number and means Both.
                // The message uses the keyframe's own context, which points closer to the mistake
                // than the component's would.
                if (mode < 0 || mode > 3)
                    throw ViewAssetError(k.Context() + ", field 'weightedMode': not 0 to 3");
                key.weightedMode = static_cast<engine::anim::WeightedMode>(mode);
                // A keyframe without weights gets one third on each side.
                key.inWeight = Float(k, "inWeight", 1.0f / 3.0f);
                key.outWeight = Float(k, "outWeight", 1.0f / 3.0f);
                stored->AnimPathKeyframes.push_back(std::move(key));
            }
            p.artPathAnimChangePositionSO = std::move(stored);
        });
}

// The generators and the trail hold templates taken by catalog path, so reading the asset does not
// yet make the flying objects or the trail.
void RegisterFly() {
    ComponentRegistry::Register<ArtRandomGameObjectGenerator>(
        "ArtRandomGameObjectGenerator", [](engine::Component& c, const ComponentFields& f) {
            auto& g = static_cast<ArtRandomGameObjectGenerator&>(c);
            g.flyGameObject = Template(f, "flyGameObject");
            // A generator with no count in its asset makes do with 1, so leaving the field out
            // does not switch it off.
            g.count = f.Int("count", 1);
            g._spriteRenderer = f.RefAs<engine::ui::Image>("_spriteRenderer");
            g.preAppearDelay = Float(f, "preAppearDelay");
            g.endGameObject = f.RefObject("endGameObject");
        });
    ComponentRegistry::Register<ArtRandomGameObjectGeneratorV2>(
        "ArtRandomGameObjectGeneratorV2", [](engine::Component& c, const ComponentFields& f) {
            auto& g = static_cast<ArtRandomGameObjectGeneratorV2&>(c);
            g.flyGameObject = Template(f, "flyGameObject");
            g.count = f.Int("count", 1);
            // The second generator reads its Image under another field name than the first and
            // also takes a canvas, so assets for the two are not interchangeable.
            g.randomArea = f.RefAs<engine::ui::Image>("randomArea");
            g.preAppearDelay = Float(f, "preAppearDelay");
            g.endGameObject = f.RefObject("endGameObject");
            g.sorting = f.RefAs<engine::ui::Canvas>("sorting");
        });
    ComponentRegistry::Register<ArtParticleSystemTrail>(
        "ArtParticleSystemTrail", [](engine::Component& c, const ComponentFields& f) {
            static_cast<ArtParticleSystemTrail&>(c).trailParticleSystem = Template(f, "trailParticleSystem");
        });
    ComponentRegistry::Register<ArtCollider2DTrigger>(
        "ArtCollider2DTrigger", [](engine::Component& c, const ComponentFields& f) {
            auto& t = static_cast<ArtCollider2DTrigger&>(c);
            t.delay = Float(f, "delay");
            const int event = f.Int("enterEvent");
            // Checked before the cast for the same reason as weightedMode: 2 becomes
            // TriggerEvent::Destroy, while 7 is refused with an error that names enterEvent. A new
            // enumerator past 3 needs this limit raised.
            if (event < 0 || event > 3)
                throw ViewAssetError(f.Context() + ", field 'enterEvent': not 0 to 3");
            t.enterEvent = static_cast<TriggerEvent>(event);
            t.key = f.String("key");
        });
}

// The fallbacks below repeat the member initializers of the tool classes, for example "Default"
// for the layer and 5 for Duration. If one side changes, the other has to follow, or a component
// made in code will differ from one made from an asset.
void RegisterTools() {
    ComponentRegistry::Register<C::SortLayerOrderHelper>(
        "SortLayerOrderHelper", [](engine::Component& c, const ComponentFields& f) {
            auto& h = static_cast<C::SortLayerOrderHelper&>(c);
            h.sortLayerId = f.String("sortLayerId", "Default");
            h.sortOrder = f.Int("sortOrder");
            h.controlParticleSystem = f.Bool("controlParticleSystem", true);
        });
    ComponentRegistry::Register<C::ParticleSystemShortCut>(
        "ParticleSystemShortCut", [](engine::Component& c, const ComponentFields& f) {
            auto& s = static_cast<C::ParticleSystemShortCut&>(c);
            s.Duration = Float(f, "Duration", 5);
            s.Loop = f.Bool("Loop", true);
            auto delay = f.Numbers("Delay");
            // One number gives a single delay and two or more give a pair made of the first two:
            // [0.5] sets 0.5 and [0.5, 2] sets both ends. An empty list leaves the member at its
            // initial 0.
            if (delay.size() == 1) s.Delay = static_cast<float>(delay[0]);
            if (delay.size() >= 2) s.Delay = {static_cast<float>(delay[0]), static_cast<float>(delay[1])};
        });
    ComponentRegistry::Register<C::ParticleSystemGenerator>(
        "ParticleSystemGenerator", [](engine::Component& c, const ComponentFields& f) {
            auto& g = static_cast<C::ParticleSystemGenerator&>(c);
            // The prefab is given by catalog path; the copy is made in OnEnable, which also
            // applies Loop and AutoPlay.
            g._particleSystemPrefab = Template(f, "_particleSystemPrefab");
            g.Loop = f.Bool("Loop");
            g.AutoPlay = f.Bool("AutoPlay", true);
            g.isLocalPosition = f.Bool("isLocalPosition", true);
            g.disableStopParticle = f.Bool("disableStopParticle");
        });
    ComponentRegistry::Register<C::SpriteGroup>("SpriteGroup",
                                                [](engine::Component& c, const ComponentFields& f) {
                                                    auto& g = static_cast<C::SpriteGroup&>(c);
                                                    g.isRefreshRender = f.Bool("isRefreshRender");
                                                    g.isFlowSelfAlpha = f.Bool("isFlowSelfAlpha");
                                                    g.isStartInit = f.Bool("isStartInit");
                                                    // Both values are set alike, so the first LateUpdate
                                                    // sees no difference and does not write this alpha
                                                    // to the renderers. With m_alpha 0.5 they keep their
                                                    // own colours until SetAlpha is called or m_alpha
                                                    // changes.
                                                    g.m_alpha = g.preAlpha = Float(f, "m_alpha", 1);
                                                });
    ComponentRegistry::Register<C::AnimatorGroupPlayer>(
        "AnimatorGroupPlayer", [](engine::Component& c, const ComponentFields& f) {
            auto& p = static_cast<C::AnimatorGroupPlayer&>(c);
            // The group name is what FindGroupPlayer compares, exactly and with case. Groups that
            // leave it out are all called "Default", and a search then returns the first one
            // found.
            p.groupName = f.String("groupName", "Default");
            // Entries are appended in asset order, which is also the order in which Play starts
            // them.
            for (const auto& item : f.Items("AnimatorDatas"))
                p.AnimatorDatas.push_back(
                    {item.RefAs<engine::anim::Animator>("Animator"), item.String("AnimationName")});
        });
    ComponentRegistry::Register<C::Delay>("Delay", [](engine::Component& c, const ComponentFields& f) {
        // Only the length is read. delayCompeleted and startDisable are run-time state and keep
        // their initial false, so the first enable hides the object.
        static_cast<C::Delay&>(c).delayTime = Float(f, "delayTime", 1);
    });
    ComponentRegistry::Register<C::SpineAnimationFollower>(
        "SpineAnimationFollower", [](engine::Component& c, const ComponentFields& f) {
            auto& s = static_cast<C::SpineAnimationFollower&>(c);
            // AnimationName is not a field of the asset: Initialize copies it from the skeleton.
            s.SkeletonAnimation = f.RefAs<engine::fx::SkeletonAnimation>("SkeletonAnimation");
            s.SpineMatchAnimator = f.RefAs<engine::anim::Animator>("SpineMatchAnimator");
            s.FollowSpineAnim = f.Bool("FollowSpineAnim");
        });
    // The reader is empty because the marker has no fields, but the name still needs an entry so
    // that assets carrying it can be read.
    ComponentRegistry::Register<C::ArtPrefabNodeInfo>("ArtPrefabNodeInfo",
                                                      [](engine::Component&, const ComponentFields&) {});
}

}  // namespace

// Must run before the first asset that uses one of these names is parsed. The groups do not depend
// on each other, so their order is free. After the registry has been reset, as the tests do, it
// has to be called again.
void RegisterWidgetComponents() {
    RegisterBubbles();
    RegisterPaths();
    RegisterFly();
    RegisterTools();
}

}  // namespace ArtCore
