#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/reward/assets_popup_helper.h"
#include "home/reward/tests/reward_support.h"

namespace rewardtest {
namespace {

using Corvane::Home::Popup::AssetPopupData;
using Corvane::Home::Popup::AssetsPopupHelper;
using Corvane::Home::Popup::PopupManager;
using Corvane::Home::Popup::Assets::AssetPopupParam;
using Corvane::Home::Popup::Assets::AssetsPopupBase;
using Corvane::Home::Popup::Assets::AssetsPopupScene;
using Corvane::Home::Popup::Assets::AssetsPopupType;
using Corvane::Home::Popup::Assets::AssetsTipPopup;
using Corvane::Home::Popup::Assets::CommonRewardPopup;

class ClassicPopupTest : public RewardTest {
protected:
    AssetPopupData Data(const std::string& text) {
        AssetPopupData data;
        data.Reward = Parse(text);
        data.OnClick = Note("click");
        data.OnClose = Note("close");
        return data;
    }
    void Push(const AssetPopupData& data) { AssetsPopupHelper::Push(data, Note("finish"), Note("loaded")); }
    // The presentation on screen, or null.
    AssetsPopupBase* Shown() {
        auto shown = PopupManager::Instance().PopupParent()->GetComponentsInChildren<AssetsPopupBase>(false);
        return shown.empty() ? nullptr : shown.front();
    }
    // Past the content pop-in and the title's rise.
    void Settle() { engine.RunFrames(40); }
    // Past the items' flight home.
    void RunOut() { engine.RunFrames(150); }
};

struct KindCase {
    const char* name;
    const char* reward;
    std::vector<const char*> extras;
    bool isBox;
    AssetsPopupType classic;
    AssetsPopupType art;
};

class RewardKindTest : public ClassicPopupTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RewardKindTest, ChoosesThePresentation) {
    const KindCase& c = GetParam();
    AssetPopupData data = Data(c.reward);
    for (const char* extra : c.extras) data.ExtraRewards.push_back(Parse(extra));
    data.IsBox = c.isBox;

    EXPECT_EQ(AssetsPopupHelper::CreateAssetPopupParam(data)->PopupType, c.classic);
    EXPECT_EQ(AssetsPopupHelper::CreateAssetsArtPopupShowData(data).Type, c.art);

