#pragma once
// Shared by the board tests: a game of its own with the packaged models, fresh configuration
// tables, the error log recorded, a data folder of its own for hand-made templates, and small
// builders of boards and levels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/core/action_models.h"
#include "board/data/data_persist_helper.h"
#include "board/data/level_play_data.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_codec.h"
#include "board/game/game_manager.h"
#include "board/generators/level_dup_generator.h"
#include "board/tests/packaged_models.h"
#include "core/log/log_manager.h"
#include "engine/app_paths.h"
#include "level/loading/game_sources.h"
#include "level/loading/level_template_files.h"
#include "level/progress/level_info.h"
#include "level/progress/level_raw_meta.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"

namespace boardgametest {

namespace fs = std::filesystem;
using Corvane::Data::LevelPlayData;
using Corvane::Data::TileData;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Corvane::GamePlayer::Data::ActionModels::TileActionList;
using Corvane::GamePlayer::Data::ActionModels::TileActionType;
using Corvane::GamePlayer::Data::Managers::GameManager;
using Corvane::Home::Level::LevelInfo;
using Corvane::Home::Level::LevelPartInfo;
using Corvane::Home::Level::LevelType;

// A tile of a hand-made board or template: anchor cell, layer, id, debuff index.
struct TileSpec {
    std::int32_t x, y, z, id;
    std::int32_t debuff = -1;
};

// Ten normal tile kinds of the packaged models, all base tiles, in the level-tile row.
inline const std::vector<std::int32_t>& TestKinds() {
    static const std::vector<std::int32_t> kinds{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
    return kinds;
}

inline std::string Csv(const std::string& header, const std::vector<std::string>& rows) {
    std::string text = header + "\ntypes\nnotes\n";
    for (const auto& row : rows) text += row + "\n";
    return text;
}

inline std::vector<TileActionType> TypesOf(const TileActionList& actions) {
    std::vector<TileActionType> types;
    for (const auto& a : actions) types.push_back(a->GetActionType());
    return types;
}

// The game the running test plays: each test starts a game of its own.
inline GameManager*& CurrentGame() {
    static GameManager* game = nullptr;
    return game;
}
inline GameManager& Game() {
    return *CurrentGame();
}
// The models of the running test's game.
inline const Corvane::Config::BoardModelsPtr& GameModels() {
    return Game().Models();
}

class BoardTest : public ::testing::Test {
protected:
    // The board's tile ids in tile order, and how many tiles of each id it has.
    static std::vector<std::int32_t> TileIds(const LevelPlayData& board) {
        std::vector<std::int32_t> ids;
        for (const auto& t : board.TileDatas()) ids.push_back(t->TileId());
        return ids;
    }
    static std::map<std::int32_t, int> TileCounts(const LevelPlayData& board) {
        std::map<std::int32_t, int> counts;
        for (const auto& t : board.TileDatas()) ++counts[t->TileId()];
        return counts;
    }

    void SetUp() override {
        Basic::Log::LogManager::Instance().ClearLogger();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged_));
        tables_ = Corvane::Config::CsvTableSource::Install();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = fs::temp_directory_path() / ("board_tests_" + std::string(info->test_suite_name()) + "_" +
                                                info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        engine::AppPaths::SetDataPath(dataDir_);
        UseTileTables(TestKinds(), {});
        UseModels(boardtest::PackagedModels()->WithClientTiles());
    }
    void TearDown() override {
        Corvane::Data::LevelGenerator::LevelDupGenerator::SetCurrentLevelIndexSource(nullptr);
        Corvane::Data::LevelGenerator::LevelDupGenerator::SetLatestIapPurchaseTimeSource(nullptr);
        CurrentGame() = nullptr;
        game_.reset();
        Basic::Log::LogManager::Instance().ClearLogger();
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }

    // A new game with these models, in place of the test's game.
    void UseModels(Corvane::Config::BoardModelsPtr models) {
        models_ = std::move(models);
        CurrentGame() = nullptr;
        game_ = std::make_unique<GameManager>(models_, Corvane::Loading::PackagedTemplates(),
                                              Corvane::Loading::PlayerStateSources());
        CurrentGame() = game_.get();
    }
    // A new game whose model of `id` (of kind M) is changed by `change`.
    template <class M, class Change>
    void AlterModel(std::int32_t id, Change change) {
        auto copy = std::make_shared<M>(dynamic_cast<const M&>(*models_->GetTileModel(id)));
        change(*copy);
        UseModels(models_->WithTileModel(copy));
    }

    // The client tile table (every kind a base tile, the same in every test, so the game's models
    // joined with it stay right) and one level-tile row with the two lists.
    void UseTileTables(const std::vector<std::int32_t>& list1, const std::vector<std::int32_t>& list2) {
        std::vector<std::string> tileRows;
        for (std::int32_t id = 1001; id <= 1030; ++id)
            tileRows.push_back(std::to_string(id) + ",tile_bg,tile_" + std::to_string(id) + ",0");
        tables_->SetTableText("config_client_tile", Csv("TileId,Board,Icon,IconType", tileRows));
        auto join = [](const std::vector<std::int32_t>& ids) {
            std::string text;
            for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "|" : "") + std::to_string(ids[i]);
            return text;
        };
        tables_->SetTableText("config_client_level_tile", Csv("Id,StartLevel,TileList1,TileList2",
                                                              {"1,1," + join(list1) + "," + join(list2)}));
    }

