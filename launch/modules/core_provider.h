#pragma once
// What the story asks of the game, forwarded to the game's managers: the level, preferences,
// texts, sounds, vibration, the click mask, click effects and completion icons.
#include <cstdint>
#include <functional>
#include <string>

#include "story/i_core_provider.h"

namespace Corvane::Launch {

class CoreProvider final : public TileStory::ICoreProvider {
public:
    std::int32_t GetCurLeveIndex() override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
    void PlayClickEffect(TileStory::ClickSource clickSource) override;
    void ShowClickMask(bool show) override;
    std::string GetTextWithId(std::int32_t id, const std::string& defaultValue) override;
    // The audio manager's sound volume applies; `volume` is not used.
    void PlaySound(const ClipPtr& clip, bool loop, float volume) override;
    void StopSound(const ClipPtr& clip) override;
    // Kept for the process's life: there is no way to leave.
    void AddSoundSwitchChangeEventLister(std::function<void(bool on)> listener) override;
    void PlayVibration(bool strong) override;
    void PrepareCompleteIcon(const std::string& url,
                             std::function<void(SpritePtr sprite, const std::string& url)> onFinish) override;

    void ReuseCamera() {}
};

}  // namespace Corvane::Launch
