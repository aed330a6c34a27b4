// The weekly contest's rank tip on the shipped home scene: due only with the contest's tab on
// and a move into or out of the top three, shown over the leaderboard tab's mark, closed by
// itself or by a tab switch, the flow going on either way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activities/core/weekly_contest_icon_helper.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/text.h"
#include "home/bubbles/text_bubble.h"
#include "home/bubbles/text_bubble_popup.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "launch/scene/tests/home_scene_support.h"
#include "teams/views/team_tab_mark_leaderboard.h"
#include "ui_kit/scroll/ui_section_bar.h"
#include "ui_kit/scroll/ui_section_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using ArtTile::ArtBubble::Bubble::TextBubblePopup;
using Corvane::Activities::WeeklyContest::WeeklyContestIconHelper;

// Drives the ShowWeeklyContestTips flow item with a fake contest service whose answers are plain
// fields the tests set. The fixture installs the fake in WeeklyContestIconHelper, looks up the
// flow item, checks canShow and runs its action with a callback that counts completions. The
// bubble appears under a mark placed on the leaderboard tab, and the tests end it by its timer, by
// a tab switch or by destroying the mark. Two counters tell the outcomes apart: completed for the
// flow going on, resets for the tip's rank being recorded.
class ContestDouble final : public Corvane::Activities::WeeklyContest::IWeeklyContestIconService {
public:
    bool GetWeeklyContestTabSwitch() override { return tab; }
    bool NeedShowUpTip() override { return up; }
    bool NeedShowDownTip() override { return down; }
    std::string GetShowTipString() override { return "You moved up to 2nd place!"; }
    void ResetLastTipRank() override { ++resets; }

    bool tab = true;
    bool up = true;
    bool down = false;
    int resets = 0;
};

class HomeWeeklyTipTest : public ::testing::Test,
                          protected homescene::HeadlessScreen,
                          public homescene::HomeSceneHarness {
protected:
    // The contest member is initialised before this body runs, so it can be installed here. The
    // helper's service outlives the fixture, hence the reset to null in the destructor.
    HomeWeeklyTipTest() : HomeSceneHarness(ownEngine) { WeeklyContestIconHelper::SetService(contest); }
    ~HomeWeeklyTipTest() override { WeeklyContestIconHelper::SetService(nullptr); }

    const Corvane::FlowChance::FlowChanceManager::FlowItem* Item() const {
        return Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowWeeklyContestTips");
    }
    Corvane::UI::UiSectionButton* Tab(const std::string& tag) const {
        auto* sections = Find("Sections")->GetComponent<Corvane::UI::UiSectionManager>();
        for (auto* button : sections->SectionButtons())
            if (button->GetSectionTag() == tag) return button;
        return nullptr;
    }
    // The mark the team tabs will put on the leaderboard tab.
    Teams::TeamTabMarkLeaderboard* PlaceMark() {
        auto* tab = Tab("leaderboard");
        // An ASSERT cannot be used in a function that returns a value, so this records the failure
        // and hands back null.
        EXPECT_TRUE(tab);
        if (!tab) return nullptr;
        auto* object = engine::GameObject::Create("LeaderboardMark", tab->GetGameObject());
        auto* mark = object->AddComponent<Teams::TeamTabMarkLeaderboard>();
        mark->Init();
        return mark;
    }
    // Runs the item's action as the flow would. The 0.3 s spent here count towards the bubble's
    // three seconds, so later waits in the tests add to them.
    void StartTip() {
        const auto* item = Item();
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->canShow());
        item->action([this] { ++completed; });
        RunFor(0.3);
    }
    static std::string TextOf(TextBubblePopup* bubble) {
        auto* body = bubble ? bubble->bubble.Get() : nullptr;
        return body && body->showText ? body->showText->GetText() : "<none>";
    }
    void TapTab(const std::string& tag) {
        auto* tab = Tab(tag);
        ASSERT_TRUE(tab) << tag;
        const auto at = ArtCore::WorldSpace::Position(tab->GetTransform());
        press({at.x, at.y});
    }

    std::shared_ptr<ContestDouble> contest = std::make_shared<ContestDouble>();
    int completed = 0;
};

