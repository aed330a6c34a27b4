/*
 * Declares the adapter through which the story library reads the game's configuration. It has no
 * fields, so one instance can be shared or replaced freely.
 */
#pragma once
// The story's configuration from the game's client values and tables, read afresh at every call.
#include <cstdint>
#include <string>
#include <vector>

#include "story/i_story_config.h"

namespace Corvane::Launch {

class StoryConfig final : public TileStory::IStoryConfig {
public:
    // Empty when the table is missing, as for the other two table methods.
    std::vector<TileStory::StorySceneRawMeta> StorySceneRawMetas() override;
    std::vector<TileStory::StoryActionRawMeta> StoryActionRawMetas() override;
    bool StoryNewEditorSwitch() override;
    std::int32_t StoryActionIconClickRange() override;
    bool StoryRedHighlightSwitch() override;
    bool StoryVideoSwitch() override;
    // The opposite of its configuration key, so switching the key on makes this false.
    bool StoryAudioOnlyInInteractiveView() override;
    std::int32_t StoryInteractiveViewType() override;
    bool StorySceneAnimeSwitch() override;
    bool StoryCompleteRateSwitch() override;
    bool StorySwitch() override;
    std::int32_t StoryActionShowNum() override;
    // A fraction made from a whole percentage, 0.6 by default.
    float StoryVideoVolume() override;
    bool StoryDialogSwitch() override;
    std::vector<TileStory::StoryDialogRawMeta> StoryDialogRawMetas() override;
    float StoryScriptSpeed() override;
    float StoryScriptTitleSize() override;
    float StoryScriptDialogueSize() override;
    // Returned on the configured scale, 30 by default, not as a fraction.
    float StoryScriptBlackBackground() override;
    bool StorySceneValueTestSwitch() override;
    std::vector<std::string> StoryValueTestScene() override;
    std::string StoryGameBgUrl() override;
};

}  // namespace Corvane::Launch
