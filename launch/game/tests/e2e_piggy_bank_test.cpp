// The home flow's offers in the whole game: the piggy bank's module asset launches, a won level
// from the home screen drops coins into the bank, the coins fly to its entrance icon, and the flow
// offers the beginner bundle (bought: success, then rewards), the bank (bought: its coins, its
// sound and the next grade), the removal of ads and, once the player paid, buy-one-get-one-free.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "activities/entrance/activity_icon_asset_view.h"
#include "ads/game_ad_hooks.h"
#include "core/log/log_manager.h"
#include "core/logic/convert.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "core/ruvel_storage/storage.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/text.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "home/reward/assets_presentations.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "launch/game/tests/e2e_window_probes.h"
#include "launch/modules/common_manager_launch_module.h"
#include "modules/app/launch/zur_helper.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_manager.h"
#include "shop/offers/art_iap_offer_popups.h"
#include "shop/offers/iap_popup_art_helper.h"
#include "shop/offers/piggy_bank/activity_piggy_bank.h"
#include "shop/offers/piggy_bank/art_activity_piggy_bank.h"
#include "shop/offers/piggy_bank/piggy_bank_home.h"
#include "shop/offers/remove_ad_chance.h"
#include "shop/offers/remove_ad_popup.h"
#include "shop/offers/remove_ad_system.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/iap_report_helper.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/root_attr.pb.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/audio/audio_player.h"
#include "ui_kit/widgets/bubble/bubble_controller.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/bubble_params.h"

namespace {

namespace fs = std::filesystem;
using ArtActivityPiggyBank::Art::ArtPiggyBankIconPrefab;
using ArtActivityPiggyBank::Art::ArtPiggyBankUIPrefab;
using e2e::AtCentre;
using e2e::Colours;
using ZurActivityPiggyBank::PiggyBankRecord;
using ZurActivityPiggyBank::PiggyBankStore;

// The analytics events of asset gains, as the log collector gets them: "100 3000 source".
class AssetGains final : public Infrastructure::ServerLogs::IServerLog {
public:
    // The list is borrowed: the test owns it and reads it after the purchase.
    explicit AssetGains(std::vector<std::string>* seen) : seen_(seen) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        // The platform argument is a bit mask, so an event sent to several collectors still counts
        // as long as the ES bit is set.
        if (!(platform & Infrastructure::ServerLogs::ES) || eventName != "asset_get") return;
        // An asset_id of 100, a num of 3000 and the source iap_buy_one_get_one_free become "100
        // 3000 iap_buy_one_get_one_free". A missing source leaves the entry ending in a space.
        seen_->push_back(std::to_string(RuvelConvert::Convert::IntValue(param.Get("asset_id"))) + " " +
                         std::to_string(RuvelConvert::Convert::IntValue(param.Get("num"))) + " " +
                         RuvelConvert::Convert::StringValue(param.Get("source")).value_or(""));
    }
    // Events that carry a float value are not collected.
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<std::string>* seen_;
};

// The steps of the offers' road over a started game, headless or in a window.
class OfferSteps {
public:
    // Keeps references only, so the engine and the road must outlive this object.
    OfferSteps(engine::Engine& engine, e2e::GameRoad& road) : engine_(engine), road_(road) {}

    // Returns the first match, or null when there is none, so the same call serves to wait for a
    // view to open and to wait for it to go. Loaded scenes are searched before the roots listed
    // below, and a match in a scene wins.
    template <class T>
    T* Find() {
        for (std::size_t i = 0; i < engine_.Scenes().SceneCount(); ++i) {
            const auto* scene = engine_.Scenes().GetSceneAt(i);
            for (std::size_t r = 0; r < scene->RootCount(); ++r)
                if (auto* found = scene->Root(r)->GetComponentInChildren<T>(false)) return found;
        }
        // These hosts are searched besides the scenes because modules and popups can hang below
        // them. Any of them may be null, the boot included, and a null one is passed over.
        auto boot = Logic::Pb::IBoot::GetInstance();
        engine::GameObject* roots[] = {Corvane::Assets::Bootstrap::RootObject(), Zur::ZurHelper::GetParent(),
                                       boot ? boot->HostObject() : nullptr,
                                       Corvane::Home::Popup::PopupManager::Instance().PopupParent()};
        for (engine::GameObject* root : roots)
            if (root)
                if (auto* found = root->template GetComponentInChildren<T>(false)) return found;
        return nullptr;
    }
    // A prefab binds a list of labels to one value, and the first stands for them all. An empty
    // list or a dead reference reads as "", so a comparison fails with a message instead of
    // crashing.
    static std::string TextOf(const std::vector<engine::Ref<engine::ui::Text>>& labels) {
        return labels.empty() || !labels.front() ? std::string() : labels.front()->GetText();
    }
    // A shown part of an open popup of the popup stack (the purchase success, the rewards).
    static engine::GameObject* InPopups(const char* name) {
        // The name must match exactly and the first hit in the hierarchy is taken. Null covers
        // both a missing popup parent and a part that isn't there, which lets callers poll it.
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        if (!parent) return nullptr;
        for (auto* t : parent->GetComponentsInChildren<engine::Transform>(false))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // Taps the shown reward popup once it takes taps, and waits until it is gone.
    void CloseTheRewardPopup() {
        using Corvane::Home::Popup::Assets::AssetsPopupBase;
        // Looks the popup up afresh on each call and hides it from the caller until CanClick is
        // set, so the tap below isn't spent on a popup that doesn't take it yet.
        auto shown = [this]() -> AssetsPopupBase* {
            auto* popup = Find<AssetsPopupBase>();
            return popup && popup->CanClick ? popup : nullptr;
        };
        ASSERT_TRUE(road_.RunUntil([&] { return shown() != nullptr; }, 10)) << "the reward popup";
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(shown()->GetGameObject(), "TapArea")));
        ASSERT_TRUE(road_.RunUntil([this] { return Find<AssetsPopupBase>() == nullptr; }, 10))
            << "the reward popup closes";
    }
    // Each caller passes its own name, which gives its test a directory of its own. The path must
    // be set before the game starts, because the start is what reads the player's data.
    void StartWithEmptyData(const char* name) {
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / name / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
        ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    }
    // A won level at `level` and home again.
    void WinAndGoHome(int level) {
        // The level is written before play is pressed, so the press enters this level. The win
        // then moves the player one further.
        Infrastructure::Durnel::Attr::SetLeaf(*Corvane::ServerData::Durnel::RootAttr()->mutable_level(),
                                              "current_level", level);
        ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
        ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
        ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
        // The strategy script compiles at its first run, which a sanitized build may take longer
        // for than the flow waits.
        Corvane::FlowChance::FlowChanceManager::Instance().GetFlowActionsByChance("home_page_show");
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(road_.PassHomeButton()));
        // A home object alone is not enough: it must also have started before the callers look for
        // the flow's offers.
        ASSERT_TRUE(road_.RunUntil([this] { return road_.Home() && road_.Home()->Started(); }, 15));
    }
    // Closes, as a player would, each offer the home flow shows before the one of type T.
    template <class T>
    T* CloseOffersUntil() {
        // Closes at most six offers. T is looked for before the close button in each round,
        // because T has a close button too and would otherwise be closed as just another offer.
        // Null means that nothing more showed up, that a tap failed, or that six closes didn't
        // bring T.
        for (int offers = 0; offers < 6; ++offers) {
            road_.RunUntil([this] { return Find<T>() != nullptr || road_.ShownOfferClose() != nullptr; }, 20);
            if (auto* found = Find<T>()) return found;
            auto* close = road_.ShownOfferClose();
            if (!close) return nullptr;
            road_.ClickOn(close);
            // This function returns a value, so it can't use the ASSERT macros. It asks for a
            // fatal failure left by ClickOn itself and stops there.
            if (::testing::Test::HasFatalFailure()) return nullptr;
            road_.RunFor(1);
        }
        // The sixth close may have been the one that let T come up, so there is one last look.
        return Find<T>();
    }

