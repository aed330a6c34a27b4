/*
 * Adapts the story's interface to the game's managers. Most calls look up a process-wide instance
 * and pass straight through, so the class holds no state of its own and a manager has to be set up
 * before the story calls in. The extra logic lies in choosing the act for a click, tolerating a
 * missing mask and filtering switch events for sound.
 */
#include "launch/modules/core_provider.h"

#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/platform/qx_preferences.h"
#include "launch/framework/switches/application_switch.h"
#include "launch/language/language_manager.h"
#include "level/session/level_manager.h"
#include "story/story_complete_icon_preparer.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/audio/vibration_manager.h"
#include "ui_kit/layout/full_screen_click_mask.h"

namespace Corvane::Launch {
namespace {

using Infrastructure::Vibration::VibrationManager;
using Infrastructure::Vibration::VibrationUtil;

// Marks the acts raised below as coming from this provider instead of from a view.
ArtCore::ActSource ProviderSource() {
    return ArtCore::ActSource(Logic::Object(std::string("CoreProvider")));
}

}  // namespace

std::int32_t CoreProvider::GetCurLeveIndex() {
    return Home::Level::LevelManager::Instance().GetCurrentLevelIndex();
}

std::int32_t CoreProvider::GetInt(const std::string& key, std::int32_t defaultValue) {
    return QxFramework::QxPreferences::GetInt(key, defaultValue);
}

// The source decides only the act: item and scene bubble clicks get the story act, Entrance gets
// none, and any other source gets the ordinary button click. The weak vibration after the switch
// applies to all of them.
void CoreProvider::PlayClickEffect(TileStory::ClickSource clickSource) {
    switch (clickSource) {
        case TileStory::ClickSource::ItemLockArea:
        case TileStory::ClickSource::SceneItemBubble:
            ArtCore::IArtActService::Act(ArtConst::ActType::TileStoryActionClick, {}, ProviderSource());
            break;
        case TileStory::ClickSource::Entrance:
            break;
        default:
            ArtCore::IArtActService::Act(ArtConst::ActType::ButtonClick, {}, ProviderSource());
            break;
    }
    VibrationManager::Instance().PlayVibration(VibrationUtil::GetWeakType(), 0);
}

void CoreProvider::ShowClickMask(bool show) {
    auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance();
    // Without a mask the request is dropped and not remembered, so a mask created later does not
    // pick it up.
    if (!mask) return;
    if (show)
        mask->Show();
    else
        mask->Hide();
}

std::string CoreProvider::GetTextWithId(std::int32_t id, const std::string& defaultValue) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, defaultValue);
}

void CoreProvider::PlaySound(const ClipPtr& clip, bool loop, float /*volume*/) {
    Infrastructure::Audio::AudioManager::Instance().PlaySound(clip, loop);
}

void CoreProvider::StopSound(const ClipPtr& clip) {
    Infrastructure::Audio::AudioManager::Instance().StopSound(clip);
}

void CoreProvider::AddSoundSwitchChangeEventLister(std::function<void(bool on)> listener) {
    // An empty std::function would otherwise throw when the event arrives.
    if (!listener) return;
    Basic::EventBus::EventBus::AddListener(
        Basic::EventBus::EventBusConst::ApplicationSwitchChange,
        Basic::EventBus::EventCallback([listener = std::move(listener)](Basic::EventBus::EventParam* param) {
            // One event serves all switches, with the key in P1 and the new state in P2. The cast
            // turns away a null or differently typed parameter, and the key test then drops
            // changes of other switches, such as music.
            auto* change = dynamic_cast<Basic::EventBus::GenericEventParam<std::string, bool>*>(param);
            if (change && change->P1 == Basic::Switches::ApplicationSwitchConst::SoundKey)
                listener(change->P2);
        }));
}

void CoreProvider::PlayVibration(bool strong) {
    VibrationManager::Instance().PlayVibration(
        strong ? VibrationUtil::GetStrongType() : VibrationUtil::GetWeakType(), 0);
}

void CoreProvider::PrepareCompleteIcon(
    const std::string& url, std::function<void(SpritePtr sprite, const std::string& url)> onFinish) {
    // The preparer is a temporary that ends with this statement, so work that finishes later must
    // not depend on it.
    TileStory::StoryCompleteIconPreparer().PrepareCompleteIcon(url, std::move(onFinish));
}

}  // namespace Corvane::Launch
