// The offer banner of the out-of-space popup as the player meets it in a level: a full tray shows
// the "no_more_space" offers of the packaged banner table as turning pages, each page's product
// is reported once, and buying one at the sandbox store continues the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/date_time_utils.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/platform/store.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/language/language_manager.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/popups/buy_prop_popup.h"
#include "level/popups/level_popups.h"
#include "level/popups/out_of_space_popup.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/banner/ui/iap_banner_view.h"
#include "shop/iap_banner.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/iap_report_helper.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "state/config/client_config.h"
#include "state/rules/game_actions.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using namespace playscene;
using Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup;
using Corvane::Home::Popup::PopupManager;
using Corvane::IAP::IAPBanner::Ui::IAPBannerView;
using Corvane::ServerData::UserAsset;
using AssetEnum = Corvane::ServerData::Actions::AssetEnum;
namespace ServerLogs = Infrastructure::ServerLogs;

// Plays a level up to an offer banner, buys from it at a sandbox store and checks what was shown,
// reported and granted. The fixture's constructor installs the popups, the actions and two
// recorders: ShowSink turns product-show logs into Shown rows, and a log recorder collects error
// lines. A test sets up the player, opens the level, calls StartStore, and only then brings up the
// popup that carries the banner. Pass moves the frame clock and the wall clock together so that
// pages turn. The destructor closes popups before it resets the shared services.
struct Shown {
    std::string product;
    std::string media;
    std::string showType;
};

class ShowSink final : public ServerLogs::IServerLog {
public:
    // The sink writes into a vector it does not own. The fixture holds that vector and resets the
    // server log in its destructor body, before its members are destroyed.
    explicit ShowSink(std::vector<Shown>* shown) : shown_(shown) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary& params) override {
        // platform is a set of bits, so an event sent to several targets still counts as long as
        // the ES bit is among them.
        if (!(platform & ServerLogs::ES) || name != "iap_show") return;
        shown_->push_back(
            {Text(params, "product_id"), Text(params, "iap_media"), Text(params, "iap_show_type")});
    }
    // The overload that carries a number drops it and goes through the same filter, so an event is
    // recorded whichever form is used.
    void DoLog(int platform, const std::string& name, float, Logic::Dictionary& params) override {
        DoLog(platform, name, params);
    }

private:
    // A missing key or a value that is not a string gives an empty text, so a wrong report fails
    // the comparison and does not crash the sink.
    static std::string Text(const Logic::Dictionary& params, const std::string& key) {
        const Logic::Object* found = params.Find(key);
        const std::string* text = found ? found->As<std::string>() : nullptr;
        return text ? *text : "";
    }
    std::vector<Shown>* shown_;
};

// Listed as the first base of the fixture, so the engine is built before the harness that refers
// to it and destroyed after it.
struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

