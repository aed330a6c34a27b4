// The whole game end to end, started by the game's own start-up on an empty data folder: the
// home screen, level 1 entered from the play button and won with taps at the tiles the level
// bot's finder picks, the pass popup, home again with the coins counted in, the quit, and a new
// process on the same folder that finds level 2 on the play button; and a win closed at its pass
// popup, whose coins the next process pays and reports. Once in a window under a
// virtual display, with screenshots probed and kept under e2e-artifacts, and once headless with
// the same checks on the model and the views.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/logic/convert.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/tests/window_fixture.h"
#include "launch/game/tests/e2e_road.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "testing/child_process.h"
#include "testing/files.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameRoad;

// Set for the second process of a road: the data folder the first one left.
constexpr const char* kResumeData = "CORVANE_E2E_RESUME_DATA";
// And the coins it saved.
constexpr const char* kResumeCoins = "CORVANE_E2E_RESUME_COINS";
// And the coins of a won level it left at the pass popup.
constexpr const char* kLeftCoins = "CORVANE_E2E_LEFT_COINS";

fs::path Artifacts(const std::string& road) {
    fs::path dir = fs::path(CORVANE_E2E_ARTIFACTS) / road;
    fs::create_directories(dir);
    return dir;
}

// A fresh, empty data folder for the road, kept beside its screenshots.
fs::path EmptyDataFolder(const std::string& road) {
    const fs::path data = Artifacts(road) / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    return data;
}

std::int32_t Coins() {
    return e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin);
}

// What the first process of a road checks on the model and the views, and its screenshots.
struct RoadChecks {
    std::function<void(const char* stage)> shot = [](const char*) {};
};

void WalkTheRoad(GameRoad& road, const RoadChecks& checks) {
    ASSERT_NO_FATAL_FAILURE(road.StartToHome());
    EXPECT_EQ(Corvane::Home::Level::LevelManager::Instance().GetCurrentLevelIndex(), 1);
    EXPECT_NE(road.PlayButtonText().find("Level 1"), std::string::npos) << road.PlayButtonText();
    const std::int32_t coinsBefore = Coins();
    ASSERT_TRUE(road.CoinCounter());
    EXPECT_EQ(road.CoinCounter()->text->GetText(), std::to_string(coinsBefore));
    checks.shot("1_home");

    ASSERT_NO_FATAL_FAILURE(road.TapPlayAndEnterTheLevel());
    checks.shot("2_level");

    ASSERT_NO_FATAL_FAILURE(road.PlayToTheEnd());
    ASSERT_EQ(e2e::CurrentGame::Get().GetPartStatus(), e2e::PartStatus::Success) << "level 1 was not won";
    EXPECT_GT(road.Taps(), 2);
    ASSERT_NO_FATAL_FAILURE(road.WaitForThePassPopup());
    EXPECT_EQ(Corvane::Home::Level::LevelManager::Instance().GetCurrentLevelIndex(), 2)
        << "the win was booked";
    auto* pass = road.PassPopup();
    ASSERT_TRUE(pass->Param());
    const std::int32_t levelCoins = pass->Param()->LevelCoin;
    EXPECT_GT(levelCoins, 0);
    checks.shot("3_pass_popup");

    const auto seen = road.GoHomeAndWatchTheCoins();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(road.PassPopup(), nullptr);
    EXPECT_EQ(Coins(), coinsBefore + levelCoins) << "the level's coins were paid";
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.size(), 1u) << "the coins were counted in on the home screen";
    EXPECT_EQ(seen.back(), Coins()) << "the counter ends at the balance";
    EXPECT_NE(road.PlayButtonText().find("Level 2"), std::string::npos) << road.PlayButtonText();
    ASSERT_TRUE(road.CoinCounter());
    EXPECT_EQ(road.CoinCounter()->text->GetText(), std::to_string(Coins()));
    checks.shot("4_home_after_the_win");
    road.Quit();
}

