/*
 * Stamps each scripted haptic request with the current frame and game time and appends it to a
 * list, in call order. It also holds the one installed service that the static calls reach.
 */
#include "engine/platform/haptics.h"

#include <utility>

#include "engine/time.h"

namespace engine {

void ScriptedHapticsService::PlayPreset(int preset) {
    HapticEvent e;
    e.kind = HapticEvent::Kind::Preset;
    e.preset = preset;
    e.frame = Time::FrameCount();
    e.gameTime = Time::GameTime();
    played_.push_back(e);
}

void ScriptedHapticsService::PlayEmphasis(float amplitude, float frequency) {
    HapticEvent e;
    e.kind = HapticEvent::Kind::Emphasis;
    e.amplitude = amplitude;
    e.frequency = frequency;
    e.frame = Time::FrameCount();
    e.gameTime = Time::GameTime();
    played_.push_back(e);
}

namespace {
std::shared_ptr<IHapticsService>& Installed() {
    static std::shared_ptr<IHapticsService> service;
    return service;
}
}  // namespace

IHapticsService& Haptics::Service() {
    auto& s = Installed();
    // Covers both the first use and a null from SetService. Don't keep the returned reference
    // across SetService, which may destroy the object.
    if (!s) s = std::make_shared<SilentHapticsService>();
    return *s;
}

void Haptics::SetService(std::shared_ptr<IHapticsService> service) {
    Installed() = std::move(service);
}

}  // namespace engine