class PlayBannerTest : public ::testing::Test, protected HeadlessEngine, public PlaySceneHarness {
protected:
    // The body installs process-wide services once the engine and the harness exist, so each test
    // starts from the same popups, language source, actions and loggers.
    PlayBannerTest() : PlaySceneHarness(ownEngine) {
        playscene::UseGamePopupViews();
        Corvane::GamePlayer::View::IPlayPopups::SetInstance(
            std::make_shared<Corvane::GamePlayer::Popup::LevelPopups>());
        // The provider is a function, so the language rows are read from the config when they are
        // asked for and not at this point.
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        auto& actions = Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor();
        actions.ActionCollection = std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
        actions.Init();
        // Cleared before the sink is added, so that a logger left by another test cannot take
        // part.
        ServerLogs::ServerLog::ResetForTests();
        ServerLogs::ServerLog::AddLogger(std::make_unique<ShowSink>(&shows));
        Corvane::Shop::IAPReportHelper::ResetForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
    }
    // The banner's own error reports.
    std::string BannerErrors() const {
        // Collects only fatal lines from the two banner modules. An empty result means none were
        // logged; otherwise the text doubles as the failure message of the assertions.
        std::string errors;
        for (const auto& line : logged)
            if (line.fatal && (line.module == "IAPBanner" || line.module == "PageView"))
                errors += line.msg + " " + corvane::testing::WhatOf(line.exception) + "\n";
        return errors;
    }
    ~PlayBannerTest() override {
        PopupManager::Instance().PopAll();
        // A short run after popping lets the popups finish closing while the services they use are
        // still installed; those are reset only below.
        RunFor(0.1);
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        engine::Store::SetService(nullptr);
        // The tests pin the wall clock, so it is put back for whatever runs next in the process.
        QxFramework::DateTimeUtils::ResetClockForTests();
        Corvane::Shop::IAPBannerManager::SetInstance(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Corvane::Shop::IAPBannerView::SetLoader({});
        // Drops the sink that points into shows, while that vector still exists.
        ServerLogs::ServerLog::ResetForTests();
    }
    // The sandbox store the game starts with, through the common managers' step.
    void StartStore(const std::string& script) {
        // The banner and its cells load from the shipped catalog.
        bool ready = false;
        QxFramework::CoroutineUtil::StartCoroutine(
            Corvane::Assets::SnapAddressable::InitializeAsync([&ready](std::exception_ptr error) {
                // An error is reported, but ready is set all the same, so a failed load ends the
                // wait at once and does not run to its limit.
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                ready = true;
            }));
        ASSERT_TRUE(ownEngine.RunUntil([&ready] { return ready; }, 600));
        // The store takes its products from the server table, keeps its files in the test's
        // temporary directory and follows the parsed script, "success" in both tests.
        store = std::make_shared<Corvane::Shop::Sandbox::SandboxStore>(
            &Corvane::Shop::Sandbox::CatalogueFromServerTable, storeDir / "sandbox_store",
            Corvane::Shop::Sandbox::SandboxScript::Parse(script));
        // The store service has to be set before InitIAP, so that the purchase step starts with
        // the sandbox store in place.
        engine::Store::SetService(store);
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        RunFor(0.1);
    }
    template <class T>
    static T* Top() {
        // Gives the first T found below the popup parent, wherever it is in the stack, or null if
        // there is none. The tests use it to check both that a popup is open and that it has gone.
        return PopupManager::Instance().PopupParent()->GetComponentInChildren<T>();
    }
    // A press on the button under that object, through the event system.
    void PressButtonIn(engine::GameObject* object) {
        // A failed assertion returns only from this helper and the caller goes on, but the test is
        // already marked as failed. This also catches a button search that found nothing.
        ASSERT_TRUE(object);
        auto* button = object->GetComponentInChildren<engine::ui::Button>();
        ASSERT_TRUE(button);
        const auto at = ArtCore::WorldSpace::Position(button->GetTransform());
        press({at.x, at.y});
    }
    // Time passing on both the frame clock and the wall clock the page turns follow.
    void Pass(double seconds) {
        // Ten steps a second, each moving the wall clock by 100 ms and the frame clock by 0.1 s,
        // so the two never drift more than one step apart. Pass(3) makes 30 steps.
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            QxFramework::DateTimeUtils::AdvanceUtcNowForTests(100);
            RunFor(0.1);
        }
    }
    // Which page dots are lit, each drawn as its lit or its dim look.
    static std::vector<bool> Lit(const Infrastructure::Component::UiPageView::UiPageView& pages) {
        std::vector<bool> lit;
        for (auto* dot : pages.indicatorGroup->Indicators()) {
            EXPECT_TRUE(dot->GetGameObject()->ActiveInHierarchy());
            // Exactly one of the two looks may be active. A dot with both or neither would make
            // the lit flag below meaningless.
            EXPECT_NE(dot->selectedIcon->ActiveSelf(), dot->nonSelectedIcon->ActiveSelf());
            lit.push_back(dot->selectedIcon->ActiveSelf());
        }
        return lit;
    }
    // Keeps the banner's own order, so comparing the list checks the order of the offers as well
    // as the choice.
    static std::vector<std::string> Offers(const IAPBannerView& banner) {
        std::vector<std::string> ids;
        for (const auto& meta : banner.Metas()) ids.push_back(meta->RawMeta->Id);
        return ids;
    }

