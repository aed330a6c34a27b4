// The buy-booster offer in the whole game: a player out of a booster presses its button in a
// level; the offer shows the booster's art and pack. Short of coins, the buy press opens the
// shop over it and the offer waits behind; with the coins, the pack is bought, the reward popup
// presents it, and once it is tapped away the offer closes and the bar counts the pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/reward/assets_presentations.h"
#include "launch/game/tests/e2e_road.h"
#include "launch/loading/load_asset_path.h"
#include "level/popups/buy_prop_popup.h"
#include "play/bars/bottom_view.h"
#include "play/bars/prop_view.h"
#include "shop/iap_shop.h"
#include "state/rules/game_actions.h"

namespace {

namespace fs = std::filesystem;
using Corvane::GamePlayer::Popup::BuyPropPopup;
using Corvane::Home::Popup::Assets::AssetsPopupBase;

template <class P>
P* Shown() {
    auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
    return parent ? parent->GetComponentInChildren<P>(false) : nullptr;
}

class BuyBoosterRoad : public ::testing::Test {
protected:
    BuyBoosterRoad() {
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "buy_booster_road" / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
    }

    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(BuyBoosterRoad, ShortCoinsOpenTheShopAndABoughtPackIsPresentedBeforeTheOfferCloses) {
    using e2e::AssetEnum;
    using e2e::UserAsset;
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    // Past the levels that introduce the boosters, with none of the undo and no coins.
    ASSERT_TRUE(
        Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(12)}));
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home"));
    UserAsset::SetAssetByCount(AssetEnum::undo, 0);
    UserAsset::SetAssetByCount(AssetEnum::coin, 0);
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    ASSERT_TRUE(road_.PlayView() && road_.PlayView()->bottomView);
    auto* button = road_.PlayView()->bottomView->GetPropView(AssetEnum::undo);
    ASSERT_TRUE(button) << "the packaged bar holds the undo";

    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(button->GetGameObject()));
    ASSERT_TRUE(road_.RunUntil([] { return Shown<BuyPropPopup>() != nullptr; }, 3)) << road_.ShownOverHome();
    road_.RunFor(0.5);
    auto* offer = Shown<BuyPropPopup>();
    const engine::Ref<BuyPropPopup> kept(offer);
    ASSERT_TRUE(offer->iconView && offer->iconView->icon && offer->iconView->icon->GetSprite());
    EXPECT_NE(offer->iconView->icon->GetSprite()->Name().find(
                  Corvane::Assets::LoadAssetPath::GetAssetMainSpriteName(AssetEnum::undo)),
              std::string::npos)
        << "the booster's art";
    const std::int32_t pack = offer->PropCount();
    const std::int32_t price = offer->PropPrice();
    ASSERT_GT(pack, 0);
    ASSERT_GT(price, 0);

    // No coins: the packaged shop switch is on, so the shop opens and the offer waits.
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(offer->GetGameObject(), "BuyButton")));
    ASSERT_TRUE(road_.RunUntil([] { return Shown<Corvane::Shop::IAPShop>() != nullptr; }, 3))
        << "the shop opened; shown: " << road_.ShownOverHome();
    EXPECT_TRUE(kept) << "the offer stays behind the shop";
    road_.RunFor(0.5);
    ASSERT_NO_FATAL_FAILURE(
        road_.ClickOn(e2e::FindUnder(Shown<Corvane::Shop::IAPShop>()->GetGameObject(), "Close")));
    ASSERT_TRUE(road_.RunUntil([] { return Shown<Corvane::Shop::IAPShop>() == nullptr; }, 3));
    ASSERT_TRUE(kept);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::undo), 0);

    // With the price in coins: bought, presented by the reward popup, then the offer closes.
    UserAsset::SetAssetByCount(AssetEnum::coin, price);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(kept->GetGameObject(), "BuyButton")));
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 0);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::undo), pack);
    AssetsPopupBase* reward = nullptr;
    ASSERT_TRUE(road_.RunUntil(
        [&reward] {
            reward = Shown<AssetsPopupBase>();
            return reward && reward->CanClick;
        },
        5))
        << "the reward popup; shown: " << road_.ShownOverHome();
    EXPECT_TRUE(kept) << "the offer waits for the presentation";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(reward->GetGameObject(), "TapArea")));
    ASSERT_TRUE(road_.RunUntil([&kept] { return !kept; }, 5)) << "the offer closed after the presentation";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::undo), pack) << "bought once";
    ASSERT_TRUE(button->propCountView && button->propCountView->count);
    EXPECT_EQ(button->propCountView->count->GetText(), std::to_string(pack)) << "the bar counts the pack";
    road_.Quit();
}

}  // namespace
