#pragma once
// The device backend: voices mixed into the default SDL audio device on its own thread. Only
// engine/audio/sdl_*.cpp sees SDL.
#include <memory>
#include <string>

#include "engine/ui/audio/audio_backend.h"

namespace engine::audio {

// Null, with the reason in `why`, when SDL audio cannot start or no device opens.
std::unique_ptr<IAudioBackend> OpenSdlAudioBackend(std::string* why = nullptr);

}  // namespace engine::audio
