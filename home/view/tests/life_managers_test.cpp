// The life managers and the heart over the game's own life actions, on the manual clock: the
// player-state clock and the engine's are moved together, a second at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/platform/date_time_utils.h"
#include "engine/game_object.h"
#include "engine/platform/device_info.h"
#include "home/popup_stack/home_services.h"
#include "home/view/life_recover_manager.h"
#include "home/view/life_unlimited_asset_manager.h"
#include "home/view/life_view.h"
#include "launch/language/language_manager.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/store/life_values.h"

namespace {

using Corvane::Home::View::LifeLimitlessManager;
using Corvane::Home::View::LifeRecoverMananger;
using Corvane::Home::View::LifeView;
using Corvane::ServerData::Attributes::LifeState;

// Sets lives, state and timestamps straight in the player store, starts the life managers and
// reads the results back from the store and from a hand-built heart. StartHome has to come after
// the store is set up, because the managers settle the time already passed when they start. From
// then on Second moves the player-state clock and the engine together, so countdowns, granted
// lives and the heart's texts can be checked to the second. Popups the heart asks for end in a
// counting service instead of a real screen.
constexpr int kFull = static_cast<int>(LifeState::Full);
constexpr int kNotFull = static_cast<int>(LifeState::NotFull);
constexpr int kUnlimited = static_cast<int>(LifeState::Unlimited);

// Counts the refill popups the heart opens.
class CountingServices final : public Corvane::Home::IHomeServices {
public:
    void GotoNextLevel() override {}
    // Finishes at once, so a caller waiting for the animation goes on; there is nothing to animate
    // here.
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override { finishCb(); }
    void ShowTips(const std::string&, float) override {}
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()>) override {}
    void PushAssetsPopup(const Corvane::Home::AssetPopupData&, std::function<void()>,
                         std::function<void()>) override {}
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType type, std::int32_t fromScene,
                              std::function<void()> callback) override {
        ++refills;
        lastType = static_cast<int>(type);
        lastScene = fromScene;
        // The callback may be empty, and calling an empty std::function throws.
        if (callback) callback();
    }
    int refills = 0;
    // -1 means not called yet: 0 is a real value for both the type and the scene, and the tests
    // expect it.
    int lastType = -1;
    int lastScene = -1;
};

class LifeManagersTest : public levelmgrtest::LevelMgrTest {
protected:
    LifeManagersTest() {
        // A missing value is reported once and then remembered across tests, so the memory is
        // cleared here or the report counts would depend on test order.
        Corvane::ServerData::LifeValues::ResetReportsForTests();
        // Three heading rows come before the data: names, types and a filler row. Text 102000 has
        // only its English column filled, so the heart shows Full as long as the language below is
        // English.
        tables->SetTableText("cms_language", "TextId,zh-CN,en\nint,string,string\n-,-,-\n102000,,Full\n");
        engine::DeviceFacts english;
        english.systemLanguage = "English";
        engine::DeviceInfo::SetOverrides(english);
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        services = std::make_shared<CountingServices>();
        Corvane::Home::IHomeServices::SetInstance(services);
    }
    // The service and the device override are global; both are put back so that later tests do not
    // see them.
    ~LifeManagersTest() override {
        Corvane::Home::IHomeServices::SetInstance(nullptr);
        engine::DeviceInfo::SetOverrides({});
    }

    static Corvane::ServerData::Attributes::life& Life() { return *storetest::Root().mutable_life(); }
    static std::int64_t Now() { return QxFramework::DateTimeUtils::Since1970(QxFramework::DateTime::Now()); }
    // Writes past the game's actions, so nothing is granted, started or announced by the call
    // itself. The timestamp is narrowed to the 32 bits of the stored field.
    static void SetLife(int lives, int state, std::int64_t recoverStart = 0) {
        Life().set_current_life(lives);
        Life().set_state(state);
        Life().set_recover_start_timestamp(static_cast<std::int32_t>(recoverStart));
    }
    // Both managers made and started, and a heart that follows them.
    void StartHome() {
        Corvane::Home::View::StartLifeManagers();
        // A frame of zero length runs the managers' start without moving the countdown, so the
        // first timer text is exact.
        engine.RunFrames(1, 0.0);
        auto* go = engine::GameObject::Create("Heart");
        auto text = [go](const char* name) {
            auto* child = engine::GameObject::Create(name);
            child->SetParent(go);
            return child->AddComponent<engine::ui::Text>();
        };
        // The parts are assigned before the next frame runs, so the heart has all of them when it
        // first draws.
        heart = go->AddComponent<LifeView>();
        heart->lifeCountText = text("Count");
        heart->timerText = text("Timer");
        auto* plus = engine::GameObject::Create("Plus");
        plus->SetParent(go);
        heart->plusSign = plus->AddComponent<engine::ui::Image>();
        heart->tapArea = plus->AddComponent<engine::ui::Button>();
        auto* icon = engine::GameObject::Create("Unlimited");
        icon->SetParent(go);
        heart->unlimitedIcon = icon;
        engine.RunFrames(1, 0.0);
    }
    // One second on both clocks.
    void Second(int seconds = 1) {
        // Each second is four steps of 250 ms, the player-state clock first so that the tick
        // already sees the new time. One single tick of 1.0 would move the engine by a third of a
        // second and the other clock by a whole one, and the two would drift apart.
        for (int i = 0; i < seconds; ++i) {
            // Game time moves at most a third of a second a frame.
            for (int quarter = 0; quarter < 4; ++quarter) {
                QxFramework::DateTimeUtils::AdvanceUtcNowForTests(250);
                engine.Tick(0.25);
            }
        }
    }
    std::string Count() const { return heart->lifeCountText->GetText(); }
    std::string Timer() const { return heart->timerText->GetText(); }
    bool Unlimited() const { return heart->unlimitedIcon->ActiveSelf(); }
    // Counts the fatal log entries for this key; 1 means reported, and not repeated with each
    // tick.
    int MissingValueReports(const std::string& key) const {
        return static_cast<int>(Fatal("server game value missing: " + key).size());
    }