private:
    engine::Engine& engine_;
    e2e::GameRoad& road_;
};

// Runs the headless tests with a fixed clock and a recorder for the log. The steps themselves live
// in OfferSteps, and the short methods here only pass calls on, so that the windowed tests can
// walk the same road.
class HeadlessPiggyBankRoad : public ::testing::Test {
protected:
    // The packaged loops follow a 28-day calendar: the road plays on a day whose offers and events
    // it expects, whatever day it runs on.
    HeadlessPiggyBankRoad() {
        // With a zero offset the local day equals the UTC day, whatever zone the machine is in.
        // The hour is noon, twelve hours from a change of day on either side. This body runs after
        // engine_ is built but before a test starts the game.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(QxFramework::DateTime(2026, 12, 29, 12, 0, 0)));
    }
    // The clock override is static, so it would leak into later tests if it weren't reset.
    ~HeadlessPiggyBankRoad() override { QxFramework::DateTimeUtils::ResetClockForTests(); }
    void SetUp() override {
        // Added before the test body runs, so the lines logged while the game launches are
        // recorded too.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&lines_));
    }
    // Counts the recorded lines that are both fatal and contain the text; an ordinary line with
    // the same words doesn't count.
    int Fatal(const std::string& containing) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) {
            return line.fatal && line.msg.find(containing) != std::string::npos;
        }));
    }
    template <class T>
    T* Find() {
        return steps_.Find<T>();
    }
    static std::string TextOf(const std::vector<engine::Ref<engine::ui::Text>>& labels) {
        return OfferSteps::TextOf(labels);
    }
    static engine::GameObject* InPopups(const char* name) { return OfferSteps::InPopups(name); }
    void StartWithEmptyData(const char* name) { steps_.StartWithEmptyData(name); }
    void CloseTheRewardPopup() { steps_.CloseTheRewardPopup(); }
    // Each round looks at the top of the stack: the success popup ends the loop, anything else is
    // closed by its CloseButton. Only the check at the start of a round can succeed, so with four
    // rounds up to three offers may lie above the success popup; closing a fourth runs into the
    // failure below.
    void CloseOffersAboveTheSuccessPopup() {
        auto& popups = Corvane::Home::Popup::PopupManager::Instance();
        for (int offers = 0; offers < 4; ++offers) {
            // Gives an offer that is opening time to reach the stack, and one just closed time to
            // leave it.
            road_.RunFor(0.5);
            const auto stack = popups.Stack();
            ASSERT_FALSE(stack.empty());
            if (dynamic_cast<Corvane::Shop::Popups::IAPResultPopupSuccessInfo*>(stack.back())) return;
            // The stack doesn't hold its popups as components, so a cast across is needed to reach
            // the game object and its button.
            auto* top = dynamic_cast<engine::Component*>(stack.back());
            ASSERT_TRUE(top);
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(top->GetGameObject(), "CloseButton")));
        }
        FAIL() << "the success popup never came to the top";
    }
    void WinAndGoHome(int level) { steps_.WinAndGoHome(level); }
    template <class T>
    T* CloseOffersUntil() {
        return steps_.CloseOffersUntil<T>();
    }

    // The order of these members matters. The road refers to the engine and the steps refer to
    // both, so they are built in this order and destroyed in reverse. The log lines come first and
    // so outlive the engine, which may still log while it goes down.
    std::vector<corvane::testing::LoggedLine> lines_;
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
    OfferSteps steps_{engine_, road_};
};

