#pragma once
// Shared by the board data tests: small boards and tiles of the packaged models.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/data/level_play_data.h"
#include "board/data/level_save_data.h"
#include "board/tests/packaged_models.h"
#include "engine/app_paths.h"
#include "level/loading/packaged_resources.h"

namespace boardtest {

using Corvane::Data::LevelPlayData;
using Corvane::Data::TileData;
using Corvane::Data::TileDataPtr;

class BoardDataTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::AppPaths::SetContentPath({});
        Corvane::PackagedResources::SetBuiltContentPath({});
    }

    static const Corvane::Config::BoardModelsPtr& Models() { return PackagedModels(); }

    static TileDataPtr Tile(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t id = 1001) {
        return std::make_shared<TileData>(x, y, z, id, Models());
    }

    // An empty board of the given size, built as a template would build it.
    static std::unique_ptr<LevelPlayData> Board(std::int32_t width, std::int32_t height) {
        Corvane::Persist::LevelSaveData record;
        record.TemplateId = "test";
        record.LevelWidth = width;
        record.LevelHeight = height;
        return std::make_unique<LevelPlayData>(record, Models());
    }
};

}  // namespace boardtest
