/*
 * Turns a progress from 0 to 1 into what the level shows: a percentage, a board moved along a line
 * and an animator enabled once at full. The board switches between moving to the point for its
 * progress and floating around it; both drive the same transform, so each motion first kills the
 * one before. The water mask does not use progress and is fitted between its markers each frame.
 */
#include "pull_pins/runtime/collectors.h"

#include <cmath>

#include "engine/physics/physics2d.h"
#include "engine/ui/tween/tweener.h"
#include "pull_pins/runtime/pull_pins_game.h"

namespace ArtPullPins::Raw {

namespace {

using engine::Vector3;

// The fraction is not clamped: above 1 the result runs on past b.
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The fraction a float product may fall short of the whole percent it means (0.29f * 100 is
// 28.999998).
constexpr float kPercentTolerance = 1e-3f;

}  // namespace

// For 0.29f the sum is about 29.001, which floors to 29; 0.295f gives about 29.501 and also shows
// 29%, so the tolerance does not round halves up.
std::string ProgressText::Format(float progress) {
    return std::to_string(static_cast<int>(std::floor(progress * 100 + kPercentTolerance))) + "%";
}

void ProgressText::OnProgressChanged(float progress) {
    if (text) text->SetText(Format(progress));
}

Vector3 WoodBoard::GetPositionFrom(float progress) const {
    return Lerp(startPosition, endPosition, progress);
}

void WoodBoard::Start() {
    GetTransform()->localPosition = startPosition;
    IdleAnimation();
}

void WoodBoard::OnDestroy() {
    KillMoves();
    if (glow_) glow_->Kill();
}

// The float is a sequence kept in idle_, so it is killed through its own pointer besides the
// tweens that belong to the transform.
void WoodBoard::KillMoves() {
    engine::tween::Tweens::Kill(GetTransform());
    if (idle_) idle_->Kill();
    idle_.reset();
}

static engine::tween::TweenPtr WoodBoardMove(engine::Transform* transform, Vector3 to, float seconds,
                                             engine::tween::Ease ease) {
    auto move = engine::tween::DOLocalMove(transform, to, seconds);
    move->SetEase(ease);
    return move;
}

// With a base height of 2, an amplitude of 0.1 and a time of 1 second, the board rises to 2.1 in 1
// second, then swings to 1.9 and back in 2 seconds each, as the swing is twice as long.
// reverseAnimation negates the amplitude, so the board sinks first.
void WoodBoard::IdleAnimation() {
    using engine::tween::Ease;
    const auto& params = PullPinsGame::Params();
    const float a = params.woodBoardFloatAmplitude * (reverseAnimation ? -1.0f : 1.0f);
    const float t = params.woodBoardFloatTime;
    KillMoves();
    const Vector3 base = GetPositionFrom(currentProgress_);
    const Vector3 up{base.x, base.y + a, base.z}, down{base.x, base.y - a, base.z};
    WoodBoardMove(GetTransform(), up, t, Ease::InCubic)
        ->OnComplete([self = engine::Ref<WoodBoard>(this), up, down, t] {
            if (!self) return;
            auto* transform = self->GetTransform();
            // The sequence begins and ends at the point the first move reached, so it repeats
            // without a jump.
            self->idle_ = engine::tween::MakeSequence();
            self->idle_->Append(WoodBoardMove(transform, down, 2 * t, Ease::InOutCubic));
            self->idle_->Append(WoodBoardMove(transform, up, 2 * t, Ease::InOutCubic));
            self->idle_->SetLoops(-1);
        });
}

void WoodBoard::OnProgressChanged(float progress) {
    // Stored before the move starts, because IdleAnimation takes its base position from it when
    // the move completes.
    currentProgress_ = progress;
    KillMoves();
    const auto& params = PullPinsGame::Params();
    WoodBoardMove(GetTransform(), GetPositionFrom(progress), params.woodBoardMoveTime,
                  params.woodBoardMoveEase)
        ->OnComplete([self = engine::Ref<WoodBoard>(this)] {
            if (self) self->IdleAnimation();
        });
}

void WoodBoard::ShowGuide() {
    auto* sprite = glow.Get();
    if (!sprite) return;
    glow_ = BlinkSequence(sprite);
}

void WoodBoard::HideGuide() {
    if (glow_) glow_->Kill();
    glow_.reset();
    if (auto* sprite = glow.Get()) StopBlink(sprite);
}

// The flag latches: once full, later progress changes nothing, even if it falls below 1. It is set
// without an animator too, so a water jar still reports Finished.
void FullCollector::OnProgressChanged(float progress) {
    if (finished_ || progress < 1) return;
    finished_ = true;
    if (Animates() && animator) animator->SetEnabled(true);
}

void TreasureBox::ShowParticle() {
    if (burnParticle) burnParticle->Play();
}

void BurnStove::ShowParticle() {
    if (burnParticle) burnParticle->Play();
    if (burnParticle2) burnParticle2->Play();
}

void WaterMaskResizer::Update() {
    if (!top || !bottom) return;
    const auto t = engine::physics::WorldMatrixOf(top.Get());
    const auto b = engine::physics::WorldMatrixOf(bottom.Get());
    // The mask's parent space, so the midpoint lands in the world where it should.
    auto* parent = GetGameObject()->Parent();
    const auto toLocal =
        parent ? engine::physics::WorldMatrixOf(parent->GetTransform()).Inverse() : engine::ui::Matrix2D{};
    const auto mid = toLocal.Apply({(t.tx + b.tx) / 2, (t.ty + b.ty) / 2});
    GetTransform()->localPosition = {mid.x, mid.y, GetTransform()->localPosition.z};
    // The length of the top marker's x axis is its world scale. With markers at heights 5 and 1
    // and a scale of 2, the mask is centred at 3 and gets a local y scale of 4 / 2 = 2. A scale of
    // 0 keeps the previous value and avoids the division.
    const float topScaleX = std::hypot(t.a, t.b);
    if (topScaleX != 0) GetTransform()->localScale.y = (t.ty - b.ty) / topScaleX;
}

}  // namespace ArtPullPins::Raw