    // Declared before store and therefore destroyed after it, so the directory outlasts the
    // fixture's own hold on the store that uses it.
    corvane::testing::TempDir storeDir{"banner-store"};
    std::shared_ptr<Corvane::Shop::Sandbox::SandboxStore> store;
    std::vector<Shown> shows;
    std::vector<corvane::testing::LoggedLine> logged;
};

TEST_F(PlayBannerTest, AFullTrayShowsTheOffersAndABannerPurchaseContinuesTheLevel) {
    // Pins the wall clock at the present time, so that from here it moves only when Pass advances
    // it.
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::GetCurrentTimestamp());
    UsePlayer(1);
    UserAsset::SetAssetByCount(AssetEnum::coin, 100);
    Open("L1");
    // The store has to be running before the tray fills, because the popup that opens then builds
    // its banner from the store's products.
    StartStore("success");
    FillTheTray();
    auto* popup = Top<OutOfSpacePopup>();
    ASSERT_TRUE(popup);
    auto* banner = popup->GetGameObject()->GetComponentInChildren<IAPBannerView>();
    ASSERT_TRUE(banner) << "the popup carries the banner\n" << BannerErrors();
    EXPECT_EQ(banner->GetGameObject()->Parent(), popup->bannerParent.Get());
    // One offer per banner id, in banner-id order: below 500 coins the bigger pack wins the first.
    EXPECT_EQ(Offers(*banner), (std::vector<std::string>{"nms_2", "nms_3"}));
    auto* pages = banner->pageView.Get();
    ASSERT_TRUE(pages);
    // Two offers give four cells: a copy, the two real pages at indices 1 and 2, and another copy.
    // The copies let the pages turn on past either end.
    ASSERT_EQ(pages->Cells().size(), 4u) << "two pages and their wrap-around copies";

    // A dot per offer under the pages, the page in view's lit.
    ASSERT_TRUE(pages->indicatorGroup) << "the banner carries its page dots";
    EXPECT_EQ(Lit(*pages), (std::vector<bool>{true, false}));

    // The pages turn by themselves; each product is reported once, however often it comes round.
    EXPECT_TRUE(pages->IsAutoMoving());
    // Three seconds are enough for one turn, which moves the lit dot from the first offer to the
    // second.
    Pass(3);
    EXPECT_EQ(Lit(*pages), (std::vector<bool>{false, true})) << "the dot follows the turn";
    Pass(4);
    // Seven seconds in all bring pages round again, yet the count stays at two because a product
    // already reported is not reported a second time.
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].product, "banner_pack_m_1");
    EXPECT_EQ(shows[1].product, "banner_red_s_1");
    for (const auto& shown : shows) {
        EXPECT_EQ(shown.media, "banner_no_more_space");
        EXPECT_EQ(shown.showType, "system_auto");
    }

    // Buying the page in view: the success popup, then the level goes on with the extra slot.
    const int page = pages->CurPageIndex();
    // Cell 0 is a wrap-around copy, so the offer of cell n is Metas()[n - 1]: cell 1 is offer 0.
    // An index below 1 would look up offer -1.
    ASSERT_GE(page, 1);
    const std::string bought = banner->Metas().at(page - 1)->Product->ProductId();
    // The balance is read before the press, so that the final comparison measures only what the
    // purchase added.
    const int coins = UserAsset::GetAssetCount(AssetEnum::coin);
    PressButtonIn(pages->Cells().at(page)->GetGameObject());
    RunFor(1);
    auto* success = Top<Corvane::Shop::Popups::IAPResultPopupSuccessInfo>();
    ASSERT_TRUE(success) << "the purchase went through";
    // The offer popup has to remain in the stack while the success popup is open, since it is the
    // one that continues the level when it closes.
    const auto stack = PopupManager::Instance().Stack();
    EXPECT_TRUE(std::any_of(stack.begin(), stack.end(), [](auto* p) {
        return dynamic_cast<OutOfSpacePopup*>(p);
    })) << "the host waits for the success popup";
    engine::GameObject* continueButton = nullptr;
    // The success popup may hold several buttons, so the right one is picked by its object's name.
    // If it is missing, PressButtonIn fails on the null pointer.
    for (auto* button : success->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
        if (button->GetGameObject()->Name() == "ContinueButton") continueButton = button->GetGameObject();
    PressButtonIn(continueButton);
    RunFor(1);
    EXPECT_FALSE(Top<Corvane::Shop::Popups::IAPResultPopupSuccessInfo>());
    EXPECT_FALSE(Top<OutOfSpacePopup>()) << "the host closed continued";
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::OnGoing) << "the extra slot freed the tray";
    ExpectViewsAgree();
    EXPECT_GT(UserAsset::GetAssetCount(AssetEnum::coin), coins) << bought << "'s coins were granted";
    // One ledger entry shows that the single press led to a single purchase.
    ASSERT_EQ(store->Ledger().size(), 1u);
    EXPECT_TRUE(BannerErrors().empty()) << BannerErrors();
}

