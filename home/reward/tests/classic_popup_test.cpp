#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/fx/particles.h"
#include "engine/ui/screen.h"
#include "home/reward/assets_popup_helper.h"
#include "home/reward/tests/reward_support.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/object_template.h"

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
using Corvane::Home::Popup::Assets::CardAssetsPopup;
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
    // The popup's particle systems with live particles now, by their object's name.
    std::map<std::string, engine::fx::ParticleSystem*> LiveBursts() {
        std::map<std::string, engine::fx::ParticleSystem*> live;
        for (auto* system :
             PopupManager::Instance().PopupParent()->GetComponentsInChildren<engine::fx::ParticleSystem>(
                 false))
            if (system->ParticleCount() > 0) live[system->GetGameObject()->Name()] = system;
        return live;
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
    Tap();  // the title is still rising
    EXPECT_EQ(trace, (Trace{"loaded"}));

    Settle();
    AssetsPopupBase* shown = Shown();
    ASSERT_TRUE(shown);
    Tap();
    Tap();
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
    Tap();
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
    EXPECT_FALSE(box->BoxView()->IsLidOpen());
    Tap();
    engine.RunFrames(10);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_TRUE(box->BoxView()->IsLidOpen()) << "the box's open clip lifts the lid";
    EXPECT_EQ(box->Items().size(), 2u);
    Tap();  // the items are still leaving the box
    engine.RunFrames(60);
    EXPECT_EQ(trace, (Trace{"loaded"}));
    Tap();
    engine.RunFrames(1);
    EXPECT_FALSE(box->BoxView()) << "the box goes as the items go home";
    RunOut();
    EXPECT_EQ(trace, (Trace{"loaded", "click", "coins 50", "close", "finish"}));
}

// The lid's burst, then the sparks over the open box; the sparks hold no tap, so the second tap
// still sends the items home.
TEST_F(ClassicPopupTest, TheBoxBurstsAsItOpensAndItsSparksHoldNoTap) {
    AssetPopupData data = Data("901|100_50;502_1");
    data.IsBox = true;
    Push(data);
    Settle();
    auto* box = dynamic_cast<CommonRewardPopup*>(Shown());
    ASSERT_TRUE(box && box->BoxView());
    EXPECT_TRUE(LiveBursts().empty()) << "a shut box shows nothing";
    Tap();
    std::map<std::string, int> firstFrame;
    for (int frame = 0; frame < 70; ++frame) {
        for (const auto& [name, system] : LiveBursts()) firstFrame.emplace(name, frame);
        engine.RunFrames(1);
    }
    ASSERT_TRUE(firstFrame.count("OpenParticle")) << "the lid's burst";
    ASSERT_TRUE(firstFrame.count("OpenedParticle")) << "the open box's sparks";
    EXPECT_LT(firstFrame["OpenParticle"], firstFrame["OpenedParticle"]);
    EXPECT_GE(firstFrame["OpenParticle"], 25) << "once the lid has lifted";
    EXPECT_TRUE(LiveBursts().count("OpenedParticle")) << "still sparking at the second tap";
    Tap();
    engine.RunFrames(1);
    EXPECT_FALSE(box->BoxView()) << "the second tap sends the items home with the box gone";
    RunOut();
    EXPECT_EQ(trace, (Trace{"loaded", "click", "coins 50", "close", "finish"}));
}

