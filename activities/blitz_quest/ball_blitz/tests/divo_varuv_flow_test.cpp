// The ball blitz's popup-flow entries on the race: when each may show, what each clears before
// its popup, the join rewards granted in the entry's own turn, and `complete` called once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/blitz_quest/ball_blitz/divo_varuv_flow_plugins.h"
#include "activities/blitz_quest/ball_blitz/tests/blitz_fixture.h"
#include "engine/content/content_catalogs.h"
#include "home/animations/art_activity_collect.h"
#include "home/animations/home_animation_components.h"
#include "ui_kit/views/art_anchor_view.h"

namespace {

using namespace blitztest;
using namespace ZurActivityDivoVaruv;
using ZurActivityDivoVaruvInterface::Scheme;

// Adds the popup-flow entries to the module, so Entries has to come after Launch; before it,
// module is null.
class BlitzFlowTest : public BlitzTest {
protected:
    void Entries() {
        start = module->AddComponent<StartPopupFlowChancePlugin>();
        join = module->AddComponent<JoinRewardPopupFlowChancePlugin>();
        progress = module->AddComponent<ProgressPopupFlowChancePlugin>();
        finished = module->AddComponent<ProgressEndPopupFlowChancePlugin>();
        reward = module->AddComponent<RewardPopupFlowChancePlugin>();
        e.RunFrames(1);
    }
    // Runs the entry's popup; answers how often `complete` came.
    int Show(DivoVaruvFlowChancePlugin* entry) {
        // Held by shared pointer because the callback may outlive this call when the wait below
        // runs out.
        auto completed = std::make_shared<int>(0);
        entry->Show([completed] { ++*completed; });
        // Waits at most 600 frames for the first completion, then runs 30 more so that a second,
        // unwanted call is counted too. A result of 1 therefore means exactly once within that
        // time, and 0 means the popup never reported back.
        for (int i = 0; i < 600 && *completed == 0; ++i) e.RunFrames(1);
        e.RunFrames(30);
        return *completed;
    }

