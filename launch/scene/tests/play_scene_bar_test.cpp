// The booster bar of the play scene, opened on packaged level 1: what each button shows from the
// player's boosters, and what a press on it does. Unlock levels: undo 3, magneto 6, shuffle 9,
// the pre-level extra slot and its unlimited version 12.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/core/i_prop_service.h"
#include "core/platform/date_time_utils.h"
#include "engine/engine.h"
#include "engine/ui/screen.h"
#include "launch/scene/tests/play_scene_support.h"
#include "state/store/user_asset.h"

namespace {

using namespace playscene;
using Corvane::GamePlayer::Data::IServices::Prop::IPropViewService;
using Corvane::GamePlayer::View::CorePlay::Bottom::Prop::PropView;
using Corvane::ServerData::UserAsset;
using AssetEnum = Corvane::ServerData::Actions::AssetEnum;

struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

class PlayBarTest : public ::testing::Test, protected HeadlessEngine, public PlaySceneHarness {
protected:
    PlayBarTest() : PlaySceneHarness(ownEngine) {
        QxFramework::DateTimeUtils::SetUtcNowForTests(1'800'000'000'000);
    }

    // The parts a button shows, in a fixed order: "lock", "icon", "free", "count N", "plus",
    // "time T".
    static std::string Shown(PropView* prop) {
        if (!prop) return "no button";
        auto active = [](auto& part) { return part && part->GetGameObject()->ActiveSelf(); };
        std::vector<std::string> parts;
        if (active(prop->propLockView)) parts.push_back("lock");
        if (active(prop->propIconView)) parts.push_back("icon");
        if (prop->freeBadge && prop->freeBadge->ActiveSelf()) parts.push_back("free");
        if (active(prop->propCountView)) parts.push_back("count " + prop->propCountView->count->GetText());
        if (active(prop->propAddView)) parts.push_back("plus");
        if (active(prop->propTimeView)) parts.push_back("time " + prop->propTimeView->timeText->GetText());
        std::string out;
        for (const auto& part : parts) out += (out.empty() ? "" : ", ") + part;
        return out;
    }
    std::string Shown(AssetEnum type) { return Shown(Bar()->GetPropView(type)); }

    // A press and release on the booster's button, through the event system.
    void Press(AssetEnum type) {
        auto* prop = Bar()->GetPropView(type);
        ASSERT_TRUE(prop);
        const auto at = ArtCore::WorldSpace::Position(prop->GetTransform());
        ASSERT_GT(at.y, 0) << "the button is on the screen";
        press({at.x, at.y});
    }

