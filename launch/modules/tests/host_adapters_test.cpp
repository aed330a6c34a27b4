/*
 * Checks how CoreProvider turns clicks, vibration requests, sound switch events and preference
 * reads into calls on shared services, and how ConfigInterceptor overrides one game configuration
 * value. Those services are reached through static instances, so the tests swap in recorders,
 * drive the adapter and then compare what was recorded. Haptics goes in during SetUp for each
 * fixture test, while Acts is installed only as long as the object lives. Anything registered on a
 * shared service has to be taken off again, or the next test would see it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/platform/qx_preferences.h"
#include "launch/framework/switches/application_switch.h"
#include "launch/modules/config_interceptor.h"
#include "launch/modules/core_provider.h"
#include "launch/modules/snap_package_url_controller.h"
#include "launch/modules/tests/modules_support.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/vibration_manager.h"

namespace modulestest {
namespace {

using Corvane::Launch::CoreProvider;
using Infrastructure::Vibration::VibrationManager;
using Infrastructure::Vibration::VibrationUtil;
using TileStory::ClickSource;

// Records the acts reported while it is installed.
class Acts final : public ArtCore::IArtActService {
public:
    // The previous service is read in the initializer list, before the body replaces it. Reading
    // it later would save this object as its own predecessor.
    Acts() : old_(Instance()) {
        // The deleter does nothing because the object lives on the test's stack. A normal
        // shared_ptr would try to delete it when the last reference goes.
        Instance(std::shared_ptr<IArtActService>(this, [](IArtActService*) {}));
    }
    // Puts back what was installed at construction, so nested instances must end in reverse order
    // of creation. A local variable gives that order by itself.
    ~Acts() override { Instance(old_); }
    using IArtActService::Act;
    void Act(const ArtCore::ContextPtr&, ArtCore::ActType type, const Logic::Object&,
             const ArtCore::ActSource&) override {
        acts.push_back(type);
    }
    std::shared_ptr<ArtCore::IArtActObserver> On(const std::vector<ArtCore::ActType>&) override {
        // No observer is offered: a caller that subscribes while this recorder is installed gets
        // null.
        return nullptr;
    }
    std::shared_ptr<ArtCore::IArtActObserver> On() override { return nullptr; }
    std::vector<ArtCore::ActType> acts;

private:
    std::shared_ptr<IArtActService> old_;
};

// Keeps each preset in call order and never clears the list, so a test compares the whole history
// since its start.
class Haptics final : public Infrastructure::Vibration::IVibrationExecutor {
public:
    void Init() override {}
    void PlayVibration(std::int32_t presetType) override { played.push_back(presetType); }
    std::vector<std::int32_t> played;
};

class HostAdaptersTest : public ModulesTest {
protected:
    void SetUp() override {
        ModulesTest::SetUp();
        VibrationManager::Instance().Init(true, "vibration", 4, 6);
        // The recorder is set after Init so that it is the last executor installed. The switch-off
        // test repeats the same pair in the same order.
        VibrationManager::Instance().SetExecutorForTests(haptics);
    }
    void TearDown() override {
        // The sound switch test registers a lambda that refers to a local vector. The bus is reset
        // here so that no later trigger can reach a vector that is gone.
        Basic::EventBus::EventBus::ResetForTests();
        ModulesTest::TearDown();
    }

    // googletest builds a new fixture object for each test, so the record starts empty each time.
    std::shared_ptr<Haptics> haptics = std::make_shared<Haptics>();
};

struct ClickCase {
    std::string name;
    ClickSource source;
    // The exact acts expected, in order. An empty list means the click must report nothing.
    std::vector<ArtCore::ActType> acts;
};

// googletest prints a parameter through this operator when a case fails. It is found because it
// shares the namespace of ClickCase.
std::ostream& operator<<(std::ostream& out, const ClickCase& c) {
    return out << c.name;
}

class ClickEffectTest : public HostAdaptersTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickEffectTest, ReportsTheClickAndPlaysTheWeakVibration) {
    // Must exist before the click, since only acts reported during its lifetime are recorded.
    Acts acts;
    CoreProvider provider;
    provider.PlayClickEffect(GetParam().source);
    EXPECT_EQ(acts.acts, GetParam().acts);
    EXPECT_EQ(haptics->played, (std::vector<std::int32_t>{VibrationUtil::GetWeakType()}));
}

// Entrance reports no act but still vibrates. The value 7 stands for a source without a case of
// its own and must end as a plain ButtonClick. The names become part of the test names, so they
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, ClickEffectTest,
    ::testing::Values(
        ClickCase{"Entrance", ClickSource::Entrance, {}},
        ClickCase{"ItemLockArea", ClickSource::ItemLockArea, {ArtCore::ActType::TileStoryActionClick}},
        ClickCase{"SceneItemBubble", ClickSource::SceneItemBubble, {ArtCore::ActType::TileStoryActionClick}},
        ClickCase{"Unknown", static_cast<ClickSource>(7), {ArtCore::ActType::ButtonClick}}),
    [](const auto& info) { return info.param.name; });

TEST_F(HostAdaptersTest, VibrationFollowsTheStrengthAndTheSwitch) {
    CoreProvider provider;
    provider.PlayVibration(true);
    provider.PlayVibration(false);
    EXPECT_EQ(haptics->played,
              (std::vector<std::int32_t>{VibrationUtil::GetStrongType(), VibrationUtil::GetWeakType()}));
    // Passing false turns vibration off. The two presets recorded above stay in the list, so a
    // size of 2 afterwards proves that the click added none.
    VibrationManager::Instance().Init(false, "vibration", 4, 6);
    VibrationManager::Instance().SetExecutorForTests(haptics);
    provider.PlayClickEffect(ClickSource::Entrance);
    EXPECT_EQ(haptics->played.size(), 2u) << "nothing plays while the vibration switch is off";
}

TEST_F(HostAdaptersTest, SoundSwitchListenersHearOnlyTheSoundSwitch) {
    using Basic::EventBus::EventBus;
    using Basic::EventBus::GenericEventParam;
    CoreProvider provider;
    std::vector<bool> heard;
    provider.AddSoundSwitchChangeEventLister([&heard](bool on) { heard.push_back(on); });
    // Three events must be ignored: another switch's key, a parameter of another type, and no
    // parameter at all. The listener shares its event with the other switches, so it has to check
    // the parameter's type and key before reading the value.
    EventBus::Trigger(
        Basic::EventBus::EventBusConst::ApplicationSwitchChange,
        GenericEventParam<std::string, bool>(Basic::Switches::ApplicationSwitchConst::MusicKey, false));
    EventBus::Trigger(Basic::EventBus::EventBusConst::ApplicationSwitchChange, GenericEventParam<int>(1));
    EventBus::Trigger(Basic::EventBus::EventBusConst::ApplicationSwitchChange);
    EXPECT_TRUE(heard.empty());
    EventBus::Trigger(
        Basic::EventBus::EventBusConst::ApplicationSwitchChange,
        GenericEventParam<std::string, bool>(Basic::Switches::ApplicationSwitchConst::SoundKey, false));
    EventBus::Trigger(
        Basic::EventBus::EventBusConst::ApplicationSwitchChange,
        GenericEventParam<std::string, bool>(Basic::Switches::ApplicationSwitchConst::SoundKey, true));
    // Both values arrive, in trigger order. The off value is passed on too, not only the change to
    // on.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(HostAdaptersTest, ForwardsPreferencesAndAnswersTheCompletionIcon) {
    CoreProvider provider;
    QxFramework::QxPreferences::SetInt("story_guide_step", 3);
    EXPECT_EQ(provider.GetInt("story_guide_step", 0), 3);
    // The key was never set, so the caller's default of 9 comes back.
    EXPECT_EQ(provider.GetInt("story_unknown", 9), 9);
    EXPECT_EQ(provider.GetCurLeveIndex(), 1) << "the level before the player state is loaded";
    // Counts the calls, because the expectations inside the callback would pass unnoticed if it
    // never ran. No frame is run before the count is checked, so the answer must come before
    // PrepareCompleteIcon returns.
    int answers = 0;
    provider.PrepareCompleteIcon("https://cdn/icon.png", [&answers](auto sprite, const std::string& url) {
        ++answers;
        EXPECT_EQ(sprite, nullptr);
        EXPECT_EQ(url, "https://cdn/icon.png");
    });
    EXPECT_EQ(answers, 1);
}

TEST_F(HostAdaptersTest, TheInterceptorSwitchesOnlyThePreGamePopupOff) {
    auto tables = Corvane::Config::CsvTableSource::Install();
    // Three heading rows come first: column names, types and dashes. Both switches are T in each
    // value column, so a false answer can only come from the interceptor.
    tables->SetTableText(
        "config_client_game",
        "Key,Value,U0_0,U1_0,U2_0,U0_2\nstring,string,string,string,string,string\n-,-,-,-,-,-\n"
        "minigame_pre_game_popup_switch,T,T,T,T,T\nminigame_switch,T,T,T,T,T\n");
    using Corvane::Config::ClientConfig;
    auto interceptor = std::make_shared<Corvane::Launch::ConfigInterceptor>();
    EXPECT_EQ(interceptor->GetPriority(), 99999);
    ClientConfig::RegisterGameConfigInterceptor(interceptor);
    // Each default is the opposite of the expected answer. False here cannot be the default true,
    // and the true on the next line cannot be the default false.
    EXPECT_FALSE(ClientConfig::GameBoolValue("minigame_pre_game_popup_switch", true));
    EXPECT_TRUE(ClientConfig::GameBoolValue("minigame_switch", false));
    // An empty optional means the interceptor has no opinion, which leaves the key to the table.
    EXPECT_FALSE(interceptor->GetConfigValue("minigame_switch").has_value());
    // Registration is static and would outlast this test. With the interceptor gone, the T in the
    // table shows again.
    ClientConfig::UnRegisterGameConfigInterceptor(interceptor);
    EXPECT_TRUE(ClientConfig::GameBoolValue("minigame_pre_game_popup_switch", false));
}

TEST(SnapPackageUrlControllerTest, ContentAddressesUseTheReleasePackages) {
    EXPECT_EQ(Corvane::Launch::SnapPackageUrlController::GetSnapPackageUrlType(), "release");
}

}  // namespace
}  // namespace modulestest
