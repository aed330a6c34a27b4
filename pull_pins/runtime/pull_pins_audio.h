#pragma once
// The mini-game's sounds: six keys registered with the audio service, played unless muted (the
// scene view mutes a level shown as a preview).
#include <string>

namespace engine {
class GameObject;
}
namespace ArtCore {
class ArtSoundView;
}

namespace ArtPullPins::Raw {

class PullPinsAudio {
public:
    static constexpr const char* MiniGameFailGirlCryKey = "minigame_fail_girl_cry";
    static constexpr const char* MiniGamePassGirlLaughKey = "minigame_pass_girl_laugh";
    static constexpr const char* MiniGamePullPinsKey = "minigame_pullpins";
    static constexpr const char* MiniGameWindSnowKey = "minigame_wind_snow";
    static constexpr const char* MiniGameLevelFailKey = "minigame_level_fail";
    static constexpr const char* MiniGameLevelPassKey = "minigame_level_pass";

    static bool Mute();
    static void SetMute(bool mute);
    // The six keys with their addresses, in that order, on the global audio service; nothing
    // without one.
    static void RegisterAudio();
    // The packaged clip of one of the six keys; empty for any other.
    static std::string Address(const std::string& key);
    static void PlayAudio(ArtCore::ArtSoundView* view, const std::string& key);
    // As music at full volume, through the audio service of the object's view.
    static void PlayMusic(engine::GameObject* gameObject, const std::string& key);

    PullPinsAudio() = delete;
};

}  // namespace ArtPullPins::Raw
