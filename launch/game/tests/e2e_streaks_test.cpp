// The streak event modules in the whole game, started by the game's own start-up on an empty data
// folder: their module objects stand under the bootstrap root, a level won below the props
// carnival's start level counts nothing, and the first level change at its start level starts
// the run with the packaged target. Then the carnival's road from the home screen: the flow's
// progress popup once per run with its rules and its play button, the icon's popup, the
// activating win and its reward popup, a restart on the saved folder, and the quit that ends the
// activation and takes its item away.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "activities/streaks/props_carnival/props_carnival_data.h"
#include "activities/streaks/props_carnival/props_carnival_module.h"
#include "activities/streaks/props_carnival/zodid_azodadev_data_logic.h"
#include "activities/streaks/props_carnival/zodid_azodadev_popups.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_data_logic.h"
#include "activities/streaks/sweet_flight/sweet_flight_data.h"
#include "activities/streaks/sweet_flight/sweet_flight_module.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_views.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/reward/assets_presentations.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "level/popups/core_play_settings_popup.h"
#include "level/popups/out_of_space_popup.h"
#include "level/popups/quit_level_popup.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "play/top/top_view.h"
#include "state/rules/game_actions.h"
#include "state/store/corvane_durnel.h"
#include "state/store/user_asset.h"
#include "testing/child_process.h"

namespace {

namespace fs = std::filesystem;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using e2e::GameRoad;
using ZurActivityZodidAzodadevInterface::Scheme;
namespace Flight = ZurActivityDivozAdudozInterface;

// Set for the second process of the carnival's road: its data folder and the saved keys the first
// one left.
constexpr const char* kResumeData = "CORVANE_E2E_STREAKS_DATA";
constexpr const char* kResumeKeys = "CORVANE_E2E_STREAKS_KEYS";

std::string Getenv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Every saved key of both streak events but the three their cold starts clear.
std::string KeptKeys() {
    const auto& c = Scheme();
    const auto& f = Flight::Scheme();
    std::ostringstream out;
    out << "carnival cur " << c.CurProgress.As() << " target " << c.TargetProgress.As() << " shown "
        << c.ProgressPopupShown.As() << " reward " << c.NeedToShowRewardPopup.As() << " starts "
        << c.LtStartCount.As() << "; flight index " << f.CurrentIndex.As() << " first " << f.IsFirstOpen.As()
        << " starts " << f.LtStartCount.As() << " loop " << f.CurrentLoop.As() << " state " << f.State.As()
        << " shown " << f.LastShowIndex.As() << " check " << f.NeedCheckTaskFinished.As() << " finished "
        << f.FinishedIndex.As() << " tasks";
    for (const auto& [id, state] : Flight::ReadTaskStates()) out << " " << id << ":" << state;
    return out.str();
}

class HeadlessStreaksRoad : public ::testing::Test {
protected:
    // The packaged loops follow a 28-day calendar: the road plays on a day whose offers and events
    // it expects, whatever day it runs on.
    HeadlessStreaksRoad() {
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(QxFramework::DateTime(2026, 12, 29, 12, 0, 0)));
    }
    ~HeadlessStreaksRoad() override {
        QxFramework::DateTimeUtils::ResetClockForTests();
        for (auto& off : offs_) off();
    }