// A booster and lives burst where they land, once their picture has gone; a coin item has no
// burst of its own, as its coins fly on into the counter. The cover is lifted as the items land,
// so the page is seen taking them while the bursts hold the popup open.
TEST_F(ClassicPopupTest, BoostersAndLivesBurstWhereTheyLandOverTheUncoveredPage) {
    using Corvane::Home::View::CommonReward::CommonRewardItemView;
    Push(Data("100_50;502_1;200_1"));
    Settle();
    ASSERT_TRUE(Shown());
    engine::Ref<engine::ui::Graphic> cover = Shown()->coverSample;
    ASSERT_TRUE(cover);
    EXPECT_GT(cover->GetColor().a, 0.5f);
    Tap();
    std::map<int, engine::Vector3> pictureLast;
    std::map<std::string, engine::Vector3> burstAt;
    bool pictureShownDuringABurst = false;
    float coverDuringBursts = 0;
    for (int frame = 0; frame < 150; ++frame) {
        for (auto* view :
             PopupManager::Instance().PopupParent()->GetComponentsInChildren<CommonRewardItemView>(false))
            pictureLast[view->Item().AssetId] = ArtCore::WorldSpace::Position(view->GetTransform());
        for (const auto& [name, system] : LiveBursts()) {
            burstAt.emplace(name, ArtCore::WorldSpace::Position(system->GetTransform()));
            if (auto* picture = system->GetGameObject()->Parent()->FindChild("Currency"))
                pictureShownDuringABurst |= picture->ActiveSelf();
            if (cover) coverDuringBursts = std::max(coverDuringBursts, cover->GetColor().a);
        }
        engine.RunFrames(1);
    }
    EXPECT_EQ(burstAt.size(), 2u) << "the booster's and the lives'";
    ASSERT_TRUE(burstAt.count("EndPropParticle"));
    ASSERT_TRUE(burstAt.count("EndLifeParticle"));
    // The picture was last seen a frame before the landing, a step short under the ease's end.
    EXPECT_NEAR(burstAt["EndPropParticle"].x, pictureLast[502].x, 3) << "where the picture was last seen";
    EXPECT_NEAR(burstAt["EndPropParticle"].y, pictureLast[502].y, 3);
    EXPECT_NEAR(burstAt["EndPropParticle"].x, engine::ui::Screen::Width() / 2.0f, 1) << "on the target";
    EXPECT_NEAR(burstAt["EndPropParticle"].y, 40, 1);
    EXPECT_NEAR(burstAt["EndLifeParticle"].x, pictureLast[200].x, 3);
    EXPECT_NEAR(burstAt["EndLifeParticle"].y, pictureLast[200].y, 3);
    EXPECT_FALSE(pictureShownDuringABurst);
    EXPECT_EQ(coverDuringBursts, 0) << "no cover over the page while the items burst on it";
    EXPECT_TRUE(LiveBursts().empty()) << "the bursts go with their items";
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
}

// A single life lands half a second after the tap, while the cover would still be fading: the
// cover goes as it lands, so the page's heart is seen taking it while its burst plays.
TEST_F(ClassicPopupTest, TheCoverGoesAsTheLifeLandsAndBursts) {
    Push(Data("200_1"));
    Settle();
    ASSERT_TRUE(Shown());
    engine::Ref<engine::ui::Graphic> cover = Shown()->coverSample;
    ASSERT_TRUE(cover);
    Tap();
    engine.RunFrames(6);
    EXPECT_GT(cover->GetColor().a, 0.5f) << "the page is still dimmed while the life flies";
    int frame = 0;
    while (frame++ < 90 && !LiveBursts().count("EndLifeParticle")) engine.RunFrames(1);
    ASSERT_TRUE(LiveBursts().count("EndLifeParticle")) << "the life bursts where it lands";
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->GetColor().a, 0) << "and the cover has gone";
    RunOut();
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
}

// The items leave at the tap and end on the page's collect targets: a booster on the booster
// target at the bottom, coins (the page has no coin fly view here) on the counter at the top
// left. The one-item and several-item presentations build their items before the popup is on
// the screen's canvas.
struct LandingCase {
    const char* name;
    const char* reward;
    bool coins;
};

class LandingTest : public ClassicPopupTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, ItemsEndOnTheirCollectTargets) {
    using Corvane::Home::View::CommonReward::CommonRewardItemView;
    Push(Data(GetParam().reward));
    Settle();
    ASSERT_TRUE(Shown());
    Tap();
    std::map<int, engine::Vector3> last;
    for (int frame = 0; frame < 150; ++frame) {
        for (auto* view :
             PopupManager::Instance().PopupParent()->GetComponentsInChildren<CommonRewardItemView>(false))
            last[view->Item().AssetId] = ArtCore::WorldSpace::Position(view->GetTransform());
        engine.RunFrames(1);
    }
    ASSERT_TRUE(last.count(502));
    EXPECT_NEAR(last[502].x, engine::ui::Screen::Width() / 2.0f, 8) << "on the booster target";
    EXPECT_NEAR(last[502].y, 40, 8);
    if (GetParam().coins) {
        ASSERT_TRUE(last.count(100));
        EXPECT_NEAR(last[100].x, 40, 8) << "on the coin counter";
        EXPECT_NEAR(last[100].y, engine::ui::Screen::Height() - 40.0f, 8);
    }
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Presentations, LandingTest,
                         ::testing::Values(LandingCase{"OneItem", "502_1", false},
                                           LandingCase{"SeveralItems", "100_50;502_1", true}),
                         [](const ::testing::TestParamInfo<LandingCase>& info) { return info.param.name; });

