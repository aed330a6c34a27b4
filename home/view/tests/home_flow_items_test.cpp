// The home flow's story, guide and contest items as the story and contest stand-ins leave them,
// and the settings button of the home page.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "core/pattern/type_name.h"
#include "engine/app_paths.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popups/home_popup_components.h"
#include "home/popups/home_setting_popup.h"
#include "home/view/home_flow_popups.h"
#include "home/view/home_view_home_show.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "testing/files.h"

namespace {

using namespace Corvane::Home::View;
using Corvane::FlowChance::FlowChanceManager;
using Corvane::Home::Popup::PopupManager;

// Runs single home flow items by name, outside a flow, with the story and the contest closed, and
// presses the settings button of a page that is not started. For each item the tests ask its
// condition and then run its action anyway, because the state may change between the two: an
// action with nothing to show still has to complete, or the flow waiting on it would stop there.
// The items are registered when the fixture is built and reset when it goes.
class SettingsProvider final : public Corvane::Home::Popup::IPrefabPathProvider {
public:
    std::optional<std::string> GetPrefabPath(const std::type_info& type) override {
        if (core::ShortTypeName(type) == "HomeSettingPopup")
            return std::string("Home/Popup/HomeSettingsPopup.view");
        return std::nullopt;
    }
    bool IsAddressable(const std::type_info&) override { return true; }
};

class HomeFlowItemsTest : public levelmgrtest::LevelMgrTest {
protected:
    HomeFlowItemsTest() { HomeFlowPopups::RegisterFlowItems(); }
    // Popups are popped and given frames to close before the tweens are cleared, so nothing of one
    // test runs on into the next.
    ~HomeFlowItemsTest() override {
        PopupManager::Instance().PopAll();
        engine.RunFrames(40);
        engine::tween::Tweens::Clear();
        HomeFlowPopups::ResetForTests();
    }
    // Runs the item's action and counts its completions.
    int Run(const char* name) {
        // A name that is not registered fails the test and returns -1, which matches no expected
        // count. EXPECT is used because GoogleTest's ASSERT macros need a function returning void.
        const auto* item = FlowChanceManager::Instance().FindFlowItem(name);
        EXPECT_TRUE(item) << name;
        if (!item) return -1;
        EXPECT_TRUE(item->needInteract);
        int completed = 0;
        // Completions within the 40 frames below are counted, so an action that completes twice
        // gives 2 and fails as well.
        item->action([&completed] { ++completed; });
        engine.RunFrames(40);
        return completed;
    }
    bool CanShow(const char* name) {
        const auto* item = FlowChanceManager::Instance().FindFlowItem(name);
        // An unregistered item reads as not due, the same as a closed one; Run is the helper that
        // tells them apart.
        return item && item->canShow();
    }
};

TEST_F(HomeFlowItemsTest, TheMainStoryRewardWithoutAPendingBonusCompletesAtOnce) {
    EXPECT_FALSE(CanShow("ShowMainStoryReward"));
    EXPECT_EQ(Run("ShowMainStoryReward"), 1) << "claimed elsewhere since the flow asked";
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
}

TEST_F(HomeFlowItemsTest, TheStoryGuideNeedsItsTypeAndAnOpenStory) {
    EXPECT_FALSE(CanShow("ShowTownStrongGuidePopup")) << "type 0 switches it off";
    SetClientValues({{"story_home_guide_type", "1"}});
    EXPECT_FALSE(CanShow("ShowTownStrongGuidePopup")) << "the story stand-in is closed";
    // Run in spite of the closed condition: the completion comes once and no popup is left behind.
    EXPECT_EQ(Run("ShowTownStrongGuidePopup"), 1);
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
}

TEST_F(HomeFlowItemsTest, TheWeeklyContestTipIsNeverDueWithoutTheContest) {
    EXPECT_FALSE(CanShow("ShowWeeklyContestTips"));
    EXPECT_EQ(Run("ShowWeeklyContestTips"), 1);
}

TEST_F(HomeFlowItemsTest, TheSettingsButtonOpensTheSettingsPopupWithoutASettingsTab) {
    Corvane::Home::Popup::RegisterHomePopupComponents();
    PopupManager::Instance().Init({std::make_shared<SettingsProvider>()});
    PopupManager::Instance().SetTemplateLoader([](const std::string& path, bool,
                                                  engine::GameObject* parent) -> engine::GameObject* {
        const auto file =
            engine::AppPaths::ContentPath() / "Catalog/Packages/art.addressable.image/Assets/Prefab" / path;
        return engine::view::ViewAsset::Parse(corvane::testing::ReadFile(file), path)->Instantiate(parent);
    });
    auto* page = engine::GameObject::Create("HomeView");
    page->SetActive(false);  // the page itself does not start here
    // Called directly, since the click handler has to work without the page's own start having
    // run.
    page->AddComponent<HomeView_HomeShow>()->OnSettingButtonClick();
    engine.RunFrames(40);
    auto stack = PopupManager::Instance().Stack();
    // Asserted before back() is used, which is undefined on an empty vector.
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_TRUE(dynamic_cast<Corvane::Home::Popup::HomeSettingPopup*>(stack.back()));
}

}  // namespace
