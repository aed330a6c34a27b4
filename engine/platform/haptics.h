#pragma once
// Haptic feedback: the device's numbered preset patterns and an emphasis haptic of a given
// amplitude and frequency (both 0..1). The desktop has no motor, so the default service does
// nothing; tests install a ScriptedHapticsService and read what was asked.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class IHapticsService {
public:
    virtual ~IHapticsService() = default;
    // Preset numbers go through unchanged (the game's table: -1 none, 0..8 the presets).
    virtual void PlayPreset(int preset) = 0;
    virtual void PlayEmphasis(float amplitude, float frequency) = 0;
};

class SilentHapticsService final : public IHapticsService {
public:
    void PlayPreset(int) override {}
    void PlayEmphasis(float, float) override {}
};

struct HapticEvent {
    enum class Kind { Preset, Emphasis };
    Kind kind = Kind::Preset;
    int preset = 0;                      // Preset only
    float amplitude = 0, frequency = 0;  // Emphasis only
    std::int64_t frame = 0;              // the frame it was asked in
    double gameTime = 0;
};

class ScriptedHapticsService final : public IHapticsService {
public:
    void PlayPreset(int preset) override;
    void PlayEmphasis(float amplitude, float frequency) override;
    const std::vector<HapticEvent>& Played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<HapticEvent> played_;
};

// Main thread.
class Haptics {
public:
    // A SilentHapticsService until SetService; null brings it back.
    static IHapticsService& Service();
    static void SetService(std::shared_ptr<IHapticsService> service);
    static void PlayPreset(int preset) { Service().PlayPreset(preset); }
    static void PlayEmphasis(float amplitude, float frequency) {
        Service().PlayEmphasis(amplitude, frequency);
    }
};

}  // namespace engine
