/*
 * Moves objects and particles along an authored path that is fitted onto end points known at run
 * time. The first follower runs its own clock and asks a provider for points. The next two read
 * the position of an item driven by an animator, one through a matrix and one axis by axis. The
 * particle follower keeps a separate matrix for each particle it has bent. All four do their
 * placing in LateUpdate, which relies on path ends and targets gathered beforehand or, where a fit
 * is found to be needed, in that same call.
 */
#include "ui_kit/widgets/path/art_path_anim_followers.h"

#include <cmath>
#include <set>

#include "engine/time.h"
#include "engine/ui/anim/animator.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtCore {

using engine::Vector3;
using namespace PathMath;

namespace {

// A squared distance: an object counts as moved from 0.00001 units on.
constexpr float kMovedSquared = 1e-10f;

bool AnimationFinished(const engine::anim::Animator* animator) {
    return !animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
}

// Iterates over a copy, so a listener may add or remove listeners without invalidating the loop.
void Invoke(const std::vector<std::function<void()>>& listeners) {
    for (auto copy = listeners; auto& listener : copy)
        if (listener) listener();
}

}  // namespace

// ---- ArtPathAnimFollower

void ArtPathAnimFollower::Play() {
    // Leaves _started alone, so a restart in mid-flight does not raise onStart a second time.
    _playing = true;
    _currentTime = 0;
    SetStartPositions();
}

// The flight starts from wherever the object stands at this moment, so this has to run before the
// object is placed on the path.
void ArtPathAnimFollower::SetStartPositions() {
    _startTargetPosition = WorldSpace::Position(GetTransform());
    auto* end = endObject.Get();
    _endTargetPosition = end ? WorldSpace::Position(end->GetTransform()) : EndPosition;
    if (auto* provider = Provider.Get()) {
        _startPosition = provider->GetPathPointByTime(0);
        _endPosition = provider->GetPathPointByTime(provider->GetPathAnimLength());
    }
    Fit();
}

// Refits with the start already recorded, so the end can be changed in mid-flight. The next Play
// reads the end object or EndPosition again and replaces this point.
void ArtPathAnimFollower::SetEndTargetPosition(Vector3 point) {
    _endTargetPosition = point;
    Fit();
}

void ArtPathAnimFollower::Fit() {
    _matrix =
        PathMatrix::Fit(_startPosition, _endPosition, _startTargetPosition, _endTargetPosition, minSpacing);
}

void ArtPathAnimFollower::Start() {
    ArtView::Start();
    if (playAutomatically && IsActiveAndEnabled()) Play();
}

void ArtPathAnimFollower::OnEnable() {
    ArtView::OnEnable();
    if (playAutomatically && IsActiveAndEnabled()) Play();
}

void ArtPathAnimFollower::LateUpdate() {
    if (!_playing) return;
    auto* provider = Provider.Get();
    if (!provider) return;
    if (_matrix.IsIdentity()) SetStartPositions();
    const float length = provider->GetPathAnimLength();
    // Clamping makes the last placement fall on the path's end: with length 1 and steps of 0.4,
    // the object is placed at 0, 0.4, 0.8 and then 1, not 1.2.
    if (_currentTime >= length) {
        _currentTime = length;
        _playing = false;
        // onEnd is raised only if onStart was, so a zero-length path played from rest raises
        // neither. Both flags are cleared before the call, so a listener can call Play to begin
        // another flight.
        if (_started) {
            _started = false;
            Invoke(onEnd);
        }
    }
    UpdateTargetPosition(_currentTime);
    // Advances after placing, so the first frame shows the path at time 0.
    _currentTime += static_cast<float>(engine::Time::DeltaTime());
    if (_playing && !_started) {
        _started = true;
        Invoke(onStart);
    }
}

void ArtPathAnimFollower::UpdateTargetPosition(float time) {
    auto* provider = Provider.Get();
    if (!provider) return;
    WorldSpace::SetPosition(GetTransform(),
                            _matrix.Place(provider->GetPathPointByTime(time), _startPosition));
}

