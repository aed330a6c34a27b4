/*
 * Checks when the remain plugin's first step offers the race's cups as something the player stands
 * to lose. Each case sets the switch, the level's progress and the cup count, passes the progress
 * in through Calculate, and only then runs ArtRemainStepFirst, whose callback delivers the items.
 * One item is expected when the switch is on, the progress has reached the limit and there are
 * cups; otherwise the list is empty.
 */
#include "activities/races/space_race/space_race_remain_plugin.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace {

using ActivitySpaceRace::ZurActivitySpaceRacePlugin;

// The switch and the limit can be set per case, while the second step stays off throughout.
struct Remain final : ZurActivitySpaceRacePlugin::RemainConfig {
    bool FirstStepSwitch() const override { return first; }
    bool SecondStepSwitch() const override { return false; }
    std::int32_t ProgressLimit() const override { return limit; }
    bool first = true;
    std::int32_t limit = 50;
};

TEST(SpaceRaceRemainPlugin, TheCupsAreAtStakeOnlyPastTheProgressLimitWithTheFirstStepOn) {
    engine::Engine engine;
    RuvelCoroutine::ResetForTests();
    struct Case {
        const char* name;
        bool first;
        std::int32_t progress;
        std::int32_t cups;
        std::size_t items;
    };
    // The limit itself counts: with a limit of 50, progress 50 gives an item and 49 gives none.
    // The last two cases are well past it at 90, so only the switch or the missing cups can empty
    // the list.
    const std::vector<Case> cases{{"past the limit", true, 60, 2, 1},
                                  {"at the limit", true, 50, 1, 1},
                                  {"below the limit", true, 49, 2, 0},
                                  {"first step off", false, 90, 2, 0},
                                  {"no cups", true, 90, 0, 0}};
    for (const auto& c : cases) {
        auto* plugin = engine::GameObject::Create("remain")->AddComponent<ZurActivitySpaceRacePlugin>();
        Remain remain;
        remain.first = c.first;
        // Hands out the address of a local, which works because the plugin is asked only within
        // this pass of the loop.
        plugin->remainConfig = [&remain] { return &remain; };
        plugin->currency = [] { return std::make_pair(400009, 152009); };
        plugin->collectNum = [&c](const auto&) { return c.cups; };
        ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase context;
        context.Progress = c.progress;
        plugin->Calculate(context);
        // The optional tells a callback that did not run from one that ran with an empty list.
        std::optional<std::vector<ArtRemain::Item>> answer;
        // Runs the routine to its end here, waiting for at most one second.
        RuvelCoroutine::WaitBlockForSeconds(
            plugin->ArtRemainStepFirst(
                [&answer](std::exception_ptr, std::vector<ArtRemain::Item> items) { answer = items; },
                nullptr),
            1, nullptr);
        ASSERT_TRUE(answer) << c.name << ": the callback ran";
        ASSERT_EQ(answer->size(), c.items) << c.name;
        if (c.items) {
            // The currency pair is split over the item: its first number becomes Type and its
            // second becomes Name.
            EXPECT_EQ(answer->front().Type, 400009);
            EXPECT_EQ(answer->front().Name, 152009);
        }
        EXPECT_EQ(plugin->GetStepFirstPriority(), 20);
    }
    RuvelCoroutine::ResetForTests();
}

}  // namespace
