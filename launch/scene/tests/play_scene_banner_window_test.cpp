// The out-of-space popup's offer banner in a real window under a virtual display: at a full tray
// the first page (the pack cell) is drawn in the banner's place, and after a turn the red cell.
// A close press with events at stake draws the one-item or the two-item card in the popup.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/boot.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/date_time_utils.h"
#include "engine/content/content_catalogs.h"
#include "engine/platform/store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/currency/art_currency_view.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/play_scene_fail_support.h"
#include "level/popups/out_of_space_popup.h"
#include "shop/banner/ui/iap_banner_view.h"
#include "shop/iap_manager.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "shop/retention/art_remain_outlet_view.h"
#include "shop/retention/remain_types.h"
#include "state/config/client_config.h"
#include "state/store/user_asset.h"
#include "testing/temp_dir.h"
#include "ui_binding/views/art_act_service.h"

namespace {

using namespace playscene;
using Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup;
using Corvane::IAP::IAPBanner::Ui::IAPBannerView;

// An event module's first retention step, answering at once.
class AtStake final : public engine::Component, public ArtRemain::IArtRemainStepFirstPlugin {
public:
    // CardAfterClose fills this after adding the component, so the list is read when the step runs
    // and not when the object is made.
    std::vector<ArtRemain::Item> items;
    // The answer goes out before the coroutine finishes and without any suspension, so the close
    // press gets its items in the same step. The first argument is null and the list is handed
    // over as it stands.
    engine::Routine ArtRemainStepFirst(ArtRemain::ItemsCallback cb, ArtRemain::OpenContextPtr) override {
        cb(nullptr, items);
        co_return;
    }
    std::int32_t GetStepFirstPriority() const override { return 0; }
};

// Builds one item at stake with the given currency figures. The tests pass count 0 with progress 3
// of 7 for an item whose extra line reads 3/7, and count 2 with no progress for one that reads x2.
// The type string is copied into the item and decides which mark its card shows.
ArtRemain::Item Coins(int count, int progress, int maxProgress, const char* extraInfoType) {
    auto info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
    info->Count = count;
    info->Progress = progress;
    info->MaxProgress = maxProgress;
    return ArtRemain::Item{100, 100109, info, std::string(extraInfoType)};
}

class PlayBannerWindowTest : public engine::testing::WindowFixture {
protected:
    // The window size and the virtual screen are set before the base SetUp, which works from them.
    // The screen is larger than the window, 800 by 1400 against 720 by 1280, so the whole window
    // fits on it.
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        // A skip or fatal failure in the base returns only from the base SetUp. Without this check
        // the harness would be built on an engine that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        play_ = std::make_unique<PlaySceneHarness>(*engine_);
        ArtCore::IArtAssetsService::Instance(nullptr);
        playscene::UseGamePopupViews();
        Corvane::GamePlayer::View::IPlayPopups::SetInstance(
            std::make_shared<Corvane::GamePlayer::Popup::LevelPopups>());
    }
    // This also runs after a skipped SetUp, hence the null check on the harness. Popups are popped
    // while the scene still lives, the harness goes next, then the process-wide services are
    // cleared so that the next test starts without them. The base comes last because the harness
    // was built on its engine.
    void TearDown() override {
        if (play_) Corvane::Home::Popup::PopupManager::Instance().PopAll();
        play_.reset();
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPBannerManager::SetInstance(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Corvane::Shop::IAPBannerView::SetLoader({});
        ArtCore::IArtAssetsService::Instance(nullptr);
        ArtCore::IArtActService::Instance(nullptr);
        Logic::Boot::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        QxFramework::DateTimeUtils::ResetClockForTests();
        WindowFixture::TearDown();
    }
    // Starts the shop in dependency order: assets first, then the store service, then the purchase
    // managers. An ASSERT here returns only from this method, so a caller that must stop has to
    // check for the failure itself.
    void StartStore() {
        bool ready = false;
        // The flag means that the load has ended; the exception pointer passed to the callback is
        // not looked at.
        QxFramework::CoroutineUtil::StartCoroutine(Corvane::Assets::SnapAddressable::InitializeAsync(
            [&ready](std::exception_ptr) { ready = true; }));
        ASSERT_TRUE(engine_->RunUntil([&ready] { return ready; }, 600));
        // The store keeps its files under the fixture's own temporary folder, so purchases
        // recorded by one test do not reach another.
        store_ = std::make_shared<Corvane::Shop::Sandbox::SandboxStore>(
            &Corvane::Shop::Sandbox::CatalogueFromServerTable, storeDir_ / "sandbox_store",
            Corvane::Shop::Sandbox::SandboxScript::Parse(""));
        // The service is set before InitIAP so that the managers find this store when they start.
        engine::Store::SetService(store_);
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        play_->RunFor(0.1);
    }
    // Saves the picture under the working directory for a person to look at, and returns the
    // pixels that the checks read.
    Shot Keep(const std::string& name) {
        window_->SaveScreenshot(std::filesystem::current_path() / name);
        return Screenshot(name);
    }
    // Shift 16 gives red, 8 green and 0 blue: 0x3366CC with shift 16 yields 0x33, which is 51. The
    // result is a signed int, so the tests can add margins and compare without unsigned surprises.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // The cast holds only for objects laid out with a RectTransform. The tests use the world
    // rectangle directly as pixel positions in the shot, with no scaling between them.
    static engine::ui::Rect Box(engine::GameObject* object) {
        return static_cast<engine::ui::RectTransform*>(object->GetTransform())->WorldRect();
    }
    // Fractions are cut off: a box at x 100 with width 51 is sampled at column 125.
    static std::uint32_t Centre(const Shot& shot, engine::GameObject* object) {
        const auto r = Box(object);
        return shot.At(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
    }
    // Pixels of the object's box drawn near white, as its text's glyphs are, outside the
    // currency icons (drawn white without their pictures).
    static int Bright(const Shot& shot, engine::GameObject* object, engine::GameObject* card) {
        std::vector<engine::ui::Rect> icons;
        // The icons are gathered under the third argument, for which the tests pass the whole
        // popup, so an icon outside the card is left out of the count too.
        for (auto* icon : card->GetComponentsInChildren<ArtCurrency::View::ArtCurrencyView>())
            icons.push_back(Box(icon->GetGameObject()));
        const auto r = Box(object);
        int n = 0;
        // The bounds are cut to whole pixels and the end is left out: y 10.6 with height 20 scans
        // rows 10 to 29. A box without area counts nothing.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                bool onIcon = false;
                for (const auto& i : icons) onIcon |= x >= i.x && x < i.XMax() && y >= i.y && y < i.YMax();
                if (onIcon) continue;
                const auto c = shot.At(x, y);
                // Each channel must be above 200, so a pixel at exactly 200 in one of them is not
                // counted, nor is the card's blue face with its low red. The comparison adds 1 or
                // 0.
                n += Channel(c, 16) > 200 && Channel(c, 8) > 200 && Channel(c, 0) > 200;
            }
        return n;
    }
    // The shown object of that name under the root.
    static engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
        // The false argument leaves out inactive objects, which lets the tests read a null result
        // as "not shown". With several objects of one name, the first found wins.
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // A full tray with these items at stake, and a press of the popup's close button.
    engine::GameObject* CardAfterClose(std::vector<ArtRemain::Item> items) {
        // The outlet reports its acts; the two-item card opens on a route context of the root router.
        ArtCore::IArtActService::Instance(std::make_shared<ArtCore::ArtActService>());
        // Boot is reset before it is initialised, so its state comes from this call and not from
        // an earlier one in the process.
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // The items' names come from the shipped texts.
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        // The module is attached to the root before the level opens and before the press, so it is
        // in place when the close button asks for what is at stake.
        Corvane::Assets::Bootstrap::RootObject()->AddComponent<AtStake>()->items = std::move(items);
        play_->UsePlayer(1);
        play_->Open("L1");
        // This method returns a pointer, so it cannot use ASSERT macros. It returns null instead,
        // here on non-fatal failures as well, and the tests assert on the result.
        if (HasFailure()) return nullptr;
        StartStore();
        // The cards open as art views from the catalog, once the board has its pictures.
        ArtCore::IArtAssetsService::Instance(
            std::make_shared<ViewShelf>(std::shared_ptr<ArtCore::IArtAssetsService>{}));
        play_->FillTheTray();
        play_->RunFor(1);
        // Held as a Ref because the press may destroy the popup. The check after the press relies
        // on it turning null then, which a raw pointer would not do.
        engine::Ref<OutOfSpacePopup> popup = Corvane::Home::Popup::PopupManager::Instance()
                                                 .PopupParent()
                                                 ->GetComponentInChildren<OutOfSpacePopup>();
        if (!popup) return nullptr;
        auto* close = popup->GetGameObject()->FindChild("Panel")->FindChild("CloseButton");
        if (!close) return nullptr;
        // The press is sent to the button's position on screen, so it takes the same input path as
        // a player's and not a direct call to the handler.
        const auto at = ArtCore::WorldSpace::Position(close->GetTransform());
        play_->press({at.x, at.y});
        play_->RunFor(1.5);
        if (!popup) {
            ADD_FAILURE() << "the popup closed at the first press";
            return nullptr;
        }
        // Step 1 shows that the outlet has moved on to the items at stake, while the popup itself
        // stays open.
        auto* outlet = popup->GetGameObject()->GetComponentInChildren<ArtRemain::ArtRemainOutletView>();
        EXPECT_TRUE(outlet && outlet->CurrentStep() == 1) << "the first press shows what is at stake";
        // The popup is returned and not the card, so that the tests can also check parts outside
        // the card, such as the offer's buttons.
        return Named(popup->GetGameObject(), "Card") ? popup->GetGameObject() : nullptr;
    }

    std::unique_ptr<PlaySceneHarness> play_;
    corvane::testing::TempDir storeDir_{"banner-window-store"};
    std::shared_ptr<Corvane::Shop::Sandbox::SandboxStore> store_;
};

TEST_F(PlayBannerWindowTest, TheBannerDrawsItsPageAndTheNextAfterATurn) {
    if (IsSkipped() || HasFatalFailure()) return;
    // Puts the clock under the test's control, starting from the present time, so that the loop
    // below can move it on by fixed steps.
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
    // Both shots are read at this one point, 30 left of the banner's centre and 40 along y, so a
    // difference in colour comes from the page and not from the place.
    const int x = static_cast<int>(centre.x) - 30, y = static_cast<int>(centre.y) + 40;
    const Shot first = Keep("play_banner_first_page.png");
    const auto before = first.At(x, y);
    // The shown cell covers none of the popup's own buttons.
    auto box = [](engine::GameObject* object) {
        return static_cast<engine::ui::RectTransform*>(object->GetTransform())->WorldRect();
    };
    // The current page index is used directly as an index into the cells, and at() throws if the
    // two do not match.
    const auto cell = box(banner->pageView->Cells().at(banner->pageView->CurPageIndex())->GetGameObject());
    for (const char* name : {"ContinueButton", "AdOffer", "CloseButton"}) {
        auto* button = popup->GetGameObject()->FindChild("Panel")->FindChild(name);
        ASSERT_TRUE(button) << name;
        EXPECT_FALSE(box(button).Overlaps(cell)) << name << " lies under the banner";
    }

    // Each round moves the test clock by 100 ms and the engine by 0.1, keeping the two in step.
    // The loop ends as soon as the page changes, or after 40 rounds, about four seconds, so a
    // banner that never turns fails the check below and does not hang.
    for (int i = 0; i < 40 && banner->pageView->CurPageIndex() == 1; ++i) {
        QxFramework::DateTimeUtils::AdvanceUtcNowForTests(100);
        play_->RunFor(0.1);
    }
    ASSERT_EQ(banner->pageView->CurPageIndex(), 2) << "the banner turned";
    // The index can change before the movement ends, so the scene runs on before the second shot
    // is taken.
    play_->RunFor(1);
    const Shot turned = Keep("play_banner_turned.png");
    const auto after = turned.At(x, y);
    EXPECT_NE(before, after) << "another page shows after the turn";
    // Red must beat green by more than 60: 200 against 100 passes, 200 against 150 does not. This
    // rules out white and grey, where the channels are about equal.
    EXPECT_GT(Channel(after, 16), Channel(after, 8) + 60) << "the red cell is drawn";
}

// One event at stake: the one-item card, its coin, its name, the event's extra line and mark.
TEST_F(PlayBannerWindowTest, AClosePressDrawsTheOneItemCard) {
    if (IsSkipped() || HasFatalFailure()) return;
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::GetCurrentTimestamp());
    auto* popup = CardAfterClose({Coins(0, 3, 7, ArtRemain::Item::ExtraInfoTypeViziReruv)});
    ASSERT_TRUE(popup) << "the card shows in the popup";
    // Named sees shown objects only, so this passes when the button is hidden as well as when it
    // is gone.
    EXPECT_FALSE(Named(popup, "ContinueButton")) << "in place of the offer's body";
    const Shot shot = Keep("play_retention_one_item.png");
    auto* card = Named(popup, "Card");
    const auto r = Box(card);
    // A point 8 pixels in from two edges of the card, away from its texts and icons, gives the
    // plain face colour that the coin is compared with.
    const auto face = shot.At(static_cast<int>(r.x) + 8, static_cast<int>(r.y + r.height) - 8);
    EXPECT_GT(Channel(face, 0), Channel(face, 16) + 60) << "the card's blue face";
    EXPECT_NE(Centre(shot, Named(popup, "Currency")), face) << "the coin is drawn on it";
    // The count proves that glyphs were drawn, not which words they spell.
    EXPECT_GT(Bright(shot, Named(popup, "Name"), popup), 20) << "the item's name";
    EXPECT_GT(Bright(shot, Named(popup, "ExtraInfo"), popup), 10) << "its 3/7";
    const auto mark = Centre(shot, Named(popup, "ViziReruvMark"));
    EXPECT_GT(Channel(mark, 16), Channel(mark, 0) + 100) << "the lava mark, drawn orange";
    // The item's type selects one mark, so the mark of the other type must stay hidden.
    EXPECT_FALSE(Named(popup, "DivoVaruvMark"));
}

