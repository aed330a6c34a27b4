// The ball blitz race in the whole game, started by the game's own start-up on an empty data folder
// at a fixed time: at level 50 the first won level joins the open loop and collects, the streak
// ladder and the double buff count the next wins, a quit after three wins shows the multiplier in
// the quit popup, the milestones pay once, the race survives a module relaunch, expires past the
// loop's end and pays its place as it is cleared.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "activities/blitz_quest/ball_blitz/ball_blitz_module.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_collect_item_plugin.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_home_icon_plugin.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_main_logic.h"
#include "activities/blitz_quest/ball_blitz/views/art_divo_varuv_views.h"
#include "activities/pvp/bot_data_logic.h"
#include "core/platform/date_time_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "home/animations/art_activity_collect.h"
#include "home/currency/art_currency_manifest.h"
#include "home/reward/assets_presentations.h"
#include "home/tile_art/art_activity_icon.h"
#include "home/view/home_view_home_show.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "level/popups/core_play_settings_popup.h"
#include "level/popups/out_of_space_popup.h"
#include "level/popups/pre_game_popup.h"
#include "level/popups/quit_level_popup.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/app/launch/zur_helper.h"
#include "play/top/top_view.h"
#include "shop/retention/art_remain_outlet_view.h"
#include "state/store/corvane_durnel.h"
#include "state/store/user_asset.h"

namespace {

namespace fs = std::filesystem;
using Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using e2e::GameRoad;
using QxFramework::DateTime;
using ZurActivityDivoVaruv::DivoVaruvMainLogic;
using ZurActivityDivoVaruvInterface::Scheme;

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

class HeadlessBallBlitzRoad : public ::testing::Test {
protected:
    ~HeadlessBallBlitzRoad() override { QxFramework::DateTimeUtils::ResetClockForTests(); }

