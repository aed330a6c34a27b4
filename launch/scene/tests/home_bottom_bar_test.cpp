// The bottom bar on the packaged home scene: the story button's state (its red point of build
// points the story stars pay for, a new scene to unlock, all scenes done, the scene's progress,
// its call-for-attention animation and particle) and its house, which plays while the stars pay
// for a build action and stands frozen at its start otherwise; the story guide's copy of the
// button; a level reward landing on the play button pops it with its act.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "engine/scene.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/reward/common_reward_fly.h"
#include "home/view/bottom_bar_animations.h"
#include "home/view/bottom_view_type2.h"
#include "launch/scene/tests/home_scene_support.h"
#include "launch/scene/tests/home_story_support.h"
#include "play/guides/strong_guide_popup_main_story.h"
#include "play/tests/play_fixture.h"
#include "story/star_data_control.h"
#include "story/story_data_manager.h"
#include "story/story_view_service.h"
#include "ui_binding/views/act_type.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using Corvane::Home::View::SpinePlayer;
using homestory::OpenStory;
using homestory::StoryWithScene;

class HomeBottomBarTest : public ::testing::Test,
                          protected homescene::HeadlessScreen,
                          public homescene::HomeSceneHarness {
protected:
    HomeBottomBarTest() : HomeSceneHarness(ownEngine) {}
    // The hooks are static and would reach into the next test. They are cleared here, before the
    // story member and the harness are destroyed.
    ~HomeBottomBarTest() override {
        TileStory::StoryViewService::SetMaker(nullptr);
        TileStory::StoryDataManager::SetInstance(nullptr);
        TileStory::StarDataControl::SetSource(nullptr);
    }

    // The hooks are set before the home opens, so the button's first update already sees them. The
    // star count is captured by value and stays fixed for the test, while the story object is
    // shared and can still be changed afterwards.
    void OpenWithStory(std::int32_t stars) {
        TileStory::StoryViewService::SetMaker([] { return std::make_unique<OpenStory>(); });
        TileStory::StoryDataManager::SetInstance(story);
        TileStory::StarDataControl::SetSource([stars] { return stars; });
        ASSERT_NO_FATAL_FAILURE(OpenHome());
    }
    // Walks from the house object to the entry on track 0. Any missing link gives null, so one
    // assertion in the caller covers the object, the player, the skeleton and the animation.
    engine::fx::TrackEntry* HouseTrack() {
        auto* house = Find("Indoor2");
        auto* player = house ? house->GetComponent<SpinePlayer>() : nullptr;
        auto* skeleton = player ? player->spineAnimation.Get() : nullptr;
        return skeleton && skeleton->AnimationState() ? skeleton->AnimationState()->GetCurrent(0).get()
                                                      : nullptr;
    }
    Corvane::Home::View::StoryButtonView_HomeShow* StoryButton() {
        auto* button = Find("StoryButton");
        return button ? button->GetComponent<Corvane::Home::View::StoryButtonView_HomeShow>() : nullptr;
    }

    // Anywhere in the loaded scenes: a guide lifts its target out of the page.
    engine::GameObject* FindLoaded(const std::string& name) {
        auto& scenes = ownEngine.Scenes();
        std::vector<engine::Scene*> all{scenes.PersistentScene()};
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i) all.push_back(scenes.GetSceneAt(i));
        for (auto* scene : all)
            for (std::size_t r = 0; scene && r < scene->RootCount(); ++r)
                for (auto* t : scene->Root(r)->GetComponentsInChildren<engine::Transform>(true))
                    if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }

    // Shared with the story data manager, so a change made through this member is what the page
    // reads at its next refresh.
    std::shared_ptr<StoryWithScene> story = std::make_shared<StoryWithScene>();
};

// One star count and whether the house should move. The cases at 9 and 10 stars sit on either side
// of the price of the first build action.
struct HouseCase {
    const char* name;
    std::int32_t stars;
    bool plays;
};

// Makes the test framework print a case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const HouseCase& c) {
    return out << c.name;
}

// The base already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class StoryHouseTest : public HomeBottomBarTest, public ::testing::WithParamInterface<HouseCase> {};

