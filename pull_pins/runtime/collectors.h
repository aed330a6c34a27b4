#pragma once
// What shows a counter's progress in the level: a percentage label, a wood board floating on a
// rising well (with the well's water mask), and the jar, treasure box and stove that come alive
// when full.
#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/tween.h"
#include "pull_pins/runtime/pins.h"
#include "pull_pins/runtime/triggers.h"

namespace ArtPullPins::Raw {

class ProgressText : public engine::Behaviour, public IProgressChangeReceiver {
public:
    engine::Ref<engine::ui::Text> text;
    void OnProgressChanged(float progress) override;
    // Whole percent, floored; a progress a rounding error below a whole percent shows it.
    static std::string Format(float progress);

protected:
    void Start() override { OnProgressChanged(0); }
};

class WoodBoard : public engine::Behaviour, public IProgressChangeReceiver, public IGuidable {
public:
    engine::Vector3 startPosition{}, endPosition{};
    engine::Ref<engine::ui::SpriteRenderer> glow;
    bool reverseAnimation = false;

    void OnProgressChanged(float progress) override;
    void IdleAnimation();
    engine::Vector3 GetPositionFrom(float progress) const;
    void ShowGuide() override;
    void HideGuide() override;
    float CurrentProgress() const { return currentProgress_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void KillMoves();
    float currentProgress_ = 0;
    std::shared_ptr<engine::tween::Sequence> idle_, glow_;
};

// Full once, at the first progress of 1; the box and the stove then start their animator.
class FullCollector : public engine::Behaviour, public IProgressChangeReceiver, public IGuidable {
public:
    engine::Ref<engine::anim::Animator> animator;
    void OnProgressChanged(float progress) override;
    void ShowGuide() override {}
    void HideGuide() override {}
    bool Finished() const { return finished_; }

protected:
    virtual bool Animates() const { return true; }

private:
    bool finished_ = false;
};

class WaterJar : public FullCollector {
protected:
    bool Animates() const override { return false; }
};

class TreasureBox : public FullCollector {
public:
    engine::Ref<engine::fx::ParticleSystem> burnParticle;
    void ShowParticle();
};

class BurnStove : public FullCollector {
public:
    engine::Ref<engine::fx::ParticleSystem> burnParticle, burnParticle2;
    void ShowParticle();
};

// Spans the well's water mask between two markers, every frame.
class WaterMaskResizer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> top, bottom;

protected:
    void Update() override;
};

}  // namespace ArtPullPins::Raw
