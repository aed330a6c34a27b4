/*
 * Gives each loading test its own temporary folder, engine, log record and config tables, with
 * class-wide state reset before and after. A test makes its assets with Png and Atlas, hands them
 * to Ship, which writes the catalog and waits for initialisation, and then starts loads and runs
 * frames with Pump until they answer. Holds and LoggedWith check what the loads left behind.
 * Derived fixtures call this SetUp first and this TearDown last.
 */
#pragma once
// What the loading tests share: a fresh engine and data folder, a shipped catalog written by the
// test, the table source and the error log recorded; every class-wide piece reset around each
// test.
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/file_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/testing/content_server.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/texture2d.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/loading/sprite_atlas_loader.h"
#include "launch/loading/tile_path_helper.h"
#include "state/config/csv_table_source.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"

namespace loadingtest {

using corvane::testing::ContentServer;
using engine::catalog::AssetType;

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset here as well as in TearDown, so that state left by a test outside this fixture
        // does not reach the first test in it.
        ResetAll();
        engine::AppPaths::SetDataPath(dir_ / "data");
        engine::AppPaths::SetContentPath(dir_ / "content");
        engine_ = std::make_unique<engine::Engine>();
        // The recorder writes through this pointer into logged_, which LoggedWith reads and some
        // tests expect to be empty.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged_));
        tables_ = Corvane::Config::CsvTableSource::Install();
    }
    void TearDown() override {
        // Cached sprites and running coroutines are dropped while the engine still exists; only
        // then do the engine and the paths go.
        ResetAll();
        engine_.reset();
        engine::catalog::ContentCatalogs::SetShippedCatalogPath({});
        engine::AppPaths::SetContentPath({});
        engine::AppPaths::SetDataPath({});
        // Repeated because the reset inside ResetAll ran while the data path was still set.
        QxFramework::FileUtils::ResetForTests();
    }
    static void ResetAll() {
        // Users go before what they use: the background cache loads through SnapAddressable, so it
        // is cleared before SnapAddressable, and that before the catalogs.
        Corvane::Assets::TilePathHelper::ResetForTests();
        Corvane::Assets::SpriteAtlasLoader::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        RuvelCoroutine::ResetForTests();
        engine::ui::SpriteAtlasManager::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        QxFramework::FileUtils::ResetForTests();
    }

    // PNG bytes of a plain picture of that size.
    std::string Png(int width, int height) {
        // The same file is overwritten by each call, which is harmless because its bytes are read
        // back before returning.
        const auto file = dir_ / "made.png";
        // Four bytes per pixel: a 3 by 3 picture takes 36 bytes, all 200.
        engine::ui::WritePngFile(
            file, width, height,
            std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4, 200));
        return corvane::testing::ReadFile(file);
    }
    // An atlas index with one sprite per name, over a texture written beside it.
    ContentServer::LocalAsset Atlas(const std::string& key, const std::vector<std::string>& sprites) {
        // For the key "Atlases/a.spriteatlas" the stem is "a", and the texture goes to
        // shipped/Atlases/a.png. The index gives only the file name, so the two must share a
        // folder.
        const std::filesystem::path at = dir_ / "shipped" / key;
        std::filesystem::create_directories(at.parent_path());
        const std::string texture = at.stem().string() + ".png";
        // One pixel per sprite in a single row, so {"star", "coin"} makes a 2 by 1 texture.
        engine::ui::WritePngFile(at.parent_path() / texture, int(sprites.size()), 1,
                                 std::vector<std::uint8_t>(sprites.size() * 4, 255));
        std::string index =
            R"({"name": ")" + at.stem().string() + R"(", "texture": ")" + texture + R"(", "sprites": [)";
        // Sprite i gets the rect [i, 0, 1, 1], its own pixel. Names are put in unescaped, so they
        // must not contain quotes or backslashes.
        for (std::size_t i = 0; i < sprites.size(); ++i)
            index += (i ? "," : "") + std::string(R"({"name": ")") + sprites[i] + R"(", "rect": [)" +
                     std::to_string(i) + ", 0, 1, 1]}";
        return {key, AssetType::SpriteAtlas, index + "]}", ""};
    }

    // The shipped catalog of these assets, initialised.
    void Ship(const std::vector<ContentServer::LocalAsset>& assets) {
        // The path must be set before InitializeAsync, which reads the catalog from it. The folder
        // is the one Atlas wrote its textures to.
        engine::catalog::ContentCatalogs::SetShippedCatalogPath(
            ContentServer::WriteLocalCatalog(dir_ / "shipped", "catalog", assets));
        bool done = false;
        QxFramework::CoroutineUtil::StartCoroutine(
            Corvane::Assets::SnapAddressable::InitializeAsync([&done](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                done = true;
            }));
        // A failed ASSERT leaves only this function, not the test that called it. `done` is a
        // local the callback writes to, so the wait has to happen here.
        ASSERT_TRUE(Pump([&] { return done; }));
    }

    // False means the limit was reached before `done` held, so callers have to check the result.
    bool Pump(const std::function<bool()>& done) {
        return corvane::testing::PumpFrames(*engine_, done, 2000);
    }

    // How many catalog holds the asset at `key` has.
    static int Holds(const std::string& key, AssetType type) {
        std::vector<engine::catalog::LocationPtr> found;
        // The first locator that knows the key decides; later ones are not asked.
        for (const auto& locator : engine::catalog::ContentCatalogs::Locators())
            if (locator->Locate(key, type, found) && !found.empty())
                return engine::catalog::ContentCatalogs::ReferenceCount(found.front());
        // No catalog has the key, as distinct from 0 for an asset that is known but not held.
        return -1;
    }

    // Matches part of a line, so a test can name the stable text and leave out the error details
    // that follow it.
    bool LoggedWith(const std::string& text) const {
        for (const auto& line : logged_)
            if (line.msg.find(text) != std::string::npos) return true;
        return false;
    }

    corvane::testing::LogCapture log_;
    corvane::testing::TempDir temp_{"launch-loading"};
    // A reference into temp_, which therefore has to be declared before it.
    const std::filesystem::path& dir_ = temp_.Path();
    std::unique_ptr<engine::Engine> engine_;
    std::vector<corvane::testing::LoggedLine> logged_;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
};

}  // namespace loadingtest
