/*
 * Keeps a table of clip lengths and a clock for the one clip that is current. Play starts the
 * clock, and Step moves it until it meets the length and playing ends.
 */
#include "engine/ui/anim/clip_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/time.h"

namespace engine::anim {

void ClipPlayer::AddClip(std::string name, float length) {
    // A clip's length is never negative nor unreadable: such a clip ends at once.
    clips_[std::move(name)] = std::isfinite(length) ? std::max(length, 0.0f) : 0.0f;
}

float ClipPlayer::ClipLength(const std::string& name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? 0.0f : found->second;
}

float ClipPlayer::Play(const std::string& name) {
    const auto found = clips_.find(name);
    // An unknown name leaves the clip now running untouched.
    if (found == clips_.end()) return 0;
    current_ = name;
    time_ = 0;
    ++plays_;
    // A clip of length 0 becomes current and is counted, but is over at once.
    playing_ = found->second > 0;
    return found->second;
}

void ClipPlayer::Stop() {
    playing_ = false;
}

void ClipPlayer::Step(float seconds) {
    // Written this way round, the test also turns away NaN.
    if (!playing_ || !(seconds > 0)) return;
    const float length = ClipLength(current_);
    time_ = std::min(time_ + seconds, length);
    if (time_ >= length) playing_ = false;
}

void ClipPlayer::Update() {
    Step(static_cast<float>(Time::DeltaTime()));
}

}  // namespace engine::anim
