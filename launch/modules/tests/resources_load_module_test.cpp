/*
 * Runs the resource loading module with nothing to load and checks that it still succeeds and
 * calls back exactly once. The callback may come frames after the routine has ended, so the test
 * runs frames until it is counted.
 */
#include <gtest/gtest.h>

#include "core/platform/coroutine_util.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/content/content_catalogs.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/loading/tile_path_helper.h"
#include "launch/modules/resources_load_launch_module.h"
#include "launch/modules/tests/modules_support.h"

namespace {

class ResourcesLoadModuleTest : public modulestest::ModulesTest {
protected:
    void TearDown() override {
        // The asset helpers are cleared first, while the engine and its paths still stand; the
        // base teardown then resets those.
        Corvane::Assets::TilePathHelper::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        RuvelCoroutine::ResetForTests();
        ModulesTest::TearDown();
    }
};

// Nothing to load from: the asset manager still calls back, so the launch goes on.
TEST_F(ResourcesLoadModuleTest, SucceedsOnceTheAssetManagerCallsBackEvenAfterFailedLoads) {
    AddRecorder();
    Corvane::Launch::ResourcesLoadLaunchModule module({});
    Run(module);
    ASSERT_TRUE(RunUntil([&] { return Calls(module) > 0; }));
    // Three more frames give a second callback the chance to arrive, so a count of 1 means once.
    engine.RunFrames(3);
    EXPECT_EQ(Calls(module), 1);
    EXPECT_EQ(module.State(), Basic::Launch::LaunchState::Success);
    bool logged = false;
    for (const auto& line : lines)
        logged = logged || line.msg.find("LoadAssetsManager common atlas") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