TEST_P(StoryHouseTest, TheIndoorHousePlaysOnlyWhileTheStarsPayForABuildAction) {
    const HouseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenWithStory(c.stars));
    RunFor(0.6);
    ASSERT_TRUE(Find("StoryButton")->ActiveInHierarchy()) << "the story is open";
    EXPECT_FALSE(Find("Outdoor")->ActiveSelf());
    EXPECT_FALSE(Find("Indoor1")->ActiveSelf());
    // Unlike ActiveSelf, ActiveInHierarchy also requires every parent to be active, so this proves
    // that the house can be seen.
    EXPECT_TRUE(Find("Indoor2")->ActiveInHierarchy());
    auto* track = HouseTrack();
    // A frozen house still has its looping animation on the track. What tells the cases apart is
    // the time scale, not a missing animation.
    ASSERT_TRUE(track) << "the house's animation is set on track 0";
    EXPECT_EQ(track->AnimationName(), "indoor");
    EXPECT_TRUE(track->Loop());
    if (c.plays) {
        EXPECT_FLOAT_EQ(track->TimeScale(), 1);
        // The page has run for 0.6 seconds, so a playing track is well past 0.3 even if it started
        // a little late.
        EXPECT_GT(track->TrackTime(), 0.3f) << "it runs";
    } else {
        EXPECT_FLOAT_EQ(track->TimeScale(), 0);
        // Zero time, and not just zero speed, shows that the animation did not advance before it
        // was stopped.
        EXPECT_FLOAT_EQ(track->AnimationTime(), 0) << "frozen at its start";
    }
}

// The last argument turns the case names into test name suffixes, so they must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Stars, StoryHouseTest,
                         ::testing::Values(HouseCase{"NoStars", 0, false}, HouseCase{"NotEnough", 9, false},
                                           HouseCase{"OneAction", 10, true},
                                           HouseCase{"TwoActions", 25, true}),
                         [](const ::testing::TestParamInfo<HouseCase>& info) { return info.param.name; });

// One story situation and the whole look of the button it should lead to, so that each test run
// checks all the parts against each other.
struct StoryStateCase {
    const char* name;
    std::int32_t stars;
    bool needUnlock;
    bool allDone;
    const char* redPoint;  // null: hidden
    const char* shown;     // the one of New, Finished, Unfinished that shows
    bool calls;            // "Play" with the particle, else "Stop"
};

std::ostream& operator<<(std::ostream& out, const StoryStateCase& c) {
    return out << c.name;
}

class StoryStateTest : public HomeBottomBarTest, public ::testing::WithParamInterface<StoryStateCase> {};

TEST_P(StoryStateTest, TheButtonShowsWhatTheStoryOffersNow) {
    const StoryStateCase& c = GetParam();
    // Set before the home opens, because the button's first update reads them.
    story->needUnlock = c.needUnlock;
    story->allDone = c.allDone;
    ASSERT_NO_FATAL_FAILURE(OpenWithStory(c.stars));
    RunFor(0.6);
    auto* button = StoryButton();
    ASSERT_TRUE(button);

    EXPECT_EQ(Find("RedPoint")->ActiveSelf(), c.redPoint != nullptr);
    if (c.redPoint) {
        // The number is drawn by two text objects, which have to stay equal.
        EXPECT_EQ(button->redPointText->GetText(), c.redPoint);
        EXPECT_EQ(button->redPointTextShader->GetText(), c.redPoint);
    }
    // Checks all three states, so exactly one may be active; two shown together would fail as
    // well.
    for (const char* state : {"New", "Finished", "Unfinished"})
        EXPECT_EQ(Find(state)->ActiveSelf(), std::string(state) == c.shown) << state;
    EXPECT_EQ(Find("EntranceIcon")->ActiveSelf(), !c.allDone) << "the house goes once all is done";

    auto* animator = button->animator.Get();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.calls ? "Play" : "Stop"));
    ASSERT_TRUE(button->particle);
    EXPECT_EQ(button->particle->IsPlaying(), c.calls);
    // The particle's object stays active even when the button does not call for attention; then it
    // is just not playing.
    EXPECT_TRUE(button->particle->GetGameObject()->ActiveSelf()) << "its switch is on by default";
    float largest = 0;
    // Thirty steps of 0.05 seconds sample 1.5 seconds of animation. The largest scale is kept
    // because a pulse grows and shrinks again, and a single reading could miss it.
    for (int i = 0; i < 30; ++i) {
        RunFor(0.05);
        largest = std::max(largest, Find("StoryButton")->GetTransform()->localScale.x);
    }
    if (c.calls)
        EXPECT_GT(largest, 1.03f) << "the button pulses";
    else
        EXPECT_NEAR(largest, 1, 1e-3) << "the button rests";
}