    // Client game values, each the same for every group.
    void SetGameValues(const std::vector<std::pair<std::string, std::string>>& values) {
        std::vector<std::string> rows;
        for (const auto& [key, value] : values)
            rows.push_back(key + "," + value + "," + value + "," + value + "," + value + "," + value);
        tables_->SetTableText("config_client_game", Csv("Key,Value,U0_0,U1_0,U2_0,U0_2", rows));
    }

    // The client game values the game ships, in place of the test's own.
    void UseShippedGameValues() { UseShippedTable("config_client_game"); }
    void UseShippedTable(const std::string& name) {
        const auto file = engine::AppPaths::ContentPath() / "config_tables" / (name + ".csv");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        std::ostringstream text;
        text << in.rdbuf();
        tables_->SetTableText(name, text.str());
    }

    std::unique_ptr<LevelPlayData> MakeBoard(std::int32_t width, std::int32_t height,
                                             const std::vector<TileSpec>& tiles) const {
        auto board =
            std::make_unique<LevelPlayData>(1, "hand", width, height, Corvane::Data::DebuffDataList{},
                                            TileDataList{}, Corvane::Data::GridArray(width + 1, height + 1),
                                            Corvane::Data::TowerArray(width, height), models_);
        for (const auto& t : tiles)
            board->AddTileData(std::make_shared<TileData>(t.x, t.y, t.z, t.id, models_));
        return board;
    }

    Corvane::Persist::LevelSaveData Record(
        const std::string& id, std::int32_t width, std::int32_t height, const std::vector<TileSpec>& tiles,
        const std::vector<std::int32_t>& debuffIds = {},
        const std::vector<std::array<std::int32_t, 3>>& towers = {}) const {
        Corvane::Persist::LevelSaveData record;
        record.Version = 1;
        record.TemplateId = id;
        record.LevelWidth = width;
        record.LevelHeight = height;
        for (const auto& t : tiles) {
            auto tile = std::make_shared<TileData>(t.x, t.y, t.z, t.id, models_);
            tile->UpdateDebuffIndex(t.debuff);
            record.LevelData.push_back(tile);
        }
        for (auto debuffId : debuffIds)
            record.DebuffDatas.push_back(std::make_shared<Corvane::Data::DebuffData>(debuffId, models_));
        for (const auto& t : towers)
            record.StackData.push_back(std::make_shared<Corvane::Data::TileTowerData>(t[0], t[1], t[2]));
        return record;
    }

    // A downloaded template file.
    void WriteTemplateBytes(const std::string& id, const std::string& bytes) {
        corvane::testing::WriteFile(Corvane::Persist::LevelTemplateFiles::GetDiskFullPathWithTemplateId(id),
                                    bytes);
    }
    void WriteTemplate(const Corvane::Persist::LevelSaveData& record) {
        WriteTemplateBytes(record.TemplateId, Corvane::Persist::LevelTemplateCodec::Encode(record));
    }

    // A level of parts (template id, variant parameter text), each its own level row.
    static LevelInfo Level(const std::vector<std::pair<std::string, std::string>>& parts,
                           LevelType type = LevelType::Normal) {
        std::vector<LevelPartInfo> infos;
        for (const auto& [templateId, parameter] : parts) {
            Corvane::Config::ConfigLevelRawMeta row;
            row.LevelId = "L_" + templateId;
            row.TemplateId = templateId;
            row.DupPara1 = parameter;
            infos.emplace_back(std::make_shared<Corvane::Home::Level::ConfigLevelRow>(row), 0);
        }
        LevelInfo level;
        level.SetLevelType(type);
        level.PartInfos() = std::move(infos);
        return level;
    }

    // The board tile at a place.
    static TileDataPtr At(const LevelPlayData& board, std::int32_t x, std::int32_t y, std::int32_t z) {
        for (const auto& t : board.TileDatas())
            if (t->X() == x && t->Y() == y && t->Z() == z) return t;
        return nullptr;
    }

    std::vector<corvane::testing::LoggedLine> Fatals(const std::string& part) const {
        std::vector<corvane::testing::LoggedLine> found;
        for (const auto& line : logged_)
            if (line.fatal && line.msg.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

    std::vector<corvane::testing::LoggedLine> logged_;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
    // The game's models: the packaged ones joined with the client tile table.
    Corvane::Config::BoardModelsPtr models_;
    std::unique_ptr<GameManager> game_;
    fs::path dataDir_;
};

}  // namespace boardgametest
