/*
 * Shows the mark that fits the current level's difficulty when the view is enabled, and hides both
 * marks when the style setting is not 1.
 */
#include "level/popups/hard_level_plugin_quit_level_retain_popup.h"

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "level/popups/popup_texts.h"
#include "level/session/level_manager.h"
#include "state/config/client_config.h"

namespace Corvane::TriplePlugin {

namespace {

void SetActive(engine::GameObject* object, bool active) {
    // Calls SetActive only on a real change; a null object is skipped.
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

void HardLevelPluginQuitLevelRetainPopup::OnEnable() {
    if (Config::ClientConfig::GameIntValue(RetainHardLevelPopupStyleKey, 0) != 1) {
        SetActive(HardLevelGO.Get(), false);
        SetActive(SuperHardLevelGO.Get(), false);
        return;
    }
    auto& levels = Home::Level::LevelManager::Instance();
    const auto type = levels.GetLevelTypeByIndex(levels.GetCurrentLevelIndexFromZero());
    const bool hard = type == Home::Level::LevelType::Hard;
    const bool superHard = type == Home::Level::LevelType::SuperHard;
    SetActive(HardLevelGO.Get(), hard);
    SetActive(SuperHardLevelGO.Get(), superHard);
    // On a level that is neither, this picks the super hard label, but the test below keeps it
    // from being written.
    const auto& label = hard ? HardLevelText : SuperHardLevelText;
    if ((hard || superHard) && label) label->SetText(GamePlayer::Popup::Text(QuitLevelTextId, QuitLevelText));
}

}  // namespace Corvane::TriplePlugin
