#pragma once
// Particle systems: a behaviour that emits and moves particles on the frame loop, and a canvas
// graphic that draws the live particles of the system on its object as sprite quads.
// Time counts from the frame after the one a system was played in, whatever the update order,
// so a system keeps the same timing headless and in the window. Positions are in the local
// units of the object's rectangle, around its pivot.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/behaviour.h"
#include "engine/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::fx {

// A constant (min == max) or a value drawn uniformly from [min, max].
struct MinMaxValue {
    float min = 0, max = 0;
    MinMaxValue() = default;
    MinMaxValue(float constant) : min(constant), max(constant) {}  // NOLINT: reads as a constant
    MinMaxValue(float lo, float hi) : min(lo), max(hi) {}
};

// One live particle, as read and written through GetParticles / SetParticles.
struct Particle {
    ui::Vector2 position;
    ui::Vector2 velocity;  // units per second
    float rotation = 0;    // degrees
    float startSize = 1;
    ui::Color startColor;
    float startLifetime = 1;  // seconds
    float remainingLifetime = 1;
    std::uint32_t randomSeed = 0;  // unique per emitted particle within a play

    // 0 when born, 1 when it dies.
    float NormalizedAge() const;
};

struct MainModule {
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    MinMaxValue startDelay = 0;
    MinMaxValue startLifetime = 5;
    MinMaxValue startSpeed = 5;
    MinMaxValue startSize = 1;
    MinMaxValue startRotation = 0;
    // A colour drawn between the two (the same colour twice for a constant).
    ui::Color startColor = ui::Color::White();
    ui::Color startColor2 = ui::Color::White();
    int maxParticles = 1000;
    bool playOnAwake = true;
    float simulationSpeed = 1;
};

struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 1;
};

struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;
};

// Particles start inside a circle and fly out in a direction drawn from an arc.
struct ShapeModule {
    float radius = 0;
    float arc = 360;       // degrees of spread
    float direction = 90;  // degrees, the middle of the arc; 90 is up
};

// Multipliers of the start size and start colour from birth to death, linear in between.
struct SizeOverLifetimeModule {
    bool enabled = false;
    float startMultiplier = 1;
    float endMultiplier = 0;
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    ui::Color startColor = ui::Color::White();
    ui::Color endColor = ui::Color::Clear();
};

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Behaviour {
public:
    MainModule& Main() { return main_; }
    const MainModule& Main() const { return main_; }
    EmissionModule& Emission() { return emission_; }
    ShapeModule& Shape() { return shape_; }
    SizeOverLifetimeModule& SizeOverLifetime() { return sizeOverLifetime_; }
    ColorOverLifetimeModule& ColorOverLifetime() { return colorOverLifetime_; }

    // Starts emitting (after the start delay) unless already playing; a system that was stopped
    // starts a new cycle and, with an automatic seed, a new random seed.
    void Play();
    // Stops emitting; live particles run out their lifetime unless cleared.
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear();
    // Emits `count` particles now (capped by the maximum), playing or not.
    void Emit(int count);

    // From Play until stopped, or until a non-looping system has emitted its cycle and its last
    // particle died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && delayLeft_ <= 0 && emitting_; }
    // Not playing and no particle left.
    bool IsStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return !IsStopped(); }
    // Seconds into the current cycle.
    float Time() const { return time_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // The seed of the current play. With the automatic seed on (the default) each play from a
    // stop draws a new one from the engine's random; off, every play repeats the same particles.
    std::uint32_t RandomSeed() const { return randomSeed_; }
    void SetRandomSeed(std::uint32_t seed) { randomSeed_ = seed; }
    bool UseAutoRandomSeed() const { return useAutoRandomSeed_; }
    void SetUseAutoRandomSeed(bool on) { useAutoRandomSeed_ = on; }

    // Copies up to buffer.size() live particles into `buffer`; returns how many.
    int GetParticles(std::span<Particle> buffer) const;
    // Replaces the live particles (at most the maximum; dead ones, with no lifetime left, are
    // dropped).
    void SetParticles(std::span<const Particle> particles);

    // The size and colour of a particle now, with the over-lifetime modules applied.
    float CurrentSize(const Particle& p) const;
    ui::Color CurrentColor(const Particle& p) const;

    // Raised once when a played system has stopped and its last particle is gone.
    Signal<ParticleSystem&>& Stopped() { return stopped_; }

    // Advances the system by `seconds` of its own time (the frame loop calls this with the
    // frame's delta times the simulation speed).
    void Simulate(float seconds);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class ParticleSystemRenderer;
    std::uint32_t NextRandom();
    float Range(float lo, float hi);
    float Range(const MinMaxValue& v) { return Range(v.min, v.max); }
    void Restart();
    void EmitOne(float age);
    void AgeParticles(float seconds);
    void CheckStopped();

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    SizeOverLifetimeModule sizeOverLifetime_;
    ColorOverLifetimeModule colorOverLifetime_;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool stopPending_ = false;
    float delayLeft_ = 0;
    float time_ = 0;
    float emitCarry_ = 0;
    std::size_t nextBurst_ = 0;
    std::vector<Burst> burstOrder_;
    std::int64_t playFrame_ = -1;
    std::uint32_t randomSeed_ = 0;
    bool useAutoRandomSeed_ = true;
    bool awakePlayed_ = false;
    std::uint64_t rng_ = 0;
    Signal<ParticleSystem&> stopped_;
};

// Draws the live particles of the ParticleSystem on its object, each a square of its current
// size turned by its rotation, tinted by its current colour times the graphic's colour. Without a
// sprite the squares are plain colour.
class ParticleSystemRenderer : public ui::Graphic {
public:
    ParticleSystemRenderer();
    const std::shared_ptr<ui::Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<ui::Sprite> sprite);

    void PopulateDrawData(ui::DrawData& out) const override;

private:
    std::shared_ptr<ui::Sprite> sprite_;
};

}  // namespace engine::fx
