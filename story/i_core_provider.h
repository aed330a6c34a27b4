#pragma once
// What the story asks of the game that hosts it: the level, preferences, texts, sounds,
// vibration, click effects and the completion icons of its scenes. The game hands one to
// StoryDataManager::Init at launch. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::ui {
class Sprite;
}
namespace engine::audio {
class AudioClip;
}

namespace TileStory {

enum class ClickSource : std::int32_t { Entrance = 0, ItemLockArea = 1, SceneItemBubble = 2 };

class ICoreProvider {
public:
    using SpritePtr = std::shared_ptr<engine::ui::Sprite>;
    using ClipPtr = std::shared_ptr<engine::audio::AudioClip>;

    virtual ~ICoreProvider() = default;

    virtual std::int32_t GetCurLeveIndex() = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) = 0;
    virtual void PlayClickEffect(ClickSource clickSource) = 0;
    virtual void ShowClickMask(bool show) = 0;
    virtual std::string GetTextWithId(std::int32_t id, const std::string& defaultValue) = 0;
    virtual void PlaySound(const ClipPtr& clip, bool loop, float volume) = 0;
    virtual void StopSound(const ClipPtr& clip) = 0;
    // `listener(on)` at each change of the sound switch.
    virtual void AddSoundSwitchChangeEventLister(std::function<void(bool on)> listener) = 0;
    virtual void PlayVibration(bool strong) = 0;
    // `onFinish(sprite, url)` once; the sprite is null when the picture could not be made.
    virtual void PrepareCompleteIcon(
        const std::string& url, std::function<void(SpritePtr sprite, const std::string& url)> onFinish) = 0;
};

}  // namespace TileStory