// The second process: the same start-up on the saved folder.
void ResumeOnTheSave(GameRoad& road, const RoadChecks& checks) {
    ASSERT_NO_FATAL_FAILURE(road.StartToHome());
    EXPECT_EQ(Corvane::Home::Level::LevelManager::Instance().GetCurrentLevelIndex(), 2);
    EXPECT_NE(road.PlayButtonText().find("Level 2"), std::string::npos) << road.PlayButtonText();
    if (const char* coins = std::getenv(kResumeCoins)) {
        EXPECT_EQ(std::to_string(Coins()), coins) << "the won coins were saved";
    }
    checks.shot("5_home_after_the_restart");
    road.Quit();
}

// Starts this test binary again on the road's data folder and answers whether its resume test
// passed.
bool StartAgain(const std::string& test, const fs::path& data) {
    ::setenv(kResumeData, data.c_str(), 1);
    ::setenv(kResumeCoins, std::to_string(Coins()).c_str(), 1);
    std::string out;
    bool passed = false;
    {
        corvane::testing::ChildProcess child("/proc/self/exe", {"--gtest_filter=" + test});
        for (std::string line; child.ReadLine(line);) {
            out += line + "\n";
            passed = passed || line.rfind("[  PASSED  ] 1 test", 0) == 0;
        }
    }
    ::unsetenv(kResumeData);
    ::unsetenv(kResumeCoins);
    EXPECT_TRUE(passed) << out;
    return passed;
}

std::optional<fs::path> ResumeData() {
    const char* data = std::getenv(kResumeData);
    if (!data || !*data) return std::nullopt;
    return fs::path(data);
}

// --- headless ---

class HeadlessRoad : public ::testing::Test {
protected:
    engine::Engine engine_;
    GameRoad road_{engine_};
};

TEST_F(HeadlessRoad, FromAnEmptyFolderThroughLevelOneAndBackThenResumesAtLevelTwo) {
    const fs::path data = EmptyDataFolder("headless");
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(WalkTheRoad(road_, {}));
    StartAgain("HeadlessRoad.ResumesAtTheNextLevel", data);
}

TEST_F(HeadlessRoad, ResumesAtTheNextLevel) {
    const auto data = ResumeData();
    if (!data) GTEST_SKIP() << "the second process of the road above";
    engine::AppPaths::SetDataPath(*data);
    ResumeOnTheSave(road_, {});
}

// The analytics events of the player state's asset gains, as the log collector gets them.
class AssetGains final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit AssetGains(std::vector<std::string>* seen) : seen_(seen) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        if (!(platform & Infrastructure::ServerLogs::ES) || eventName != "asset_get") return;
        seen_->push_back(std::to_string(RuvelConvert::Convert::IntValue(param.Get("asset_id"))) + " " +
                         std::to_string(RuvelConvert::Convert::IntValue(param.Get("num"))) + " " +
                         RuvelConvert::Convert::StringValue(param.Get("source")).value_or(""));
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<std::string>* seen_;
};

TEST_F(HeadlessRoad, CoinsOfAWinLeftAtThePassPopupArePaidAndReportedAtTheNextLaunch) {
    const fs::path data = EmptyDataFolder("headless_left_at_the_pass_popup");
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    const std::int32_t levelCoins = road_.PassPopup()->Param()->LevelCoin;
    ASSERT_GT(levelCoins, 0);
    // Closed at the popup: the coins wait as a bonus in the save.
    road_.Quit();
    ::setenv(kLeftCoins, std::to_string(levelCoins).c_str(), 1);
    StartAgain("HeadlessRoad.PaysTheLeftCoinsOnceTheAnalyticsAreUp", data);
    ::unsetenv(kLeftCoins);
}

TEST_F(HeadlessRoad, PaysTheLeftCoinsOnceTheAnalyticsAreUp) {
    const auto data = ResumeData();
    const char* left = std::getenv(kLeftCoins);
    if (!data || !left) GTEST_SKIP() << "the second process of the road above";
    engine::AppPaths::SetDataPath(*data);
    std::vector<std::string> gains;
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<AssetGains>(&gains));
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    EXPECT_EQ(std::to_string(Coins() - std::stoi(left)), std::getenv(kResumeCoins)) << "the coins were paid";
    EXPECT_EQ(std::count(gains.begin(), gains.end(), std::string("100 ") + left + " level_pass"), 1)
        << ::testing::PrintToString(gains);
    road_.Quit();
}

