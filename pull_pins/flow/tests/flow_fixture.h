/*
 * Builds a mini-game manager out of small in-memory adapters, so that a test sets switches, level
 * and rows as plain fields and reads back what was paid, shown and logged. SetUp moves the data
 * path into a temporary folder, clears process-wide state and hooks in the event recorder and the
 * skip listener. Install then makes the manager from the rows and the shared adapters, which the
 * test may go on changing afterwards. TearDown takes the installed manager out before it resets
 * the services around it.
 */
#pragma once
// The mini-game's manager over the view package and the shipped catalog, with adapters of the
// test's own: the table's rows, the switches, the player's level, the bonuses and the pass page
// as recorded, the analytics events and the skip events as sent, preferences in a fresh folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/qx_lifecycle_manager.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/platform/connectivity.h"
#include "engine/platform/preferences.h"
#include "engine/ui/rect_transform.h"
#include "pull_pins/flow/mini_game_log.h"
#include "pull_pins/flow/mini_game_manager.h"
#include "pull_pins/views/local_asset_helper.h"
#include "pull_pins/views/tests/views_fixture.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"
#include "ui_binding/app.h"
#include "ui_binding/app_service.h"

namespace TilePullPins::testing {

// The arguments run scene, level, coins; the last two default to a row without a value test, so
// {"101", 10, 10} is a plain entry.
struct Row {
    Row(std::string s, std::int32_t l, std::int32_t c, std::int32_t p = 0, std::string v = {})
        : scene(std::move(s)), level(l), coin(c), prob(p), list(std::move(v)) {}
    std::string scene;
    std::int32_t level;
    std::int32_t coin;
    std::int32_t prob;
    // The scenes a value test may draw, parted by a bar: "102|103" offers two, and "|" offers
    // empty pieces.
    std::string list;
};

class Rows final : public IDataList {
public:
    explicit Rows(std::vector<Row> rows) : rows_(std::move(rows)) {}
    // Makes new row objects on each call, numbered from 1 in the order given. That order has to be
    // kept, because of two rows with one level the first must win.
    Corvane::Config::RawMetaList<Corvane::Config::ConfigMinigameSceneRawMeta> AllRawMetas() override {
        auto list = std::make_shared<
            std::vector<std::shared_ptr<const Corvane::Config::ConfigMinigameSceneRawMeta>>>();
        std::int32_t id = 0;
        for (const auto& r : rows_) {
            auto row = std::make_shared<Corvane::Config::ConfigMinigameSceneRawMeta>();
            row->ID = ++id;
            row->MiniGameLevelID = r.scene;
            row->MiniGameLevel = r.level;
            row->CoinReward = r.coin;
            row->ValueTestProb = r.prob;
            row->ValueTestLevelIDList = r.list;
            list->push_back(row);
        }
        return list;
    }

private:
    std::vector<Row> rows_;
};

// The fields are read when the manager asks, so a test can flip one between two calls on the same
// manager, as the reward test does with storyStar.
struct Switches final : IConfig {
    bool enabled = true, preGame = true, valueTest = false, storyStar = false;
    bool minigame_switch() override { return enabled; }
    bool minigame_pre_game_popup_switch() override { return preGame; }
    bool minigame_level_value_test_switch() override { return valueTest; }
    bool minigame_get_story_star_switch() override { return storyStar; }
    bool minigame_entry_popup_new_style_switch() override { return true; }
};

struct PlayerLevel final : ILevelInfo {
    std::int32_t current = 1;
    std::int32_t GetCurrentLevel() override { return current; }
};

struct Bonuses final : IBonus {
    std::vector<std::pair<std::int32_t, std::int32_t>> prepared;  // coins, stars
    void PrepareBonus(std::int32_t coinCount, std::int32_t starCount) override {
        // The game's host pays nothing below one coin or star.
        if (coinCount >= 1 || starCount >= 1) prepared.emplace_back(coinCount, starCount);
    }
};

// Holds the finish callback instead of running it, so the test decides when the page closes.
// Before the first ShowFinishPage `close` is empty, and calling it would throw.
struct PassPage final : ILevelPassPopup {
    struct Shown {
        std::int32_t coin, retryTimes;
    };
    std::vector<Shown> shown;
    std::function<void()> close;
    void ShowFinishPage(std::int32_t coin, std::int32_t retryTimes, std::function<void()> finished) override {
        shown.push_back({coin, retryTimes});
        close = std::move(finished);
    }
};

struct Event {
    std::string name;
    Logic::Dictionary param;
};

// The log owns this logger, so the list of events is shared with the fixture, which can read it
// without reaching into the log.
class Recorded final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit Recorded(std::shared_ptr<std::vector<Event>> seen) : seen_(std::move(seen)) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        // The mini-game sends to the log collector only.
        EXPECT_EQ(platform, Infrastructure::ServerLogs::ES) << eventName;
        // rfind from position 0 tests the prefix alone. Events of other features are not kept,
        // though the platform check above still applies to them.
        if (eventName.rfind("minigame_", 0) == 0) seen_->push_back({eventName, param});
    }
    void DoLog(int platform, const std::string& eventName, float, Logic::Dictionary& param) override {
        DoLog(platform, eventName, param);
    }

