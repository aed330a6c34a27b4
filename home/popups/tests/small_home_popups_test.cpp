// The next-level star popup's two ways out, and the settings popup's hidden export of the
// internal files, on their shipped view assets.
#include "home/popups/small_home_popups.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/pattern/type_name.h"
#include "core/platform/file_utils.h"
#include "engine/app_paths.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popups/home_popup_components.h"
#include "home/popups/home_setting_popup.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace {

using namespace Corvane::Home::Popup;
using Corvane::Home::PreGamePopupSource;

class ContentProvider final : public IPrefabPathProvider {
public:
    // The settings view is called HomeSettingsPopup, with an "s" that the class name lacks, so the
    // paths are spelled out and not built from the type name. Other types get nullopt.
    std::optional<std::string> GetPrefabPath(const std::type_info& type) override {
        const std::string name = core::ShortTypeName(type);
        if (name == "NextLevelPopup") return std::string("Home/Popup/NextLevelPopup.view");
        if (name == "HomeSettingPopup") return std::string("Home/Popup/HomeSettingsPopup.view");
        return std::nullopt;
    }
    bool IsAddressable(const std::type_info&) override { return true; }
};

// Runs the popups on their shipped views and gathers what they cause in `steps`: the callbacks a
// test passes in and the next-level event both append there, so a single list shows their order.
// Build type and file paths live in process-wide state, which the destructor resets.
class SmallPopupsTest : public levelmgrtest::LevelMgrTest {
protected:
    SmallPopupsTest() {
        RegisterHomePopupComponents();
        PopupManager::Instance().Init({std::make_shared<ContentProvider>()});
        PopupManager::Instance().SetTemplateLoader(
            [](const std::string& path, bool, engine::GameObject* parent) -> engine::GameObject* {
                const auto file = engine::AppPaths::ContentPath() /
                                  "Catalog/Packages/art.addressable.image/Assets/Prefab" / path;
                return engine::view::ViewAsset::Parse(corvane::testing::ReadFile(file), path)
                    ->Instantiate(parent);
            });
        // The bus outlives the fixture and holds a pointer to it, so the destructor must remove
        // the listener with the same event, object and method.
        Basic::EventBus::EventBus::AddListener(
            Corvane::Home::HomeViewShowNextLevelEvent,
            Basic::EventBus::EventCallback(this, &SmallPopupsTest::OnNextLevel));
    }
    ~SmallPopupsTest() override {
        Basic::EventBus::EventBus::RemoveListener(
            Corvane::Home::HomeViewShowNextLevelEvent,
            Basic::EventBus::EventCallback(this, &SmallPopupsTest::OnNextLevel));
        // The popups close while `steps` still exists, because callbacks given to them capture
        // this fixture. The frames let the closing finish before the remaining tweens are dropped.
        PopupManager::Instance().PopAll();
        engine.RunFrames(40);
        engine::tween::Tweens::Clear();
        QxFramework::FileUtils::ResetForTests();
        Basic::Infrastructure::InfrastructureConfigMgr::ResetForTests();
    }
    // Writes the source as a number, so a popup opened with PreGamePopupSource::home gives "next
    // level from 1". A null parameter or one of another type gives "next level from nothing" and
    // fails the comparison.
    void OnNextLevel(Basic::EventBus::EventParam* param) {
        auto* source = dynamic_cast<Basic::EventBus::GenericEventParam<PreGamePopupSource>*>(param);
        steps.push_back(std::string("next level from ") +
                        (source ? std::to_string(static_cast<int>(source->P1)) : "nothing"));
    }
    template <class T>
    T* Top() const {
        auto stack = PopupManager::Instance().Stack();
        return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
    }
    // The build settings of a build of that type ("debug" is a test build).
    static void UseBuildType(const std::string& type) {
        // Holds a config file with just the build type, and must live until Init below has read
        // it.
        corvane::testing::TempDir content("settings-content");
        corvane::testing::WriteFile(content.Path() / "BasicModuleConfig" / "InfrastructureConfig.json",
                                    "{\"ConfigType\": \"" + type + "\"}");
        // The content path is switched only around Init and then put back, because the popup views
        // are read from the shipped content.
        const auto shipped = engine::AppPaths::ContentPath();
        engine::AppPaths::SetContentPath(content.Path());
        // Reset comes before Init so that settings from an earlier load do not remain; Init then
        // reads the file while the path points at the temporary folder.
        Basic::Infrastructure::InfrastructureConfigMgr::ResetForTests();
        Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
        engine::AppPaths::SetContentPath(shipped);
    }
    // Finds a direct child of Panel by name and runs its click handler, whether or not the button
    // can be seen. A hidden button can be tapped this way too.
    static void Press(engine::Component* popup, const char* name) {
        auto* at = popup->GetGameObject()->FindChild("Panel")->FindChild(name);
        ASSERT_TRUE(at) << name;
        at->GetComponent<engine::ui::Button>()->onClick();
    }