    // Every root the views of the road open under.
    std::vector<engine::GameObject*> Roots() {
        std::vector<engine::GameObject*> roots;
        for (std::size_t i = 0; i < engine_.Scenes().SceneCount(); ++i) {
            const auto* scene = engine_.Scenes().GetSceneAt(i);
            for (std::size_t r = 0; r < scene->RootCount(); ++r) roots.push_back(scene->Root(r));
        }
        if (auto boot = Logic::Pb::IBoot::GetInstance()) roots.push_back(boot->HostObject());
        roots.push_back(Corvane::Assets::Bootstrap::RootObject());
        roots.push_back(Corvane::Home::Popup::PopupManager::Instance().PopupParent());
        return roots;
    }
    engine::GameObject* Shown(const std::string& name) {
        for (auto* root : Roots())
            if (root)
                for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
                    if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    template <class T>
    T* Find() {
        for (auto* root : Roots())
            if (auto* found = root ? root->GetComponentInChildren<T>(false) : nullptr) return found;
        return nullptr;
    }
    engine::GameObject* Detail() { return Shown("ArtZodidAzodadevDetailPrefab"); }
    engine::GameObject* Intro() { return Shown("ArtZodidAzodadevIntroPrefab"); }
    engine::GameObject* CarnivalIcon() {
        auto* holder = Shown("ZodidAzodadev");
        auto* icon =
            holder ? holder->GetComponentInChildren<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab>(false)
                   : nullptr;
        return icon ? icon->GetGameObject() : nullptr;
    }
    void Press(engine::GameObject* view, const std::string& button) {
        ASSERT_TRUE(view) << "no view for " << button;
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(view, button)));
    }

    // The carnival's page acts from now on: "show 1" is a page shown by the flow.
    void RecordPageActs() {
        auto* bus = Zur::IZurActService::GetInstance();
        ASSERT_TRUE(bus);
        offs_.push_back(
            bus->On<Zur::ZurActActivityPageShow>([this](std::shared_ptr<Zur::IZurContext>, const std::string&,
                                                        const Zur::ZurActActivityPageShow& act) {
                if (act.ActivityId == 91) pageActs_.push_back("show " + std::to_string(act.ShowReason));
                return engine::Routine();
            }));
        offs_.push_back(bus->On<Zur::ZurActActivityPageClickClose>(
            [this](std::shared_ptr<Zur::IZurContext>, const std::string&,
                   const Zur::ZurActActivityPageClickClose& act) {
                if (act.ActivityId == 91) pageActs_.push_back("close " + std::to_string(act.ShowReason));
                return engine::Routine();
            }));
    }

    // Closes what the flow shows (taps a reward popup) until `until` holds and nothing is shown,
    // also a moment later: the flow's next popup comes a little after the last one closed.
    // The climb takes no taps while its bee flies or its first showing tours the track.
    bool ClimbHoldsTaps() {
        auto* climb = Find<ArtDivozAdudoz::Art::ArtDivozAdudozUIPrefab>();
        return climb && climb->HoldsTaps();
    }
    bool CloseUntil(const std::function<bool()>& until) {
        using Corvane::Home::Popup::Assets::AssetsPopupBase;
        const auto done = [&] { return until() && !road_.ShownOfferClose() && !Find<AssetsPopupBase>(); };
        for (int i = 0; i < 12; ++i) {
            if (done()) {
                road_.RunFor(1.5);
                if (done()) break;
            }
            road_.RunUntil(
                [&] {
                    auto* popup = Find<AssetsPopupBase>();
                    return done() || (road_.ShownOfferClose() && !ClimbHoldsTaps()) ||
                           (popup && popup->CanClick);
                },
                40);
            if (done()) continue;
            if (auto* popup = Find<AssetsPopupBase>(); popup && popup->CanClick)
                road_.ClickOn(e2e::FindUnder(popup->GetGameObject(), "TapArea"));
            else if (auto* close = road_.ShownOfferClose())
                road_.ClickOn(close);
            road_.RunFor(1);
        }
        return done();
    }

    // Plays the open level to its pass popup; a full tray is continued with coins, as a player
    // would.
    void WinTheLevel() {
        using Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup;
        UserAsset::ChangeAssetByCount(AssetEnum::coin, 20000, "test");
        for (int tries = 0; tries < 20 && !road_.PassPopup(); ++tries) {
            ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd(600));
            road_.RunUntil([this] { return road_.PassPopup() || Find<OutOfSpacePopup>(); }, 10);
            if (auto* full = Find<OutOfSpacePopup>()) {
                ASSERT_NO_FATAL_FAILURE(Press(full->GetGameObject(), "ContinueButton"));
                road_.RunUntil([this] { return road_.LevelOpened(); }, 10);
                road_.RunFor(1);
            }
        }
        ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    }

    // Leaves the open level through its settings and the quit popup, as a player gives up.
    void QuitTheLevel() {
        auto* top = road_.PlayView() ? road_.PlayView()->topView.Get() : nullptr;
        ASSERT_TRUE(top && top->settingsButton);
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(top->settingsButton->GetGameObject()));
        road_.RunFor(1);
        auto* settings = Find<Corvane::GamePlayer::Popup::Settings::CorePlaySettingsPopup>();
        ASSERT_TRUE(settings);
        ASSERT_NO_FATAL_FAILURE(Press(settings->GetGameObject(), "QuitButton"));
        road_.RunFor(1);
        // The quit popup may first remind of what is at stake; each step has its quit button.
        for (int step = 0; step < 3; ++step) {
            auto* quit = Find<Corvane::GamePlayer::Popup::QuitLevelPopup>();
            if (!quit) break;
            engine::GameObject* button = nullptr;
            for (auto* b : quit->GetGameObject()->GetComponentsInChildren<engine::ui::Button>(false))
                if (b->GetGameObject()->Name() == "QuitButton") button = b->GetGameObject();
            ASSERT_TRUE(button) << "the quit popup has no quit button";
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(button));
            road_.RunFor(1);
        }
        ASSERT_TRUE(road_.RunUntil([this] { return road_.Home() && road_.Home()->Started(); }, 15))
            << "never home after the quit";
    }

    std::vector<std::string> pageActs_;
    std::vector<Zur::Unsubscribe> offs_;
    engine::Engine engine_;
    GameRoad road_{engine_};
};