// The single item's sparkle runs while it is shown and stops at the tap.
TEST_F(ClassicPopupTest, TheSingleItemSparklesUntilTheTap) {
    Push(Data("100_50"));
    Settle();
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(LiveBursts().count("StartParticle"));
    Tap();
    EXPECT_FALSE(LiveBursts().count("StartParticle"));
    RunOut();
    EXPECT_EQ(trace, (Trace{"loaded", "click", "close", "finish", "coins 50"}));
}

// The box flies in from the point it was won at and lands where it opens; the screen takes no
// tap while it flies.
TEST_F(ClassicPopupTest, TheBoxFliesInFromItsStartPoint) {
    AssetPopupData data = Data("901|100_50;502_1");
    data.IsBox = true;
    data.StartPoint = {60, 90, 0};
    Push(data);
    engine.RunFrames(2);
    auto* box = dynamic_cast<CommonRewardPopup*>(Shown());
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->flyRewardBox);
    auto* flying = box->flyRewardBox->GetGameObject()->FindChild("FlyRewardBox");
    ASSERT_TRUE(flying) << "a copy of the home level box's fly group";
    auto* body = flying->FindChild("Box");
    ASSERT_TRUE(body);
    const auto start = ArtCore::WorldSpace::Position(body->GetTransform());
    EXPECT_NEAR(start.x, 60, 60) << "from where it was won";
    EXPECT_NEAR(start.y, 90, 60);
    EXPECT_FALSE(box->BoxView()) << "not landed yet";
    Tap();
    engine.RunFrames(60);
    ASSERT_TRUE(box->BoxView()) << "landed";
    EXPECT_FALSE(box->flyRewardBox->GetGameObject()->FindChild("FlyRewardBox")) << "the fly group goes";
    EXPECT_FALSE(box->flyRewardBox->fullCover->GetGameObject()->ActiveSelf());
    const auto landed = ArtCore::WorldSpace::Position(box->BoxView()->GetTransform());
    EXPECT_NEAR(landed.x, engine::ui::Screen::Width() / 2.0f, 2);
    EXPECT_FALSE(box->IsOpen()) << "the tap during the flight opened nothing";
    EXPECT_EQ(trace, (Trace{"loaded"}));
}

// Without the main story's collect targets the reward cannot be shown: it is claimed at once
// (its grant and packs are not lost) and the popup goes.
TEST_F(ClassicPopupTest, TheMainStoryHasNoTargetsSoTheRewardIsClaimedUnshown) {
    AssetPopupData data = Data("100_50;1001_1");
    data.FromScene = AssetsPopupScene::MainStory;
    Push(data);
    engine.RunFrames(5);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Logged("AssetsPopup no ProxyView : MainStory"));
    EXPECT_TRUE(Logged("AssetsPopup param proxy is null"));
    EXPECT_TRUE(Logged("AssetsPopup Pop Param Error : PopupType=2 FromScene=MainStory"));
    engine.RunFrames(30);
    EXPECT_EQ(trace, (Trace{"loaded", "click", "open 1001 box", "pack screen 1", "close", "finish"}));
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
}

