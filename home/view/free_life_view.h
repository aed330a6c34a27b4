#pragma once
// The heart's badge of free lives that team mates sent, and the heart that flies into it when
// one is claimed. The badge counts the team's unused free lives when it starts and when it is
// shown again; while it shows, each "TeamFlyFreeLifeAnimation" flies a heart from the event's
// point (else from the target) to the target, a copy of the fly template removed after 3 s.
//
//   EventBus::Trigger("TeamFlyFreeLifeAnimation", GenericEventParam<engine::Vector3>(from));
//
// Main thread only.
#include <cstddef>
#include <memory>

#include "core/event_bus/event_param.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/text.h"
#include "teams/team_services.h"
#include "ui_kit/animation/bezier_path.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::View {

// One flying heart: it leaves `startTransform` on a curved path and lands on `endTransform`.
class FlyFreeLifeView : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> startTransform;
    engine::Ref<engine::Transform> endTransform;
    engine::Ref<engine::GameObject> iconGo;
    engine::Ref<AnimationScript::Curve::AnimationScriptMoveBezierCurves> bezierPath;
    engine::Ref<engine::GameObject> bezierController;
    engine::Ref<engine::fx::ParticleSystem> startParticle;
    engine::Ref<engine::fx::ParticleSystem> endParticle;
    engine::Ref<engine::anim::Animator> scaleAnimator;

    // World (screen) positions.
    void Play(engine::Vector3 startPos, engine::Vector3 endPos);
    bool Landed() const { return landed_; }

protected:
    // A heart that stops showing is done.
    void OnDisable() override;

private:
    void Land();
    bool landed_ = false;
};

class FreeLifeView : public engine::Behaviour {
public:
    static constexpr float FlySeconds = 3;

    engine::Ref<engine::GameObject> freeLifeView;
    engine::Ref<engine::ui::Text> freeLifeNum;
    ArtCore::ObjectTemplate flyFreeLifeView;
    engine::Ref<engine::Transform> flyTarget;

    // The badge from the team's unused free lives: hidden at 0. Also on every change of the list
    // while the view lives.
    void Refresh();
    // The listener of "TeamFlyFreeLifeAnimation".
    void ShowFlyAnimation(Basic::EventBus::EventParam* param);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Routine DestroyAfter(engine::Ref<engine::GameObject> object, float seconds);
    bool listening_ = false;
    std::shared_ptr<Teams::IFreeLifeService> freeLives_;
    std::size_t freeLivesToken_ = 0;
};

}  // namespace Corvane::Home::View
