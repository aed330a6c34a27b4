#pragma once
// The audio service's interface: music, sound effects and button feedback under the player's
// audio settings. Views reach it through Get(view object): the service of the nearest view's
// app, else the global one. Every operation but Wait, IsPlay and Get returns the service so calls
// chain.
//
//   if (auto* audio = IArtAudioService::Get(gameObject)) audio->Sound("click", 1, std::nullopt);
//
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "ui_binding/assets/i_art_service.h"

namespace engine::audio {
class AudioClip;
}

namespace ArtCore {
class IArtPrefab;
}

namespace ArtAudio {

enum class ArtVibrationType : int { Light = 0, Heavy = 1 };

using AudioClipPtr = std::shared_ptr<const engine::audio::AudioClip>;

class IArtAudioService : public ArtCore::IArtService {
public:
    // The background-music channel.
    static constexpr const char* KeyMusic = "music";

    virtual IArtAudioService& Use(const std::string& name, const std::string& uri) = 0;
    virtual IArtAudioService& Play(const std::string& src, const std::string& playKey, bool loop,
                                   float volume, float time) = 0;
    virtual IArtAudioService& Play(AudioClipPtr clip, const std::string& playKey, bool loop, float volume,
                                   float time) = 0;
    // Ends once the key no longer plays.
    virtual engine::Routine Wait(std::string playKey) = 0;
    virtual IArtAudioService& Stop(const std::string& playKey) = 0;
    virtual IArtAudioService& Pause(const std::string& playKey) = 0;
    virtual IArtAudioService& Resume(const std::string& playKey) = 0;
    virtual IArtAudioService& Sound(const std::string& src, float volume,
                                    const std::optional<std::string>& playKey) = 0;
    virtual IArtAudioService& Sound(AudioClipPtr clip, float volume,
                                    const std::optional<std::string>& playKey) = 0;
    virtual IArtAudioService& Music(const std::string& src, float volume) = 0;
    virtual IArtAudioService& Vibration(ArtVibrationType type) = 0;
    virtual bool IsPlay(const std::string& playKey) const = 0;
    // Loads the clip or takes it from the cache, then answers.
    virtual engine::Routine Get(
        std::string uri, std::function<void(AudioClipPtr clip, std::exception_ptr error)> onResult) = 0;

    // The global service; null until the audio launch sets it. Never destroyed: a process that
    // leaves its session running at exit keeps the sources the service plays on, and nothing
    // that goes after main may reach them.
    static std::shared_ptr<IArtAudioService>& Instance;

    // The service of the nearest view at or above the object (its app's), else the global one.
    static IArtAudioService* Get(engine::GameObject* viewObject);
    static IArtAudioService* Get(ArtCore::IArtPrefab* view);
};

}  // namespace ArtAudio
