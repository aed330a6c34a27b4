/*
 * Answers the story library's configuration questions from the game's client configuration. The
 * three table methods copy each game row into the library's own row type, so the library does not
 * depend on the game's table classes. The remaining methods read one value each by key, with a
 * default, and a few convert it to the form the library expects. Nothing is cached here, so two
 * calls may differ if the configuration changes between them.
 */
#include "launch/modules/story_config.h"

#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "state/config/client_config.h"

namespace Corvane::Launch {

using Config::ClientConfig;

// Copies the scene table field by field in table order; Order is carried along and not used for
// sorting. A field added to the library's type stays at its default until it is copied here.
std::vector<TileStory::StorySceneRawMeta> StoryConfig::StorySceneRawMetas() {
    std::vector<TileStory::StorySceneRawMeta> scenes;
    const auto rows = ClientConfig::GetRawMetas<Config::ConfigStorySceneRawMeta>();
    // A missing table gives an empty list, so callers see no difference between no table and no
    // rows.
    if (!rows) return {};
    for (const auto& row : *rows) {
        TileStory::StorySceneRawMeta scene;
        scene.Id = row->Id;
        scene.Title = row->Title;
        scene.Button = row->Button;
        scene.Order = row->Order;
        scene.SceneResourceUrl = row->SceneResourceUrl;
        scene.SceneIcon = row->SceneIcon;
        scene.SceneOngoingPic = row->SceneOngoingPic;
        scene.SceneCompletePic = row->SceneCompletePic;
        scene.SceneCompleteDes = row->SceneCompleteDes;
        scene.SceneCompleteIcon = row->SceneCompleteIcon;
        scene.Level = row->Level;
        scene.SceneCompleteRewardId = row->SceneCompleteRewardId;
        scene.HomeBg = row->HomeBg;
        scene.GameBg = row->GameBg;
        scene.SceneSwitch = row->SceneSwitch;
        // The one field whose name differs between the two row types.
        scene.Type = row->SceneType;
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

// Same pattern as the scenes. Both StarCount and TestStarCount are passed on; the choice between
// them is left to the caller.
std::vector<TileStory::StoryActionRawMeta> StoryConfig::StoryActionRawMetas() {
    std::vector<TileStory::StoryActionRawMeta> actions;
    const auto rows = ClientConfig::GetRawMetas<Config::ConfigStoryActionRawMeta>();
    if (!rows) return {};
    for (const auto& row : *rows) {
        TileStory::StoryActionRawMeta action;
        action.Id = row->Id;
        action.Scene = row->Scene;
        action.Order = row->Order;
        action.BuildId = row->BuildId;
        action.StarCount = row->StarCount;
        action.TestStarCount = row->TestStarCount;
        action.TextId = row->TextId;
        action.RepairAnimType = row->RepairAnimType;
        action.PreAction = row->PreAction;
        action.ActionIcon = row->ActionIcon;
        actions.push_back(std::move(action));
    }
    return actions;
}

// Copies only the four fields the library's dialog row is given, again in table order.
std::vector<TileStory::StoryDialogRawMeta> StoryConfig::StoryDialogRawMetas() {
    std::vector<TileStory::StoryDialogRawMeta> dialogs;
    const auto rows = ClientConfig::GetRawMetas<Config::ConfigClientStoryDialogRawMeta>();
    if (!rows) return {};
    for (const auto& row : *rows) {
        TileStory::StoryDialogRawMeta dialog;
        dialog.DialogId = row->DialogId;
        dialog.DialogDuplicateId = row->DialogDuplicateId;
        dialog.ScriptType = row->ScriptType;
        dialog.ScriptShow = row->ScriptShow;
        dialogs.push_back(std::move(dialog));
    }
    return dialogs;
}

bool StoryConfig::StoryNewEditorSwitch() {
    return ClientConfig::GameBoolValue("story_new_editor_switch", false);
}
// Falls back to 120 when the key has no value.
std::int32_t StoryConfig::StoryActionIconClickRange() {
    return ClientConfig::GameIntValue("story_action_icon_click_range", 120);
}
bool StoryConfig::StoryRedHighlightSwitch() {
    return ClientConfig::GameBoolValue("story_red_highlight_switch", false);
}
bool StoryConfig::StoryVideoSwitch() {
    return ClientConfig::GameBoolValue("story_video_switch", false);
}
// Inverted on purpose of the interface: the key says audio may also play in the home scene, the
// method says it may not. With the key unset the result is true.
bool StoryConfig::StoryAudioOnlyInInteractiveView() {
    return !ClientConfig::GameBoolValue("home_story_scene_audio_switch", false);
}
std::int32_t StoryConfig::StoryInteractiveViewType() {
    return ClientConfig::GameIntValue("story_ui_type", 1);
}
// On by default, unlike most switches here.
bool StoryConfig::StorySceneAnimeSwitch() {
    return ClientConfig::GameBoolValue("story_scene_anime_switch", true);
}
bool StoryConfig::StoryCompleteRateSwitch() {
    return ClientConfig::GameBoolValue("story_complete_rate_switch", false);
}
// Uses the same key as MainStoryLaunchModule::StorySwitchKey, so the two strings must stay equal.
bool StoryConfig::StorySwitch() {
    return ClientConfig::GameBoolValue("story_switch", true);
}
std::int32_t StoryConfig::StoryActionShowNum() {
    return ClientConfig::GameIntValue("story_action_show_num", 1);
}
// The setting is a whole percentage and the result a fraction: the default 60 gives 0.6. The value
// is not clamped, so 120 would give 1.2.
float StoryConfig::StoryVideoVolume() {
    return static_cast<float>(ClientConfig::GameIntValue("movie_volume", 60)) / 100.0f;
}
bool StoryConfig::StoryDialogSwitch() {
    return ClientConfig::GameBoolValue("story_script_switch", false);
}
// Only the type changes here; the default 22 is returned as 22.0.
float StoryConfig::StoryScriptSpeed() {
    return static_cast<float>(ClientConfig::GameIntValue("story_script_speed", 22));
}
float StoryConfig::StoryScriptTitleSize() {
    return ClientConfig::GameFloatValue("story_script_title_size", 4.5f);
}
float StoryConfig::StoryScriptDialogueSize() {
    return ClientConfig::GameFloatValue("story_script_dialogue_size", 4.8f);
}
// Unlike the volume, this is not divided by 100: the default 30 is returned as 30.0.
float StoryConfig::StoryScriptBlackBackground() {
    return static_cast<float>(ClientConfig::GameIntValue("story_script_blackbackground", 30));
}
bool StoryConfig::StorySceneValueTestSwitch() {
    return ClientConfig::GameBoolValue("story_scene_value_test_switch", false);
}
std::vector<std::string> StoryConfig::StoryValueTestScene() {
    return ClientConfig::GameStringArrayValue("story_value_test_scene");
}
// The test environment and the release environment have separate keys; an unset key gives an empty
// string, with no fallback to the other.
std::string StoryConfig::StoryGameBgUrl() {
    const bool test = Basic::Infrastructure::InfrastructureConfigMgr::Instance().IsTestEnv();
    return ClientConfig::GameStringValue(test ? "story_scene_bg_debug_url" : "story_scene_bg_release_url",
                                         "");
}

}  // namespace Corvane::Launch
