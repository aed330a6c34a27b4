/*
 * Runs the launch module with fake launch groups and checks what it sets up: registered apps, one
 * calculation service, and one child object per group under a common parent. The groups write
 * their start, end and destruction to a static trace, which shows that they run one after another
 * and that a relaunch tells the old ones first. The list of group types is static, so constructing
 * a module changes it for later launches too.
 */
#include "modules/app/launch/zur_launch_module.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "modules/app/calculate/zur_game_calculate_service.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/app/tests/app_support.h"
#include "modules/app/zur_app.h"

namespace apptest {
namespace {

using Basic::Launch::LaunchState;
using Zur::ZurLaunchModule;

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// The number makes each instantiation a component type of its own and marks its trace entries.
template <int N>
class GroupLaunch : public engine::Component, public Zur::IZurLaunch {
public:
    engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) override {
        Trace().push_back("launch " + std::to_string(N) + " under " + parent->GetGameObject()->Name());
        // If the groups ran side by side, the start of the second would land in the trace during
        // this frame, before the first one's end.
        co_yield engine::NextFrame;
        Trace().push_back("launched " + std::to_string(N));
    }
    engine::Routine OnZurWillZurDestroy() override {
        Trace().push_back("destroy " + std::to_string(N));
        co_return;
    }
};

class ZurLaunchModuleTest : public AppTest {
protected:
    // The trace is static, so entries of an earlier test would otherwise spoil the comparisons.
    ZurLaunchModuleTest() { Trace().clear(); }

    // Objects waiting for destruction are left out; they can still hang under the parent beside
    // their replacements.
    std::vector<std::string> Children() {
        std::vector<std::string> names;
        engine::GameObject* parent = Zur::ZurHelper::GetParent();
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
            if (!parent->Child(i)->DestroyPending()) names.push_back(parent->Child(i)->Name());
        return names;
    }
};

TEST_F(ZurLaunchModuleTest, LaunchRegistersTheAppsAndRunsTheGroupsOneAfterAnother) {
    ZurLaunchModule module(
        {Zur::ZurLaunchType::Of<GroupLaunch<1>>("First"), Zur::ZurLaunchType::Of<GroupLaunch<2>>("Second")});
    EXPECT_EQ(module.Uid(), "Zur");
    EXPECT_TRUE(module.RunOnMainThread());
    int finished = 0;
    ASSERT_TRUE(
        Run(module.DoLaunchCoroutine([&finished](Basic::Launch::ILaunchModule&, auto) { ++finished; })));
    EXPECT_EQ(module.State(), LaunchState::Success);
    EXPECT_EQ(finished, 1);

    EXPECT_NE(Zur::IZurApp<>::Find("zur.game.calculate.interface"), nullptr);
    EXPECT_NE(Zur::IZurApp<>::Find("zur.sdkzelt.interface"), nullptr);
    EXPECT_NE(Zur::IZurService::Get<ZurGameCalculateInterface::Gen::IZurGameCalculateService>(), nullptr);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"launch 1 under ZurParent", "launched 1",
                                                 "launch 2 under ZurParent", "launched 2"}));
    EXPECT_EQ(Children(), (std::vector<std::string>{"First", "Second"}));

    // A second launch keeps the one calculation service.
    ZurLaunchModule::RegisterApps();
    EXPECT_EQ(Root()->GetComponentsInChildren<ZurGameCalculate::ZurGameCalculateService>().size(), 1u);
}

TEST_F(ZurLaunchModuleTest, ReLaunchTellsEachGroupThenReplacesThem) {
    ZurLaunchModule module(
        {Zur::ZurLaunchType::Of<GroupLaunch<1>>("First"), Zur::ZurLaunchType::Of<GroupLaunch<2>>("Second")});
    ASSERT_TRUE(Run(module.DoLaunchCoroutine(nullptr)));
    // Drops the entries of the first launch, so the comparison covers the relaunch alone.
    Trace().clear();
    // A static call without a module, so the groups come from the type list that the constructor
    // above filled.
    ASSERT_TRUE(Run(ZurLaunchModule::ReLaunchZur()));
    // Both groups are told before either starts again; going group by group would put "launch 1"
    // ahead of "destroy 2".
    EXPECT_EQ(Trace(), (std::vector<std::string>{"destroy 1", "destroy 2", "launch 1 under ZurParent",
                                                 "launched 1", "launch 2 under ZurParent", "launched 2"}));
    e.RunFrames(1);
    EXPECT_EQ(Children(), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(ZurLaunchModuleTest, EachConstructionReplacesTheExtraTypes) {
    ZurLaunchModule first({Zur::ZurLaunchType::Of<GroupLaunch<1>>("First")});
    EXPECT_EQ(ZurLaunchModule::SubModuleTypes().size(), 1u);
    ZurLaunchModule second;
    EXPECT_TRUE(ZurLaunchModule::SubModuleTypes().empty());
    // The second module was built without groups, and its empty list replaced the one from the
    // first, so this launch succeeds and creates no children.
    ASSERT_TRUE(Run(second.DoLaunchCoroutine(nullptr)));
    EXPECT_EQ(second.State(), LaunchState::Success);
    EXPECT_TRUE(Children().empty());
}

}  // namespace
}  // namespace apptest
