#pragma once
// The reward popups of the story: the chest of a main story scene and the plain reward of a
// story event scene, both as classic reward popups over a reward text.
//
//   StoryRewardPopupHelper::PlayGetMainStoryReward(onEnd, onClaim, "100_50;901_1", {}, {});
//
// Main thread only.
#include <functional>
#include <string>

#include "engine/component.h"
#include "home/popup_stack/home_services.h"

namespace Corvane::Home::Popup {

class StoryRewardPopupHelper {
public:
    static constexpr std::int32_t MainStoryTitleId = 130010;
    static constexpr std::int32_t MainStoryTipId = 104004;
    static constexpr std::int32_t ActivityTitleId = 154021;
    static constexpr std::int32_t ActivityTipId = 104005;
    static constexpr std::int32_t StoryBoxAssetId = 901;

    StoryRewardPopupHelper() = delete;

    static AssetPopupData MainStoryRewardData(std::function<void()> onClickClaim,
                                              const std::string& rewardText, engine::Vector3 startPos);
    static AssetPopupData ActivityStoryRewardData(std::function<void()> onClickClaim,
                                                  const std::string& rewardText);
    // The story chest flies in from `startPos` and opens.
    static void PlayGetMainStoryReward(std::function<void()> onEnd, std::function<void()> onClickClaim,
                                       const std::string& rewardText, engine::Vector3 startPos,
                                       std::function<void()> onShown);
    static void ShowActivityStoryReward(std::function<void()> onEnd, std::function<void()> onClickClaim,
                                        const std::string& rewardText, std::function<void()> onShown);
};

}  // namespace Corvane::Home::Popup
