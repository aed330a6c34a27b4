// The classic reward popups' moving parts: where items land on the home page and what plays when
// they do, the title kept below the top edge, the tip that plays only while shown, the item
// mover's end particles and its tip group, and the box flight without a group for its kind.
#include "home/reward/common_reward_fly.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/pattern/singleton.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "testing/log_capture.h"
#include "ui_kit/animation/transform_space.h"
#include "ui_kit/layout/layout_control.h"

namespace {

using namespace Corvane::Home::View::CommonReward;
using Corvane::AnimationScript::Base::AnimationScriptGroup;
using Corvane::Data::ClientAssetType;
using Corvane::Data::CommonRewardItemData;

class CommonRewardFlyTest : public ::testing::Test {
protected:
    // The proxy slots and the layout data are static and outlast a test, so a proxy left here
    // could be seen by the next one. The body runs before the members are destroyed, so the slots
    // are emptied while the engine still exists.
    ~CommonRewardFlyTest() override {
        SceneCommonRewardProxy::HomeProxy1().reset();
        SceneCommonRewardProxy::IapProxy().reset();
        Infrastructure::Layout::LayoutControl::ResetForTests();
    }
    static engine::GameObject* At(const char* name, float x, float y) {
        auto* object = engine::GameObject::Create(name);
        object->GetTransform()->localPosition = {x, y, 0};
        return object;
    }
    static AnimationScriptGroup* Group(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<AnimationScriptGroup>();
    }
    // A home proxy with all three targets; the end groups as asked.
    CommonRewardProxy& HomeProxy(bool lifeGroup, bool propGroup,
                                 CommonRewardProxySource source = CommonRewardProxySource::Home) {
        auto* home = engine::GameObject::Create("Home")->AddComponent<CommonRewardHomeProxyType1>();
        // The three targets have different positions, so a kind sent to the wrong one shows up in
        // LandingTest.
        home->rewardCoinCollectPos = At("coin", 1, 10);
        home->rewardPropCollectPos = At("prop", 2, -10);
        home->rewardLifeCollectPos = At("life", -3, 10);
        if (lifeGroup) home->rewardLifeEndAsg = Group("lifeEnd");
        if (propGroup) home->rewardPropEndAsg = Group("propEnd");
        home->source = source;
        // The slot is read only after this frame, and which slot it is depends on `source`, so all
        // fields are set before it.
        engine.RunFrames(1);
        auto& slot = source == CommonRewardProxySource::Iap ? SceneCommonRewardProxy::IapProxy()
                                                            : SceneCommonRewardProxy::HomeProxy1();
        EXPECT_TRUE(slot);
        return *slot;
    }

    // Declared before the engine, so it is built first and destroyed last and is there during the
    // engine's start and teardown.
    corvane::testing::LogCapture log;
    engine::Engine engine;
};

struct LandingCase {
    const char* name;
    std::int32_t assetId;
    engine::Vector3 position;
};
// GoogleTest prints a parameter through this operator; without it a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const LandingCase& c) {
    return out << c.name;
}

class LandingTest : public CommonRewardFlyTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, EachKindLandsOnItsTarget) {
    const auto& c = GetParam();
    auto& proxy = HomeProxy(true, true);
    EXPECT_EQ(proxy.GetCollectPosition(CommonRewardItemData(c.assetId, 1)), c.position);
}

