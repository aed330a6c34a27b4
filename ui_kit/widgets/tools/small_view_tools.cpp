/*
 * Starts groups of animators, delays the showing of an object, and keeps an animator in step with
 * a skeletal animation. The delay is a cycle: OnEnable hides the object and starts a wait on the
 * shared coroutine host, and Complete marks the delay as done before showing the object again. The
 * follower compares names every frame and acts only on a change.
 */
#include "ui_kit/widgets/tools/small_view_tools.h"

#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/waits.h"

namespace Infrastructure::Component {

// ---- AnimatorGroupPlayer

void AnimatorGroupPlayer::Play() {
    for (auto& data : AnimatorDatas)
        if (auto* animator = data.Animator.Get()) {
            animator->SetSpeed(1);
            animator->SetEnabled(true);
            animator->Play(data.AnimationName);
        }
}

AnimatorGroupPlayer* AnimatorGroupPlayer::FindGroupPlayer(engine::GameObject* object,
                                                          const std::string& groupName) {
    if (!object) return nullptr;
    for (auto* player : object->GetComponents<AnimatorGroupPlayer>())
        if (player->groupName == groupName) return player;
    return nullptr;
}

AnimatorGroupPlayer* AnimatorGroupPlayer::FindGroupPlayerInChildren(engine::GameObject* object,
                                                                    const std::string& groupName) {
    if (!object) return nullptr;
    // The `true` includes inactive objects, so a group can be found before its object is shown.
    for (auto* player : object->GetComponentsInChildren<AnimatorGroupPlayer>(true))
        if (player->groupName == groupName) return player;
    return nullptr;
}

// ---- Delay

engine::Routine Delay::Wait(engine::Ref<Delay> self, float seconds) {
    // The coroutine holds a Ref instead of `this`, because the behaviour may be destroyed during
    // the wait; Get() is then null and nothing is completed.
    co_yield engine::WaitSeconds(seconds);
    if (auto* delay = self.Get()) delay->Complete();
}

void Delay::HideAndWait() {
    // The wait runs on the shared host: this behaviour goes dormant with the object it hides.
    QxFramework::CoroutineUtil::StopCoroutine(pending_);
    // The flag is up only around our own SetActive(false), so that OnDisable can tell this hide
    // from one made outside.
    hiding_ = true;
    GetGameObject()->SetActive(false);
    hiding_ = false;
    pending_ = QxFramework::CoroutineUtil::StartCoroutine(Wait(engine::Ref<Delay>(this), delayTime));
}

void Delay::Complete() {
    pending_ = {};
    // This must be set before SetActive(true): showing the object runs OnEnable, which would
    // otherwise hide it again and start another wait.
    delayCompeleted = true;
    startDisable = true;
    GetGameObject()->SetActive(true);
}

void Delay::OnEnable() {
    if (!delayCompeleted) HideAndWait();
}

void Delay::Start() {
    // Enabling has already hidden the object and started the wait when it had to.
    if (!delayCompeleted && !pending_.Running()) HideAndWait();
}

void Delay::OnDisable() {
    if (hiding_) return;
    // After a completed delay, a disable from outside arms it again, so the next enable waits
    // delayTime once more.
    if (startDisable) delayCompeleted = false;
}

void Delay::OnDestroy() {
    // The wait lives on the shared host and would not end with this object by itself.
    QxFramework::CoroutineUtil::StopCoroutine(pending_);
}

// ---- SpineAnimationFollower

void SpineAnimationFollower::SetSkeletonAnimation(engine::fx::SkeletonAnimation* animation) {
    SkeletonAnimation = animation;
    Initialize();
}

void SpineAnimationFollower::Initialize() {
    auto* animator = GetComponent<engine::anim::Animator>();
    if (!animator) animator = GetGameObject()->AddComponent<engine::anim::Animator>();
    SpineMatchAnimator = animator;
    if (auto* skeleton = SkeletonAnimation.Get()) AnimationName = skeleton->AnimationName();
}

void SpineAnimationFollower::Awake() {
    Initialize();
}

void SpineAnimationFollower::Update() {
    auto* skeleton = SkeletonAnimation.Get();
    if (!FollowSpineAnim || !skeleton) return;
    const std::string current = skeleton->AnimationName();
    // An empty name keeps the current state, and an unchanged one returns early so that the
    // animator is not restarted every frame.
    if (current.empty() || current == runningSkeletonAnimationName) return;
    runningSkeletonAnimationName = current;
    if (auto* animator = SpineMatchAnimator.Get()) animator->Play(current);
}

}  // namespace Infrastructure::Component