TEST_F(HeadlessStreaksRoad, TheCarnivalWaitsForItsStartLevelThenStartsItsRun) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "streaks" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());

    engine::GameObject* root = Corvane::Assets::Bootstrap::RootObject();
    ASSERT_TRUE(root);
    engine::GameObject* carnival = root->FindChild(ZurActivityZodidAzodadev::ModuleObjectName);
    engine::GameObject* flight = root->FindChild(ZurActivityDivozAdudoz::ModuleObjectName);
    ASSERT_TRUE(carnival && flight);
    auto* rule = carnival->GetComponent<ZurActivityZodidAzodadev::ZodidAzodadevActivityDataLogic>();
    ASSERT_TRUE(rule);
    EXPECT_TRUE(
        carnival->GetComponent<ZurActivityZodidAzodadev::ZodidAzodadevShowRewardPopupFlowChancePlugin>());
    EXPECT_TRUE(flight->GetComponent<ZurActivityDivozAdudoz::DivozAdudozDataLogic>());
    EXPECT_TRUE(road_.RunUntil([rule] { return rule->IsDataReady(); }, 5));
    EXPECT_EQ(Scheme().TargetProgress.As(), 0) << "not before level 18";

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    road_.GoHomeAndWatchTheCoins();
    EXPECT_EQ(Scheme().CurProgress.As(), 0) << "a win below the start level counts nothing";

    // The player has reached the start level: the next level change starts the run.
    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(18);
    Zur::IZurActService::GetInstance()->Act(Zur::ZurActTileLevelIndexChange{});
    road_.RunFrames(5);
    EXPECT_EQ(Scheme().TargetProgress.As(), 5);
    EXPECT_EQ(Scheme().LtStartCount.As(), 1);

    // One win short of the target, the next won level activates the event: its item is paid and,
    // back home, the popup flow presents the reward.
    Scheme().CurProgress.Set(nullptr, 4);
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    EXPECT_EQ(Scheme().CurProgress.As(), 5);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::props_carvinal), 1);
    EXPECT_TRUE(Scheme().NeedToShowRewardPopup.As());
    road_.GoHomeAndWatchTheCoins();
    EXPECT_TRUE(road_.RunUntil([] { return !Scheme().NeedToShowRewardPopup.As(); }, 10))
        << "the flow never presented the reward";
    road_.Quit();
}