    // Compared as a whole, so a wrong order, a missing step or a repeated one fails the test.
    std::vector<std::string> steps;
};

// `viaButton` picks the way out: the go-on button or the close button. `steps` lists the exact
// calls expected, in order.
struct NextLevelCase {
    const char* name;
    NextLevelPopupType type;
    bool viaButton;
    const char* title;
    std::vector<std::string> steps;
};
std::ostream& operator<<(std::ostream& out, const NextLevelCase& c) {
    return out << c.name;
}

class NextLevelTest : public SmallPopupsTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(NextLevelTest, TheButtonGoesOnBeforeAbortingTheRestTheCloseJustFinishes) {
    const NextLevelCase& c = GetParam();
    // Each callback leaves its own word in `steps`. The popup type decides whether the button
    // calls "continue" or sends the next-level event, which OnNextLevel records.
    NextLevelPopup::ShowNextLevelPopup([this] { steps.push_back("finished"); },
                                       [this] { steps.push_back("abort"); }, c.type,
                                       [this] { steps.push_back("continue"); }, PreGamePopupSource::home);
    engine.RunFrames(40);
    auto* popup = Top<NextLevelPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->title->GetText(), c.title);
    Press(popup, c.viaButton ? "GotoGameButton" : "CloseButton");
    // The popup is still closing here, so the tap reaches the same object; if it were acted on,
    // the steps would appear twice.
    Press(popup, c.viaButton ? "GotoGameButton" : "CloseButton");  // a second tap while it closes
    engine.RunFrames(40);
    EXPECT_EQ(steps, c.steps);
}

// Closing gives "finished" alone. The button goes on first and then aborts: by the event for
// FinishOneStory and HomeStarBarClick, by the "continue" callback for MainStoryTopStarClick. The
// two star clicks share one title.
INSTANTIATE_TEST_SUITE_P(Ways, NextLevelTest,
                         ::testing::Values(NextLevelCase{"StoryClosed",
                                                         NextLevelPopupType::FinishOneStory,
                                                         false,
                                                         "New story unlocked!",
                                                         {"finished"}},
                                           NextLevelCase{"StoryOn",
                                                         NextLevelPopupType::FinishOneStory,
                                                         true,
                                                         "New story unlocked!",
                                                         {"next level from 1", "abort"}},
                                           NextLevelCase{"StarBarOn",
                                                         NextLevelPopupType::HomeStarBarClick,
                                                         true,
                                                         "Earn More Stars",
                                                         {"next level from 1", "abort"}},
                                           NextLevelCase{"StoryStarOn",
                                                         NextLevelPopupType::MainStoryTopStarClick,
                                                         true,
                                                         "Earn More Stars",
                                                         {"continue", "abort"}},
                                           NextLevelCase{"StoryStarClosed",
                                                         NextLevelPopupType::MainStoryTopStarClick,
                                                         false,
                                                         "Earn More Stars",
                                                         {"finished"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallPopupsTest, TheFifthHiddenTapExportsTheInternalFilesWhenTheyLieApart) {
    corvane::testing::TempDir data("settings-data");
    corvane::testing::TempDir internal("settings-internal");
    engine::AppPaths::SetDataPath(data.Path());
    // Reset comes first, then the internal path is set; the other way round the reset could drop
    // the path just given.
    QxFramework::FileUtils::ResetForTests();
    QxFramework::FileUtils::SetInternalPersistentDataPathForTests(internal.Path().string());
    // One ordinary file and two that must stay behind: a key in a subfolder and a secret at the
    // top level, so the filter is tried at both depths.
    corvane::testing::WriteFile(internal.Path() / "store" / "state.bin", "state");
    corvane::testing::WriteFile(internal.Path() / "store" / "device.key", "key");
    corvane::testing::WriteFile(internal.Path() / "session_secret.json", "secret");

    PopupManager::Instance().Push<HomeSettingPopup>();
    engine.RunFrames(40);
    auto* popup = Top<HomeSettingPopup>();
    ASSERT_TRUE(popup);
    // Set after the popup has opened. The export still follows it, here and in the release test,
    // so the popup reads the build type later than its opening.
    UseBuildType("debug");
    // Four taps only count up; the folder must not exist until the fifth.
    for (int i = 0; i < 4; ++i) Press(popup, "ExportButton");
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "InternalTemp"));
    Press(popup, "ExportButton");
    // The copy keeps the subfolder: store/state.bin lands in InternalTemp/store/state.bin.
    EXPECT_EQ(corvane::testing::ReadFile(data.Path() / "InternalTemp" / "store" / "state.bin"), "state");
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "InternalTemp" / "store" / "device.key"))
        << "keys stay";
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "InternalTemp" / "session_secret.json"));
    EXPECT_EQ(popup->InternalTempCount(), 0) << "the count starts again";
}