// ---- ArtPathAnimFollowerV2

void ArtPathAnimFollowerV2::Start() {
    ArtView::Start();
    if (auto* animator = itemAnimator.Get())
        PathSampler::BindLocalPosition(*animator, *animator->GetTransform());
}

bool ArtPathAnimFollowerV2::NeedsFit() const {
    if (_matrix.IsIdentity()) return true;
    auto* start = startObject.Get();
    auto* end = endObject.Get();
    if (start && SqrMagnitude(WorldSpace::Position(start->GetTransform()) - s_) >= kMovedSquared) return true;
    // e_ is stored less p1_, which is added back here to compare world positions.
    return end && SqrMagnitude(WorldSpace::Position(end->GetTransform()) - (e_ + p1_)) >= kMovedSquared;
}

void ArtPathAnimFollowerV2::LateUpdate() {
    auto* animator = itemAnimator.Get();
    if (!animator) return;
    if (NeedsFit()) {
        const float length = moveAnimationClip ? moveAnimationClip->length : 0;
        p0_ = _framePosition.PointAt(moveAnimationClip.get(), animator->GetTransform(), 0);
        p1_ = _framePosition.PointAt(moveAnimationClip.get(), animator->GetTransform(), length);
        if (auto* start = startObject.Get()) s_ = WorldSpace::Position(start->GetTransform());
        // By the end the item is p1_ away from this object, so the object must stop short by that
        // much: with the end at x = 10 and p1_.x = 3, it stops at 7.
        if (auto* end = endObject.Get()) e_ = WorldSpace::Position(end->GetTransform()) - p1_;
        _matrix = PathMatrix::Fit(p0_, p1_, s_, e_, minSpacing);
    }
    if (AnimationFinished(animator)) return;
    WorldSpace::SetPosition(GetTransform(),
                            _matrix.Place(WorldSpace::LocalPosition(animator->GetTransform()), p0_));
}

// Samples the clip at a given time instead of reading the live item, but uses the matrix and p0_
// from the last fit in LateUpdate.
void ArtPathAnimFollowerV2::UpdateTargetPosition(float time) {
    auto* animator = itemAnimator.Get();
    if (!animator) return;
    const Vector3 point = _framePosition.PointAt(moveAnimationClip.get(), animator->GetTransform(), time);
    WorldSpace::SetPosition(GetTransform(), _matrix.Place(point, p0_));
}

// ---- ArtPathAnimFollowerV3

void ArtPathAnimFollowerV3::SetStartAndEndGameObject(engine::GameObject* start, engine::GameObject* end) {
    startObject = start;
    endObject = end;
    auto* animator = itemAnimator.Get();
    if (!bound_ && animator && targetObject) {
        PathSampler::BindLocalPosition(*animator, *targetObject.Get());
        bound_ = true;
    }
    p0_ = startLocalPosition;
    p1_ = endLocalPosition;
    // Targets in the space the follower's own local position is given in.
    if (start)
        s_ = WorldSpace::ToParentSpace(GetTransform(), WorldSpace::Position(start->GetTransform())) - p0_;
    if (end) e_ = WorldSpace::ToParentSpace(GetTransform(), WorldSpace::Position(end->GetTransform())) - p1_;
    SetEnabled(true);
}

// moveProp is the part of the animation in which the move happens: at 0.5, an n of 0.25 gives 0.5,
// and from n = 0.5 on the result is 1. Values outside 0 to 1 leave n as it is.
float ArtPathAnimFollowerV3::Progress() const {
    const float n = itemAnimator ? itemAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime : 1;
    if (moveProp > 0 && moveProp < 1 && n < 1) return n < moveProp ? n / moveProp : 1;
    return n;
}