// The same 25 stars give a red point of 2 in the first case and none in the third, so a scene
// waiting to be unlocked takes precedence over affordable build points. With 5 stars nothing is
// affordable and the button rests.
INSTANTIATE_TEST_SUITE_P(
    Story, StoryStateTest,
    ::testing::Values(StoryStateCase{"TwoBuildPoints", 25, false, false, "2", "Unfinished", true},
                      StoryStateCase{"NoneAffordable", 5, false, false, nullptr, "Unfinished", false},
                      StoryStateCase{"NewSceneToUnlock", 25, true, false, nullptr, "New", true},
                      StoryStateCase{"AllScenesDone", 0, false, true, nullptr, "Finished", false}),
    [](const ::testing::TestParamInfo<StoryStateCase>& info) { return info.param.name; });

TEST_F(HomeBottomBarTest, TheStoryButtonReadsItsTextsAndDrawsTheScenesProgressAtOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenWithStory(0));
    RunFor(0.6);
    auto* button = StoryButton();
    ASSERT_TRUE(button);
    // Each caption is drawn by several text objects, and all of them must be filled or a layer
    // would be blank or differ.
    for (const auto* text : {&button->newText1, &button->newText2, &button->newText3})
        EXPECT_EQ((*text)->GetText(), "New Story");
    for (const auto* text :
         {&button->areaText, &button->areaText2, &button->areaTextShadow, &button->areaText2Shadow})
        EXPECT_EQ((*text)->GetText(), "Help");
    EXPECT_EQ(button->comingSoonText->GetText(), "Coming Soon");
    EXPECT_EQ(button->comingSoonTextShadow->GetText(), "Coming Soon");
    // Three of the scene's eight build points: three eighths of the bar, without a run-up.
    auto* bar = dynamic_cast<engine::ui::RectTransform*>(Find("ProgressFg")->GetTransform());
    ASSERT_TRUE(bar);
    // Three eighths of a full width of 80 is 30.
    EXPECT_NEAR(bar->Size().x, 80 * 3 / 8.0, 0.01);
}

// With 25 stars and the switch left on, the particle would be active; turning it off hides that
// call, but a scene to unlock still brings the particle back.
TEST_F(HomeBottomBarTest, WithItsSwitchOffTheParticleShowsOnlyForANewScene) {
    SetGameValue(Corvane::Home::View::StoryButtonView_HomeShow::ParticleSwitchKey, "false");
    ASSERT_NO_FATAL_FAILURE(OpenWithStory(25));
    RunFor(0.6);
    auto* button = StoryButton();
    ASSERT_TRUE(button && button->particle);
    EXPECT_FALSE(button->particle->GetGameObject()->ActiveSelf());
    // Changing the story does not redraw the button by itself; the event below does that.
    story->needUnlock = true;
    // A collect animation's end refreshes the page.
    Basic::EventBus::EventBus::Trigger("AssetCollectAnimEnd");
    EXPECT_TRUE(button->particle->GetGameObject()->ActiveSelf());
}

TEST_F(HomeBottomBarTest, WithTheStoryClosedTheButtonIsHiddenAndLeftAsShipped) {
    // No story view maker is set here, unlike in OpenWithStory, and that alone keeps the story
    // closed. The data and 25 stars are supplied on purpose, to show that they do not open the
    // button.
    TileStory::StoryDataManager::SetInstance(story);
    TileStory::StarDataControl::SetSource([] { return 25; });
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    RunFor(0.6);
    EXPECT_FALSE(Find("StoryButton")->ActiveSelf());
    EXPECT_FALSE(Find("RedPoint")->ActiveSelf()) << "never updated";
    // The empty caption shows that the button's update did not run, as it would have filled in the
    // text.
    EXPECT_EQ(StoryButton()->newText1->GetText(), "");
}

