/*
 * Runs the switch manager against real preferences kept in a temporary folder. Each test hands a
 * map of switches over through Init, changes or reads them by name, and compares three views of
 * the result: the manager's answer, the integer in the preferences and the pairs the event bus
 * delivered to `events`. The fixture sets the data path, forgets the process state, and subscribes
 * before it calls Init. Calling Fresh() in the middle of a test stands for a restart, so what is
 * still known afterwards was read back from storage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/platform/preferences.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Basic::EventBus::EventBus;
using Basic::EventBus::EventParam;
using Basic::EventBus::GenericEventParam;
using Basic::Switches::ApplicationSwitch;
using Basic::Switches::ApplicationSwitchManager;
using Basic::Switches::ApplicationSwitchMap;
using Basic::Switches::IApplicationSwitchsProvider;
using QxFramework::QxPreferences;
namespace Keys = Basic::Switches::ApplicationSwitchConst;

class Provider : public IApplicationSwitchsProvider {
public:
    explicit Provider(ApplicationSwitchMap switches) : switches_(std::move(switches)) {}
    // Returns a copy, so one provider could serve several Init calls with the same switches.
    ApplicationSwitchMap ProvideSwitches() override { return switches_; }

private:
    ApplicationSwitchMap switches_;
};

// The defaults are mixed on purpose, on for music and vibration and off for sound, so a manager
// that answered the same for every name would fail.
ApplicationSwitchMap GameSwitches() {
    ApplicationSwitchMap map;
    map.emplace(Keys::MusicKey, ApplicationSwitch(Keys::MusicKey, true));
    map.emplace(Keys::SoundKey, ApplicationSwitch(Keys::SoundKey, false));
    map.emplace(Keys::VibrationKey, ApplicationSwitch(Keys::VibrationKey, true));
    return map;
}

class ApplicationSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppPaths::SetDataPath(dir_.Path());
        Fresh();
        EventBus::ResetForTests();
        EventBus::AddListener(Basic::EventBus::EventBusConst::ApplicationSwitchChange,
                              Basic::EventBus::EventCallback([this](EventParam* p) {
                                  // A change announced with other parameter types gives null here
                                  // and fails the test before P1 or P2 is read.
                                  auto* change = dynamic_cast<GenericEventParam<std::string, bool>*>(p);
                                  ASSERT_NE(change, nullptr);
                                  events.emplace_back(change->P1, change->P2);
                              }));
        Provider provider(GameSwitches());
        mgr().Init(provider);
    }
    void TearDown() override {
        // The listener captured `this`, so it has to leave the bus before the fixture is
        // destroyed.
        EventBus::ResetForTests();
        Fresh();
        engine::AppPaths::SetDataPath({});
    }
    // As a new process would start: nothing loaded, nothing made.
    static void Fresh() {
        ApplicationSwitchManager::ResetForTests();
        QxPreferences::SetPlatformApiForTests(nullptr);
        engine::Preferences::ResetForTests();
    }
    static ApplicationSwitchManager& mgr() { return ApplicationSwitchManager::Instance(); }

    corvane::testing::TempDir dir_{"switch"};
    std::vector<std::pair<std::string, bool>> events;
};

TEST_F(ApplicationSwitchTest, FreshInstallReadsDefaultsAndEachChangeIsStoredAndAnnounced) {
    EXPECT_TRUE(mgr().IsSwitchOn(Keys::MusicKey));
    EXPECT_FALSE(mgr().IsSwitchOn(Keys::SoundKey));
    EXPECT_TRUE(mgr().IsSwitchOn(Keys::VibrationKey));

    mgr().SetSwitch(Keys::MusicKey, false);
    EXPECT_FALSE(mgr().IsSwitchOn(Keys::MusicKey));
    // The fallback -7 is neither 0 nor 1, so a value that was never stored cannot pass for a
    // stored "off".
    EXPECT_EQ(QxPreferences::GetInt(Keys::MusicKey, -7), 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(std::string(Keys::MusicKey), false));

    mgr().SetSwitch(Keys::SoundKey, true);
    EXPECT_TRUE(mgr().IsSwitchOn(Keys::SoundKey));
    EXPECT_EQ(QxPreferences::GetInt(Keys::SoundKey, -7), 1);
    // Setting the value it already has still stores and announces it.
    mgr().SetSwitch(Keys::SoundKey, true);
    EXPECT_EQ(events.size(), 3u);
    // Vibration was read above but never set: reading a default must not write it to the
    // preferences.
    EXPECT_FALSE(QxPreferences::HasKey(Keys::VibrationKey));

    // The choice outlives the process.
    Fresh();
    Provider provider(GameSwitches());
    mgr().Init(provider);
    // Both answers are the opposite of the defaults that were just provided again, so the stored
    // value wins over the default.
    EXPECT_FALSE(mgr().IsSwitchOn(Keys::MusicKey));
    EXPECT_TRUE(mgr().IsSwitchOn(Keys::SoundKey));
}

TEST_F(ApplicationSwitchTest, OnlyAStoredOneReadsAsOn) {
    const std::vector<std::pair<int, bool>> cases{
        {1, true}, {0, false}, {2, false}, {-1, false}, {11, false}};
    for (auto [stored, on] : cases) {
        SCOPED_TRACE(stored);
        // Writes past the manager and without a new Init, so the manager has to look at the
        // preferences on each read. A stored 2 turns music off although its default is on, because
        // the default counts only while nothing is stored.
        QxPreferences::SetInt(Keys::MusicKey, stored);  // default on
        QxPreferences::SetInt(Keys::SoundKey, stored);  // default off
        EXPECT_EQ(mgr().IsSwitchOn(Keys::MusicKey), on);
        EXPECT_EQ(mgr().IsSwitchOn(Keys::SoundKey), on);
    }
}

TEST_F(ApplicationSwitchTest, UnregisteredNameIsOffAndCannotBeSet) {
    EXPECT_FALSE(mgr().IsSwitchOn("setting_unknown"));
    mgr().SetSwitch("setting_unknown", true);
    EXPECT_FALSE(QxPreferences::HasKey("setting_unknown"));
    EXPECT_FALSE(mgr().IsSwitchOn("setting_unknown"));
    EXPECT_TRUE(events.empty());

    // A later Init replaces the switches: names it does not provide are gone.
    ApplicationSwitchMap onlySound;
    onlySound.emplace(Keys::SoundKey, ApplicationSwitch(Keys::SoundKey, true));
    Provider provider(std::move(onlySound));
    mgr().Init(provider);
    // Music was known from the Init in SetUp; after the second Init, setting it must neither store
    // nor announce anything.
    mgr().SetSwitch(Keys::MusicKey, true);
    EXPECT_FALSE(mgr().IsSwitchOn(Keys::MusicKey));
    EXPECT_FALSE(QxPreferences::HasKey(Keys::MusicKey));
    EXPECT_TRUE(mgr().IsSwitchOn(Keys::SoundKey));
    EXPECT_TRUE(events.empty());
}

TEST_F(ApplicationSwitchTest, SwitchNameAndPreferenceKeyMayDiffer) {
    ApplicationSwitchMap named;
    // The map key is the name callers use and the event carries, while the name inside the switch
    // is the key it is stored under.
    named.emplace("music", ApplicationSwitch(Keys::MusicKey, true));
    Provider provider(std::move(named));
    mgr().Init(provider);
    mgr().SetSwitch("music", false);
    EXPECT_EQ(QxPreferences::GetInt(Keys::MusicKey, -7), 0);
    EXPECT_FALSE(QxPreferences::HasKey("music"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(std::string("music"), false));
}

}  // namespace