    StartPopupFlowChancePlugin* start = nullptr;
    JoinRewardPopupFlowChancePlugin* join = nullptr;
    ProgressPopupFlowChancePlugin* progress = nullptr;
    ProgressEndPopupFlowChancePlugin* finished = nullptr;
    RewardPopupFlowChancePlugin* reward = nullptr;
};

TEST_F(BlitzFlowTest, TheStartPopupIsOfferedOncePerRunAndNeverToAJoinedPlayer) {
    Launch();
    Entries();
    EXPECT_TRUE(start->CanShow());
    EXPECT_EQ(Show(start), 1) << "a popup that cannot open still lets the flow go on";
    EXPECT_FALSE(start->CanShow()) << "once per run";
    // Sets the flag again before the win, so that the refusal below comes from having joined and
    // not from the popup having been shown already.
    logic->NeedColdStartShowStartPage = true;
    Play(End::Pass);
    EXPECT_FALSE(start->CanShow()) << "joined";
}

TEST_F(BlitzFlowTest, JoinRewardsAreGrantedAsTheFlagClearsThenShownOneAfterAnother) {
    // The two rows ending in 0, 0 are paid on joining. The row ending in 1, 1 is there to prove
    // that other rows stay out of the grant.
    config->items = {
        {1, "join", "100_5", 41, 0, 0}, {2, "join2", "200_1", 41, 0, 0}, {3, "first", "100_50", 41, 1, 1}};
    Launch();
    Entries();
    Play(End::Pass);
    ASSERT_TRUE(join->CanShow());
    // Drops the reports made by launch and win, so the two counted below come from the grants
    // alone.
    TakeReports();
    // Called directly and not through the helper, which would run frames and hide whether the
    // grant happened inside the call.
    join->Show([] {});
    // Granted in the same turn, before any popup has had a frame.
    EXPECT_EQ(host->claimed, (std::vector<std::pair<std::string, std::string>>{{"100_5", "ball_blitz"},
                                                                               {"200_1", "ball_blitz"}}));
    EXPECT_FALSE(Scheme().JoinRewardNeedShowFlow.As());
    // The popups, unlike the grants, need frames: both have opened, in row order, after five.
    e.RunFrames(5);
    EXPECT_EQ(host->rewardPopups, (std::vector<std::string>{"100_5", "200_1"}));
    EXPECT_EQ(Count(TakeReports(), "zur_act_activity_task_get_reward"), 2u);
    EXPECT_FALSE(join->CanShow());
}

TEST_F(BlitzFlowTest, WithoutTheHostTheJoinRewardWaitsAndWithoutJoinRowsNothingIsPaid) {
    config->items = {{1, "join", "100_5", 41, 0, 0}};
    Launch();
    Entries();
    Play(End::Pass);
    // Takes the reward host away after the win has set the join flag. The member host dangles from
    // here until it is assigned again below.
    engine::Object::Destroy(host);
    e.RunFrames(1);
    // The flow is still let go on, once, though nothing could be granted; a missing callback here
    // would block the entries behind it.
    EXPECT_EQ(Show(join), 1);
    EXPECT_TRUE(Scheme().JoinRewardNeedShowFlow.As()) << "kept for a turn with the host";
    EXPECT_TRUE(Logged("no host API"));

    // Replaces the rows while the flag is still set from the first half, leaving no join row to
    // pay. The entry then clears the flag with nothing claimed, so it does not come back each
    // turn.
    config->items = {{3, "first", "100_50", 41, 1, 1}};
    host = module->AddComponent<streaktest::FakeTileTemp>();
    e.RunFrames(1);
    EXPECT_EQ(Show(join), 1);
    EXPECT_FALSE(Scheme().JoinRewardNeedShowFlow.As());
    EXPECT_TRUE(host->claimed.empty());
    EXPECT_TRUE(host->rewardPopups.empty());
}

TEST_F(BlitzFlowTest, ProgressAndFinishedEntriesClearTheSameFlag) {
    Launch();
    Entries();
    EXPECT_FALSE(progress->CanShow());
    EXPECT_FALSE(finished->CanShow());
    Play(End::Pass);
    ASSERT_TRUE(progress->CanShow());
    EXPECT_FALSE(finished->CanShow()) << "the race runs";
    EXPECT_EQ(Show(progress), 1);
    EXPECT_FALSE(Scheme().NeedShowFlow.As());
    // Raised again by hand, since showing the progress popup has just cleared it; otherwise the
    // check after the finished popup would prove nothing.
    Scheme().NeedShowFlow.Set(nullptr, true);
    // Two hours in milliseconds, which passes the loop's default end one hour after the start.
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(2 * 3600 * 1000);
    ASSERT_TRUE(finished->CanShow()) << "joined and past its end";
    EXPECT_EQ(Show(finished), 1);
    EXPECT_FALSE(Scheme().NeedShowFlow.As());
    EXPECT_TRUE(finished->CanShow()) << "no flag of its own: it waits for the race's end";
}

TEST_F(BlitzFlowTest, TheMilestoneEntryShowsOnlyForAReachedMilestone) {
    // A plain win brings one ball here, so with a first requirement of 2 the first win leaves the
    // milestone in progress and the second reaches it.
    Launch({2, 20, 30});
    Entries();
    EXPECT_FALSE(reward->CanShow()) << "not joined: no milestones";
    Play(End::Pass);
    EXPECT_FALSE(reward->CanShow()) << "only the one in progress";
    Play(End::Pass);
    ASSERT_TRUE(reward->CanShow()) << "the first is reached";
    EXPECT_EQ(Show(reward), 1);
    // The reward string is that of task 1 in MakeLoop, claimed once and under the event's source
    // name.
    EXPECT_EQ(host->claimed, (std::vector<std::pair<std::string, std::string>>{{"100_10", "ball_blitz"}}));
    EXPECT_FALSE(reward->CanShow()) << "paid once";
}

TEST_F(BlitzFlowTest, AFlyInWithoutItsTargetClearsItsCountsAndEndsAtOnce) {
    Launch();
    Play(End::Pass);
    Play(End::Pass);
    ASSERT_EQ(plugin->GetCollectNumber(), 2);
    EXPECT_FLOAT_EQ(plugin->Interval(), 0.15f) << "no icon yet";
    // Load has to end normally even though the view cannot be loaded; the failure shows in the log
    // and in the null view.
    ASSERT_TRUE(Run(plugin->Load(nullptr)));
    EXPECT_EQ(plugin->CollectView(), nullptr) << "no catalog here";
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const corvane::testing::LoggedLine& line) {
        return line.fatal &&
               line.msg.find("DivoVaruvHomeIconCollectPlugin load failed: ") != std::string::npos;
    }));
    // Even with no view, Play must call back once and reset the count. Were the count kept,
    // whoever waits for the balls to land would wait for a flight that never comes.
    int finished = 0;
    ASSERT_TRUE(Run(plugin->Play(0, [&finished] { ++finished; })));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(plugin->GetCollectNumber(), 0) << "nothing left for the entrance to wait on";
}

