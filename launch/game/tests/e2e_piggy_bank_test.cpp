// The home flow's offers in the whole game: the piggy bank's module asset launches, a won level
// from the home screen drops coins into the bank, the coins fly to its entrance icon, and the flow
// offers the beginner bundle (bought: success, then rewards), the bank and the removal of ads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/game_ad_hooks.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/ruvel_storage/storage.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/flow/flow_chance_manager.h"
#include "home/popup/popup_manager.h"
#include "home/popup/tips_manager.h"
#include "launch/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "modules/app/launch/zur_helper.h"
#include "shop/offers/art_iap_offer_popups.h"
#include "shop/offers/piggy_bank/activity_piggy_bank.h"
#include "shop/offers/piggy_bank/art_activity_piggy_bank.h"
#include "shop/offers/piggy_bank/piggy_bank_home.h"
#include "shop/offers/remove_ad_chance.h"
#include "shop/offers/remove_ad_popup.h"
#include "shop/offers/remove_ad_system.h"
#include "shop/purchase/iap_report_helper.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/root_attr.pb.h"
#include "testing/log/log_recorder.h"

namespace {

namespace fs = std::filesystem;
using ArtActivityPiggyBank::Art::ArtPiggyBankIconPrefab;
using ArtActivityPiggyBank::Art::ArtPiggyBankUIPrefab;
using ZurActivityPiggyBank::PiggyBankRecord;
using ZurActivityPiggyBank::PiggyBankStore;

class HeadlessPiggyBankRoad : public ::testing::Test {
protected:
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&lines_));
    }
    int Fatal(const std::string& containing) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) {
            return line.fatal && line.msg.find(containing) != std::string::npos;
        }));
    }
    template <class T>
    T* Find() {
        for (std::size_t i = 0; i < engine_.Scenes().SceneCount(); ++i) {
            const auto* scene = engine_.Scenes().GetSceneAt(i);
            for (std::size_t r = 0; r < scene->RootCount(); ++r)
                if (auto* found = scene->Root(r)->GetComponentInChildren<T>(false)) return found;
        }
        auto boot = Logic::Pb::IBoot::GetInstance();
        engine::GameObject* roots[] = {Corvane::Assets::Bootstrap::RootObject(), Zur::ZurHelper::GetParent(),
                                       boot ? boot->HostObject() : nullptr};
        for (engine::GameObject* root : roots)
            if (root)
                if (auto* found = root->template GetComponentInChildren<T>(false)) return found;
        return nullptr;
    }
    static std::string TextOf(const std::vector<engine::Ref<engine::ui::Text>>& labels) {
        return labels.empty() || !labels.front() ? std::string() : labels.front()->GetText();
    }

    std::vector<corvane::testing::LoggedLine> lines_;
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(HeadlessPiggyBankRoad, AWonLevelFillsTheBankItsCoinsFlyInAndTheFlowOffersIt) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "piggy_bank" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    EXPECT_EQ(Fatal("Launch ZurActivityPiggyBank Failed"), 0);
    ASSERT_TRUE(Find<ZurActivityPiggyBank::ActivityPiggyBankTileController>()) << "the module launched";

    // A player at level 15 whose bank holds 250 of the 300 it opens at.
    auto& level = *Corvane::ServerData::Durnel::RootAttr()->mutable_level();
    Infrastructure::Durnel::Attr::SetLeaf(level, "current_level", 15);
    PiggyBankRecord filled;
    filled.NowCoinCount = 250;
    PiggyBankStore::Write(PiggyBankStore::Read(), filled, nullptr);

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    // Level 15 is a hard one: 150 of the packaged drops.
    EXPECT_EQ(PiggyBankStore::Read().NowCoinCount, 400);
    EXPECT_EQ(PiggyBankStore::Read().AddCount, 150);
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
    EXPECT_EQ(Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene_rule"), "no_purchase");
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(bundle->GetGameObject(), "CloseButton")));
    ASSERT_TRUE(road_.RunUntil([this] { return Find<ArtPiggyBankUIPrefab>() != nullptr; }, 20))
        << "the home flow offered the bank";
    EXPECT_EQ(Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene_rule"),
              "piggy_bank_can_buy");
    EXPECT_EQ(PiggyBankStore::Read().AddCount, 0) << "the coins flew in before the offer";
    EXPECT_EQ(PiggyBankStore::Read().NeedShowFlowRule, "|piggy_bank_can_buy");
    auto* icon = Find<ArtPiggyBankIconPrefab>();
    ASSERT_TRUE(icon) << "the entrance shows the bank's icon";
    // Shown at 250 while the coins flew, it counts up by 15 to the new total.
    EXPECT_TRUE(road_.RunUntil([&] { return TextOf(icon->coinStrSetText) == "400"; }, 2))
        << TextOf(icon->coinStrSetText);

    auto* popup = Find<ArtPiggyBankUIPrefab>();
    EXPECT_EQ(TextOf(popup->nowCoinSetText), "400");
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
    road_.RunFrames(2);
    EXPECT_EQ(Corvane::Shop::IAPReportHelper::GetIAPStartedReason("iap_popup_scene_rule"), "");
    EXPECT_FALSE(
        RuvelStorage::Storage::Default()
            .Data()
            ->Get({"user", "data", "iap", "popup", "shown", "ShowBeginnerBundle", "no_purchase", "predate"})
            .IsNull())
        << "the bundle's show is recorded";

    // The remove-ads icon of the left column: once ads are removed, a tap toasts instead of buying.
    auto* removeAdIcon = Find<Corvane::Activity::Systems::RemoveAd::RemoveAdIconView>();
    ASSERT_TRUE(removeAdIcon) << "the home page shows the remove-ads icon";
    ASSERT_TRUE(e2e::Shows(removeAdIcon->content.Get()));
    EXPECT_FALSE(Corvane::Ads::GameAdHooks::RemovedAd());
    Corvane::ServerData::Requests::ActivityRelated::Systems::RemoveAd::RemoveAdSystem::
        SetRemoveAdIapPurchased();
    EXPECT_TRUE(Corvane::Ads::GameAdHooks::RemovedAd()) << "no banner or interstitial once removed";
    // The icon's own button: a tap at its screen point is caught by what the home page draws
    // above the left column.
    removeAdIcon->content->GetComponent<engine::ui::Button>()->onClick();
    auto& tips = *Corvane::Home::Popup::TipsManager::Instance();
    EXPECT_TRUE(road_.RunUntil([&] { return tips.IsShowing(); }, 2));
    EXPECT_NE(e2e::TextsUnder(tips.Tips()).find("Ad Removed"), std::string::npos)
        << e2e::TextsUnder(tips.Tips());
    road_.Quit();
}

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
    ASSERT_TRUE(
        road_.RunUntil([this] { return Find<ArtIAPCell::Art::ArtIapNoviceUIPrefab>() != nullptr; }, 25));
    auto* bundle = Find<ArtIAPCell::Art::ArtIapNoviceUIPrefab>();
    engine::Ref<engine::GameObject> bundleObject(bundle->GetGameObject());
    const auto coins = e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin);

    auto popup = [](const char* name) -> engine::GameObject* {
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        if (!parent) return nullptr;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
            if (parent->Child(i)->ActiveInHierarchy())
                if (auto* found = e2e::FindUnder(parent->Child(i), name)) return found;
        return nullptr;
    };
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(bundle->GetGameObject(), "BuyButton")));
    // The local store of the game approves at once.
    ASSERT_TRUE(road_.RunUntil([&] { return e2e::Shows(popup("ContinueButton")); }, 10))
        << "the success popup";
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins + 2000)
        << "granted with the purchase";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(popup("ContinueButton")));
    ASSERT_TRUE(road_.RunUntil([&] { return popup("TapArea") != nullptr; }, 5)) << "the reward popup";
    // While the rewards show, the offer's own panel is hidden; the popup's close closes it.
    ASSERT_TRUE(bundleObject);
    for (std::size_t i = 0; i < bundleObject->ChildCount(); ++i)
        EXPECT_FALSE(bundleObject->Child(i)->ActiveSelf()) << bundleObject->Child(i)->Name();
    road_.Quit();
}

}  // namespace
