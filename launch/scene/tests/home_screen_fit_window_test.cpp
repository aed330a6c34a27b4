// What a new player sees of the home screen in a real window under a virtual display, on a
// window narrower than the popups' panels: the top bar's counters at their longest values, the
// popups' panels and close buttons inside the screen, the coin icon of a price button drawn in
// place of its markup, the settings popup's support id and readable tab labels.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/date_time_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/platform/store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popups/home_setting_popup.h"
#include "home/popups/refill_lives_popup.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/home_scene_support.h"
#include "shop/banner/ui/iap_banner_view.h"
#include "shop/iap_manager.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "state/store/corvane_durnel.h"
#include "state/store/user_asset.h"
#include "testing/temp_dir.h"
#include "ui_kit/scroll/ui_section_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using Corvane::Home::Popup::PopupManager;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using engine::ui::Rect;
using Label = engine::ui::Text;
using engine::ui::Vector2;

// Fixture for layout checks on a narrow window. Its helpers turn rects and single laid-out
// characters into boxes in window pixels, so that a test can compare what the layout claims with
// what a screenshot holds at the same place.
class HomeScreenFitWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        // A desktop window narrower than the popups' 640-pixel panels.
        width_ = 480;
        height_ = 800;
        screen_ = "900x900x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        // The real actions and popup views are put in place for each test here, before any of them
        // calls OpenHome or pushes a popup.
        home_->UseGameActions();
        playscene::UseGamePopupViews();
    }
    void TearDown() override {
        // PopupManager is a singleton that outlives the test. Its popups have to be taken off
        // while the harness and the engine still exist, or the next test would begin with a stack
        // left over from this one.
        PopupManager::Instance().PopAll();
        home_.reset();
        WindowFixture::TearDown();
    }

    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static bool White(std::uint32_t rgb) {
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 200 && Channel(rgb, 0) > 200;
    }
    // Differs from White in its blue limit: gold needs blue below 110, white needs it above 200,
    // so no pixel counts as both.
    static bool Gold(std::uint32_t rgb) {
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 150 && Channel(rgb, 0) < 110;
    }
    static bool Red(std::uint32_t rgb) {
        return Channel(rgb, 16) > 170 && Channel(rgb, 8) < 110 && Channel(rgb, 0) < 110;
    }
    // All three channels must be low, which a strong red or blue is not, so coloured parts of a
    // panel are not mistaken for dark text.
    static bool Dark(std::uint32_t rgb) {
        return Channel(rgb, 16) < 110 && Channel(rgb, 8) < 110 && Channel(rgb, 0) < 110;
    }
    // Relative luminance of an sRGB colour.
    static double Luminance(std::uint32_t rgb) {
        // Turns a channel from 0 to 255 into linear light from 0 to 1. The three weights add up to
        // 1, so black gives 0 and white gives 1.
        auto lin = [](int c) {
            const double v = c / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(Channel(rgb, 16)) + 0.7152 * lin(Channel(rgb, 8)) + 0.0722 * lin(Channel(rgb, 0));
    }

    // A rect's screen box.
    static Rect ScreenBox(const engine::ui::RectTransform* rect) {
        // Takes the smallest and largest coordinates of the corners and does not rely on their
        // order, so a turned or mirrored rect still gives a proper box. The box is the rect's full
        // extent, even where a mask cuts off part of what is drawn.
        const auto corners = rect->GetWorldCorners();
        float l = corners[0].x, r = l, b = corners[0].y, t = b;
        for (const auto& c : corners) {
            l = std::min(l, c.x);
            r = std::max(r, c.x);
            b = std::min(b, c.y);
            t = std::max(t, c.y);
        }
        return Rect::MinMax(l, b, r, t);
    }
    // The cast is not checked, so the object must be a UI object with a RectTransform and must not
    // be null.
    static Rect ScreenBox(engine::GameObject* object) {
        return ScreenBox(static_cast<engine::ui::RectTransform*>(object->GetTransform()));
    }
    // The screen box of one laid-out character of a label.
    static Rect CharacterBox(const Label* text, int index) {
        // The index counts laid-out characters, not bytes of the text, and must lie inside the
        // layout, since nothing here checks it. The corners are local to the label; TransformPoint
        // brings in the position and scale of its parents, including a popup shrunk to fit.
        const auto& info = text->Layout().characters[static_cast<std::size_t>(index)];
        const auto* rect = text->GetRectTransform();
        const Vector2 a = rect->TransformPoint(info.bottomLeft), b = rect->TransformPoint(info.topRight);
        return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    template <class Test>
    static int Count(const Shot& shot, const Rect& box, Test test) {
        // Counts only pixels well inside the box: the lower edge is rounded up and the upper one
        // is cut off and excluded. A box from 10.2 to 14.8 gives columns 11, 12 and 13, so blended
        // edge pixels stay out.
        int n = 0;
        for (int x = static_cast<int>(std::ceil(box.XMin())); x < static_cast<int>(box.XMax()); ++x)
            for (int y = static_cast<int>(std::ceil(box.YMin())); y < static_cast<int>(box.YMax()); ++y)
                n += test(shot.At(x, y)) ? 1 : 0;
        return n;
    }
    // Sizes are cut to whole pixels and negative ones count as 0. For a box inside the window
    // Count cannot exceed this number, so the tests can ask for a share of it, such as three
    // quarters.
    static int Area(const Rect& box) {
        return std::max(0, static_cast<int>(box.width)) * std::max(0, static_cast<int>(box.height));
    }
    // The comparisons are strict, so boxes that only touch do not overlap: 10 to 20 and 20 to 30
    // are clear of each other.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
    }
    // Returns null both when the object is missing and when it has no label. Only the first case
    // records a failure, so callers have to check the pointer themselves.
    Label* LabelOf(const char* name) {
        auto* object = home_->Find(name);
        EXPECT_TRUE(object) << name;
        return object ? object->GetComponent<Label>() : nullptr;
    }
    // The named label inside the named group (an entrance icon has a "Timer" too).
    Label* LabelOf(const char* group, const char* name) {
        auto* root = home_->Find(group);
        EXPECT_TRUE(root) << group;
        // Inactive labels are searched too, so a counter that is hidden at the moment can still be
        // measured. The first match is returned.
        if (root)
            for (auto* label : root->GetComponentsInChildren<Label>(true))
                if (label->GetGameObject()->Name() == name) return label;
        ADD_FAILURE() << name << " in " << group;
        return nullptr;
    }
    // Every character of the label laid out on its one line, none cut.
    static void ExpectWhole(const Label* text, const std::string& expected) {
        ASSERT_TRUE(text);
        ASSERT_EQ(text->GetText(), expected);
        const auto& layout = text->Layout();
        // The line count before truncation catches a text that needed a second line, even if the
        // layout then cut it back to one. The visibility check below catches characters dropped
        // within the line; spaces are excused because they have nothing to draw.
        EXPECT_EQ(layout.lineCountBeforeTruncation, 1) << expected;
        EXPECT_EQ(layout.lines.size(), 1u) << expected;
        for (const auto& c : layout.characters) EXPECT_TRUE(c.visible || c.character == U' ') << expected;
    }
    // The close button and the panel inside the window, the button drawn whole.
    void ExpectInsideTheWindow(const Shot& shot, engine::GameObject* popup, const char* button) {
        auto* panel = popup->FindChild("Panel");
        ASSERT_TRUE(panel);
        auto* close = panel->FindChild(button);
        ASSERT_TRUE(close);
        const Rect closeBox = ScreenBox(close), panelBox = ScreenBox(panel);
        EXPECT_GE(panelBox.XMin(), 0) << popup->Name();
        EXPECT_LE(panelBox.XMax(), width_) << popup->Name();
        EXPECT_GE(closeBox.XMin(), 0) << popup->Name();
        EXPECT_LE(closeBox.XMax(), width_) << popup->Name();
        EXPECT_LE(closeBox.YMax(), height_) << popup->Name();
        // The box being inside the window does not prove that the button can be seen, so the
        // picture is asked as well. Red must fill over three quarters of it, which leaves the rest
        // for the cross and the corners.
        EXPECT_GT(Count(shot, closeBox, Red), Area(closeBox) * 3 / 4)
            << popup->Name() << " close button drawn whole";
    }

    // The last entry of the stack is the popup on top. The result is null when the stack is empty
    // or the entry is not a PopupBase.
    static engine::GameObject* TopPopup() {
        auto stack = PopupManager::Instance().Stack();
        auto* popup = stack.empty() ? nullptr : dynamic_cast<Corvane::Home::Popup::PopupBase*>(stack.back());
        return popup ? popup->GetGameObject() : nullptr;
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(HomeScreenFitWindowTest, TheTopBarCountersShowTheirLongestValuesBesideTheirIcons) {
    if (IsSkipped() || HasFatalFailure()) return;
    // Seven digits, the widest value the test expects the coin counter to hold. It is stored
    // before OpenHome, so the bar is built with it.
    UserAsset::SetAssetByCount(AssetEnum::coin, 9999999, "test");
    // Four lives of five, the one missing just spent: the 30-minute clock runs.
    auto* life = Corvane::ServerData::Durnel::RootAttr()->mutable_life();
    life->set_current_life(4);
    life->set_state(static_cast<int>(Corvane::ServerData::Attributes::LifeState::NotFull));
    // The recovery starts at the present moment, so the clock sets out from 30:00. Once the run
    // below has passed it has dropped under that, which is why the test looks for "29:" and leaves
    // the seconds open.
    life->set_recover_start_timestamp(
        static_cast<std::int32_t>(QxFramework::DateTimeUtils::Since1970(QxFramework::DateTime::Now())));
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(3);
    const Shot shot = Screenshot("home_top_bar_counters.png");

    auto* coins = LabelOf("CoinText");
    auto* stars = LabelOf("StarText");
    auto* timer = LabelOf("Life", "Timer");
    ASSERT_NO_FATAL_FAILURE(ExpectWhole(coins, "9999999"));
    ASSERT_TRUE(stars);
    // The star count is whatever the player has, so the text is compared with itself; what is
    // really tested is that it fits on one line uncut.
    ExpectWhole(stars, stars->GetText());
    ASSERT_TRUE(timer);
    ASSERT_EQ(timer->GetText().size(), 5u) << timer->GetText();
    EXPECT_EQ(timer->GetText().substr(0, 3), "29:");
    ExpectWhole(timer, timer->GetText());

    // Each counter's glyphs clear of its icon and of the plus button, inside its own group.
    const Rect heart = ScreenBox(home_->Find("Heart")), plus = ScreenBox(home_->Find("Plus"));
    const Rect coinIcon = ScreenBox(home_->Find("CoinIcon")), starIcon = ScreenBox(home_->Find("StarIcon"));
    // Each glyph is tested instead of the label's rect, because a rect may be wider than its text
    // and may lie over an icon without harm.
    for (int i = 0; i < timer->LetterCount(); ++i) {
        const Rect glyph = CharacterBox(timer, i);
        EXPECT_FALSE(Overlap(glyph, heart)) << "timer glyph " << i << " runs into the heart";
        EXPECT_FALSE(Overlap(glyph, plus)) << "timer glyph " << i << " under the plus button";
    }
    for (int i = 0; i < coins->LetterCount(); ++i) EXPECT_FALSE(Overlap(CharacterBox(coins, i), coinIcon));
    for (int i = 0; i < stars->LetterCount(); ++i) EXPECT_FALSE(Overlap(CharacterBox(stars, i), starIcon));
    // Together with the next check this fixes the order from left to right: the timer ends before
    // the coin icon, and the last coin digit ends before the first star digit.
    EXPECT_LT(CharacterBox(coins, coins->LetterCount() - 1).XMax(), CharacterBox(stars, 0).XMin());
    EXPECT_LT(CharacterBox(timer, timer->LetterCount() - 1).XMax(), coinIcon.XMin());

    // The last digit of each is drawn: white strokes on the blue bar, not a white box. (The stars
    // show only with the story open; their place is kept.)
    EXPECT_TRUE(coins->GetGameObject()->ActiveInHierarchy() && timer->GetGameObject()->ActiveInHierarchy());
    for (const Label* label : {coins, timer}) {
        // The last digit is the first to be lost when a counter is too narrow or a neighbour
        // covers it. A few white pixels prove it is drawn, and the upper limit of three quarters
        // tells strokes from a solid white patch.
        const Rect last = CharacterBox(label, label->LetterCount() - 1);
        const int white = Count(shot, last, White);
        EXPECT_GT(white, 3) << label->GetText() << ": the last digit is drawn";
        EXPECT_LT(white, Area(last) * 3 / 4) << label->GetText() << ": the last digit is not covered";
    }
}

TEST_F(HomeScreenFitWindowTest, PopupPanelsAndTheirCloseButtonsStayInsideTheWindow) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    Corvane::Home::Popup::RefillLivesPopupUtil::ShowRefillLivesPopup(
        Corvane::Home::PopupTitleType::NoMoreLife, 0, {});
    home_->RunFor(1);
    ASSERT_EQ(PopupManager::Instance().PopupCount(), 1);
    ExpectInsideTheWindow(Screenshot("popup_refill_narrow.png"), TopPopup(), "CloseButton");
    // The first popup is taken off and given time to leave, so the count of 1 below refers to the
    // settings popup alone.
    PopupManager::Instance().PopAll();
    home_->RunFor(1);

    PopupManager::Instance().Push<Corvane::Home::Popup::HomeSettingPopup>();
    home_->RunFor(1);
    ASSERT_EQ(PopupManager::Instance().PopupCount(), 1);
    ExpectInsideTheWindow(Screenshot("popup_settings_narrow.png"), TopPopup(), "CloseButton");
    auto* base = dynamic_cast<Corvane::Home::Popup::PopupBase*>(PopupManager::Instance().Stack().back());
    ASSERT_TRUE(base);
    // A panel 640 wide has to shrink to at most 480 / 640 = 0.75 to fit, so a factor of 1 would
    // mean that no fitting took place.
    EXPECT_LT(base->SafeAreaFit(), 1) << "640 pixels do not fit 480";
}

TEST_F(HomeScreenFitWindowTest, TheOutOfLivesPopupKeepsItsSizeAndItsOfferBannerClearOfItsButtons) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
    // Declared ahead of the store that keeps its file in it, so the directory is still there while
    // the store is in use; it goes at the end of the test, after the service has been cleared.
    corvane::testing::TempDir storeDir{"fit-banner-store"};
    engine::Store::SetService(std::make_shared<Corvane::Shop::Sandbox::SandboxStore>(
        &Corvane::Shop::Sandbox::CatalogueFromServerTable, storeDir / "sandbox_store",
        Corvane::Shop::Sandbox::SandboxScript::Parse("success")));
    // Runs after the sandbox store is set as the service, so the purchase setup meets that store,
    // and before the popup opens, which needs the offers for its banner.
    Corvane::Launch::CommonManagerLaunchModule::InitIAP();
    UserAsset::SetAssetByCount(AssetEnum::coin, 100, "test");
    UserAsset::SetAssetByCount(AssetEnum::life, 0, "test");
    Corvane::Home::Popup::RefillLivesPopupUtil::ShowRefillLivesPopup(
        Corvane::Home::PopupTitleType::NoMoreLife, 0, {});
    home_->RunFor(1);
    const Shot shot = Screenshot("popup_refill_banner.png");
    auto* popup = TopPopup();
    ASSERT_TRUE(popup);
    auto* banner = popup->GetComponentInChildren<Corvane::IAP::IAPBanner::Ui::IAPBannerView>();
    ASSERT_TRUE(banner) << "the packaged tables offer lives on the banner";

    // The banner's pages beside the shown one are clipped, so they do not shrink the popup.
    const Rect panel = ScreenBox(popup->FindChild("Panel"));
    // 0.6 of 480 is 288 pixels. A fit that also took in the banner's hidden pages would press the
    // panel below that.
    EXPECT_GT(panel.width, 0.6f * static_cast<float>(width_)) << "the panel is drawn at a readable size";
    ExpectInsideTheWindow(shot, popup, "CloseButton");
    auto* pages = banner->pageView.Get();
    ASSERT_TRUE(pages && !pages->Cells().empty());
    // The page shown: a cell is drawn at its own size, whatever its place in the panel.
    const Rect bannerBox = ScreenBox(pages->Cells().at(pages->CurPageIndex())->GetGameObject());
    EXPECT_GE(bannerBox.YMin(), 0);
    for (auto* button : popup->FindChild("Panel")->GetComponentsInChildren<engine::ui::Button>(false)) {
        // Walks up from the button to see whether the banner is among its ancestors. The banner's
        // own buttons naturally lie on it and are left out; the others must be clear of it.
        bool inBanner = false;
        for (auto* up = button->GetGameObject(); up && !inBanner; up = up->Parent())
            inBanner = up == banner->GetGameObject();
        if (inBanner) continue;
        EXPECT_FALSE(Overlap(ScreenBox(button->GetGameObject()), bannerBox))
            << button->GetGameObject()->Name() << " lies under the banner";
    }
    // The popups go first and get some frames to close while the shop objects still exist. Only
    // then are the store service and the shop singletons cleared, so that later tests in the same
    // process do not find them.
    PopupManager::Instance().PopAll();
    home_->RunFor(0.5);
    engine::Store::SetService(nullptr);
    Corvane::Shop::IAPBannerManager::SetInstance(nullptr);
    Corvane::Shop::IAPManager::SetInstance(nullptr);
    Corvane::Shop::IIAPHelper::SetInstance(nullptr);
}