// Follows one player who buys nothing through the flow's whole order: the bundle, the bank, then
// the removal of ads. Each offer has to be closed before the next is expected, and the report
// reason is checked along the way because it names the offer the flow is showing.
TEST_F(HeadlessPiggyBankRoad, AWonLevelFillsTheBankItsCoinsFlyInAndTheFlowOffersIt) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "piggy_bank" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    // A module that fails to launch leaves a fatal log line, so the log is checked for it, and
    // then the controller is looked for as proof that the launch did happen.
    EXPECT_EQ(Fatal("Launch ZurActivityPiggyBank Failed"), 0);
    ASSERT_TRUE(Find<ZurActivityPiggyBank::ActivityPiggyBankTileController>()) << "the module launched";

    // A player at level 15 whose bank holds 250 of the 300 it opens at.
    auto& level = *Corvane::ServerData::Durnel::RootAttr()->mutable_level();
    Infrastructure::Durnel::Attr::SetLeaf(level, "current_level", 15);
    PiggyBankRecord filled;
    filled.NowCoinCount = 250;
    // The write takes the stored record and the one to replace it. Apart from the coin count the
    // new record has its default values, so no coins are waiting to fly in yet.
    PiggyBankStore::Write(PiggyBankStore::Read(), filled, nullptr);

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    // Level 15 is a hard one: 150 of the packaged drops.
    EXPECT_EQ(PiggyBankStore::Read().NowCoinCount, 400);
    // AddCount is the part of the total that home hasn't shown yet: 400 - 150 = 250, the number
    // the icon starts from. It returns to 0 once the coins have flown in.
    EXPECT_EQ(PiggyBankStore::Read().AddCount, 150);
    // The flow can offer the bank only if its item is registered under this name.
    ASSERT_TRUE(Corvane::FlowChance::FlowChanceManager::Instance().FindLuaFlowItem("ShowPiggyBankInfo"));

    // The strategy script compiles at its first run, which a sanitized build may take longer for
    // than the flow waits.
    Corvane::FlowChance::FlowChanceManager::Instance().GetFlowActionsByChance("home_page_show");
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(road_.PassHomeButton()));
    ASSERT_TRUE(road_.RunUntil([this] { return road_.Home() && road_.Home()->Started(); }, 15));
    // A player who never bought anything is offered the beginner bundle first.
    ASSERT_TRUE(
        road_.RunUntil([this] { return Find<ArtIAPCell::Art::ArtIapNoviceUIPrefab>() != nullptr; }, 20))
        << "the home flow offered the beginner bundle";
    auto* bundle = Find<ArtIAPCell::Art::ArtIapNoviceUIPrefab>();
    EXPECT_EQ(TextOf(bundle->titleSetText), "Beginner Bundle");
    EXPECT_EQ(TextOf(bundle->priceSetText), "$ 1.99");
    // The reason follows the offer on show: no_purchase for the bundle, piggy_bank_can_buy for the
    // bank, and empty once the last of them has closed.
    EXPECT_EQ(Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene_rule"), "no_purchase");
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(bundle->GetGameObject(), "CloseButton")));
    ASSERT_TRUE(road_.RunUntil([this] { return Find<ArtPiggyBankUIPrefab>() != nullptr; }, 20))
        << "the home flow offered the bank";
    EXPECT_EQ(Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene_rule"),
              "piggy_bank_can_buy");
    EXPECT_EQ(PiggyBankStore::Read().AddCount, 0) << "the coins flew in before the offer";
    // The separator stands in front of the rule here, while the remove-ads chance checked further
    // down carries it behind.
    EXPECT_EQ(PiggyBankStore::Read().NeedShowFlowRule, "|piggy_bank_can_buy");
    // From 250 to 400 in steps of 15 takes ten steps, so the icon's text is polled below instead
    // of being read once.
    auto* icon = Find<ArtPiggyBankIconPrefab>();
    ASSERT_TRUE(icon) << "the entrance shows the bank's icon";
    // Shown at 250 while the coins flew, it counts up by 15 to the new total.
    EXPECT_TRUE(road_.RunUntil([&] { return TextOf(icon->coinStrSetText) == "400"; }, 2))
        << TextOf(icon->coinStrSetText);

    auto* popup = Find<ArtPiggyBankUIPrefab>();
    // The popup shows the stored total at once, without the count-up its icon goes through.
    EXPECT_EQ(TextOf(popup->nowCoinSetText), "400");
    // At 400 the bank is past the 300 it opens at, so the text offers both opening it now and
    // collecting more.
    EXPECT_EQ(TextOf(popup->descSetText), "Open the bank to get coins or collect more for best deal!");
    auto* close = e2e::FindUnder(popup->GetGameObject(), "CloseButton");
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(close));
    EXPECT_TRUE(road_.RunUntil([this] { return Find<ArtPiggyBankUIPrefab>() == nullptr; }, 5));

    // Then the remove-ads offer, once for the chance "PassLevel".
    auto removeAd = [] {
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        return parent ? parent->GetComponentInChildren<Corvane::Activity::Systems::RemoveAd::RemoveAdPopup>()
                      : nullptr;
    };
    ASSERT_TRUE(road_.RunUntil([&] { return removeAd() != nullptr; }, 10))
        << "the flow offered the removal of ads";
    EXPECT_EQ(Corvane::Activity::Systems::RemoveAd::RemoveAdChance::GetShowedChance(), "PassLevel|");
    EXPECT_EQ(removeAd()->title->GetText(), "Special Bundle");
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(removeAd()->GetGameObject(), "CloseButton")));
    EXPECT_TRUE(road_.RunUntil([&] { return removeAd() == nullptr; }, 5));
    // The popup's going is not yet the end of its flow item. Two more frames pass before the
    // reason is expected to be empty.
    road_.RunFrames(2);
    EXPECT_EQ(Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene_rule"), "");
    // Follows the storage path down to the entry for this offer and this reason. Only its presence
    // is checked, not its value.
    EXPECT_FALSE(
        RuvelStorage::Storage::Default()
            .Data()
            ->Get({"user", "data", "iap", "popup", "shown", "ShowBeginnerBundle", "no_purchase", "predate"})
            .IsNull())
        << "the bundle's show is recorded";

    // The remove-ads icon is the entrance's, placed in the left column by its row. Once ads are
    // removed, a tap toasts instead of buying.
    auto* removeAdIcon = Find<Corvane::Activity::Systems::RemoveAd::RemoveAdIconView>();
    // The icon has to exist and its content has to be drawn, since that content is what gets
    // tapped at the end of the test.
    ASSERT_TRUE(removeAdIcon) << "the home page shows the remove-ads icon";
    ASSERT_TRUE(e2e::Shows(removeAdIcon->content.Get()));
    auto* place = Find<Corvane::Activity::Entrance::Ui::ActivityIconAssetView>();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->activityEntranceLocation,
              Corvane::Activity::Entrance::Ui::ActivityEntranceLocation::Left);
    // Being in the left column isn't enough: an icon still under "Parking" has no slot on the home
    // page.
    EXPECT_NE(place->GetGameObject()->Parent()->Name(), "Parking") << "placed in a slot, not parked";
    EXPECT_FALSE(Corvane::Ads::GameAdHooks::RemovedAd());
    // Sets the purchased mark directly, without going through the store. The checks on either side
    // show that this mark alone turns RemovedAd from false to true.
    Corvane::ServerData::Requests::ActivityRelated::Systems::RemoveAd::RemoveAdSystem::
        SetRemoveAdIapPurchased();
    EXPECT_TRUE(Corvane::Ads::GameAdHooks::RemovedAd()) << "no banner or interstitial once removed";
    // The flow goes on with its next offers over home; a player closes them to reach the icon.
    for (int n = 0; n < 10 && road_.ShownOfferClose(); ++n) {
        // A closed offer may be destroyed or only hidden. The reference reads as null in the first
        // case, where a plain pointer would dangle, and the wait below accepts either. Ten rounds
        // bound the loop.
        const engine::Ref<engine::GameObject> close(road_.ShownOfferClose());
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(close.Get()));
        road_.RunUntil([&] { return !close || !e2e::Shows(close.Get()); }, 5);
        road_.RunFor(0.5);
    }
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(removeAdIcon->content.Get()));
    auto& tips = *Corvane::Home::Popup::TipsManager::Instance();
    // The toast is polled for, as it need not be up on the frame of the tap.
    EXPECT_TRUE(road_.RunUntil([&] { return tips.IsShowing(); }, 2));
    EXPECT_NE(e2e::TextsUnder(tips.Tips()).find("Ad Removed"), std::string::npos)
        << e2e::TextsUnder(tips.Tips());
    road_.Quit();
}