private:
    std::shared_ptr<std::vector<Event>> seen_;
};

class MiniGameTest : public ArtPullPins::testing::ViewsTest {
protected:
    void SetUp() override {
        engine::AppPaths::SetDataPath(temp.Path() / "data");
        engine::Preferences::ResetForTests();
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        // Pinned, so that the results do not depend on the connection of the machine that runs the
        // tests.
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ViewsTest::SetUp();
        Logic::Ui::AppService::Mount();
        // This collection outlives a test, so a scene noted as preloaded by an earlier one would
        // otherwise still count here.
        ArtPullPins::Load::LocalAssetHelper::PreloadSceneIdSuccess().clear();
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<Recorded>(events));
        MiniGameLog::ResetForTests();
        Basic::EventBus::EventBus::AddListener(MiniGameSkippedEvent, {this, &MiniGameTest::OnSkipped});
    }
    void TearDown() override {
        IMiniGameManager::SetInstance(nullptr);
        MiniGameLog::ResetForTests();
        // The log test installs a clock that captures its fixture, so it has to go before the
        // fixture is destroyed.
        MiniGameLog::SetClockForTests(nullptr);
        ViewsTest::TearDown();
        QxFramework::CoroutineUtil::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Logic::Ui::UiPage::ResetForTests();
        Logic::Ui::App::ResetForTests();
        engine::Connectivity::ClearOverride();
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        engine::AppPaths::SetDataPath({});
    }

    static constexpr const char* MiniGameSkippedEvent = "TilePullPinsEntry_MiniGameSkipped";

    // The manager installed as the launch installs it, with these rows.
    MiniGameManager& Install(std::vector<Row> rows) {
        // A second call replaces the manager but leaves the preferences alone, so it acts like the
        // next start of the game with the same progress. References returned by an earlier call
        // must not be used after it, since `games` lets go of the former manager.
        games = std::make_shared<MiniGameManager>();
        IMiniGameManager::SetInstance(games);
        games->Init(std::make_shared<Rows>(std::move(rows)), switches, level, bonuses, passPage, nullptr);
        return *games;
    }

    void OnSkipped(Basic::EventBus::EventParam*) { ++skipped; }

    // False when the condition still does not hold after `frames` frames, so callers assert on the
    // result.
    bool Pump(const std::function<bool()>& done, int frames = 5000) {
        return corvane::testing::PumpFrames(engine, done, frames);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : *events) names.push_back(e.name);
        return names;
    }

    corvane::testing::TempDir temp;
    std::shared_ptr<Switches> switches = std::make_shared<Switches>();
    std::shared_ptr<PlayerLevel> level = std::make_shared<PlayerLevel>();
    std::shared_ptr<Bonuses> bonuses = std::make_shared<Bonuses>();
    std::shared_ptr<PassPage> passPage = std::make_shared<PassPage>();
    std::shared_ptr<std::vector<Event>> events = std::make_shared<std::vector<Event>>();
    std::shared_ptr<MiniGameManager> games;
    int skipped = 0;
};

}  // namespace TilePullPins::testing