TEST_F(HomeScreenFitWindowTest, TheShopTabCoversTheHomePagesOwnButtonsAndIcons) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(1);
    auto* settings = home_->Find("SettingButton");
    ASSERT_TRUE(settings);
    const Rect box = ScreenBox(settings);
    auto grey = [](std::uint32_t rgb) {  // the settings button's face
        // Each channel may be up to 19 away from the face colour of 89, 107, 128, which allows for
        // blending.
        return std::abs(Channel(rgb, 16) - 89) < 20 && std::abs(Channel(rgb, 8) - 107) < 20 &&
               std::abs(Channel(rgb, 0) - 128) < 20;
    };
    // Proves first that the grey can be found at this place. Without it, the later count of 0
    // would also pass if the button had never been drawn or had changed colour.
    ASSERT_GT(Count(Screenshot("home_before_shop_tab.png"), box, grey), Area(box) / 2)
        << "the settings button on the home tab";

    // A press on the bar's Shop tab.
    engine::GameObject* shopTab = nullptr;
    // The tab is recognised by its label's text together with the name of the label's parent,
    // since other texts on the page could also read "Shop". The parent is the object that is
    // pressed.
    for (auto* label : home_->view->GetGameObject()->GetComponentsInChildren<Label>(false))
        if (label->GetText() == "Shop" && label->GetGameObject()->Parent() &&
            label->GetGameObject()->Parent()->Name() == "TabButton")
            shopTab = label->GetGameObject()->Parent();
    ASSERT_TRUE(shopTab);
    const auto at = ArtCore::WorldSpace::Position(shopTab->GetTransform());
    home_->press({at.x, at.y});
    home_->RunFor(1.5);
    // Not one grey pixel may remain, so the shop page must cover the whole box and must not use a
    // similar grey there itself.
    EXPECT_EQ(Count(Screenshot("home_shop_tab.png"), box, grey), 0)
        << "the shop page is drawn over the home page's settings button";
}

