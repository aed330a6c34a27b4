// The shop in a real window under a virtual display, opened with the "+" beside the coins: on
// the recommended list the pack cell's red corner tag, the cells' green price buttons and the
// shop's own coin counter are drawn; "more" unfolds the list to its coin cells, drawn in their
// own colour; on a weekend the deal's cell draws its countdown. On the tab-bar home the same list
// is the shop tab's. A machine without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "core/logic/boot.h"
#include "core/platform/date_time_utils.h"
#include "engine/platform/store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/tab_bar_config.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/home_scene_support.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "shop/offers/weekend_deal/weekend_deal_system.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "state/config/client_config.h"
#include "state/rules/request.h"
#include "testing/temp_dir.h"

namespace {

// Feeds the test's parameter into the game's configuration: it answers the home style key with the
// number it was built with and gives nullopt for any other key, so the rest of the configuration
// gets no answer from here.
class HomeStyle final : public Corvane::Config::IGameConfigInterceptor {
public:
    explicit HomeStyle(int style) : style_(style) {}
    std::int32_t GetPriority() override { return 0; }
    std::optional<Corvane::Config::GameValue> GetConfigValue(std::string_view key) override {
        if (key != Corvane::Home::TabBarConfig::HomeUiStyleKey) return std::nullopt;
        return Corvane::Config::GameValue(style_);
    }

private:
    std::int32_t style_;
};

// The parameter picks the home, 1 for the tab bar and 0 for none. Each test presses its way into
// the shop, finds objects by name with Shown, then takes one screenshot and judges single pixels
// of it through At and Channel.
class ShopWindowTest : public engine::testing::WindowFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // The sizes are set before the base SetUp runs, and the 640 by 1136 window fits inside the
        // 800 by 1200 virtual screen.
        width_ = 640;
        height_ = 1136;
        screen_ = "800x1200x24";
        WindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp ends only that call, so it is checked again
        // here, before engine_ is dereferenced. home_ then stays null, which TearDown relies on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Registered before the home is built and opened, so the style under test is already in
        // force when the home is laid out.
        Corvane::Config::ClientConfig::RegisterGameConfigInterceptor(style_);
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        home_->UseGameActions();
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        // The store service is in place before InitIAP starts the purchase side. Its files go into
        // this test's own temporary directory, so no purchase carries over from another test.
        engine::Store::SetService(std::make_shared<Corvane::Shop::Sandbox::SandboxStore>(
            &Corvane::Shop::Sandbox::CatalogueFromServerTable, storeDir_ / "sandbox_store",
            Corvane::Shop::Sandbox::SandboxScript::Parse("success")));
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        // The last point at which a derived fixture can set clock, level and activities: boot,
        // catalogue and store are ready, and the home has not been opened yet.
        BeforeHome();
        ASSERT_NO_FATAL_FAILURE(home_->OpenHome());
        home_->RunFor(0.5);
    }
    void TearDown() override {
        // home_ is null when SetUp stopped early, and then there is nothing of the game to undo.
        // Otherwise popups are popped while the home still exists, and the style is unregistered
        // only after the home is gone.
        if (home_) {
            Corvane::Home::Popup::PopupManager::Instance().PopAll();
            Logic::Boot::ResetForTests();
            engine::Store::SetService(nullptr);
            Corvane::Shop::IAPManager::SetInstance(nullptr);
            Corvane::Shop::IIAPHelper::SetInstance(nullptr);
            home_.reset();
            Corvane::Config::ClientConfig::UnRegisterGameConfigInterceptor(style_);
        }
        // Runs in either case, and last, because the home was built on the fixture's engine.
        WindowFixture::TearDown();
    }

    virtual void BeforeHome() {}
    // The shown object of that name in the shop, the popup's or the tab's.
    engine::GameObject* Shown(const std::string& cell, const std::string& name) const {
        auto* popups = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        for (auto* root : {home_->view->GetGameObject(), popups})
            for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
                if (t->GetGameObject()->Name() == cell)
                    for (auto* c : t->GetGameObject()->GetComponentsInChildren<engine::Transform>(false))
                        if (c->GetGameObject()->Name() == name) return c->GetGameObject();
        return nullptr;
    }
    // The assertion returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well. The second of running time lets the opened screen settle before anything is
    // looked up.
    void Press(engine::GameObject* go) {
        ASSERT_TRUE(go);
        const auto at = ArtCore::WorldSpace::Position(go->GetTransform());
        home_->press({at.x, at.y});
        home_->RunFor(1.0);
    }
    // The colour drawn inside the object's left edge, halfway up, clear of its centred text.
    static std::uint32_t At(const Shot& shot, engine::GameObject* go) {
        const auto r = dynamic_cast<const engine::ui::RectTransform*>(go->GetTransform())->WorldRect();
        return shot.At(static_cast<int>(r.x) + 3, static_cast<int>(r.y + r.height / 2));
    }
    // Shift 16 gives red, 8 green and 0 blue: 0xFFC020 yields 255, 192 and 32. The result is a
    // signed int, so differences between channels can go below zero.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

    // Held for the whole test because the same object that was registered must be handed back to
    // unregister it.
    std::shared_ptr<HomeStyle> style_ = std::make_shared<HomeStyle>(GetParam());
    std::unique_ptr<homescene::HomeSceneHarness> home_;
    corvane::testing::TempDir storeDir_{"shop-window-store"};
};