    std::shared_ptr<CountingServices> services;
    engine::Ref<LifeView> heart;
};

struct RecoveryCase {
    const char* name;
    int startedMinutesAgo;
    int lives;
    bool countingDown;
    const char* timer;
};

class LifeRecoveryTest : public LifeManagersTest, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(LifeRecoveryTest, ASyncGrantsTheLivesDueAndCountsDownToTheNext) {
    const auto& c = GetParam();
    // The store holds a start time in seconds, hence the factor of 60.
    SetLife(3, kNotFull, Now() - c.startedMinutesAgo * 60);
    StartHome();
    EXPECT_EQ(Life().current_life(), c.lives);
    EXPECT_EQ(LifeRecoverMananger::Instance()->CountingDown(), c.countingDown);
    EXPECT_EQ(Count(), std::to_string(c.lives));
    EXPECT_EQ(Timer(), c.timer);
}

// A life takes 30 minutes and the stock holds 5. After 65 minutes two lives are due, 3 + 2 = 5,
// and the countdown stops with the spare 5 minutes dropped. After 40 minutes one life is due and
// 10 minutes count towards the next, leaving 20:00. After 10 minutes none is due and 20:00 is left
// as well.
INSTANTIATE_TEST_SUITE_P(Lives, LifeRecoveryTest,
                         ::testing::Values(RecoveryCase{"SixtyFiveMinutesFillTheStock", 65, 5, false, "Full"},
                                           RecoveryCase{"FortyMinutesGiveOneLife", 40, 4, true, "20:00"},
                                           RecoveryCase{"TenMinutesGiveNone", 10, 3, true, "20:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeManagersTest, TheCountdownTicksAndItsEndGrantsTheNextLife) {
    SetLife(3, kNotFull, Now() - 40 * 60);
    StartHome();
    ASSERT_EQ(Timer(), "20:00");
    Second();
    EXPECT_EQ(Timer(), "19:59");
    EXPECT_TRUE(heart->tapArea->Interactable());
    EXPECT_EQ(heart->plusSign->GetColor(), engine::ui::Color::White());

    // Together with the second above this makes 1201 seconds, one past the 20 minutes that were
    // left.
    Second(20 * 60);
    // Gives the heart a frame to draw the granted life without moving the time.
    engine.RunFrames(1, 0.0);
    EXPECT_EQ(Life().current_life(), 5);
    EXPECT_EQ(Count(), "5");
    EXPECT_EQ(Timer(), "Full");
    EXPECT_FALSE(LifeRecoverMananger::Instance()->CountingDown());
    // Full lives without player teams: nothing to tap.
    EXPECT_FALSE(heart->tapArea->Interactable());
    EXPECT_EQ(heart->plusSign->GetColor(), engine::ui::Color::Clear());
}

TEST_F(LifeManagersTest, ALevelLeftMidPlayIsLostAtTheNextStart) {
    SetLife(5, kFull);
    // A stored state of Playing at start means the last session ended inside a level: it becomes a
    // failure, costs one life (5 to 4) and ends the streak of 3.
    storetest::Root().mutable_level()->set_state(1);  // Playing
    storetest::Root().mutable_level()->set_continue_win_count(3);
    StartHome();
    EXPECT_EQ(Life().current_life(), 4);
    EXPECT_EQ(storetest::Root().level().state(), 2);  // LevelFailed
    EXPECT_EQ(storetest::Root().level().continue_win_count(), 0);
    // The stock was full, so the recovery starts.
    EXPECT_EQ(Life().recover_start_timestamp(), Now());
    EXPECT_TRUE(LifeRecoverMananger::Instance()->CountingDown());
    EXPECT_EQ(Timer(), "30:00");

    // Started again without playing: nothing more is taken.
    RestartGame();
    Corvane::Home::View::StartLifeManagers();
    engine.RunFrames(1, 0.0);
    EXPECT_EQ(Life().current_life(), 4);
}

TEST_F(LifeManagersTest, UnlimitedLivesEndWithSuperLifeEnd) {
    SetLife(5, kUnlimited);
    Life().set_unlimited_end_timestamp(static_cast<std::int32_t>(Now() + 3));
    StartHome();
    EXPECT_TRUE(Unlimited());
    EXPECT_FALSE(heart->lifeCountText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Timer(), "00:03");
    Second();
    EXPECT_EQ(Timer(), "00:02");
    // Four seconds in all against an end three seconds away, so the end has passed.
    Second(3);
    engine.RunFrames(1, 0.0);
    // The five stored lives were untouched meanwhile, so the state falls back to Full.
    EXPECT_EQ(Life().state(), kFull);
    EXPECT_FALSE(LifeLimitlessManager::Instance()->CountingDown());
    EXPECT_FALSE(Unlimited());
    EXPECT_TRUE(heart->lifeCountText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Timer(), "Full");
}

TEST_F(LifeManagersTest, MissingLifeValuesKeepTheLivesAndTheClockAndAreReported) {
    // Only the heading of the table is left, so both life values fall back to their defaults: 65
    // minutes at 30 a life give 2 + 2 = 4 lives, and the 5 minutes left over leave 25:00.
    tables->SetTableText("config_server_game", actionstest::kGameTableHead);
    SetLife(2, kNotFull, Now() - 65 * 60);
    StartHome();
    // Five lives and thirty minutes a life, as the packaged table has them.
    EXPECT_EQ(Life().current_life(), 4);
    EXPECT_EQ(Timer(), "25:00");
    EXPECT_TRUE(LifeRecoverMananger::Instance()->CountingDown());
    // More ticks read the values again, and still each key is reported once.
    Second(3);
    EXPECT_EQ(MissingValueReports("life_max_count"), 1);
    EXPECT_EQ(MissingValueReports("life_recover_minute"), 1);
}

TEST_F(LifeManagersTest, AMissingRefillPriceNeverMakesRefillsFree) {
    // The other two values are present, so the price is the one that falls back.
    tables->SetTableText("config_server_game", std::string(actionstest::kGameTableHead) +
                                                   "life_max_count,5\nlife_recover_minute,30\n");
    SetLife(1, kNotFull, Now());
    auto& assets = *storetest::Root().mutable_asset()->mutable_current_assets();
    assets[100] = 1000;
    ASSERT_TRUE(Run("life_refill"));
    EXPECT_EQ(Life().current_life(), 5);
    // Checked against the default price itself: the refill costs coins even when the table has no
    // price.
    EXPECT_EQ(storetest::Root().asset().current_assets().at(100),
              1000 - Corvane::ServerData::LifeValues::DefaultRefillCoinCount);
    EXPECT_EQ(MissingValueReports("life_refill_coin_count"), 1);
}

TEST_F(LifeManagersTest, AnIntervalOfZeroStopsTheCountdownInsteadOfSpinning) {
    // An interval of zero can neither divide the elapsed time nor be counted off life by life; the
    // lives stay as they are and the timer stands at 00:00.
    SetGameValues("life_recover_minute,0\n");
    SetLife(2, kNotFull, Now() - 5000);
    StartHome();
    EXPECT_EQ(Life().current_life(), 2);
    EXPECT_FALSE(LifeRecoverMananger::Instance()->CountingDown());
    Second(2);
    EXPECT_EQ(Life().current_life(), 2);
    EXPECT_EQ(Timer(), "00:00");
}

TEST_F(LifeManagersTest, TheHeartOpensTheRefillPopupOnlyForMissingLives) {
    SetLife(3, kNotFull, Now());
    StartHome();
    heart->tapArea->onClick();
    EXPECT_EQ(services->refills, 1);
    EXPECT_EQ(services->lastType, 0);  // RefillLife
    EXPECT_EQ(services->lastScene, 0);

    SetLife(5, kFull);
    // SetLife announces nothing, so the heart is refreshed by hand before the second tap.
    heart->RefreshUi();
    heart->OnClick();
    EXPECT_EQ(services->refills, 1);
}

// Needs no store, so it runs without the fixture. The pairs are 200 with 300, 508 with 708 and 601
// with 801; 0 means no counterpart. The two lookups are one-way: 801 has no timed version of its
// own, and 200 is not the timed version of anything.
TEST(UnlimitedAssetManagerTest, MapsTheThreeAssetsWithTimedCounterparts) {
    Corvane::Home::View::UnlimitedAssetManager manager;
    EXPECT_EQ(manager.GetUnlimitedAsset(200), 300);
    EXPECT_EQ(manager.GetUnlimitedAsset(508), 708);
    EXPECT_EQ(manager.GetUnlimitedAsset(100), 0);
    EXPECT_TRUE(manager.HasUnlimitedAsset(601));
    EXPECT_FALSE(manager.HasUnlimitedAsset(801));
    EXPECT_EQ(manager.GetNormalAsset(801), 601);
    EXPECT_EQ(manager.GetNormalAsset(200), 0);
}

}  // namespace