    Push(data);
    Settle();
    AssetsPopupBase* shown = Shown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->selfPopupType, c.classic);
    EXPECT_EQ(trace, (Trace{"loaded"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RewardKindTest,
    ::testing::Values(
        KindCase{"OneItem", "100_50", {}, false, AssetsPopupType::OneAsset, AssetsPopupType::OneAsset},
        KindCase{"TwoOfOneAsset",
                 "100_50;100_30",
                 {},
                 false,
                 AssetsPopupType::MultiAssets,
                 AssetsPopupType::OneAsset},
        KindCase{"TwoAssets",
                 "100_50;200_1",
                 {},
                 false,
                 AssetsPopupType::MultiAssets,
                 AssetsPopupType::MultiAssets},
        KindCase{"WithAnExtra",
                 "100_50",
                 {"200_1"},
                 false,
                 AssetsPopupType::MultiAssets,
                 AssetsPopupType::MultiAssets},
        KindCase{"Box", "901|100_50;502_1", {}, true, AssetsPopupType::RewardBox, AssetsPopupType::RewardBox},
        KindCase{
            "OneItemMarkedBox", "100_50", {}, true, AssetsPopupType::RewardBox, AssetsPopupType::RewardBox}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST_F(ClassicPopupTest, TheClaimRunsOnClickOnceThenOnCloseAndFinish) {
    Push(Data("100_50"));
    engine.RunFrames(3);
    ASSERT_TRUE(Shown());
    Shown()->OnTapped();  // the title is still rising
    EXPECT_EQ(trace, (Trace{"loaded"}));

    Settle();
    AssetsPopupBase* shown = Shown();
    ASSERT_TRUE(shown);
    shown->OnTapped();
    shown->OnTapped();
    RunOut();
    // The coins set off into the counter as the item lands, while the popup closes.
    EXPECT_EQ(trace, (Trace{"loaded", "click", "close", "finish", "coins 50"}));
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
}

TEST_F(ClassicPopupTest, CardPacksOpenAtTheClaimAndShowBeforeTheClose) {
    Push(Data("100_50;1001_2"));
    Settle();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(trace, (Trace{"loaded"})) << "nothing opens while the reward is only shown";
    Shown()->OnTapped();
    RunOut();
    EXPECT_EQ(trace, (Trace{"loaded", "click", "open 1001 box", "open 1001 box", "coins 50", "pack screen 2",
                            "close", "finish"}));
}

TEST_F(ClassicPopupTest, TheBoxOpensAtTheFirstTapAndPaysAtTheSecond) {
    AssetPopupData data = Data("901|100_50;502_1");
    data.IsBox = true;
    Push(data);
    Settle();
    auto* box = dynamic_cast<CommonRewardPopup*>(Shown());
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->Items().empty());
    ASSERT_TRUE(box->BoxView()) << "the box has landed";
    box->OnTapped();
    engine.RunFrames(10);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->Items().size(), 2u);
    box->OnTapped();  // the items are still leaving the box
    engine.RunFrames(60);
    EXPECT_EQ(trace, (Trace{"loaded"}));
    box->OnTapped();
    engine.RunFrames(1);
    EXPECT_FALSE(box->BoxView()) << "the box goes as the items go home";
    RunOut();
    EXPECT_EQ(trace, (Trace{"loaded", "click", "coins 50", "close", "finish"}));
}

TEST_F(ClassicPopupTest, TheMainStoryShowsSmallerAndClaimsAsAtHome) {
    AssetPopupData data = Data("100_50;200_1");
    data.FromScene = AssetsPopupScene::MainStory;
    Push(data);
    Settle();
    AssetsPopupBase* shown = Shown();
    ASSERT_TRUE(shown);
    const auto scale = shown->GetGameObject()->Parent()->GetTransform()->localScale;
    EXPECT_FLOAT_EQ(scale.x, 0.4f);
    shown->OnTapped();
    RunOut();
    EXPECT_EQ(trace, (Trace{"loaded", "click", "coins 50", "close", "finish"}));
}

TEST_F(ClassicPopupTest, ARewardWithNothingToShowStillFinishes) {
    AssetPopupData data = Data("100_50");
    data.Reward.Content.clear();
    Push(data);
    engine.RunFrames(40);
    EXPECT_TRUE(Logged("TryGetShowData fail"));
    EXPECT_EQ(trace, (Trace{"loaded", "close", "finish"}));
}

TEST_F(ClassicPopupTest, MoreItemsThanTheCapShowTheFirstTen) {
    std::string text;
    // Eleven distinct items: every packaged asset but the box and the card star.
    for (int id : {100, 200, 201, 300, 401, 502, 503, 515, 601, 602, 801}) {
        if (!text.empty()) text += ";";
        text += std::to_string(id) + "_1";
    }
    AssetPopupData data = Data(text);
    ASSERT_EQ(data.Reward.Content.size(), 11u);
    Push(data);
    Settle();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->Items().size(), 10u);
    EXPECT_TRUE(Logged("Assets Count More : 11"));
}

TEST_F(ClassicPopupTest, ATipShowsItsItemsAndOpensNoCardPacks) {
    auto* object = engine::GameObject::Create("Tip");
    auto* tip = object->AddComponent<AssetsTipPopup>();
    tip->selfPopupType = AssetsPopupType::AssetTip;
    auto param = std::make_shared<AssetPopupParam>();
    param->PopupType = AssetsPopupType::AssetTip;
    param->Reward = Parse("100_20;1001_1");
    param->OnClose = Note("tip over");
    tip->Show(param);
    EXPECT_EQ(tip->Items().size(), 2u);
    RunOut();
    EXPECT_TRUE(tip->IsHidden());
    EXPECT_EQ(trace, (Trace{"tip over"}));
    engine::Object::Destroy(object);
}

}  // namespace
}  // namespace rewardtest