// Follows the purchase from the buy button to the next offer of the flow. The coins are counted
// twice, after the success popup and after the reward popup, to show that the second only presents
// what the first step already granted.
TEST_F(HeadlessPiggyBankRoad, ABoughtBeginnerBundleShowsTheSuccessThenTheRewards) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "beginner_bundle" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    auto& level = *Corvane::ServerData::Durnel::RootAttr()->mutable_level();
    Infrastructure::Durnel::Attr::SetLeaf(level, "current_level", 15);
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(road_.PassHomeButton()));
    // The strategy script isn't run ahead of the home button here, and the wait for the first
    // offer is longer than in the test above.
    ASSERT_TRUE(
        road_.RunUntil([this] { return Find<ArtIAPCell::Art::ArtIapNoviceUIPrefab>() != nullptr; }, 25));
    auto* bundle = Find<ArtIAPCell::Art::ArtIapNoviceUIPrefab>();
    // Tells later whether the offer still exists. The plain pointer can't be asked that once the
    // object is destroyed.
    engine::Ref<engine::GameObject> bundleObject(bundle->GetGameObject());
    // The starting point for the coin checks; a won level pays coins as well, so it is read only
    // now.
    const auto coins = e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin);

    auto popup = [](const char* name) { return InPopups(name); };
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(bundle->GetGameObject(), "BuyButton")));
    // The local store of the game approves at once.
    ASSERT_TRUE(road_.RunUntil([&] { return e2e::Shows(popup("ContinueButton")); }, 10))
        << "the success popup";
    // The coins are already there when the success popup shows, before continue is pressed.
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins + 2000)
        << "granted with the purchase";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(popup("ContinueButton")));
    ASSERT_TRUE(road_.RunUntil([&] { return popup("TapArea") != nullptr; }, 5)) << "the reward popup";
    // While the rewards show, the offer's own panel is hidden; the popup's close closes it.
    ASSERT_TRUE(bundleObject);
    for (std::size_t i = 0; i < bundleObject->ChildCount(); ++i)
        EXPECT_FALSE(bundleObject->Child(i)->ActiveSelf()) << bundleObject->Child(i)->Name();
    // The offer is hidden but not closed, so its report reason must still stand.
    EXPECT_EQ(Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene_rule"), "no_purchase");
    ASSERT_NO_FATAL_FAILURE(CloseTheRewardPopup());
    EXPECT_TRUE(road_.RunUntil([&] { return !bundleObject; }, 5))
        << "the reward popup's close closes the offer";
    // As with the other offers, the report is cleared a little after the object has gone.
    road_.RunFrames(2);
    // Compared with the old reason and not with an empty one, because the flow goes on and its
    // next offer may have set a reason of its own by now.
    EXPECT_NE(Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene_rule"), "no_purchase")
        << "the offer's report reasons are cleared";
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins + 2000) << "granted once";
    // The flow item ended: the flow goes on to its next offer.
    EXPECT_TRUE(road_.RunUntil([this] { return road_.ShownOfferClose() != nullptr; }, 10))
        << "the next offer of the flow";
    road_.Quit();
}

