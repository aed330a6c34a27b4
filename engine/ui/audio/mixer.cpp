/*
 * Adds up the playing voices into one output buffer. Start, Update and Stop edit a map of voices,
 * and Mix walks it, resampling each voice's clip and storing the advanced position back for the
 * next call. Nothing here locks, so calls on one Mixer must not overlap.
 */
#include "engine/ui/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::audio {

Mixer::Mixer(int frequency, int channels) : frequency_(frequency), channels_(channels) {
    if (frequency < 1) throw std::invalid_argument("mixer rate " + std::to_string(frequency));
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("mixer channels " + std::to_string(channels));
}

void Mixer::Start(VoiceId id, const Voice& voice) {
    // Mix dereferences the clip and takes fmod by its frame count, so a null or empty clip must
    // not get in here.
    if (!voice.clip || voice.clip->Samples() == 0) return;
    voices_[id] = voice;
}

void Mixer::Update(VoiceId id, const Voice& voice, bool seek) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    const double position = it->second.position;
    it->second = voice;
    if (!seek) it->second.position = position;
}

void Mixer::Stop(VoiceId id) {
    voices_.erase(id);
}

double Mixer::Position(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? -1.0 : it->second.position;
}

void Mixer::Mix(float* out, std::size_t frames) {
    // Voices are added with += below, so the buffer has to start at zero.
    std::fill(out, out + frames * static_cast<std::size_t>(channels_), 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const AudioClip& clip = *v.clip;
        const auto& data = clip.Data();
        const std::int64_t count = clip.Samples();
        const int inChannels = clip.Channels();
        // Positions are kept in source frames while mixing.
        double at = v.position * clip.Frequency();
        // Source frames per output frame: a 44100 Hz clip at 48000 Hz and pitch 1 steps 0.91875.
        // At pitch 0 the voice is silent but stays in place, like a paused one.
        const double step = static_cast<double>(clip.Frequency()) / frequency_ * std::max(0.0f, v.pitch);
        bool ended = false;
        if (!v.paused && step > 0) {
            for (std::size_t f = 0; f < frames; ++f) {
                // Also catches a voice that was started or moved to the clip's end, before any
                // sample is read.
                if (at >= static_cast<double>(count)) {
                    if (!v.loop) {
                        ended = true;
                        break;
                    }
                    at = std::fmod(at, static_cast<double>(count));
                }
                const auto i0 = static_cast<std::int64_t>(at);
                // With 4 frames and at = 3.25, a loop blends 75% of frame 3 with 25% of frame 0; a
                // one-shot blends frame 3 with itself.
                const std::int64_t i1 = i0 + 1 < count ? i0 + 1 : (v.loop ? 0 : i0);
                const float t = static_cast<float>(at - static_cast<double>(i0));
                auto sample = [&](std::int64_t frame, int ch) {
                    return data[static_cast<std::size_t>(frame * inChannels + std::min(ch, inChannels - 1))];
                };
                for (int ch = 0; ch < channels_; ++ch) {
                    float s;
                    if (channels_ == 1 && inChannels == 2) {
                        s = 0.5f *
                            ((sample(i0, 0) + sample(i0, 1)) * (1 - t) + (sample(i1, 0) + sample(i1, 1)) * t);
                    } else {
                        s = sample(i0, ch) * (1 - t) + sample(i1, ch) * t;
                    }
                    out[f * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(ch)] +=
                        s * v.volume;
                }
                at += step;
            }
            // Without this, a one-shot whose last step lands on the end would still count as
            // playing until the next Mix.
            if (!ended && at >= static_cast<double>(count)) {
                if (v.loop)
                    at = std::fmod(at, static_cast<double>(count));
                else
                    ended = true;
            }
            // Back to seconds, the unit Start and Update use.
            v.position = at / clip.Frequency();
        }
        if (ended)
            it = voices_.erase(it);
        else
            ++it;
    }
    // Clamped after the sum: 0.8 + 0.8 - 0.7 gives 0.9, while clamping after each voice would give
    // 0.3.
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels_); ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine::audio