TEST_F(HomeWeeklyTipTest, TheTipIsDueOnlyWithTheTabOnAndAMoveIntoOrOutOfTheTopThree) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    struct Case {
        bool tab, up, down, due;
    };
    // The rule is the tab switch and either move: the first two rows are due by one move each, the
    // third has no move, and the fourth has both moves but the tab off.
    for (const Case c : {Case{true, true, false, true}, Case{true, false, true, true},
                         Case{true, false, false, false}, Case{false, true, true, false}}) {
        contest->tab = c.tab;
        contest->up = c.up;
        contest->down = c.down;
        EXPECT_EQ(Item()->canShow(), c.due) << c.tab << c.up << c.down;
    }
    WeeklyContestIconHelper::SetService(nullptr);
    EXPECT_FALSE(Item()->canShow()) << "the stand-in's contest is not running";
}

TEST_F(HomeWeeklyTipTest, TheTipShowsOverTheLeaderboardTabAndClosesItselfAfterThreeSeconds) {
    UseCatalog();
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* mark = PlaceMark();
    ASSERT_NO_FATAL_FAILURE(StartTip());
    // A Ref turns false once its object is destroyed, which the last check relies on; a raw
    // pointer could not tell.
    engine::Ref<TextBubblePopup> bubble = mark->GetGameObject()->GetComponentInChildren<TextBubblePopup>();
    ASSERT_TRUE(bubble) << "the bubble hangs under the mark";
    EXPECT_TRUE(bubble->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(TextOf(bubble.Get()), "You moved up to 2nd place!");
    // With StartTip's 0.3 s this reaches 2.8 s, just short of the limit; the next 0.5 s pass it at
    // 3.3 s.
    RunFor(2.5);
    EXPECT_EQ(completed, 0) << "the flow waits while the tip shows";
    EXPECT_EQ(contest->resets, 0);
    RunFor(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(contest->resets, 1) << "the tip's rank is recorded once it closes";
    EXPECT_FALSE(bubble) << "destroyed";
}

TEST_F(HomeWeeklyTipTest, SwitchingTabsClosesTheTipAtOnce) {
    UseCatalog();
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    PlaceMark();
    ASSERT_NO_FATAL_FAILURE(StartTip());
    auto* shown =
        Teams::TeamTabMarkLeaderboard::Instance()->GetGameObject()->GetComponentInChildren<TextBubblePopup>();
    ASSERT_TRUE(shown);
    engine::Ref<TextBubblePopup> bubble = shown;
    TapTab("shop");
    RunFor(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(bubble);
    // Runs well past the three seconds, so a second completion from the timer would show up in the
    // count.
    RunFor(4);
    EXPECT_EQ(completed, 1) << "the timer finds nothing left to close";
    EXPECT_EQ(contest->resets, 1);
}

TEST_F(HomeWeeklyTipTest, ATipDestroyedWithItsTabStillLetsTheFlowGoOn) {
    UseCatalog();
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* mark = PlaceMark();
    ASSERT_NO_FATAL_FAILURE(StartTip());
    engine::GameObject::Destroy(mark->GetGameObject());
    RunFor(0.1);
    // Destroying the mark does not complete the flow by itself. At about 0.4 s it still waits, and
    // the completion arrives once the three seconds have passed.
    EXPECT_EQ(completed, 0);
    RunFor(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(HomeWeeklyTipTest, WithoutTheLeaderboardMarkTheTipCompletesAtOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    ASSERT_NO_FATAL_FAILURE(StartTip());
    // PlaceMark was not called, so there is nowhere to hang a bubble and the action completes
    // within StartTip's 0.3 s.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(contest->resets, 0) << "no tip was shown";
}

}  // namespace
