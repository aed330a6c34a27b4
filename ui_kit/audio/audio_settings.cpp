// The descriptors of the records in audio_settings.h, made once here.
#include "ui_kit/audio/audio_settings.h"

namespace ArtAudio {
LOGIC_REGISTER(AudioSettings);
}  // namespace ArtAudio