// Buys the bank at 400 coins and checks everything the purchase touches: the sound, the player's
// coins, the stored record, the grade that follows, the reward popup and the icon at home.
TEST_F(HeadlessPiggyBankRoad, BuyingTheBankPaysItsCoinsWithItsSoundAndMovesItToTheNextGrade) {
    ASSERT_NO_FATAL_FAILURE(StartWithEmptyData("piggy_bank_bought"));
    // Every sound of the audio table loads from the shipped content.
    auto& audio = Infrastructure::Audio::AudioManager::Instance();
    EXPECT_TRUE(audio.Clip("piggy_bank_open")) << "a resident sound, loaded by the launch";
    std::vector<std::string> sounds;
    // Only the keys of the audio table are needed, since clips are loaded and looked up by key.
    for (const auto& [key, file] : Corvane::Launch::CommonManagerLaunchModule::GetAudioConfig())
        sounds.push_back(key);
    // Makes sure the bank's sound is in the list, so the check of every key below covers it as
    // well.
    ASSERT_NE(std::find(sounds.begin(), sounds.end(), "piggy_bank_open"), sounds.end());
    // No callback is passed, so the clips are looked at after the game has run for a while.
    audio.LoadCorePlayResources(sounds, nullptr);
    road_.RunFor(1);
    for (const auto& key : sounds) EXPECT_TRUE(audio.Clip(key)) << key << " did not load";
    const auto opened = audio.Clip("piggy_bank_open");
    ASSERT_TRUE(opened);
    // Counts how often the bank's clip is sounding right now, by the clip's name. It says nothing
    // about a sound that has ended.
    auto playing = [&opened] {
        return Infrastructure::Audio::AudioPlayer::Instance()->Playing(opened->Name()).size();
    };

    PiggyBankRecord filled;
    filled.NowCoinCount = 250;
    PiggyBankStore::Write(PiggyBankStore::Read(), filled, nullptr);
    ASSERT_NO_FATAL_FAILURE(WinAndGoHome(15));
    auto* popup = CloseOffersUntil<ArtPiggyBankUIPrefab>();
    ASSERT_TRUE(popup) << "the home flow offered the bank";
    EXPECT_EQ(TextOf(popup->nowCoinSetText), "400");
    // The purchase is expected to close the bank's popup by itself; this reference turns null when
    // that happens.
    engine::Ref<engine::GameObject> popupObject(popup->GetGameObject());
    const auto coins = e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin);
    // The clip must be silent before the purchase, or hearing it later would prove nothing.
    EXPECT_EQ(playing(), 0u);

    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(popup->GetGameObject(), "BuyButton")));
    bool heard = false;
    ASSERT_TRUE(road_.RunUntil(
        [&] {
            // The sound may end before the success popup shows, so it is listened for on each
            // check of the wait and remembered once heard.
            heard = heard || playing() > 0;
            return e2e::Shows(InPopups("ContinueButton"));
        },
        10))
        << "the success popup";
    EXPECT_TRUE(heard || playing() > 0) << "the bank opens with its sound";
    // The payout is what the bank held, 250 + 150 = 400, and not a fixed amount of the product.
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins + 400) << "the bank's coins";
    EXPECT_FALSE(popupObject) << "the bank's popup closed";
    // A purchase adds one to BuyCount and empties the rest: the coins, the part still to fly in
    // and the pending flow rule.
    const PiggyBankRecord bought = PiggyBankStore::Read();
    EXPECT_EQ(bought.BuyCount, 1);
    EXPECT_EQ(bought.NowCoinCount, 0);
    EXPECT_EQ(bought.AddCount, 0);
    EXPECT_EQ(bought.NeedShowFlowRule, "");
    // The number of purchases picks the grade. After one purchase the bank opens at 600 and is
    // full at 2000, where the first grade opened at 300.
    const auto next = ZurActivityPiggyBank::GradeOf(*PiggyBankStore::GetConfig(), bought.BuyCount);
    EXPECT_TRUE(next.IsOpen);
    EXPECT_EQ(next.OpenCount, 600);
    EXPECT_EQ(next.FullCount, 2000);

    // The flow goes on once the bank's popup closed: its next offer stacks over the success popup.
    ASSERT_NO_FATAL_FAILURE(CloseOffersAboveTheSuccessPopup());
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(InPopups("ContinueButton")));
    ASSERT_TRUE(road_.RunUntil([] { return e2e::Shows(InPopups("TapArea")); }, 5)) << "the reward popup";
    // The texts are collected from the parent of TapArea, since the amount stands beside the tap
    // area and not inside it.
    EXPECT_NE(e2e::TextsUnder(InPopups("TapArea")->GetTransform()->Parent()->GetGameObject()).find("400"),
              std::string::npos);
    ASSERT_NO_FATAL_FAILURE(CloseTheRewardPopup());
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins + 400) << "paid once";
    // Looks the icon up again on each poll, and tells a missing icon from one with an empty label.
    auto iconCount = [this] {
        auto* icon = Find<ArtPiggyBankIconPrefab>();
        return icon ? TextOf(icon->coinStrSetText) : std::string("no icon");
    };
    EXPECT_TRUE(road_.RunUntil([&] { return iconCount() == "0"; }, 3))
        << "the icon shows the empty bank of the next grade, not " << iconCount();
    road_.Quit();
}