// A home page that has not registered its collect targets yet: the same.
TEST_F(ClassicPopupTest, WithoutTheHomeTargetsTheRewardIsClaimedUnshown) {
    Corvane::Home::View::CommonReward::SceneCommonRewardProxy::HomeProxy1().reset();
    Push(Data("100_50"));
    engine.RunFrames(35);
    EXPECT_TRUE(Logged("AssetsPopup param proxy is null"));
    EXPECT_EQ(trace, (Trace{"loaded", "click", "close", "finish"}));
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

// The card module's card-book reward: the book shows its picture, its items leave it and, at the
// tap, land on the home page's anchors for their kind.
TEST_F(ClassicPopupTest, TheCardBookSendsItsItemsToTheHomeAnchors) {
    ArtCore::RegisterArtViewComponents();
    // A player with coins and stars.
    using GameDurnel = Corvane::ServerData::Durnel;
    Infrastructure::Durnel::DurnelInner::Instance().SetRootAttr(
        Infrastructure::Durnel::DurnelInner::NewRootAttr(GameDurnel::RootAttrType()),
        GameDurnel::RootAttrType());
    Corvane::ServerData::UserAsset::SetAssetByCount(Corvane::ServerData::Actions::AssetEnum::coin, 70,
                                                    "test");
    Corvane::ServerData::UserAsset::SetAssetByCount(Corvane::ServerData::Actions::AssetEnum::star, 4, "test");
    auto anchor = [](ArtConst::ArtAnchorType type, engine::Vector3 at) {
        auto* object = engine::GameObject::Create("Anchor");
        ArtCore::WorldSpace::SetPosition(object->GetTransform(), at);
        object->AddComponent<ArtCore::ArtAnchorView>()->SetAnchorKey(static_cast<int>(type));
    };
    anchor(ArtConst::ArtAnchorType::HomeTabView, {300, 50, 0});
    anchor(ArtConst::ArtAnchorType::HomeTopLifeButton, {60, 500, 0});
    AssetPopupParam param;
    param.PopupType = AssetsPopupType::CardAssets;
    param.Reward = Parse("502_1;200_1");
    param.OnClick = Note("click");
    param.OnClose = Note("close");
    param.CardBookIconPath = "book_1";
    PopupManager::Instance().Push<Corvane::Home::Popup::Assets::AssetsCardBookPopup>(param);
    engine.RunFrames(90);
    engine::Ref<CardAssetsPopup> book = dynamic_cast<CardAssetsPopup*>(Shown());
    ASSERT_TRUE(book);
    ASSERT_TRUE(book->cardBookImage);
    EXPECT_EQ(book->cardBookImage->Src(), "book_1");
    ASSERT_EQ(book->Items().size(), 2u) << "out of the book";
    // The top counters show the balances held now.
    ASSERT_TRUE(book->topAssetView && book->coinView && book->starView);
    EXPECT_TRUE(book->topAssetView->ActiveInHierarchy());
    ASSERT_TRUE(book->coinView->Info() && book->starView->Info());
    EXPECT_EQ(book->coinView->Info()->Count, 70);
    EXPECT_EQ(book->starView->Info()->Count, 4);

    Tap();
    // A life among the items: the counters drop in from above as they fly.
    EXPECT_GT(book->topAssetView->GetTransform()->localPosition.y, 100);
    std::map<int, engine::Vector3> last;
    for (int frame = 0; frame < 120 && book; ++frame) {
        for (const auto* item : book->Items())
            last[item->Item().AssetId] = ArtCore::WorldSpace::Position(item->GetTransform());
        engine.RunFrames(1);
    }
    ASSERT_EQ(last.size(), 2u);
    EXPECT_NEAR(last[502].x, 300, 8) << "a booster lands on the tab bar";
    EXPECT_NEAR(last[502].y, 50, 8);
    EXPECT_NEAR(last[200].x, 60, 8) << "lives land on the heart";
    EXPECT_NEAR(last[200].y, 500, 8);
    EXPECT_EQ(trace, (Trace{"click", "close"}));
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
}

// The packaged tip shows the granted items at a point; the reward's card packs open as it shows,
// taps are held off until the pack screen, which ends the tip.
TEST_F(ClassicPopupTest, ATipOpensItsCardPacksAndShowsThemBeforeItEnds) {
    using Infrastructure::Layout::FullScreenClickMask;
    for (const bool packs : {true, false}) {
        SCOPED_TRACE(packs ? "with a pack" : "without");
        trace.clear();
        auto* object = ArtCore::ObjectTemplate::InstantiateFromCatalog(
            "Packages/art.addressable.image/Assets/Prefab/Home/CommonReward/AssetsTipPopup.prefab", nullptr);
        ASSERT_TRUE(object);
        auto* tip = object->GetComponentInChildren<AssetsTipPopup>(true);
        ASSERT_TRUE(tip);
        auto param = std::make_shared<AssetPopupParam>();
        param->PopupType = AssetsPopupType::AssetTip;
        param->Reward = Parse(packs ? "100_20;1001_1" : "100_20");
        param->OnClose = Note("tip over");
        tip->Show(param);
        EXPECT_EQ(tip->Items().size(), packs ? 2u : 1u);
        EXPECT_EQ(trace, packs ? Trace{"open 1001 box"} : Trace{}) << "opened as the tip shows";
        EXPECT_EQ(FullScreenClickMask::Instance()->Count(), packs ? 1 : 0);
        RunOut();
        EXPECT_TRUE(tip->IsHidden());
        EXPECT_EQ(trace, packs ? (Trace{"open 1001 box", "pack screen 1", "tip over"}) : Trace{"tip over"});
        EXPECT_EQ(FullScreenClickMask::Instance()->Count(), 0);
        engine::Object::Destroy(object);
        engine.RunFrames(1);
    }
}

}  // namespace
}  // namespace rewardtest