// The balls fly in the home screen's shared collect view, opened from the shipped catalog: under
// the icon while they fly, back under the plug-in afterwards.
TEST_F(BlitzFlowTest, TheFlyInIsTheSharedCollectViewOnTheIcon) {
    Corvane::Home::Animations::RegisterHomeAnimationComponents();
    auto catalog = engine::catalog::ContentCatalogs::InitializeAsync();
    // Initialisation needs frames to advance; the limit turns a hang into a failed assertion.
    for (int i = 0; i < 600 && !catalog.IsDone(); ++i) e.RunFrames(1);
    ASSERT_TRUE(catalog.IsDone());
    Launch();
    Play(End::Pass);
    Play(End::Pass);
    ASSERT_EQ(plugin->GetCollectNumber(), 2);
    // Created without a parent, so it lies outside the fixture's root and is destroyed by hand at
    // the end. The anchor key is how the plug-in finds it as the flight's target.
    auto* icon = engine::GameObject::Create("DivoVaruvIcon", nullptr);
    icon->AddComponent<ArtCore::ArtAnchorView>()->SetAnchorKey(
        static_cast<int>(ArtConst::ArtAnchorType::ActivityIconDivoVaruv));

    ASSERT_TRUE(Run(plugin->Load(nullptr)));
    auto* view = plugin->CollectView();
    ASSERT_TRUE(view) << "the shared collect view loaded";
    EXPECT_EQ(view->GetGameObject()->Name(), "DivoVaruvCollect");
    EXPECT_EQ(view->CurrencyId(), 400016);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf()) << "hidden until a play";
    // The parent the view must return to after each flight. It is recorded before the first play,
    // since a flight moves the view under the icon.
    engine::GameObject* home = view->GetGameObject()->Parent();
    ASSERT_EQ(home, plugin->GetGameObject());

    // Plays the fly-in to its end; answers whether the view showed on the icon meanwhile.
    auto fly = [&](int& finished) {
        bool onTheIcon = false;
        auto done = std::make_shared<bool>(false);
        // The lambda captures nothing and takes its state as parameters, because parameters are
        // moved into the coroutine's frame. Captures would stay in the temporary closure, which is
        // gone before the routine resumes.
        RuvelCoroutine::StartCoroutine(
            [](engine::Routine routine, std::shared_ptr<bool> ended) -> engine::Routine {
                // Resumes only when the whole play has ended, so the flag marks the end of the
                // routine and not merely the finish callback.
                co_yield std::move(routine);
                *ended = true;
            }(plugin->Play(0, [&finished] { ++finished; }), done));
        for (int i = 0; i < 900 && !*done; ++i) {
            e.RunFrames(1);
            // Parent and active state are tested in the same frame: being moved under the icon
            // while hidden does not count as shown.
            if (view->GetGameObject()->Parent() == icon && view->GetGameObject()->ActiveSelf())
                onTheIcon = true;
        }
        EXPECT_TRUE(*done);
        return onTheIcon;
    };
    struct Flight {
        const char* name;
        std::function<void()> win;
        std::int32_t count;
        const char* normal;
        const char* doubled;
        bool hasDouble;
        const char* lastShown;  // the count text once the balls are in
    };
    auto* bus = Zur::IZurActService::GetInstance();
    // The rows run in order and depend on each other. The first adds no win, because the two wins
    // before the load are still counted; the second expects 12 and not 14, because the first
    // flight emptied the count.
    const std::vector<Flight> flights{
        {"two plain wins", [] {}, 2, "+2", "+0", false, "+2"},
        {"a hard win under the double buff",
         [&] {
             ASSERT_TRUE(Run(bus->WaitForAct(Zur::ZurActTileLevelClick{{1, Zur::LevelType::Hard}})));
             // The buff is switched on between the click and the end of the level, so it is in
             // force when the win is counted: 6 balls become 12, with "+6" as the plain text and
             // "+12" as the doubled one.
             plugin->SetDoubleBuffState(true);
             ASSERT_TRUE(
                 Run(bus->WaitForAct(Zur::ZurActTileLevelEnd{{1, Zur::LevelType::Hard}, End::Pass, {}})));
         },
         12, "+6", "+12", true, "+12"},
    };
    for (const auto& flight : flights) {
        flight.win();
        int finished = 0;
        EXPECT_TRUE(fly(finished)) << flight.name;
        EXPECT_EQ(finished, 1) << flight.name;
        EXPECT_EQ(plugin->LastFlight().CollectCount, flight.count) << flight.name;
        EXPECT_EQ(plugin->LastFlight().CollectNormalString, flight.normal) << flight.name;
        EXPECT_EQ(plugin->LastFlight().CollectDoubleString, flight.doubled) << flight.name;
        EXPECT_EQ(plugin->LastFlight().HasDouble, flight.hasDouble) << flight.name;
        ASSERT_FALSE(view->collectCountTexts.empty());
        // The text left after landing is the doubled amount when there is one, and otherwise the
        // plain amount.
        EXPECT_EQ(view->collectCountTexts.front()->GetText(), flight.lastShown) << flight.name;
        EXPECT_EQ(plugin->GetCollectNumber(), 0) << flight.name;
        EXPECT_FALSE(view->GetGameObject()->ActiveSelf()) << flight.name;
        EXPECT_EQ(view->GetGameObject()->Parent(), home) << flight.name << ": back where it was loaded";
    }
    engine::Object::Destroy(icon);
    // The catalogs are static state too. Left loaded, they would break the test that expects the
    // collect view's load to fail without a catalog.
    engine::catalog::ContentCatalogs::ResetForTests();
}

}  // namespace