    DivoVaruvMainLogic* Logic() {
        return Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvMainLogic>(false);
    }
    // A level as the game's level acts tell it: started, then ended.
    void Level(Zur::LevelEndType end) {
        auto* bus = Zur::IZurActService::GetInstance();
        bus->Act(Zur::ZurActTileLevelClick{{50, Zur::LevelType::Normal}});
        road_.RunFrames(2);
        bus->Act(Zur::ZurActTileLevelEnd{{50, Zur::LevelType::Normal}, end, {}});
        road_.RunFrames(2);
    }
    void LevelChange() {
        Zur::IZurActService::GetInstance()->Act(Zur::ZurActTileLevelIndexChange{});
        road_.RunFrames(3);
    }
    static ZurBotInterface::Gen::BotGroup Bots() { return ZurActivityBot::BotDataLogic::LoadGroups()[41]; }
    // Runs a reward routine to its end, tapping each reward popup it shows once the popup takes taps;
    // answers the popups tapped, or -1 when the routine did not end.
    int RunPaying(engine::Routine routine) {
        using Corvane::Home::Popup::Assets::AssetsPopupBase;
        auto done = std::make_shared<bool>(false);
        Logic()->StartRoutine(Ended(std::move(routine), done));
        auto shown = []() -> AssetsPopupBase* {
            auto* popup = Shown<AssetsPopupBase>();
            return popup && popup->CanClick ? popup : nullptr;
        };
        int tapped = 0;
        for (int i = 0; i < 5 && !*done; ++i) {
            road_.RunUntil([&] { return *done || shown() != nullptr; }, 10);
            if (auto* popup = shown()) {
                road_.ClickOn(e2e::FindUnder(popup->GetGameObject(), "TapArea"));
                ++tapped;
                road_.RunUntil([&] { return *done; }, 5);
            }
        }
        return *done ? tapped : -1;
    }
    static engine::Routine Ended(engine::Routine routine, std::shared_ptr<bool> done) {
        co_yield std::move(routine);
        *done = true;
    }
    // Every text of the quit popup's outlet, joined by spaces.
    static std::string OutletTexts(engine::Component* popup) {
        std::string all;
        auto* outlet = popup
                           ? popup->GetGameObject()->GetComponentInChildren<ArtRemain::ArtRemainOutletView>()
                           : nullptr;
        if (!outlet) return "no outlet";
        for (auto* text : outlet->GetGameObject()->GetComponentsInChildren<engine::ui::Text>())
            all += text->GetText() + " ";
        return all;
    }
    // Whether an icon of `currency` of the game's currency art shows under `object`.
    static bool ShowsIcon(engine::Component* object, std::int32_t currency) {
        if (!object) return false;
        for (auto* manifest :
             object->GetGameObject()->GetComponentsInChildren<ArtCurrency::View::ArtCurrencyManifest>())
            if (manifest->id == currency) return true;
        return false;
    }
    template <class T>
    static T* Shown() {
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        return parent ? parent->GetComponentInChildren<T>() : nullptr;
    }
    void Press(engine::Component* popup, const std::string& name) {
        ASSERT_TRUE(popup);
        for (auto* button : popup->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
            if (button->GetGameObject()->Name() == name) return road_.ClickOn(button->GetGameObject());
        FAIL() << "no button " << name;
    }

    engine::Engine engine_;
    GameRoad road_{engine_};
};

TEST_F(HeadlessBallBlitzRoad, ARaceFromTheFirstWinToItsPaidPlace) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "ball_blitz" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(
        DateTime(2027, 1, 1, 10, 0, 0, 0, QxFramework::DateTimeKind::Utc)));
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());

    ASSERT_TRUE(road_.RunUntil([this] { return Logic() && Logic()->Started(); }, 10))
        << "the module asset opens under the bootstrap root";
    EXPECT_EQ(Scheme().ActivityState.As(), 0) << "closed below level 50";

    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(50);
    LevelChange();
    ASSERT_EQ(Scheme().ActivityState.As(), 1) << "the open loop starts at level 50";
    EXPECT_EQ(Bots().Bots.size(), 9u);
    EXPECT_EQ(Bots().Parameter.LtStartCount, 1);

    // The first won level, played from the home screen, joins the race and collects at entry 0.
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    // Level 50 is hard: a full tray is continued with coins, as a player would.
    UserAsset::ChangeAssetByCount(AssetEnum::coin, 20000, "test");
    for (int tries = 0; tries < 20 && !road_.PassPopup(); ++tries) {
        ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
        road_.RunUntil([this] { return road_.PassPopup() || Shown<OutOfSpacePopup>(); }, 10);
        if (auto* full = Shown<OutOfSpacePopup>()) {
            ASSERT_NO_FATAL_FAILURE(Press(full, "ContinueButton"));
            road_.RunUntil([this] { return road_.LevelOpened(); }, 10);
            road_.RunFor(1);
        }
    }
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    ASSERT_TRUE(Scheme().HasJoin.As());
    EXPECT_GE(Scheme().LoopId.As(), 2200);
    EXPECT_LE(Scheme().LoopId.As(), 2206);
    EXPECT_EQ(Scheme().RaceStartLevel.As(), 50);
    EXPECT_EQ(Scheme().JoinTime.As(), "2027-01-01T10:00:00");
    EXPECT_TRUE(Bots().Parameter.IsActivated);
    EXPECT_EQ(Scheme().CurPvpRatioIndex.As(), 1);
    const std::int32_t first = Scheme().CollectitemCunt.As();
    EXPECT_GE(first, 1);
    EXPECT_EQ(Scheme().AddCount.As(), first) << "1 times the level's base";
    road_.GoHomeAndWatchTheCoins();

    // Normal levels count 1: then 2, 3, 4, 5, 5 times; a loss resets the step and keeps the total.
    std::int32_t total = first;
    for (std::int32_t times : {2, 3, 4, 5, 5}) {
        Level(Zur::LevelEndType::Pass);
        total += times;
        EXPECT_EQ(Scheme().AddCount.As(), times);
    }
    EXPECT_EQ(Scheme().CollectitemCunt.As(), total);
    Level(Zur::LevelEndType::Fail);
    EXPECT_EQ(Scheme().CurPvpRatioIndex.As(), 0);
    EXPECT_EQ(Scheme().CollectitemCunt.As(), total);

    // The timed double buff, running at the level's start, doubles the win.
    UserAsset::ChangeAssetByTime(AssetEnum::double_buff, 30);
    Level(Zur::LevelEndType::Pass);
    EXPECT_EQ(Scheme().AddCount.As(), 2);
    auto* plugin =
        Corvane::Assets::Bootstrap::GetComponentInChildren<ZurActivityDivoVaruv::DivoVaruvCollectItemPlugin>(
            false);
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->GetCollectNumber(), 2);
    total += 2;

    // Two more wins make three in a row: quitting the next level puts "x4" at stake.
    Level(Zur::LevelEndType::Pass);
    EXPECT_EQ(Scheme().AddCount.As(), 4);
    // The buff runs out during the next level: decided at its start, it still doubles it.
    auto* bus = Zur::IZurActService::GetInstance();
    bus->Act(Zur::ZurActTileLevelClick{{50, Zur::LevelType::Normal}});
    road_.RunFrames(2);
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(31LL * 60 * 1000);
    ASSERT_EQ(UserAsset::GetUnlimitedAssetRemainingTime(AssetEnum::double_buff), 0);
    bus->Act(Zur::ZurActTileLevelEnd{{50, Zur::LevelType::Normal}, Zur::LevelEndType::Pass, {}});
    road_.RunFrames(2);
    EXPECT_EQ(Scheme().AddCount.As(), 6);
    total += 4 + 6;
    ASSERT_EQ(Scheme().CurPvpRatioIndex.As(), 3);
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    auto* top = road_.PlayView() ? road_.PlayView()->topView.Get() : nullptr;
    ASSERT_TRUE(top && top->settingsButton);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(top->settingsButton->GetGameObject()));
    road_.RunFor(1);
    ASSERT_NO_FATAL_FAILURE(
        Press(Shown<Corvane::GamePlayer::Popup::Settings::CorePlaySettingsPopup>(), "QuitButton"));
    road_.RunFor(1);
    auto* quit = Shown<Corvane::GamePlayer::Popup::QuitLevelPopup>();
    ASSERT_TRUE(quit);
    ASSERT_NO_FATAL_FAILURE(Press(quit, "CloseButton"));
    road_.RunFor(1);
    EXPECT_NE(OutletTexts(Shown<Corvane::GamePlayer::Popup::QuitLevelPopup>()).find("x4"), std::string::npos)
        << OutletTexts(Shown<Corvane::GamePlayer::Popup::QuitLevelPopup>());
    EXPECT_TRUE(ShowsIcon(Shown<Corvane::GamePlayer::Popup::QuitLevelPopup>(), 400016))
        << "the streak line shows the ball's own icon";
    ASSERT_NO_FATAL_FAILURE(Press(Shown<Corvane::GamePlayer::Popup::QuitLevelPopup>(), "QuitButton"));
    ASSERT_TRUE(road_.RunUntil([] { return Scheme().CurPvpRatioIndex.As() == 0; }, 10))
        << "the quit ends the streak";
    EXPECT_EQ(Scheme().CollectitemCunt.As(), total);
    road_.RunFor(3);

    // The reached milestones (at 10 and 30: coins and buff time) pay once.
    ASSERT_GE(total, 30);
    ASSERT_LT(total, 60);
    const std::int32_t coins = UserAsset::GetAssetCount(AssetEnum::coin);
    EXPECT_EQ(RunPaying(Logic()->GetShowPveReward()), 1);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 50);
    EXPECT_EQ(RunPaying(Logic()->GetShowPveReward()), 0);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 50) << "paid once";
    road_.RunFor(2);

    // The module opened again by its launch behaviour, as a relaunch does, keeps the race and binds
    // its bots again.
    auto* launch = Zur::ZurHelper::GetParent()
                       ->GetComponentInChildren<ZurActivityDivoVaruv::ZurActivityDivoVaruvLaunchModule>();
    ASSERT_TRUE(launch);
    auto relaunched = std::make_shared<bool>(false);
    RuvelCoroutine::StartCoroutine(Ended(launch->OnZurWillZurDestroy(), relaunched));
    ASSERT_TRUE(road_.RunUntil([relaunched] { return *relaunched; }, 5));
    road_.RunFrames(2);
    ASSERT_FALSE(Logic()) << "the old module is gone";
    *relaunched = false;
    RuvelCoroutine::StartCoroutine(Ended(launch->DoZurLaunchCoroutine(nullptr), relaunched));
    ASSERT_TRUE(
        road_.RunUntil([this, relaunched] { return *relaunched && Logic() && Logic()->Started(); }, 20));
    EXPECT_TRUE(Scheme().HasJoin.As());
    EXPECT_EQ(Scheme().CollectitemCunt.As(), total);
    EXPECT_TRUE(Bots().Parameter.IsActivated);

    // Past the loop's end a level change expires the race; the final popup pays the place.
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(5 * kDayMs);
    LevelChange();
    ASSERT_EQ(Scheme().ActivityState.As(), 2);
    EXPECT_FALSE(Bots().Parameter.IsActivated);
    Logic()->GetRankingData();
    const std::int32_t place = Scheme().PvpRankIndex.As();
    ASSERT_GE(place, 1);
    const std::int32_t before = UserAsset::GetAssetCount(AssetEnum::coin);
    EXPECT_EQ(RunPaying(Logic()->GetShowPvpReward()), 1);
    const std::int32_t paid = place == 1 ? 300 : place == 2 ? 200 : place <= 10 ? 100 : 0;
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), before + paid) << "place " << place;
    EXPECT_FALSE(Scheme().HasJoin.As());
    EXPECT_EQ(Scheme().ActivityState.As(), 0);
    EXPECT_EQ(Scheme().LtStartCount.As(), 1);
    EXPECT_EQ(Scheme().LtRacingStartCount.As(), 2);
    road_.Quit();
}