// Checks that the second copy comes only after the success popup's continue, and measures to the
// frame how the offer then shows itself bought, plays its bubbles and takes a tap on its close
// again.
TEST_F(HeadlessPiggyBankRoad, BuyOneGetOneFreeGrantsTwiceAndPlaysBothCopiesBubbles) {
    ASSERT_NO_FATAL_FAILURE(StartWithEmptyData("buy_one_get_one_free"));
    // A player who paid before (a coin pack from the game's local store) is offered the special
    // deal; at an odd level bought once and granted twice.
    bool paid = false;
    // Buys straight from the store helper, without any popup of the shop. The purchase exists only
    // to make this a player who has paid.
    Corvane::Shop::IAPHelper::BuyProduct(
        "coin_pack_1", [&paid](Corvane::Shop::IAPPurchase) { paid = true; }, nullptr);
    ASSERT_TRUE(road_.RunUntil([&] { return paid; }, 10));
    // The loading cover counts as a popup, so the stack must be empty before the road taps
    // anything at home.
    ASSERT_TRUE(
        road_.RunUntil([] { return Corvane::Home::Popup::PopupManager::Instance().PopupCount() == 0; }, 5))
        << "the purchase's loading cover goes";
    // Level 16 is a mini-game; a win at 12 leaves the player at 13.
    ASSERT_NO_FATAL_FAILURE(WinAndGoHome(12));
    // The offer is not the first in the flow, so the ones before it are closed on the way.
    auto* offer = CloseOffersUntil<ArtIAPCell::Art::ArtIapOneFreeUIPrefab>();
    ASSERT_TRUE(offer) << "the home flow offered buy-one-get-one-free";
    engine::Ref<engine::GameObject> offerObject(offer->GetGameObject());
    EXPECT_EQ(Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene_rule"), "paid_player");
    const auto count = [](e2e::AssetEnum asset) { return e2e::UserAsset::GetAssetCount(asset); };
    // Read before the buy button is pressed, so both copies count against the same starting point.
    const auto coins = count(e2e::AssetEnum::coin), undo = count(e2e::AssetEnum::undo),
               magnets = count(e2e::AssetEnum::magneto);
    std::vector<std::string> gains;
    // Added just before the purchase, so the coins won in the level and the earlier coin pack are
    // not in the list.
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<AssetGains>(&gains));

    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(offer->GetGameObject(), "BuyButton")));
    ASSERT_TRUE(road_.RunUntil([] { return e2e::Shows(InPopups("ContinueButton")); }, 10))
        << "the success popup";
    // This is the first copy. The second brings the gain to 6000, which is checked after the
    // bubbles.
    EXPECT_EQ(count(e2e::AssetEnum::coin), coins + 3000) << "granted with the purchase";
    // These parts are used on each frame of the loop below, so a prefab that lacks one fails here
    // by name.
    ASSERT_TRUE(offer->purchaseButton && offer->purchaseEndButton && offer->closeCollider);
    EXPECT_TRUE(offer->purchaseButton->GetGameObject()->ActiveSelf()) << "not bought before the success";

    // Each reward bubble as it shows, with its game time.
    auto& bubbles = Infrastructure::Bubble::BubbleManager::Instance().Controller();
    std::vector<double> shown;
    std::vector<std::string> texts;
    // Used only to tell one bubble from the next by its address; it is never read through.
    const Infrastructure::Bubble::IBubbleParam* lastParam = nullptr;
    // The hook gives the exact time of each bubble, which sampling once a frame could only
    // approximate.
    bubbles.OnBubbleWillShow.push_back([&shown] { shown.push_back(engine::Time::GameTime()); });
    // Takes the hook off however the test ends, a failed ASSERT included, because the hook writes
    // to a local vector. It is declared after that vector and so runs before the vector is
    // destroyed. It removes the last hook in the list, so no other may be added after this one.
    // The reference covers a controller that went away with the game when the road quit.
    struct Unhook {
        engine::Ref<Infrastructure::Bubble::BubbleController> bubbles;
        ~Unhook() {
            if (bubbles) bubbles->OnBubbleWillShow.pop_back();
        }
    } unhook{engine::Ref<Infrastructure::Bubble::BubbleController>(&bubbles)};

    // The success popup's continue, pressed and released, then frame by frame.
    auto* events = engine::ui::EventSystem::Current();
    // The press is injected by hand so that the loop starts right at the release and no frame of
    // the sequence goes by unwatched.
    const auto at = ArtCore::WorldSpace::Position(InPopups("ContinueButton")->GetTransform());
    events->InjectPointerDown({at.x, at.y});
    road_.RunFrames(2);
    events->InjectPointerUp({at.x, at.y});
    // A negative value means not seen yet. Each is set once, on the first frame its condition
    // holds; bought is a game time, while reopened is the time passed since then.
    double bought = -1, reopened = -1;
    // At 60 frames a second 150 frames are 2.5 s, well past the 1.4 s at which the close comes
    // back. The loop also ends if the offer goes away, as its parts are read on each pass.
    for (int frame = 0; frame < 150 && offerObject; ++frame) {
        road_.RunFrames(1);
        if (bought < 0 && offer->purchaseEndButton->GetGameObject()->ActiveSelf())
            bought = engine::Time::GameTime();
        if (bought >= 0 && reopened < 0 && offer->closeCollider->Interactable())
            reopened = engine::Time::GameTime() - bought;
        auto* bubble = bubbles.CurrentBubble();
        const auto param = bubble ? bubble->GetParam() : nullptr;
        // A bubble stays up for many frames, so its reward is noted only when the parameter object
        // changes.
        if (param && param.get() != lastParam) {
            lastParam = param.get();
            auto* tips = dynamic_cast<const ArtCore::ArtAssetRewardTipsParam*>(param.get());
            // A bubble of another kind is noted as "?", which makes the comparison of the texts
            // fail where it stands in the order.
            texts.push_back(tips ? tips->Reward : std::string("?"));
        }
    }
    ASSERT_GE(bought, 0) << "the offer shows itself bought";
    EXPECT_FALSE(offer->purchaseButton->GetGameObject()->ActiveSelf());
    // The margin is one and a half frames, or 0.025 s, so any time from 1.375 to 1.425 s passes.
    EXPECT_NEAR(reopened, 1.4, 1.5 / 60) << "the close takes taps again after 1.4 s and not before";
    // Seconds from the moment the offer shows itself bought. Each copy has three rewards 0.1 s
    // apart, and the second copy starts 0.5 s after the last bubble of the first: 0.2 + 0.5 = 0.7.
    const std::vector<double> expected{0.0, 0.1, 0.2, 0.7, 0.8, 0.9};
    ASSERT_EQ(shown.size(), expected.size());
    // For the fourth bubble this expects 0.7 + 1/60, about 0.717 s, with 0.025 s allowed either
    // way.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Each bubble shows on the frame after it was asked for.
        EXPECT_NEAR(shown[i] - bought, expected[i] + 1 / 60.0, 1.5 / 60) << "bubble " << i;
    }
    // Each text is the asset's id and its amount, so 100_3000 is the 3000 coins. The three rewards
    // come in the same order for both copies.
    EXPECT_EQ(texts, (std::vector<std::string>{"100_3000", "502_1", "503_1", "100_3000", "502_1", "503_1"}));

    EXPECT_EQ(count(e2e::AssetEnum::coin), coins + 6000);
    // One from the paid copy and one from the free copy.
    EXPECT_EQ(count(e2e::AssetEnum::undo), undo + 2);
    EXPECT_EQ(count(e2e::AssetEnum::magneto), magnets + 2);
    // The coins arrived twice, yet only one gain may carry this source, the one of the free copy.
    EXPECT_EQ(std::count(gains.begin(), gains.end(), std::string("100 3000 iap_buy_one_get_one_free")), 1)
        << ::testing::PrintToString(gains);
    // Three entries for three rewards. The space at the front of the ending makes the whole source
    // match, so a longer name that merely ends the same way isn't counted.
    EXPECT_EQ(
        std::count_if(gains.begin(), gains.end(),
                      [](const std::string& gain) { return gain.ends_with(" iap_buy_one_get_one_free"); }),
        3)
        << "the free copy, each item once";
    EXPECT_TRUE(offerObject) << "the offer stays open after the purchase";
    // Unlike the beginner bundle, which goes with its reward popup, this offer has to be closed by
    // hand, which also proves that its close works again.
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(offerObject.Get(), "CloseButton")));
    EXPECT_TRUE(road_.RunUntil([&] { return !offerObject; }, 5));
    road_.RunFrames(2);
    // The flow may already be showing another offer, so only the old reason is ruled out.
    EXPECT_NE(Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene_rule"), "paid_player")
        << "the offer's report reasons are cleared";
    road_.Quit();
}

