// Zoruva Zidi in the whole game, from an empty data folder under a fixed clock: the player saved
// at the duel's start level finds it joinable on the way home; the icon opens the main popup,
// whose start button plays the match and joins (the join reward paid once, the personal window
// set); its play button starts the next level with the tip of the attempt and its points; the won
// level shows the duel's result before the pass popup; the personal end expires the duel, and the
// flow's popup claims the rank held.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "activities/activity_zur_helper.h"
#include "activities/races/bumper_duel/art/art_pk_activity.h"
#include "activities/races/bumper_duel/bumper_duel_screens.h"
#include "activities/races/bumper_duel/bumper_duel_system.h"
#include "core/event_bus/event_bus.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/reward/assets_presentations.h"
#include "launch/game/tests/e2e_road.h"
#include "level/popups/out_of_space_popup.h"
#include "modules/host/tile_service.h"
#include "state/rules/game_actions.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"

namespace {

namespace fs = std::filesystem;
using ActivityBumperDuel::BumperDuelSystem;
using ArtPKActivity::Art::ArtBumperPopup;
using ArtPKActivity::Art::ArtBumperResultPopup;
using ArtPKActivity::Art::ArtBumperTipPopup;
using Corvane::Activities::ActivityState;
using Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup;
using QxFramework::DateTime;

DateTime Start() {
    return DateTime(2026, 3, 10, 10, 0, 0);
}
void SetNow(const DateTime& time) {
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
}

// The duel's views open under the boot object.
template <class P>
P* Shown() {
    auto boot = Logic::Pb::IBoot::GetInstance();
    auto* host = boot ? boot->HostObject() : nullptr;
    return host ? host->GetComponentInChildren<P>(false) : nullptr;
}

class HeadlessBumperDuelRoad : public ::testing::Test {
protected:
    void SetUp() override {
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        SetNow(Start());
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "bumper_duel" / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
    }
    void TearDown() override { QxFramework::DateTimeUtils::ResetClockForTests(); }
    engine::GameObject* Icon() const {
        auto* home = road_.Home();
        return home ? e2e::FindUnder(home->GetGameObject(), "BumperDuelIcon") : nullptr;
    }
    std::int32_t Coins() const { return e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin); }

    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(HeadlessBumperDuelRoad, JoinPlayTheResultBeforeThePassPopupExpiryAndTheClaim) {
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    // The player saved past the duel's start level (level 41, which the finder wins).
    ASSERT_TRUE(
        Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(41)}));
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home"));
    Basic::EventBus::EventBus::Trigger("BackHome");
    road_.RunFrames(2);
    auto duel = BumperDuelSystem::Find();
    ASSERT_TRUE(duel) << "the duel opened from its packaged asset";
    ASSERT_EQ(duel->GetState(), ActivityState::CanJoin) << "at the start level inside a loop";
    EXPECT_EQ(duel->GetAllPlayers().size(), 2u) << "the player and one rival";
    EXPECT_TRUE(ActivityBumperDuel::BumperDuelRankingPopupHelper::CanShowJoinPopup());

    // The icon's tap opens the main popup; its start button plays the match, then joins.
    ASSERT_TRUE(road_.RunUntil([this] { return e2e::Shows(Icon()); }, 5)) << "the duel's entrance icon shows";
    EXPECT_EQ(e2e::TextsUnder(e2e::FindUnder(Icon(), "Label")), "DUEL");
    EXPECT_FALSE(e2e::Shows(e2e::FindUnder(Icon(), "Rank"))) << "no rank before the join";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(Icon(), "Body")));
    ASSERT_TRUE(road_.RunUntil([] { return Shown<ArtBumperPopup>() != nullptr; }, 5))
        << "the main popup opened";
    road_.RunFor(0.6);
    auto* popup = Shown<ArtBumperPopup>();
    const std::string texts = e2e::TextsUnder(popup->GetGameObject());
    EXPECT_NE(texts.find("Zoruva Zidi"), std::string::npos) << texts;
    EXPECT_NE(texts.find("You"), std::string::npos) << texts;
    EXPECT_FALSE(ActivityBumperDuel::BumperDuelRankingPopupHelper::CanShowJoinPopup()) << "shown by the tap";
    EXPECT_TRUE(e2e::Shows(e2e::FindUnder(popup->GetGameObject(), "StartButton")));
    EXPECT_FALSE(e2e::Shows(e2e::FindUnder(popup->GetGameObject(), "PlayButton")));
    const auto coins = Coins();
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(popup->GetGameObject(), "StartButton")));
    ASSERT_TRUE(road_.RunUntil([&duel] { return duel->GetState() == ActivityState::Active; }, 3)) << "joined";
    road_.RunFrames(2);
    EXPECT_EQ(Coins(), coins + 10) << "the join reward";
    EXPECT_TRUE(Infrastructure::Bubble::BubbleManager::Instance().Controller().IsShowing())
        << "the join reward's tips bubble";
    EXPECT_FALSE(duel->ClaimJoinReward());
    EXPECT_EQ(Coins(), coins + 10) << "paid once";
    EXPECT_EQ(duel->GetInfo().GetLoopInfo()->StartTime, Start());
    EXPECT_EQ(duel->GetInfo().GetLoopInfo()->EndTime, Start().AddSeconds(3600)) << "the personal hour";
    EXPECT_TRUE(e2e::Shows(e2e::FindUnder(popup->GetGameObject(), "PlayButton")));
    EXPECT_FALSE(e2e::Shows(e2e::FindUnder(popup->GetGameObject(), "StartButton")));
    {
        // The joined duel's icon shows the player's place.
        auto* rank = e2e::FindUnder(Icon(), "Rank");
        EXPECT_TRUE(e2e::Shows(rank)) << "the icon's rank";
        EXPECT_EQ(e2e::TextsUnder(rank), std::to_string(duel->GetCurrentPlayer()->GetRank()));
    }

    // Play: the next level, with the tip of its attempt and points on the play screen.
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(popup->GetGameObject(), "PlayButton")));
    ASSERT_TRUE(road_.RunUntil([this] { return road_.LevelOpened(); }, 15)) << "the level opened";
    EXPECT_EQ(duel->GetTimes(), 1);
    EXPECT_EQ(duel->GetCollectNum(), 30);
    std::string tip;
    ASSERT_TRUE(road_.RunUntil(
        [this, &tip] {
            auto* view = road_.PlayView();
            auto* shown = view ? view->GetGameObject()->GetComponentInChildren<ArtBumperTipPopup>() : nullptr;
            if (shown) tip = e2e::TextsUnder(shown->GetGameObject());
            return shown != nullptr;
        },
        3))
        << "the tip showed";
    EXPECT_EQ(tip, "1st Try Reward: <sprite=11> 30");
    road_.RunFor(3);

    // The won level: the duel's result first, its points flying into the bar, then the pass popup.
    // A full tray is continued with coins, as a player would.
    e2e::UserAsset::ChangeAssetByCount(e2e::AssetEnum::coin, 20000, "test");
    for (int tries = 0; tries < 20 && !Shown<ArtBumperResultPopup>(); ++tries) {
        ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
        road_.RunUntil([] { return Shown<ArtBumperResultPopup>() || Shown<OutOfSpacePopup>(); }, 10);
        if (auto* full = Shown<OutOfSpacePopup>()) {
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(full->GetGameObject(), "ContinueButton")));
            road_.RunUntil([this] { return road_.LevelOpened(); }, 10);
            road_.RunFor(1);
        }
    }
    ASSERT_TRUE(road_.RunUntil([] { return Shown<ArtBumperResultPopup>() != nullptr; }, 10))
        << "the result; shown: " << road_.ShownOverHome() << " cups " << duel->GetSelfCupCount()
        << " collect " << duel->GetCollectNum();
    EXPECT_EQ(road_.PassPopup(), nullptr) << "the pass popup waits for the result";
    auto* result = Shown<ArtBumperResultPopup>();
    const std::string shown = e2e::TextsUnder(result->GetGameObject());
    EXPECT_NE(shown.find("First-Try!"), std::string::npos) << shown;
    EXPECT_NE(shown.find("You got the top points for this level!"), std::string::npos) << shown;
    EXPECT_EQ(duel->GetSelfCupCount(), 30);
    // The claim shows once the result's show has played.
    road_.RunFor(1.2);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(result->GetGameObject(), "ClaimButton")));
    ASSERT_TRUE(road_.RunUntil([] { return Shown<ArtBumperResultPopup>() == nullptr; }, 5))
        << "the result closed";
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    road_.GoHomeAndWatchTheCoins();
    EXPECT_EQ(duel->GetState(), ActivityState::Active);
    // The home's page-show flow plays its fly-ins and offers the other events; the player closes
    // each offer until the home is settled.
    auto settled = [this] {
        auto* flow = road_.Home() ? road_.Home()->PageShowFlowExecutor() : nullptr;
        return !flow || flow->GetState() == Infrastructure::Flow::FlowExecutor::State::Idle;
    };
    using Corvane::Home::Popup::Assets::AssetsPopupBase;
    for (int tries = 0; tries < 160 && !settled(); ++tries) {
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        if (auto* paid = parent ? parent->GetComponentInChildren<AssetsPopupBase>() : nullptr;
            paid && paid->CanClick) {
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(paid->GetGameObject(), "TapArea")));
        } else if (auto* close = road_.ShownOfferClose();
                   close && !Infrastructure::Layout::FullScreenClickMask::Instance()->IsShown()) {
            const engine::Ref<engine::GameObject> pressed(close);
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(close));
            road_.RunUntil([pressed] { return !pressed || !e2e::Shows(pressed.Get()); }, 5);
        }
        road_.RunFor(0.5);
    }
    ASSERT_TRUE(settled()) << "the home settles; shown: " << road_.ShownOverHome();

    // The personal end expires the duel; the flow's popup claims the rank held.
    SetNow(Start().AddSeconds(3601));
    road_.RunFor(1.5);
    ASSERT_EQ(duel->GetState(), ActivityState::Expired);
    const std::int32_t rank = duel->GetCurrentPlayer()->GetRank();
    const std::string reward = duel->CurrentRankRewardText();
    EXPECT_EQ(reward, rank == 1 ? "100_150" : "100_30");
    const auto* item =
        Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowBumperDuelStatusPopup");
    ASSERT_TRUE(item) << "the flow knows the duel";
    ASSERT_TRUE(item->canShow());
    auto completed = std::make_shared<int>(0);
    item->action([completed] { ++*completed; });
    ASSERT_TRUE(road_.RunUntil([] { return Shown<ArtBumperPopup>() != nullptr; }, 5)) << "the flow's popup";
    road_.RunFor(0.6);
    popup = Shown<ArtBumperPopup>();
    EXPECT_NE(e2e::TextsUnder(popup->GetGameObject()).find(rank == 1 ? "WIN" : "LOST"), std::string::npos);
    const auto before = Coins();
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(popup->GetGameObject(), "ClaimButton")));
    EXPECT_EQ(Coins(), before + (rank == 1 ? 150 : 30));
    // The reward popup shows what was paid; the flow goes on once it is tapped away.
    AssetsPopupBase* rewardPopup = nullptr;
    ASSERT_TRUE(road_.RunUntil(
        [&rewardPopup] {
            auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
            rewardPopup = parent ? parent->GetComponentInChildren<AssetsPopupBase>() : nullptr;
            return rewardPopup && rewardPopup->CanClick;
        },
        5))
        << "the reward popup";
    EXPECT_EQ(*completed, 0);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(rewardPopup->GetGameObject(), "TapArea")));
    ASSERT_TRUE(road_.RunUntil([completed] { return *completed == 1; }, 5)) << "the flow went on";
    EXPECT_EQ(Coins(), before + (rank == 1 ? 150 : 30)) << "paid once";
    // The settled duel is in the player state in the same turn as its coins.
    const auto saved = ZurTile::TileService::Instance()->DurnelApi().LoadBytes("ZurKey_ActivityUserData_12");
    ASSERT_TRUE(saved);
    ActivityBumperDuel::BumperDuelRecord stored;
    stored.ParseFrom(*saved);
    EXPECT_EQ(stored.LoadFinishInfo().size(), 1u) << "the loop counts as played";
    EXPECT_EQ(duel->GetState(), ActivityState::NotEnable) << "not offered again this week";
    EXPECT_FALSE(item->canShow());
    road_.Quit();
}

}  // namespace
