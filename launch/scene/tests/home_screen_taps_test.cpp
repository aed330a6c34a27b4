// Taps of a new player on the shipped home scene, through the event system: the tabs of sections
// without a page yet and the refill of lives without the coins for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popups/refill_lives_popup.h"
#include "launch/scene/tests/home_scene_support.h"
#include "state/store/user_asset.h"
#include "ui_kit/scroll/ui_section_manager.h"

namespace {

using Corvane::Home::Popup::NoMoreSpacePopup;
using Corvane::Home::Popup::PopupManager;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;

// The tests open the home scene, let it run, tap an object and then compare selection, positions,
// popups and coins with what they were before. TapOn presses at the world position of the object,
// so a tap reaches its target by place and not by a direct call. Bases are built in the order
// listed, so HeadlessScreen is complete before HomeSceneHarness is given ownEngine.
class HomeScreenTapsTest : public ::testing::Test,
                           protected homescene::HeadlessScreen,
                           public homescene::HomeSceneHarness {
protected:
    HomeScreenTapsTest() : HomeSceneHarness(ownEngine) {}
    // The popup stack is shared by the whole process. It is emptied here because the destructor
    // body runs before the base classes, and with them the harness, are destroyed.
    ~HomeScreenTapsTest() override { PopupManager::Instance().PopAll(); }

    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void TapOn(engine::GameObject* object) {
        ASSERT_TRUE(object);
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        press({at.x, at.y});
    }
    Corvane::UI::UiSectionManager* Sections() {
        auto* sections = Find("Sections");
        return sections ? sections->GetComponent<Corvane::UI::UiSectionManager>() : nullptr;
    }
    // Sections() is used unchecked here, so call this only once the manager is known to exist.
    std::vector<float> ButtonXs() {
        std::vector<float> xs;
        for (auto* button : Sections()->SectionButtons())
            xs.push_back(ArtCore::WorldSpace::Position(button->GetTransform()).x);
        return xs;
    }
};

TEST_F(HomeScreenTapsTest, ATabWithoutAPageStaysUnselectedAndTheBarDoesNotMove) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    RunFor(0.5);
    auto* manager = Sections();
    ASSERT_TRUE(manager && manager->InitFinished());
    const auto& buttons = manager->SectionButtons();
    ASSERT_EQ(buttons.size(), 6u);
    constexpr std::size_t home = 3;
    ASSERT_EQ(manager->CurrentSelectedIndex(), static_cast<int>(home));
    // Compared later by exact float equality, so even a slight shift of one button fails the test.
    const std::vector<float> before = ButtonXs();

    // The shop and card tabs have their pages; the other tabs without one stay unselectable.
    EXPECT_TRUE(manager->IsSelectable(0));
    EXPECT_TRUE(manager->IsSelectable(2));
    for (int i : {1, 4, 5}) {
        SCOPED_TRACE(buttons[static_cast<std::size_t>(i)]->GetSectionTag());
        EXPECT_FALSE(manager->IsSelectable(i));
        ASSERT_NO_FATAL_FAILURE(TapOn(buttons[static_cast<std::size_t>(i)]->GetGameObject()));
        // Gives a late change of selection or a sliding bar time to show before the checks.
        RunFor(1);
        EXPECT_EQ(manager->CurrentSelectedIndex(), static_cast<int>(home))
            << "the home page stays, and so does its tab";
        EXPECT_TRUE(buttons[home]->IsSelected());
        EXPECT_FALSE(buttons[static_cast<std::size_t>(i)]->IsSelected());
        EXPECT_EQ(ButtonXs(), before) << "the buttons stay where they were tapped";
    }
    // The home tab, which has its page, still answers.
    EXPECT_TRUE(manager->IsSelectable(static_cast<int>(home)));
    ASSERT_NO_FATAL_FAILURE(TapOn(buttons[home]->GetGameObject()));
    RunFor(1);
    EXPECT_EQ(manager->CurrentSelectedIndex(), static_cast<int>(home));
    EXPECT_EQ(ButtonXs(), before);
}

TEST_F(HomeScreenTapsTest, RefillingWithTooFewCoinsTellsThePlayerWhenTheShopCannotOpen) {
    UseGameActions();
    playscene::UseGamePopupViews();
    // Purchases on and a refill price of 900, as shipped; the store sells nothing, so its shop
    // closes as it opens.
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    UseToast();
    // One coin below the price of 900, the highest balance that still cannot pay.
    UserAsset::SetAssetByCount(AssetEnum::coin, 899, "test");
    Corvane::Home::Popup::RefillLivesPopupUtil::ShowRefillLivesPopup(
        Corvane::Home::PopupTitleType::NoMoreLife, 0, {});
    RunFor(1);
    auto* popup = dynamic_cast<NoMoreSpacePopup*>(PopupManager::Instance().Stack().back());
    ASSERT_TRUE(popup);
    auto* element = popup->GetGameObject()->FindChild("Panel")->FindChild("ElementView");
    ASSERT_TRUE(element);
    // Empty before the tap, so the message read below must come from the tap itself.
    EXPECT_EQ(Toast(), "");

    ASSERT_NO_FATAL_FAILURE(TapOn(element->FindChild("RefillButton")));
    EXPECT_EQ(Toast(), "Not enough coins");
    RunFor(0.5);
    // One means the refill popup alone: a shop left open would make it two, a closed refill popup
    // zero.
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 1) << "the popup stays for another way to get lives";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 899);
    EXPECT_FALSE(popup->IsClickedBuy()) << "the refill can be tapped again";
}

}  // namespace