TEST_F(SmallPopupsTest, AShippedBuildHasNoExport) {
    corvane::testing::TempDir data("settings-data");
    corvane::testing::TempDir internal("settings-internal");
    engine::AppPaths::SetDataPath(data.Path());
    QxFramework::FileUtils::ResetForTests();
    QxFramework::FileUtils::SetInternalPersistentDataPathForTests(internal.Path().string());
    corvane::testing::WriteFile(internal.Path() / "state.bin", "state");
    PopupManager::Instance().Push<HomeSettingPopup>();
    engine.RunFrames(40);
    auto* popup = Top<HomeSettingPopup>();
    ASSERT_TRUE(popup);
    UseBuildType("release");
    // One tap more than a test build needs. The count of 0 afterwards shows that taps are not
    // counted at all in this build: counting that restarted after the fifth would leave 1.
    for (int i = 0; i < 6; ++i) Press(popup, "ExportButton");
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "InternalTemp"));
    EXPECT_EQ(popup->InternalTempCount(), 0);
}

TEST_F(SmallPopupsTest, TheExportNeverCopiesItselfWhenTheDataFolderLiesInside) {
    corvane::testing::TempDir internal("settings-internal");
    // The data folder is inside the internal one, so the export target, persistent/InternalTemp,
    // lies within the very tree being copied.
    const auto data = internal.Path() / "persistent";
    engine::AppPaths::SetDataPath(data);
    QxFramework::FileUtils::ResetForTests();
    QxFramework::FileUtils::SetInternalPersistentDataPathForTests(internal.Path().string());
    corvane::testing::WriteFile(internal.Path() / "state.bin", "state");
    corvane::testing::WriteFile(data / "prefs.json", "prefs");
    PopupManager::Instance().Push<HomeSettingPopup>();
    engine.RunFrames(40);
    auto* popup = Top<HomeSettingPopup>();
    ASSERT_TRUE(popup);
    UseBuildType("debug");
    // Ten taps make two exports. The second starts with InternalTemp already in place, which is
    // when copying the target into itself would nest it one level deeper.
    for (int i = 0; i < 10; ++i) Press(popup, "ExportButton");
    EXPECT_EQ(corvane::testing::ReadFile(data / "InternalTemp" / "state.bin"), "state");
    // The rest of the data folder is still copied; only the export's own folder is left out.
    EXPECT_EQ(corvane::testing::ReadFile(data / "InternalTemp" / "persistent" / "prefs.json"), "prefs");
    EXPECT_FALSE(std::filesystem::exists(data / "InternalTemp" / "persistent" / "InternalTemp"));
}

TEST_F(SmallPopupsTest, TheExportCopiesNothingWhenTheFoldersAreOne) {
    corvane::testing::TempDir data("settings-data");
    engine::AppPaths::SetDataPath(data.Path());
    // No separate internal path is set after this reset, unlike in the tests above, so source and
    // data folder are the same and there is nothing to bring across.
    QxFramework::FileUtils::ResetForTests();
    PopupManager::Instance().Push<HomeSettingPopup>();
    engine.RunFrames(40);
    auto* popup = Top<HomeSettingPopup>();
    ASSERT_TRUE(popup);
    UseBuildType("debug");
    for (int i = 0; i < 5; ++i) Press(popup, "ExportButton");
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "InternalTemp"));
    // The taps are counted, but the count goes back to 0 only after a real export, so it stays at
    // 5.
    EXPECT_EQ(popup->InternalTempCount(), 5);
}

}  // namespace
