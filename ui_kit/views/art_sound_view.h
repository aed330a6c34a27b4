#pragma once
// A one-shot sound (and a light or heavy vibration) played on request through the audio service
// of the view's object, under the player's sound and vibration settings.
//
//   soundView->OnPlay("Packages/art.audio.source.res/Assets/local/click.wav");
#include <string>

#include "ui_kit/audio/i_art_audio_service.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

class ArtSoundView : public ArtView {
public:
    float volume = 1;
    bool vibration = true;
    ArtAudio::ArtVibrationType vibrationType = ArtAudio::ArtVibrationType::Light;

    void OnPlay(const std::string& src);
    // Wired to a button's click in view assets.
    void OnButtonClick() { OnPlay("button_click"); }
};

}  // namespace ArtCore
