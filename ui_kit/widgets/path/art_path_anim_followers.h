#pragma once
// Path followers replay an authored path between two points known only at run time, fitted
// onto them with one move, turn and stretch (PathMatrix):
// - ArtPathAnimFollower moves its object in world space by its own clock along a provider's path;
// - ArtPathAnimFollowerV2 moves its object so that its animated item (a child playing the path
//   clip) starts on the start object and ends on the end object;
// - ArtPathAnimFollowerV3 does the same per axis in its parent's space, by the item's progress;
// - ArtPathAnimParticleFollower bends every particle old enough onto the path;
// - ArtPathAnimItemHelper removes a flying item when its flight ends.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/ref.h"
#include "engine/ui/fx/particles.h"
#include "ui_kit/views/art_view.h"
#include "ui_kit/widgets/path/art_path_anim_provider.h"
#include "ui_kit/widgets/path/path_fit.h"

namespace engine::anim {
class Animator;
}

namespace ArtCore {

class ArtPathAnimFollower : public ArtView {
public:
    engine::Ref<ArtPathAnimProvider> Provider;
    float minSpacing = 0.01f;
    float Speed = 1;
    bool playAutomatically = true;
    engine::Ref<engine::GameObject> endObject;
    std::vector<std::function<void()>> onStart, onEnd;
    // The end when there is no end object.
    engine::Vector3 EndPosition{};

    void Play();
    void SetEndTargetPosition(engine::Vector3 point);
    bool Playing() const { return _playing; }

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    // Places the object for a path time.
    virtual void UpdateTargetPosition(float time);

private:
    void SetStartPositions();
    void Fit();

    PathMatrix _matrix;
    engine::Vector3 _startPosition{}, _endPosition{}, _startTargetPosition{}, _endTargetPosition{};
    bool _started = false, _playing = false;
    float _currentTime = 0;
};

class ArtPathAnimFollowerV2 : public ArtView {
public:
    engine::Ref<engine::anim::Animator> itemAnimator;
    std::shared_ptr<const engine::anim::AnimationClip> moveAnimationClip;
    float minSpacing = 0.01f;
    engine::Ref<engine::GameObject> endObject, startObject;

    const PathSampler& Sampler() const { return _framePosition; }

protected:
    void Start() override;
    void LateUpdate() override;
    void UpdateTargetPosition(float time);

private:
    bool NeedsFit() const;

    PathSampler _framePosition;
    PathMatrix _matrix;
    engine::Vector3 p0_{}, p1_{}, s_{}, e_{};
};

class ArtPathAnimFollowerV3 : public ArtView {
public:
    engine::Ref<engine::anim::Animator> itemAnimator;
    engine::Ref<engine::Transform> targetObject;
    float minSpacing = 0.01f;
    engine::Ref<engine::GameObject> endObject, startObject;
    engine::Vector3 startLocalPosition{}, endLocalPosition{};
    float moveProp = 1;

    void SetStartAndEndGameObject(engine::GameObject* start, engine::GameObject* end);

protected:
    void LateUpdate() override;

private:
    float Progress() const;

    engine::Vector3 p0_{}, p1_{}, s_{}, e_{};
    bool bound_ = false;
};

class ArtPathAnimParticleFollower : public ArtView {
public:
    engine::Ref<ArtPathAnimProvider> Provider;
    float minSpacing = 0.01f;
    engine::Ref<engine::GameObject> endObject;
    float particlePathStartTime = 0;
    float Speed = 1;
    bool playAutomatically = true;
    std::vector<std::function<void()>> onStart, onEnd;

    // E in the follower's own space; every particle is fitted anew.
    void SetEndTargetPosition(engine::Vector3 point);
    std::size_t FittedParticleCount() const { return particleMatrixs.size(); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::fx::ParticleSystem* System();

    engine::Ref<engine::fx::ParticleSystem> m_System;
    std::vector<engine::fx::Particle> m_Particles;
    engine::Vector3 p0_{}, p1_{}, e_{};
    std::map<std::uint32_t, PathMatrix> particleMatrixs;
};

class ArtPathAnimItemHelper : public ArtView {
public:
    engine::Ref<engine::GameObject> rootGo;
    void DestroyRoot();
};

}  // namespace ArtCore