TEST_F(HomeScreenFitWindowTest, APriceButtonShowsTheCoinIconInPlaceOfItsMarkup) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    Corvane::Home::Popup::RefillLivesPopupUtil::ShowRefillLivesPopup(
        Corvane::Home::PopupTitleType::NoMoreLife, 0, {});
    home_->RunFor(1);
    ASSERT_EQ(PopupManager::Instance().PopupCount(), 1);
    auto* popup = TopPopup();
    auto* button = popup->FindChild("Panel")->FindChild("ElementView")->FindChild("RefillButton");
    ASSERT_TRUE(button);
    auto* label = button->GetComponentInChildren<Label>();
    ASSERT_TRUE(label);
    // The label's text keeps the markup as written; it is the layout that replaces it. This check
    // makes sure there is markup to replace, so the test cannot pass on a plain price.
    ASSERT_NE(label->GetText().find("<sprite index=5>"), std::string::npos) << label->GetText();
    const Shot shot = Screenshot("refill_price_button.png");

    int sprites = 0, coin = -1;
    std::u32string shown;
    const auto& layout = label->Layout();
    // Splits the laid-out characters in two: sprites, which are counted and the last one
    // remembered, and ordinary characters, which are gathered to be searched for leftover markup.
    for (int i = 0; i < static_cast<int>(layout.characters.size()); ++i) {
        const auto& c = layout.characters[static_cast<std::size_t>(i)];
        if (c.sprite) {
            ++sprites;
            coin = i;
        } else {
            shown.push_back(c.character);
        }
    }
    EXPECT_EQ(shown.find(U'<'), std::u32string::npos) << "no markup is drawn";
    EXPECT_EQ(shown.find(U"sprite"), std::u32string::npos);
    // Also guards the lines below: with no sprite, coin would still be -1 and could not be used as
    // an index.
    ASSERT_EQ(sprites, 1);
    EXPECT_TRUE(layout.characters[static_cast<std::size_t>(coin)].visible);
    const Rect icon = CharacterBox(label, coin);
    EXPECT_GT(icon.width, 10);
    EXPECT_GT(Count(shot, icon, Gold), Area(icon) / 3) << "the gold coin is drawn on the button";
}

