/*
 * Starts every item that has a source and stops them again as the view is enabled, disabled and
 * destroyed.
 */
#include "ui_kit/views/art_music_view.h"

#include "ui_kit/audio/i_art_audio_service.h"

namespace ArtCore {

void ArtMusicView::OnPlayMusic() {
    // Start and OnEnable both ask for playback; the flag keeps the second request from starting
    // the sounds twice.
    if (_playing) return;
    _playing = true;
    auto* audio = ArtAudio::IArtAudioService::Get(GetGameObject());
    if (!audio) return;
    for (const auto& item : items)
        if (!item.src.empty()) audio->Play(item.src, item.src, true, item.volume, 0);
}

void ArtMusicView::OnStopMusic() {
    if (auto* audio = ArtAudio::IArtAudioService::Get(GetGameObject()))
        for (const auto& item : items)
            if (!item.src.empty()) audio->Stop(item.src);
    // Cleared so that the next OnEnable can start the sounds again.
    _playing = false;
}

void ArtMusicView::Start() {
    ArtView::Start();
    OnPlayMusic();
}

void ArtMusicView::OnEnable() {
    ArtView::OnEnable();
    OnPlayMusic();
}

void ArtMusicView::OnDisable() {
    OnStopMusic();
    ArtView::OnDisable();
}

void ArtMusicView::OnDestroy() {
    OnStopMusic();
    ArtView::OnDestroy();
}

}  // namespace ArtCore
