// The vibration manager: the switch it follows, its patterns and its delayed calls.
#include "ui_kit/audio/vibration_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/event_bus/event_bus.h"
#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/platform/haptics.h"
#include "engine/time.h"

namespace {

using engine::HapticEvent;
using Infrastructure::Vibration::VibrationManager;
using Infrastructure::Vibration::VibrationUtil;

// The settings key handed to Init. Switch events with another key must leave the manager as it is.
constexpr const char* Key = "setting_vibration_init_status";

// Sends the change as a key and value pair. The tests read the new state straight after, without
// running a frame.
void Switch(const std::string& key, bool on) {
    Basic::EventBus::EventBus::Trigger(Basic::EventBus::EventBusConst::ApplicationSwitchChange,
                                       Basic::EventBus::GenericEventParam<std::string, bool>(key, on));
}

class VibrationManagerTest : public ::testing::Test {
protected:
    // The manager, the preset types and the coroutines outlive a single test, so they are reset on
    // both sides of it. The preset types go back to -1, which the first test checks before Init.
    VibrationManagerTest() {
        QxFramework::CoroutineUtil::ResetForTests();
        VibrationManager::ResetForTests();
        VibrationUtil::SetDefaultPresetType(-1, -1);
        engine::Haptics::SetService(haptics);
    }
    ~VibrationManagerTest() override {
        VibrationManager::ResetForTests();
        VibrationUtil::SetDefaultPresetType(-1, -1);
        QxFramework::CoroutineUtil::ResetForTests();
        engine::Haptics::SetService(nullptr);
    }
    VibrationManager& manager() { return VibrationManager::Instance(); }

    engine::Engine engine;
    std::shared_ptr<engine::ScriptedHapticsService> haptics =
        std::make_shared<engine::ScriptedHapticsService>();
};

TEST_F(VibrationManagerTest, FollowsItsOwnSwitchOnly) {
    EXPECT_EQ(VibrationUtil::GetWeakType(), -1);
    // The arguments are the initial switch state, the key to follow, and the weak and strong
    // preset types.
    manager().Init(false, Key, 4, 7);
    EXPECT_EQ(VibrationUtil::GetWeakType(), 4);
    EXPECT_EQ(VibrationUtil::GetStrongType(), 7);
    manager().PlayVibration(4, 0);
    manager().PlayVibration(4, 0.3f);
    // Gives the delayed call time to play, so an empty list shows it was dropped when asked for
    // and not merely late.
    engine.RunFrames(30);
    EXPECT_TRUE(haptics->Played().empty());

    Switch(Key, true);
    Switch("setting_sound_init_status", false);
    EXPECT_TRUE(manager().IsVibrationOn());
    // Type 9 is played as an emphasis with its own amplitude and frequency, while type 4 goes
    // through as a preset. With no delay both are played within the call, before a frame runs.
    manager().PlayVibration(9, 0);
    manager().PlayVibration(4, 0);
    ASSERT_EQ(haptics->Played().size(), 2u);
    EXPECT_EQ(haptics->Played()[0].kind, HapticEvent::Kind::Emphasis);
    EXPECT_FLOAT_EQ(haptics->Played()[0].amplitude, 0.45f);
    EXPECT_FLOAT_EQ(haptics->Played()[0].frequency, 0.95f);
    EXPECT_EQ(haptics->Played()[1].kind, HapticEvent::Kind::Preset);
    EXPECT_EQ(haptics->Played()[1].preset, 4);
}

// The two calls start six frames apart and each is timed from its own start, within one and a half
// frames. Switching off afterwards cancels neither.
TEST_F(VibrationManagerTest, DelayedCallsEachPlayAfterTheirOwnDelayEvenIfTheSwitchTurnsOff) {
    manager().Init(true, Key, 4, 7);
    manager().PlayVibration(5, 0.3f);
    const double first = engine::Time::GameTime();
    engine.RunFrames(6);
    manager().PlayVibration(6, 0.3f);
    const double second = engine::Time::GameTime();
    Switch(Key, false);
    engine.RunFrames(40);
    ASSERT_EQ(haptics->Played().size(), 2u) << "the switch is looked at only when asked";
    EXPECT_EQ(haptics->Played()[0].preset, 5);
    EXPECT_NEAR(haptics->Played()[0].gameTime - first, 0.3, 1.5 / 60);
    EXPECT_EQ(haptics->Played()[1].preset, 6);
    EXPECT_NEAR(haptics->Played()[1].gameTime - second, 0.3, 1.5 / 60);
}

}  // namespace