// --- in a window ---

class WindowRoad : public engine::testing::WindowFixture {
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

    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static bool Greenish(std::uint32_t rgb) {
        return Channel(rgb, 8) > Channel(rgb, 16) + 60 && Channel(rgb, 8) > Channel(rgb, 0) + 60;
    }
    static bool Light(std::uint32_t rgb) {
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 200 && Channel(rgb, 0) > 200;
    }
    // How many sampled pixels around `centre` (half sizes `w`, `h`) pass `test`.
    template <class Test>
    static int Count(const Shot& shot, engine::ui::Vector2 centre, int w, int h, Test test) {
        int n = 0;
        for (int dx = -w; dx <= w; dx += 2)
            for (int dy = -h; dy <= h; dy += 2)
                n += test(shot.At(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy)) ? 1 : 0;
        return n;
    }
    // Distinct colours in a region: a drawn region has many, an empty one a few.
    static std::size_t Colours(const Shot& shot, engine::ui::Vector2 centre, int w, int h) {
        return shot.ColoursAround(static_cast<int>(centre.x), static_cast<int>(centre.y), w, h);
    }
    static engine::ui::Vector2 CentreOf(engine::GameObject* object) {
        if (!object) return {-1000, -1000};
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return {at.x, at.y};
    }

    // The screenshot of a stage, kept as an artifact, read back and probed.
    RoadChecks Checks(const fs::path& folder) {
        RoadChecks checks;
        checks.shot = [this, folder](const char* stage) {
            road_->RunFrames(2);
            const fs::path file = folder / (std::string(stage) + ".png");
            window_->SaveScreenshot(file);
            auto decoded = engine::DecodeImage(corvane::testing::ReadFile(file));
            ASSERT_TRUE(decoded) << file;
            Shot shot;
            shot.width = decoded->width;
            shot.height = decoded->height;
            shot.rgba = std::move(decoded->rgba);
            Probe(stage, shot);
        };
        return checks;
    }

    void Probe(const std::string& stage, const Shot& shot) {
        if (stage == "1_home" || stage == "4_home_after_the_win" || stage == "5_home_after_the_restart") {
            if (stage != "4_home_after_the_win") {
                const auto play = CentreOf(road_->PlayButton());
                EXPECT_GT(Count(shot, play, 70, 30, Greenish), 100) << stage << ": the play button is drawn";
                EXPECT_GT(Count(shot, play, 70, 30, Light), 5) << stage << ": its level name is drawn";
            }
            auto* counter = road_->CoinCounter();
            ASSERT_TRUE(counter);
            EXPECT_GT(Colours(shot, CentreOf(counter->GetGameObject()), 24, 12), 4u)
                << stage << ": the coin count is drawn";
        } else if (stage == "2_level") {
            // The board fills the middle of the screen with tiles of many colours.
            EXPECT_GT(Colours(shot, {width_ / 2.0f, height_ / 2.0f}, width_ / 3, height_ / 6), 20u)
                << "the board is drawn";
        } else if (stage == "3_pass_popup") {
            auto* home = road_->PassHomeButton();
            EXPECT_GT(Colours(shot, CentreOf(home), 40, 16), 4u) << "the popup's home button is drawn";
            EXPECT_GT(Count(shot, CentreOf(home), 40, 16, Light), 5) << "its label is drawn";
        }
    }

    std::unique_ptr<GameRoad> road_;
};

TEST_F(WindowRoad, FromAnEmptyFolderThroughLevelOneAndBackThenResumesAtLevelTwo) {
    if (IsSkipped() || HasFatalFailure()) return;
    const fs::path data = EmptyDataFolder("window");
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(WalkTheRoad(*road_, Checks(Artifacts("window"))));
    StartAgain("WindowRoad.ResumesAtTheNextLevel", data);
}

TEST_F(WindowRoad, ResumesAtTheNextLevel) {
    if (IsSkipped() || HasFatalFailure()) return;
    const auto data = ResumeData();
    if (!data) GTEST_SKIP() << "the second process of the road above";
    engine::AppPaths::SetDataPath(*data);
    ResumeOnTheSave(*road_, Checks(Artifacts("window")));
}

}  // namespace
