// The out-of-space popup's offer banner in a real window under a virtual display: at a full tray
// the first page (the pack cell) is drawn in the banner's place, and after a turn the red cell.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/platform/coroutine_util.h"
#include "core/platform/date_time_utils.h"
#include "engine/content/content_catalogs.h"
#include "engine/platform/store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "launch/assets/snap_addressable.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/play_scene_fail_support.h"
#include "level/popups/out_of_space_popup.h"
#include "shop/banner/ui/iap_banner_view.h"
#include "shop/iap_manager.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "state/store/user_asset.h"
#include "testing/temp_dir.h"

namespace {

using namespace playscene;
using Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup;
using Corvane::IAP::IAPBanner::Ui::IAPBannerView;

class PlayBannerWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play_ = std::make_unique<PlaySceneHarness>(*engine_);
        ArtCore::IArtAssetsService::Instance(nullptr);
        playscene::UseGamePopupViews();
        Corvane::GamePlayer::View::IPlayPopups::SetInstance(
            std::make_shared<Corvane::GamePlayer::Popup::LevelPopups>());
    }
    void TearDown() override {
        if (play_) Corvane::Home::Popup::PopupManager::Instance().PopAll();
        play_.reset();
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPBannerManager::SetInstance(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Corvane::Shop::IAPBannerView::SetLoader({});
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        QxFramework::DateTimeUtils::ResetClockForTests();
        WindowFixture::TearDown();
    }
    void StartStore() {
        bool ready = false;
        QxFramework::CoroutineUtil::StartCoroutine(Corvane::Assets::SnapAddressable::InitializeAsync(
            [&ready](std::exception_ptr) { ready = true; }));
        ASSERT_TRUE(engine_->RunUntil([&ready] { return ready; }, 600));
        store_ = std::make_shared<Corvane::Shop::Sandbox::SandboxStore>(
            &Corvane::Shop::Sandbox::CatalogueFromServerTable, storeDir_ / "sandbox_store",
            Corvane::Shop::Sandbox::SandboxScript::Parse(""));
        engine::Store::SetService(store_);
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        play_->RunFor(0.1);
    }
    Shot Keep(const std::string& name) {
        window_->SaveScreenshot(std::filesystem::current_path() / name);
        return Screenshot(name);
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

    std::unique_ptr<PlaySceneHarness> play_;
    corvane::testing::TempDir storeDir_{"banner-window-store"};
    std::shared_ptr<Corvane::Shop::Sandbox::SandboxStore> store_;
};

TEST_F(PlayBannerWindowTest, TheBannerDrawsItsPageAndTheNextAfterATurn) {
    if (IsSkipped() || HasFatalFailure()) return;
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::GetCurrentTimestamp());
    play_->UsePlayer(1);
    Corvane::ServerData::UserAsset::SetAssetByCount(Corvane::ServerData::Actions::AssetEnum::coin, 100);
    play_->Open("L1");
    if (HasFatalFailure()) return;
    StartStore();
    if (HasFatalFailure()) return;
    play_->FillTheTray();
    if (HasFatalFailure()) return;
    play_->RunFor(1);
    auto* popup = Corvane::Home::Popup::PopupManager::Instance()
                      .PopupParent()
                      ->GetComponentInChildren<OutOfSpacePopup>();
    ASSERT_TRUE(popup);
    auto* banner = popup->GetGameObject()->GetComponentInChildren<IAPBannerView>();
    ASSERT_TRUE(banner && banner->pageView);
    // A point of the page's face beside its texts.
    const auto centre = ArtCore::WorldSpace::Position(banner->GetTransform());
    const int x = static_cast<int>(centre.x) - 30, y = static_cast<int>(centre.y) + 40;
    const Shot first = Keep("play_banner_first_page.png");
    const auto before = first.At(x, y);
    // The shown cell covers none of the popup's own buttons.
    auto box = [](engine::GameObject* object) {
        return static_cast<engine::ui::RectTransform*>(object->GetTransform())->WorldRect();
    };
    const auto cell = box(banner->pageView->Cells().at(banner->pageView->CurPageIndex())->GetGameObject());
    for (const char* name : {"ContinueButton", "AdOffer", "CloseButton"}) {
        auto* button = popup->GetGameObject()->FindChild("Panel")->FindChild(name);
        ASSERT_TRUE(button) << name;
        EXPECT_FALSE(box(button).Overlaps(cell)) << name << " lies under the banner";
    }

    for (int i = 0; i < 40 && banner->pageView->CurPageIndex() == 1; ++i) {
        QxFramework::DateTimeUtils::AdvanceUtcNowForTests(100);
        play_->RunFor(0.1);
    }
    ASSERT_EQ(banner->pageView->CurPageIndex(), 2) << "the banner turned";
    play_->RunFor(1);
    const Shot turned = Keep("play_banner_turned.png");
    const auto after = turned.At(x, y);
    EXPECT_NE(before, after) << "another page shows after the turn";
    EXPECT_GT(Channel(after, 16), Channel(after, 8) + 60) << "the red cell is drawn";
}

}  // namespace
