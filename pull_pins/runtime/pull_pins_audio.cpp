/*
 * Keeps one table from sound key to packaged clip, read both to register the sounds and to look up
 * an address. Playing goes through a view or the audio service found for an object, and both ways
 * first ask the shared mute flag.
 */
#include "pull_pins/runtime/pull_pins_audio.h"

#include <utility>

#include "ui_kit/audio/i_art_audio_service.h"
#include "ui_kit/views/art_sound_view.h"

namespace ArtPullPins::Raw {

namespace {

// Starts muted, so nothing is heard until SetMute(false) is called.
bool g_mute = true;

constexpr const char* kFolder = "Packages/art.audio.source.res/Assets/local/";

const std::pair<const char*, const char*> kSounds[] = {
    {PullPinsAudio::MiniGameFailGirlCryKey, "minigame_fail_girl_cry.mp3"},
    {PullPinsAudio::MiniGamePassGirlLaughKey, "minigame_pass_girl_laugh.mp3"},
    {PullPinsAudio::MiniGamePullPinsKey, "minigame_pullpins.wav"},
    {PullPinsAudio::MiniGameWindSnowKey, "minigame_wind_snow.mp3"},
    {PullPinsAudio::MiniGameLevelFailKey, "minigame_level_fail.wav"},
    {PullPinsAudio::MiniGameLevelPassKey, "minigame_level_pass.wav"},
};

}  // namespace

bool PullPinsAudio::Mute() {
    return g_mute;
}

void PullPinsAudio::SetMute(bool mute) {
    g_mute = mute;
}

void PullPinsAudio::RegisterAudio() {
    auto* audio = ArtAudio::IArtAudioService::Instance.get();
    // With no service nothing is registered and nothing is remembered, so the call has to be
    // repeated once one exists.
    if (!audio) return;
    for (auto [key, file] : kSounds) audio->Use(key, std::string(kFolder) + file);
}

std::string PullPinsAudio::Address(const std::string& key) {
    for (auto [k, file] : kSounds)
        if (key == k) return std::string(kFolder) + file;
    return {};
}

void PullPinsAudio::PlayAudio(ArtCore::ArtSoundView* view, const std::string& key) {
    // Mute is tested only when a sound starts; setting it later does not stop one already playing
    // from here.
    if (g_mute || !view) return;
    view->OnPlay(key);
}

void PullPinsAudio::PlayMusic(engine::GameObject* gameObject, const std::string& key) {
    if (g_mute || !gameObject) return;
    if (auto* audio = ArtAudio::IArtAudioService::Get(gameObject)) audio->Music(key, 1.0f);
}

}  // namespace ArtPullPins::Raw