// Two events at stake: the two-item card with both coins, the names on one line and each mark.
TEST_F(PlayBannerWindowTest, AClosePressDrawsTheTwoItemCard) {
    if (IsSkipped() || HasFatalFailure()) return;
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::GetCurrentTimestamp());
    // The order matters: the first item fills the parts named First and the second those named
    // Second, and each has its own type so that a swap would show.
    auto* popup = CardAfterClose({Coins(0, 3, 7, ArtRemain::Item::ExtraInfoTypeViziReruv),
                                  Coins(2, 0, 0, ArtRemain::Item::ExtraInfoTypeDivoVaruv)});
    ASSERT_TRUE(popup) << "the card shows in the popup";
    const Shot shot = Keep("play_retention_two_items.png");
    auto* card = Named(popup, "Card");
    const auto r = Box(card);
    const auto face = shot.At(static_cast<int>(r.x) + 8, static_cast<int>(r.y + r.height) - 8);
    EXPECT_GT(Channel(face, 0), Channel(face, 16) + 60) << "the card's blue face";
    EXPECT_NE(Centre(shot, Named(popup, "FirstCurrency")), face);
    EXPECT_NE(Centre(shot, Named(popup, "SecondCurrency")), face);
    // Both names share one text, so the threshold is twice that of the single name on the one-item
    // card.
    EXPECT_GT(Bright(shot, Named(popup, "Names"), popup), 40) << "both names";
    EXPECT_GT(Bright(shot, Named(popup, "FirstExtraInfo"), popup), 10) << "3/7";
    EXPECT_GT(Bright(shot, Named(popup, "SecondExtraInfo"), popup), 10) << "x2";
    const auto lava = Centre(shot, Named(popup, "FirstViziReruvMark"));
    EXPECT_GT(Channel(lava, 16), Channel(lava, 0) + 100) << "the first item's lava mark";
    // The reverse of the lava check: here blue must lead red by more than 100, so one mark's
    // picture cannot pass for the other's.
    const auto ball = Centre(shot, Named(popup, "SecondDivoVaruvMark"));
    EXPECT_GT(Channel(ball, 0), Channel(ball, 16) + 100) << "the second item's ball mark";
    // Together with the two colour checks, these show that each item has its own mark and not its
    // neighbour's.
    EXPECT_FALSE(Named(popup, "FirstDivoVaruvMark"));
    EXPECT_FALSE(Named(popup, "SecondViziReruvMark"));
}

}  // namespace
