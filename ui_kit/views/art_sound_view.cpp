/*
 * Plays one sound with an optional vibration; without an audio service neither happens.
 */
#include "ui_kit/views/art_sound_view.h"

namespace ArtCore {

void ArtSoundView::OnPlay(const std::string& src) {
    auto* audio = ArtAudio::IArtAudioService::Get(GetGameObject());
    if (!audio) return;
    audio->Sound(src, volume, std::nullopt);
    if (vibration) audio->Vibration(vibrationType);
}

}  // namespace ArtCore