TEST_F(HeadlessStreaksRoad, TheCarnivalsPopupsFromTheFlowAndTheIconThroughItsActivation) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "streaks_popups" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_NO_FATAL_FAILURE(RecordPageActs());
    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(28);
    Zur::IZurActService::GetInstance()->Act(Zur::ZurActTileLevelIndexChange{});
    ASSERT_TRUE(road_.RunUntil(
        [] { return Scheme().TargetProgress.As() == 5 && Flight::Scheme().State.As() == 1; }, 5));

    // Home again, the flow shows the progress of the new run: its rules hold their continue
    // button back until their animation has ended, and their close is reported.
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home", {}));
    road_.Home()->DoPageShowFlow();
    ASSERT_TRUE(road_.RunUntil([this] { return Detail() != nullptr; }, 10))
        << "the flow never showed the progress; shown: " << road_.ShownOverHome();
    road_.RunFor(0.5);
    EXPECT_EQ(pageActs_, (std::vector<std::string>{"show 1"}));
    EXPECT_TRUE(Scheme().ProgressPopupShown.As());
    const std::string texts = e2e::TextsUnder(Detail());
    EXPECT_NE(texts.find("0/5"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Beat 5 more levels"), std::string::npos) << texts;
    ASSERT_NO_FATAL_FAILURE(Press(Detail(), "IntroButton"));
    ASSERT_TRUE(road_.RunUntil([this] { return Intro() != nullptr; }, 5)) << "no rules";
    EXPECT_FALSE(e2e::Shows(e2e::FindUnder(Intro(), "OkButton"))) << "continue before the animation's end";
    ASSERT_TRUE(road_.RunUntil([this] { return e2e::Shows(e2e::FindUnder(Intro(), "OkButton")); }, 3))
        << "the animation never let the continue button show";
    ASSERT_NO_FATAL_FAILURE(Press(Intro(), "OkButton"));
    ASSERT_TRUE(road_.RunUntil([this] { return !Intro(); }, 5));
    EXPECT_EQ(pageActs_, (std::vector<std::string>{"show 1", "close 1"}));
    ASSERT_TRUE(Detail()) << "the progress stays under its rules";

    // Its play button starts the next level, which is won and counted.
    ASSERT_NO_FATAL_FAILURE(Press(Detail(), "PlayButton"));
    ASSERT_TRUE(road_.RunUntilLoaded([this] { return road_.LevelOpened(); }, 20))
        << "play opened no level; shown: " << road_.ShownOverHome();
    road_.RunFor(3);
    EXPECT_FALSE(Detail());
    ASSERT_NO_FATAL_FAILURE(WinTheLevel());
    EXPECT_EQ(Scheme().CurProgress.As(), 1);
    road_.ClickOn(road_.PassHomeButton());
    ASSERT_TRUE(road_.RunUntil([this] { return road_.Home() && road_.Home()->Started(); }, 15));

    // Shown once in the run, the flow does not offer the progress again; the icon opens it.
    bool shownAgain = false;
    EXPECT_TRUE(CloseUntil([&] {
        shownAgain = shownAgain || Detail();
        return Scheme().CollectCount.As() == 0 && !Flight::Scheme().IsFirstOpen.As();
    }));
    EXPECT_FALSE(shownAgain) << "the flow showed the progress twice in one run";
    ASSERT_TRUE(CarnivalIcon()) << "the carnival's icon is placed";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(CarnivalIcon()));
    ASSERT_TRUE(road_.RunUntil([this] { return Detail() != nullptr; }, 5))
        << "the icon opened nothing; shown: " << road_.ShownOverHome() << "; at "
        << ArtCore::WorldSpace::Position(CarnivalIcon()->GetTransform()).x << ","
        << ArtCore::WorldSpace::Position(CarnivalIcon()->GetTransform()).y;
    road_.RunFor(0.5);
    EXPECT_NE(e2e::TextsUnder(Detail()).find("1/5"), std::string::npos) << e2e::TextsUnder(Detail());
    EXPECT_NE(e2e::TextsUnder(Detail()).find("Beat 4 more levels"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(Press(Detail(), "CloseButton"));
    ASSERT_TRUE(road_.RunUntil([this] { return !Detail(); }, 5));
    EXPECT_EQ(pageActs_, (std::vector<std::string>{"show 1", "close 1", "show 0"}))
        << "a close of the progress is not reported";

    // One win short, the next won level activates the event and pays its item; the player closes
    // the game at the pass popup, before the fly-ins and the reward popup.
    Scheme().CurProgress.Set(nullptr, 4);
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(WinTheLevel());
    EXPECT_EQ(Scheme().CurProgress.As(), 5);
    EXPECT_TRUE(Scheme().NeedToShowRewardPopup.As());
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::props_carvinal), 1);
    EXPECT_EQ(Scheme().CollectCount.As(), 1);
    EXPECT_TRUE(Flight::Scheme().HasCollect.As());
    EXPECT_TRUE(Flight::Scheme().ProgressChanged.As());
    const std::string kept = KeptKeys();
    road_.Quit();

    ::setenv(kResumeData, data.c_str(), 1);
    ::setenv(kResumeKeys, kept.c_str(), 1);
    std::string out;
    bool passed = false;
    {
        corvane::testing::ChildProcess child(
            "/proc/self/exe",
            {"--gtest_filter=HeadlessStreaksRoad.AfterARestartTheRewardShowsAndAQuitEndsTheActivation"});
        for (std::string line; child.ReadLine(line);) {
            out += line + "\n";
            passed = passed || line.rfind("[  PASSED  ] 1 test", 0) == 0;
        }
    }
    ::unsetenv(kResumeData);
    ::unsetenv(kResumeKeys);
    EXPECT_TRUE(passed) << out;
}

