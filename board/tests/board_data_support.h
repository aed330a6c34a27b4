#pragma once
// Shared by the board data tests: fresh model stores for each test, small boards and tiles, a
// temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "board/config/packaged_resources.h"
#include "board/data/level_play_data.h"
#include "board/data/level_save_data.h"
#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"

namespace boardtest {

using Corvane::Data::LevelPlayData;
using Corvane::Data::TileData;
using Corvane::Data::TileDataPtr;

class BoardDataTest : public ::testing::Test {
protected:
    void SetUp() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }
    void TearDown() override {
        engine::AppPaths::SetContentPath({});
        Corvane::PackagedResources::SetBuiltContentPath({});
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    static TileDataPtr Tile(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t id = 1001) {
        return std::make_shared<TileData>(x, y, z, id);
    }

    // An empty board of the given size, built as a template would build it.
    static std::unique_ptr<LevelPlayData> Board(std::int32_t width, std::int32_t height) {
        Corvane::Persist::LevelSaveData record;
        record.TemplateId = "test";
        record.LevelWidth = width;
        record.LevelHeight = height;
        return std::make_unique<LevelPlayData>(record);
    }
};

// A folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("board-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void Write(const std::filesystem::path& relative, const std::string& bytes) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path path_;
};

}  // namespace boardtest