TEST_P(ShopWindowTest, TheRecommendedListThenTheFullListAreDrawn) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Press(home_->Find("CoinPlus")));
    auto* tag = Shown("IAPCell102", "Red");
    ASSERT_TRUE(tag) << "the recommended anchor bundle shows its red tag";
    auto* price = Shown("IAPCell102", "Price");
    ASSERT_TRUE(price);
    // The file name depends on the parameter, so the two homes' pictures do not overwrite each
    // other.
    const Shot recommended =
        Screenshot(GetParam() == 1 ? "shop_tab_recommended.png" : "shop_recommended.png");
    const std::uint32_t red = At(recommended, tag);
    // A margin between channels is asked for, not an exact colour: white or grey has equal
    // channels and fails, while shading of the red passes.
    EXPECT_GT(Channel(red, 16), Channel(red, 8) + 80) << "the tag is drawn red";
    const std::uint32_t green = At(recommended, Shown("IAPCell102", "Price"));
    EXPECT_GT(Channel(green, 8), Channel(green, 16) + 40) << "the price button is drawn green";
    auto* coinIcon = Shown("CoinBar", "CoinIcon");
    ASSERT_TRUE(coinIcon) << "the shop's own coin counter";
    const std::uint32_t gold = At(recommended, coinIcon);
    // Both conditions are needed: white passes this one but fails the green over blue margin
    // below, and so does pure red.
    EXPECT_GT(Channel(gold, 16), 200) << "its coin is drawn gold";
    EXPECT_GT(Channel(gold, 8), Channel(gold, 0) + 80);

    ASSERT_NO_FATAL_FAILURE(Press(Shown("More", "MoreButton")));
    auto* coinCell = Shown("IAPCell101", "BuyButton");
    ASSERT_TRUE(coinCell) << "the full list starts with the coin cells";
    const Shot full = Screenshot(GetParam() == 1 ? "shop_tab_full.png" : "shop_full.png");
    const std::uint32_t face = At(full, coinCell);
    EXPECT_GT(Channel(face, 16), 200) << "the coin cell's warm face";
    EXPECT_GT(Channel(face, 16), Channel(face, 0) + 40);
}

INSTANTIATE_TEST_SUITE_P(Home, ShopWindowTest, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param == 1 ? "TabBar" : "NoTabBar"; });

// On a Saturday of the weekend deal, at level 12: the deal's row heads the full list and counts
// down the deal's loop.
class ShopDealWindowTest : public ShopWindowTest {
protected:
    void BeforeHome() override {
        // Ten o'clock UTC with an offset of two hours is noon local time. Clock and level are set
        // before the activity systems launch, so the deal is judged by them from the start.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(2));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(QxFramework::DateTime(2026, 3, 14, 10)));
        Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(12);
        Corvane::ServerData::Requests::ActivityRelated::System::RegisterWeekendDealActivity();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityManager::Install();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
    }
    void TearDown() override {
        // The base goes first, so popups and home are still taken down under the fixed clock.
        ShopWindowTest::TearDown();
        QxFramework::DateTimeUtils::ResetClockForTests();
    }
};

TEST_P(ShopDealWindowTest, TheDealsCellDrawsItsCountdown) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Press(home_->Find("CoinPlus")));
    ASSERT_NO_FATAL_FAILURE(Press(Shown("More", "MoreButton")));
    auto* time = Shown("IAPCell104", "Time");
    ASSERT_TRUE(time) << "the deal's cell with its countdown";
    const std::string text = time->GetComponent<engine::ui::Text>()->GetText();
    // Noon on Saturday to the end of Sunday is 36 hours, hence the leading "1d". Only the first
    // two characters are compared, leaving the format of the rest free.
    EXPECT_EQ(text.substr(0, 2), "1d") << text << ": a day and a half left of the weekend's loop";
    const Shot shot = Screenshot(GetParam() == 1 ? "shop_tab_deal_countdown.png" : "shop_deal_countdown.png");
    // The countdown's glyphs: its box holds pixels both near its face and far from it.
    const auto r = dynamic_cast<const engine::ui::RectTransform*>(time->GetTransform())->WorldRect();
    // The sample near the left edge stands for the background that the glyphs are measured
    // against.
    const std::uint32_t face = At(shot, time);
    int glyph = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const std::uint32_t c = shot.At(x, y);
            // Counts pixels whose red and green differences from the face add up to more than 160.
            // Against a face of (240, 200), a pixel of (100, 90) differs by 250 and counts, while
            // a softened edge of (200, 160) differs by 80 and does not.
            glyph +=
                std::abs(Channel(c, 16) - Channel(face, 16)) + std::abs(Channel(c, 8) - Channel(face, 8)) >
                160;
        }
    EXPECT_GT(glyph, 30) << "the time left is drawn";
    auto* tag = Shown("IAPCell104", "Red");
    ASSERT_TRUE(tag) << "and its red tag";
    const std::uint32_t red = At(shot, tag);
    EXPECT_GT(Channel(red, 16), Channel(red, 8) + 80);
}

INSTANTIATE_TEST_SUITE_P(Home, ShopDealWindowTest, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param == 1 ? "TabBar" : "NoTabBar"; });

}  // namespace
