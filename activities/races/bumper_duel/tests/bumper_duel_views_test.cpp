// The duel's screens on the packaged views of "art.pk.activity", opened through the package's
// openers under a boot and the content catalog, and pressed through the event system: the main
// popup's match and join, each "dualState", the result's flight into the bar and the tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/races/bumper_duel/art/art_pk_activity.h"
#include "activities/races/bumper_duel/bumper_duel_screens.h"
#include "bumper_duel_test_support.h"
#include "core/event_bus/event_bus.h"
#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/platform/coroutine_util.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "home/popup_stack/home_services.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/art_widget_components.h"
#include "ui_kit/widgets/world_space.h"

namespace dueltest {
namespace {

using ArtPKActivity::Art::ArtBumperPopup;
using ArtPKActivity::Art::ArtBumperResultPopup;
using ArtPKActivity::Art::ArtBumperTipPopup;
using ArtPKActivity::View::ArtBumperResultAnim;
using Helper = ActivityBumperDuel::BumperDuelArtHelper;

// Adds to the duel fixture what real views need: the boot, the component registrations, the
// content catalog and an event system. Views are found by type and their parts by object name, so
// renaming a part in the package breaks these tests.
class BumperDuelViewsTest : public BumperDuelTest {
protected:
    struct Script final : Corvane::Activities::IActivitySystemScript {
        std::shared_ptr<Corvane::Activities::ISystemBase> GetSystemBase() override { return system; }
        std::shared_ptr<BumperDuelSystem> system;
    };
    // The component types are registered before the catalog is loaded, so they are known when the
    // first view is built. The assets service is installed after the catalog is ready, because the
    // openers load through it.
    void SetUp() override {
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterArtWidgetComponents();
        ActivityBumperDuel::RegisterBumperDuelScreens();
        bool ready = false;
        // The loading advances as the engine runs, so starting it is not enough. The callback sets
        // the flag on an error as well, which ends the wait at once and leaves the error as the
        // reported failure.
        QxFramework::CoroutineUtil::StartCoroutine(
            Corvane::Assets::SnapAddressable::InitializeAsync([&ready](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                ready = true;
            }));
        ASSERT_TRUE(engine.RunUntil([&ready] { return ready; }, 600));
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    // Runs before the members and the base fixture are destroyed. The lookup is emptied first
    // because it points at the script member; assets and boot follow.
    void TearDown() override {
        Corvane::Activities::ActivityZurHelper::ClearSystems();
        ArtCore::IArtAssetsService::Instance(nullptr);
        Corvane::Assets::SnapAddressable::ResetForTests();
        Logic::Boot::ResetForTests();
    }
    void OpenShown() {
        Open();
        script.system = duel;
        Corvane::Activities::ActivityZurHelper::RegisterSystem(&script);
    }
    // Looks below the boot's host object, where the popups are placed. Null stands for no boot, no
    // host or no such view, so it also serves to prove that a popup has closed.
    template <class T>
    T* Shown() const {
        auto boot = Logic::Pb::IBoot::GetInstance();
        auto* host = boot ? boot->HostObject() : nullptr;
        return host ? host->GetComponentInChildren<T>(false) : nullptr;
    }
    // Gives up after a fixed limit and then reports the logged lines as failures, which show why
    // the view did not open. The result can still be null, so callers assert on it.
    template <class T>
    T* WaitFor() {
        engine.RunUntil([this] { return Shown<T>() != nullptr; }, 120);
        if (!Shown<T>())
            for (const auto& line : logged) ADD_FAILURE() << "logged: " << line.msg;
        return Shown<T>();
    }
    // Steps of a sixtieth of a second. The added half rounds to the nearest count, so 0.35 seconds
    // gives 21 steps even if the product falls just short of 21.
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Tick(1 / 60.0);
    }
    // Returns the first object with that name, hidden ones included, or null when there is none.
    static engine::GameObject* Under(engine::GameObject* root, const std::string& name) {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    static bool Shows(engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
    // The fallback text keeps a missing object or text component apart from a text that is empty.
    static std::string TextOf(engine::GameObject* root, const std::string& name) {
        auto* object = Under(root, name);
        auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : "(none)";
    }
    // A tap on the object's middle, as a finger gives it.
    void Tap(engine::GameObject* object) {
        // A failed assertion leaves just this function, so callers wrap the tap in
        // ASSERT_NO_FATAL_FAILURE to stop their own test as well.
        ASSERT_TRUE(Shows(object)) << (object ? object->Name() : std::string("nothing")) << " is not shown";
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        // Press and release come in separate frames, so that the event system handles the one
        // before the other.
        events->InjectPointerDown({at.x, at.y});
        engine.RunFrames(1);
        events->InjectPointerUp({at.x, at.y});
        engine.RunFrames(1);
    }
    // Tries the listed names on the first layer; a state that is not in the list comes back as a
    // question mark.
    static std::string StateOf(engine::anim::Animator* animator) {
        for (const char* name : {"Idle", "CanJoin", "Match", "MatchResult", "Active", "Finish", "Win", "Lost",
                                 "Show", "Claim", "OnCollect", "Quit"})
            if (animator->GetCurrentAnimatorStateInfo(0).IsName(name)) return name;
        return "?";
    }

    Script script;
    engine::ui::EventSystem* events = nullptr;
};

// Follows the popup from the press on start to the next level. The press does not join by itself:
// it plays the match, and the end of the match claims the join. The checks stand between the
// animation's changes of state, so a different clip length shifts them.
TEST_F(BumperDuelViewsTest, TheStartButtonPlaysTheMatchOnceThenJoinsAndPlayLeadsIntoTheNextLevel) {
    OpenShown();
    int finished = 0, nextLevel = 0;
    Basic::EventBus::EventCallback onNext([&nextLevel](Basic::EventBus::EventParam*) { ++nextLevel; });
    // The callback refers to a local counter, so it is removed at the end of the test.
    Basic::EventBus::EventBus::AddListener(Corvane::Home::HomeViewShowNextLevelEvent, onNext);
    Helper::StartPopup(true, [&finished] { ++finished; });
    auto* popup = WaitFor<ArtBumperPopup>();
    ASSERT_TRUE(popup) << "the main popup opened from the catalog";
    engine::GameObject* root = popup->GetGameObject();
    EXPECT_EQ(popup->DualState(), "CanJoin");
    EXPECT_EQ(TextOf(root, "Title"), "Zoruva Zidi");
    EXPECT_EQ(popup->StartReward(), "100_10");
    EXPECT_TRUE(duel->GetShowedJoinPopup());
    EXPECT_TRUE(Shows(Under(root, "StartButton")));
    EXPECT_FALSE(Shows(Under(root, "PlayButton")));
    EXPECT_TRUE(Shows(Under(root, "Time")));
    int matchEnds = 0;
    popup->OnMatchAnimationEnd().Add([&matchEnds](const auto&, const Logic::Object&) { ++matchEnds; });

    auto* animator = Under(root, "Panel")->GetComponent<engine::anim::Animator>();
    ASSERT_TRUE(animator);
    ASSERT_NO_FATAL_FAILURE(Tap(Under(root, "StartButton")));
    RunFor(0.1);
    EXPECT_EQ(StateOf(animator), "Match");
    ASSERT_NO_FATAL_FAILURE(Tap(Under(root, "StartButton")));  // a second press during the match
    EXPECT_EQ(duel->GetState(), ActivityState::CanJoin) << "joined only at the match's end";
    // A total of 0.45 seconds of running since the first press puts the panel in the match result;
    // the 0.3 seconds after that go past the end and into the join.
    RunFor(0.35);
    EXPECT_EQ(StateOf(animator), "MatchResult");
    RunFor(0.3);
    EXPECT_EQ(duel->GetState(), ActivityState::Active) << "the match's end joined";
    EXPECT_EQ(matchEnds, 1) << "one match for two presses";
    EXPECT_EQ(popup->DualState(), "CanJoin") << "the view shows the play button on its own";
    EXPECT_TRUE(Shows(Under(root, "PlayButton")));
    EXPECT_FALSE(Shows(Under(root, "StartButton")));
    EXPECT_EQ(popup->CountdownTime(), 30 * 60) << "the personal window";
    EXPECT_EQ(finished, 0);

    // Play has to do three things: announce the next level, let the home flow go on, and close the
    // popup.
    ASSERT_NO_FATAL_FAILURE(Tap(Under(root, "PlayButton")));
    RunFor(0.1);
    EXPECT_EQ(nextLevel, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Shown<ArtBumperPopup>(), nullptr) << "closed";
    Basic::EventBus::EventBus::RemoveListener(Corvane::Home::HomeViewShowNextLevelEvent, onNext);
}

TEST_F(BumperDuelViewsTest, AStartWithoutAJoinRewardOrWithoutARunningLoopDoesNotJoin) {
    // No join reward: the match plays, the duel stays joinable and the popup stays.
    rewards = {RewardRow(2, 1, 1, "100_150"), RewardRow(3, 1, 2, "100_30")};
    OpenShown();
    int finished = 0;
    Helper::StartPopup(true, [&finished] { ++finished; });
    auto* popup = WaitFor<ArtBumperPopup>();
    ASSERT_TRUE(popup);
    ASSERT_NO_FATAL_FAILURE(Tap(Under(popup->GetGameObject(), "StartButton")));
    // Longer than the 0.75 seconds in which the match leads to a join in the test above.
    RunFor(1);
    EXPECT_EQ(duel->GetState(), ActivityState::CanJoin);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Shown<ArtBumperPopup>(), popup);
    ASSERT_NO_FATAL_FAILURE(Tap(Under(popup->GetGameObject(), "CloseButton")));
    RunFor(0.1);
    EXPECT_EQ(finished, 1);

    // The loop ended while the popup was open: the start closes it and the flow goes on.
    rewards = {RewardRow(1, 0, 0, "100_10"), RewardRow(2, 1, 1, "100_150")};
    Open();
    // Open made a new duel. The script is still registered and just has to hand out the new one.
    script.system = duel;
    Helper::StartPopup(true, [&finished] { ++finished; });
    popup = WaitFor<ArtBumperPopup>();
    ASSERT_TRUE(popup);
    // One minute past the loop's end. Nobody has joined, so there is no personal window to keep
    // the duel running.
    SetNow(At(10, 1));
    GrandTickTimer::Instance().TimerTick();
    ASSERT_FALSE(ActivityBumperDuel::BumperDuelDataHelper::IsBumperDuelEnable());
    ASSERT_NO_FATAL_FAILURE(Tap(Under(popup->GetGameObject(), "StartButton")));
    RunFor(0.1);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Shown<ArtBumperPopup>(), nullptr);
    EXPECT_NE(duel->GetState(), ActivityState::Active);
}

// Writes the state straight into the popup's data, so the view is tested apart from the duel,
// which stays joinable throughout. An unknown or empty state is expected to hide the listed
// objects and play nothing.
TEST_F(BumperDuelViewsTest, EachDuelStateShowsItsObjectsAndPlaysItsAnimation) {
    OpenShown();
    int finished = 0;
    Helper::StartPopup(false, [&finished] { ++finished; });
    auto* popup = WaitFor<ArtBumperPopup>();
    ASSERT_TRUE(popup);
    engine::GameObject* root = popup->GetGameObject();
    auto* animator = Under(root, "Panel")->GetComponent<engine::anim::Animator>();
    struct Case {
        std::string state;
        std::vector<std::string> shown;
        std::string first, after;
    };
    // Objects missing from a case's own list must be hidden, so the full list is checked in each
    // case.
    const std::vector<std::string> all{"StartButton", "PlayButton", "ClaimButton",
                                       "Time",        "WinKing",    "LostKing"};
    // The two finish states first play a shared animation and go on to win or lost after a pause;
    // the others stay where they are. The 0.6 seconds below outlast that pause.
    const std::vector<Case> cases{{"CanJoin", {"StartButton", "Time"}, "CanJoin", "CanJoin"},
                                  {"Activity", {"PlayButton", "Time"}, "Active", "Active"},
                                  {"FinishWin", {"ClaimButton", "WinKing"}, "Finish", "Win"},
                                  {"FinishLost", {"ClaimButton", "LostKing"}, "Finish", "Lost"},
                                  {"", {}, "Idle", "Idle"}};
    for (const auto& c : cases) {
        // Each case from the resting state, so that an empty state shows it plays nothing.
        animator->Play("Idle");
        engine.RunFrames(1);
        popup->Scheme().dualState.Set(nullptr, *popup->Data(), Logic::Object(c.state));
        engine.RunFrames(2);
        for (const auto& name : all) {
            const bool want = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
            EXPECT_EQ(Shows(Under(root, name)), want) << name << " in '" << c.state << "'";
        }
        EXPECT_EQ(StateOf(animator), c.first) << c.state;
        RunFor(0.6);
        EXPECT_EQ(StateOf(animator), c.after) << c.state << " after the finish pause";
    }
    // The close button ends the popup's work.
    ASSERT_NO_FATAL_FAILURE(Tap(Under(root, "CloseButton")));
    RunFor(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Shown<ArtBumperPopup>(), nullptr);
}

TEST_F(BumperDuelViewsTest, TheResultFliesItsPointsIntoTheBarAndClosesOnceHoweverItEnds) {
    // Three ways for the result to end: the items reach the bar, they are destroyed in flight, or
    // the whole popup is destroyed before a press. The callback lets the level flow go on, so it
    // has to come exactly once in each of them.
    enum class End { AllArrive, LostOnTheWay, TakenDown };
    OpenShown();
    ASSERT_TRUE(duel->ClaimJoinReward());
    for (const End end : {End::AllArrive, End::LostOnTheWay, End::TakenDown}) {
        duel->UpdateByLevelBegin();
        duel->UpdateByLevelPass();
        // Read before the popup opens, as the value its left score must start from. The rounds add
        // up in one duel, 30 points each, so they start from 0, 30 and 60.
        const auto group = ActivityBumperDuel::BumperDuelDataHelper::GetDuelGroup(true, false);
        ASSERT_TRUE(group);
        int closed = 0;
        Helper::StartResult([&closed] { ++closed; });
        auto* result = WaitFor<ArtBumperResultPopup>();
        ASSERT_TRUE(result) << static_cast<int>(end);
        engine::GameObject* root = result->GetGameObject();
        // This reference turns false when the object is destroyed, while the plain pointer could
        // no longer be used to ask.
        const engine::Ref<engine::GameObject> alive(root);
        auto* anim = root->GetComponentInChildren<ArtBumperResultAnim>();
        ASSERT_TRUE(anim);
        EXPECT_EQ(result->CollectNum(), 30);
        EXPECT_EQ(TextOf(root, "DescTitle"), "First-Try!");
        EXPECT_EQ(TextOf(root, "LeftScore"), std::to_string(group->SelfItem.LastScore));
        EXPECT_FALSE(Shows(Under(root, "ClaimButton"))) << "no claim before the show";
        RunFor(0.5);
        EXPECT_FALSE(Shows(Under(root, "ClaimButton"))) << "the show runs after the pause";
        RunFor(0.5);
        if (end == End::TakenDown) {
            // Nobody has pressed claim at this point, so the callback must come from the popup's
            // removal.
            engine::Object::Destroy(root);
        } else {
            std::vector<std::string> heard;
            result->OnClickClaimButton().Add(
                [&heard](const auto&, const Logic::Object&) { heard.push_back("claim"); });
            ASSERT_NO_FATAL_FAILURE(Tap(Under(root, "ClaimButton")));
            EXPECT_EQ(heard, std::vector<std::string>{"claim"}) << "reported before the items fly";
            EXPECT_FALSE(Shows(Under(root, "ClaimButton"))) << "hidden from the press on";
            if (end == End::LostOnTheWay) {
                // Just long enough for the items to be on their way. Names that are not found are
                // skipped, so items that already landed or do not exist do no harm.
                RunFor(0.05);
                for (int i = 0; i < 30; ++i)
                    if (auto* item = Under(root, "FlyItem" + std::to_string(i)))
                        engine::Object::Destroy(item);
            }
        }
        // Stops at the first callback and gives up after 600 frames, so a callback that never
        // comes fails the test instead of hanging it.
        for (int i = 0; i < 600 && closed == 0; ++i) engine.RunFrames(1);
        EXPECT_EQ(closed, 1) << static_cast<int>(end);
        if (end == End::AllArrive) {
            EXPECT_EQ(anim->Collected(), 30);
        }
        // More time after the callback, to let the popup go and to catch a second call.
        RunFor(0.5);
        EXPECT_FALSE(alive) << static_cast<int>(end) << ": the popup closed itself";
        EXPECT_EQ(closed, 1) << static_cast<int>(end) << ": once";
    }
}

TEST_F(BumperDuelViewsTest, TheTipShowsTheAttemptAndItsPointsOverThePlayScreenThenGoes) {
    OpenShown();
    ASSERT_TRUE(duel->ClaimJoinReward());
    duel->UpdateByLevelBegin();
    // The tip goes under the object it is given, not under the boot's host, so the test makes a
    // screen with its own canvas and searches there.
    auto* screen = engine::ui::RectTransform::Create("PlayView");
    screen->GetGameObject()->AddComponent<engine::ui::Canvas>();
    int finished = 0;
    Helper::StartTip(screen, [&finished] { ++finished; });
    engine.RunUntil([screen] { return screen->GetGameObject()->GetComponentInChildren<ArtBumperTipPopup>(); },
                    30);
    auto* tip = screen->GetGameObject()->GetComponentInChildren<ArtBumperTipPopup>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->GetGameObject()->Parent(), screen->GetGameObject()) << "on the play screen";
    EXPECT_EQ(TextOf(tip->GetGameObject(), "Title"), "1st Try");
    EXPECT_EQ(TextOf(tip->GetGameObject(), "Subheading"), "Reward: <sprite=11> 30");
    const engine::Ref<engine::GameObject> alive(tip->GetGameObject());
    // The tip is due to finish after 0.1 + 1.5 = 1.6 seconds; the checks at 1.4 and 1.8 lie on
    // either side of that.
    RunFor(1.4);
    EXPECT_EQ(finished, 0) << "still showing";
    RunFor(0.4);
    EXPECT_EQ(finished, 1) << "0.1 s and its 1.5 s show";
    RunFor(0.1);
    EXPECT_FALSE(alive) << "and gone";

    // The screen was created by this test and does not go with the tip.
    engine::Object::Destroy(screen->GetGameObject());
}

}  // namespace
}  // namespace dueltest
