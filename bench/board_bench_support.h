#pragma once
// What the board benchmarks share: a data folder of their own, the tile tables and models, and a
// board of 300 tiles written as a template the game manager can load.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "board/data/data_persist_helper.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_codec.h"
#include "board/data/tile_data.h"
#include "engine/app_paths.h"
#include "level/loading/level_template_files.h"
#include "level/loading/packaged_model_source.h"
#include "level/progress/level_info.h"
#include "level/progress/level_raw_meta.h"
#include "state/config/csv_table_source.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace boardbench {

namespace fs = std::filesystem;

// Three equal layers of `tiles` / 3 tiles in a square grid (10 x 10 for 300), the middle one half
// a tile off, ten kinds in whole triples; `tiles` is a multiple of 3.
inline Corvane::Persist::LevelSaveData BigTemplate(const std::string& id, bool placeholders,
                                                   const Corvane::Config::BoardModelsPtr& models,
                                                   int tiles = 300) {
    const int perLayer = tiles / 3;
    int side = 1;
    while (side * side < perLayer) ++side;
    Corvane::Persist::LevelSaveData record;
    record.Version = 1;
    record.TemplateId = id;
    record.LevelWidth = std::max(24, 2 * side + 4);
    record.LevelHeight = record.LevelWidth;
    int n = 0;
    for (int z = 0; z < 3; ++z)
        for (int k = 0; k < perLayer; ++k, ++n) {
            const int i = k / side;
            const int j = k % side;
            const int kind = placeholders ? (n % 2 ? -11 : -10) : 1001 + (n / 3 * 7) % 10;
            record.LevelData.push_back(
                std::make_shared<Corvane::Data::TileData>(2 * i + z % 2, 2 * j + z % 2, z, kind, models));
        }
    return record;
}

// A one-part level of the template with one variant parameter.
inline Corvane::Home::Level::LevelInfo LevelOf(const std::string& templateId,
                                               const std::string& dupPara = "10|7|100|10") {
    Corvane::Config::ConfigLevelRawMeta row;
    row.LevelId = templateId;
    row.TemplateId = templateId;
    row.DupPara1 = dupPara;
    Corvane::Home::Level::LevelInfo level;
    level.PartInfos().emplace_back(std::make_shared<Corvane::Home::Level::ConfigLevelRow>(row), 0);
    return level;
}

// A fresh data folder, the tile tables (30 base tiles, one level-tile row) and the tile models;
// the folder goes with the object.
class BoardBenchData {
public:
    explicit BoardBenchData(const std::string& name) : dir_(name) {
        engine::AppPaths::SetDataPath(dir_.Path());
        tables_ = Corvane::Config::CsvTableSource::Install();
        std::string tiles = "TileId,Board,Icon,IconType\nint,string,string,int\n-,-,-,-\n";
        for (int id = 1001; id <= 1030; ++id) tiles += std::to_string(id) + ",tile_bg,tile,0\n";
        tables_->SetTableText("config_client_tile", tiles);
        tables_->SetTableText("config_client_level_tile",
                              "Id,StartLevel,TileList1,TileList2\nint,int,string,string\n-,-,-,-\n"
                              "1,1,1001|1002|1003|1004|1005|1006|1007|1008|1009|1010,1011|1012\n");
        models_ = Corvane::Config::PackagedModelSource::LoadModels()->WithClientTiles();
    }
    BoardBenchData(const BoardBenchData&) = delete;
    BoardBenchData& operator=(const BoardBenchData&) = delete;

    // Where the game manager finds downloaded templates.
    static void WriteTemplate(const Corvane::Persist::LevelSaveData& record) {
        corvane::testing::WriteFile(
            Corvane::Persist::LevelTemplateFiles::GetDiskFullPathWithTemplateId(record.TemplateId),
            Corvane::Persist::LevelTemplateCodec::Encode(record));
    }

    Corvane::Config::CsvTableSource& Tables() { return *tables_; }
    // The packaged models joined with the tile table.
    const Corvane::Config::BoardModelsPtr& Models() const { return models_; }

private:
    corvane::testing::TempDir dir_;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
    Corvane::Config::BoardModelsPtr models_;
};

}  // namespace boardbench
