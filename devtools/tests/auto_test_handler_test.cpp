// The auto-test handler's steps on a packaged level: four taps of the chosen tile, the add-skill
// booster every third step, additions handed over first.
#include "devtools/bot/auto_test_handler.h"

#include <gtest/gtest.h>

#include "board/core/action_models.h"
#include "board/core/i_bag_service.h"
#include "core/platform/coroutine_util.h"
#include "devtools/tests/bot_fixture.h"
#include "engine/engine.h"

namespace autotesthandlertest {

using namespace devtoolstest;
using Corvane::GamePlayer::Data::ActionModels::TileActionList;
using Corvane::GamePlayer::Data::ActionModels::TileActionType;
using Corvane::LevelBot::AutoTestHandler;

// One test drives the handler from its first step to its third and checks each handed list; a
// handed list is what the handler passes to the callback given to BeginAutoTest.
TEST_F(BotTest, EveryThirdStepFiresTheSkillBoosterAndAdditionsComeFirst) {
    auto& game = StartLevel("T1", "6|1|100|6");
    QxFramework::CoroutineUtil::ResetForTests();
    engine::Engine engine;
    std::vector<TileActionList> handed;
    AutoTestHandler handler;
    handler.BeginAutoTest([&](const TileActionList& actions) { handed.push_back(actions); }, game);
    // The first step runs inside BeginAutoTest itself, so its list is there before the engine has
    // run a frame.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_FALSE(handed[0].empty()) << "the tap moved a tile";
    auto* bag = game.GetDataLocatorForAutoTest()
                    .LocateService<Corvane::GamePlayer::Data::IServices::Dori::IBagDataService>();
    EXPECT_EQ(bag->GetBagTilesCount(), 1) << "the three taps after the first are refused";
    // The next steps every half second of game time.
    engine.RunFrames(20, 1.0 / 60);
    // Twenty frames are a third of a second, short of the half-second wait. Forty more bring the
    // clock to one second, which is time for exactly two further steps: 1 + 2 = 3.
    EXPECT_EQ(handed.size(), 1u);
    engine.RunFrames(40, 1.0 / 60);
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(handler.ClickCount(), 3);
    auto has = [](const TileActionList& actions, TileActionType type) {
        return std::any_of(actions.begin(), actions.end(),
                           [&](const auto& a) { return a->GetActionType() == type; });
    };
    EXPECT_FALSE(has(handed[1], TileActionType::Prop));
    EXPECT_TRUE(has(handed[2], TileActionType::Prop)) << "step 3 fires booster 501";
    // Once an action of another type is seen in a list, a later AddTile in that same list fails;
    // the flag starts anew for each step.
    for (const auto& actions : handed) {
        bool otherSeen = false;
        for (const auto& action : actions) {
            if (action->GetActionType() != TileActionType::AddTile)
                otherSeen = true;
            else
                EXPECT_FALSE(otherSeen) << "an addition after another action";
        }
    }
}

}  // namespace autotesthandlertest
