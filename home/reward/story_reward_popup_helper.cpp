/*
 * Turns a reward text and the story's callbacks into popup data and pushes it as a reward popup.
 * The two data builders only fill in the data, and the two showing methods pass it on to
 * AssetsPopupHelper::Push. The claim callback travels inside the data as OnClick, while the end
 * and shown callbacks go to Push as separate arguments.
 */
#include "home/reward/story_reward_popup_helper.h"

#include <utility>

#include "home/reward/assets_popup_helper.h"
#include "launch/loading/load_asset_path.h"
#include "state/rules/reward_helper.h"
#include "ui_binding/assets/art_addressable_res_path.h"

namespace Corvane::Home::Popup {

namespace {

// "<common atlas>#<story box picture>".
std::string StoryBoxPicture(const char* suffix) {
    // The part before '#' names the atlas and the part after it the sprite, so one string is
    // enough to find the picture.
    std::string path =
        ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common;
    path += '#';
    path += Corvane::Assets::LoadAssetPath::GetAssetSpriteName(
        static_cast<ServerData::Actions::AssetEnum>(StoryRewardPopupHelper::StoryBoxAssetId), suffix);
    return path;
}

}  // namespace

AssetPopupData StoryRewardPopupHelper::MainStoryRewardData(std::function<void()> onClickClaim,
                                                           const std::string& rewardText,
                                                           engine::Vector3 startPos) {
    // The chest's box id is fixed and does not come from the reward text: the pictures are those
    // of 901 whatever the text grants. IsBox, the fly type and the three paths together describe
    // the box, so they should change together.
    AssetPopupData data;
    data.FromScene = Assets::AssetsPopupScene::Home;
    data.FlyType = Assets::BoxFlyType::MainStoryBox;
    data.Reward = ServerData::Helper::RewardHelper::ParseReward(rewardText);
    data.OnClick = std::move(onClickClaim);
    data.StartPoint = startPos;
    data.TitleId = MainStoryTitleId;
    data.TipId = MainStoryTipId;
    data.IsBox = true;
    data.BoxBodyPath = StoryBoxPicture(AssetsPopupHelper::BoxBodySpriteName);
    data.BoxOpenPath = StoryBoxPicture(AssetsPopupHelper::BoxLidOpenSpriteName);
    data.BoxClosePath = StoryBoxPicture(AssetsPopupHelper::BoxLidCloseSpriteName);
    return data;
}

AssetPopupData StoryRewardPopupHelper::ActivityStoryRewardData(std::function<void()> onClickClaim,
                                                               const std::string& rewardText) {
    // Scene, fly type, start point and the box fields keep their defaults, since this popup has no
    // chest. The coin move animation is switched off explicitly.
    AssetPopupData data;
    data.Reward = ServerData::Helper::RewardHelper::ParseReward(rewardText);
    data.OnClick = std::move(onClickClaim);
    data.TitleId = ActivityTitleId;
    data.TipId = ActivityTipId;
    data.UseCoinMoveAni = false;
    return data;
}

void StoryRewardPopupHelper::PlayGetMainStoryReward(std::function<void()> onEnd,
                                                    std::function<void()> onClickClaim,
                                                    const std::string& rewardText, engine::Vector3 startPos,
                                                    std::function<void()> onShown) {
    AssetsPopupHelper::Push(MainStoryRewardData(std::move(onClickClaim), rewardText, startPos),
                            std::move(onEnd), std::move(onShown));
}

void StoryRewardPopupHelper::ShowActivityStoryReward(std::function<void()> onEnd,
                                                     std::function<void()> onClickClaim,
                                                     const std::string& rewardText,
                                                     std::function<void()> onShown) {
    AssetsPopupHelper::Push(ActivityStoryRewardData(std::move(onClickClaim), rewardText), std::move(onEnd),
                            std::move(onShown));
}

}  // namespace Corvane::Home::Popup
