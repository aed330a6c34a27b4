// The bottom bar's animations on the packaged home scene: the story button's house plays while
// the story stars pay for a build action of the current scene and stands frozen at its start
// otherwise; a level reward landing on the play button pops it with its act.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/ui/fx/skeleton.h"
#include "home/reward/common_reward_fly.h"
#include "home/view/bottom_bar_animations.h"
#include "launch/scene/tests/home_scene_support.h"
#include "play/tests/play_fixture.h"
#include "story/star_data_control.h"
#include "story/story_data_manager.h"
#include "story/story_view_service.h"
#include "ui_binding/views/act_type.h"

namespace {

using Corvane::Home::View::SpinePlayer;

// The story switched on; its scenes and stars are the test's.
struct OpenStory final : TileStory::StoryViewService {
    bool IsOpen() const override { return true; }
    void InitParam(engine::GameObject*, engine::GameObject*, std::function<void(bool)>, std::function<void()>,
                   std::function<void(bool)>) override {}
    void InitStoryModeView(engine::Transform*, std::function<void()>) override {}
    void ShowStory() override {}
    void ReleaseStoryView() override {}
    engine::Routine OnActStoryTriggerEnter() override { return {}; }
};

// Every build action costs ten stars.
struct TenStarScene final : TileStory::SceneData {
    std::int32_t GetCanFinishCount(std::int32_t stars) const override { return stars / 10; }
};

struct StoryWithScene final : TileStory::StoryDataManager {
    std::shared_ptr<const TileStory::SceneData> currentSceneData() const override {
        return std::make_shared<TenStarScene>();
    }
    bool IsActivitySceneEnable(std::int32_t) const override { return false; }
    bool IsSceneBeenBuilt(std::int32_t) const override { return false; }
    bool IsSceneCompleted(std::int32_t) const override { return false; }
    std::pair<std::int32_t, std::int32_t> GetSceneProgress(std::int32_t) const override { return {0, 0}; }
    std::int32_t GetSceneCanBeBuildCount(std::int32_t, std::int32_t) const override { return 0; }
};

class HomeBottomBarTest : public ::testing::Test,
                          protected homescene::HeadlessScreen,
                          public homescene::HomeSceneHarness {
protected:
    HomeBottomBarTest() : HomeSceneHarness(ownEngine) {}
    ~HomeBottomBarTest() override {
        TileStory::StoryViewService::SetMaker(nullptr);
        TileStory::StoryDataManager::SetInstance(nullptr);
        TileStory::StarDataControl::SetSource(nullptr);
    }

    void OpenWithStory(std::int32_t stars) {
        TileStory::StoryViewService::SetMaker([] { return std::make_unique<OpenStory>(); });
        TileStory::StoryDataManager::SetInstance(std::make_shared<StoryWithScene>());
        TileStory::StarDataControl::SetSource([stars] { return stars; });
        ASSERT_NO_FATAL_FAILURE(OpenHome());
    }
    engine::fx::TrackEntry* HouseTrack() {
        auto* house = Find("Indoor2");
        auto* player = house ? house->GetComponent<SpinePlayer>() : nullptr;
        auto* skeleton = player ? player->spineAnimation.Get() : nullptr;
        return skeleton && skeleton->AnimationState() ? skeleton->AnimationState()->GetCurrent(0).get()
                                                      : nullptr;
    }
};

struct HouseCase {
    const char* name;
    std::int32_t stars;
    bool plays;
};

std::ostream& operator<<(std::ostream& out, const HouseCase& c) {
    return out << c.name;
}

class StoryHouseTest : public HomeBottomBarTest, public ::testing::WithParamInterface<HouseCase> {};

TEST_P(StoryHouseTest, TheIndoorHousePlaysOnlyWhileTheStarsPayForABuildAction) {
    const HouseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenWithStory(c.stars));
    RunFor(0.6);
    ASSERT_TRUE(Find("StoryButton")->ActiveInHierarchy()) << "the story is open";
    EXPECT_FALSE(Find("Outdoor")->ActiveSelf());
    EXPECT_FALSE(Find("Indoor1")->ActiveSelf());
    EXPECT_TRUE(Find("Indoor2")->ActiveInHierarchy());
    auto* track = HouseTrack();
    ASSERT_TRUE(track) << "the house's animation is set on track 0";
    EXPECT_EQ(track->AnimationName(), "indoor");
    EXPECT_TRUE(track->Loop());
    if (c.plays) {
        EXPECT_FLOAT_EQ(track->TimeScale(), 1);
        EXPECT_GT(track->TrackTime(), 0.3f) << "it runs";
    } else {
        EXPECT_FLOAT_EQ(track->TimeScale(), 0);
        EXPECT_FLOAT_EQ(track->AnimationTime(), 0) << "frozen at its start";
    }
}

INSTANTIATE_TEST_SUITE_P(Stars, StoryHouseTest,
                         ::testing::Values(HouseCase{"NoStars", 0, false}, HouseCase{"NotEnough", 9, false},
                                           HouseCase{"OneAction", 10, true},
                                           HouseCase{"TwoActions", 25, true}),
                         [](const ::testing::TestParamInfo<HouseCase>& info) { return info.param.name; });

TEST_F(HomeBottomBarTest, ALevelRewardLandingOnThePlayButtonPopsItWithItsAct) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* proxy =
        Find("RewardProxy")->GetComponent<Corvane::Home::View::CommonReward::CommonRewardHomeProxyType1>();
    ASSERT_TRUE(proxy);
    auto* play = Find("PlayButton");
    auto* pop = play->GetComponent<Corvane::Home::View::PlayButtonAni>();
    ASSERT_TRUE(pop && pop->scriptGroup);
    EXPECT_EQ(proxy->rewardPropEndAsg.Get(), pop->scriptGroup.Get()) << "the proxy's prop landing is the pop";

    auto acts = std::dynamic_pointer_cast<playtest::ActLog>(ArtCore::IArtActService::Instance());
    ASSERT_TRUE(acts);
    acts->acts.clear();
    pop->PlayAni();
    float widest = 0;
    for (int i = 0; i < 20; ++i) {
        RunFor(0.02);
        widest = std::max(widest, play->GetTransform()->localScale.x);
    }
    EXPECT_GT(widest, 1.05f) << "the button grows";
    EXPECT_NEAR(play->GetTransform()->localScale.x, 1, 1e-3) << "and comes back";
    EXPECT_EQ(std::count(acts->acts.begin(), acts->acts.end(), ArtCore::ActType::TileHomeRewardCollectLevel),
              1);
}

}  // namespace
