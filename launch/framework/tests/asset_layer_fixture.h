#pragma once
// The set-up the asset-layer tests share: folders of the test's own for data and shipped
// content, a reachable network, a fresh engine with a routine host, and every class-wide piece
// of the asset layer reset before and after. NewRun() starts a new launch: the files stay, the
// process state goes.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/behaviour.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/platform/connectivity.h"
#include "engine/testing/content_server.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "launch/framework/assets/download_asset_helper.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_catalog_store.h"
#include "launch/framework/assets/snap_error.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"

namespace assettest {

struct Host : engine::Behaviour {};

class AssetLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "shipped");
        engine::AppPaths::SetDataPath(dir_ / "data");
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        NewRun();
    }
    void TearDown() override {
        Corvane::Assets::SnapCatalogStore::WaitIdleForTests();
        ResetAll();
        engine_.reset();
        engine::catalog::ContentCatalogs::SetShippedCatalogPath({});
        engine::Connectivity::ClearOverride();
        engine::AppPaths::SetDataPath({});
    }

    static void ResetAll() {
        Corvane::Assets::DownloadAssetHelper::ResetForTests();
        Corvane::Assets::Snap::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        RuvelCoroutine::ResetForTests();
        engine::ui::SpriteAtlasManager::ResetForTests();
        engine::ui::SpriteResources::Clear();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // A new launch: everything the process keeps is forgotten, the files stay.
    void NewRun() {
        Corvane::Assets::SnapCatalogStore::WaitIdleForTests();
        ResetAll();
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        host_ = engine::GameObject::Create("host")->AddComponent<Host>();
    }

    void Frame() {
        engine_->Tick(1 / 60.0);
        // Lets the web worker and the pool answer between frames.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // Frames until `done` holds; false when it did not in time.
    bool Pump(const std::function<bool()>& done, int maxFrames = 5000) {
        return corvane::testing::PumpFrames(*engine_, done, maxFrames);
    }
    engine::RoutineHandle Start(engine::Routine routine) { return host_->StartRoutine(std::move(routine)); }
    // Runs the routine to its end; false when it did not end in time.
    bool Run(engine::Routine routine, int maxFrames = 5000) {
        auto handle = Start(std::move(routine));
        return Pump([&] { return !handle.Running(); }, maxFrames);
    }

    // The shipped catalog, with plain files under dir_/shipped, initialised as the first catalog.
    void Ship(const std::vector<corvane::testing::ContentServer::LocalAsset>& assets) {
        engine::catalog::ContentCatalogs::SetShippedCatalogPath(
            corvane::testing::ContentServer::WriteLocalCatalog(dir_ / "shipped", "catalog", assets));
        std::string error = "not called";
        ASSERT_TRUE(Run(Corvane::Assets::SnapAddressable::InitializeAsync(
            [&](std::exception_ptr e) { error = Corvane::Assets::ErrorMessage(e); })));
        ASSERT_EQ(error, "");
    }

    // How many log lines say exactly `message`.
    int Logged(const std::string& message) const {
        int n = 0;
        for (const auto& entry : log_.Entries()) n += entry.message == message;
        return n;
    }

    corvane::testing::LogCapture log_;
    corvane::testing::TempDir temp_{"asset-layer"};
    const std::filesystem::path& dir_ = temp_.Path();
    std::unique_ptr<engine::Engine> engine_;
    Host* host_ = nullptr;
};

}  // namespace assettest
