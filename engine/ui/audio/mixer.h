#pragma once
// Mixes voices into an interleaved float buffer at the output rate: clips are resampled by
// linear interpolation (rate ratio times pitch), mono goes to every output channel, stereo to a
// mono output is averaged. The device backend runs it on the audio thread.
#include <cstddef>
#include <unordered_map>

#include "engine/ui/audio/audio_backend.h"

namespace engine::audio {

class Mixer {
public:
    // std::invalid_argument for a rate below 1 or a channel count other than 1 and 2.
    Mixer(int frequency, int channels);

    void Start(VoiceId id, const Voice& voice);
    void Update(VoiceId id, const Voice& voice, bool seek);
    void Stop(VoiceId id);
    std::size_t VoiceCount() const { return voices_.size(); }
    // The voice's position in seconds, or a negative number when it is not playing.
    double Position(VoiceId id) const;

    // Writes `frames` frames; a voice that is not looping drops out at its clip's end.
    void Mix(float* out, std::size_t frames);

private:
    int frequency_;
    int channels_;
    std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace engine::audio