    void TimerTick() { RunFor(1.05); }
};

TEST_F(PlayBarTest, ButtonsShowLocksCountsCountdownsAndFreeBadges) {
    UsePlayer(12);
    AddTableRows("config_server_asset", {"518,ByCount,new_magnet,30,0,0,0,0"});
    SetGameValue("prop_coreplay_order", "502|503|601|518|506|516");
    UserAsset::SetAssetByCount(AssetEnum::undo, 2);
    UserAsset::SetAssetByCount(AssetEnum::magneto, 0);
    UserAsset::SetAssetByCount(AssetEnum::new_undo, 4);
    UserAsset::ChangeAssetByTime(AssetEnum::unlimited_extra_space_booster, 90);
    PropView::FreeTest() = [](AssetEnum type) { return type == AssetEnum::new_undo; };
    Open("L1");
    ASSERT_TRUE(Bar());

    EXPECT_EQ(Shown(AssetEnum::undo), "icon, count 2");
    EXPECT_EQ(Shown(AssetEnum::magneto), "icon, plus");
    EXPECT_EQ(Shown(AssetEnum::extra_space_booster), "icon, time 1h30m")
        << "the running unlimited version counts down instead of the count";
    EXPECT_EQ(Shown(AssetEnum::new_magnet), "lock");
    // Six boosters in the order: only the first four have a button.
    EXPECT_EQ(Shown(AssetEnum::propeller), "no button");
    EXPECT_EQ(Shown(AssetEnum::new_undo), "no button");
    EXPECT_EQ(Bar()->GetPropButton(AssetEnum::magneto),
              Bar()->GetPropView(AssetEnum::magneto)->GetTransform());
    EXPECT_EQ(Bar()->GetPropButton(AssetEnum::propeller), nullptr);

    // The last minute shows 0 minutes; once the end has passed the button falls back.
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests((90 * 60 - 30) * 1000LL);
    TimerTick();
    EXPECT_EQ(Shown(AssetEnum::extra_space_booster), "icon, time 0m");
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(31 * 1000LL);
    TimerTick();
    EXPECT_EQ(Shown(AssetEnum::extra_space_booster), "icon, plus") << "back to the count, none owned";
    EXPECT_FALSE(Bar()->GetPropView(AssetEnum::extra_space_booster)->propTimeView->IsTiming());

    // A booster being introduced shows its free badge in place of its count.
    SetGameValue("prop_coreplay_order", "516");
    Bar()->Init(view_->GetGameViewService());
    EXPECT_EQ(Shown(AssetEnum::new_undo), "icon, free");

    // The bar leaves with the level; the pre-level extra slot's button goes with it.
    SetGameValue("prop_coreplay_order", "601");
    Bar()->Init(view_->GetGameViewService());
    Bar()->PlayHideAnimation();
    EXPECT_FALSE(Bar()->GetPropView(AssetEnum::extra_space_booster)->GetGameObject()->ActiveSelf());
}

TEST_F(PlayBarTest, PressesUseTheBoosterOfferToBuyOrSayWhyNothingHappens) {
    UsePlayer(7);
    SetGameValue("prop_coreplay_order", "502|503|515|516");
    UserAsset::SetAssetByCount(AssetEnum::undo, 2);
    UserAsset::SetAssetByCount(AssetEnum::magneto, 2);
    UseToast();
    Open("L1");
    ASSERT_TRUE(Bar());
    ASSERT_TRUE(TrayTiles().empty());
    const auto boardTiles = BoardTiles().size();

    // Undo with an empty tray: a toast, nothing used.
    Press(AssetEnum::undo);
    EXPECT_EQ(Toast(), "Oops, there are no tiles on the backpack");
    RunFor(1);
    EXPECT_EQ(Shown(AssetEnum::undo), "icon, count 2");
    EXPECT_EQ(BoardTiles().size(), boardTiles);

    // None owned: the buy offer; a purchase shows the new count, and an empty tray still
    // keeps it from being used.
    popups_->buy = [](AssetEnum type) {
        UserAsset::SetAssetByCount(type, 3);
        return true;
    };
    EXPECT_EQ(Shown(AssetEnum::new_undo), "icon, plus");
    Press(AssetEnum::new_undo);
    EXPECT_EQ(popups_->buyOffers, (std::vector{AssetEnum::new_undo}));
    EXPECT_EQ(Shown(AssetEnum::new_undo), "icon, count 3");
    RunFor(3.5);

    // The magnet takes tiles off the board; a second press during its replay is dropped.
    Press(AssetEnum::magneto);
    Press(AssetEnum::magneto);
    ExpectViewsAgree();
    EXPECT_LT(BoardTiles().size() + TrayTiles().size(), boardTiles) << "the magnet matched tiles";
    EXPECT_EQ(Game().GetViewService<IPropViewService>()->GetPropUseCount(AssetEnum::magneto), 1);
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::OnGoing);

    // Locked: the level it opens at, or that it is still to come.
    Press(AssetEnum::shuffle);
    EXPECT_EQ(Toast(), "New booster will be unlocked at level 9.");
    RunFor(3.5);
    AddTableRows("config_server_asset", {"515,ByCount,shuffle,9999,0,3,2,1"});
    Press(AssetEnum::shuffle);
    EXPECT_EQ(Toast(), "Coming Soon");
    EXPECT_EQ(Shown(AssetEnum::shuffle), "lock");
}

}  // namespace