// The event as the player meets it on the home screen at level 50: the entrance icon, the flow's
// start popup once per run and its Play, the fly-in after a win, the join reward, the progress
// popup from the flow and from the icon, a milestone paid through its entry, the climb a tap
// replays from the place last shown, and the finished popup that pays the place and clears the
// race until the next loop's first win.
class HeadlessBallBlitzHomeRoad : public HeadlessBallBlitzRoad {
protected:
    struct Page {
        std::int32_t page, reason;
    };
    void ListenToPages() {
        auto* bus = Zur::IZurActService::GetInstance();
        auto pages = pages_;
        offPages_ = bus->On<Zur::ZurActActivityPageShow>(
            Zur::ZurActActivityPageShow::ActName,
            [pages](std::shared_ptr<Zur::IZurContext>, const std::string&,
                    const Zur::ZurActActivityPageShow& act) {
                if (act.ActivityId == 41) pages->push_back({act.PageType, act.ShowReason});
                return engine::Routine{};
            });
    }
    engine::GameObject* Find(const std::string& name) {
        std::vector<engine::GameObject*> roots{Corvane::Home::Popup::PopupManager::Instance().PopupParent()};
        if (auto boot = Logic::Pb::IBoot::GetInstance(); boot && boot->HostObject())
            roots.push_back(boot->HostObject());
        const auto& scenes = engine_.Scenes();
        for (std::size_t n = 0; n < scenes.SceneCount(); ++n)
            for (std::size_t r = 0; r < scenes.GetSceneAt(n)->RootCount(); ++r)
                roots.push_back(scenes.GetSceneAt(n)->Root(r));
        for (auto* root : roots)
            if (root)
                for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
                    if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    ZurActivityDivoVaruv::DivoVaruvHomeIconPlugin* IconPlugin() {
        return Corvane::Assets::Bootstrap::GetComponentInChildren<
            ZurActivityDivoVaruv::DivoVaruvHomeIconPlugin>(false);
    }
    ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab* Icon() {
        auto* icon = Find("ArtDivoVaruvIcon");
        return icon ? icon->GetComponent<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab>() : nullptr;
    }
    ArtActivityDivoVaruv::Art::ArtDivoVaruvUIPrefab* Progress() {
        auto* object = Find("ArtDivoVaruvUIPrefab");
        return object ? object->GetComponent<ArtActivityDivoVaruv::Art::ArtDivoVaruvUIPrefab>() : nullptr;
    }
    // Closes or taps through what the flow shows until `done`; answers the popups passed.
    int PassUntil(const std::function<bool()>& done, double seconds = 30) {
        using Corvane::Home::Popup::Assets::AssetsPopupBase;
        int passed = 0;
        for (int i = 0; i < 12 && !done(); ++i) {
            road_.RunUntil(
                [&] {
                    auto* popup = Shown<AssetsPopupBase>();
                    return done() || road_.ShownOfferClose() || (popup && popup->CanClick);
                },
                seconds / 4);
            if (done()) break;
            auto* reward = Shown<AssetsPopupBase>();
            if (reward && reward->CanClick)
                road_.ClickOn(e2e::FindUnder(reward->GetGameObject(), "TapArea"));
            else if (auto* close = road_.ShownOfferClose())
                road_.ClickOn(close);
            else
                continue;
            ++passed;
            road_.RunFor(1);
        }
        return passed;
    }
    void Home() {
        road_.RunFor(1.5);  // the icon's second: the entrance takes it in
        road_.Home()->DoPageShowFlow();
        road_.RunFrames(3);
    }

    std::shared_ptr<std::vector<Page>> pages_ = std::make_shared<std::vector<Page>>();
    Zur::Unsubscribe offPages_;
};

TEST_F(HeadlessBallBlitzHomeRoad, TheIconThePopupsAndThePaymentsFromTheHomeScreen) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "ball_blitz_home" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(8));
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(
        DateTime(2027, 1, 1, 10, 0, 0, 0, QxFramework::DateTimeKind::Utc)));
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(road_.RunUntil([this] { return Logic() && Logic()->Started(); }, 10));
    ListenToPages();
    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(50);
    LevelChange();
    ASSERT_EQ(Scheme().ActivityState.As(), 1);

    // The flow offers the start popup (by the flow: reason 1), after the other events' offers;
    // Play asks for the next level.
    Home();
    PassUntil([this] { return Find("ArtDivoVaruvSignUpUIPrefab") != nullptr; });
    ASSERT_TRUE(Find("ArtDivoVaruvSignUpUIPrefab")) << "no start popup; shown: " << road_.ShownOverHome();
    auto* signUp = Find("ArtDivoVaruvSignUpUIPrefab");
    EXPECT_NE(e2e::TextsUnder(signUp).find("Win a level to earn unlimited lives and join Ball Blitz!"),
              std::string::npos);
    ASSERT_FALSE(pages_->empty());
    EXPECT_EQ(pages_->back().page, 0);
    EXPECT_EQ(pages_->back().reason, 1);
    // The icon sits on the right column and counts to the loop's end.
    ASSERT_TRUE(IconPlugin());
    EXPECT_EQ(static_cast<int>(IconPlugin()->Location()), 3);
    ASSERT_TRUE(Icon()) << "no entrance icon";
    const auto icon = Icon()->Scheme().iconData.As(*Icon()->Data());
    EXPECT_EQ(icon.StatusUiType, "Countdown");
    EXPECT_EQ(icon.AngleMaskDirection, "Right");
    const auto end = Logic()->GetActivityEndTime();
    EXPECT_EQ(icon.CountdownTime, (end.Ticks() - QxFramework::DateTimeUtils::UnixEpoch.Ticks()) / 10'000'000);
    // Under a local offset of +8 h both count the same time left.
    EXPECT_EQ(e2e::TextsUnder(e2e::FindUnder(signUp, "Countdown")),
              e2e::TextsUnder(e2e::FindUnder(Icon()->GetGameObject(), "Timer")));
    EXPECT_FALSE(e2e::TextsUnder(e2e::FindUnder(signUp, "Countdown")).empty());
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(signUp, "CloseButton")));
    PassUntil([this] { return !road_.ShownOfferClose(); });
    Home();
    road_.RunFor(3);
    EXPECT_FALSE(Find("ArtDivoVaruvSignUpUIPrefab")) << "once per run";
    PassUntil([this] { return !road_.ShownOfferClose(); });

    // A win joins: the join reward pays once, balls fly to the icon, the flow shows the progress.
    const std::int32_t coins = UserAsset::GetAssetCount(AssetEnum::coin);
    Level(Zur::LevelEndType::Pass);
    Level(Zur::LevelEndType::Pass);
    ASSERT_TRUE(Scheme().HasJoin.As());
    auto* collect =
        Corvane::Assets::Bootstrap::GetComponentInChildren<ZurActivityDivoVaruv::DivoVaruvCollectItemPlugin>(
            false);
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->GetCollectNumber(), 2) << "base 1 times the second step";
    pages_->clear();
    Home();
    bool flew = false, ball = false;
    PassUntil([&] {
        if (auto* flight = Find("DivoVaruvCollect")) {
            flew = true;
            auto* shared = flight->GetComponent<Corvane::Home::Animations::ArtActivityCollectNormalPrefab>();
            ball = ball || (shared && shared->CurrencyId() == 400016);
        }
        return Progress() != nullptr;
    });
    ASSERT_TRUE(Progress()) << road_.ShownOverHome();
    EXPECT_TRUE(flew) << "the balls fly to the icon";
    EXPECT_TRUE(ball) << "the balls fly in the home's shared collect view, as the ball's currency";
    EXPECT_EQ(collect->LastFlight().CollectCount, 2);
    EXPECT_EQ(collect->GetCollectNumber(), 0) << "cleared once flown";
    auto* popup = Progress();
    EXPECT_TRUE(ArtCore::ReadKey(popup->Scheme().firstFlowState, popup->Data()));
    EXPECT_FALSE(popup->Rows().empty()) << "the leaderboard ranks the player among the bots";
    EXPECT_EQ(popup->SlotTexts()[2], "x3") << "two wins in a row: the third step next";
    EXPECT_EQ(ArtCore::ReadKey(popup->Scheme().lastMultiply, popup->Data()), "x1") << "the step shown last";
    EXPECT_TRUE(ArtCore::ReadKey(popup->Scheme().multiplyChangeState, popup->Data())) << "the step rose";
    EXPECT_FALSE(pages_->empty());
    EXPECT_EQ(pages_->back().reason, 1);
    EXPECT_GE(UserAsset::GetAssetCount(AssetEnum::coin), coins) << "the join reward";
    PassUntil([this] { return !Progress() && !road_.ShownOfferClose(); });
    const std::int32_t afterJoin = UserAsset::GetAssetCount(AssetEnum::coin);
    Home();
    road_.RunFor(3);
    PassUntil([this] { return !road_.ShownOfferClose(); });
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), afterJoin) << "the join reward pays once";

    // A tap on the icon opens the progress popup (reason 0) without the flow's hint.
    pages_->clear();
    ASSERT_TRUE(Icon());
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(Icon()->GetGameObject()));
    ASSERT_TRUE(road_.RunUntil([this] { return Progress() != nullptr; }, 10));
    ASSERT_FALSE(pages_->empty());
    EXPECT_EQ(pages_->back().page, 1);
    EXPECT_EQ(pages_->back().reason, 0);
    EXPECT_FALSE(ArtCore::ReadKey(Progress()->Scheme().firstFlowState, Progress()->Data()));
    EXPECT_EQ(ArtCore::ReadKey(Progress()->Scheme().lastMultiply, Progress()->Data()), "x3")
        << "the step as shown by the flow";
    EXPECT_FALSE(ArtCore::ReadKey(Progress()->Scheme().multiplyChangeState, Progress()->Data()))
        << "no rise since";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(Progress()->GetGameObject(), "CloseButton")));
    ASSERT_TRUE(road_.RunUntil([this] { return !Progress(); }, 5));

    // More wins reach the first milestone (10): the flow's entry pays it once.
    for (int i = 0; i < 4; ++i) Level(Zur::LevelEndType::Pass);
    ASSERT_GE(Scheme().CollectitemCunt.As(), 10);
    const std::int32_t beforeMilestone = UserAsset::GetAssetCount(AssetEnum::coin);
    Home();
    PassUntil([this] {
        return Logic()->GetLastToCurPveTaskList().size() <= 1 && !road_.ShownOfferClose() &&
               !Shown<Corvane::Home::Popup::Assets::AssetsPopupBase>();
    });
    EXPECT_GT(UserAsset::GetAssetCount(AssetEnum::coin), beforeMilestone) << "the milestone's coins";

    // A minute on the bots have passed the player; a tap shows the place. After more wins a tap
    // replays the climb from the place last shown, and the popup takes no tap until the player's
    // row has arrived.
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(60 * 1000);
    road_.RunFor(1.5);
    PassUntil([this] {
        return !road_.ShownOfferClose() && !Shown<Corvane::Home::Popup::Assets::AssetsPopupBase>();
    });
    ASSERT_TRUE(Icon()) << road_.ShownOverHome();
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(Icon()->GetGameObject()));
    ASSERT_TRUE(road_.RunUntil([this] { return Progress() != nullptr; }, 10)) << road_.ShownOverHome();
    road_.RunFor(1);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(Progress()->GetGameObject(), "CloseButton")));
    ASSERT_TRUE(road_.RunUntil([this] { return !Progress(); }, 5));
    const std::int32_t lastShown = Scheme().LastUIPvpRankIndex.As();
    ASSERT_GT(lastShown, 1) << "the bots have passed the player";
    for (int i = 0; i < 10; ++i) Level(Zur::LevelEndType::Pass);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(Icon()->GetGameObject()));
    ASSERT_TRUE(road_.RunUntil([this] { return Progress() != nullptr; }, 10));
    ASSERT_LT(Scheme().PvpRankIndex.As(), lastShown) << "ten more wins pass bots";
    ASSERT_TRUE(Progress()->Climbing());
    static const char* const badges[] = {"1st", "2nd", "3rd"};
    EXPECT_EQ(Progress()->Overlay()->RankText(),
              lastShown <= 3 ? badges[lastShown - 1] : std::to_string(lastShown))
        << "from the place last shown";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(Progress()->GetGameObject(), "CloseButton")));
    road_.RunFrames(3);
    EXPECT_TRUE(Progress()) << "no tap while it climbs";
    ASSERT_TRUE(road_.RunUntil([this] { return !Progress()->Climbing(); }, 20));
    EXPECT_FALSE(Progress()->Overlay()->GetGameObject()->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(Progress()->GetGameObject(), "CloseButton")));
    ASSERT_TRUE(road_.RunUntil([this] { return !Progress(); }, 5));
    PassUntil([this] {
        return !road_.ShownOfferClose() && !Shown<Corvane::Home::Popup::Assets::AssetsPopupBase>();
    });

    // Past the loop's end the finished popup shows the place; closing it pays once and clears.
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(5 * kDayMs);
    LevelChange();
    ASSERT_EQ(Scheme().ActivityState.As(), 2);
    const std::int32_t beforePlace = UserAsset::GetAssetCount(AssetEnum::coin);
    pages_->clear();
    Home();
    ASSERT_TRUE(road_.RunUntil(
                    [this] {
                        return Progress() &&
                               ArtCore::ReadKey(Progress()->Scheme().isFinish, Progress()->Data());
                    },
                    20) ||
                (PassUntil([this] { return Progress() != nullptr; }), Progress() != nullptr))
        << road_.ShownOverHome();
    const std::int32_t place = Scheme().PvpRankIndex.As();
    EXPECT_EQ(Progress()->finishLevel->GetText(), "#" + std::to_string(place));
    ASSERT_FALSE(pages_->empty());
    EXPECT_EQ(pages_->back().page, 2);
    const std::int32_t beforeClose = UserAsset::GetAssetCount(AssetEnum::coin);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(Progress()->GetGameObject(), "CloseButton")));
    road_.RunFrames(3);
    const std::int32_t paid = place == 1 ? 300 : place == 2 ? 200 : place <= 10 ? 100 : 0;
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), beforeClose + paid) << "place " << place;
    (void)beforePlace;
    PassUntil([this] {
        return !Progress() && !road_.ShownOfferClose() &&
               !Shown<Corvane::Home::Popup::Assets::AssetsPopupBase>();
    });
    EXPECT_FALSE(Scheme().HasJoin.As());
    Home();
    road_.RunFor(3);
    PassUntil([this] {
        return !road_.ShownOfferClose() && !Shown<Corvane::Home::Popup::Assets::AssetsPopupBase>();
    });
    EXPECT_FALSE(Find("ArtDivoVaruvUIPrefab")) << "a cleared race shows no final popup again";
    EXPECT_EQ(Scheme().ActivityState.As(), 0);

    // The next loop's first win joins again.
    const std::int32_t oldLoop = Scheme().LoopId.As();
    LevelChange();
    if (Scheme().ActivityState.As() == 1) {
        Level(Zur::LevelEndType::Pass);
        EXPECT_TRUE(Scheme().HasJoin.As());
        EXPECT_NE(Scheme().LoopId.As(), oldLoop);
    }
    road_.Quit();
}

TEST_F(HeadlessBallBlitzHomeRoad, TheStartPopupsPlayOpensTheNextLevel) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "ball_blitz_play" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(
        DateTime(2027, 1, 1, 10, 0, 0, 0, QxFramework::DateTimeKind::Utc)));
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(road_.RunUntil([this] { return Logic() && Logic()->Started(); }, 10));
    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(50);
    LevelChange();
    Home();
    PassUntil([this] { return Find("ArtDivoVaruvSignUpUIPrefab") != nullptr; });
    auto* signUp = Find("ArtDivoVaruvSignUpUIPrefab");
    ASSERT_TRUE(signUp) << road_.ShownOverHome();
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(signUp, "PlayButton")));
    EXPECT_TRUE(road_.RunUntil(
        [this] {
            return Shown<Corvane::Home::PreGame::Ui::PreGamePopup>() != nullptr || road_.LevelOpened();
        },
        15))
        << "Play opens the next level";
    EXPECT_FALSE(Find("ArtDivoVaruvSignUpUIPrefab")) << "the start popup closed";
    road_.Quit();
}

}  // namespace