// --- in a window ---

// The offers as the player sees them: each popup's panel over the home screen with its title,
// its buy and close buttons drawn, and the bank's icon with its count.
class OffersWindowRoad : public engine::testing::WindowFixture {
protected:
    // The sizes are set before the base SetUp, which opens the window with them; the screen is
    // larger than the window. After a skip or a failure there, the road isn't built, since it
    // needs the base's engine.
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        road_ = std::make_unique<e2e::GameRoad>(*engine_);
        steps_ = std::make_unique<OfferSteps>(*engine_, *road_);
    }
    void TearDown() override {
        // Taken down in reverse: the steps refer to the road, and both refer to the engine that
        // the base class ends.
        steps_.reset();
        road_.reset();
        WindowFixture::TearDown();
    }
    // Two frames are run first so that the picture shows the present state. A missing picture is
    // recorded as a failure but doesn't stop the test; the caller then gets an empty shot.
    Shot Shoot(const std::string& stage) {
        road_->RunFrames(2);
        Shot shot = Screenshot(stage + ".png");
        if (shot.rgba.empty()) ADD_FAILURE() << "no screenshot of " << stage;
        return shot;
    }
    // The popup under `root` covers the home screen: its panel's centre has changed colour, and
    // its title and buttons are drawn.
    void ProbePopup(const std::string& stage, engine::GameObject* root, const Shot& home) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(root);
        const Shot shot = Shoot(stage);
        // The parts are found by name below the root, so each popup probed here must have a Panel,
        // a Title, a BuyButton and a CloseButton.
        auto* panel = e2e::FindUnder(root, "Panel");
        ASSERT_TRUE(panel);
        // Compares the same point in both pictures, which works only because the home picture was
        // taken with no popup open.
        EXPECT_NE(AtCentre(shot, panel), AtCentre(home, panel)) << "the panel is drawn over the home screen";
        // Each part has to show more than three colours where it stands; a plain patch of
        // background would not.
        for (const char* part : {"Title", "BuyButton", "CloseButton"})
            EXPECT_GT(Colours(shot, e2e::FindUnder(root, part), 20, 10), 3u) << part << " is drawn";
    }
    // Runs the flow item as the home flow does for the special deal, probes its popup (a view of
    // type T) and closes it.
    template <class T>
    void ProbeScriptedOffer(const std::string& stage, const char* item, const Shot& home) {
        // Takes the item from the same registry the flow uses, so an item that isn't registered
        // fails here and not as a popup that never comes.
        const auto* flow = Corvane::FlowChance::FlowChanceManager::Instance().FindLuaFlowItem(item);
        ASSERT_TRUE(flow);
        // Stands in for what the flow would pass: the place, the item, the reason and the deal the
        // item is asked to show.
        Corvane::FlowChance::FlowChanceManager::FlowLuaParam param{
            "home", item, "paid_player", Logic::Object(std::string("special_deal"))};
        // The item reports its end through this callback. It is expected only after the close
        // button is tapped, which shows that closing the popup lets the flow go on.
        bool finished = false;
        flow->action(param, [&finished] { finished = true; });
        // The popup need not be there when the action returns, so it is waited for, then given
        // time to settle before the picture.
        ASSERT_TRUE(road_->RunUntil([this] { return steps_->Find<T>() != nullptr; }, 10)) << stage;
        road_->RunFor(1);
        auto* root = steps_->Find<T>()->GetGameObject();
        ASSERT_NO_FATAL_FAILURE(ProbePopup(stage, root, home));
        ASSERT_NO_FATAL_FAILURE(road_->ClickOn(e2e::FindUnder(root, "CloseButton")));
        EXPECT_TRUE(road_->RunUntil([&finished] { return finished; }, 5)) << stage << ": the item completes";
    }

    // The steps come after the road, so they are destroyed first even if TearDown hasn't reset
    // them.
    std::unique_ptr<e2e::GameRoad> road_;
    std::unique_ptr<OfferSteps> steps_;
};