TEST_F(HeadlessStreaksRoad, AfterARestartTheRewardShowsAndAQuitEndsTheActivation) {
    if (Getenv(kResumeData).empty()) GTEST_SKIP() << "the second process of the road above";
    engine::AppPaths::SetDataPath(Getenv(kResumeData));
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    auto* rule = Corvane::Assets::Bootstrap::GetComponentInChildren<
        ZurActivityZodidAzodadev::ZodidAzodadevActivityDataLogic>(false);
    ASSERT_TRUE(rule);
    ASSERT_TRUE(road_.RunUntil([rule] { return rule->IsDataReady(); }, 5));

    // The cold start drops what waited for the fly-ins and keeps the rest.
    EXPECT_EQ(KeptKeys(), Getenv(kResumeKeys));
    EXPECT_EQ(Scheme().CollectCount.As(), 0);
    EXPECT_FALSE(Flight::Scheme().HasCollect.As());
    EXPECT_FALSE(Flight::Scheme().ProgressChanged.As());
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::props_carvinal), 1) << "the saved item";

    // The home page's next show presents the activation's reward once.
    ASSERT_NO_FATAL_FAILURE(RecordPageActs());
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home", {}));
    road_.Home()->DoPageShowFlow();
    EXPECT_TRUE(CloseUntil([] { return !Scheme().NeedToShowRewardPopup.As(); })) << "the reward never showed";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::props_carvinal), 1) << "shown, not paid again";

    // Activated, the progress tells so.
    ASSERT_TRUE(CloseUntil([] { return true; }));
    ASSERT_TRUE(CarnivalIcon());
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(CarnivalIcon()));
    ASSERT_TRUE(road_.RunUntil([this] { return Detail() != nullptr; }, 5));
    road_.RunFor(0.5);
    EXPECT_NE(e2e::TextsUnder(Detail()).find("5/5"), std::string::npos) << e2e::TextsUnder(Detail());
    EXPECT_NE(e2e::TextsUnder(Detail()).find("Congratulations"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(Press(Detail(), "CloseButton"));
    ASSERT_TRUE(road_.RunUntil([this] { return !Detail(); }, 5));
    EXPECT_EQ(pageActs_, (std::vector<std::string>{"show 0"}));

    // A quit level while activated ends the activation and takes the item away.
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(QuitTheLevel());
    EXPECT_EQ(Scheme().CurProgress.As(), 0);
    EXPECT_EQ(Scheme().TargetProgress.As(), 5);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::props_carvinal), 0);
    road_.Quit();
}

// --- in a window ---

class WindowStreaksRoad : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        road_ = std::make_unique<GameRoad>(*engine_);
    }
    void TearDown() override {
        road_.reset();
        WindowFixture::TearDown();
    }
    engine::GameObject* Shown(const std::string& name) {
        std::vector<engine::GameObject*> roots;
        for (std::size_t i = 0; i < engine_->Scenes().SceneCount(); ++i) {
            const auto* scene = engine_->Scenes().GetSceneAt(i);
            for (std::size_t r = 0; r < scene->RootCount(); ++r) roots.push_back(scene->Root(r));
        }
        if (auto boot = Logic::Pb::IBoot::GetInstance()) roots.push_back(boot->HostObject());
        roots.push_back(Corvane::Assets::Bootstrap::RootObject());
        for (auto* root : roots)
            if (root)
                for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
                    if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    static engine::ui::Vector2 At(engine::GameObject* object) {
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return {at.x, at.y};
    }
    // Red clearly above green clearly above blue: the bar's orange fill.
    static bool Orange(std::uint32_t rgb) {
        const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
        return r > 180 && r > g + 40 && g > b + 40;
    }
    std::unique_ptr<GameRoad> road_;
};

