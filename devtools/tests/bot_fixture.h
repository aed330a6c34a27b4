/*
 * Gives each bot test a clean process-wide state and the means to look at what a run left behind.
 * The log, data path, preferences, database and tables are shared by the whole process, so they
 * are set up before the test and reset after it. A test starts a level, lets a runner or creator
 * act on the returned game, and then reads the stored rows and the recorded fatal lines. Later
 * levels reuse the same game object.
 */
#pragma once
// Shared by the bot tests: a data folder of their own (preferences, the user database), the
// shipped configuration tables, the error log recorded, and a game over the packaged levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/game/game_manager.h"
#include "core/log/log_manager.h"
#include "core/logic/storage/tables.h"
#include "core/platform/file_utils.h"
#include "core/platform/qx_preferences.h"
#include "devtools/bot/level_bot_batch.h"
#include "devtools/bot/level_bot_config.h"
#include "devtools/bot/user_action_recorder.h"
#include "devtools/tests/user_action_rows.h"
#include "engine/app_paths.h"
#include "remote_config/brindex/qx_db_util.h"
#include "state/config/csv_table_source.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"

namespace devtoolstest {

using Corvane::GamePlayer::Data::Managers::GameManager;
using Corvane::LevelBot::LevelBotConfig;
using Corvane::LevelBot::UserActionMeta;
using Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil;
using QxFramework::QxPreferences;

class BotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder goes in first, so that errors logged during the rest of the set-up are
        // recorded too.
        Basic::Log::LogManager::Instance().ClearLogger();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged_));
        engine::AppPaths::SetDataPath(dir_.Path());
        QxFramework::FileUtils::ResetForTests();
        QxPreferences::SetPlatformApiForTests(nullptr);
        QxDBUtil::ResetForTests();
        tables_ = Corvane::Config::CsvTableSource::Install();
        tables_->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        LevelBotConfig::SetIsInLevelBotMode(true);
    }
    void TearDown() override {
        LevelBotConfig::SetIsInLevelBotMode(false);
        // The game goes before the services are reset. The recorder is removed at the end because
        // it writes into logged_, which is destroyed with the fixture.
        game_.reset();
        QxDBUtil::ResetForTests();
        QxFramework::FileUtils::ResetForTests();
        QxPreferences::SetPlatformApiForTests(nullptr);
        Basic::Log::LogManager::Instance().ClearLogger();
    }

    // A game over the packaged content, in bot mode unless switched off first, at the start of
    // the one-part level of the template with that dup parameter.
    GameManager& StartLevel(const std::string& templateId, const std::string& dupPara) {
        if (!game_) game_ = Corvane::LevelBot::LevelBotBatchRunManager::MakePackagedGame();
        // Applied at each start, so a bot mode switched between two levels takes effect even
        // though the game object is kept.
        LevelBotConfig::ApplyToGame(*game_);
        Corvane::LevelBot::AutoRunBotLevelInfo entry;
        entry.TemplateId = templateId;
        std::vector<std::int32_t> values;
        std::size_t start = 0;
        // Splits at the bars: "6|1|100|6" gives 6, 1, 100 and 6. The part behind the last bar is
        // read after the loop. Fewer than four numbers, or a part that is no number, throws.
        for (std::size_t bar; (bar = dupPara.find('|', start)) != std::string::npos; start = bar + 1)
            values.push_back(std::stoi(dupPara.substr(start, bar - start)));
        values.push_back(std::stoi(dupPara.substr(start)));
        game_->InitGame(Corvane::LevelBot::CreateLevelManually(templateId, values.at(0), values.at(1),
                                                               values.at(2), values.at(3)));
        return *game_;
    }

    static std::vector<UserActionMeta> Rows() { return devtoolstest::StoredUserActionRows(); }

    // Counts over everything logged since SetUp; lines that are not fatal are left out even when
    // their text matches.
    int Fatals(const std::string& part) const {
        return static_cast<int>(std::count_if(logged_.begin(), logged_.end(), [&](const auto& line) {
            return line.fatal && line.msg.find(part) != std::string::npos;
        }));
    }

    corvane::testing::TempDir dir_{"devtools-test"};
    std::vector<corvane::testing::LoggedLine> logged_;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
    std::unique_ptr<GameManager> game_;
};

}  // namespace devtoolstest