TEST_F(HomeScreenFitWindowTest, TheSettingsPopupShowsTheWholeSupportId) {
    if (IsSkipped() || HasFatalFailure()) return;
    // Done before the popup is made, as its support id and version are read from it right after
    // opening.
    Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
    home_->OpenHome();
    if (HasFatalFailure()) return;
    PopupManager::Instance().Push<Corvane::Home::Popup::HomeSettingPopup>();
    home_->RunFor(1);
    ASSERT_EQ(PopupManager::Instance().PopupCount(), 1);
    auto* popup =
        dynamic_cast<Corvane::Home::Popup::HomeSettingPopup*>(PopupManager::Instance().Stack().back());
    ASSERT_TRUE(popup && popup->supportId);
    const Shot shot = Screenshot("settings_support_id.png");
    const Label* id = popup->supportId.Get();
    const std::string uuid = QxFramework::QxFAppInfo::GetUUid();
    ASSERT_FALSE(uuid.empty());
    ASSERT_NO_FATAL_FAILURE(ExpectWhole(id, "ID: " + uuid));
    ASSERT_TRUE(popup->versionText);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the text begins with "Version: " and leaves the number open.
    EXPECT_EQ(popup->versionText->GetText().rfind("Version: ", 0), 0u) << popup->versionText->GetText();
    // Dark strokes where the id's first and last characters are.
    const int first = static_cast<int>(std::string("ID: ").size());
    // The prefix "ID: " has 4 characters, so index 4 is the first one of the id itself. Checking
    // both ends in the picture shows that neither side is cut off or covered.
    EXPECT_GT(Count(shot, CharacterBox(id, first), Dark), 2);
    EXPECT_GT(Count(shot, CharacterBox(id, id->LetterCount() - 1), Dark), 2);
}