TEST_F(PlayBannerTest, TheBuyBoosterBannerGrantsTheChanceCountOfTheBooster) {
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::GetCurrentTimestamp());
    UsePlayer(7);
    SetGameValue("prop_coreplay_order", "502|503|515|516");
    UserAsset::SetAssetByCount(AssetEnum::coin, 100);
    Open("L1");
    StartStore("success");
    // The popup is opened as a player would, by pressing the booster in the bar, and not by a
    // direct call.
    auto* prop = Bar()->GetPropView(AssetEnum::undo);
    ASSERT_TRUE(prop);
    const auto at = ArtCore::WorldSpace::Position(prop->GetTransform());
    press({at.x, at.y});
    RunFor(0.5);
    auto* popup = Top<Corvane::GamePlayer::Popup::BuyPropPopup>();
    ASSERT_TRUE(popup);
    auto* banner = popup->GetGameObject()->GetComponentInChildren<IAPBannerView>();
    ASSERT_TRUE(banner) << BannerErrors();
    EXPECT_EQ(Offers(*banner), (std::vector<std::string>{"prop_1", "prop_2"}));
    EXPECT_EQ(banner->Metas()[0]->ViewData->AssetCount, 3) << "the chance row's count of the booster";

    auto* pages = banner->pageView.Get();
    // Checked before the index is used below, so that the press lands on a real page and not on
    // the leading copy.
    ASSERT_TRUE(pages && pages->CurPageIndex() >= 1);
    PressButtonIn(pages->Cells().at(pages->CurPageIndex())->GetGameObject());
    RunFor(1);
    auto* success = Top<Corvane::Shop::Popups::IAPResultPopupSuccessInfo>();
    ASSERT_TRUE(success);
    engine::GameObject* continueButton = nullptr;
    for (auto* button : success->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
        if (button->GetGameObject()->Name() == "ContinueButton") continueButton = button->GetGameObject();
    PressButtonIn(continueButton);
    RunFor(1);
    EXPECT_FALSE(Top<Corvane::GamePlayer::Popup::BuyPropPopup>()) << "the popup closed bought";
    // The booster starts at none: the pack adds 1 and the chance row's bonus adds 3, which makes
    // 4. A lost bonus would leave 1.
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::undo), 4) << "the pack's one and the bonus of three";
    EXPECT_TRUE(BannerErrors().empty()) << BannerErrors();
}

}  // namespace
