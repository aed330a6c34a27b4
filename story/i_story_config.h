/*
 * Declares plain row structs and an abstract interface that returns them by value, together with
 * single switches and numbers. The game implements the interface and passes it to
 * StoryDataManager::Init, which shares ownership and gives it back through Config(). Because the
 * rows are copies, editing one changes nothing in the configuration, and two calls need not agree.
 */
#pragma once
// The story's configuration as the game supplies it: its scene, action and dialogue rows and its
// switches and sizes. Each read is fresh, so a configuration update applies at the next read.
#include <cstdint>
#include <string>
#include <vector>

namespace TileStory {

// Unset fields read as 0, false or empty text, so a missing value cannot be told from a real 0.
struct StorySceneRawMeta {
    std::int32_t Id = 0;
    std::int32_t Title = 0;
    std::int32_t Button = 0;
    std::int32_t Order = 0;
    std::string SceneResourceUrl;
    std::string SceneIcon;
    std::string SceneOngoingPic;
    std::string SceneCompletePic;
    std::int32_t SceneCompleteDes = 0;
    std::string SceneCompleteIcon;
    std::int32_t Level = 0;
    std::string SceneCompleteRewardId;
    std::string HomeBg;
    std::string GameBg;
    // Off unless the row sets it; StoryDataManager::IsActivitySceneEnable asks for an event scene
    // whose row is on.
    bool SceneSwitch = false;
    std::int32_t Type = 0;
};

struct StoryActionRawMeta {
    std::int32_t Id = 0;
    std::int32_t Scene = 0;
    std::int32_t Order = 0;
    std::int32_t BuildId = 0;
    std::int32_t StarCount = 0;
    std::int32_t TestStarCount = 0;
    std::int32_t TextId = 0;
    std::string RepairAnimType;
    std::string PreAction;
    std::string ActionIcon;
};

struct StoryDialogRawMeta {
    std::string DialogId;
    std::string DialogDuplicateId;
    std::int32_t ScriptType = 0;
    std::string ScriptShow;
};

class IStoryConfig {
public:
    virtual ~IStoryConfig() = default;

    // Call once and keep the vector for a whole pass: begin() and end() taken from two calls
    // belong to different vectors.
    virtual std::vector<StorySceneRawMeta> StorySceneRawMetas() = 0;
    virtual std::vector<StoryActionRawMeta> StoryActionRawMetas() = 0;
    virtual bool StoryNewEditorSwitch() = 0;
    virtual std::int32_t StoryActionIconClickRange() = 0;
    virtual bool StoryRedHighlightSwitch() = 0;
    virtual bool StoryVideoSwitch() = 0;
    virtual bool StoryAudioOnlyInInteractiveView() = 0;
    virtual std::int32_t StoryInteractiveViewType() = 0;
    // Whether story scenes play their skeletal animations.
    virtual bool StorySceneAnimeSwitch() = 0;
    virtual bool StoryCompleteRateSwitch() = 0;
    virtual bool StorySwitch() = 0;
    virtual std::int32_t StoryActionShowNum() = 0;
    virtual float StoryVideoVolume() = 0;
    virtual bool StoryDialogSwitch() = 0;
    virtual std::vector<StoryDialogRawMeta> StoryDialogRawMetas() = 0;
    virtual float StoryScriptSpeed() = 0;
    virtual float StoryScriptTitleSize() = 0;
    virtual float StoryScriptDialogueSize() = 0;
    virtual float StoryScriptBlackBackground() = 0;
    virtual bool StorySceneValueTestSwitch() = 0;
    virtual std::vector<std::string> StoryValueTestScene() = 0;
    virtual std::string StoryGameBgUrl() = 0;
};

}  // namespace TileStory
