/*
 * Simulates particles and turns the live ones into textured quads. Starting a play resets the
 * clock, the random state and the sorted bursts; each later frame's update then ages the particles
 * already alive, emits new ones along the emission cycle and checks whether the play has ended.
 * The random draws come from one state word in a fixed order, so adding, dropping or reordering a
 * draw changes what a given seed produces. The renderer keeps no particles of its own: it reads
 * the system's list when drawing and is marked dirty when the simulation changes it.
 */
#include "engine/ui/fx/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/draw_data.h"

namespace engine::fx {

namespace {

// A cycle shorter than this would spin the emission loop for nothing.
constexpr float kMinDuration = 0.05f;
constexpr float kTimeEpsilon = 1e-6f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

ui::Color Lerp(const ui::Color& a, const ui::Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace

float Particle::NormalizedAge() const {
    // A particle without a lifetime counts as fully aged, which also avoids dividing by zero.
    if (startLifetime <= 0) return 1;
    // Clamped because SetParticles accepts a remaining lifetime longer than the start lifetime,
    // which would otherwise give a negative age.
    return std::clamp(1 - remainingLifetime / startLifetime, 0.0f, 1.0f);
}

std::uint32_t ParticleSystem::NextRandom() {
    // splitmix64: one state word, so a seed alone fixes the whole sequence
    std::uint64_t z = (rng_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

// The top 24 bits of a draw give u from 0 to just below 1, and a float holds 24 bits exactly. The
// draw is made even when both ends are equal, so turning a constant into a range does not shift
// the later values of a seeded play.
float ParticleSystem::Range(float lo, float hi) {
    const float u = static_cast<float>(NextRandom() >> 8) / static_cast<float>(1u << 24);
    return lo == hi ? lo : lo + (hi - lo) * u;
}

// Begins a new play without touching the live particles, so those left from an earlier play go on
// living. The seed is put in place before the start delay is drawn, as the delay is the first
// value taken from the sequence.
void ParticleSystem::Restart() {
    if (useAutoRandomSeed_) {
        const auto hi = static_cast<std::uint32_t>(Random::Range(0, 1 << 16));
        const auto lo = static_cast<std::uint32_t>(Random::Range(0, 1 << 16));
        randomSeed_ = hi << 16 | lo;
    }
    rng_ = randomSeed_;
    time_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
    // The play works on its own sorted copy, so bursts edited during a play take effect at the
    // next restart. The stable sort keeps bursts of equal time in the order they were listed.
    burstOrder_ = emission_.bursts;
    std::stable_sort(burstOrder_.begin(), burstOrder_.end(),
                     [](const Burst& a, const Burst& b) { return a.time < b.time; });
    delayLeft_ = std::max(0.0f, Range(main_.startDelay));
    playing_ = true;
    emitting_ = true;
    stopPending_ = true;
    playFrame_ = engine::Time::FrameCount();
}

void ParticleSystem::Play() {
    if (playing_) return;
    Restart();
}

// Particles left alive still age, because Update goes on simulating after a stop, and the stopped
// signal waits for the last of them. With none left, the signal is raised from within this call.
void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
    CheckStopped();
}

void ParticleSystem::Clear() {
    particles_.clear();
    CheckStopped();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne(0);
}

// Adds one particle that was born `age` seconds ago, already moved and aged by that much. A full
// system returns before drawing any random number, so the maximum also affects the sequence that
// follows.
void ParticleSystem::EmitOne(float age) {
    if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;
    Particle p;
    // The arc is centred on the direction: direction 90 with arc 60 gives headings from 60 to 120
    // degrees.
    const float heading = Radians(shape_.direction + Range(-shape_.arc / 2, shape_.arc / 2));
    // The square root spreads the starts evenly over the circle's area; a plain draw would crowd
    // them at the centre. A draw of 0.25 lands at half the radius, which encloses a quarter of the
    // area.
    const float r = shape_.radius * std::sqrt(Range(0, 1));
    const float at = Range(0, 2 * std::numbers::pi_v<float>);
    p.position = {r * std::cos(at), r * std::sin(at)};
    const float speed = Range(main_.startSpeed);
    p.velocity = {std::cos(heading) * speed, std::sin(heading) * speed};
    p.startLifetime = Range(main_.startLifetime);
    age = std::max(age, 0.0f);
    p.remainingLifetime = p.startLifetime - age;
    p.startSize = Range(main_.startSize);
    p.rotation = Range(main_.startRotation);
    p.startColor = Lerp(main_.startColor, main_.startColor2, Range(0, 1));
    p.randomSeed = NextRandom();
    // Tested after the draws, so a particle that would already be dead uses up as many random
    // numbers as one that lives.
    if (p.remainingLifetime <= 0) return;
    p.position = p.position + p.velocity * age;
    particles_.push_back(p);
}

void ParticleSystem::AgeParticles(float seconds) {
    for (auto& p : particles_) {
        p.remainingLifetime -= seconds;
        p.position = p.position + p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

// Existing particles are aged first and by the whole step; those emitted below get their own share
// through EmitOne, so none is aged twice. The negated test turns away NaN as well as zero and
// negative steps.
void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0)) return;
    AgeParticles(seconds);
    float left = seconds;
    if (playing_ && delayLeft_ > 0) {
        const float wait = std::min(delayLeft_, left);
        delayLeft_ -= wait;
        left -= wait;
    }
    const float duration = std::max(main_.duration, kMinDuration);
    // A burst goes off when the cycle reaches its time, so one due right now fires even when
    // the delay used up the whole step.
    auto burstDue = [&] { return nextBurst_ < burstOrder_.size() && burstOrder_[nextBurst_].time <= time_; };
    while (playing_ && emitting_ && delayLeft_ <= 0 && (left > 0 || burstDue())) {
        // The part of the call already spent, on the delay or on earlier cycles. For a call of 0.5
        // s at time 4.8 of a 5 s loop, the first pass spends 0.2 s; in the second, a particle due
        // at cycle time 0.1 gets age 0.5 - (0.2 + 0.1) = 0.2.
        const float consumedBefore = seconds - left;
        // Within rounding of the cycle's end counts as the end: a sliver of time left over
        // must neither make a step of zero nor skip the cycle's end.
        const bool end = left + kTimeEpsilon >= duration - time_;
        const float t0 = time_;
        const float t1 = end ? duration : time_ + left;
        const float step = t1 - t0;
        // Each particle is aged by the part of the call that came after its emission.
        auto ageFor = [&](float cycleTime) { return seconds - (consumedBefore + (cycleTime - t0)); };
        // Fires the bursts up to the end of this pass in time order. One whose time has already
        // passed counts from the pass's start, and one set later than the cycle's duration does
        // not fire.
        while (nextBurst_ < burstOrder_.size() &&
               (burstOrder_[nextBurst_].time <= t1 || (end && burstOrder_[nextBurst_].time <= duration))) {
            const Burst& b = burstOrder_[nextBurst_++];
            const float age = ageFor(std::max(b.time, t0));
            for (int i = 0; i < b.count; ++i) EmitOne(age);
        }
        if (emission_.enabled && emission_.rateOverTime > 0) {
            const float rate = emission_.rateOverTime;
            const float before = emitCarry_;
            // Fractions of a particle carry over between steps. With rate 10, carry 0.5 and a step
            // of 0.17 the sum is 2.2: two particles come out, 0.05 and 0.15 s into the step, and
            // 0.2 stays for the next one.
            emitCarry_ += rate * step;
            const int count = static_cast<int>(std::floor(emitCarry_));
            for (int j = 1; j <= count; ++j) EmitOne(ageFor(t0 + (static_cast<float>(j) - before) / rate));
            emitCarry_ -= static_cast<float>(count);
        }
        time_ = t1;
        left -= step;
        // A step can be zero when only a due burst brought the loop here, or when the remaining
        // time is too small to change the clock. Leaving here keeps the loop from spinning.
        if (!end && step <= 0) break;
        if (end) {
            // A new cycle rewinds the clock and the bursts but keeps the emission carry, so the
            // rate stays even across the seam. A burst at time 0 can go off in this same call even
            // with no time left.
            if (main_.loop) {
                time_ = 0;
                nextBurst_ = 0;
            } else {
                // The system still counts as playing until its last particle dies; CheckStopped
                // then ends the play.
                emitting_ = false;
            }
        }
    }
    if (auto* r = GetComponent<ParticleSystemRenderer>()) r->SetVerticesDirty();
    CheckStopped();
}

// Ends a finished play and raises the stopped signal at most once per play. It is called after the
// steps that can remove the last particle or end emission. Particles emitted by hand without a
// play raise nothing, as only Restart arms the signal.
void ParticleSystem::CheckStopped() {
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    if (playing_ || !particles_.empty() || !stopPending_) return;
    // Cleared before the signal, so a listener that calls Play arms it afresh and that setting is
    // not overwritten.
    stopPending_ = false;
    stopped_(*this);
}

int ParticleSystem::GetParticles(std::span<Particle> buffer) const {
    const std::size_t n = std::min(buffer.size(), particles_.size());
    std::copy_n(particles_.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

// Dead entries do not use up room: the limit counts only the particles kept. Leaving the list
// empty can complete a pending stop and raise the signal.
void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    particles_.clear();
    for (const auto& p : particles) {
        if (static_cast<int>(particles_.size()) >= main_.maxParticles) break;
        if (p.remainingLifetime > 0) particles_.push_back(p);
    }
    if (auto* r = GetComponent<ParticleSystemRenderer>()) r->SetVerticesDirty();
    CheckStopped();
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetime_.enabled) return p.startSize;
    return p.startSize *
           Lerp(sizeOverLifetime_.startMultiplier, sizeOverLifetime_.endMultiplier, p.NormalizedAge());
}

ui::Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetime_.enabled) return p.startColor;
    return p.startColor * Lerp(colorOverLifetime_.startColor, colorOverLifetime_.endColor, p.NormalizedAge());
}

// The first enable comes before Start has run, so the first automatic play is left to Start; later
// enables play from here.
void ParticleSystem::OnEnable() {
    if (awakePlayed_ && main_.playOnAwake) Play();
}

void ParticleSystem::Start() {
    awakePlayed_ = true;
    if (main_.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A switched-off effect is gone, not stopped: no stop event.
    playing_ = false;
    emitting_ = false;
    stopPending_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    if (playFrame_ == engine::Time::FrameCount()) return;
    Simulate(static_cast<float>(engine::Time::DeltaTime()) * main_.simulationSpeed);
}

ParticleSystemRenderer::ParticleSystemRenderer() {
    SetRaycastTarget(false);
}

void ParticleSystemRenderer::SetSprite(std::shared_ptr<ui::Sprite> sprite) {
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}

void ParticleSystemRenderer::PopulateDrawData(ui::DrawData& out) const {
    auto* rt = GetRectTransform();
    auto* system = GetComponent<ParticleSystem>();
    if (!rt || !system || system->ParticleCount() == 0) return;
    const ui::Matrix2D m = rt->LocalToWorld();
    const std::shared_ptr<ui::Texture2D> texture = sprite_ ? sprite_->Texture() : nullptr;
    const ui::Vector2 uv0 = sprite_ ? sprite_->UvTopLeft() : ui::Vector2{0, 0};
    const ui::Vector2 uv1 = sprite_ ? sprite_->UvBottomRight() : ui::Vector2{1, 1};
    // Each particle is a square turned about its own centre in the rectangle's local units, then
    // carried to world space by the matrix. With y up, the two lower corners take the bottom of
    // the sprite's UV range.
    for (const auto& p : system->particles_) {
        const float half = system->CurrentSize(p) / 2;
        const ui::Color color = GetColor() * system->CurrentColor(p);
        if (half <= 0 || color.a <= 0) continue;
        const float c = std::cos(Radians(p.rotation)), s = std::sin(Radians(p.rotation));
        auto corner = [&](float x, float y) {
            return ui::Vector2{p.position.x + x * c - y * s, p.position.y + x * s + y * c};
        };
        const ui::DrawQuad local{{ui::UIVertex{corner(-half, -half), {uv0.x, uv1.y}, color},
                                  ui::UIVertex{corner(-half, half), {uv0.x, uv0.y}, color},
                                  ui::UIVertex{corner(half, half), {uv1.x, uv0.y}, color},
                                  ui::UIVertex{corner(half, -half), {uv1.x, uv1.y}, color}}};
        out.AddQuad(texture, ui::TransformQuad(local, m));
    }
}

}  // namespace engine::fx