TEST_F(WindowStreaksRoad, TheProgressPopupDrawsItsBarAndTheRulesTheirContinueButton) {
    const fs::path dir = fs::path(CORVANE_E2E_ARTIFACTS) / "streaks_window";
    const fs::path data = dir / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_->StartToHome());
    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(18);
    Zur::IZurActService::GetInstance()->Act(Zur::ZurActTileLevelIndexChange{});
    ASSERT_TRUE(road_->RunUntil([] { return Scheme().TargetProgress.As() == 5; }, 5));
    Scheme().CurProgress.Set(nullptr, 2);

    // Home again, the flow shows the run's progress: two of five wins fill two fifths of the bar.
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home", {}));
    road_->Home()->DoPageShowFlow();
    ASSERT_TRUE(road_->RunUntil([this] { return Shown("ArtZodidAzodadevDetailPrefab") != nullptr; }, 10))
        << "no progress popup; shown: " << road_->ShownOverHome();
    road_->RunFor(1);
    window_->SaveScreenshot(dir / "progress.png");
    auto frame = Screenshot("progress.png");
    ASSERT_GT(frame.width, 0);
    engine::GameObject* detail = Shown("ArtZodidAzodadevDetailPrefab");
    const std::string texts = e2e::TextsUnder(detail);
    EXPECT_NE(texts.find("2/5"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Beat 3 more levels"), std::string::npos) << texts;
    engine::GameObject* fill = e2e::FindUnder(detail, "Fill");
    engine::GameObject* bar = e2e::FindUnder(detail, "ProgressBar");
    ASSERT_TRUE(fill && bar);
    // The fill starts at the bar's left end; the canvas is drawn at half its reference size.
    const auto start = At(fill);
    const auto middle = At(bar);
    EXPECT_TRUE(Orange(frame.At(static_cast<int>(start.x) + 20, static_cast<int>(start.y))))
        << std::hex << frame.At(static_cast<int>(start.x) + 20, static_cast<int>(start.y));
    EXPECT_FALSE(Orange(frame.At(static_cast<int>(middle.x) + 60, static_cast<int>(middle.y))))
        << "three fifths of the bar stay empty";
    EXPECT_GT(frame.ColoursAround(static_cast<int>(At(Shown("Progress")).x),
                                  static_cast<int>(At(Shown("Progress")).y), 40, 10),
              1u)
        << "the count is drawn";

    // The rules: their continue button shows once their animation has ended.
    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(e2e::FindUnder(detail, "IntroButton")));
    ASSERT_TRUE(road_->RunUntil([this] { return Shown("ArtZodidAzodadevIntroPrefab") != nullptr; }, 5));
    EXPECT_FALSE(Shown("OkButton")) << "continue before the animation's end";
    ASSERT_TRUE(road_->RunUntil([this] { return Shown("OkButton") != nullptr; }, 3));
    road_->RunFor(0.5);
    window_->SaveScreenshot(dir / "rules.png");
    frame = Screenshot("rules.png");
    const auto ok = At(Shown("OkButton"));
    const std::uint32_t okColour = frame.At(static_cast<int>(ok.x) - 40, static_cast<int>(ok.y));
    EXPECT_GT((okColour >> 8) & 0xff, (okColour >> 16) & 0xff)
        << "the green continue button is drawn: " << std::hex << okColour;
    EXPECT_GT(frame.ColoursAround(static_cast<int>(At(Shown("Body")).x),
                                  static_cast<int>(At(Shown("Body")).y), 100, 20),
              2u)
        << "the rules' text is drawn";
    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(Shown("OkButton")));
    ASSERT_TRUE(road_->RunUntil([this] { return !Shown("ArtZodidAzodadevIntroPrefab"); }, 5));
    EXPECT_TRUE(Shown("ArtZodidAzodadevDetailPrefab")) << "the progress stays";
    road_->Quit();
}

}  // namespace
