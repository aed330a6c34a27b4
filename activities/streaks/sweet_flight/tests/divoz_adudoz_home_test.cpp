/*
 * Drives the home icon's collect plugin and the main popup's claim check through real acts and the
 * saved record. A level end act is sent and waited for, then the saved flag, the plugin's count
 * and the acts sent in answer are compared with a table. The fixture supplies a config that can be
 * switched off in the middle of a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/streaks/props_carnival/tests/streak_fixture.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_home_plugins.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_popups.h"
#include "activities/streaks/sweet_flight/sweet_flight_data.h"
#include "modules/tile_acts/zur_tile_game_acts.h"

namespace streaktest {
namespace {

using ArtDivozAdudoz::Def::SFItemData;
using ZurActivityDivozAdudoz::DivozAdudozHomeIconCollectPlugin;
using ZurActivityDivozAdudoz::DivozAdudozShowMainPopupLogic;
using ZurActivityDivozAdudozInterface::Scheme;
using End = Zur::LevelEndType;

// A config with a fixed activity id and a switch, so that one test can cover both the enabled and
// the disabled event.
class OnConfig final : public ZurActivityDivozAdudozInterface::ZurActivityDivozAdudozInterfaceConfig {
public:
    bool on = true;
    std::int32_t ActivityId() const override { return 14; }
    bool Enabled() const override { return on; }
};

class DivozAdudozHomeTest : public StreakTest {
protected:
    DivozAdudozHomeTest() {
        config = engine::GameObject::Create("ModuleConfigs", Root())->AddComponent<OnConfig>();
        plugin = engine::GameObject::Create("ZurActivityDivozAdudoz", Root())
                     ->AddComponent<DivozAdudozHomeIconCollectPlugin>();
        // The frames run after both components are added, and the record must be ready before a
        // test sets keys through `Scheme`. The check is an EXPECT because a fatal assertion cannot
        // be used in a constructor.
        e.RunFrames(2);
        EXPECT_TRUE(Run(ZurActivityDivozAdudozInterface::Data()->WaitForReady()));
    }
    OnConfig* config = nullptr;
    DivozAdudozHomeIconCollectPlugin* plugin = nullptr;
};

// States 0, 1 and 2 are closed, in gaming and settling. The first row alone has all three
// conditions, enabled, state 1 and a passed level; the others break one of them each.
TEST_F(DivozAdudozHomeTest, OnlyAWinInGameQueuesAFlyIn) {
    struct Case {
        bool on;
        std::int32_t state;
        End end;
        bool hasCollect;
        std::int32_t number;
        std::size_t collectedActs;
    };
    const std::vector<Case> cases{
        {true, 1, End::Pass, true, 1, 1},  {true, 1, End::Fail, false, 0, 0},
        {true, 1, End::Quit, false, 0, 0}, {true, 2, End::Pass, false, 0, 0},
        {true, 0, End::Pass, false, 0, 0}, {false, 1, End::Pass, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "on " << c.on << " state " << c.state << " end " << static_cast<int>(c.end));
        config->on = c.on;
        Scheme().State.Set(nullptr, c.state);
        // A flight already due is what a win in game replaces and anything else leaves or clears.
        Scheme().HasCollect.Set(nullptr, false);
        // Recorded anew for each case and before the level end is sent, so the size counts this
        // case's acts alone.
        auto collected = Record("^zur_act_activity_collected$");
        ASSERT_TRUE(
            Run(Zur::IZurActService::GetInstance()->WaitForAct(Zur::ZurActTileLevelEnd{{}, c.end, {}})));
        EXPECT_EQ(Scheme().HasCollect.As(), c.hasCollect);
        EXPECT_EQ(plugin->GetCollectNumber(), c.number);
        EXPECT_EQ(collected->size(), c.collectedActs);
        // The next case starts without a pending flight.
        Scheme().State.Set(nullptr, 1);
        // The first row leaves a count of 1 and later rows expect 0. State 1 and an enabled config
        // are restored first, so that the failed level below is handled as one in game and clears
        // the count.
        config->on = true;
        ASSERT_TRUE(
            Run(Zur::IZurActService::GetInstance()->WaitForAct(Zur::ZurActTileLevelEnd{{}, End::Fail, {}})));
    }
}

TEST_F(DivozAdudozHomeTest, ALevelWonWhileInGameFliesOnceThenClearsItsCount) {
    Scheme().State.Set(nullptr, 1);
    ASSERT_TRUE(
        Run(Zur::IZurActService::GetInstance()->WaitForAct(Zur::ZurActTileLevelEnd{{}, End::Pass, {}})));
    ASSERT_EQ(plugin->GetCollectNumber(), 1);
    // No icon to fly to: nothing is shown and the count stays for the next showing.
    auto ended = Record("^act\\.vivud\\.oredaz\\.collect\\.anim\\.end$");
    // The recorder is already listening when `Play` runs, so an empty list means that no end act
    // was sent during it.
    ASSERT_TRUE(Run(plugin->Play(0, nullptr)));
    EXPECT_EQ(plugin->GetCollectNumber(), 1);
    EXPECT_TRUE(ended->empty());
}

// Both conditions are needed: type 1, the step that carries a reward, and the status "Available".
// The last row has the right status on a type 0 step and is still refused.
TEST_F(DivozAdudozHomeTest, AStepSendsItsClaimOnlyWhileItMayBeClaimed) {
    struct Case {
        std::int32_t type;
        const char* status;
        bool sent;
    };
    const std::vector<Case> cases{
        {1, "Available", true}, {1, "Claimed", false}, {1, "Unavailable", false}, {0, "Available", false}};
    for (const auto& c : cases) {
        auto claims = Record("^act\\.divoz\\.adudoz\\.on\\.reward\\.claimed$");
        SFItemData item;
        item.Id = 3;
        item.Type = c.type;
        item.RewardStatus = c.status;
        EXPECT_EQ(DivozAdudozShowMainPopupLogic::OnTaskClaim(item), c.sent) << c.status;
        // `OnTaskClaim` returns at once, so the act is looked for after two frames. The same wait
        // gives a wrongly sent claim time to show up in the refused cases.
        e.RunFrames(2);
        EXPECT_EQ(claims->size(), c.sent ? 1u : 0u) << c.status;
    }
}

}  // namespace
}  // namespace streaktest