TEST_F(HomeScreenFitWindowTest, TheTabLabelsAreReadableOnTheirTabs) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(1);
    const Shot shot = Screenshot("home_tab_labels.png");
    auto* sections = home_->Find("Sections");
    ASSERT_TRUE(sections);
    auto* manager = sections->GetComponent<Corvane::UI::UiSectionManager>();
    ASSERT_TRUE(manager && manager->InitFinished());
    ASSERT_EQ(manager->SectionButtons().size(), 6u);
    for (auto* button : manager->SectionButtons()) {
        auto* label = button->GetGameObject()->GetComponentInChildren<Label>();
        ASSERT_TRUE(label);
        // The label's colour and the tab behind it, as drawn: the darkest and the commonest pixel
        // of the label's box.
        const auto& layout = label->Layout();
        ASSERT_FALSE(layout.characters.empty());
        // Grows from the first character's box to enclose them all, which follows the drawn text
        // more closely than the label's rect and keeps neighbouring colours out of the sample.
        Rect box = CharacterBox(label, 0);
        for (int i = 1; i < label->LetterCount(); ++i) {
            const Rect c = CharacterBox(label, i);
            box = Rect::MinMax(std::min(box.XMin(), c.XMin()), std::min(box.YMin(), c.YMin()),
                               std::max(box.XMax(), c.XMax()), std::max(box.YMax(), c.YMax()));
        }
        std::vector<std::uint32_t> pixels;
        for (int x = static_cast<int>(box.XMin()); x <= static_cast<int>(box.XMax()); ++x)
            for (int y = static_cast<int>(box.YMin()); y <= static_cast<int>(box.YMax()); ++y)
                pixels.push_back(shot.At(x, y));
        ASSERT_FALSE(pixels.empty());
        std::vector<std::uint32_t> sorted = pixels;
        std::sort(sorted.begin(), sorted.end());
        // Sorting puts equal colours side by side, so the commonest is the longest run. For A A B
        // B B C the runs are 2, 3 and 1 long and B is taken as the background. On a tie the first
        // run stays, because a later one must be strictly longer.
        std::uint32_t back = sorted[0];
        std::size_t best = 0;
        for (std::size_t i = 0; i < sorted.size();) {
            std::size_t j = i;
            while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
            if (j - i > best) {
                best = j - i;
                back = sorted[i];
            }
            i = j;
        }
        const double lb = Luminance(back);
        // 1 is the contrast of a colour with itself and the lowest value possible. The lighter
        // luminance always goes on top of the fraction, so a light label on a dark tab is measured
        // as well as the reverse; black on white would give 1.05 / 0.05 = 21.
        double ratio = 1;
        for (auto p : pixels) {
            const double lp = Luminance(p);
            ratio = std::max(ratio, (std::max(lb, lp) + 0.05) / (std::min(lb, lp) + 0.05));
        }
        // 4.5 is the usual minimum contrast for text of normal size. The best pixel of the label
        // decides, since the smoothed edges of the letters are paler than their strokes.
        EXPECT_GE(ratio, 4.5) << button->GetSectionTag() << " label " << label->GetText() << " on "
                              << std::hex << back;
    }
}

}  // namespace