// Takes the three offers that come by themselves in the flow's order, then runs two more by hand.
// Each is compared with one picture of the bare home screen and closed before the next, so two
// popups are never probed on top of each other.
TEST_F(OffersWindowRoad, TheOfferPopupsTheRemoveAdsPopupAndTheBankWithItsIconAreDrawn) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(steps_->StartWithEmptyData("offers_window"));
    // The home screen behind the popups, at the same points without one.
    const Shot home = Shoot("0_home");
    // The same start as in the headless tests: 250 in the bank, and the win at level 15 brings it
    // to 400.
    PiggyBankRecord filled;
    filled.NowCoinCount = 250;
    PiggyBankStore::Write(PiggyBankStore::Read(), filled, nullptr);
    ASSERT_NO_FATAL_FAILURE(steps_->WinAndGoHome(15));

    auto* bundle = steps_->CloseOffersUntil<ArtIAPCell::Art::ArtIapNoviceUIPrefab>();
    ASSERT_TRUE(bundle);
    // Lets the popup finish opening, so the picture isn't taken halfway through.
    road_->RunFor(1);
    ASSERT_NO_FATAL_FAILURE(ProbePopup("1_beginner_bundle", bundle->GetGameObject(), home));
    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(e2e::FindUnder(bundle->GetGameObject(), "CloseButton")));

    // Picks up where the flow goes on after the bundle, closing whatever it may show before the
    // bank.
    auto* bank = steps_->CloseOffersUntil<ArtPiggyBankUIPrefab>();
    ASSERT_TRUE(bank);
    road_->RunFor(1);
    ASSERT_NO_FATAL_FAILURE(ProbePopup("2_piggy_bank", bank->GetGameObject(), home));
    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(e2e::FindUnder(bank->GetGameObject(), "CloseButton")));

    using Corvane::Activity::Systems::RemoveAd::RemoveAdPopup;
    // The last offer taken from the flow itself.
    auto* removeAd = steps_->CloseOffersUntil<RemoveAdPopup>();
    ASSERT_TRUE(removeAd);
    road_->RunFor(1);
    ASSERT_NO_FATAL_FAILURE(ProbePopup("3_remove_ads", removeAd->GetGameObject(), home));
    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(e2e::FindUnder(removeAd->GetGameObject(), "CloseButton")));
    // Leaves the closed popup time to go before the next items are started by hand.
    road_->RunFor(2);

    using Corvane::Activity::Systems::IapPopup::IapPopupArtHelper;
    // This player has bought nothing, while these two offers go by the reason paid_player. Their
    // items are therefore run directly instead of being waited for in the flow.
    ASSERT_NO_FATAL_FAILURE(ProbeScriptedOffer<ArtIAPCell::Art::ArtIapAutoFlowUIPrefab>(
        "4_special_deal", IapPopupArtHelper::ShowShopOriginalGroup, home));
    ASSERT_NO_FATAL_FAILURE(ProbeScriptedOffer<ArtIAPCell::Art::ArtIapOneFreeUIPrefab>(
        "5_buy_one_get_one_free", IapPopupArtHelper::ShowBuyOneGetOneFree, home));

    // With no popup left, the bank's icon in its column, showing the bank's count.
    road_->RunFor(1);
    // The icon is looked up only now, as nothing covers the home screen any more.
    auto* icon = steps_->Find<ArtPiggyBankIconPrefab>();
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->GetGameObject()->ActiveInHierarchy());
    // The bank was closed without buying, so it still holds 250 + 150.
    EXPECT_EQ(OfferSteps::TextOf(icon->coinStrSetText), "400");
    // Kept for a person to look at: no colours are probed here, though a missing picture still
    // fails the test.
    Shoot("6_piggy_bank_icon");
    road_->Quit();
}

}  // namespace