TEST_F(HomeBottomBarTest, TheStoryGuidePointsAtACopyOfTheButtonAndATapOnItOpensTheStory) {
    SetGameValue("story_home_guide_type", "1");
    ASSERT_NO_FATAL_FAILURE(UseCatalog());
    ASSERT_NO_FATAL_FAILURE(OpenWithStory(0));
    playscene::UseGamePopupViews();
    RunFor(0.6);
    const auto* item =
        Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowTownStrongGuidePopup");
    ASSERT_TRUE(item);
    // Only for a player who sees the current scene and has entered none yet.
    story->scene->isSceneShown = false;
    // Each condition is broken alone and put back before the next, so every refusal has a single
    // cause and the final check passes with all of them met.
    EXPECT_FALSE(item->canShow()) << "the scene has not been drawn";
    story->scene->isSceneShown = true;
    story->next->entered = true;
    EXPECT_FALSE(item->canShow()) << "a scene was entered";
    story->next->entered = false;
    ASSERT_TRUE(item->canShow());
    int completed = 0;
    item->action([&completed] { ++completed; });
    RunFor(0.5);
    ASSERT_EQ(Corvane::Home::Popup::PopupManager::Instance().PopupCount(), 1);
    // A Ref turns false once its object is destroyed, which the last line of the test relies on; a
    // plain pointer would be left dangling.
    engine::Ref<engine::GameObject> copy = FindLoaded("StoryButtonCopy");
    ASSERT_TRUE(copy) << "the guide points at a copy of the button";
    const auto at = ArtCore::WorldSpace::Position(copy->GetTransform());
    const auto button = ArtCore::WorldSpace::Position(Find("StoryButton")->GetTransform());
    // The copy has to lie over the real button to within half a unit, so the player sees the
    // button itself highlighted.
    EXPECT_NEAR(at.x, button.x, 0.5);
    EXPECT_NEAR(at.y, button.y, 0.5);
    EXPECT_EQ(completed, 0) << "the flow waits for the guide";

    // The tap counter is static and keeps its value from test to test, so the difference is
    // checked and not the total.
    const int taps = OpenStory::storyTaps;
    // One press on the copy has to close the guide, complete the flow, mark the guide as finished
    // and pass the tap on to the story.
    press({at.x, at.y});
    RunFor(0.5);
    EXPECT_EQ(Corvane::Home::Popup::PopupManager::Instance().PopupCount(), 0);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Corvane::MainStory::StrongGuidePopupMainStory::IsGuideFinished());
    EXPECT_EQ(OpenStory::storyTaps, taps + 1) << "the tap reached the story button";
    EXPECT_FALSE(copy) << "the copy goes with the guide";
}

TEST_F(HomeBottomBarTest, ALevelRewardLandingOnThePlayButtonPopsItWithItsAct) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* proxy =
        Find("RewardProxy")->GetComponent<Corvane::Home::View::CommonReward::CommonRewardHomeProxyType1>();
    ASSERT_TRUE(proxy);
    auto* play = Find("PlayButton");
    auto* pop = play->GetComponent<Corvane::Home::View::PlayButtonAni>();
    ASSERT_TRUE(pop && pop->scriptGroup);
    // Both must refer to the same script group. That is why calling PlayAni below stands for a
    // reward landing, without having to fly one.
    EXPECT_EQ(proxy->rewardPropEndAsg.Get(), pop->scriptGroup.Get()) << "the proxy's prop landing is the pop";

    auto acts = std::dynamic_pointer_cast<playtest::ActLog>(ArtCore::IArtActService::Instance());
    ASSERT_TRUE(acts);
    // Drops the acts recorded while the home opened, so the single one counted at the end comes
    // from this pop.
    acts->acts.clear();
    pop->PlayAni();
    float widest = 0;
    // Twenty steps of 0.02 seconds cover 0.4 seconds. The small steps catch the peak, and the pop
    // has to be back at its normal size by the end of them.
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