// Assets 201 and 301 share the life target at (-3, 10, 0), and 1000, which has no target, gives
// the origin. The names become part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, LandingTest,
                         ::testing::Values(LandingCase{"Coin", 100, {1, 10, 0}},
                                           LandingCase{"Life", 201, {-3, 10, 0}},
                                           LandingCase{"LifeTime", 301, {-3, 10, 0}},
                                           LandingCase{"Prop", 501, {2, -10, 0}},
                                           LandingCase{"CardStarWithoutTarget", 1000, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the prop group is set, so the action for life 201 has to play that one. Coins and card
// packs give an empty action even though a group is there.
TEST_F(CommonRewardFlyTest, ALifeWithoutItsOwnGroupPlaysThePropGroupAndCoinsPlayNone) {
    auto& proxy = HomeProxy(false, true);
    EXPECT_FALSE(proxy.GetAssetFlyEndAction(CommonRewardItemData(100, 50)));
    EXPECT_FALSE(proxy.GetAssetFlyEndAction(CommonRewardItemData(1001, 1))) << "card packs open elsewhere";
    auto life = proxy.GetAssetFlyEndAction(CommonRewardItemData(201, 1));
    ASSERT_TRUE(life);
    life();
    // A group with nothing in it may complete within the call, so playing and completed are both
    // accepted.
    EXPECT_TRUE(proxy.PropEndMoveAsg->IsPlaying() || proxy.PropEndMoveAsg->IsCompleted);
    // This second proxy takes the same home slot, so `proxy` is not used after this point.
    auto& bare = HomeProxy(false, false);
    EXPECT_FALSE(bare.GetAssetFlyEndAction(CommonRewardItemData(501, 1))) << "nothing to play";
}

TEST_F(CommonRewardFlyTest, TheShopProxyIsKeptApartFromTheHomeOne) {
    HomeProxy(true, true, CommonRewardProxySource::Iap);
    EXPECT_FALSE(SceneCommonRewardProxy::HomeProxy1());
    EXPECT_TRUE(SceneCommonRewardProxy::IapProxy());
}

TEST_F(CommonRewardFlyTest, TheTitleKeepsItsTopSizeBelowTheTopEdge) {
    // The layout is 20 high, so its top edge is at 10 and the title may reach 10 - 2.4 = 7.6. A
    // title at 9 is brought down to 7.6, while one at 5 is already lower and stays.
    Infrastructure::Layout::LayoutControl::SetData(1, 1, {11.7f, 20}, 20, 1);
    for (const float y : {9.0f, 5.0f}) {
        auto* root = engine::GameObject::Create("Title");
        // Kept inactive until posGo is set, so that the component first becomes active with its
        // target in place.
        root->SetActive(false);
        auto* title = root->AddComponent<CommonRewardTitleView>();
        title->posGo = At("pos", 0, y);
        root->SetActive(true);
        EXPECT_FLOAT_EQ(title->posGo->GetTransform()->localPosition.y, y == 9.0f ? 10 - 2.4f : 5.0f);
    }
}

TEST_F(CommonRewardFlyTest, AHiddenTipPlaysNothingAndCallsNothing) {
    auto* tip = engine::GameObject::Create("Tip")->AddComponent<CommonRewardTipView>();
    int finished = 0;
    tip->PlayShowAni([&finished] { ++finished; });
    EXPECT_EQ(finished, 1) << "no tween: done at once";
    // The count is already 1 from the call on the visible tip. Hidden, neither the show nor the
    // hide call may report, so it has to stay 1.
    tip->GetGameObject()->SetActive(false);
    tip->PlayShowAni([&finished] { ++finished; });
    tip->PlayHideAni([&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
}

TEST_F(CommonRewardFlyTest, ACoinItemEndsWithoutItsOwnBurst) {
    auto* mover = engine::GameObject::Create("Item")->AddComponent<CommonRewardItemMoveHelper>();
    auto* coin = engine::GameObject::Create("coinBurst")->AddComponent<engine::fx::ParticleSystem>();
    auto* life = engine::GameObject::Create("lifeBurst")->AddComponent<engine::fx::ParticleSystem>();
    auto* prop = engine::GameObject::Create("propBurst")->AddComponent<engine::fx::ParticleSystem>();
    mover->endCoinParticle = coin;
    mover->endLifeParticle = life;
    mover->endPropParticle = prop;
    // Timed life uses the life burst. The coin burst is returned like the others, but its object
    // must be inactive afterwards, so it is not seen.
    EXPECT_EQ(mover->EndParticle(ClientAssetType::LiveTime), life);
    EXPECT_EQ(mover->EndParticle(ClientAssetType::Prop), prop);
    EXPECT_EQ(mover->EndParticle(ClientAssetType::Coin), coin);
    EXPECT_FALSE(coin->GetGameObject()->ActiveSelf());
}

TEST_F(CommonRewardFlyTest, TheEndMoveHidesTheShownItemAndReports) {
    auto* mover = engine::GameObject::Create("Item")->AddComponent<CommonRewardItemMoveHelper>();
    auto* shown = engine::GameObject::Create("Shown");
    int landed = 0;
    // Nothing is set on the mover, so the group has to reach its end without particles: within 10
    // frames it reports exactly once and hides the shown object.
    auto* group = mover->BuildItemAni({4, 5, 0}, shown, ClientAssetType::Prop, [&landed] { ++landed; });
    ASSERT_TRUE(group);
    auto handle = mover->StartRoutine(group->Play());
    engine.RunFrames(10);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(shown->ActiveSelf());
}

TEST_F(CommonRewardFlyTest, TheTipItemShowsForItsTimeAndGoes) {
    auto* mover = engine::GameObject::Create("Item")->AddComponent<CommonRewardItemMoveHelper>();
    // The item is destroyed during the test; a Ref can be asked whether it still exists, where a
    // raw pointer would dangle.
    engine::Ref<engine::GameObject> object = mover->GetGameObject();
    object->SetActive(false);
    auto* group = mover->BuildItemAniForTip();
    ASSERT_TRUE(group);
    // The routine runs on another object, because the item itself is inactive at the start and
    // gone at the end.
    auto* host = engine::GameObject::Create("Host")->AddComponent<CommonRewardTipView>();
    host->StartRoutine(group->Play());
    // Checked before any frame is run: starting the group must already show the item.
    EXPECT_TRUE(object && object->ActiveSelf());
    // With frames of 1/60 s, 60 frames make 1 s, still inside the 1.25 s, and the 30 after them
    // make 1.5 s, which is past it.
    engine.RunFrames(60);
    EXPECT_TRUE(object) << "an item without its animator still shows for 1.25 s";
    engine.RunFrames(30);
    EXPECT_FALSE(object) << "the tip item is gone after its group";
}

TEST_F(CommonRewardFlyTest, ABoxKindWithoutAFlyGroupLandsAtOnce) {
    auto* view = engine::GameObject::Create("Fly")->AddComponent<FlyRewardBoxView>();
    auto* cover =
        engine::ui::RectTransform::Create("cover")->GetGameObject()->AddComponent<engine::ui::Image>();
    view->fullCover = cover;
    Corvane::Home::Popup::Assets::AssetPopupParam param;
    param.FlyType = Corvane::Home::Popup::Assets::BoxFlyType::WaterRaceBox2;
    int ended = 0;
    // The view has no fly group for this kind, so the callback has to come within the call, with
    // no frame run, and the cover must be off.
    view->PlayFlyBoxAnimation(param, [&ended] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(cover->GetGameObject()->ActiveSelf());
}

}  // namespace
