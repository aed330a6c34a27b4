// The story reward popups' data: the main story chest with the story box pictures of the
// common atlas, and an event scene's plain reward with its own texts and no coin move.
#include "home/reward/story_reward_popup_helper.h"

#include <gtest/gtest.h>

#include "home/reward/tests/reward_support.h"
#include "ui_binding/assets/art_addressable_res_path.h"

namespace {

using Corvane::Home::Popup::StoryRewardPopupHelper;
using Corvane::Home::Popup::Assets::AssetsPopupScene;
using Corvane::Home::Popup::Assets::BoxFlyType;

class StoryRewardTest : public rewardtest::RewardTest {};

TEST_F(StoryRewardTest, TheMainStoryChestFliesInWithTheStoryBoxPictures) {
    int claimed = 0;
    const auto data =
        StoryRewardPopupHelper::MainStoryRewardData([&claimed] { ++claimed; }, "100_50;501_2", {1, 2, 0});
    EXPECT_EQ(data.FromScene, AssetsPopupScene::Home);
    EXPECT_EQ(data.FlyType, BoxFlyType::MainStoryBox);
    EXPECT_EQ(data.TitleId, 130010);
    EXPECT_EQ(data.TipId, 104004);
    // The reward text has no box id in front of a bar, so the flag has to come from the helper and
    // not from the parsed reward.
    EXPECT_TRUE(data.IsBox);
    EXPECT_EQ(data.StartPoint, (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(data.Reward.Content.size(), rewardtest::Parse("100_50;501_2").Content.size());
    // Without this, two empty lists would satisfy the size comparison above.
    EXPECT_FALSE(data.Reward.Content.empty());
    // Picture paths are the atlas path, a "#" and the sprite name, so all three parts of the box
    // must come from the same atlas.
    const std::string atlas =
        ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common + "#";
    EXPECT_EQ(data.BoxBodyPath, atlas + "icons/story_box_imgBoxBody");
    EXPECT_EQ(data.BoxOpenPath, atlas + "icons/story_box_imgBoxLidOpen");
    EXPECT_EQ(data.BoxClosePath, atlas + "icons/story_box_imgBoxLidClose");
    // Stops the test here if the callback is empty, because calling it on the next line would
    // throw.
    ASSERT_TRUE(data.OnClick);
    // The claim callback must be passed on as the click handler and run once per click.
    data.OnClick();
    EXPECT_EQ(claimed, 1);
}

TEST_F(StoryRewardTest, AnEventSceneRewardUsesTheActivityTextsAndNoCoinMove) {
    // The claim callback is left empty, so the data must be built without one.
    const auto data = StoryRewardPopupHelper::ActivityStoryRewardData({}, "100_50");
    EXPECT_EQ(data.TitleId, 154021);
    EXPECT_EQ(data.TipId, 104005);
    EXPECT_FALSE(data.UseCoinMoveAni);
    EXPECT_FALSE(data.IsBox);
}

}  // namespace