void ArtPathAnimFollowerV3::LateUpdate() {
    if (!startObject || !endObject || AnimationFinished(itemAnimator.Get())) {
        SetEnabled(false);
        return;
    }
    const Vector3 target = WorldSpace::LocalPosition(targetObject.Get());
    const float u = Progress();
    Vector3 local = WorldSpace::LocalPosition(GetTransform());
    const float p0[3] = {p0_.x, p0_.y, p0_.z}, p1[3] = {p1_.x, p1_.y, p1_.z};
    const float s[3] = {s_.x, s_.y, s_.z}, e[3] = {e_.x, e_.y, e_.z}, t[3] = {target.x, target.y, target.z};
    float out[3];
    // With p0 = 0, p1 = 2, s = 10 and e = 30, a child at 0.5 gives 15. The minSpacing test also
    // keeps the division away from a near-zero span.
    for (int a = 0; a < 3; ++a) {
        // An axis the clip moves follows the child; one it does not moves by the progress.
        if (std::fabs(p1[a] - p0[a]) > minSpacing)
            out[a] = s[a] + (t[a] - p0[a]) / (p1[a] - p0[a]) * (e[a] - s[a]);
        else
            out[a] = s[a] + u * (e[a] - s[a]);
    }
    local = {out[0], out[1], out[2]};
    WorldSpace::SetLocalPosition(GetTransform(), local);
}

// ---- ArtPathAnimParticleFollower

engine::fx::ParticleSystem* ArtPathAnimParticleFollower::System() {
    if (!m_System) m_System = GetComponent<engine::fx::ParticleSystem>();
    return m_System.Get();
}

void ArtPathAnimParticleFollower::Start() {
    ArtView::Start();
    if (auto* end = endObject.Get())
        e_ = WorldSpace::InverseTransformPoint(GetTransform(), WorldSpace::Position(end->GetTransform()));
    if (auto* provider = Provider.Get()) {
        p0_ = provider->GetPathPointByTime(0);
        p1_ = provider->GetPathPointByTime(provider->GetPathAnimLength());
    }
}

void ArtPathAnimParticleFollower::SetEndTargetPosition(Vector3 point) {
    e_ = point;
    particleMatrixs.clear();
}

void ArtPathAnimParticleFollower::LateUpdate() {
    auto* system = System();
    auto* provider = Provider.Get();
    if (!system || !provider) return;
    // A negative maximum would turn into a huge size in the cast, hence the floor of 0.
    const auto capacity = static_cast<std::size_t>(std::max(system->Main().maxParticles, 0));
    if (m_Particles.size() < capacity) m_Particles.resize(capacity);
    const int count = system->GetParticles(m_Particles);
    std::set<std::uint32_t> alive;
    for (int i = 0; i < count; ++i) {
        auto& particle = m_Particles[static_cast<std::size_t>(i)];
        // The seed serves as the particle's identity between frames. Particles too young for the
        // path are recorded as well, before the age test skips them.
        alive.insert(particle.randomSeed);
        const float age = particle.startLifetime - particle.remainingLifetime;
        if (age < particlePathStartTime) continue;
        auto it = particleMatrixs.find(particle.randomSeed);
        // Fitted once, from where the particle is when it first reaches the path, and reused until
        // it dies or the end target changes.
        if (it == particleMatrixs.end()) {
            const Vector3 start{particle.position.x, particle.position.y, 0};
            it =
                particleMatrixs.emplace(particle.randomSeed, PathMatrix::Fit(p0_, p1_, start, e_, minSpacing))
                    .first;
        }
        // Path time begins at particlePathStartTime: at age 0.5 with a start time of 0.2, the path
        // is read at 0.3.
        const Vector3 placed =
            it->second.Place(provider->GetPathPointByTime(age - particlePathStartTime), p0_);
        particle.position = {placed.x, placed.y};
    }
    // A dead particle's matrix is never read again.
    std::erase_if(particleMatrixs, [&](const auto& entry) { return !alive.contains(entry.first); });
    // Only the first count entries are current, since the buffer may be larger than the number of
    // live particles.
    system->SetParticles(
        std::span<const engine::fx::Particle>(m_Particles.data(), static_cast<std::size_t>(count)));
}

// ---- ArtPathAnimItemHelper

void ArtPathAnimItemHelper::DestroyRoot() {
    if (auto* root = rootGo.Get()) engine::Object::Destroy(root);
}

}  // namespace ArtCore
